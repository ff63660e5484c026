#pragma once
// The tenant's item offers (a discount on one invoice line, by product, category, supplier
// or all products) as their screen lists and edits them. Writes need PRODUCT_EDIT and
// leave an audit row, an added or changed offer the manager's QUOTATION_APPROVE too (refused
// naming it, nothing written); an offer is deleted by making it inactive.
#include "inventory/mdlListRows.h"
#include "sales/mdlSalesRuleStore.h"
#include <QDate>
#include <optional>

namespace mdlItemOfferAdmin {

QStringList ScopeTypes();    // "ALL", "PRODUCT", "CATEGORY", "SUPPLIER"
QStringList DiscountTypes(); // "PERCENT", "FIXED"
// What the scope value box expects under a scope type; empty for none of the four.
QString ScopeHint(const QString& scopeType);
QList<mdlListRows::Column> Columns();
// The active offers by priority from high to low, then name; expired and future ones too.
bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error);

struct Offer {
    QString name;
    QString scopeType = QStringLiteral("ALL");
    QString scopeValue;
    QString minQty = QStringLiteral("0");
    QString minLineTotal = QStringLiteral("0");
    QString discountType = QStringLiteral("PERCENT");
    QString discountValue = QStringLiteral("0");
    QString priority = QStringLiteral("1");
    QDate validFrom; // invalid: open
    QDate validTo;
};
std::optional<Offer> Load(int offerId);

int Add(const Offer& offer, QString* message);
bool Update(int offerId, const Offer& offer, QString* message);
bool Delete(int offerId, QString* message);

} // namespace mdlItemOfferAdmin
