/*
 * Keeps the "buy X get Y free" rules of a product. A write first checks the quantities and the
 * user's rights, then goes through mdlAuditedWrite, which takes the statement together with the
 * text for its audit row. Rules are not deleted: removal deactivates them and ListRules leaves
 * them out. ReadRule and Values are the two directions between a row and a Rule, so a new column
 * has to be added to both.
 */
#include "mdlFreeIssueRules.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlListRows.h"
#include "inventory/mdlProductEditing.h"
#include "ledger/mdlAuditedWrite.h"
#include "pricing/mdlProductPricing.h"
#include "services/mdlPermission.h"

namespace mdlFreeIssueRules {

namespace {

using mdlProductEditing::DayOrNull;
using mdlProductEditing::Failed;

const QString kTable = QStringLiteral("tbl_ProductFreeIssue");

// Ends in an open WHERE clause: callers append further "AND" conditions and must bind gTenantID
// first. The LEFT JOIN keeps rules that name no free product.
const QString kSelect = QStringLiteral(
    "SELECT x.FreeIssueID, x.BuyQty, x.FreeQty, x.Mode, x.FreeProductID, x.ValidFrom, x.ValidTo, x.Notes, "
    "f.ProductCode AS FreeCode, f.ProductName AS FreeName FROM tbl_ProductFreeIssue x "
    "LEFT JOIN tbl_Product f ON f.ProductID = x.FreeProductID AND f.TenantID = x.TenantID WHERE x.TenantID = ? ");

// A NULL FreeProductID becomes 0, the product itself, and its text then stays empty. A row without
// a mode is read as RATIO.
Rule ReadRule(const db::Recordset& r)
{
    Rule rule;
    rule.id = r.Int(QStringLiteral("FreeIssueID"));
    rule.buyQty = r.Money(QStringLiteral("BuyQty"));
    rule.freeQty = r.Money(QStringLiteral("FreeQty"));
    rule.mode = r.Text(QStringLiteral("Mode"), kRatio);
    rule.freeProductId = r.Int(QStringLiteral("FreeProductID"));
    if (rule.freeProductId > 0)
        rule.freeProductText = r.Text(QStringLiteral("FreeCode")) + QStringLiteral(" - ") + r.Text(QStringLiteral("FreeName"));
    rule.validFrom = mdlProductEditing::StoredDay(r, QStringLiteral("ValidFrom"));
    rule.validTo = mdlProductEditing::StoredDay(r, QStringLiteral("ValidTo"));
    rule.notes = r.Text(QStringLiteral("Notes"));
    return rule;
}

// The order must match the first seven columns of both the INSERT and the UPDATE, since the
// placeholders bind by position. A free product of 0 is stored as NULL, which ReadRule turns back
// into 0.
QVariantList Values(const Rule& rule)
{
    return {QVariant::fromValue(rule.buyQty), QVariant::fromValue(rule.freeQty), rule.mode,
            rule.freeProductId > 0 ? QVariant(rule.freeProductId) : QVariant(), DayOrNull(rule.validFrom),
            DayOrNull(rule.validTo), rule.notes.trimmed()};
}

// Returns false every time, so a check can set the message and fail in a single expression.
bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// Both must be strictly positive: buy 6 with free 0 is refused just as a negative quantity is.
bool QuantitiesAboveZero(const Rule& rule, QString* message)
{
    return (rule.buyQty > Currency() && rule.freeQty > Currency())
        || Refuse(QStringLiteral("Quantities must be greater than 0."), message);
}

// What a buyer gets free is agreed as a quotation is, by the manager who approves one.
bool MaySetFreeIssue(QString* message)
{
    return mdlPermission::CheckRight(mdlProductPricing::kPriceRight, QStringLiteral("A free issue rule"), message);
}

// Names the product because an added rule has no id yet when this audit text is made.
QString Description(const Rule& rule, int productId)
{
    return QStringLiteral("Free issue of product %1: %2").arg(productId).arg(Example(rule));
}

} // namespace

// The list is emptied first, so a failed read does not leave the rules of another product in it.
// Rules with the same buy quantity follow their ids.
bool ListRules(int productId, QList<Rule>* rules, QString* error)
{
    rules->clear();
    const auto rs = gConn.Query(kSelect + QStringLiteral("AND x.ProductID = ? AND COALESCE(x.IsActive, 1) = 1 "
                                                         "ORDER BY x.BuyQty, x.FreeIssueID"),
                                {gTenantID, productId}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rules->append(ReadRule(r));
    return true;
}

// Has no IsActive condition, so a removed rule can still be read by its id. A failed query and a
// missing rule both give false, and `rule` is then unchanged.
bool LoadRule(int ruleId, Rule* rule)
{
    const auto rs = gConn.Query(kSelect + QStringLiteral("AND x.FreeIssueID = ?"), {gTenantID, ruleId});
    if (!rs || rs->Eof())
        return false;
    *rule = ReadRule(*rs);
    return true;
}

// Any mode other than RATIO is worded as an exact quantity. The audit texts use this wording too,
// so changing it changes what is logged from then on.
QString Example(const Rule& rule)
{
    const QString buy = mdlListRows::UpToTwo(rule.buyQty);
    const QString free = mdlListRows::UpToTwo(rule.freeQty);
    if (rule.mode == kRatio)
        return QStringLiteral("Buy %1 get %2 (repeats)").arg(buy, free);
    return QStringLiteral("Exactly %1 = %2 free").arg(buy, free);
}

bool AddRule(int productId, const Rule& rule, QString* message)
{
    if (productId <= 0)
        return Refuse(QStringLiteral("Load a product first."), message);
    // Evaluated from left to right and stopped at the first refusal, so `message` holds that one
    // only. The `true` asks for the right to add; UpdateRule passes `false`.
    if (!QuantitiesAboveZero(rule, message) || !mdlProductEditing::MayWrite(true, message) || !MaySetFreeIssue(message))
        return false;
    const QString label = QStringLiteral("Add error: ");
    // The product id comes from the caller, so it is checked against the tenant before a rule is
    // attached to it.
    if (!mdlProductEditing::IsTenantProduct(productId))
        return Failed(label, QStringLiteral("The product no longer exists."), message);
    QString error;
    // Insert returns the new rule's id, and anything not above 0 is a failure. The two zeros in
    // the audit data stand where UpdateRule passes the rule's id, which does not exist before the
    // insert.
    return mdlAuditedWrite::Insert(
               QStringLiteral("INSERT INTO tbl_ProductFreeIssue (BuyQty, FreeQty, Mode, FreeProductID, ValidFrom, "
                              "ValidTo, Notes, TenantID, ProductID, IsActive, CreatedBy, CreatedDate) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
               Values(rule) + QVariantList{gTenantID, productId, gUserID, db::NowText()}, QStringLiteral("FreeIssueID"),
               {kTable, QStringLiteral("INSERT"), 0, 0, Description(rule, productId)}, &error)
            > 0
        || Failed(label, error, message);
}

bool UpdateRule(const Rule& rule, QString* message)
{
    if (rule.id <= 0)
        return Refuse(QStringLiteral("Select a rule first."), message);
    if (!QuantitiesAboveZero(rule, message) || !mdlProductEditing::MayWrite(false, message) || !MaySetFreeIssue(message))
        return false;
    QString error;
    // Sets only the rule's own seven columns; its product and its active state stay as they are.
    // The tenant in the WHERE clause makes another tenant's rule count as not found.
    const auto outcome = mdlAuditedWrite::WriteExisting(
        QStringLiteral("UPDATE tbl_ProductFreeIssue SET BuyQty = ?, FreeQty = ?, Mode = ?, FreeProductID = ?, "
                       "ValidFrom = ?, ValidTo = ?, Notes = ? WHERE FreeIssueID = ? AND TenantID = ?"),
        Values(rule) + QVariantList{rule.id, gTenantID},
        {kTable, QStringLiteral("UPDATE"), rule.id, rule.id, QStringLiteral("Free issue rule changed: ") + Example(rule)},
        &error);
    // Gone means that no such row was there to change, which is not a database error, so it gets a
    // text of its own before the common failure path.
    if (outcome == mdlAuditedWrite::Outcome::Gone)
        error = QStringLiteral("The rule no longer exists.");
    return outcome == mdlAuditedWrite::Outcome::Written || Failed(QStringLiteral("Update error: "), error, message);
}

// Takes the rule out of ListRules by deactivating its row. The same id is passed twice: once as
// the parameter of the condition, once for the audit row.
bool RemoveRule(int ruleId, QString* message)
{
    return mdlProductEditing::Deactivate(kTable, QStringLiteral("FreeIssueID = ?"), {ruleId}, ruleId,
                                         QStringLiteral("Free issue rule removed"), message);
}

} // namespace mdlFreeIssueRules
