/*
 * Reads and writes the tenant's price groups and their product rules, turning stored amounts into
 * display text on the way out and typed text into checked amounts on the way in. A save tests the
 * input first, then the rights, and only then touches the database, so a user without the rights
 * still hears about a bad field first. Refusals go through one helper that fills the message and
 * the fault together. Nothing is deleted: switching off sets IsActive to 0, and the lists read a
 * NULL flag as active.
 */
#include "mdlPriceGroup.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlListRows.h"
#include "pricing/mdlProductPricing.h"
#include "services/mdlPermission.h"
#include <QDate>

namespace mdlPriceGroup {

namespace {

// Upper limit of both percentages; doubled in SaveGroup it also serves as a value certain to be
// out of range.
const Currency kHundredPct = Currency::FromUnits(100);

// Returning false lets a caller refuse in one return statement. In SaveGroup, which returns an
// int, that false becomes 0, its failure result.
bool RefuseGroupWrite(const QString& text, Fault kind, QString* message, Fault* fault)
{
    *message = text;
    *fault = kind;
    return false;
}

// The refusal runs only when the rights check fails, so message and fault stay untouched for a
// permitted user.
bool MayEditGroups(QString* message, Fault* fault)
{
    QString why;
    return MayChangeGroups(&why) || RefuseGroupWrite(why, Fault::Right, message, fault);
}

// Runs one write statement. On failure the label is put before the database's own error text and
// the fault becomes Database; on success neither output is written.
bool RunGroupWrite(const QString& label, const QString& sql, const QVariantList& params, QString* message, Fault* fault)
{
    QString error;
    return gConn.Execute(sql, params, &error) || RefuseGroupWrite(label + error, Fault::Database, message, fault);
}

// A value above 0, else NULL.
QVariant PositiveOrNullValue(const Currency& value)
{
    return value > Currency() ? QVariant::fromValue(value) : QVariant();
}

// Amounts in money ask for the grouped form; percentages take the plain form with two decimals, so
// 7.5 shows as "7.50". Zero and negative values both show as a dash.
QString PositiveOrDashText(const Currency& value, bool grouped)
{
    if (value <= Currency())
        return QStringLiteral("-");
    return grouped ? value.Format() : value.Round(2).ToString(2);
}

} // namespace

bool MayChangeGroups(QString* why)
{
    // Both rights are needed. The second is not checked once the first has failed, so the reason
    // is about the first right refused.
    return mdlPermission::CheckAction(QStringLiteral("PRODUCT_EDIT"), why)
        && mdlPermission::CheckRight(mdlProductPricing::kPriceRight,
                                     QStringLiteral("A price group's discount and special prices"), why);
}

bool ListGroups(QList<GroupRow>* groups, QString* error)
{
    // Cleared before the query, so a failed read leaves an empty list and not the rows of an
    // earlier call.
    groups->clear();
    // The rule count is a subquery, so a group without active rules still appears, with 0. A NULL
    // priority sorts as 0, and GroupID settles equal names so that the order is stable.
    auto rs = gConn.Query(
        QStringLiteral("SELECT g.GroupID, g.GroupCode, g.GroupName, g.Description, g.DefaultDiscountPct, g.Priority, "
                       "COALESCE(g.IsActive, 1) AS Active, (SELECT COUNT(*) FROM tbl_PriceGroupRule r "
                       "WHERE r.TenantID = g.TenantID AND r.GroupID = g.GroupID AND COALESCE(r.IsActive, 1) = 1) AS Rules "
                       "FROM tbl_PriceGroup g WHERE g.TenantID = ? ORDER BY COALESCE(g.Priority, 0), g.GroupName, g.GroupID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        groups->append({r.Int(QStringLiteral("GroupID")), r.Text(QStringLiteral("GroupCode")),
                        r.Text(QStringLiteral("GroupName")), r.Text(QStringLiteral("Description")),
                        r.Money(QStringLiteral("DefaultDiscountPct")).Round(2).ToString(2),
                        QString::number(r.Int(QStringLiteral("Priority"))), r.Int(QStringLiteral("Active")) != 0,
                        r.Int(QStringLiteral("Rules"))});
    return true;
}

bool ListRules(int groupID, QList<RuleRow>* rules, QString* error)
{
    rules->clear();
    // No group chosen is not an error: the list stays empty and no query is run.
    if (groupID < 1)
        return true;
    // The inner join drops a rule whose product is not among the tenant's, whereas the count in
    // ListGroups looks at the rules alone.
    auto rs = gConn.Query(
        QStringLiteral("SELECT r.RuleID, p.ProductCode, p.ProductName, r.SpecialPrice, r.DiscountPct, r.DiscountAmount, "
                       "r.CreatedDate FROM tbl_PriceGroupRule r JOIN tbl_Product p ON p.ProductID = r.ProductID "
                       "AND p.TenantID = r.TenantID WHERE r.TenantID = ? AND r.GroupID = ? "
                       "AND COALESCE(r.IsActive, 1) = 1 ORDER BY p.ProductName, r.RuleID"),
        {gTenantID, groupID}, error);
    if (!rs)
        return false;
    // Taken once before the loop, so the dates of the whole list are judged against the same day.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rules->append({r.Int(QStringLiteral("RuleID")), r.Text(QStringLiteral("ProductCode")),
                       r.Text(QStringLiteral("ProductName")), PositiveOrDashText(r.Money(QStringLiteral("SpecialPrice")), true),
                       PositiveOrDashText(r.Money(QStringLiteral("DiscountPct")), false),
                       PositiveOrDashText(r.Money(QStringLiteral("DiscountAmount")), true),
                       mdlListRows::Date(r.Text(QStringLiteral("CreatedDate")), today)});
    return true;
}

int SaveGroup(const GroupInput& input, QString* message, Fault* fault)
{
    const QString code = input.code.trimmed();
    const QString name = input.name.trimmed();
    if (code.isEmpty())
        return RefuseGroupWrite(QStringLiteral("Code is required"), Fault::Code, message, fault);
    if (name.isEmpty())
        return RefuseGroupWrite(QStringLiteral("Name is required"), Fault::Name, message, fault);
    // Too large for money is out of range as well.
    const Currency defaultPct = TypedAmount::Leading(input.defaultPct).value_or(kHundredPct + kHundredPct);
    // A number too large to hold arrives here as 200 and fails the upper bound. The test comes
    // before the rounding to two decimals done for storage.
    if (defaultPct < Currency() || defaultPct > kHundredPct)
        return RefuseGroupWrite(QStringLiteral("Default Disc % must be from 0 to 100."), Fault::DefaultDiscount, message, fault);
    // A priority is a count: a fraction or a text is refused, never rounded to another rank.
    const std::optional<Currency> priority = TypedAmount::Whole(input.priority);
    // A fraction shows itself by changing when rounded to no decimals, as 2.5 does. The limits of
    // one million either way also keep the later conversion to int within range; beyond them the
    // same message is given.
    if (!priority || priority->Round(0) != *priority || *priority > Currency::FromUnits(1000000)
        || *priority < Currency::FromUnits(-1000000))
        return RefuseGroupWrite(QStringLiteral("Priority must be a whole number."), Fault::Priority, message, fault);
    if (!MayEditGroups(message, fault))
        return 0;
    // The order matches the first six placeholders of both the INSERT and the UPDATE below, so the
    // three must change together. Dividing the raw priority by the raw value of one unit gives the
    // plain integer: with four decimals held, 3 is 30000 / 10000.
    const QVariantList values{code, name, input.description.trimmed(), QVariant::fromValue(defaultPct.Round(2)),
                              int(priority->Raw() / Currency::FromUnits(1).Raw()), input.active ? 1 : 0};
    if (input.groupID < 1) {
        QString error;
        const qint64 id = gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_PriceGroup (GroupCode, GroupName, Description, DefaultDiscountPct, Priority, "
                           "IsActive, TenantID, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{gTenantID, db::NowText()}, QStringLiteral("GroupID"), &error);
        // An id of 0 or below counts as a failed insert.
        if (id <= 0)
            RefuseGroupWrite(QStringLiteral("Save error: ") + error, Fault::Database, message, fault);
        return int(id);
    }
    // The tenant in the WHERE clause keeps an id of another tenant from being changed. CreatedDate
    // is left as it was.
    return RunGroupWrite(QStringLiteral("Save error: "),
               QStringLiteral("UPDATE tbl_PriceGroup SET GroupCode = ?, GroupName = ?, Description = ?, "
                              "DefaultDiscountPct = ?, Priority = ?, IsActive = ? WHERE GroupID = ? AND TenantID = ?"),
               values + QVariantList{input.groupID, gTenantID}, message, fault)
             ? input.groupID
             : 0;
}

bool DeactivateGroup(int groupID, QString* message)
{
    // Needed by the shared helpers but not passed on: the caller of this method gets the message
    // alone.
    Fault fault = Fault::None;
    return MayEditGroups(message, &fault)
        && RunGroupWrite(QStringLiteral("Delete error: "),
               QStringLiteral("UPDATE tbl_PriceGroup SET IsActive = 0 WHERE GroupID = ? AND TenantID = ?"),
               {groupID, gTenantID}, message, &fault);
}

bool SaveRule(const RuleInput& input, QString* message, Fault* fault)
{
    if (input.groupID <= 0)
        return RefuseGroupWrite(QStringLiteral("Select a group first (click a row in the top list)."), Fault::Group, message, fault);
    if (input.productID <= 0)
        return RefuseGroupWrite(QStringLiteral("Pick a product first."), Fault::Product, message, fault);
    // Text without a leading number reads as 0, so an empty result here means a number too large
    // for money.
    const std::optional<Currency> typedPrice = TypedAmount::Leading(input.price);
    const std::optional<Currency> typedPct = TypedAmount::Leading(input.pct);
    const std::optional<Currency> typedAmount = TypedAmount::Leading(input.amount);
    if (!typedPrice || !typedPct || !typedAmount)
        return RefuseGroupWrite(QStringLiteral("The amount is too large."), Fault::RuleValues, message, fault);
    const Currency price = *typedPrice;
    // Rounded before the tests below, so a percentage that rounds to 0.00 counts as not entered
    // and one that rounds to 100.00 is within the limit.
    const Currency pct = typedPct->Round(2);
    const Currency amount = *typedAmount;
    // A negative value counts as not entered. Next to a value above 0 it does not stop the save
    // and is stored as NULL.
    if (price <= Currency() && pct <= Currency() && amount <= Currency())
        return RefuseGroupWrite(QStringLiteral("Enter at least one: Special Price, Discount %, or Discount Amount"),
                      Fault::RuleValues, message, fault);
    if (pct > kHundredPct)
        return RefuseGroupWrite(QStringLiteral("Discount % must be at most 100."), Fault::RuleValues, message, fault);
    if (!MayEditGroups(message, fault))
        return false;
    const QVariantList values{PositiveOrNullValue(price), PositiveOrNullValue(pct), PositiveOrNullValue(amount)};
    // A new rule starts active and is tied to its group and product here. The UPDATE further down
    // changes the three values alone, so editing a rule never moves it to another group or
    // product.
    if (input.ruleID < 1)
        return RunGroupWrite(QStringLiteral("Save rule error: "),
                   QStringLiteral("INSERT INTO tbl_PriceGroupRule (SpecialPrice, DiscountPct, DiscountAmount, TenantID, "
                                  "GroupID, ProductID, IsActive, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                   values + QVariantList{gTenantID, input.groupID, input.productID, db::NowText()}, message, fault);
    return RunGroupWrite(QStringLiteral("Save rule error: "),
               QStringLiteral("UPDATE tbl_PriceGroupRule SET SpecialPrice = ?, DiscountPct = ?, DiscountAmount = ? "
                              "WHERE RuleID = ? AND TenantID = ?"),
               values + QVariantList{input.ruleID, gTenantID}, message, fault);
}

bool RemoveRule(int ruleID, QString* message)
{
    // As in DeactivateGroup, the fault only serves the helpers and is dropped.
    Fault fault = Fault::None;
    return MayEditGroups(message, &fault)
        && RunGroupWrite(QStringLiteral("Remove error: "),
               QStringLiteral("UPDATE tbl_PriceGroupRule SET IsActive = 0 WHERE RuleID = ? AND TenantID = ?"),
               {ruleID, gTenantID}, message, &fault);
}

std::optional<ProductRef> ProductByCode(const QString& code)
{
    // When several products share the code, the lowest ProductID wins. The code is compared as
    // passed, without trimming.
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID, ProductCode, ProductName FROM tbl_Product "
                                         "WHERE TenantID = ? AND ProductCode = ? ORDER BY ProductID LIMIT 1"),
                          {gTenantID, code});
    // A failed query and an unknown code give the same empty result.
    if (!rs || rs->Eof())
        return std::nullopt;
    return ProductRef{rs->Int(QStringLiteral("ProductID")),
                      rs->Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ") + rs->Text(QStringLiteral("ProductName"))};
}

} // namespace mdlPriceGroup
