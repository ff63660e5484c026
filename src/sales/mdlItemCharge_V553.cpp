/*
 * Works out the item charges of a document's lines, each as a total and a text naming the charges.
 * CalcDocumentCharges reads the customer's wholesale flag, the rules in force and the products'
 * categories once for the whole document, then prices each line from memory. Lines that agree in
 * everything a charge depends on share one result through a hash keyed by LineKey. CalcItemCharges
 * runs the same path for a single line, so calling it line by line repeats those reads each time.
 */
#include "sales/mdlItemCharge_V553.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include <QHash>
#include <QSet>

namespace mdlItemCharge_V553 {

namespace {

enum class ChargeScope { All, Product, Category, Nothing };

ChargeScope ScopeOf(const QString& upperScope)
{
    if (upperScope == QLatin1String("ALL"))
        return ChargeScope::All;
    if (upperScope == QLatin1String("PRODUCT"))
        return ChargeScope::Product;
    // An unknown scope becomes Nothing, which covers no line, so such a rule charges nothing
    // rather than everything.
    return upperScope == QLatin1String("CATEGORY") ? ChargeScope::Category : ChargeScope::Nothing;
}

struct Rule {
    QString label; // the charge's name and ": ", as the description lists it
    ChargeScope scope = ChargeScope::Nothing;
    QString scopeValue;
    bool percent = false;
    Currency value;
    bool exemptWholesale = false;
    // Worked out once per document, not per line: the product a PRODUCT rule names (its value
    // written exactly as the id, else none) and the category a CATEGORY rule names, upper-cased.
    int productId = -1;
    QString categoryUpper;
};

// The id is turned back into text and compared, so "12" gives 12 while "012" or "+12" give -1.
// That is the same match as comparing the id as text, but done once per rule.
int ScopeProductId(const QString& scopeValue)
{
    bool ok = false;
    const int id = scopeValue.toInt(&ok);
    return ok && id > 0 && QString::number(id) == scopeValue ? id : -1;
}

bool IsWholesale(int partyId)
{
    // Without a customer there is nothing to look up, and the sale counts as not wholesale. A
    // party that is not found reads as 0, with the same result.
    if (partyId <= 0)
        return false;
    return ExecScalar(QStringLiteral("SELECT IsWholesale FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {partyId, gTenantID})
               .toInt()
        != 0;
}

QList<Rule> RulesInForce(const QString& channel)
{
    // The order follows the placeholders: tenant, channel, then the current time twice for the two
    // ends of the validity test.
    QVariantList params{gTenantID, channel.toUpper()};
    params += mdlEngineCommon::NowTwice();
    auto rs = gConn.Query(QStringLiteral("SELECT ChargeName, ScopeType, ScopeValue, ChargeType, ChargeValue, "
                                         "ExemptWholesale FROM tbl_ItemCharge WHERE TenantID = ? "
                                         "AND COALESCE(IsActive, 1) <> 0 AND (AppliesTo = 'BOTH' OR AppliesTo = ?) AND ")
                              + mdlEngineCommon::ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo"))
                              + QStringLiteral(" ORDER BY Priority DESC, ItemChargeID"),
                          params);
    // A failed read also ends in an empty list, which the caller treats as no charges. As the
    // charges of a line are added up, the priority order affects only the order of the
    // description.
    QList<Rule> rules;
    for (db::Recordset* r = rs ? &*rs : nullptr; r && !r->Eof(); r->MoveNext()) {
        // A missing type counts as FIXED; any other text than FIXED is taken as a percentage.
        const QString type = r->Text(QStringLiteral("ChargeType"), QStringLiteral("FIXED"));
        const QString scopeValue = r->Text(QStringLiteral("ScopeValue"));
        rules << Rule{r->Text(QStringLiteral("ChargeName"), QStringLiteral("Charge")) + QStringLiteral(": "),
                      ScopeOf(r->Text(QStringLiteral("ScopeType"), QStringLiteral("PRODUCT")).toUpper()),
                      scopeValue,
                      type.toUpper() != QLatin1String("FIXED"),
                      r->Money(QStringLiteral("ChargeValue")),
                      r->Int(QStringLiteral("ExemptWholesale")) != 0,
                      ScopeProductId(scopeValue),
                      scopeValue.toUpper()};
    }
    return rules;
}

// The free-text category of each product, upper-cased as rules compare it, read in one
// statement per 500 products.
QHash<int, QString> Categories(const QSet<int>& productIds)
{
    QHash<int, QString> categories;
    const QList<int> ids(productIds.begin(), productIds.end());
    // Keeps the number of placeholders in one statement bounded; 1200 products take three reads.
    constexpr int kChunk = 500;
    for (int start = 0; start < ids.size(); start += kChunk) {
        const QList<int> chunk = ids.mid(start, kChunk);
        QVariantList params{gTenantID};
        for (int id : chunk)
            params << id;
        QStringList marks(chunk.size(), QStringLiteral("?"));
        auto rs = gConn.Query(QStringLiteral("SELECT ProductID, Category FROM tbl_Product WHERE TenantID = ? "
                                             "AND ProductID IN (%1)")
                                  .arg(marks.join(QLatin1Char(','))),
                              params);
        for (db::Recordset* r = rs ? &*rs : nullptr; r && !r->Eof(); r->MoveNext())
            categories.insert(r->Int(QStringLiteral("ProductID")), r->Text(QStringLiteral("Category")).toUpper());
    }
    return categories;
}

bool Covers(const Rule& rule, int productId, const QString& categoryUpper)
{
    switch (rule.scope) {
    case ChargeScope::All:
        return true;
    case ChargeScope::Product:
        // A rule that names no valid product holds -1, and lines reach this point only with an id
        // above 0, so it never matches.
        return rule.productId == productId;
    case ChargeScope::Category:
        return rule.categoryUpper == categoryUpper;
    case ChargeScope::Nothing:
        break;
    }
    return false;
}

// The "#,##0.00" text of each charge amount, made once per document: lines of one document
// mostly repeat their amounts, and formatting costs more than the rest of a line.
using FormattedCharges = QHash<qint64, QString>;

// The reference points into the hash and may not outlive the next insert; the caller copies the
// text at once.
const QString& FormattedCharge(FormattedCharges& formatted, const Currency& charge)
{
    auto it = formatted.find(charge.Raw());
    if (it == formatted.end())
        it = formatted.insert(charge.Raw(), charge.Format());
    return *it;
}

// Adds up every rule that covers the line. Each percentage is taken of the line amount itself, not
// of the amount plus earlier charges. Anything read here that differs between lines must also be
// part of LineKey, or lines would be given each other's result.
LineCharge ChargeOf(const QList<Rule>& rules, bool wholesale, const ChargeLine& line, const QString& categoryUpper,
                    FormattedCharges& formatted)
{
    LineCharge result;
    for (const Rule& rule : rules) {
        if ((rule.exemptWholesale && wholesale) || !Covers(rule, line.productId, categoryUpper))
            continue;
        // A fixed charge is per unit, and the raw quantity counts ten-thousandths: 1.50 on a
        // quantity of 2.5 is 1.50 x 25000 / 10000 = 3.75.
        const Currency charge = rule.percent ? mdlEngineCommon::PercentOf(line.lineAmount, rule.value)
                                             : rule.value.MulDiv(line.quantity.Raw(), 10000);
        // Skipped before the text is built, so a charge that comes to zero is not listed.
        if (charge <= Currency())
            continue;
        result.total += charge;
        QString& text = result.description;
        if (text.isEmpty())
            text.reserve(rules.size() * 24); // grown once, not piece by piece
        else
            text += QStringLiteral(", ");
        text += rule.label;
        text += FormattedCharge(formatted, charge);
    }
    return result;
}

// What decides a line's charges besides the document: its category, its product when a rule
// names that product, its quantity and amount. A document's lines mostly share these, so
// each such line is charged once and the rest copy it.
struct LineKey {
    QString categoryUpper;
    int namedProduct = 0;
    qint64 quantity = 0;
    qint64 amount = 0;
    bool operator==(const LineKey&) const = default;
};

// Hashes the same four fields that operator== compares; a field added to the key belongs in both.
size_t qHash(const LineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.categoryUpper, key.namedProduct, key.quantity, key.amount);
}

// Returned quantities (below zero), empty lines and lines without a product carry no charge.
bool Chargeable(const ChargeLine& line)
{
    return line.quantity > Currency() && line.productId > 0;
}

} // namespace

QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, int partyId, const QString& channel)
{
    // One entry per line in the same order; lines that are skipped keep their default, empty
    // entry.
    QList<LineCharge> charges(lines.size());
    QSet<int> products;
    for (const ChargeLine& line : lines)
        if (Chargeable(line))
            products.insert(line.productId);
    // With nothing to charge, the function returns before its first query; the categories below
    // are likewise read only once there are rules.
    if (products.isEmpty())
        return charges;
    const bool wholesale = IsWholesale(partyId);
    const QList<Rule> rules = RulesInForce(channel);
    if (rules.isEmpty())
        return charges;
    const QHash<int, QString> categories = Categories(products);
    QSet<int> namedProducts;
    for (const Rule& rule : rules)
        if (rule.scope == ChargeScope::Product)
            namedProducts.insert(rule.productId);
    FormattedCharges formatted;
    QHash<LineKey, LineCharge> charged;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ChargeLine& line = lines[i];
        if (!Chargeable(line))
            continue;
        // The product enters the key only when a rule names it. Two different products of one
        // category, each 2 for 10.00, then share a result, unless a PRODUCT rule could tell them
        // apart.
        const LineKey key{categories.value(line.productId), namedProducts.contains(line.productId) ? line.productId : 0,
                          line.quantity.Raw(), line.lineAmount.Raw()};
        auto it = charged.constFind(key);
        if (it == charged.constEnd())
            it = charged.insert(key, ChargeOf(rules, wholesale, line, key.categoryUpper, formatted));
        charges[i] = *it;
    }
    return charges;
}

Currency CalcItemCharges(int productId, const Currency& quantity, const Currency& lineAmount, int partyId,
                         const QString& channel, QString* description)
{
    // The list has exactly one line and the result has as many entries, so first() always finds
    // one.
    const LineCharge charge = CalcDocumentCharges(QList<ChargeLine>{ChargeLine{productId, quantity, lineAmount}}, partyId, channel).first();
    // Overwritten even when no charge applies, so no text of an earlier call stays behind.
    if (description)
        *description = charge.description;
    return charge.total;
}

} // namespace mdlItemCharge_V553
