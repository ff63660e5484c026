/*
 * Lists, loads and writes the item charge rules of the current tenant, with the numbers passing as
 * text between the editor and the table. Add and Update send the typed charge through
 * ItemChargeValues, which checks it and builds the column values, and then hand them to
 * mdlSalesRuleStore. List joins the products so that a rule on one product can be shown by name.
 * What is saved here is later compared as text when charges are worked out, so the form in which a
 * scope is stored matters.
 */
#include "sales/mdlItemChargeAdmin.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductEditing.h"

namespace mdlItemChargeAdmin {

namespace {

const mdlSalesRuleStore::RuleTable kItemCharges{"tbl_ItemCharge", "ItemChargeID", "PRODUCT_EDIT", "CreatedBy"};

// Ignores case and outer spaces, so "percent " counts too. It decides both the upper limit of a
// typed value and the percent sign in the list.
bool IsPercentType(const QString& type)
{
    return type.trimmed().toUpper() == QLatin1String("PERCENT");
}

// Returns nullopt with the reason in message when a check fails. Every stored column of a charge
// is set here, for new and edited rules alike.
std::optional<mdlSalesRuleStore::Values> ItemChargeValues(const Charge& charge, QString* message)
{
    const QString name = charge.name.trimmed();
    mdlSalesRuleStore::Reader read(message);
    read.Required(name, QStringLiteral("Enter a name."));
    // A new Charge starts with an empty value, so a field left untouched is refused here instead
    // of being read as a number.
    read.Required(charge.chargeValue, QStringLiteral("Charge value must be numeric."));
    // Zero is the lowest value for both types. The highest is the percentage limit for PERCENT,
    // and for a fixed amount what the decimal column can hold.
    const Currency value = read.Number(
        charge.chargeValue,
        {QStringLiteral("Charge value"), Currency(),
         IsPercentType(charge.chargeType) ? mdlSalesRuleStore::PercentMax() : mdlSalesRuleStore::DecimalColumnMax(),
         Currency(), QStringLiteral("Charge value must be numeric.")});
    const int priority = read.Whole(charge.priority, mdlSalesRuleStore::Priority(1));
    if (!read.Ok())
        return std::nullopt;
    mdlSalesRuleStore::Values values;
    values.Add("ChargeName", name);
    values.Add("ScopeType", charge.scopeType);
    // Trimmed because the match is exact: a product rule applies only when this text is the id as
    // written, so "12 " would fit no product, neither in the list's join nor when charges are
    // worked out.
    values.Add("ScopeValue", charge.scopeValue.trimmed());
    values.Add("ChargeType", charge.chargeType);
    values.Add("ChargeValue", QVariant::fromValue(value));
    values.Add("AppliesTo", charge.appliesTo);
    values.Add("Priority", priority);
    values.Add("ValidFrom", mdlProductEditing::DayOrNull(charge.validFrom));
    values.Add("ValidTo", mdlProductEditing::DayOrNull(charge.validTo));
    values.Add("ExemptWholesale", charge.exemptWholesale ? 1 : 0);
    return values;
}

// The "Value" column: a product scope by the product's name where it has one.
QString ItemChargeScopeText(const QString& scopeType, const QString& scopeValue, const QString& productName)
{
    // For product 12 named Tea this gives "Tea (#12)"; when no product was joined, the stored
    // value is shown as it is.
    const QString scope = scopeType.toUpper();
    if (scope == QLatin1String("ALL"))
        return QStringLiteral("(all products)");
    // The scope is tested as well as the name, because a category called "12" would also be joined
    // to product 12 and must not be shown as that product.
    if (scope == QLatin1String("PRODUCT") && !productName.isEmpty())
        return productName + QStringLiteral(" (#") + scopeValue + QLatin1Char(')');
    return scopeValue;
}

} // namespace

QStringList ScopeTypes()
{
    return {QStringLiteral("ALL"), QStringLiteral("PRODUCT"), QStringLiteral("CATEGORY")};
}

QStringList ChargeTypes()
{
    return {QStringLiteral("FIXED"), QStringLiteral("PERCENT")};
}

// Ten columns in the order of the cells List appends; the two must change together.
QList<mdlListRows::Column> Columns()
{
    return {{QStringLiteral("Name"), false, 2800},       {QStringLiteral("Scope"), false, 1200},
            {QStringLiteral("Value"), false, 1800},      {QStringLiteral("Type"), false, 1000},
            {QStringLiteral("Charge"), true, 1300},      {QStringLiteral("Applies"), false, 900},
            {QStringLiteral("Valid From"), false, 1300}, {QStringLiteral("Valid To"), false, 1300},
            {QStringLiteral("WS-Exempt"), false, 1000},  {QStringLiteral("Pri"), true, 500}};
}

bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error)
{
    // The caller's rows are dropped first, so after a failure there are none.
    rows->clear();
    // The product id is cast to text and not ScopeValue to a number, as that column also holds
    // category names, which no cast could turn into an id. The LEFT JOIN keeps rules that name no
    // product.
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.ItemChargeID, c.ChargeName, c.ScopeType, COALESCE(c.ScopeValue, '') AS ScopeValue, "
                       "c.ChargeType, c.ChargeValue, c.AppliesTo, c.ValidFrom, c.ValidTo, "
                       "COALESCE(c.ExemptWholesale, 0) AS ExemptWholesale, COALESCE(c.Priority, 1) AS Priority, "
                       "COALESCE(p.ProductName, '') AS ProductName FROM tbl_ItemCharge c "
                       "LEFT JOIN tbl_Product p ON p.TenantID = c.TenantID AND CAST(p.ProductID AS TEXT) = c.ScopeValue "
                       "WHERE c.TenantID = ? AND COALESCE(c.IsActive, 1) = 1 "
                       "ORDER BY COALESCE(c.Priority, 1) DESC, c.ChargeName, c.ItemChargeID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext()) {
        const QString type = r.Text(QStringLiteral("ChargeType"));
        rows->append({r.Int(QStringLiteral("ItemChargeID")),
                      {r.Text(QStringLiteral("ChargeName")), r.Text(QStringLiteral("ScopeType")),
                       ItemChargeScopeText(r.Text(QStringLiteral("ScopeType")), r.Text(QStringLiteral("ScopeValue")),
                                           r.Text(QStringLiteral("ProductName"))),
                       type,
                       mdlListRows::Money(r.Money(QStringLiteral("ChargeValue")))
                           + (IsPercentType(type) ? QStringLiteral("%") : QString()),
                       r.Text(QStringLiteral("AppliesTo")),
                       mdlProductEditing::DayOrDash(mdlProductEditing::StoredDay(r, QStringLiteral("ValidFrom"))),
                       mdlProductEditing::DayOrDash(mdlProductEditing::StoredDay(r, QStringLiteral("ValidTo"))),
                       r.Int(QStringLiteral("ExemptWholesale")) != 0 ? QStringLiteral("Yes") : QString(),
                       QString::number(r.Int(QStringLiteral("Priority")))}});
    }
    return true;
}

std::optional<Charge> Load(int chargeId)
{
    const auto rs = mdlSalesRuleStore::LoadRow(kItemCharges, chargeId);
    if (!rs)
        return std::nullopt;
    // Positional, so it must keep the member order of Charge. A NULL priority loads as 1, as the
    // list shows it, and saving the rule then stores that 1.
    return Charge{rs->Text(QStringLiteral("ChargeName")),
                  rs->Text(QStringLiteral("ScopeType")),
                  rs->Text(QStringLiteral("ScopeValue")),
                  rs->Text(QStringLiteral("ChargeType")),
                  mdlListRows::Plain(rs->Money(QStringLiteral("ChargeValue"))),
                  rs->Text(QStringLiteral("AppliesTo")),
                  QString::number(rs->IsNull(QStringLiteral("Priority")) ? 1 : rs->Int(QStringLiteral("Priority"))),
                  mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidFrom")),
                  mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidTo")),
                  rs->Int(QStringLiteral("ExemptWholesale")) != 0};
}

int Add(const Charge& charge, QString* message)
{
    const auto values = ItemChargeValues(charge, message);
    // Gives 0 without calling the store when the charge was refused; message then holds the
    // reason.
    return values ? mdlSalesRuleStore::Insert(kItemCharges, *values,
                                              QStringLiteral("Item charge added: ") + charge.name.trimmed(), message)
                  : 0;
}

bool Update(int chargeId, const Charge& charge, QString* message)
{
    const auto values = ItemChargeValues(charge, message);
    // Refused input stops at the first operand, before anything is written.
    return values
        && mdlSalesRuleStore::Update(kItemCharges, chargeId, *values,
                                     QStringLiteral("Item charge updated: ") + charge.name.trimmed(), message);
}

bool Delete(int chargeId, QString* message)
{
    // Only the active flag is meant to change, so the charge's row remains and List's filter hides
    // it.
    return mdlSalesRuleStore::Deactivate(kItemCharges, chargeId, QStringLiteral("Item charge deleted"), message);
}

} // namespace mdlItemChargeAdmin
