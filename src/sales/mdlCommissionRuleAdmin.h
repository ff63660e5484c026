#pragma once
// The tenant's commission rules as their screen lists and edits them. Writes need
// SETTINGS_EDIT and leave an audit row; a rule is deleted by making it inactive.
#include "inventory/mdlListRows.h"
#include "sales/mdlSalesRuleStore.h"
#include <optional>

namespace mdlCommissionRuleAdmin {

// The scope types in the order the editor offers them; "DEFAULT" first.
QStringList ScopeTypes();
QList<mdlListRows::Column> Columns();

// The active rules by scope type as text, priority from high to low, then name.
bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error);

// A rule as the editor holds it; the numbers as typed.
struct Rule {
    QString name;
    QString scopeType = QStringLiteral("DEFAULT");
    int salesmanId = 0; // 0: none
    QString salesmanName;
    int productId = 0; // 0: none
    QString productText; // "code - name"
    QString category;
    QString minQty = QStringLiteral("0");
    QString minAmount = QStringLiteral("0");
    QString percent = QStringLiteral("0.00");
    QString priority = QStringLiteral("100");
};
// The stored rule, every decimal kept; nothing when the tenant has no such rule.
std::optional<Rule> Load(int ruleId);

// The new rule's id, or 0 with the refusal in `message`.
int Add(const Rule& rule, QString* message);
bool Update(int ruleId, const Rule& rule, QString* message);
bool Delete(int ruleId, QString* message);

} // namespace mdlCommissionRuleAdmin
