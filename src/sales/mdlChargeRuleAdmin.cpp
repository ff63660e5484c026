/*
 * Lists, loads and saves the tenant's charge rules for their editor. Add and Update both send the
 * typed text through ChargeRuleValues, which checks it and turns it into column values, and only
 * then call mdlSalesRuleStore to write them. List and Load go the other way and turn stored
 * amounts into text, and Delete passes only the id to the store.
 */
#include "sales/mdlChargeRuleAdmin.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlChargeRuleAdmin {

namespace {

const mdlSalesRuleStore::RuleTable kChargeRules{"tbl_ChargeRule", "ChargeRuleID", "SETTINGS_EDIT", "CreatedBy"};

// Reads every field before asking Ok() once at the end. The reader holds the caller's message, so
// a refused rule returns nothing and the caller has no text of its own to add.
std::optional<mdlSalesRuleStore::Values> ChargeRuleValues(const ChargeRule& rule, QString* message)
{
    const QString name = rule.name.trimmed();
    const bool percent = rule.chargeType.trimmed().toUpper() == QLatin1String("PERCENT");
    mdlSalesRuleStore::Reader read(message);
    read.Required(name, QStringLiteral("Enter a name."));
    read.Required(rule.value, QStringLiteral("Value must be numeric."));
    // The ceiling depends on the type: a percentage stops at PercentMax(), any other type at what
    // the column can hold. The type is trimmed and upper-cased for this test, so "percent" gets
    // the percentage limit too.
    const Currency value = read.Number(
        rule.value, {QStringLiteral("Value"), Currency(),
                     percent ? mdlSalesRuleStore::PercentMax() : mdlSalesRuleStore::DecimalColumnMax(), Currency(),
                     QStringLiteral("Value must be numeric.")});
    const Currency minTotal = read.Number(rule.minTotal, mdlSalesRuleStore::NonNegative(QStringLiteral("Min Total")));
    if (!read.Ok())
        return std::nullopt;
    mdlSalesRuleStore::Values values;
    values.Add("ChargeName", name);
    values.Add("ChargeType", rule.chargeType);
    values.Add("ChargeValue", QVariant::fromValue(value));
    values.Add("AppliesTo", rule.appliesTo);
    values.Add("MinInvoiceTotal", QVariant::fromValue(minTotal));
    values.Add("IsAutomatic", rule.automatic ? 1 : 0);
    return values;
}

} // namespace

QStringList ChargeTypes()
{
    return {QStringLiteral("FIXED"), QStringLiteral("PERCENT")};
}

QList<mdlListRows::Column> Columns()
{
    // List fills its cells in this order, so a column added or moved here must change there as
    // well.
    return {{QStringLiteral("Name"), false, 3000},       {QStringLiteral("Type"), false, 1300},
            {QStringLiteral("Value"), true, 1500},       {QStringLiteral("Applies To"), false, 1500},
            {QStringLiteral("Min Total"), true, 1500},   {QStringLiteral("Auto"), false, 1000}};
}

bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error)
{
    rows->clear();
    // A NULL IsActive or IsAutomatic counts as set, as it does when the rules are applied to a
    // document. The id after the name keeps rules of the same name in a fixed order.
    auto rs = gConn.Query(QStringLiteral("SELECT ChargeRuleID, ChargeName, ChargeType, ChargeValue, AppliesTo, "
                                         "MinInvoiceTotal, COALESCE(IsAutomatic, 1) AS IsAutomatic FROM tbl_ChargeRule "
                                         "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 ORDER BY ChargeName, ChargeRuleID"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        rows->append({r.Int(QStringLiteral("ChargeRuleID")),
                      {r.Text(QStringLiteral("ChargeName")), r.Text(QStringLiteral("ChargeType")),
                       mdlListRows::Money(r.Money(QStringLiteral("ChargeValue"))), r.Text(QStringLiteral("AppliesTo")),
                       mdlListRows::Money(r.Money(QStringLiteral("MinInvoiceTotal"))),
                       r.Int(QStringLiteral("IsAutomatic")) != 0 ? QStringLiteral("Yes") : QStringLiteral("No")}});
    return true;
}

std::optional<ChargeRule> Load(int ruleId)
{
    const auto rs = mdlSalesRuleStore::LoadRow(kChargeRules, ruleId);
    if (!rs)
        return std::nullopt;
    // The editor gets its amounts from Plain rather than the list's Money, and ChargeRuleValues
    // parses that text again on the next save. A NULL IsAutomatic loads as true, in line with
    // List.
    return ChargeRule{rs->Text(QStringLiteral("ChargeName")), rs->Text(QStringLiteral("ChargeType")),
                      mdlListRows::Plain(rs->Money(QStringLiteral("ChargeValue"))), rs->Text(QStringLiteral("AppliesTo")),
                      mdlListRows::Plain(rs->Money(QStringLiteral("MinInvoiceTotal"))),
                      rs->IsNull(QStringLiteral("IsAutomatic")) || rs->Int(QStringLiteral("IsAutomatic")) != 0};
}

int Add(const ChargeRule& rule, QString* message)
{
    // A refused rule never reaches the store; the 0 tells the caller to show the message.
    const auto values = ChargeRuleValues(rule, message);
    return values ? mdlSalesRuleStore::Insert(kChargeRules, *values,
                                              QStringLiteral("Charge rule added: ") + rule.name.trimmed(), message)
                  : 0;
}

bool Update(int ruleId, const ChargeRule& rule, QString* message)
{
    const auto values = ChargeRuleValues(rule, message);
    return values
        && mdlSalesRuleStore::Update(kChargeRules, ruleId, *values,
                                     QStringLiteral("Charge rule updated: ") + rule.name.trimmed(), message);
}

bool Delete(int ruleId, QString* message)
{
    // List selects active rules only, so the rule drops out of it once deactivated.
    return mdlSalesRuleStore::Deactivate(kChargeRules, ruleId, QStringLiteral("Charge rule deleted"), message);
}

} // namespace mdlChargeRuleAdmin
