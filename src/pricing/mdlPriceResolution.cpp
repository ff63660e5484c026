/*
 * Decides a product's selling price by reading the candidates of every price source in one row and
 * then choosing among them in a fixed order of precedence. BuildPriceRead writes the column text
 * together with a list of what its placeholders stand for, PriceColumns turns that list into bound
 * values, and PriceOf picks the price from the row. Callers may embed the columns in their own
 * product query, which must name the product table p. A walk-in has a shorter route through
 * WalkInColumns and WalkInPrice, and free issues are worked out separately. Placeholders are
 * positional throughout, so text and values must change together.
 */
#include "mdlPriceResolution.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "mdlQuantityBreaks.h"
#include <algorithm>

namespace mdlPriceResolution {

namespace {

using mdlEngineCommon::NowAndToday;
using mdlEngineCommon::ValidNow;

// The price in force of the code in `codeExpression`: the active row with the latest start.
QString PriceOfCode(const QString& codeExpression)
{
    // Binds the tenant, then whatever the code expression itself binds, then now and today. NULLS
    // LAST ranks a row with an open start behind a dated one, so a dated price overrides the
    // standing price while it is in force. Equal starts go to the highest id.
    return QStringLiteral("SELECT pc.Price FROM tbl_PriceCode pc WHERE pc.TenantID = ? AND pc.Code = %1 "
                          "AND COALESCE(pc.IsActive, 1) = 1 AND %2 "
                          "ORDER BY pc.ValidFrom DESC NULLS LAST, pc.PriceCodeID DESC LIMIT 1")
        .arg(codeExpression, ValidNow(QStringLiteral("pc.ValidFrom"), QStringLiteral("pc.ValidTo")));
}

// The free-issue rules of the product in `productExpression` in force.
QString FreeIssueRules(const QString& columns, const QString& productExpression)
{
    // Binds the tenant, then any value in the product expression, then now and today.
    return QStringLiteral("SELECT %1 FROM tbl_ProductFreeIssue f WHERE f.TenantID = ? AND f.ProductID = %2 "
                          "AND COALESCE(f.IsActive, 1) = 1 AND %3")
        .arg(columns, productExpression, ValidNow(QStringLiteral("f.ValidFrom"), QStringLiteral("f.ValidTo")));
}

Currency Found(const Currency& price, const QString& tag, QString* source)
{
    *source = tag;
    return price;
}

// What a value of the price read stands for: its text is the same for every read, so it is
// built once and each read binds its own values in the order the text takes them.
enum class Slot { Customer, Quantity, Now, Today, Tenant };

// The two members must stay in step: a placeholder added to the text without its slot would shift
// each value after it onto the wrong placeholder.
struct PriceRead {
    QString columns;
    QList<Slot> values; // what each value the text binds stands for, in its order
};

// A rule's value of the newest row of `table` in force for the product aliased p, those rows
// narrowed by `where` (what its values stand for in `whereValues`) and ordered by `order`.
QString RuleColumn(const QString& column, const QString& table, const QString& where, const QList<Slot>& whereValues,
                   const QString& order, const QPair<QString, QString>& validity, QList<Slot>* values)
{
    *values += whereValues;
    *values << Slot::Now << Slot::Today;
    // The values of the narrowing condition are listed before now and today because that condition
    // stands before the validity test in this text.
    return QStringLiteral("(SELECT r.%1 FROM %2 r WHERE r.TenantID = p.TenantID AND r.ProductID = p.ProductID AND %3 "
                          "AND COALESCE(r.IsActive, 1) = 1 AND %4 ORDER BY %5 LIMIT 1)")
        .arg(column, table, where, ValidNow(QStringLiteral("r.") + validity.first, QStringLiteral("r.") + validity.second),
             order);
}

// Builds the text and the slot list side by side, column by column. Moving a column means moving
// its slots as well.
PriceRead BuildPriceRead()
{
    PriceRead read;
    QList<Slot>& values = read.values;
    // The customer's price group; NULL when the customer is not one of the tenant's.
    const QString group = QStringLiteral("(SELECT COALESCE(c.PriceGroupID, 0) FROM tbl_Party c WHERE c.PartyID = ? "
                                         "AND c.TenantID = p.TenantID)");
    QStringList columns{QStringLiteral("p.SalesPrice"), QStringLiteral("p.PriceCode")};
    // The group subquery holds one placeholder, the customer, so wherever its text is embedded
    // another Customer slot is due.
    values << Slot::Customer;
    columns << group + QStringLiteral(" AS PriceGroupID");
    const QPair<QString, QString> customerValidity{QStringLiteral("StartDate"), QStringLiteral("EndDate")};
    // A scalar subquery gives one value, so each column has its own. Filter and order are the same
    // for both, ending on the row's id, so both values come from the same pricing row.
    for (const char* column : {"SpecialPrice", "DiscountPct"})
        columns << RuleColumn(QLatin1String(column), QStringLiteral("tbl_CustomerPricing"), QStringLiteral("r.CustomerID = ?"),
                              {Slot::Customer}, QStringLiteral("r.PricingID DESC"), customerValidity, &values)
                       + QStringLiteral(" AS Customer") + QLatin1String(column);
    // The highest minimum reached wins: with breaks at 10 and 50, a quantity of 20 takes the break
    // at 10 and 60 takes the one at 50. Both columns use the same order, so they describe the same
    // break.
    for (const char* column : {"SpecialPrice", "DiscountPct"}) {
        values << Slot::Quantity;
        columns << QStringLiteral("(SELECT qb.%1 FROM tbl_QuantityBreak qb WHERE qb.TenantID = p.TenantID "
                                  "AND qb.ProductID = p.ProductID AND qb.MinQuantity <= ? AND COALESCE(qb.IsActive, 1) = 1 "
                                  "ORDER BY qb.MinQuantity DESC, qb.BreakID DESC LIMIT 1) AS Break%1")
                       .arg(QLatin1String(column));
    }
    const QPair<QString, QString> groupValidity{QStringLiteral("ValidFrom"), QStringLiteral("ValidTo")};
    // The customer comes before the quantity because the group subquery stands first in the
    // condition. For an unknown customer that subquery is NULL, the comparison matches nothing and
    // the columns are NULL.
    for (const char* column : {"SpecialPrice", "DiscountPct", "DiscountAmount"})
        columns << RuleColumn(QLatin1String(column), QStringLiteral("tbl_PriceGroupRule"),
                              QStringLiteral("r.GroupID = %1 AND COALESCE(r.MinQuantity, 0) <= ?").arg(group),
                              {Slot::Customer, Slot::Quantity},
                              QStringLiteral("COALESCE(r.MinQuantity, 0) DESC, r.RuleID DESC"), groupValidity, &values)
                       + QStringLiteral(" AS Group") + QLatin1String(column);
    values << Slot::Customer;
    columns << QStringLiteral("(SELECT g.DefaultDiscountPct FROM tbl_PriceGroup g WHERE g.GroupID = %1 "
                              "AND g.TenantID = p.TenantID AND COALESCE(g.IsActive, 1) = 1) AS GroupDefaultDiscountPct")
                   .arg(group);
    // The code comes from the product row itself, trimmed in SQL, so there is no value to bind for
    // it between the tenant and the times.
    values << Slot::Tenant << Slot::Now << Slot::Today;
    columns << QStringLiteral("(%1) AS PriceCodePrice").arg(PriceOfCode(QStringLiteral("TRIM(p.PriceCode)")));
    read.columns = columns.join(QStringLiteral(", "));
    return read;
}

const PriceRead& ThePriceRead()
{
    // Built on the first call and shared afterwards. It holds no tenant, customer or time, so one
    // text serves all reads.
    static const PriceRead read = BuildPriceRead();
    return read;
}

} // namespace

Currency GetPriceByCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The code is the second value because its placeholder stands between the tenant and the
    // validity test.
    return Currency::FromVariant(
        ExecScalar(PriceOfCode(QStringLiteral("?")), QVariantList{gTenantID, trimmed} + NowAndToday()));
}

QString PriceColumns(int customerId, const Currency& quantity, QVariantList* params)
{
    const PriceRead& read = ThePriceRead();
    // Read once, so the validity tests within one price read all judge by the same moment.
    const QVariantList nowAndToday = mdlEngineCommon::NowAndToday();
    // A slot that occurs several times has its value appended several times, since placeholders
    // cannot share one. The values go to the end of params, so the caller's list must by then hold
    // exactly what its text binds before these columns.
    for (const Slot slot : read.values)
        switch (slot) {
        case Slot::Customer: *params << customerId; break;
        case Slot::Quantity: *params << QVariant::fromValue(quantity); break;
        case Slot::Now: *params << nowAndToday.first(); break;
        case Slot::Today: *params << nowAndToday.last(); break;
        case Slot::Tenant: *params << gTenantID; break;
        }
    return read.columns;
}

Currency PriceOf(const db::Recordset& row, QString* source)
{
    *source = kSourceDefault;
    const Currency salesPrice = row.Money(QStringLiteral("SalesPrice"));
    // Gives the price of one kind of rule, or 0 for none. A special price beats a percentage,
    // which beats an amount: on a sales price of 200, 10 percent gives 180. The amount is read for
    // the group alone, as the other prefixes have no such column. A discount that eats up the
    // price, such as 60 off 50, gives no price above 0, and the next source is tried.
    const auto rule = [&row, &salesPrice](const QString& prefix) {
        const Currency special = row.Money(prefix + QStringLiteral("SpecialPrice"));
        if (special > Currency())
            return special;
        const Currency percent = row.Money(prefix + QStringLiteral("DiscountPct"));
        if (percent > Currency())
            return salesPrice - mdlEngineCommon::PercentOf(salesPrice, percent);
        const Currency amount = prefix == QLatin1String("Group") ? row.Money(QStringLiteral("GroupDiscountAmount")) : Currency();
        return amount > Currency() ? salesPrice - amount : Currency();
    };
    const int groupId = row.Int(QStringLiteral("PriceGroupID"));
    // NULL means the customer is not one of the tenant's, while 0 means a known customer without a
    // group. The first rules out customer and group prices, the second group prices only.
    const bool ownCustomer = !row.IsNull(QStringLiteral("PriceGroupID"));
    if (const Currency price = ownCustomer ? rule(QStringLiteral("Customer")) : Currency(); price > Currency())
        return Found(price, kSourceCustomer, source);
    if (const Currency price = rule(QStringLiteral("Break")); price > Currency())
        return Found(price, kSourceQtyBreak, source);
    if (ownCustomer && groupId > 0) {
        if (const Currency price = rule(QStringLiteral("Group")); price > Currency())
            return Found(price, kSourcePriceGroup, source);
        // Reached only when no group rule gave a price.
        const Currency percent = row.Money(QStringLiteral("GroupDefaultDiscountPct"));
        // Returned as computed, 0 included, once the group has a discount.
        if (percent > Currency())
            return Found(salesPrice - mdlEngineCommon::PercentOf(salesPrice, percent), kSourceGroupDiscount, source);
    }
    const Currency coded = row.Text(QStringLiteral("PriceCode")).trimmed().isEmpty()
        ? Currency()
        : row.Money(QStringLiteral("PriceCodePrice"));
    if (coded > Currency())
        return Found(coded, kSourcePriceCode, source);
    // The source still holds the default set at the top, since no branch above has returned.
    return salesPrice;
}

namespace {

// The product's row of the columns its price is decided by, for the quantity and customer.
auto ReadPriceRow(int productId, const Currency& quantity, int customerId)
{
    // The price columns stand before the WHERE clause, so their values are appended first and the
    // product and tenant follow.
    static const QString sql =
        QStringLiteral("SELECT %1 FROM tbl_Product p WHERE p.ProductID = ? AND p.TenantID = ?").arg(ThePriceRead().columns);
    QVariantList params;
    PriceColumns(customerId, quantity, &params);
    params << productId << gTenantID;
    return OpenRS(sql, params);
}

} // namespace

Currency ResolvePrice(int productId, const Currency& quantity, int customerId, QString* source)
{
    *source = kSourceDefault;
    if (productId <= 0)
        return {};
    auto product = ReadPriceRow(productId, quantity, customerId);
    // A failed read and an unknown product both end in 0, with the default source set above.
    return product && !product->Eof() ? PriceOf(*product, source) : Currency();
}

// Works out the plain percentage first and returns it unless the line stands at its quantity-break
// price. Then the typed percentage is taken from the sales price and what the break already gave
// is subtracted. With a sales price of 100, quantity 1 and a break price of 95, 10 percent typed
// gives 10 - 5 = 5, and 2 percent gives 2 - 5, which is raised to 0.
Currency TypedLineDiscount(int productId, const Currency& quantity, int customerId, const Currency& price,
                           const Currency& percent)
{
    // The raw quantity carries four decimals, so dividing by 10000 restores the scale: 2.5 is
    // 25000, and at a price of 3 the gross is 7.5.
    const auto gross = [&quantity](const Currency& unitPrice) { return unitPrice.MulDiv(quantity.Raw(), 10000).ToColumn2(); };
    const Currency typed = mdlEngineCommon::DocumentPercentOf(gross(price), percent);
    // These cases do not depend on a break, so the product is not read for them.
    if (percent <= Currency() || percent >= Currency::FromUnits(100) || productId <= 0)
        return typed;
    auto product = ReadPriceRow(productId, quantity, customerId);
    if (!product || product->Eof())
        return typed;
    QString source;
    // The price must also equal the break's price: one typed over by hand, or taken from another
    // source, gets the plain percentage.
    if (PriceOf(*product, &source) != price || source != kSourceQtyBreak)
        return typed;
    const Currency listGross = gross(product->Money(QStringLiteral("SalesPrice")));
    const Currency beyondBreak = mdlEngineCommon::DocumentPercentOf(listGross, percent) - (listGross - gross(price));
    return std::max(beyondBreak, Currency());
}

QString FreeIssueCount(const QString& productExpression, QVariantList* params)
{
    *params << gTenantID;
    *params += NowAndToday();
    // Only the tenant, now and today are bound, so the product expression must be a column or
    // similar and hold no placeholder of its own.
    return FreeIssueRules(QStringLiteral("COUNT(*)"), productExpression);
}

QString WalkInColumns(QVariantList* params)
{
    *params << gTenantID << gTenantID;
    *params += NowAndToday();
    *params << gTenantID;
    *params += NowAndToday();
    // Seven values in the order of the text: the tenant for the break count, then tenant, now and
    // today for the price code, and the same three for the free issues.
    return QStringLiteral("(SELECT COUNT(*) FROM tbl_QuantityBreak qb WHERE qb.TenantID = ? AND qb.ProductID = p.ProductID "
                          "AND COALESCE(qb.IsActive, 1) = 1) AS QuantityBreaks, (%1) AS PriceCodePrice, "
                          "(%2) AS FreeIssues")
        .arg(PriceOfCode(QStringLiteral("p.PriceCode")),
             FreeIssueRules(QStringLiteral("COUNT(*)"), QStringLiteral("p.ProductID")));
}

std::optional<Currency> WalkInPrice(const db::Recordset& product)
{
    const QString code = product.Text(QStringLiteral("PriceCode"));
    // The code is looked up trimmed; one that is not stored trimmed is left to ResolvePrice.
    if (product.Int(QStringLiteral("QuantityBreaks")) != 0 || code != code.trimmed())
        return std::nullopt;
    const Currency coded = code.isEmpty() ? Currency() : product.Money(QStringLiteral("PriceCodePrice"));
    return coded > Currency() ? coded : product.Money(QStringLiteral("SalesPrice"));
}

bool HasFreeIssue(const db::Recordset& product)
{
    return product.Int(QStringLiteral("FreeIssues")) != 0;
}

Currency GetFreeIssueQty(int productId, const Currency& quantity, int* freeProductId)
{
    *freeProductId = productId;
    Currency best;
    if (productId <= 0 || quantity <= Currency())
        return best;
    // The order by id matters for ties: the loop replaces its best only with a larger quantity, so
    // the earliest rule keeps its free product.
    auto rs = gConn.Query(FreeIssueRules(QStringLiteral("f.BuyQty, f.FreeQty, UPPER(COALESCE(f.Mode, 'RATIO')) AS Mode, "
                                                        "COALESCE(f.FreeProductID, f.ProductID) AS FreeProductID"),
                                         QStringLiteral("?"))
                              + QStringLiteral(" ORDER BY f.FreeIssueID"),
                          QVariantList{gTenantID, productId} + NowAndToday());
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const Currency buy = rs->Money(QStringLiteral("BuyQty"));
        const Currency free = rs->Money(QStringLiteral("FreeQty"));
        // Besides skipping rules that give nothing, this keeps a zero buy quantity out of the
        // division below.
        if (buy <= Currency() || free <= Currency())
            continue;
        Currency earned;
        if (rs->Text(QStringLiteral("Mode")) == QLatin1String("EXACT"))
            earned = quantity == buy ? free : Currency();
        else
            earned = free * (quantity.Raw() / buy.Raw());
        if (earned > best) {
            best = earned;
            *freeProductId = rs->Int(QStringLiteral("FreeProductID"));
        }
    }
    return best;
}

} // namespace mdlPriceResolution
