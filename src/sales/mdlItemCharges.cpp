/*
 * Works out the add-on charges of a document's lines from the rules in tbl_ItemCharge. The
 * overloads narrow step by step: the one taking a channel reads the rules, the one taking a party
 * adds the wholesale flag and the product categories, and the last computes from what it is given.
 * Results come back one per input line, in the same order. Three hashes living for one call keep
 * formatted amounts, rule pieces and finished line charges, so a repeated line costs a lookup.
 * Rules and pieces are paired by index, so both lists must keep the same order and length.
 */
#include "mdlItemCharges.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace mdlItemCharges {

namespace {

bool TextIs(const QString& text, const char* name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A text outside the three known ones becomes Nothing, which Covers matches to no line, so a rule
// with an unknown scope charges nothing.
ChargeScope ScopeOf(const QString& scope)
{
    if (TextIs(scope, "ALL"))
        return ChargeScope::All;
    if (TextIs(scope, "PRODUCT"))
        return ChargeScope::Product;
    return TextIs(scope, "CATEGORY") ? ChargeScope::Category : ChargeScope::Nothing;
}

// The number must print back as exactly the stored text: "12" gives 12, while "012" parses to 12
// but prints differently and gives -1, as "abc" and "0" do. Chargeable lets through product ids
// above 0, so a rule left at -1 matches no line.
int ScopeProductId(const QString& scopeValue)
{
    bool ok = false;
    const int id = scopeValue.toInt(&ok);
    return ok && id > 0 && QString::number(id) == scopeValue ? id : -1;
}

// The free-text category of each product, upper-cased as rules compare it, read in one
// statement per 500 products.
QHash<int, QString> Categories(const QSet<int>& productIds)
{
    QHash<int, QString> categories;
    categories.reserve(productIds.size());
    const QList<int> ids(productIds.begin(), productIds.end());
    constexpr int kChunk = 500;
    // 1,200 products take three reads, of 500, 500 and 200, as mid() stops at the end of the list.
    for (int start = 0; start < ids.size(); start += kChunk) {
        const QList<int> chunk = ids.mid(start, kChunk);
        QVariantList params;
        params.reserve(chunk.size() + 1);
        // The tenant goes in first because its placeholder stands before those of the IN list.
        params << gTenantID;
        for (int id : chunk)
            params << id;
        auto rs = gConn.Query(QStringLiteral("SELECT ProductID, Category FROM tbl_Product WHERE TenantID = ? "
                                             "AND ProductID IN (") + db::ValueMarks(chunk.size()) + QLatin1Char(')'),
                              params);
        // A failed read skips the loop for its own chunk and the next chunk is still tried. A
        // product without a row is left out of the hash.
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

// The reference points into the hash, where a later insert may move the entries, so use it before
// the next call, as PiecesOf does by joining it to the label at once.
const QString& FormattedCharge(FormattedCharges& formatted, const Currency& charge)
{
    auto it = formatted.find(charge.Raw());
    if (it == formatted.end())
        it = formatted.insert(charge.Raw(), charge.Format());
    return *it;
}

// A rule's charge on one quantity and amount, with its "Bag fee: 7.50" text. Made once for
// each quantity and amount of a document, as its lines mostly repeat them and then differ
// only in which rules cover them.
struct Piece {
    Currency charge; // nothing when the rule charges nothing
    QString text;
};

// Gives a piece for each rule at that rule's index; an exempted rule keeps an empty piece, since
// dropping it would shift the ones after it. The product plays no part here, which lets lines of
// other products with the same quantity and amount reuse the list.
QList<Piece> PiecesOf(const QList<Rule>& rules, bool wholesale, const ChargeLine& line, FormattedCharges& formatted)
{
    QList<Piece> pieces(rules.size());
    for (qsizetype r = 0; r < rules.size(); ++r) {
        const Rule& rule = rules[r];
        if (rule.exemptWholesale && wholesale)
            continue;
        // For 3 units and a line amount of 150.00, a 3 percent rule gives 4.50 and a fixed 2.50
        // per unit gives 7.50; dividing by 10000 takes the scale of the raw quantity back out.
        const Currency charge = rule.percent ? mdlEngineCommon::DocumentPercentOf(line.lineAmount, rule.value)
                                             : rule.value.MulDiv(line.quantity.Raw(), 10000);
        // A zero or negative result leaves the piece empty, which keeps the total from falling
        // below 0 and such entries out of the description.
        if (charge > Currency())
            pieces[r] = {charge, rule.label + FormattedCharge(formatted, charge)};
    }
    return pieces;
}

// Adds up the pieces whose rules cover the product, in rule order, so the description follows
// priority. The collected pointers refer into `pieces`, which must stay unchanged until the texts
// are copied.
LineCharge ChargeOf(const QList<Rule>& rules, const QList<Piece>& pieces, int productId, const QString& categoryUpper)
{
    // The covering pieces first, so the text is written once at its full length.
    QVarLengthArray<const QString*, 128> texts;
    qsizetype length = 0;
    LineCharge result;
    for (qsizetype r = 0; r < rules.size(); ++r) {
        const Piece& piece = pieces[r];
        if (piece.charge > Currency() && Covers(rules[r], productId, categoryUpper)) {
            result.total += piece.charge;
            texts.append(&piece.text);
            length += piece.text.size();
        }
    }
    if (texts.isEmpty())
        return result;
    // Two characters are added for each gap between texts: "Bag fee: 7.50" and "Service: 4.50"
    // have 13 each, so 26 + 2 * 1 = 28. The buffer starts uninitialized, so the loop below has to
    // fill exactly this length.
    result.description = QString(length + 2 * (texts.size() - 1), Qt::Uninitialized);
    QChar* out = result.description.data();
    for (const QString* text : texts) {
        if (out != result.description.data()) {
            *out++ = QLatin1Char(',');
            *out++ = QLatin1Char(' ');
        }
        out = std::copy(text->cbegin(), text->cend(), out);
    }
    return result;
}

// What decides a line's charges besides the document: its category, its product when a rule
// names that product, its quantity and amount. A document's lines mostly share these, so
// each such line is charged once and the rest copy it.
struct LineKey {
    QString categoryUpper;
    // Stays 0 when no rule names the product, so different products of one category can share an
    // entry; chargeable ids are above 0 and can't clash with it.
    int namedProduct = 0;
    qint64 quantity = 0;
    qint64 amount = 0;
    bool operator==(const LineKey&) const = default;
};

// Hashes the same fields the defaulted comparison uses. Anything new that affects a line's charge
// must become part of the key, or differing lines would share one result.
size_t qHash(const LineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.categoryUpper, key.namedProduct, key.quantity, key.amount);
}

bool Chargeable(const ChargeLine& line)
{
    return line.quantity > Currency() && line.productId > 0;
}

} // namespace

bool IsWholesale(int partyId)
{
    if (partyId <= 0)
        return false;
    return ExecScalar(QStringLiteral("SELECT IsWholesale FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {partyId, gTenantID})
               .toInt()
        != 0;
}

// The outer ORDER BY fixes the order: ROW_NUMBER numbers the rows but doesn't by itself return
// them in that sequence.
QList<Rule> RulesInForce(const QString& channel)
{
    QVariantList params;
    auto rs = gConn.Query(RulesInForceSelect(channel, 1, {}, &params) + QStringLiteral(" ORDER BY Place"), params);
    QList<Rule> rules;
    if (!rs)
        return rules;
    rules.reserve(rs->RecordCount());
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        rules.append(RuleOf(r));
    return rules;
}

// Values are bound by position, so the tenant, the channel and the validity times are appended in
// the order of their placeholders. `more` follows DiscountValue directly and must bring its own
// leading comma when not empty. The aliases are the names RuleOf reads, and equal priorities fall
// back to ItemChargeID.
QString RulesInForceSelect(const QString& channel, int kind, const QString& more, QVariantList* params)
{
    *params << gTenantID << channel.toUpper();
    *params += mdlEngineCommon::NowAndToday();
    return QStringLiteral("SELECT %1 AS Kind, ROW_NUMBER() OVER (ORDER BY Priority DESC, ItemChargeID) AS Place, "
                          "ChargeName AS RuleName, ChargeType AS DiscountType, ChargeValue AS DiscountValue%2, "
                          "ScopeType, ScopeValue, ExemptWholesale FROM tbl_ItemCharge WHERE TenantID = ? "
                          "AND COALESCE(IsActive, 1) <> 0 AND (AppliesTo = 'BOTH' OR AppliesTo = ?) AND %3")
        .arg(QString::number(kind), more, mdlEngineCommon::ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo")));
}

Rule RuleOf(const db::Recordset& r)
{
    Rule rule;
    rule.label = r.Text(QStringLiteral("RuleName"), QStringLiteral("Charge")) + QStringLiteral(": ");
    rule.scope = ScopeOf(r.Text(QStringLiteral("ScopeType"), QStringLiteral("PRODUCT")));
    // Whatever isn't FIXED counts as a percentage.
    rule.percent = !TextIs(r.Text(QStringLiteral("DiscountType"), QStringLiteral("FIXED")), "FIXED");
    rule.value = r.Money(QStringLiteral("DiscountValue"));
    rule.exemptWholesale = r.Int(QStringLiteral("ExemptWholesale")) != 0;
    // Only the scope a rule has reads its value.
    if (rule.scope == ChargeScope::Product)
        rule.productId = ScopeProductId(r.Text(QStringLiteral("ScopeValue")));
    else if (rule.scope == ChargeScope::Category)
        rule.categoryUpper = r.Text(QStringLiteral("ScopeValue")).toUpper();
    return rule;
}

QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, int partyId, const QString& channel)
{
    const bool chargeable = std::any_of(lines.begin(), lines.end(), Chargeable);
    return CalcDocumentCharges(lines, partyId, chargeable ? RulesInForce(channel) : QList<Rule>());
}

// With no chargeable line or no rule, the result still holds an empty charge for each line, so
// callers can index it like `lines`.
QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, int partyId, const QList<Rule>& rules)
{
    QSet<int> products;
    for (const ChargeLine& line : lines)
        if (Chargeable(line))
            products.insert(line.productId);
    // The party and the categories matter only once a rule is in force.
    if (products.isEmpty() || rules.isEmpty())
        return QList<LineCharge>(lines.size());
    return CalcDocumentCharges(lines, IsWholesale(partyId), rules, Categories(products));
}

QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, bool wholesale, const QList<Rule>& rules,
                                      const QHash<int, QString>& categories)
{
    QList<LineCharge> charges(lines.size());
    if (rules.isEmpty())
        return charges;
    QSet<int> namedProducts;
    for (const Rule& rule : rules)
        if (rule.scope == ChargeScope::Product)
            namedProducts.insert(rule.productId);
    FormattedCharges formatted;
    QHash<std::pair<qint64, qint64>, QList<Piece>> piecesByAmount;
    QHash<LineKey, LineCharge> charged;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ChargeLine& line = lines[i];
        if (!Chargeable(line))
            continue;
        // Two lines of different products, same category, quantity 2 and amount 10.00, get the
        // same key unless a PRODUCT rule names one of them.
        const LineKey key{categories.value(line.productId), namedProducts.contains(line.productId) ? line.productId : 0,
                          line.quantity.Raw(), line.lineAmount.Raw()};
        auto it = charged.constFind(key);
        if (it == charged.constEnd()) {
            const std::pair<qint64, qint64> amount{key.quantity, key.amount};
            auto pieces = piecesByAmount.constFind(amount);
            if (pieces == piecesByAmount.constEnd())
                pieces = piecesByAmount.insert(amount, PiecesOf(rules, wholesale, line, formatted));
            // `pieces` points into the other hash, so this insert leaves it valid; `it` is read
            // before the next insert into its own.
            it = charged.insert(key, ChargeOf(rules, *pieces, line.productId, key.categoryUpper));
        }
        charges[i] = *it;
    }
    return charges;
}

Currency CalcItemCharges(int productId, const Currency& quantity, const Currency& lineAmount, int partyId,
                         const QString& channel, QString* description)
{
    // One line in gives one result out, so first() has an element even when no rule applies.
    const LineCharge charge = CalcDocumentCharges(QList<ChargeLine>{ChargeLine{productId, quantity, lineAmount}}, partyId, channel).first();
    if (description)
        *description = charge.description;
    return charge.total;
}

} // namespace mdlItemCharges
