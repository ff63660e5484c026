/*
 * Tests how the collection settings come into being and how they are changed.
 * EnsureCollectionConfig sets up an income account head, a party that points to it and a settings
 * row that refers to both, and it repairs these links when called again. SaveCollectionConfig then
 * changes the values. The tests seed account groups with Group, call Ensure, and compare ConfigRow
 * or a whole Snapshot before and after.
 */
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCCollection.h"

namespace vc_collection_config_test {

class VCCollectionConfigTest : public VCCollectionTest {
public:
    int Group(const char* name, const char* type)
    {
        return Insert("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsActive) VALUES (?, ?, ?, 1)",
                      {tenant, name, type}, "AccountGroupID");
    }
    // Records the message on failure and also returns the result, so a caller can wrap it in
    // ASSERT_TRUE and stop before it looks up heads that were not made.
    static bool Ensure()
    {
        QString message;
        const bool ok = mdlVCCollection::EnsureCollectionConfig(&message);
        EXPECT_TRUE(ok) << message.toStdString();
        return ok;
    }
    // Count serves here to fetch an ID, not a number of rows. MIN settles on the oldest head
    // should several bear the name.
    int HeadNamed(const QString& name) const
    {
        return Count("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?",
                     {tenant, name});
    }
    // Puts the settings on one line in the order of the SELECT: default charge, due day, grace
    // days, late fee, partial payments allowed, active. The defaults read "500.00 10 5 0.00 1 1".
    QString ConfigRow() const
    {
        auto rs = gConn.Query(QStringLiteral("SELECT DefaultMonthlyCharge, DueDay, GracePeriodDays, LateFeeAmount, "
                                             "AllowPartial, IsActive, IncomeAccountID, SystemPartyID "
                                             "FROM tbl_VC_CollectionConfig WHERE TenantID = ?"),
                              {tenant});
        if (!rs || rs->Eof())
            return QStringLiteral("<none>");
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(rs->Money(QStringLiteral("DefaultMonthlyCharge")).ToString(2))
            .arg(rs->Int(QStringLiteral("DueDay")))
            .arg(rs->Int(QStringLiteral("GracePeriodDays")))
            .arg(rs->Money(QStringLiteral("LateFeeAmount")).ToString(2))
            .arg(rs->Int(QStringLiteral("AllowPartial")))
            .arg(rs->Int(QStringLiteral("IsActive")));
    }
};

TEST_F(VCCollectionConfigTest, FirstUseMakesOneHeadPartyAndSettingsRowAndASecondCallAddsNothing)
{
    // The asset group comes first and there are two income groups, so the head lands in the right
    // one only if the type is looked at and the first match is taken.
    Group("Assets", "ASSET");
    const int income = Group("Income", "INCOME");
    Group("Other Income", "INCOME");
    ASSERT_TRUE(Ensure());
    const int head = HeadNamed(mdlVCCollection::kIncomeHeadName);
    ASSERT_GT(head, 0);
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountGroupID").toInt(), income);
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountCode"), "4010");
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "OpeningType"), "CR");
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "IsSystem").toInt(), 1);
    const int party = Count("SELECT PartyID FROM tbl_Party WHERE TenantID = ? AND PartyName = 'VillageCare Collections'",
                            {tenant});
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "AccountHeadID").toInt(), head);
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "Notes"), "Auto-created by VillageCare module");
    EXPECT_EQ(ConfigRow(), "500.00 10 5 0.00 1 1");
    EXPECT_EQ(Count("SELECT IncomeAccountID FROM tbl_VC_CollectionConfig WHERE TenantID = ?", {tenant}), head);
    EXPECT_EQ(Count("SELECT SystemPartyID FROM tbl_VC_CollectionConfig WHERE TenantID = ?", {tenant}), party);

    // The Snapshot is taken after the first call, so any row the second call adds or changes
    // breaks the comparison.
    const QString before = Snapshot();
    ASSERT_TRUE(Ensure());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(VCCollectionConfigTest, TheHeadNeverLandsOutsideAnIncomeGroupNorOnATakenCode)
{
    // No income group: one is made. The inventory's "Sales of Goods" holds 4010 already.
    Group("Assets", "ASSET");
    Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, AccountCode) VALUES (?, 'Sales of Goods', '4010')",
           {tenant}, "AccountHeadID");
    // With 4010 and 4011 both taken, the search for a code has to go on past the first clash and
    // ends at 4012.
    Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, AccountCode) VALUES (?, 'Other', '4011')", {tenant},
           "AccountHeadID");
    ASSERT_TRUE(Ensure());
    const int head = HeadNamed(mdlVCCollection::kIncomeHeadName);
    const int group = Field("tbl_AccountHead", "AccountHeadID", head, "AccountGroupID").toInt();
    ASSERT_GT(group, 0);
    EXPECT_EQ(Field("tbl_AccountGroup", "AccountGroupID", group, "GroupType"), "INCOME");
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountCode"), "4012");

    // A renamed head is replaced under the fixed name; a party pointing elsewhere is pointed back.
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Old Income' WHERE AccountHeadID = ?", {head});
    ASSERT_TRUE(Ensure());
    const int renewed = HeadNamed(mdlVCCollection::kIncomeHeadName);
    EXPECT_NE(renewed, head);
    // The renamed head keeps 4012, so its replacement moves on to 4013.
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", renewed, "AccountCode"), "4013");
    EXPECT_EQ(Count("SELECT AccountHeadID FROM tbl_Party WHERE TenantID = ? AND PartyName = 'VillageCare Collections'",
                    {tenant}),
              renewed);
    // The second call finds the income group made by the first and must not add another.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ? AND GroupType = 'INCOME'", {tenant}), 1);
}

TEST_F(VCCollectionConfigTest, SaveRefusesADueDayOutsideOneToTwentyEightAndKeepsTheSettings)
{
    Grant({"VCCONFIG_MANAGE"});
    struct Case {
        int dueDay;
        bool saved;
    };
    // The refused days come first, while the settings still hold their defaults, so any value that
    // leaked through would show. The two saves at the edges of the range follow.
    for (const Case c : {Case{0, false}, Case{29, false}, Case{1, true}, Case{28, true}}) {
        QString message;
        const bool saved = mdlVCCollection::SaveCollectionConfig(
            {.defaultMonthlyCharge = Money("750.5"), .dueDay = c.dueDay, .graceDays = 7, .lateFee = Money("25"),
             .allowPartial = false},
            &message);
        EXPECT_EQ(saved, c.saved) << c.dueDay;
        if (!c.saved) {
            EXPECT_EQ(message, "Due day must be between 1 and 28.");
            EXPECT_EQ(ConfigRow(), "500.00 10 5 0.00 1 1") << "the settings exist, unchanged";
        }
    }
    // The last save wins, with due day 28. The 750.5 reads as 750.50 because ConfigRow prints two
    // decimals, and the trailing "0 1" means that partial payments are off and the settings are
    // active.
    EXPECT_EQ(ConfigRow(), "750.50 28 7 25.00 0 1");
    EXPECT_EQ(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE TableName = 'tbl_VC_CollectionConfig' "
                         "ORDER BY LogID DESC LIMIT 1")
                  .toString(),
              "Default charge=750.5 Due=28 Grace=7");
    // Four attempts leave two entries, because a refused save is not audited.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_CollectionConfig"), QStringLiteral("UPDATE")), 2);
}

TEST_F(VCCollectionConfigTest, AFailedStatementOfTheFirstEnsureLeavesNothing)
{
    // Without an income group the first call has to make that as well, so the failures are tried
    // over the group, the head, the party and the settings row.
    Group("Assets", "ASSET");
    FailEachStatementInTurn(
        [] {
            QString message;
            return mdlVCCollection::EnsureCollectionConfig(&message);
        },
        &VCCollectionTest::Snapshot);
    // One row after all the attempts shows that the final call succeeded and the failed ones left
    // no settings behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_CollectionConfig WHERE TenantID = ?", {tenant}), 1);
}

} // namespace vc_collection_config_test
