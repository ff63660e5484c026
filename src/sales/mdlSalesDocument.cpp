/*
 * Computes the lines and totals of sales documents from what the user typed. ComputeLine reads the
 * product's facts and the pricing rules, checks the entry and prices it through Amounts, and
 * AutoFreeLine derives the free line that a sold line earns. AppendLine and RemoveLine keep the
 * list numbered, and ComputeTotals adds charges, discounts and redeemed points over it. The rules
 * travel in a Kept object that the caller may reuse between calls, so they are read again only
 * when stale. Nothing here writes to the database.
 */
#include "sales/mdlSalesDocument.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryPolicy.h"
#include "mdlAutomaticRules.h"
#include "pricing/mdlPriceResolution.h"
#include "inventory/mdlProductHints.h"
#include "sales/mdlDocumentRules.h"
#include "mdlItemCharges.h"
#include <functional>

namespace mdlSalesDocument {

namespace {

// Both the upper limit of a discount percent and the divisor that turns a percent into a share.
const Currency kHundred = Currency::FromUnits(100);

// Both raw values have the same scale, so it cancels out: 18 % of 250 is 250 x 180000 / 1000000 =
// 45.
Currency PercentOf(const Currency& amount, const Currency& percent)
{
    return amount.MulDiv(percent.Raw(), kHundred.Raw());
}

Currency Times(const Currency& a, const Currency& b)
{
    return a.MulDiv(b.Raw(), 10000);
}

// Codes typed in the discount field, in any case, that make the line free.
bool IsFreeCode(const QString& text)
{
    const QString code = text.trimmed().toUpper();
    return code == QLatin1String("F") || code == QLatin1String("FI") || code == QLatin1String("FREE");
}

// What a line's quantity at its price comes to, in cents: what the invoice prints and posts.
Currency LineGross(const Currency& quantity, const Currency& price)
{
    return Times(quantity, price).ToColumn2();
}

// Discount, tax and total of a line from its quantity, price and rates, each in cents, so
// the invoice asks and posts what it prints.
void Amounts(SalesLine& line, const Currency& typedDiscount, const Currency& extraDiscount)
{
    // For 3 at 33.33 with a discount of 10.00 and 18 % tax, gross is 99.99, net 89.99, tax 16.20
    // (from 16.1982) and total 106.19.
    const Currency gross = LineGross(line.quantity, line.price);
    line.discountAmount = typedDiscount + extraDiscount;
    const Currency net = gross - line.discountAmount;
    line.taxAmount = PercentOf(net, line.taxRate).ToColumn2();
    // A free line adds nothing to the document, whatever its price.
    line.lineTotal = line.kind == LineKind::Ordinary ? net + line.taxAmount : Currency();
}

LineFacts ReadLineFacts(int productId, mdlDocumentRules::Kept& rules)
{
    QVariantList params;
    // Built in its own statement ahead of ProductAsked: both append to `params`, and the values
    // must stand in the order of their question marks. Inside one call the order of evaluation
    // would not be fixed.
    const QString columns = LineFactsColumns(&params);
    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, ProductAsked(productId, &params));
    LineFacts facts;
    // When no row comes back, `facts` keeps its default values.
    ReadWithRules(sql, params, rules, [&facts](const db::Recordset& row) { facts = LineFactsOf(row); });
    return facts;
}

} // namespace

// Selects from a one-row subquery holding the asked id, with the product joined on the left. A row
// therefore comes back even when the tenant has no such product, its product columns being null.
QString ProductAsked(int productId, QVariantList* params)
{
    *params << productId << gTenantID;
    return QStringLiteral("(SELECT CAST(? AS INTEGER) AS ProductID) q LEFT JOIN tbl_Product p ON p.ProductID = q.ProductID "
                          "AND p.TenantID = ?");
}

// Relies on the aliases q and p that ProductAsked sets up. Each piece of text adds its own
// parameters as it is appended, so pieces may only be reordered together with their parameters.
QString LineFactsColumns(QVariantList* params)
{
    QString columns = mdlProductHints::VariantCountColumn(QStringLiteral("q.ProductID"), params)
        + QStringLiteral(" AS Variants, ");
    columns += mdlInventoryPolicy::IssueFactsColumns(QStringLiteral("q.ProductID"), gBranchID, params);
    columns += QStringLiteral(", (%1) AS FreeIssues, p.Category, p.SupplierID")
                   .arg(mdlPriceResolution::FreeIssueCount(QStringLiteral("q.ProductID"), params));
    return columns;
}

// Reads the columns by the names LineFactsColumns gives them; the two must change together.
LineFacts LineFactsOf(const db::Recordset& row)
{
    return {row.Int(QStringLiteral("Variants")), mdlInventoryPolicy::IssueFactsOf(row), row.Text(QStringLiteral("Category")),
            row.Int(QStringLiteral("SupplierID")), row.Int(QStringLiteral("FreeIssues")) > 0};
}

// Runs a facts query and, when the rules are stale, fetches them in the same round trip. `sql`
// should yield a single row: the join repeats it beside every rule, so one facts row and five
// rules give five rows, while a second facts row would double the rules. Returns false when the
// query fails or is empty, and the kept rules are then left as they were.
bool ReadWithRules(QString sql, QVariantList params, mdlDocumentRules::Kept& rules,
                   const std::function<void(const db::Recordset&)>& firstRow)
{
    const bool withRules = rules.Stale();
    if (withRules)
        sql = QStringLiteral("SELECT f.*, r.* FROM (%1) f LEFT JOIN (%2) r ON 1 = 1 ORDER BY r.Kind, r.Place")
                  .arg(sql, mdlDocumentRules::Select(kChannel, mdlDocumentRules::Offers::With, &params));
    auto rs = gConn.Query(sql, params);
    if (!rs || rs->Eof())
        return false;
    firstRow(*rs);
    if (withRules) {
        mdlDocumentRules::RuleSet fresh;
        // Starts on the row that `firstRow` has just read, because that row carries the first rule
        // as well.
        for (; !rs->Eof(); rs->MoveNext())
            mdlDocumentRules::Add(*rs, &fresh);
        rules.Keep(std::move(fresh));
    }
    return true;
}

const QStringList& DocumentTypes()
{
    static const QStringList types{kTax, kProforma, kQuotation, kSalesOrder};
    return types;
}

namespace {

// A type's title on the screen and what a message calls it; the first for any other type.
struct TypeNames {
    // A reference, so it must name a constant that lives as long as the static table below.
    const QString& type;
    const char* title;
    const char* kind;
};

// An unknown type falls back to the first entry, so kTax has to stay at the top of the table.
const TypeNames& NamesOf(const QString& type)
{
    static const TypeNames names[] = {{kTax, "SALES INVOICE", "Invoice"},
                                      {kQuotation, "QUOTATION", "Quotation"},
                                      {kSalesOrder, "SALES ORDER", "Sales order"},
                                      {kProforma, "PROFORMA INVOICE", "Pro-forma invoice"}};
    const QString t = type.toUpper();
    for (const TypeNames& n : names)
        if (n.type == t)
            return n;
    return names[0];
}

} // namespace

QString TitleFor(const QString& type)
{
    return QString::fromLatin1(NamesOf(type).title);
}

QString KindName(const QString& type)
{
    return QString::fromLatin1(NamesOf(type).kind);
}

bool IsApprovalType(const QString& type)
{
    const QString t = type.toUpper();
    return t == kQuotation || t == kSalesOrder;
}

// The text under which reservations are made and released. Both sides must use this function,
// since the reference is not always the type's own name. Types that hold no reservation get an
// empty one.
QString ReservationRef(const QString& type)
{
    const QString t = type.toUpper();
    if (t == kQuotation)
        return QStringLiteral("QUOTATION");
    if (t == kSalesOrder)
        return QStringLiteral("SALESORDER");
    return {};
}

// Joins the line's extras into one text, such as "UOM:BOX;VAR:7;SER:A12;", leaving out those not
// set. AUTO tells a line the program added from one the user marked free.
QString SalesLine::Options() const
{
    QString options;
    if (!uomCode.isEmpty())
        options += QStringLiteral("UOM:") + uomCode + QLatin1Char(';');
    if (variantId > 0)
        options += QStringLiteral("VAR:%1;").arg(variantId);
    if (!serialNumber.isEmpty())
        options += QStringLiteral("SER:") + serialNumber + QLatin1Char(';');
    if (IsFree())
        options += QStringLiteral("FREE:1;");
    if (kind == LineKind::AutoFree)
        options += QStringLiteral("AUTO:1;");
    return options;
}

// "2" and "2.0" pass, "2.5" does not. Zero and negative numbers pass too, so callers test the
// lower limit themselves.
std::optional<Currency> WholeQuantity(const QString& text)
{
    Currency value;
    if (!Currency::Parse(text, value) || value.Round(0) != value)
        return std::nullopt; // a fraction typed is refused, never rounded
    return value;
}

// Starts with empty rules on every call; to price several lines, pass a Kept object to the next
// overload.
std::optional<SalesLine> ComputeLine(const LineEntry& entry, QString* offerName, QString* error)
{
    mdlDocumentRules::Kept rules;
    return ComputeLine(entry, rules, offerName, error);
}

std::optional<SalesLine> ComputeLine(const LineEntry& entry, mdlDocumentRules::Kept& rules, QString* offerName,
                                     QString* error)
{
    if (entry.productId <= 0) {
        offerName->clear();
        *error = QStringLiteral("Please select a product");
        return std::nullopt;
    }
    // Comes before the rules are asked for, because this read also refreshes them when they are
    // stale.
    const LineFacts facts = ReadLineFacts(entry.productId, rules);
    return ComputeLine(entry, facts, rules.Current(kChannel), offerName, error);
}

// Takes facts and rules already read, so a caller that has them spares those queries. The checks
// run in a fixed order and the first that fails sets `error`. `offerName` is cleared first, so a
// refused line leaves no offer name from an earlier call.
std::optional<SalesLine> ComputeLine(const LineEntry& entry, const LineFacts& facts, const mdlDocumentRules::RuleSet& rules,
                                     QString* offerName, QString* error)
{
    offerName->clear();
    if (entry.productId <= 0) {
        *error = QStringLiteral("Please select a product");
        return std::nullopt;
    }
    SalesLine line;
    line.productId = entry.productId;
    line.code = entry.code;
    line.name = entry.name;
    line.salesmanId = entry.salesmanId;
    line.salesmanName = entry.salesmanName;
    line.uomCode = entry.uomCode;
    line.variantId = entry.variantId;
    line.serialNumber = entry.serialNumber;
    const std::optional<Currency> quantity = WholeQuantity(entry.quantityText);
    Currency price;
    Currency taxRate;
    if (!quantity || !Currency::Parse(entry.priceText, price) || !Currency::Parse(entry.taxText, taxRate)
        || *quantity < Currency::FromUnits(1) || price <= Currency()) {
        // A specific reason for the quantity wins over one for the price; the general text is left
        // for values that neither explains.
        const QString why = TypedAmount::RefusalText(entry.quantityText.trimmed().isEmpty() ? QStringLiteral("0")
                                                                                            : entry.quantityText);
        const QString priceWhy = TypedAmount::RefusalText(entry.priceText);
        *error = !why.isEmpty()        ? QStringLiteral("Invalid quantity: ") + why
                 : !priceWhy.isEmpty() ? QStringLiteral("Invalid price: ") + priceWhy
                                       : QStringLiteral("Invalid quantity or price");
        return std::nullopt;
    }
    line.quantity = *quantity;
    line.price = price;
    line.taxRate = taxRate;
    // The free codes are tested before parsing, since they are not numbers and would be refused. A
    // blank discount skips both branches and leaves the default percent.
    if (IsFreeCode(entry.discountText)) {
        line.kind = LineKind::TypedFree;
        line.discountPercent = kHundred;
    } else if (!entry.discountText.trimmed().isEmpty() && !Currency::Parse(entry.discountText, line.discountPercent)) {
        // A discount written otherwise ("1,5") is refused, never read as none.
        *error = QStringLiteral("Invalid discount: ") + TypedAmount::RefusalText(entry.discountText);
        return std::nullopt;
    }
    if (line.discountPercent < Currency() || line.discountPercent > kHundred) {
        *error = QStringLiteral("Discount must be between 0 and 100 %.");
        return std::nullopt;
    }
    // A line with a unit code passes without a variant.
    if (line.variantId == 0 && line.uomCode.isEmpty() && facts.variants > 0) {
        *error = QStringLiteral("This product has variants. You must pick one before adding the line.");
        return std::nullopt;
    }
    // Judged on the stock facts handed in, so the answer is only as fresh as they are.
    if (!mdlInventoryPolicy::MayIssue(facts.issue, line.quantity)) {
        *error = QStringLiteral("Insufficient stock for this product. Policy blocks negative stock.");
        return std::nullopt;
    }
    // A free line is discounted by its full gross, such as 99.99 for 3 at 33.33, without going
    // through the price rules.
    const Currency gross = LineGross(line.quantity, line.price);
    // Beside a quantity break that priced the line, the larger of the two discounts applies.
    const Currency typed = line.IsFree() ? PercentOf(gross, line.discountPercent).ToColumn2()
                                         : mdlPriceResolution::TypedLineDiscount(line.productId, line.quantity,
                                                                                 entry.customerId, line.price,
                                                                                 line.discountPercent);
    // The offer is worked out on what the typed discount leaves and then added to it, so the two
    // stack.
    const Currency offer = mdlAutomaticRules::BestItemOffer(rules.offers, line.productId, facts.category,
                                                                facts.supplierId, line.quantity, gross - typed, offerName);
    Amounts(line, typed, offer > Currency() ? offer : Currency());
    // Can only be tested after Amounts, which adds both discounts together.
    if (line.discountAmount > gross) {
        *error = QStringLiteral("The discount cannot exceed the line amount.");
        return std::nullopt;
    }
    return line;
}

// The facts already tell whether the product has free issues, which spares the queries for those
// without.
std::optional<SalesLine> AutoFreeLine(const SalesLine& sold, const LineFacts& facts)
{
    return facts.freeIssues ? AutoFreeLine(sold) : std::nullopt;
}

std::optional<SalesLine> AutoFreeLine(const SalesLine& sold)
{
    // A free line earns no free goods of its own, so one free issue cannot lead to another.
    if (sold.IsFree())
        return std::nullopt;
    // Starts as the sold product, which stays the free one unless the lookup names a different
    // product.
    int freeProduct = sold.productId;
    const Currency freeQty = mdlPriceResolution::GetFreeIssueQty(sold.productId, sold.quantity, &freeProduct);
    if (freeQty <= Currency() || freeProduct <= 0)
        return std::nullopt;
    auto rs = gConn.Query(QStringLiteral("SELECT ProductCode, ProductName FROM tbl_Product WHERE ProductID = ? "
                                         "AND TenantID = ?"),
                          {freeProduct, gTenantID});
    // A free product unknown to this tenant gives no line.
    if (!rs || rs->Eof())
        return std::nullopt;
    SalesLine line;
    line.productId = freeProduct;
    line.code = rs->Text(QStringLiteral("ProductCode"));
    line.name = rs->Text(QStringLiteral("ProductName")) + QStringLiteral(" [auto free issue]");
    line.quantity = freeQty;
    line.discountPercent = kHundred;
    line.kind = LineKind::AutoFree;
    return line;
}

// Prices the line again for a customer. Free lines stay as they are, and a line for which no price
// is found keeps its old one. The discount is worked out anew from the line's percent, with no
// offer added.
void RepriceLine(SalesLine& line, int customerId)
{
    if (line.productId <= 0 || line.IsFree())
        return;
    QString source;
    const Currency price = mdlPriceResolution::ResolvePrice(line.productId, line.quantity, customerId, &source);
    if (price <= Currency())
        return;
    line.price = price;
    Amounts(line, mdlPriceResolution::TypedLineDiscount(line.productId, line.quantity, customerId, price,
                                                        line.discountPercent),
            Currency());
}

// Numbers run from 1 without gaps. The line is passed by value, so the caller's own copy keeps its
// number.
void AppendLine(QList<SalesLine>& lines, SalesLine line)
{
    line.lineNo = static_cast<int>(lines.size()) + 1;
    lines.append(line);
}

void RemoveLine(QList<SalesLine>& lines, int index)
{
    if (index < 0 || index >= lines.size())
        return;
    lines.removeAt(index);
    for (int i = 0; i < lines.size(); ++i)
        lines[i].lineNo = i + 1;
}

// What one unit of each line brings before tax, after the line's discount and its share of the
// invoice discount. With line totals of 100 and 300, a discount of 40 splits into 10 and 30; 5
// untaxed units on the first line then net (100 - 10) / 5 = 18.
QList<Currency> NetUnitPrices(const QList<SalesLine>& lines, const Currency& invoiceDiscount)
{
    Currency linesTotal;
    // Sums the same lines that take a share below, so that the shares add up to the whole discount
    // apart from rounding.
    for (const SalesLine& line : lines)
        if (!line.IsFree() && line.lineTotal > Currency())
            linesTotal += line.lineTotal;
    QList<Currency> nets;
    for (const SalesLine& line : lines) {
        if (line.IsFree() || line.quantity <= Currency()) {
            // A zero is still added, so that the result has one entry per line in the same order.
            nets << Currency();
            continue;
        }
        Currency net = LineGross(line.quantity, line.price) - line.discountAmount;
        if (invoiceDiscount > Currency() && linesTotal > Currency() && line.lineTotal > Currency())
            net -= invoiceDiscount.MulDiv(line.lineTotal.Raw(), linesTotal.Raw());
        nets << net.MulDiv(10000, line.quantity.Raw());
    }
    return nets;
}

Totals ComputeTotals(const QList<SalesLine>& lines, int customerId, const Currency& redeemed)
{
    mdlDocumentRules::Kept rules;
    return ComputeTotals(lines, customerId, rules, redeemed);
}

// Adds up the lines, then applies the document's rules. With lines of 1000, automatic charges of
// 50, an invoice discount of 30, item charges of 20 and 10 redeemed, the total is 1030. The note
// lists only the parts that are not zero.
Totals ComputeTotals(const QList<SalesLine>& lines, int customerId, mdlDocumentRules::Kept& kept, const Currency& redeemed)
{
    Totals t;
    t.redeemed = redeemed;
    Currency totalQuantity;
    QList<mdlItemCharges::ChargeLine> chargeLines;
    for (const SalesLine& line : lines) {
        // Gross before discount and tax. The automatic charges are worked out from this figure,
        // the invoice discount from the line totals, which are after both.
        t.subTotal += LineGross(line.quantity.Round(0), line.price);
        t.discount += line.discountAmount;
        t.tax += line.taxAmount;
        t.linesTotal += line.lineTotal;
        totalQuantity += line.quantity;
        chargeLines.append({line.productId, line.quantity, line.lineTotal});
    }
    QString chargeNote;
    QString discountNote;
    const mdlDocumentRules::RuleSet& rules = kept.Current(kChannel);
    t.autoCharges = mdlAutomaticRules::ComputeAutoCharges(rules.document, t.subTotal, &chargeNote);
    t.invoiceDiscount = mdlAutomaticRules::ComputeInvoiceDiscount(
        rules.document, totalQuantity, static_cast<int>(lines.size()), t.linesTotal, &discountNote);
    QStringList itemNotes;
    for (const auto& charge : mdlItemCharges::CalcDocumentCharges(chargeLines, customerId, rules.itemCharges)) {
        // A charge of zero or less is left out of the sum and of the note alike, so the two agree.
        if (charge.total > Currency()) {
            t.itemCharges += charge.total;
            itemNotes << charge.description;
        }
    }
    t.total = t.linesTotal + t.autoCharges - t.invoiceDiscount + t.itemCharges - t.redeemed;
    if (!t.autoCharges.IsZero())
        t.note += chargeNote;
    if (!t.invoiceDiscount.IsZero())
        t.note += QStringLiteral("   ") + discountNote;
    if (!t.itemCharges.IsZero())
        t.note += QStringLiteral("   ItemCharges: ") + t.itemCharges.Format() + QStringLiteral(" (")
            + itemNotes.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!t.redeemed.IsZero())
        t.note += QStringLiteral("   Loyalty: ") + t.redeemed.Format();
    return t;
}

// Checks a finished list again and returns the first problem in line order, or an empty text. It
// runs no query: the caller supplies the ids of products that have variants.
QString LinesProblem(const QList<SalesLine>& lines, const QSet<int>& withVariants)
{
    if (lines.isEmpty())
        return QStringLiteral("Add at least one line item");
    for (const SalesLine& line : lines) {
        if (line.productId <= 0)
            return QStringLiteral("Please select a product");
        // A line added by AutoFreeLine is given no price, so the price test below would refuse it;
        // only its quantity is checked.
        if (line.kind == LineKind::AutoFree) {
            if (line.quantity <= Currency())
                return QStringLiteral("Invalid quantity or price");
            continue;
        }
        if (line.quantity < Currency::FromUnits(1) || line.price <= Currency())
            return QStringLiteral("Invalid quantity or price");
        if (line.discountPercent < Currency() || line.discountPercent > kHundred)
            return QStringLiteral("Discount must be between 0 and 100 %.");
        if (line.discountAmount > Times(line.quantity, line.price))
            return QStringLiteral("The discount cannot exceed the line amount.");
        if (line.variantId == 0 && line.uomCode.isEmpty() && withVariants.contains(line.productId))
            return QStringLiteral("This product has variants. You must pick one before adding the line.");
    }
    return {};
}

} // namespace mdlSalesDocument
