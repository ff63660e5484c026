#pragma once
// The tenant's invoice charge rules (service, transport: a charge on a whole document) as
// their screen lists and edits them. Writes need SETTINGS_EDIT and leave an audit row; a
// rule is deleted by making it inactive. A rule not applied automatically is kept but
// charged by nothing.
#include "inventory/mdlListRows.h"
#include "sales/mdlSalesRuleStore.h"
#include <optional>

namespace mdlChargeRuleAdmin {

QStringList ChargeTypes(); // "FIXED", "PERCENT"
QList<mdlListRows::Column> Columns();
// The active rules by name.
bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error);

struct ChargeRule {
    QString name;
    QString chargeType = QStringLiteral("FIXED");
    QString value;
    QString appliesTo = QStringLiteral("BOTH");
    QString minTotal = QStringLiteral("0");
    bool automatic = true;
};
std::optional<ChargeRule> Load(int ruleId);

int Add(const ChargeRule& rule, QString* message);
bool Update(int ruleId, const ChargeRule& rule, QString* message);
bool Delete(int ruleId, QString* message);

} // namespace mdlChargeRuleAdmin
