/*
 * Walks a fixed list of columns that hold secrets and rewrites the values sealed under an
 * account's own key. Each is opened, sealed again and written back only if the row still holds the
 * text that was read. Values this account cannot open stay untouched, while a failure to seal ends
 * the whole run.
 */
#include "mdlSecretRenewal.h"
#include "core/base/SecretBox.h"
#include "core/db/mdlDB.h"

namespace mdlSecretRenewal {

namespace {

struct SecretColumn {
    const char* table;
    const char* key;
    const char* column;
};

// Table, key and column names go straight into the SQL text, so they must remain constants; a new
// secret column needs an entry here to be renewed.
constexpr SecretColumn kSecretColumns[] = {
    {"tbl_SystemSettings", "SettingID", "SettingValue"},
    {"tbl_NotificationGateway", "GatewayID", "ApiKey"},
    {"tbl_NotificationGateway", "GatewayID", "ApiSecret"},
    {"tbl_NotificationGateway", "GatewayID", "SmtpPass"},
};

// False when this workstation cannot protect under the installation key.
bool Renew(const SecretColumn& place, int* renewed)
{
    const QString table = QLatin1String(place.table);
    const QString key = QLatin1String(place.key);
    const QString column = QLatin1String(place.column);
    auto rs = gConn.Query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 LIKE 'enc:v1:%'").arg(key, column, table));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString stored = rs->Text(column);
        QString plain;
        if (!SecretBox::IsAccountProtected(stored) || !SecretBox::Unprotect(stored, &plain))
            continue;
        const QString sealed = SecretBox::Protect(plain);
        // An empty result must never be stored, as it would replace a readable secret.
        if (sealed.isEmpty())
            return false;
        // Unchanged since it was read: a value saved meanwhile is newer.
        if (gConn.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?").arg(table, column, key),
                          {sealed, rs->Int64(key), stored}))
            ++*renewed;
    }
    return true;
}

} // namespace

int RenewAccountSecrets()
{
    int renewed = 0;
    for (const SecretColumn& place : kSecretColumns)
        if (!Renew(place, &renewed))
            break;
    return renewed;
}

} // namespace mdlSecretRenewal
