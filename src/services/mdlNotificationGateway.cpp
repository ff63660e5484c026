/*
 * Keeps the register of notification gateways for the current tenant: listing, loading, saving and
 * deleting rows, with a message for each outcome. SaveGateway normalises type and provider, has
 * Refusal check the entry, then hands over to InsertGateway or UpdateGateway. Both put the three
 * credentials through PlanSecret, which protects typed text and decides what happens to an empty
 * one. The statements here are bound to gTenantID, so a row of another tenant is treated as not
 * found. Audit rows are written only after the gateway row itself has been written or deleted.
 */
#include "mdlNotificationGateway.h"
#include "core/base/MsgBox.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlNotificationGateway {

namespace {

const QString kTable = QStringLiteral("tbl_NotificationGateway");

// SMS providers with a fixed endpoint of their own; any other is sent to the gateway's
// own address, as is e-mail through any provider but SendGrid.
bool NeedsApiUrl(const QString& type, const QString& provider)
{
    // Compared with the provider already trimmed and upper-cased by SaveGateway. TWILIO may be
    // saved without an API URL, while CUSTOM needs one.
    static const QStringList fixedEndpoints
        = {QStringLiteral("TWILIO"), QStringLiteral("NEXMO"), QStringLiteral("VONAGE"), QStringLiteral("OZONEDESK")};
    return type == QLatin1String("SMS") && !fixedEndpoints.contains(provider);
}

bool NeedsSmtpHost(const QString& type, const QString& provider)
{
    return type == QLatin1String("EMAIL") && provider != QLatin1String("SENDGRID");
}

// The refusal of an entry that cannot be saved; empty when it can.
QString Refusal(const Gateway& g, const QString& type, const QString& provider)
{
    // The order decides which message is seen, since only the first problem is reported. Type and
    // provider come first because the address rules depend on them.
    if (type.isEmpty())
        return QStringLiteral("Select Gateway Type");
    if (provider.isEmpty())
        return QStringLiteral("Select Provider");
    // The trim serves this test only: an address of blanks is refused, but an accepted one is
    // stored exactly as given.
    if (NeedsApiUrl(type, provider) && g.apiUrl.trimmed().isEmpty())
        return QStringLiteral("Enter API URL");
    if (NeedsSmtpHost(type, provider) && g.smtpHost.trimmed().isEmpty())
        return QStringLiteral("Enter SMTP Host");
    return {};
}

// A credential as it is to be written: `replace` false keeps the stored value.
struct SecretWrite {
    // UpdateGateway binds this as 1 or 0 to choose between the new value and the column's own.
    // InsertGateway ignores it, having nothing stored to keep.
    bool replace = false;
    QString stored;
};

// A typed credential replaces the stored one; an empty one keeps it unless the address
// it was entered for has changed, then it is dropped.
bool PlanSecret(const QString& typed, bool addressChanged, SecretWrite* write, QString* error)
{
    if (typed.isEmpty()) {
        // For an empty field, an unchanged address gives replace false and the column keeps its
        // value. A changed address gives replace true with stored still empty, which clears the
        // column.
        write->replace = addressChanged;
        return true;
    }
    write->replace = true;
    write->stored = SecretBox::Protect(typed, error);
    // An empty result from Protect counts as failure, so the caller gives up before writing
    // instead of clearing the credential.
    return !write->stored.isEmpty();
}

QVariant BranchValue(int branchId)
{
    // The database holds "no branch" as NULL, the entry as 0.
    return branchId > 0 ? QVariant(branchId) : QVariant();
}

qint64 InsertGateway(const Gateway& g, const QString& type, const QString& provider, QString* error)
{
    // All three credentials are prepared before the INSERT, so a failure to protect one leaves no
    // half-filled row. The address flag is false because a new row has no earlier address; an
    // empty field is simply stored empty.
    SecretWrite key;
    SecretWrite secret;
    SecretWrite pass;
    if (!PlanSecret(g.apiKey, false, &key, error) || !PlanSecret(g.apiSecret, false, &secret, error)
        || !PlanSecret(g.smtpPass, false, &pass, error))
        return 0;
    return gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_NotificationGateway (TenantID, BranchID, GatewayType, ProviderName, ApiUrl, "
                       "ApiKey, ApiSecret, SenderID, SmtpHost, SmtpPort, SmtpUser, SmtpPass, SmtpSSL, IsActive) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, BranchValue(g.branchId), type, provider, g.apiUrl, key.stored, secret.stored, g.senderId,
         g.smtpHost, g.smtpPort, g.smtpUser, pass.stored, g.smtpSsl ? 1 : 0, g.active ? 1 : 0},
        QStringLiteral("GatewayID"), error);
}

bool UpdateGateway(const Gateway& g, const QString& type, const QString& provider, QString* error)
{
    // The stored addresses decide which credentials survive, so reading them and writing the row
    // share one transaction. Every early return below leaves it without a Commit.
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *error = gConn.LastError();
        return false;
    }
    auto stored = gConn.Query(QStringLiteral("SELECT ApiUrl, SmtpHost, SmtpPort FROM tbl_NotificationGateway "
                                             "WHERE GatewayID = ? AND TenantID = ?"),
                              {g.id, gTenantID}, error);
    if (!stored)
        return false;
    if (stored->Eof()) {
        *error = QStringLiteral("Gateway not found.");
        return false;
    }
    // Addresses compare exactly: the columns ignore case, a path may not.
    const bool apiMoved = stored->Text(QStringLiteral("ApiUrl")) != g.apiUrl;
    // A missing port reads as 587, the same fallback LoadGatewayByID uses. A row without a port is
    // therefore loaded as 587 and, saved unchanged, compares 587 with 587 and keeps its password.
    const bool smtpMoved = stored->Text(QStringLiteral("SmtpHost")) != g.smtpHost
        || stored->Int(QStringLiteral("SmtpPort"), 587) != g.smtpPort;
    SecretWrite key;
    SecretWrite secret;
    SecretWrite pass;
    // The API key and secret follow the API URL, the SMTP password follows host and port. Changing
    // only the port from 587 to 465 drops an untyped password but keeps the key and secret.
    if (!PlanSecret(g.apiKey, apiMoved, &key, error) || !PlanSecret(g.apiSecret, apiMoved, &secret, error)
        || !PlanSecret(g.smtpPass, smtpMoved, &pass, error))
        return false;
    // Each credential takes two placeholders, the flag and then the value, so the parameter list
    // has to keep these pairs in step with the SQL. With flag 0 the column is set to itself and
    // the bound value is ignored.
    return gConn.Execute(
               QStringLiteral("UPDATE tbl_NotificationGateway SET BranchID = ?, GatewayType = ?, ProviderName = ?, "
                              "ApiUrl = ?, ApiKey = CASE WHEN ? = 1 THEN ? ELSE ApiKey END, "
                              "ApiSecret = CASE WHEN ? = 1 THEN ? ELSE ApiSecret END, SenderID = ?, SmtpHost = ?, "
                              "SmtpPort = ?, SmtpUser = ?, SmtpPass = CASE WHEN ? = 1 THEN ? ELSE SmtpPass END, "
                              "SmtpSSL = ?, IsActive = ? WHERE GatewayID = ? AND TenantID = ?"),
               {BranchValue(g.branchId), type, provider, g.apiUrl, key.replace ? 1 : 0, key.stored,
                secret.replace ? 1 : 0, secret.stored, g.senderId, g.smtpHost, g.smtpPort, g.smtpUser,
                pass.replace ? 1 : 0, pass.stored, g.smtpSsl ? 1 : 0, g.active ? 1 : 0, g.id, gTenantID},
               error)
        && tx.Commit();
}

} // namespace

QStringList GatewayTypes()
{
    return {QStringLiteral("SMS"), QStringLiteral("WHATSAPP"), QStringLiteral("EMAIL")};
}

QStringList ProvidersOf(const QString& gatewayType)
{
    // The texts returned here are the upper-case forms that NeedsApiUrl and NeedsSmtpHost compare
    // with, so a provider renamed here has to be renamed there too.
    const QString type = gatewayType.toUpper();
    if (type == QLatin1String("SMS"))
        return {QStringLiteral("TWILIO"), QStringLiteral("NEXMO"), QStringLiteral("OZONEDESK"),
                QStringLiteral("CUSTOM")};
    if (type == QLatin1String("WHATSAPP"))
        return {QStringLiteral("OFFICIAL")};
    if (type == QLatin1String("EMAIL"))
        return {QStringLiteral("SMTP"), QStringLiteral("SENDGRID")};
    return {};
}

QList<GatewayListRow> LoadGatewayList()
{
    QString error;
    // The LEFT JOIN keeps gateways without a branch; their name comes back empty and is shown as
    // ALL. The join also matches the tenant, so no other tenant's branch name can appear.
    auto rs = gConn.Query(
        QStringLiteral("SELECT g.GatewayID, g.GatewayType, g.ProviderName, g.SenderID, b.BranchName, g.IsActive "
                       "FROM tbl_NotificationGateway g LEFT JOIN tbl_Branch b ON b.BranchID = g.BranchID "
                       "AND b.TenantID = g.TenantID WHERE g.TenantID = ? ORDER BY g.GatewayType, g.GatewayID"),
        {gTenantID}, &error);
    if (!rs) {
        MsgBox(QStringLiteral("LoadGatewayList Error : ") + error);
        return {};
    }
    QList<GatewayListRow> rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString branch = rs->Text(QStringLiteral("BranchName"));
        rows.append({rs->Int(QStringLiteral("GatewayID")), rs->Text(QStringLiteral("GatewayType")),
                     rs->Text(QStringLiteral("ProviderName")), rs->Text(QStringLiteral("SenderID")),
                     branch.isEmpty() ? QStringLiteral("ALL") : branch, rs->Bool(QStringLiteral("IsActive"))});
    }
    return rows;
}

std::optional<Gateway> LoadGatewayByID(int id)
{
    QString error;
    // The credential columns are left out of this SELECT, which is why an edited gateway comes
    // back to SaveGateway with those fields empty unless they were typed.
    auto rs = gConn.Query(
        QStringLiteral("SELECT g.BranchID, b.BranchName, g.GatewayType, g.ProviderName, g.ApiUrl, g.SenderID, "
                       "g.SmtpHost, g.SmtpPort, g.SmtpUser, g.SmtpSSL, g.IsActive FROM tbl_NotificationGateway g "
                       "LEFT JOIN tbl_Branch b ON b.BranchID = g.BranchID AND b.TenantID = g.TenantID "
                       "WHERE g.GatewayID = ? AND g.TenantID = ?"),
        {id, gTenantID}, &error);
    if (!rs) {
        MsgBox(QStringLiteral("LoadGatewayByID Error : ") + error);
        return std::nullopt;
    }
    // An unknown id returns nothing without a message; only a failed read is shown.
    if (rs->Eof())
        return std::nullopt;
    Gateway g;
    g.id = id;
    g.branchId = rs->Int(QStringLiteral("BranchID"));
    g.branchName = rs->Text(QStringLiteral("BranchName"));
    g.gatewayType = rs->Text(QStringLiteral("GatewayType"));
    g.providerName = rs->Text(QStringLiteral("ProviderName"));
    g.apiUrl = rs->Text(QStringLiteral("ApiUrl"));
    g.senderId = rs->Text(QStringLiteral("SenderID"));
    g.smtpHost = rs->Text(QStringLiteral("SmtpHost"));
    g.smtpPort = rs->Int(QStringLiteral("SmtpPort"), 587);
    g.smtpUser = rs->Text(QStringLiteral("SmtpUser"));
    g.smtpSsl = rs->Bool(QStringLiteral("SmtpSSL"));
    g.active = rs->Bool(QStringLiteral("IsActive"));
    return g;
}

bool SaveGateway(const Gateway& gateway)
{
    const bool isNew = gateway.id == 0;
    if (!mdlPermission::CheckAction(kSaveKey))
        return false;
    // Type and provider are stored in this form, so " smtp " is saved as SMTP. The other texts go
    // to the database as they were given.
    const QString type = gateway.gatewayType.trimmed().toUpper();
    const QString provider = gateway.providerName.trimmed().toUpper();
    if (const QString refusal = Refusal(gateway, type, provider); !refusal.isEmpty()) {
        MsgBox(refusal);
        return false;
    }
    QString error;
    if (isNew) {
        const qint64 newId = InsertGateway(gateway, type, provider, &error);
        // An id of 0 is the failure signal of InsertGateway, covering a credential that could not
        // be protected as well as a failed INSERT.
        if (newId == 0) {
            MsgBox(QStringLiteral("SaveGateway Error : ") + error);
            return false;
        }
        MsgBox(QStringLiteral("Saved Successfully"));
        // The two numbers are the row id before and after the change: 0 and the new id for an
        // insert, the same id twice for an update, the id and 0 for a delete.
        mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("INSERT"), 0, static_cast<int>(newId),
                                   QStringLiteral("Gateway added: ") + gateway.gatewayType);
        return true;
    }
    if (!UpdateGateway(gateway, type, provider, &error)) {
        MsgBox(QStringLiteral("SaveGateway Error : ") + error);
        return false;
    }
    MsgBox(QStringLiteral("Updated Successfully"));
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("UPDATE"), gateway.id, gateway.id,
                               QStringLiteral("Gateway updated"));
    return true;
}

void DeleteGateway(int id)
{
    if (!mdlPermission::CheckAction(kDeleteKey))
        return;
    if (MsgBox(QStringLiteral("Delete this gateway?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString error;
    int deleted = 0;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_NotificationGateway WHERE GatewayID = ? AND TenantID = ?"),
                       {id, gTenantID}, &error, &deleted)) {
        MsgBox(QStringLiteral("DeleteGateway Error : ") + error);
        return;
    }
    // A delete that matches no row still succeeds as a statement, so the count is tested
    // separately; otherwise a row already gone would be reported and audited as deleted.
    if (deleted == 0) {
        MsgBox(QStringLiteral("DeleteGateway Error : Gateway not found."));
        return;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("DELETE"), id, 0, QStringLiteral("Gateway deleted"));
}

} // namespace mdlNotificationGateway
