#pragma once
// A sales document as the entry screen holds it: its lines with their computed amounts and
// the document totals with the charges and discounts of the sales channel. The screen shows
// these values; saving reads them from here, never from the shown text.
#include "core/db/Currency.h"
#include "inventory/mdlInventoryPolicy.h"
#include "sales/mdlDocumentRules.h"
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mdlSalesDocument {

inline const QString kTax = QStringLiteral("TAX");
inline const QString kProforma = QStringLiteral("PROFORMA");
inline const QString kQuotation = QStringLiteral("QUOTATION");
inline const QString kSalesOrder = QStringLiteral("SALES_ORDER");
inline const QString kChannel = QStringLiteral("SALES");

// "TAX", "PROFORMA", "QUOTATION", "SALES_ORDER", in the order the screen offers them.
const QStringList& DocumentTypes();
// "SALES INVOICE", "PROFORMA INVOICE", "QUOTATION", "SALES ORDER" (any other type: the first).
QString TitleFor(const QString& type);
// What a message or a mail calls a document of the type: "Invoice", "Pro-forma invoice", "Quotation",
// "Sales order" (any other type: the first).
QString KindName(const QString& type);
// Quotations and sales orders are approved; every other type is posted. A null type is "TAX".
bool IsApprovalType(const QString& type);
// The reservation reference of a quotation ("QUOTATION") or sales order ("SALESORDER"); else empty.
QString ReservationRef(const QString& type);

enum class LineKind { Ordinary, TypedFree, AutoFree };

struct SalesLine {
    int lineNo = 0;
    int productId = 0;
    QString code;
    QString name;
    Currency quantity;
    Currency price;
    Currency discountPercent;
    Currency discountAmount;
    Currency taxRate;
    Currency taxAmount;
    Currency lineTotal;
    int salesmanId = 0;
    QString salesmanName;
    QString uomCode;
    int variantId = 0;
    QString serialNumber;
    LineKind kind = LineKind::Ordinary;

    bool IsFree() const { return kind != LineKind::Ordinary; }
    // "UOM:BOX;VAR:12;SER:S1;FREE:1;AUTO:1;" as far as each applies.
    QString Options() const;
};

// What the line entry holds when Add Line is pressed.
struct LineEntry {
    int productId = 0;
    QString code;
    QString name;
    QString quantityText;
    QString priceText;
    QString discountText; // a percentage, or "F", "FI", "FREE" for a free line
    QString taxText;
    int salesmanId = 0;
    QString salesmanName;
    QString uomCode;
    int variantId = 0;
    QString serialNumber;
    int customerId = 0; // the invoice's, whose prices a typed discount is weighed against
};

// What a line is checked and priced against beside its entry, in one read: the product's
// variants, its negative-stock policy with the branch's stock, its category and supplier for
// the offers and whether a free-issue rule of it is in force. A product the tenant does not
// have reads as one without either.
struct LineFacts {
    int variants = 0;
    mdlInventoryPolicy::IssueFacts issue;
    QString category;
    int supplierId = 0;
    bool freeIssues = false;
};
// For a read of the product asked (aliased q, with the tenant's row as p, nothing when it is
// none of the tenant's): its FROM, then the columns of its facts; values appended to `params`.
QString ProductAsked(int productId, QVariantList* params);
QString LineFactsColumns(QVariantList* params);
LineFacts LineFactsOf(const db::Recordset& row);
// Runs `sql` (one row) with the document's rules joined to it when they are stale, keeping
// them; `firstRow` reads its row. False when the read failed or found no row.
bool ReadWithRules(QString sql, QVariantList params, mdlDocumentRules::Kept& rules,
                   const std::function<void(const db::Recordset&)>& firstRow);

// The whole quantity of a typed text; nothing when it is not a number or holds a fraction.
std::optional<Currency> WholeQuantity(const QString& text);

// The line of an entry with its discount, best item offer and tax, or the refusal to show
// (`error`). `offerName` gets the name of the offer that applied. The document's kept `rules`
// are read with the line's product when stale; without them they are read with it.
std::optional<SalesLine> ComputeLine(const LineEntry& entry, mdlDocumentRules::Kept& rules, QString* offerName,
                                     QString* error);
std::optional<SalesLine> ComputeLine(const LineEntry& entry, QString* offerName, QString* error);
// The same from the facts read with the product when it was picked: nothing is read.
std::optional<SalesLine> ComputeLine(const LineEntry& entry, const LineFacts& facts, const mdlDocumentRules::RuleSet& rules,
                                     QString* offerName, QString* error);
// The free line a sold line earns by the product's free-issue rule; nothing when none applies
// or the free product is gone. With the product's facts, read only when a rule is in force.
std::optional<SalesLine> AutoFreeLine(const SalesLine& sold);
std::optional<SalesLine> AutoFreeLine(const SalesLine& sold, const LineFacts& facts);
// Prices an ordinary line again for the customer; a price not above 0 leaves it as it was.
void RepriceLine(SalesLine& line, int customerId);

// Numbers a new line after the lines there are.
void AppendLine(QList<SalesLine>& lines, SalesLine line);
// Takes the line out and numbers the rest from 1 again, without gaps; an index outside does nothing.
void RemoveLine(QList<SalesLine>& lines, int index);

struct Totals {
    Currency subTotal;        // whole quantity x price over every line
    Currency discount;        // line discounts and offers
    Currency tax;
    Currency linesTotal;      // sum of the line totals
    Currency autoCharges;
    Currency invoiceDiscount;
    Currency itemCharges;
    Currency redeemed;        // loyalty points redeemed against the stored document
    Currency total;           // lines total + charges - invoice discount - redeemed
    QString note;             // what the engines applied; empty when nothing
    Currency Charges() const { return autoCharges + itemCharges; }
};
// What a unit of each line sells at: its gross less its discount and its share of the invoice
// discount (spread by the lines' totals, as a credit note takes it back), per unit; 0 for a free line.
QList<Currency> NetUnitPrices(const QList<SalesLine>& lines, const Currency& invoiceDiscount);

// From the document's kept `rules` (read first when stale); without them they are read.
Totals ComputeTotals(const QList<SalesLine>& lines, int customerId, mdlDocumentRules::Kept& rules,
                     const Currency& redeemed = {});
Totals ComputeTotals(const QList<SalesLine>& lines, int customerId, const Currency& redeemed = {});

struct SalesDocument {
    int invoiceId = 0;
    int customerId = 0;
    int salesmanId = 0;
    QString invoiceType = kTax;
    QString typedNumber; // "AUTO" or empty: none typed
    QDate invoiceDate;
    QDate dueDate;
    QString poNumber;
    QString notes;
    QList<SalesLine> lines;
    Totals totals;
    mdlDocumentRules::Kept rules; // read with the first line, kept while the document is entered
};

// The refusal of a document's lines before saving (the first that applies); empty when fine.
// `withVariants`: those of the lines' products that have active variants to pick from.
QString LinesProblem(const QList<SalesLine>& lines, const QSet<int>& withVariants);

} // namespace mdlSalesDocument
