/*
 * Lists, loads, adds and changes the rows of tbl_Tenant for the system administrator. SaveTenant
 * checks the scope and branches on the entry's id: 0 goes to CreateTenant, which writes the
 * starter set and the sign-up defaults in one transaction; others go to UpdateTenant, which
 * rewrites the row and renews the administrator role's keys. Both test the code inside their
 * transaction, and after a refused write WriteFailed looks once more to choose the message.
 * TakeUntoldCodeChanges stands apart and keeps its own place in the system audit log.
 */
#include "mdlTenant.h"
#include "core/base/MsgBox.h"
#include "core/base/PasswordHash.h"
#include "core/base/SecretBox.h"
#include "core/base/TenantCodeForm.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/mdlSystemKeys.h"
#include "ledger/mdlListQuery.h"
#include "schema/mdlTenantCodes.h"
#include "mdlSignup.h"
#include "mdlTenantCreate.h"
#include "services/mdlCurrency.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include "services/mdlSystemAuditLog.h"

namespace mdlTenant {

namespace {

// Names the global setting that InitialAdminPassword reads; PasswordLine spells the same key in
// its text, so a rename has to touch both.
const QString kPasswordKey = QStringLiteral("DEFAULT_ADMIN_PASSWORD");
// The last system audit entry of a changed tenant code that the register has shown.
const QString kCodeChangesToldKey = QStringLiteral("TENANT_CODE_CHANGES_TOLD");

// Filled by position, so the order here must follow the fields of TenantEntry, and the query must
// select all six columns. An empty IsActive sets flagUnset, which TenantColumns does not write
// back: a save stores 1 or 0.
TenantEntry EntryOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("TenantID")),    rs.Text(QStringLiteral("TenantName")),
            rs.Text(QStringLiteral("TenantCode")), rs.Text(QStringLiteral("Phone")),
            rs.Text(QStringLiteral("Email")),      rs.Int(QStringLiteral("IsActive")) == 1,
            rs.IsNull(QStringLiteral("IsActive"))};
}

// The register's own columns of tbl_Tenant.
QVariantMap TenantColumns(const TenantEntry& entry)
{
    return {{QStringLiteral("TenantName"), entry.name},
            {QStringLiteral("TenantCode"), TenantCodeForm(entry.code)},
            {QStringLiteral("Phone"), entry.phone},
            {QStringLiteral("Email"), entry.email},
            {QStringLiteral("IsActive"), entry.active ? 1 : 0}};
}

bool Refuse(const QString& text)
{
    MsgBox(text);
    return false;
}

bool CodeTaken()
{
    return Refuse(QStringLiteral("Tenant Code already exists"));
}

bool SaveError(const QString& error)
{
    MsgBox(QStringLiteral("SaveTenant Error: ") + error);
    return false;
}

// A write the database refused because another workstation took the code meanwhile
// (its unique index) is told as the code being taken; the transaction is already over.
bool WriteFailed(const TenantEntry& entry, const QString& error)
{
    // A failure of this second look-up is dropped: it answers false, and the error of the write
    // itself is told.
    QString lookup;
    if (TenantCodeExists(entry.code, entry.id, &lookup))
        return CodeTaken();
    return SaveError(error.isEmpty() ? gConn.LastError() : error);
}

// The role made together with the tenant: the first one under either road's name.
int AdministratorRole(int tenantId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT RoleID FROM tbl_Role WHERE TenantID = ? "
                                         "AND RoleName IN ('ADMIN', 'Administrator') ORDER BY RoleID LIMIT 1"),
                          {tenantId}, error);
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("RoleID")) : 0;
}

// The creation message's last line: a password made for this business is shown this once;
// the installation's own stays unshown, as its administrator set it.
QString PasswordLine(const InitialPassword& password)
{
    return password.made ? QStringLiteral("Password: ") + password.text
                                + QStringLiteral("\r\nThe password must be changed at the first sign-in.")
                         : QStringLiteral("Password: the installation's first password of a new business "
                                          "(DEFAULT_ADMIN_PASSWORD)\r\nIt must be changed at the first sign-in.");
}

bool CreateTenant(const TenantEntry& entry)
{
    QString error;
    // An empty text means that the stored password could not be read, so creation stops before the
    // transaction opens.
    const InitialPassword password = InitialAdminPassword(&error);
    if (password.text.isEmpty())
        return SaveError(error);
    // Only the hash goes into the user row; the plain text stays in `password` for the closing
    // message.
    const mdlTenantCreate::StarterSet set{
        .tenant = TenantColumns(entry),
        .branch = {{QStringLiteral("BranchName"), QStringLiteral("MAIN BRANCH")}, {QStringLiteral("IsActive"), 1}},
        .roleName = QStringLiteral("ADMIN"),
        .unflagged = mdlTenantCreate::UnflaggedKeys::Skip,
        .user = {{QStringLiteral("Username"), kAdminUsername},
                 {QStringLiteral("Password"), HashPassword(password.text)},
                 {QStringLiteral("IsAllBranchAccess"), 1},
                 {QStringLiteral("MustChangePassword"), 1}},
    };
    if (const QString tooLong = mdlTenantCreate::CheckWidths(set); !tooLong.isEmpty())
        return Refuse(tooLong);
    const QString currency = mdlCurrency::GetGlobalBaseCurrency();
    {
        db::Transaction tx(gConn);
        // Tested inside the transaction, so a code is never taken by a half-made tenant.
        if (tx.Active() && TenantCodeExists(entry.code, 0, &error))
            return CodeTaken();
        // The order of the tests below matters: a failed code look-up leaves `error` filled and
        // stops before the first insert, and SeedNewTenant needs the tenant id that
        // InsertStarterSet fills.
        mdlTenantCreate::StarterIds ids;
        // The business is whole the moment it exists: the defaults of a sign-up, in the same transaction.
        if (!tx.Active() || !error.isEmpty() || !mdlTenantCreate::InsertStarterSet(set, &ids, &error)
            || !mdlSignup::SeedNewTenant(ids.tenant, currency, &error)
            || !tx.Commit()) {
            tx.Rollback();
            return WriteFailed(entry, error);
        }
        // Written after the commit, so a rolled back tenant leaves no entry.
        mdlSystemAuditLog::WriteSystemAuditLog(QStringLiteral("CREATE_TENANT"), QStringLiteral("TENANT"), ids.tenant,
                                            entry.name,
                                            QStringLiteral("Tenant created: %1 (%2)")
                                                .arg(entry.name, TenantCodeForm(entry.code)),
                                            1);
    }
    MsgBox(QStringLiteral("Tenant Created Successfully\r\nLogin Details:\r\nUsername: ") + kAdminUsername
               + QStringLiteral("\r\n") + PasswordLine(password),
           MsgButtons::OK, MsgIcon::Information);
    return true;
}

bool UpdateTenant(const TenantEntry& entry)
{
    if (const QString tooLong = mdlTenantCreate::CheckWidths({.tenant = TenantColumns(entry)}); !tooLong.isEmpty())
        return Refuse(tooLong);
    QString error;
    db::Transaction tx(gConn);
    if (tx.Active() && TenantCodeExists(entry.code, entry.id, &error))
        return CodeTaken();
    int changed = 0;
    if (!tx.Active() || !error.isEmpty()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_Tenant SET TenantName = ?, TenantCode = ?, Phone = ?, Email = ?, "
                                         "IsActive = ? WHERE TenantID = ?"),
                          {entry.name, TenantCodeForm(entry.code), entry.phone, entry.email, entry.active ? 1 : 0,
                           entry.id},
                          &error, &changed)) {
        tx.Rollback();
        return WriteFailed(entry, error);
    }
    // No row was changed for this id, for example because the tenant was deleted after the entry
    // was loaded; nothing is committed.
    if (changed == 0)
        return SaveError(QStringLiteral("Tenant not found"));
    // Only the administrator role is given the tenant's keys again; other roles keep theirs.
    const int role = AdministratorRole(entry.id, &error);
    // GrantTenantKeys replaces the role's rights, so rights removed by hand come back and new
    // catalogue keys are added. A tenant without such a role (0) is still saved, while a failed
    // look-up of the role stops the commit.
    if (!error.isEmpty()
        || (role > 0 && !mdlTenantCreate::GrantTenantKeys(entry.id, role, mdlTenantCreate::UnflaggedKeys::Skip, &error))
        || !tx.Commit())
        return SaveError(error.isEmpty() ? gConn.LastError() : error);
    MsgBox(QStringLiteral("Updated successfully"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

} // namespace

bool IsSystemAdministrator()
{
    return mdlPermission::IsSuperScope();
}

bool TenantCodeExists(const QString& code, int tenantId, QString* error)
{
    // Column and parameter are brought to the same form before they are compared. The id is bound
    // twice: with 0 the first test is true for each row and all tenants count; with 7, tenant 7 is
    // left out, so that it can keep its own code.
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS Taken FROM tbl_Tenant WHERE %1 = ? "
                                         "AND (? = 0 OR TenantID <> ?)")
                              .arg(kTenantCodeFormSql),
                          {TenantCodeForm(code), tenantId, tenantId}, error);
    return rs && !rs->Eof() && rs->Int(QStringLiteral("Taken")) > 0;
}

InitialPassword InitialAdminPassword(QString* error)
{
    // The setting may be kept protected like every secret of the settings store. Only a value
    // the installation's administrator set counts: a password written in the program is no secret.
    QString password;
    // A value that cannot be unprotected gives an empty result with `error` filled; one that is
    // readable but empty falls through to the random password.
    if (!SecretBox::Unprotect(mdlSettings::GetGlobalSetting(kPasswordKey), &password, error))
        return {};
    if (!password.isEmpty())
        return {password, false};
    return {GenerateRandomPassword(), true};
}

bool SaveTenant(const TenantEntry& entry)
{
    if (!mdlPermission::CheckSuperScope(entry.id == 0 ? mdlPermission::Right::Add : mdlPermission::Right::Edit))
        return false;
    return entry.id == 0 ? CreateTenant(entry) : UpdateTenant(entry);
}

QList<TenantEntry> ListTenants(const QString& search, const QString& status, QString* error)
{
    // Collects the WHERE text and its parameters together, so Sql() and `params` have to go into
    // the same query.
    mdlListQuery::Conditions where;
    where.AddSearch({QStringLiteral("TenantName"), QStringLiteral("TenantCode")}, search);
    where.AddStatus(QStringLiteral("IsActive"), status);
    QList<TenantEntry> tenants;
    auto rs
        = gConn.Query(QStringLiteral("SELECT TenantID, TenantName, TenantCode, Phone, Email, IsActive FROM tbl_Tenant")
                          + where.Sql() + QStringLiteral(" ORDER BY TenantID"),
                      where.params, error);
    for (; rs && !rs->Eof(); rs->MoveNext())
        tenants.append(EntryOf(*rs));
    return tenants;
}

std::optional<TenantEntry> LoadTenant(int tenantId)
{
    auto rs
        = gConn.Query(QStringLiteral("SELECT TenantID, TenantName, TenantCode, Phone, Email, IsActive FROM tbl_Tenant "
                                     "WHERE TenantID = ?"),
                      {tenantId});
    // A failed query and a missing row look the same to the caller.
    if (!rs || rs->Eof())
        return std::nullopt;
    return EntryOf(*rs);
}

QStringList TakeUntoldCodeChanges()
{
    // Others get nothing and the mark stays where it is, so the administrator still sees the
    // changes later.
    if (!IsSystemAdministrator())
        return {};
    // Only entries above the stored LogID are read. With 40 stored and entries 41 and 45 waiting,
    // both texts are returned and 45 is stored, so the next call starts after 45. A stored text
    // that is no number reads as 0 and lets all entries through.
    auto rs = gConn.Query(QStringLiteral("SELECT LogID, Description FROM tbl_SystemAuditLog WHERE ActionType = ? "
                                         "AND LogID > ? ORDER BY LogID"),
                          {mdlTenantCodes::kCodeChangedAction, mdlSystemKeys::ReadSystemKey(kCodeChangesToldKey).toInt()});
    QStringList changes;
    int last = 0;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        changes << rs->Text(QStringLiteral("Description"));
        last = rs->Int(QStringLiteral("LogID"));
    }
    // Without a new entry `last` is 0, and writing it would bring back changes already shown.
    if (last > 0)
        mdlSystemKeys::WriteSystemKey(kCodeChangesToldKey, QString::number(last));
    return changes;
}

} // namespace mdlTenant
