#pragma once
// The tenant's sales policy as its settings screen shows and saves it. Saving needs
// SETTINGS_EDIT and leaves an audit row.
#include <QString>
#include <QStringList>

namespace mdlSalesPolicySettings {

// The two choices of both scopes, in the order the screen offers them.
QStringList Scopes();

struct Policy {
    bool customerMandatory = false;
    bool salesmanMandatory = false;
    bool posCustomerMandatory = false;
    bool posSalesmanMandatory = false;
    QString commissionScope = QStringLiteral("INVOICE"); // "INVOICE" or "LINE"
    QString salesmanScope = QStringLiteral("INVOICE");
};

// Gives the tenant its default row when it has none, then reads the first row (the one
// the getters read). A stored scope other than "LINE" (any case) reads as "INVOICE".
Policy Load();

// Writes the tenant's row (adding it when it is missing). False with the refusal or
// "Save error: ..." in `message`.
bool Save(const Policy& policy, QString* message);

} // namespace mdlSalesPolicySettings
