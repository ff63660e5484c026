#include "MenuWalk.h"
#include "MsgBoxRecorder.h"
#include "core/base/Session.h"
#include "core/base/UserActions.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlParty.h"

using TenantStandingTest = MenuWalk::Test;

namespace {

int CountOf(const char* sql, int tenant)
{
    auto rs = gConn.Query(QString::fromLatin1(sql), {tenant});
    return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
}

int SaveCustomer(const QString& name, QString* refusal)
{
    mdlParty::PartyRecord customer;
    customer.partyName = name;
    customer.isCustomer = true;
    return mdlParty::AddParty(customer, QStringLiteral("Party Added"), refusal);
}

struct Change {
    const char* change; // on another workstation, with the id
    const char* told;
};

// Each change in turn: the signed-in session's next save writes nothing and says why; after a
// change of `switchOn`'s kind (an UPDATE) it is undone, and the same session saves again.
void ExpectEachNextSaveRefused(int tenant, int id, const QList<Change>& changes, const char* switchOn)
{
    QString refusal;
    for (const Change& c : changes) {
        const int parties = CountOf("SELECT COUNT(*) FROM tbl_Party WHERE TenantID = ?", tenant);
        const int audits = CountOf("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ?", tenant);
        ASSERT_TRUE(gConn.Execute(QString::fromLatin1(c.change), {id}));
        MsgBoxRecorder msgs;
        UserActions::StartNext();
        EXPECT_LE(SaveCustomer(QStringLiteral("AFTER"), &refusal), 0) << c.change;
        EXPECT_EQ(CountOf("SELECT COUNT(*) FROM tbl_Party WHERE TenantID = ?", tenant), parties) << c.change;
        EXPECT_EQ(CountOf("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ?", tenant), audits) << c.change;
        EXPECT_EQ(gConn.LastError(), QString::fromLatin1(c.told));
        const QStringList told = msgs.texts + QStringList{refusal};
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << told.join(" | ").toStdString();
        if (QByteArray(c.change).startsWith("UPDATE")) {
            ASSERT_TRUE(gConn.Execute(QString::fromLatin1(switchOn), {id}));
            UserActions::StartNext();
            EXPECT_GT(SaveCustomer(QStringLiteral("AGAIN"), &refusal), 0) << refusal.toStdString();
        }
    }
}

} // namespace

// The system administrator switches off, then deletes, a business on another workstation while
// its owner is signed in: each next save writes nothing and says why; switched on, it saves again.
TEST_F(TenantStandingTest, ASessionOfABusinessDeletedOrSwitchedOffSavesNothingMore)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator(QStringLiteral("Harbour Bakery"));
    ASSERT_GT(tenant, 0);
    QString refusal;
    ASSERT_GT(SaveCustomer(QStringLiteral("BEFORE"), &refusal), 0) << refusal.toStdString();
    ExpectEachNextSaveRefused(
        tenant, tenant,
        {{"UPDATE tbl_Tenant SET IsActive = 0 WHERE TenantID = ?",
          "This business has been switched off by the system administrator, so nothing was saved. Ask the system "
          "administrator to switch it on again."},
         {"DELETE FROM tbl_Tenant WHERE TenantID = ?",
          "This business has been deleted by the system administrator, so nothing was saved. Sign out."}},
        "UPDATE tbl_Tenant SET IsActive = 1 WHERE TenantID = ?");
}

// An administrator on another workstation switches off, then deletes, a user still signed in:
// the same, told as the user's.
TEST_F(TenantStandingTest, ASessionOfAUserDeletedOrSwitchedOffSavesNothingMore)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator(QStringLiteral("Harbour Travel"));
    ASSERT_GT(tenant, 0);
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("Ticketing User")));
    QString refusal;
    ASSERT_GT(SaveCustomer(QStringLiteral("BEFORE"), &refusal), 0) << refusal.toStdString();
    ExpectEachNextSaveRefused(
        tenant, gUserID,
        {{"UPDATE tbl_User SET IsActive = 0 WHERE UserID = ?",
          "This user has been switched off by an administrator, so nothing was saved. Ask an administrator to switch "
          "it on again."},
         {"DELETE FROM tbl_User WHERE UserID = ?",
          "This user has been removed by an administrator, so nothing was saved. Sign out."}},
        "UPDATE tbl_User SET IsActive = 1 WHERE UserID = ?");
}
