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

} // namespace

// The system administrator switches off, then deletes, a business on another workstation while
// its owner is signed in: each next save writes nothing and says why; switched on, it saves again.
TEST_F(TenantStandingTest, ASessionOfABusinessDeletedOrSwitchedOffSavesNothingMore)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator(QStringLiteral("Harbour Bakery"));
    ASSERT_GT(tenant, 0);
    QString refusal;
    ASSERT_GT(SaveCustomer(QStringLiteral("BEFORE"), &refusal), 0) << refusal.toStdString();
    const struct {
        const char* change;
        const char* told;
    } cases[] = {
        {"UPDATE tbl_Tenant SET IsActive = 0 WHERE TenantID = ?",
         "This business has been switched off by the system administrator, so nothing was saved. Ask the system "
         "administrator to switch it on again."},
        {"DELETE FROM tbl_Tenant WHERE TenantID = ?",
         "This business has been deleted by the system administrator, so nothing was saved. Sign out."},
    };
    for (const auto& c : cases) {
        const int parties = CountOf("SELECT COUNT(*) FROM tbl_Party WHERE TenantID = ?", tenant);
        const int audits = CountOf("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ?", tenant);
        ASSERT_TRUE(gConn.Execute(QString::fromLatin1(c.change), {tenant}));
        MsgBoxRecorder msgs;
        UserActions::StartNext();
        EXPECT_LE(SaveCustomer(QStringLiteral("AFTER"), &refusal), 0) << c.change;
        EXPECT_EQ(CountOf("SELECT COUNT(*) FROM tbl_Party WHERE TenantID = ?", tenant), parties) << c.change;
        EXPECT_EQ(CountOf("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ?", tenant), audits) << c.change;
        EXPECT_EQ(gConn.LastError(), QString::fromLatin1(c.told));
        const QStringList told = msgs.texts + QStringList{refusal};
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << told.join(" | ").toStdString();
        if (QByteArray(c.change).startsWith("UPDATE")) { // switched on again, the same session saves
            ASSERT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_Tenant SET IsActive = 1 WHERE TenantID = ?"), {tenant}));
            UserActions::StartNext();
            EXPECT_GT(SaveCustomer(QStringLiteral("AGAIN"), &refusal), 0) << refusal.toStdString();
        }
    }
}
