#pragma once
// The automatic rules a sales document applies while it is entered: charges on the whole
// document, the largest document discount and the largest offer on a line. Reads only;
// rules of the current tenant, channel "SALES" or "POS".
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QList>
#include <QVariantList>
#include <QString>

namespace mdlAutomaticRules {

// The automatic charges and the discount rules of a channel, read once for a document or a
// cart (the discounts then in force) and applied to its figures as often as they change.
struct ChargeRule {
    QString name;
    bool percent = false;
    Currency value;
    Currency minTotal;
};
struct DiscountRule {
    QString name;
    Currency minQty;
    int minItems = 0;
    Currency minTotal;
    bool percent = true;
    Currency value;
};
struct DocumentRules {
    QList<ChargeRule> charges;     // by name
    QList<DiscountRule> discounts; // higher priority first
};
// For a caller that reads them (with other rules) in one statement: the select of both kinds, each
// row with its Kind (1 charges, 2 discounts) and Place within it, the columns `more` added to
// each, its values appended to `params`; and the rule of one of its rows.
QString DocumentRulesSelect(const QString& channel, const QString& more, QVariantList* params);
void AddDocumentRule(const db::Recordset& row, DocumentRules* rules);
Currency ComputeAutoCharges(const DocumentRules& rules, const Currency& subtotal, QString* summary);
Currency ComputeInvoiceDiscount(const DocumentRules& rules, const Currency& totalQuantity, int lineCount,
                                const Currency& documentTotal, QString* summary);

// Every automatic charge of the channel whose minimum the subtotal reaches, by name; a
// charge of 0 or below is left out. `summary` names each one ("Delivery: 10.00  ").
Currency ComputeAutoCharges(const Currency& subtotal, const QString& channel, QString* summary);

// The largest discount of a rule in force whose quantity, line and total minimums the
// document reaches; a tie goes to the higher priority. `summary` is "Name: -25.00".
Currency ComputeInvoiceDiscount(const Currency& totalQuantity, int lineCount, const Currency& documentTotal,
                                const QString& channel, QString* summary);

// An item offer in force, as a document keeps it while it is entered.
struct ItemOffer {
    QString name;
    QString scope; // ALL, PRODUCT, CATEGORY or SUPPLIER, upper-cased
    QString scopeValue;
    Currency minQty;
    Currency minLineTotal;
    bool percent = true;
    Currency value;
};
// For a caller that reads them with other rules: the select of the offers in force, each row of
// Kind `kind` with its Place in priority order, in the columns of DocumentRulesSelect followed by
// ScopeType, ScopeValue and ExemptWholesale; its values appended to `params`. And a row's offer.
QString ItemOffersSelect(int kind, QVariantList* params);
ItemOffer ItemOfferOf(const db::Recordset& row);
// The largest of `offers` (in priority order) that matches the product and whose minimums the
// line reaches; never more than the line.
Currency BestItemOffer(const QList<ItemOffer>& offers, int productId, const QString& category, int supplierId,
                       const Currency& quantity, const Currency& lineAmount, QString* offerName);

// The largest offer in force that matches the product (all, product id, category name or
// the product's supplier) and whose minimums the line reaches; never more than the line.
Currency FindBestItemOffer(int productId, const Currency& quantity, const Currency& lineAmount, QString* offerName);
// The same for a product whose category and supplier (0: none) the caller read already.
Currency FindBestItemOffer(int productId, const QString& category, int supplierId, const Currency& quantity,
                           const Currency& lineAmount, QString* offerName);

} // namespace mdlAutomaticRules
