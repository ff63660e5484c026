/*
 * Checks that seeding the book write keys hands them to roles that could already open the matching
 * screen, and that a second run hands out nothing. SetUp first removes the keys from the database,
 * then the test builds roles with different view permissions, seeds, and reads back what each role
 * holds. Roles and grants belong to a tenant created for the test, and Allowed looks within that
 * tenant.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "schema/mdlSeedBookKeys.h"

using namespace RunOnceFixture;

namespace {

class BookKeysTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // As before the upgrade: the catalogue does not know the keys and no role holds them.
        for (const QString& key : kKeys) {
            // Both deletes matter: a key left in the catalogue would count as already known and
            // not be handed out, and a leftover permission would stay with its role.
            gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionKey WHERE ActionKey = ?"), {key});
            gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionPermission WHERE ActionKey = ?"), {key});
        }
        tenant = AddTenant(QStringLiteral("BOOKS"));
    }
    // An empty viewKey creates a role without any permission row, and `allowed` is then ignored.
    int Role(const QString& viewKey, int allowed)
    {
        const int role = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, 'R')"), {tenant},
            QStringLiteral("RoleID")));
        if (!viewKey.isEmpty())
            Grant(role, viewKey, allowed);
        return role;
    }
    // This inserts and does not update, so grant a given key to a role once.
    void Grant(int role, const QString& key, int allowed)
    {
        gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                     "VALUES (?, ?, ?, ?)"),
                      {tenant, role, key, allowed});
    }
    // -1: no row; otherwise the row's IsAllowed.
    int Allowed(int role, const QString& key) const
    {
        return Count(QStringLiteral("SELECT IsAllowed FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                                    "AND ActionKey = ?"),
                     {tenant, role, key});
    }
    // The order matters: the test takes positions 1 to 5 as the cheque keys, so a key added before
    // them would shift that range.
    const QStringList kKeys = {
        mdlSeedBookKeys::kPeriodLock,     mdlSeedBookKeys::kChequeDeposit,     mdlSeedBookKeys::kChequeClear,
        mdlSeedBookKeys::kChequeReturn,   mdlSeedBookKeys::kChequeCancel,      mdlSeedBookKeys::kChequeImport,
        mdlSeedBookKeys::kAssetPurchase,  mdlSeedBookKeys::kAssetDispose,      mdlSeedBookKeys::kDepreciationRun,
        mdlSeedBookKeys::kRecurringSave,  mdlSeedBookKeys::kRecurringGenerate, mdlSeedBookKeys::kBankReconSave,
        mdlSeedBookKeys::kOpeningPost};
    int tenant = 0;
};

} // namespace

TEST_F(BookKeysTest, RolesThatCouldOpenTheScreenGetItsWriteKeysOnce)
{
    const int clerk = Role(QStringLiteral("CHEQUE_REGISTER_VIEW"), 1);
    // Holds the view key with IsAllowed 0, which must not count as being able to open the screen.
    const int refused = Role(QStringLiteral("CHEQUE_REGISTER_VIEW"), 0);
    const int closer = Role(QStringLiteral("PERIOD_CLOSE_VIEW"), 1);
    const int stranger = Role({}, 0);
    Grant(clerk, mdlSeedBookKeys::kChequeClear, 0); // an earlier refusal stands

    ASSERT_TRUE(mdlSeedBookKeys::SeedBookWriteKeys());
    // The view key shares the CHEQUE_ prefix, so it is excluded to leave the five write keys.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey LIKE 'CHEQUE_%' "
                                   "AND ModuleKey = 'ACCOUNTS' AND ActionKey <> 'CHEQUE_REGISTER_VIEW'")),
              5);
    for (const QString& key : kKeys.mid(1, 5)) {
        EXPECT_EQ(Allowed(clerk, key), key == mdlSeedBookKeys::kChequeClear ? 0 : 1) << key.toStdString();
        // -1 means that no row was written at all, not even one that refuses the key.
        EXPECT_EQ(Allowed(refused, key), -1) << key.toStdString();
        EXPECT_EQ(Allowed(closer, key), -1) << key.toStdString();
    }
    // A view key brings the write keys of its own screen: the closer gets the period lock but
    // neither cheque nor asset keys.
    EXPECT_EQ(Allowed(closer, mdlSeedBookKeys::kPeriodLock), 1);
    EXPECT_EQ(Allowed(clerk, mdlSeedBookKeys::kPeriodLock), -1);
    EXPECT_EQ(Allowed(stranger, mdlSeedBookKeys::kChequeDeposit), -1);
    EXPECT_EQ(Allowed(closer, mdlSeedBookKeys::kAssetPurchase), -1);

    // Once the catalogue holds the keys, a later run hands out nothing, so a key taken
    // away after the upgrade stays away.
    gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = ?"),
                  {clerk, mdlSeedBookKeys::kChequeDeposit});
    // This role could open the screen too, but it was created after the keys entered the
    // catalogue, so the second run must give it nothing.
    const int later = Role(QStringLiteral("CHEQUE_REGISTER_VIEW"), 1);
    ASSERT_TRUE(mdlSeedBookKeys::SeedBookWriteKeys());
    EXPECT_EQ(Allowed(clerk, mdlSeedBookKeys::kChequeDeposit), -1);
    EXPECT_EQ(Allowed(later, mdlSeedBookKeys::kChequeDeposit), -1);
}
