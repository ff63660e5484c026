#pragma once
// The tenant's invoice discount rules (a discount on a whole invoice once its quantity,
// lines and total reach the minimums) as their screen lists and edits them. Writes need
// SETTINGS_EDIT and leave an audit row; a rule is deleted by making it inactive.
#include "inventory/mdlListRows.h"
#include "sales/mdlSalesRuleStore.h"
#include <QDate>
#include <optional>

namespace mdlInvoiceDiscountAdmin {

QList<mdlListRows::Column> Columns();
// The active rules by priority from high to low, then name; expired and future ones too.
bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error);

struct DiscountRule {
    QString name;
    QString minQty = QStringLiteral("0");
    QString minItems = QStringLiteral("0");
    QString minTotal = QStringLiteral("0");
    QString discountType = QStringLiteral("PERCENT");
    QString discountValue = QStringLiteral("0");
    QString appliesTo = QStringLiteral("BOTH");
    QString priority = QStringLiteral("1");
    QDate validFrom; // invalid: open
    QDate validTo;
};
std::optional<DiscountRule> Load(int ruleId);

int Add(const DiscountRule& rule, QString* message);
bool Update(int ruleId, const DiscountRule& rule, QString* message);
bool Delete(int ruleId, QString* message);

} // namespace mdlInvoiceDiscountAdmin
