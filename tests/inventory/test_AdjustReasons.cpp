/*
 * Tests the reasons for stock adjustments twice: by calling mdlAdjustReason directly, and by
 * working the screen opened from its menu row. Both tests start from the seeded default reasons
 * and the PRODUCT_EDIT right. After a write they read the table itself through IdOf and Row, so a
 * message or a cleared box is not taken as proof of what was stored.
 */
#include "StockScreenFixture.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "inventory/mdlAdjustReason.h"
#include "inventory/mdlStockAdjustEntry.h"
#include "schema/mdlStockCoreTables.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

using mdlAdjustReason::Reason;

class AdjustReasonTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the grant and the seeding below work on the tenant
        // it signs in.
        StockScreenTest::SetUp();
        Grant({"PRODUCT_EDIT"});
        listName = "lvReasons";
        ASSERT_TRUE(mdlStockCoreTables::SeedDefaultAdjustReasons(tenant));
    }
    int IdOf(const char* code) const
    {
        // The code is not unique within a tenant and the query has no order, so with two reasons
        // of one code either may come back. Fetch the ID before adding a second.
        return ExecScalar(QStringLiteral("SELECT ReasonID FROM tbl_AdjustReason WHERE TenantID = ? AND ReasonCode = ?"),
                          {tenant, QString::fromLatin1(code)})
            .toInt();
    }
    QString Row(int id) const
    {
        // No tenant filter, so a test can also look at another tenant's reason. A missing row
        // gives an empty string, which differs from any real row because that has three bars.
        const auto rs = OpenRS("SELECT ReasonCode, ReasonName, DirectionType, IsActive FROM tbl_AdjustReason "
                               "WHERE ReasonID = ?",
                               {id});
        return rs && !rs->Eof() ? QStringList{rs->Text("ReasonCode"), rs->Text("ReasonName"), rs->Text("DirectionType"),
                                              rs->Text("IsActive")}
                                      .join(QLatin1Char('|'))
                                : QString();
    }
};

} // namespace

TEST_F(AdjustReasonTest, WritesCheckTheRightTheTextsAndTheTenant)
{
    // Taken before the cases add a second DMG, after which the code would no longer name one row.
    const int damaged = IdOf("DMG");
    const int stranger = AddTenant("OTHER41");
    const int foreign = Insert("INSERT INTO tbl_AdjustReason (TenantID, ReasonCode, ReasonName, DirectionType, IsActive) "
                               "VALUES (?, 'X', 'Theirs', 'IN', 1)",
                               {stranger}, "ReasonID");
    // The cases run in order on one database. " DMG " is accepted although DMG is seeded, and it
    // is stored trimmed, which is why the count of 'DMG' below is 2.
    const struct {
        std::function<bool(QString*)> write;
        const char* message; // empty: written
    } cases[] = {
        {[](QString* m) { return mdlAdjustReason::AddReason({0, "  ", "Name", "IN"}, m); }, "Code and name required."},
        {[](QString* m) { return mdlAdjustReason::AddReason({0, "C", " ", "IN"}, m); }, "Code and name required."},
        {[&](QString* m) { return mdlAdjustReason::UpdateReason({damaged, "DMG", "", "OUT"}, m); },
         "Code and name required."},
        {[](QString* m) { return mdlAdjustReason::UpdateReason({0, "A", "B", "IN"}, m); }, "Select a reason first."},
        {[](QString* m) { return mdlAdjustReason::AddReason({0, " DMG ", " Damaged again ", "OUT"}, m); }, ""},
        {[&](QString* m) { return mdlAdjustReason::UpdateReason({foreign, "MINE", "Mine", "OUT"}, m); }, ""},
        {[&](QString* m) { return mdlAdjustReason::DeleteReason(foreign, m); }, ""},
    };
    for (const auto& c : cases) {
        QString message;
        // The expected result follows from the message: an empty one expects true, and a refusal
        // such as "Select a reason first." expects false.
        EXPECT_EQ(c.write(&message), QString::fromLatin1(c.message).isEmpty()) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    // A code already in use makes a second reason; another tenant's row is untouched.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AdjustReason WHERE TenantID = ? AND ReasonCode = 'DMG'", {tenant}), 2);
    // The update and the delete aimed at this row both returned true without a message, so just
    // the stored row shows that they changed nothing.
    EXPECT_EQ(Row(foreign), "X|Theirs|IN|1");

    RevokeAll();
    QString message;
    EXPECT_FALSE(mdlAdjustReason::DeleteReason(damaged, &message));
    EXPECT_EQ(message, mdlPermission::DeniedRight("PRODUCT_EDIT"));
    // The final 1 is IsActive: the refused delete left the reason in use.
    EXPECT_EQ(Row(damaged), "DMG|Damaged|OUT|1");
}

TEST_F(AdjustReasonTest, TheScreenEditsAndDeletesTheTenantsReasons)
{
    ASSERT_TRUE(OpenMenuRow("INV_ADJUST_REASON"));
    ExpectTidyLayout(form);
    // The names come in alphabetical order, not in the order of their codes.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"Counting correction", "Customer return", "Damaged", "Expired",
                                           "Found in count", "Lost/Stolen", "Production output", "Promotional issue"}));
    // Written past the screen to get a direction in a letter case that the combo box does not
    // offer. The form is then closed and opened again so that it loads the change.
    Exec("UPDATE tbl_AdjustReason SET DirectionType = 'out' WHERE ReasonCode = 'EXP'");
    form->close();
    ASSERT_TRUE(OpenMenuRow("INV_ADJUST_REASON"));
    // IN is chosen before the row is clicked, so a selection that stays put can be told from one
    // that the row has set.
    Choose("cboDirection", QStringLiteral("IN"));
    ClickRow(QStringLiteral("Expired"));
    EXPECT_EQ(Control<QLineEdit>("txtCode")->text(), "EXP");
    EXPECT_EQ(Control<QComboBox>("cboDirection")->currentText(), "IN"); // "out" is no item: kept

    ClickRow(QStringLiteral("Damaged"));
    Type("txtName", QStringLiteral("Broken"));
    Choose("cboDirection", QStringLiteral("BOTH"));
    Click("cmdUpdate");
    EXPECT_EQ(Row(IdOf("DMG")), "DMG|Broken|BOTH|1");
    // A successful update empties the edit area.
    EXPECT_TRUE(Control<QLineEdit>("txtCode")->text().isEmpty());

    ClickRow(QStringLiteral("Found in count"));
    Click("cmdDelete");
    // Deleting clears IsActive and keeps the row, so the reason leaves the list and the entry
    // screen's choices while its record remains.
    EXPECT_EQ(Row(IdOf("FOUND")), "FOUND|Found in count|IN|0");
    EXPECT_FALSE(ColumnTexts(1).contains("Found in count"));
    EXPECT_FALSE(mdlStockAdjustEntry::Reasons(mdlStockAdjustEntry::Mode::In, false).contains("Found in count"));
    // The seeding has to recognise an inactive reason as present; otherwise a reason the user
    // deleted would come back.
    ASSERT_TRUE(mdlStockCoreTables::SeedDefaultAdjustReasons(tenant)); // not seeded again
    EXPECT_EQ(Row(IdOf("FOUND")), "FOUND|Found in count|IN|0");

    msgs.Clear();
    Click("cmdClear");
    Click("cmdUpdate");
    Click("cmdDelete");
    // Both buttons are clicked with nothing selected, yet a single message is expected from the
    // two clicks together.
    EXPECT_EQ(msgs.texts, QStringList{"Select a reason first."});
}
