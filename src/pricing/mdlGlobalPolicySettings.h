#pragma once
// The tenant-wide sales policies as their screen shows and sets them: the four keys with
// what each controls and the stored setting. Setting one needs SETTINGS_EDIT and leaves
// an audit row.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace mdlGlobalPolicySettings {

struct Policy {
    QString key;
    QString controls; // what the policy controls
    bool stored = false; // the tenant has a row for the key
    QVariant allowed;    // true, false, or null when left to the product
    QDate validFrom;     // invalid: open
    QDate validTo;
    QString notes;
};

// The four keys in their fixed order, each with the tenant's stored setting; a key whose
// row cannot be read shows as not stored.
QList<Policy> LoadPolicies();
// One key's setting, as LoadPolicies reads it.
Policy LoadPolicy(const QString& key);

// "(not set)", "(use default)", "ALLOWED" or "BLOCKED".
QString StatusText(const Policy& policy);

// Stores the setting of one of the four keys, notes trimmed. False with `message` set to
// the refusal, or empty when the failure was already shown.
bool SavePolicy(const QString& key, const QVariant& allowed, const QDate& validFrom, const QDate& validTo,
                const QString& notes, QString* message);

} // namespace mdlGlobalPolicySettings
