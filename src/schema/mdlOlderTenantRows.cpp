#include "mdlOlderTenantRows.h"
#include "mdlReleaseRefusals.h"
#include "mdlSeedChartOfAccounts.h"
#include "core/db/SchemaBuilder.h"

namespace mdlOlderTenantRows {

namespace {

// The register's administrator, the business's first user: today's register writes its first
// password to be changed at the first sign-in, an older one does not and seeds nothing.
QString OlderRegisterSql()
{
    return QStringLiteral(
        "EXISTS (SELECT 1 FROM tbl_Tenant t WHERE t.TenantID = NEW.TenantID AND COALESCE(t.IsSelfSignup, 0) = 0) "
        "AND NOT EXISTS (SELECT 1 FROM tbl_User u WHERE u.TenantID = NEW.TenantID) "
        "AND NOT EXISTS (SELECT 1 FROM tbl_SystemSettings s WHERE s.TenantID = NEW.TenantID) "
        "AND NOT EXISTS (SELECT 1 FROM tbl_AccountHead h WHERE h.TenantID = NEW.TenantID)");
}

// A sign-up's party roles come last of its seeding, after its chart: the first of a business
// signed up without every seeded head is an older desk's.
QString OlderSignupSql()
{
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM tbl_Tenant t WHERE t.TenantID = NEW.TenantID AND COALESCE(t.IsSelfSignup, 0) = 1) "
               "AND NOT EXISTS (SELECT 1 FROM tbl_PartyRole r WHERE r.TenantID = NEW.TenantID) AND %1")
        .arg(mdlSeedChartOfAccounts::LacksSeededHeadSql(QStringLiteral("NEW.TenantID")));
}

} // namespace

QString RegisterRefusal()
{
    return mdlReleaseRefusals::Words(
        QStringLiteral("A business is made with its heads, payment methods, number series and settings"),
        QStringLiteral("make it on the Tenant register"));
}

QString SignupRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A business signs up with every head it posts to"),
                                     QStringLiteral("sign it up"));
}

void EnsureTriggers()
{
    for (const char* table : {"tbl_Tenant", "tbl_SystemSettings", "tbl_AccountHead", "tbl_PartyRole"})
        if (!db::TableExists(QString::fromLatin1(table)))
            return;
    if (db::ColumnExists(QStringLiteral("tbl_User"), QStringLiteral("MustChangePassword")))
        mdlReleaseRefusals::EnsureRefusal({QStringLiteral("TR_User_OlderRegister"), QStringLiteral("fn_user_olderregister"),
                                           QStringLiteral("tbl_User"), QStringLiteral("INSERT"),
                                           QStringLiteral("UPPER(COALESCE(NEW.Username, '')) = 'ADMIN' "
                                                          "AND COALESCE(NEW.MustChangePassword, 0) <> 1"),
                                           OlderRegisterSql()},
                                          RegisterRefusal());
    mdlReleaseRefusals::EnsureRefusal({QStringLiteral("TR_PartyRole_OlderSignup"), QStringLiteral("fn_partyrole_oldersignup"),
                                       QStringLiteral("tbl_PartyRole"), QStringLiteral("INSERT"),
                                       QStringLiteral("NEW.TenantID > 0"), OlderSignupSql()},
                                      SignupRefusal());
}

} // namespace mdlOlderTenantRows
