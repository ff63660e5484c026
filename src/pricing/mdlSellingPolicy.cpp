/*
 * Decides which selling policies hold for a product and checks sale lines against them. A decision
 * comes from the tenant-wide setting, then the product's own, then a built-in default.
 * ValidateAndPromptIfNeeded parses the lines, reads stock and cost for all products at once, runs
 * CheckLine on each line and, if something is broken, asks a permitted user for a reason. The
 * resulting Decision carries the overrides that LogPolicyOverrides writes. Settings are stored
 * through Upsert, which announces the change only after its commit.
 */
#include "mdlSellingPolicy.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlSellingPolicy {

namespace {

using mdlEngineCommon::NowAndToday;
using mdlEngineCommon::ValidNow;

// IsMeasuredUnit upper-cases the product's unit and compares it whole, so entries must be in
// capitals: "kg" matches KG, but "KG." matches nothing.
const QStringList kMeasuredUnits = {
    QStringLiteral("KG"),    QStringLiteral("KGS"),   QStringLiteral("KILOGRAM"),   QStringLiteral("KILOGRAMS"),
    QStringLiteral("G"),     QStringLiteral("GRAM"),  QStringLiteral("GRAMS"),      QStringLiteral("L"),
    QStringLiteral("LITRE"), QStringLiteral("LITER"), QStringLiteral("LITRES"),     QStringLiteral("LITERS"),
    QStringLiteral("ML"),    QStringLiteral("MILLILITRE"), QStringLiteral("M"),     QStringLiteral("METRE"),
    QStringLiteral("METER"), QStringLiteral("MTR"),   QStringLiteral("CM"),         QStringLiteral("MM"),
    QStringLiteral("FT"),    QStringLiteral("FEET"),  QStringLiteral("INCH"),       QStringLiteral("IN"),
    QStringLiteral("OZ"),    QStringLiteral("LB"),    QStringLiteral("LBS"),        QStringLiteral("SQM"),
    QStringLiteral("SQFT"),  QStringLiteral("CUBM"),  QStringLiteral("CUBFT")};

const QString kRefusal = QStringLiteral("Policy violations detected. You do not have permission to override.");
const QString kLineBreak = QStringLiteral("\r\n");

// The setting in force of one row, or nothing when no row is in force (or set).
std::optional<std::optional<bool>> SettingInForce(const QString& sql, const QVariantList& params)
{
    // The time values are appended after the caller's own, so the marks that ValidNow puts into
    // the statement must be its last ones.
    auto rs = gConn.Query(sql, params + NowAndToday());
    // The outer optional is empty only for a failed query. IsPolicyAllowed relies on this to
    // refuse, where a mere lack of a row lets it go on to the next level.
    if (!rs)
        return std::nullopt;
    // Built in place: copying an empty inner optional trips a false uninitialised warning.
    if (rs->Eof())
        return std::optional<std::optional<bool>>(std::in_place);
    return std::optional<std::optional<bool>>(std::in_place, rs->Int(QStringLiteral("IsAllowed")) != 0);
}

// Reads what is stored without looking at the validity dates, so the value may differ from the one
// in force. No row and a stored NULL both give a null variant.
QVariant StoredValue(const QString& sql, const QVariantList& params)
{
    const QVariant value = ExecScalar(sql, params);
    return value.isNull() ? QVariant() : QVariant(value.toInt() != 0);
}

// An unset date is stored as NULL.
QVariant DayOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

// Null must stay null and not become 0: IsPolicyAllowed skips rows whose IsAllowed is NULL and
// moves on to the next level, whereas 0 would block.
QVariant BitOrNull(const QVariant& allowed)
{
    return allowed.isNull() ? QVariant() : QVariant(allowed.toBool() ? 1 : 0);
}

// Updates the row the look-up finds, else inserts one; shows a failure under `label`.
bool Upsert(const QString& label, const QString& table, const QString& where, const QVariantList& keyValues,
            const QStringList& keyColumns, const QVariantList& values)
{
    // The look-up and the write share one transaction, and success is reported only once Commit
    // has succeeded too.
    db::Transaction tx(gConn);
    QString error;
    // When the transaction didn't start, no query runs and `error` stays empty; the message below
    // then falls back on the connection's last error.
    auto rs = tx.Active() ? gConn.Query(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, where), keyValues, &error)
                          : std::nullopt;
    bool ok = rs.has_value();
    // The key columns' marks are generated and six fixed ones follow: with two key columns that
    // makes eight, matched by two key values, the five in `values` and the timestamp. In the
    // update the key values come last, because its WHERE does. A new stored column has to be added
    // to both statements and to the callers' `values` in the same position.
    if (ok && rs->Eof())
        ok = gConn.Execute(QStringLiteral("INSERT INTO %1 (%2, IsAllowed, ValidFrom, ValidTo, Notes, UpdatedBy, "
                                          "UpdatedDate) VALUES (%3?, ?, ?, ?, ?, ?)")
                               .arg(table, keyColumns.join(QStringLiteral(", ")),
                                    QStringLiteral("?, ").repeated(keyColumns.size())),
                           keyValues + values + QVariantList{db::NowText()}, &error);
    else if (ok)
        ok = gConn.Execute(QStringLiteral("UPDATE %1 SET IsAllowed = ?, ValidFrom = ?, ValidTo = ?, Notes = ?, "
                                          "UpdatedBy = ?, UpdatedDate = ? WHERE %2")
                               .arg(table, where),
                           values + QVariantList{db::NowText()} + keyValues, &error);
    ok = ok && tx.Commit();
    // Announced after the commit, so that nobody is told of rules that weren't stored.
    if (ok)
        mdlEngineCommon::NoteRulesChanged();
    else
        MsgBox(label + QStringLiteral(" error: ") + (error.isEmpty() ? gConn.LastError() : error), MsgButtons::OK,
               MsgIcon::Critical);
    return ok;
}

// One sale line, written as product, quantity, price and optionally net, separated by "|".
struct LineParts {
    int productId = 0;
    Currency quantity;
    Currency price;
    Currency net; // what a unit sells at after the discounts; the price when none is given
};

// Needs at least three parts, which both callers check first. "12|2|100|90" sells at a net of 90;
// "12|2|100" takes the price, 100, as net. A part that can't be read counts as 0.
LineParts ReadLine(const QStringList& parts)
{
    // The lines are the cart's own, written from amounts that fit.
    const Currency price = TypedAmount::Leading(parts.at(2)).value_or(Currency());
    return {int(TypedAmount::LeadingWhole(parts.at(0)).value_or(0)), TypedAmount::Leading(parts.at(1)).value_or(Currency()),
            price, parts.size() > 3 ? TypedAmount::Leading(parts.at(3)).value_or(Currency()) : price};
}

} // namespace

// The tenant-wide setting wins over the product's: with a tenant-wide BLOCK in force, a product's
// ALLOW has no effect and the source is GLOBAL. Products can differ only where the tenant-wide row
// is missing, NULL or outside its dates. `source` is set before each look-up, so it also names the
// level at which a read failed.
bool IsPolicyAllowed(int productId, const QString& policyKey, QString* source)
{
    *source = QStringLiteral("GLOBAL");
    const auto tenantWide = SettingInForce(
        QStringLiteral("SELECT IsAllowed FROM tbl_GlobalPolicy WHERE TenantID = ? AND PolicyKey = ? "
                       "AND IsAllowed IS NOT NULL AND %1 LIMIT 1")
            .arg(ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo"))),
        {gTenantID, policyKey});
    // A failed read refuses the policy; falling through could allow what an unread setting blocks.
    if (!tenantWide)
        return false;
    // The single star asks whether a setting is in force, the double star reads it. Testing the
    // value here would send a tenant-wide BLOCK on to the product level.
    if (*tenantWide)
        return **tenantWide;
    // A line without a product has no setting of its own and goes straight to the default.
    if (productId > 0) {
        *source = QStringLiteral("PRODUCT");
        const auto own = SettingInForce(
            QStringLiteral("SELECT IsAllowed FROM tbl_ProductPolicy WHERE TenantID = ? AND ProductID = ? "
                           "AND PolicyKey = ? AND IsAllowed IS NOT NULL AND %1 LIMIT 1")
                .arg(ValidNow(QStringLiteral("ValidFrom"), QStringLiteral("ValidTo"))),
            {gTenantID, productId, policyKey});
        if (!own)
            return false;
        if (*own)
            return **own;
    }
    *source = QStringLiteral("DEFAULT");
    return GetDefaultPolicy(productId, policyKey);
}

// Without a setting, only decimal quantities of a measured unit are allowed: 1.5 of a KG product
// passes, while zero price, over-selling and selling below cost are blocked.
bool GetDefaultPolicy(int productId, const QString& policyKey)
{
    return policyKey.toUpper() == kDecimalQty && IsMeasuredUnit(productId);
}

// An unknown product, a blank unit and a failed read all end in false, so whole units are then
// required.
bool IsMeasuredUnit(int productId)
{
    if (productId <= 0)
        return false;
    const QString unit = ExecScalar(QStringLiteral("SELECT UnitOfMeasure FROM tbl_Product WHERE ProductID = ? "
                                                   "AND TenantID = ?"),
                                    {productId, gTenantID})
                             .toString()
                             .toUpper();
    return !unit.isEmpty() && kMeasuredUnits.contains(unit);
}

namespace {

// `net` is what a unit sells at after its discounts: a price typed high and discounted away is judged by it.
QString CheckLine(int productId, const Currency& quantity, const Currency& price, const Currency& net, int branchId,
                  const LineFacts& facts, QString* keys)
{
    using mdlEngineCommon::PlainNumber;
    // Messages and keys grow together in the lambda below: each broken policy adds one text line
    // and its key followed by ";". The caller splits the keys on that sign, so a policy key may
    // not contain it.
    QString messages;
    keys->clear();
    // Called only when a line meets a policy's condition, so a harmless line costs no policy
    // queries.
    const auto breaks = [&](const QString& key, const QString& message) {
        QString source;
        if (IsPolicyAllowed(productId, key, &source))
            return;
        messages += message + kLineBreak;
        *keys += key + QLatin1Char(';');
    };
    // Includes a negative net, as when discounts exceed the price.
    if (net <= Currency())
        breaks(kZeroPrice, QStringLiteral("- Zero-price selling not allowed for this product"));
    // Raw counts ten-thousandths of a unit: 1.5 is 15000 and leaves 5000, so it is a decimal
    // quantity; 2 is 20000 and leaves 0.
    if (quantity.Raw() % 10000 != 0)
        breaks(kDecimalQty,
               QStringLiteral("- Decimal quantity (%1) not allowed; whole units only").arg(PlainNumber(quantity)));
    // Without a branch, stock isn't checked at all. With one, selling exactly what is on hand
    // passes: 5 of 5 is fine, 5.5 isn't.
    if (branchId > 0 && quantity > facts.onHand)
        breaks(kOverSell, QStringLiteral("- Over-selling not allowed (qty %1 > stock %2)")
                              .arg(PlainNumber(quantity), PlainNumber(facts.onHand)));
    // A cost of 0 skips the check, and a net of 0 or less is left to the zero-price policy, so it
    // isn't reported twice. With cost 100, price 120 and net 90 the message names the net after
    // discounts; with price and net both 90 it names the price.
    if (facts.cost > Currency() && net > Currency() && net < facts.cost)
        breaks(kUnderCost, net == price ? QStringLiteral("- Selling below cost not allowed (price %1 < cost %2)")
                                              .arg(price.Format(), facts.cost.Format())
                                        : QStringLiteral("- Selling below cost not allowed (net price %1 after "
                                                         "discounts < cost %2)")
                                              .arg(net.Format(), facts.cost.Format()));
    return messages;
}

// The stock (of the branch, when one is given) and cost of every product of the lines, in one read.
QHash<int, LineFacts> ReadLineFacts(const QList<int>& productIds, int branchId)
{
    QHash<int, LineFacts> facts;
    // Without ids there would be nothing to put between the brackets of IN.
    if (productIds.isEmpty())
        return facts;
    QVariantList params;
    // The join stands before the WHERE in the statement, so its values must enter `params` before
    // the tenant and the ids. Changing this order would bind values to the wrong marks.
    const QString stock = LineFactsJoin(branchId, productIds, &params);
    params << gTenantID;
    for (int id : productIds)
        params << id;
    auto rs = gConn.Query(QStringLiteral("SELECT p.ProductID, %1 FROM tbl_Product p %2 WHERE p.TenantID = ? "
                                         "AND p.ProductID IN (%3)")
                              .arg(LineFactsColumns(), stock, db::ValueMarks(static_cast<int>(productIds.size()))),
                          params);
    // A failed query leaves the result empty. A product missing from it is later looked up as
    // default facts, so with a branch given any quantity above 0 counts as over-selling.
    for (db::Recordset* r = rs ? &*rs : nullptr; r && !r->Eof(); r->MoveNext())
        facts.insert(r->Int(QStringLiteral("ProductID")), LineFactsOf(*r));
    return facts;
}

} // namespace

// Goes with LineFactsJoin and LineFactsOf: the query must name tbl_Product `p`, and LineFactsOf
// reads the two column names given here. Rename them in both places or not at all.
QString LineFactsColumns()
{
    return QStringLiteral("p.PurchasePrice AS PolicyCost, pst.OnHand AS PolicyOnHand");
}

// Appends its values in the order of its marks: tenant, branch if above 0, those of the expiry
// condition, then the product ids. The caller must already have added the values for marks that
// stand earlier in its statement, and add the later ones afterwards. A branch of 0 or less sums
// the stock of all the tenant's branches.
QString LineFactsJoin(int branchId, const QList<int>& productIds, QVariantList* params)
{
    *params << gTenantID;
    if (branchId > 0)
        *params << branchId;
    // What may be sold: an expired row is not.
    const QString unexpired = mdlStockMovement::UnexpiredRow(QStringLiteral("s."), params);
    for (int id : productIds)
        *params << id;
    // The LEFT JOIN keeps products that have no stock row; their amount comes back NULL. An empty
    // id list becomes "1 = 0", which keeps the statement valid and matches no stock.
    return QStringLiteral("LEFT JOIN (SELECT s.ProductID, SUM(s.QuantityOnHand) AS OnHand FROM tbl_Stock s "
                          "WHERE s.TenantID = ? AND %1COALESCE(s.IsActive, 1) = 1 AND %2 AND %3 GROUP BY s.ProductID) pst "
                          "ON pst.ProductID = p.ProductID")
        .arg(branchId > 0 ? QStringLiteral("s.BranchID = ? AND ") : QString(), unexpired,
             productIds.isEmpty() ? QStringLiteral("1 = 0")
                                  : QStringLiteral("s.ProductID IN (%1)").arg(db::ValueMarks(productIds.size())));
}

// Stock goes through FromVariant because the join may give NULL for it, which then counts as 0.
LineFacts LineFactsOf(const db::Recordset& product)
{
    return {Currency::FromVariant(product.Value(QStringLiteral("PolicyOnHand"))), product.Money(QStringLiteral("PolicyCost"))};
}

// Checks a single line with no discounts known, so the price also serves as the net and the
// below-cost message takes its plain form.
QString CheckLinePolicies(int productId, const Currency& quantity, const Currency& price, int branchId, QString* keys)
{
    const LineFacts facts = productId > 0 ? ReadLineFacts({productId}, branchId).value(productId) : LineFacts{};
    return CheckLine(productId, quantity, price, price, branchId, facts, keys);
}

bool CanOverridePolicy()
{
    return mdlEngineCommon::UserRoleAllows(kOverrideKey);
}

QVariant GetGlobalPolicyValue(const QString& policyKey)
{
    return StoredValue(QStringLiteral("SELECT IsAllowed FROM tbl_GlobalPolicy WHERE TenantID = ? AND PolicyKey = ?"),
                       {gTenantID, policyKey});
}

QVariant GetProductPolicyValue(int productId, const QString& policyKey)
{
    return StoredValue(QStringLiteral("SELECT IsAllowed FROM tbl_ProductPolicy WHERE TenantID = ? AND ProductID = ? "
                                      "AND PolicyKey = ?"),
                       {gTenantID, productId, policyKey});
}

bool SetGlobalPolicy(const QString& policyKey, const QVariant& allowed, const QDate& validFrom, const QDate& validTo,
                     const QString& notes)
{
    // Returns false without a message, whereas a failed write is shown by Upsert; a caller who
    // wants to explain the missing right must check it beforehand.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SETTINGS_EDIT")))
        return false;
    return Upsert(QStringLiteral("SetGlobalPolicy"), QStringLiteral("tbl_GlobalPolicy"),
                  QStringLiteral("TenantID = ? AND PolicyKey = ?"), {gTenantID, policyKey},
                  {QStringLiteral("TenantID"), QStringLiteral("PolicyKey")},
                  {BitOrNull(allowed), DayOrNull(validFrom), DayOrNull(validTo), notes, gUserID});
}

bool SetProductPolicy(int productId, const QString& policyKey, const QVariant& allowed, const QDate& validFrom,
                      const QDate& validTo, const QString& notes)
{
    // The same silent refusal as for the tenant-wide setting; mdlProductPolicyView::Save tests
    // this right first so that it can give a text.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT")))
        return false;
    return Upsert(QStringLiteral("SetProductPolicy"), QStringLiteral("tbl_ProductPolicy"),
                  QStringLiteral("TenantID = ? AND ProductID = ? AND PolicyKey = ?"), {gTenantID, productId, policyKey},
                  {QStringLiteral("TenantID"), QStringLiteral("ProductID"), QStringLiteral("PolicyKey")},
                  {BitOrNull(allowed), DayOrNull(validFrom), DayOrNull(validTo), notes, gUserID});
}

// Empty means not acceptable: "  ok  " trims to two characters and is refused, while a trimmed
// text of exactly five passes.
QString AcceptableReason(const QString& typed)
{
    const QString reason = typed.trimmed();
    return reason.size() >= 5 ? reason : QString();
}

Decision ValidateAndPromptIfNeeded(const QStringList& lines, int branchId, const OverridePrompt& prompt)
{
    QList<int> productIds;
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() >= 3) {
            const int id = ReadLine(parts).productId;
            // Each product is listed once, so one sold on several lines takes a single mark in the
            // query. Lines that are too short are skipped by the same test as in the overload
            // below.
            if (id > 0 && !productIds.contains(id))
                productIds << id;
        }
    }
    return ValidateAndPromptIfNeeded(lines, branchId, prompt, ReadLineFacts(productIds, branchId));
}

// For a caller who already has the stock and cost of the products. mayProceed is set in just two
// places, when nothing is broken and when the prompt is confirmed; the other returns hand back the
// decision as it was created, without overrides.
Decision ValidateAndPromptIfNeeded(const QStringList& lines, int branchId, const OverridePrompt& prompt,
                                   const QHash<int, LineFacts>& facts)
{
    Decision decision;
    QString violationText;
    QList<Override> broken;
    int counter = 0;
    QList<std::pair<int, LineParts>> read;
    for (const QString& line : lines) {
        ++counter; // the line's row on its document, unchecked (free) lines counted
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() < 3)
            continue;
        read.append({counter, ReadLine(parts)});
    }
    for (const auto& [number, line] : read) {
        QString keys;
        const QString messages = CheckLine(line.productId, line.quantity, line.price, line.net, branchId,
                                           facts.value(line.productId), &keys);
        if (messages.isEmpty())
            continue;
        violationText += QStringLiteral("Line %1:").arg(number) + kLineBreak + messages + kLineBreak;
        // A line that breaks two policies gives two overrides, each with the line's complete
        // messages, cut to 500 characters.
        for (const QString& key : keys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            broken.append({key.trimmed(), line.productId, messages.left(500)});
    }
    if (broken.isEmpty()) {
        decision.mayProceed = true;
        return decision;
    }
    // The right is looked at only after something broke, and before the prompt, so a user who
    // can't override is never asked for a reason.
    if (!CanOverridePolicy()) {
        MsgBox(kRefusal + u' ' + mdlPermission::DoneBy(QStringLiteral("Overriding"), kOverrideKey) + kLineBreak
                   + kLineBreak + violationText,
               MsgButtons::OK, MsgIcon::Critical,
               QStringLiteral("Policy Violation"));
        return decision;
    }
    if (!prompt) {
        // Nobody to ask: the sale is refused with what broke, never dropped without a word.
        MsgBox(violationText, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Policy Violation"));
        return decision;
    }
    QString reason;
    // Declining the prompt ends here, and nothing is recorded as overridden.
    if (!prompt(violationText, &reason))
        return decision;
    decision.mayProceed = true;
    // Taken as the prompt supplied it, apart from trimming and the cut to 500 characters.
    decision.reason = reason.trimmed().left(500);
    decision.overrides = broken;
    return decision;
}

// Writes one row per override, so a decision without any returns true at once. It stops at the
// first failed insert and doesn't undo the rows before it; a caller who needs all or none must
// hold a transaction around the call. A product or document id of 0 or less is stored as NULL.
bool LogPolicyOverrides(const Decision& decision, const QString& refType, int refId)
{
    for (const Override& o : decision.overrides)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PolicyOverride (TenantID, PolicyKey, ProductID, RefType, RefID, "
                                          "Violation, Reason, OverriddenBy, OverriddenDate) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {gTenantID, o.policyKey, o.productId > 0 ? QVariant(o.productId) : QVariant(), refType,
                            refId > 0 ? QVariant(refId) : QVariant(), o.violation, decision.reason, gUserID,
                            db::NowText()}))
            return false;
    return true;
}

} // namespace mdlSellingPolicy
