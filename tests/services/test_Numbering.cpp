/*
 * Checks how codes such as PRD0001 are drawn from a tenant's stored sequence, and how the stored
 * mode decides whether an empty code is filled. Several tests put rows into the sequence and
 * policy tables by plain SQL, call the service and compare what it returns; for sequences they
 * also read the number left for the next draw. The service takes tenant and user from the session
 * globals, which some tests change halfway.
 */
#include "SharedServicesFixture.h"
#include "services/mdlNumbering.h"
#include <limits>

using namespace mdlNumbering;

namespace {

class NumberingTest : public TenantSessionTest {
protected:
    void SetUp() override
    {
        TenantSessionTest::SetUp();
        Grant("PRODUCT_EDIT");
        Grant("SETTINGS_EDIT");
        EnsureV533Schema();
        EnsureNumberingSequenceTable();
    }

    // Prefix, next number and padding are variants so that a case can store NULL in them.
    static void AddSequence(const QString& key, const QVariant& prefix, const QVariant& next, const QVariant& padding)
    {
        Exec("INSERT INTO tbl_NumberingSequence (TenantID, EntityKey, Prefix, NextNumber, Padding) VALUES (?, ?, ?, ?, "
             "?)",
             {kTenant, key, prefix, next, padding});
    }
    static QVariant NextNumberOf(const QString& key)
    {
        return Scalar("SELECT NextNumber FROM tbl_NumberingSequence WHERE TenantID = ? AND EntityKey = ?",
                      {kTenant, key});
    }
    // Writes the policy row without SetNumberingMode, so that a test can store words the service
    // itself might not.
    static void StoreMode(const QString& key, const QVariant& mode)
    {
        Exec("INSERT INTO tbl_NumberingPolicy (TenantID, EntityKey, Mode) VALUES (?, ?, ?)", {kTenant, key, mode});
    }
};

} // namespace

TEST_F(NumberingTest, FirstRequestCreatesTheSequenceWithTheKeysPrefix)
{
    EXPECT_EQ(GetNextEntityNumber("PRODUCT_CODE"), "PRD0001");
    EXPECT_EQ(GetNextEntityNumber("PRODUCT_CODE"), "PRD0002");
    EXPECT_EQ(NextNumberOf("PRODUCT_CODE").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT Padding FROM tbl_NumberingSequence WHERE EntityKey = 'PRODUCT_CODE'").toInt(), 4);
    // The key is matched without regard to case, and a key with no prefix of its own gets DOC.
    EXPECT_EQ(GetNextEntityNumber("batch_no"), "BAT0001");
    EXPECT_EQ(GetNextEntityNumber("WIDGET_NO"), "DOC0001");
    // Another tenant counts on its own.
    gTenantID = kOtherTenant;
    EXPECT_EQ(GetNextEntityNumber("PRODUCT_CODE"), "PRD0001");
    // The count has no tenant filter: one row for each of the two tenants.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_NumberingSequence WHERE EntityKey = 'PRODUCT_CODE'").toInt(), 2);
}

TEST_F(NumberingTest, CodesFollowTheStoredRow)
{
    const QVariant none;
    // After the highest 32-bit number there is no next one to store, so that case expects an empty
    // code and an unchanged row.
    const int top = std::numeric_limits<qint32>::max();
    struct Case {
        // An empty code marks a refused draw, and nextAfter then equals next. NULL in next counts
        // as 1 and NULL in padding as 4, while a padding of 0 adds no zeros: 7 gives PRD7.
        const char* key;
        QVariant prefix, next, padding;
        QString code;
        QVariant nextAfter;
    } cases[] = {
        {"K_PAD", "PRD", 7, 4, "PRD0007", 8},
        {"K_LAST_OF_PAD", "PRD", 9999, 4, "PRD9999", 10000},
        {"K_PAST_PAD", "PRD", 10000, 4, "PRD10000", 10001},
        {"K_NO_PREFIX", none, 1, 4, "0001", 2},
        {"K_NO_NEXT", "PRD", none, 4, "PRD0001", 2},
        {"K_NO_PADDING", "PRD", 7, none, "PRD0007", 8},
        {"K_ZERO_PADDING", "PRD", 7, 0, "PRD7", 8},
        {"K_AT_TOP", "PRD", top, 4, "", top},
        {"K_NEGATIVE_PADDING", "PRD", 7, -1, "", 7},
    };
    for (const Case& c : cases) {
        AddSequence(c.key, c.prefix, c.next, c.padding);
        EXPECT_EQ(GetNextEntityNumber(c.key), c.code) << c.key;
        EXPECT_EQ(NextNumberOf(c.key).toLongLong(), c.nextAfter.toLongLong()) << c.key;
    }
}

TEST_F(NumberingTest, ModeIsManualOnlyForTheStoredWordManual)
{
    const struct {
        const char* key;
        QVariant stored; // invalid: no row
        const char* mode;
    } cases[] = {
        {"NO_ROW", QVariant(), "AUTO"}, {"SMALL", "manual", "MANUAL"},
        {"EMPTY", "", "AUTO"},          {"OTHER", "X", "AUTO"},
        {"BLANKS", " MANUAL", "AUTO"},  {"NULL", QVariant(QMetaType(QMetaType::QString)), "AUTO"},
    };
    for (const auto& c : cases) {
        // A null QString variant is still valid, so the NULL case stores a row with no mode, while
        // NO_ROW stores nothing.
        if (c.stored.isValid())
            StoreMode(c.key, c.stored);
        EXPECT_EQ(GetNumberingMode(c.key), c.mode) << c.key;
    }
}

TEST_F(NumberingTest, SavingAModeTwiceKeepsOneRow)
{
    SetNumberingMode("PRODUCT_CODE", "manual");
    EXPECT_EQ(GetNumberingMode("PRODUCT_CODE"), "MANUAL");
    // The second save comes from another user, so that UpdatedBy shows whose save the row holds.
    gUserID = kUser + 1;
    SetNumberingMode("PRODUCT_CODE", "AUTO");
    const auto rs = gConn.Query("SELECT Mode, UpdatedBy FROM tbl_NumberingPolicy WHERE EntityKey = 'PRODUCT_CODE'");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text("Mode"), "AUTO");
    EXPECT_EQ(rs->Int("UpdatedBy"), kUser + 1);
    gTenantID = kOtherTenant;
    EXPECT_EQ(GetNumberingMode("PRODUCT_CODE"), "AUTO");
}

TEST_F(NumberingTest, AutoFillKeepsTypedCodesAndFillsOnlyInAutoMode)
{
    // The cases share one sequence and depend on their order: typed codes and manual mode draw
    // nothing, "empty, auto" draws 1 and leaves 2, "blank, auto" draws 2 and leaves 3.
    const struct {
        const char* name;
        const char* mode;
        QString typed;
        bool result;
        QString code;
        int nextAfter; // 0: no sequence row
    } cases[] = {
        {"typed, auto", "AUTO", "MY-1", true, "MY-1", 0},  {"typed, manual", "MANUAL", " MY-2 ", true, " MY-2 ", 0},
        {"empty, manual", "MANUAL", "", false, "", 0},     {"empty, auto", "AUTO", "", true, "PRD0001", 2},
        {"blank, auto", "AUTO", "  ", true, "PRD0002", 3},
    };
    for (const auto& c : cases) {
        SetNumberingMode("PRODUCT_CODE", c.mode);
        // AutoFillEntityCode changes this text in place, so each case works on a copy.
        QString code = c.typed;
        EXPECT_EQ(AutoFillEntityCode("PRODUCT_CODE", code), c.result) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(NextNumberOf("PRODUCT_CODE").toInt(), c.nextAfter) << c.name;
    }
}

TEST_F(NumberingTest, AutoFillGivesNothingWhenNoCodeCanBeMade)
{
    AddSequence("BATCH_NO", "BAT", std::numeric_limits<qint32>::max(), 4);
    QString code;
    EXPECT_FALSE(AutoFillEntityCode("BATCH_NO", code));
    EXPECT_TRUE(code.isEmpty());
}

TEST_F(NumberingTest, SchemaStepRunsTwiceAndGuardsThePolicyKey)
{
    // SetUp has run this step once already; this is the second run.
    EnsureV533Schema();
    SetNumberingMode("GRN_NO", "MANUAL");
    QString error;
    // The plain insert goes round the service, so only the table's own key can refuse the second
    // row.
    EXPECT_FALSE(gConn.Execute(
        "INSERT INTO tbl_NumberingPolicy (TenantID, EntityKey, Mode) VALUES (?, 'GRN_NO', 'AUTO')", {kTenant}, &error));
    EXPECT_EQ(GetNumberingMode("GRN_NO"), "MANUAL");
}
