#pragma once
// Automatic per-line add-on charges (bag, packaging, service fees): the tenant's rules by
// product, category or all products, fixed per unit or a percentage of the line, by sales
// channel and validity window, optionally sparing wholesale parties.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace mdlItemCharges {

struct ChargeLine {
    int productId = 0;
    Currency quantity;
    Currency lineAmount;
};

struct LineCharge {
    Currency total;      // never negative
    QString description; // "Bag fee: 7.50, Service: 4.50"; empty when nothing applies
};

enum class ChargeScope { All, Product, Category, Nothing };

// A rule in force, as a document or a cart keeps it while it is entered.
struct Rule {
    QString label; // the charge's name and ": ", as the description lists it
    ChargeScope scope = ChargeScope::Nothing;
    bool percent = false;
    Currency value;
    bool exemptWholesale = false;
    // Worked out once per document, not per line: the product a PRODUCT rule names (its value
    // written exactly as the id, else none) and the category a CATEGORY rule names, upper-cased.
    int productId = -1;
    QString categoryUpper;
};
// The rules in force for the channel, highest priority first; empty on a failed read.
QList<Rule> RulesInForce(const QString& channel);
// For a caller that reads other rules in the same statement: the select of these, each row of
// Kind `kind` with its Place in that order, `more` standing for the caller's own columns
// between DiscountValue and ScopeType; its values appended to `params`. And a row's rule.
QString RulesInForceSelect(const QString& channel, int kind, const QString& more, QVariantList* params);
Rule RuleOf(const db::Recordset& row);
// Whether the tenant's party is a wholesale one (0 or below: none).
bool IsWholesale(int partyId);

// The charges of every line from what the caller keeps: the rules, whether the party is
// wholesale and each line's product category, upper-cased.
QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, bool wholesale, const QList<Rule>& rules,
                                      const QHash<int, QString>& categoriesUpper);

// The same, the party's wholesale flag and the products' categories read only when a rule is
// given.
QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, int partyId, const QList<Rule>& rules);

// The charges of every line of one document. The party, the rules in force for the channel
// ("SALES", "POS"; case-blind) and the products' categories are each read once, however many
// lines there are. A failed read leaves the charges it would have fed at 0.
QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, int partyId, const QString& channel);

// One line on its own; `description` gets its text.
Currency CalcItemCharges(int productId, const Currency& quantity, const Currency& lineAmount, int partyId,
                         const QString& channel, QString* description);

} // namespace mdlItemCharges
