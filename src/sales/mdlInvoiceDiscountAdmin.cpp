/*
 * Lists, loads and writes the invoice discount rules of the current tenant for an editor that
 * holds every number as text. Add and Update both pass through DiscountRuleValues, which turns the
 * typed texts into checked column values or a message; only a complete set goes on to
 * mdlSalesRuleStore, which does the writing. Load goes the other way and turns a stored row back
 * into texts. List runs its own query and formats for display only.
 */
#include "sales/mdlInvoiceDiscountAdmin.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductEditing.h"
#include <limits>

namespace mdlInvoiceDiscountAdmin {

namespace {

// Table, key column and the permission a write needs; Load, Add, Update and Delete all share this
// one description.
const mdlSalesRuleStore::RuleTable kDiscountRules{"tbl_InvoiceDiscountRule", "RuleID", "SETTINGS_EDIT", "CreatedBy"};

// Gives nullopt when a check fails, with the reason left in message through the Reader. Both
// writes use it, so a new column has to be added here, and in Load, or an edit would not carry it.
std::optional<mdlSalesRuleStore::Values> DiscountRuleValues(const DiscountRule& rule, QString* message)
{
    const QString name = rule.name.trimmed();
    mdlSalesRuleStore::Reader read(message);
    read.Required(name, QStringLiteral("Enter a name."));
    read.Required(rule.discountValue, QStringLiteral("Disc value must be numeric."));
    // The accepted range depends on the discount type, so type and value are checked together.
    const Currency discount =
        read.Number(rule.discountValue, mdlSalesRuleStore::Discount(rule.discountType, QStringLiteral("Disc value")));
    const Currency minQty = read.Number(rule.minQty, mdlSalesRuleStore::NonNegative(QStringLiteral("Min Qty")));
    // The upper bound is the largest int, because the count is held as one.
    const int minItems = read.Whole(rule.minItems, {QStringLiteral("Min # Items"), Currency(),
                                                    Currency::FromUnits(std::numeric_limits<int>::max()), Currency()});
    const Currency minTotal = read.Number(rule.minTotal, mdlSalesRuleStore::NonNegative(QStringLiteral("Min Total")));
    const int priority = read.Whole(rule.priority, mdlSalesRuleStore::Priority(1));
    // Asked once after all the reads; until then the numbers above may come from input that was
    // refused.
    if (!read.Ok())
        return std::nullopt;
    mdlSalesRuleStore::Values values;
    values.Add("RuleName", name);
    values.Add("MinQty", QVariant::fromValue(minQty));
    values.Add("MinItems", minItems);
    values.Add("MinTotal", QVariant::fromValue(minTotal));
    values.Add("DiscountType", rule.discountType);
    values.Add("DiscountValue", QVariant::fromValue(discount));
    values.Add("AppliesTo", rule.appliesTo);
    values.Add("Priority", priority);
    // A day that is not set is stored as NULL, which leaves that end of the period open.
    values.Add("ValidFrom", mdlProductEditing::DayOrNull(rule.validFrom));
    values.Add("ValidTo", mdlProductEditing::DayOrNull(rule.validTo));
    return values;
}

} // namespace

// The order must match the cells List appends, as they are paired by position. The flag is true on
// the numeric columns.
QList<mdlListRows::Column> Columns()
{
    return {{QStringLiteral("Name"), false, 2800},      {QStringLiteral("Min Qty"), true, 1200},
            {QStringLiteral("Min Items"), true, 1200},  {QStringLiteral("Min Total"), true, 1300},
            {QStringLiteral("Disc Type"), false, 1300}, {QStringLiteral("Value"), true, 1200},
            {QStringLiteral("Applies"), false, 1200},   {QStringLiteral("Priority"), true, 1000}};
}

bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error)
{
    // Cleared before the query, so a failed read leaves an empty list and not the previous rows.
    rows->clear();
    // A NULL IsActive counts as active, and a NULL Priority sorts and shows as 1, the same default
    // Load gives.
    auto rs = gConn.Query(
        QStringLiteral("SELECT RuleID, RuleName, MinQty, COALESCE(MinItems, 0) AS MinItems, MinTotal, DiscountType, "
                       "DiscountValue, COALESCE(AppliesTo, 'BOTH') AS AppliesTo, COALESCE(Priority, 1) AS Priority "
                       "FROM tbl_InvoiceDiscountRule WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 "
                       "ORDER BY COALESCE(Priority, 1) DESC, RuleName, RuleID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        rows->append({r.Int(QStringLiteral("RuleID")),
                      {r.Text(QStringLiteral("RuleName")), mdlListRows::GroupedUpToTwo(r.Money(QStringLiteral("MinQty"))),
                       QString::number(r.Int(QStringLiteral("MinItems"))),
                       mdlListRows::Money(r.Money(QStringLiteral("MinTotal"))), r.Text(QStringLiteral("DiscountType")),
                       mdlListRows::Money(r.Money(QStringLiteral("DiscountValue"))), r.Text(QStringLiteral("AppliesTo")),
                       QString::number(r.Int(QStringLiteral("Priority")))}});
    return true;
}

std::optional<DiscountRule> Load(int ruleId)
{
    const auto rs = mdlSalesRuleStore::LoadRow(kDiscountRules, ruleId);
    if (!rs)
        return std::nullopt;
    // The fields are filled by position, so this order must follow the members of DiscountRule.
    // Numbers are written plain, without the grouping used for display, as they go into the editor
    // and come back through the Reader.
    return DiscountRule{rs->Text(QStringLiteral("RuleName")),
                        mdlListRows::Plain(rs->Money(QStringLiteral("MinQty"))),
                        QString::number(rs->Int(QStringLiteral("MinItems"))),
                        mdlListRows::Plain(rs->Money(QStringLiteral("MinTotal"))),
                        rs->Text(QStringLiteral("DiscountType")),
                        mdlListRows::Plain(rs->Money(QStringLiteral("DiscountValue"))),
                        rs->Text(QStringLiteral("AppliesTo"), QStringLiteral("BOTH")),
                        QString::number(rs->IsNull(QStringLiteral("Priority")) ? 1 : rs->Int(QStringLiteral("Priority"))),
                        mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidFrom")),
                        mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidTo"))};
}

int Add(const DiscountRule& rule, QString* message)
{
    const auto values = DiscountRuleValues(rule, message);
    // 0 stands for no rule added; when the values were refused, the store is not called at all.
    return values ? mdlSalesRuleStore::Insert(kDiscountRules, *values,
                                              QStringLiteral("Invoice discount rule added: ") + rule.name.trimmed(), message)
                  : 0;
}

bool Update(int ruleId, const DiscountRule& rule, QString* message)
{
    const auto values = DiscountRuleValues(rule, message);
    // The && keeps a refused edit from reaching the store, so the stored rule stays as it was.
    return values
        && mdlSalesRuleStore::Update(kDiscountRules, ruleId, *values,
                                     QStringLiteral("Invoice discount rule updated: ") + rule.name.trimmed(), message);
}

bool Delete(int ruleId, QString* message)
{
    // List reads active rows only, so the rule leaves the screen while its row stays in the table.
    return mdlSalesRuleStore::Deactivate(kDiscountRules, ruleId, QStringLiteral("Invoice discount rule deleted"), message);
}

} // namespace mdlInvoiceDiscountAdmin
