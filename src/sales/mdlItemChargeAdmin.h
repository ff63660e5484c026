#pragma once
// The tenant's item charge rules as their screen lists and edits them. Writes need
// PRODUCT_EDIT and leave an audit row; a rule is deleted by making it inactive.
#include "inventory/mdlListRows.h"
#include "sales/mdlSalesRuleStore.h"
#include <QDate>
#include <optional>

namespace mdlItemChargeAdmin {

QStringList ScopeTypes();   // "ALL", "PRODUCT", "CATEGORY"
QStringList ChargeTypes();  // "FIXED", "PERCENT"
QList<mdlListRows::Column> Columns();

// The active rules by priority from high to low, then name; expired and future ones too.
bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error);

// A rule as the editor holds it; the numbers as typed.
struct Charge {
    QString name;
    QString scopeType = QStringLiteral("PRODUCT");
    QString scopeValue;
    QString chargeType = QStringLiteral("FIXED");
    QString chargeValue;
    QString appliesTo = QStringLiteral("BOTH");
    QString priority = QStringLiteral("1");
    QDate validFrom; // invalid: open
    QDate validTo;
    bool exemptWholesale = false;
};
// The stored rule, every decimal kept; nothing when the tenant has no such rule.
std::optional<Charge> Load(int chargeId);

int Add(const Charge& charge, QString* message);
bool Update(int chargeId, const Charge& charge, QString* message);
bool Delete(int chargeId, QString* message);

} // namespace mdlItemChargeAdmin
