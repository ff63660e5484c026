/*
 * Reads and stores the tenant's sales policies under a fixed set of keys. The table kKeys decides
 * which keys exist: loading walks through it, and saving refuses a key that is not in it. A
 * setting has three values, allowed, blocked or null for the default, besides having no row at
 * all, and StatusText keeps the four apart. Saving writes the setting and its audit row in one
 * transaction.
 */
#include "mdlGlobalPolicySettings.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlSellingPolicy.h"
#include "inventory/mdlProductEditing.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlGlobalPolicySettings {

namespace {

// `key` refers to the constant in mdlSellingPolicy and is no copy. Binding a reference needs only
// the address, so building kKeys does not depend on that string having been constructed first.
struct KeyText {
    const QString& key;
    const char* controls;
};

const KeyText kKeys[] = {
    {mdlSellingPolicy::kZeroPrice, "Selling item at price = 0"},
    {mdlSellingPolicy::kDecimalQty, "Selling fractional quantities (e.g. 1.5 kg)"},
    {mdlSellingPolicy::kOverSell, "Selling more than current stock on hand"},
    {mdlSellingPolicy::kUnderCost, "Selling below purchase cost"},
};

// Starts from the key and its description, so these are filled even when there is no row or the
// read fails. Should a key have several rows, the one with the lowest PolicyID counts.
Policy Read(const KeyText& k)
{
    Policy p{k.key, QString::fromLatin1(k.controls)};
    const auto rs = gConn.Query(QStringLiteral("SELECT IsAllowed, ValidFrom, ValidTo, Notes FROM tbl_GlobalPolicy "
                                               "WHERE TenantID = ? AND PolicyKey = ? ORDER BY PolicyID LIMIT 1"),
                                {gTenantID, k.key});
    if (!rs || rs->Eof())
        return p;
    p.stored = true;
    // NULL is left as a null variant, meaning the default; reading it as a bool would turn it into
    // a definite yes or no.
    if (!rs->IsNull(QStringLiteral("IsAllowed")))
        p.allowed = rs->Bool(QStringLiteral("IsAllowed"));
    p.validFrom = mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidFrom"));
    p.validTo = mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidTo"));
    p.notes = rs->Text(QStringLiteral("Notes"));
    return p;
}

} // namespace

QList<Policy> LoadPolicies()
{
    QList<Policy> policies;
    for (const KeyText& k : kKeys)
        policies.append(Read(k));
    return policies;
}

// An unknown key comes back with empty `controls`, which is what SavePolicy tests for.
Policy LoadPolicy(const QString& key)
{
    for (const KeyText& k : kKeys)
        if (k.key == key)
            return Read(k);
    return {key};
}

// `stored` is tested first because a missing row has a null `allowed` too and would otherwise read
// as "(use default)".
QString StatusText(const Policy& policy)
{
    if (!policy.stored)
        return QStringLiteral("(not set)");
    if (policy.allowed.isNull())
        return QStringLiteral("(use default)");
    return policy.allowed.toBool() ? QStringLiteral("ALLOWED") : QStringLiteral("BLOCKED");
}

bool SavePolicy(const QString& key, const QVariant& allowed, const QDate& validFrom, const QDate& validTo,
                const QString& notes, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SETTINGS_EDIT"))) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Edit, QStringLiteral("SETTINGS_EDIT"));
        return false;
    }
    if (LoadPolicy(key).controls.isEmpty()) {
        *message = QStringLiteral("Select a policy from the list first.");
        return false;
    }
    // Leaving before Commit gives up the setting as well, so it is not kept without its audit row.
    // This return leaves `message` empty.
    db::Transaction tx(gConn);
    if (!tx.Active() || !mdlSellingPolicy::SetGlobalPolicy(key, allowed, validFrom, validTo, notes.trimmed()))
        return false;
    // Exists only to word the audit text: `stored` is true, so a null `allowed` is logged as "(use
    // default)".
    const Policy saved{key, {}, true, allowed};
    QString error;
    // An empty `error` after a failure here means the audit row was written and the commit failed,
    // so the connection's last error is reported instead.
    if (mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_GlobalPolicy"),
                                   QStringLiteral("UPDATE"), 0, 0,
                                   QStringLiteral("Global policy %1 set to %2").arg(key, StatusText(saved)), &error)
        && tx.Commit())
        return true;
    *message = QStringLiteral("Save error: ") + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

} // namespace mdlGlobalPolicySettings
