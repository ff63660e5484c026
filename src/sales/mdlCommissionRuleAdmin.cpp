/*
 * Lists, loads and saves the commission rules, each with a scope, an optional salesman, product or
 * category, minimums, a rate and a priority. Text from the editor passes through
 * CommissionRuleValues on both Add and Update, and the store writes the result only if every field
 * was accepted. Load does the reverse and also looks up the names that go with the stored ids. The
 * rules are only maintained here; no commission is calculated.
 */
#include "sales/mdlCommissionRuleAdmin.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlCommissionRuleAdmin {

namespace {

const mdlSalesRuleStore::RuleTable kCommissionRules{"tbl_CommissionRule", "RuleID", "SETTINGS_EDIT", nullptr};

// Returns nothing when any field is refused, with the reason left in the message through the
// reader. All fields are read first and Ok() is asked once, so no partly checked set of values can
// get out.
std::optional<mdlSalesRuleStore::Values> CommissionRuleValues(const Rule& rule, QString* message)
{
    const QString name = rule.name.trimmed();
    mdlSalesRuleStore::Reader read(message);
    read.Required(name, QStringLiteral("Rule name required."));
    // Required and Number share one wording, so an empty rate and an unreadable one are refused
    // with the same text.
    read.Required(rule.percent, QStringLiteral("Rate must be numeric."));
    const Currency percent = read.Number(rule.percent, {QStringLiteral("% Rate"), Currency(), mdlSalesRuleStore::PercentMax(),
                                                        Currency(), QStringLiteral("Rate must be numeric.")});
    const Currency minQty = read.Number(rule.minQty, mdlSalesRuleStore::NonNegative(QStringLiteral("Min Qty")));
    const Currency minAmount = read.Number(rule.minAmount, mdlSalesRuleStore::NonNegative(QStringLiteral("Min Amount")));
    const int priority = read.Whole(rule.priority, mdlSalesRuleStore::Priority(100));
    if (!read.Ok())
        return std::nullopt;
    mdlSalesRuleStore::Values values;
    values.Add("RuleName", name);
    values.Add("ScopeType", rule.scopeType);
    // An id of 0 or less means that nothing was picked and is stored as NULL. The joins in List
    // then find no partner, and Load leaves the name empty.
    values.Add("SalesmanPartyID", rule.salesmanId > 0 ? QVariant(rule.salesmanId) : QVariant());
    values.Add("ProductID", rule.productId > 0 ? QVariant(rule.productId) : QVariant());
    values.Add("CategoryName", rule.category.trimmed());
    values.Add("MinQty", QVariant::fromValue(minQty));
    // The minimum amount is rounded to two decimals before it is stored, so 100.456 becomes
    // 100.46. The quantity and the rate are passed on as they were read.
    values.Add("MinAmount", QVariant::fromValue(minAmount.Round(2)));
    values.Add("CommissionPercent", QVariant::fromValue(percent));
    values.Add("Priority", priority);
    return values;
}

} // namespace

QStringList ScopeTypes()
{
    return {QStringLiteral("DEFAULT"), QStringLiteral("SALESMAN"), QStringLiteral("PRODUCT"), QStringLiteral("CATEGORY"),
            QStringLiteral("SALESMAN_PRODUCT"), QStringLiteral("SALESMAN_CATEGORY")};
}

QList<mdlListRows::Column> Columns()
{
    // The order must match the cells built in List. Product and category share one column.
    return {{QStringLiteral("Name"), false, 2500},   {QStringLiteral("Scope"), false, 1900},
            {QStringLiteral("Salesman"), false, 2200}, {QStringLiteral("Product/Category"), false, 2500},
            {QStringLiteral("MinQty"), true, 800},   {QStringLiteral("MinAmt"), true, 1100},
            {QStringLiteral("Rate %"), true, 900},   {QStringLiteral("Pri"), true, 600}};
}

bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error)
{
    rows->clear();
    // The left joins keep rules that name no salesman or product. The tenant test for the joined
    // tables belongs in the join condition: in the WHERE clause it would drop those rules, and
    // without it a name of another tenant could appear. Within a scope the higher priority comes
    // first, and a NULL priority sorts and shows as 100.
    auto rs = gConn.Query(
        QStringLiteral("SELECT r.RuleID, r.RuleName, r.ScopeType, COALESCE(s.PartyName, '') AS SalesmanName, "
                       "COALESCE(p.ProductName, '') AS ProductName, r.CategoryName, r.MinQty, r.MinAmount, "
                       "r.CommissionPercent, COALESCE(r.Priority, 100) AS Priority FROM tbl_CommissionRule r "
                       "LEFT JOIN tbl_Party s ON s.PartyID = r.SalesmanPartyID AND s.TenantID = r.TenantID "
                       "LEFT JOIN tbl_Product p ON p.ProductID = r.ProductID AND p.TenantID = r.TenantID "
                       "WHERE r.TenantID = ? AND COALESCE(r.IsActive, 1) = 1 "
                       "ORDER BY r.ScopeType, COALESCE(r.Priority, 100) DESC, r.RuleName, r.RuleID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext()) {
        // The product name takes the shared column when there is one, and the category shows only
        // without it.
        const QString product = r.Text(QStringLiteral("ProductName"));
        rows->append({r.Int(QStringLiteral("RuleID")),
                      {r.Text(QStringLiteral("RuleName")), r.Text(QStringLiteral("ScopeType")),
                       r.Text(QStringLiteral("SalesmanName")), product.isEmpty() ? r.Text(QStringLiteral("CategoryName")) : product,
                       mdlListRows::GroupedUpToTwo(r.Money(QStringLiteral("MinQty"))),
                       mdlListRows::Money(r.Money(QStringLiteral("MinAmount"))),
                       r.Money(QStringLiteral("CommissionPercent")).Round(2).ToString(2),
                       QString::number(r.Int(QStringLiteral("Priority")))}});
    }
    return true;
}

std::optional<Rule> Load(int ruleId)
{
    const auto rs = mdlSalesRuleStore::LoadRow(kCommissionRules, ruleId);
    if (!rs)
        return std::nullopt;
    Rule rule;
    rule.name = rs->Text(QStringLiteral("RuleName"));
    // A NULL scope loads as DEFAULT, so the editor has one of the entries of ScopeTypes to select.
    rule.scopeType = rs->Text(QStringLiteral("ScopeType"), QStringLiteral("DEFAULT"));
    rule.salesmanId = rs->Int(QStringLiteral("SalesmanPartyID"));
    rule.productId = rs->Int(QStringLiteral("ProductID"));
    rule.category = rs->Text(QStringLiteral("CategoryName"));
    rule.minQty = mdlListRows::Plain(rs->Money(QStringLiteral("MinQty")));
    rule.minAmount = mdlListRows::Plain(rs->Money(QStringLiteral("MinAmount")));
    rule.percent = mdlListRows::Plain(rs->Money(QStringLiteral("CommissionPercent")));
    // A NULL priority must become 100 here as well, or the editor would show a different figure
    // from the list.
    rule.priority = QString::number(rs->IsNull(QStringLiteral("Priority")) ? 100 : rs->Int(QStringLiteral("Priority")));
    // The rule row holds only ids, so the names are fetched separately, and only for an id that is
    // set. If the party or product is not found, the text is empty but the id stays in the rule,
    // so the next Update still writes it.
    if (rule.salesmanId > 0)
        rule.salesmanName = ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                                       {rule.salesmanId, gTenantID})
                                .toString();
    if (rule.productId > 0)
        rule.productText = ExecScalar(QStringLiteral("SELECT ProductCode || ' - ' || ProductName FROM tbl_Product "
                                                     "WHERE ProductID = ? AND TenantID = ?"),
                                      {rule.productId, gTenantID})
                               .toString();
    return rule;
}

int Add(const Rule& rule, QString* message)
{
    // Validation comes first, so a refused rule returns 0 without a call to the store. The name is
    // trimmed again for the text because the values hold their own trimmed copy.
    const auto values = CommissionRuleValues(rule, message);
    return values ? mdlSalesRuleStore::Insert(kCommissionRules, *values,
                                              QStringLiteral("Commission rule added: ") + rule.name.trimmed(), message)
                  : 0;
}

bool Update(int ruleId, const Rule& rule, QString* message)
{
    const auto values = CommissionRuleValues(rule, message);
    // The && stops at a refused rule, so the stored one stays as it was and false is returned with
    // the reader's message.
    return values
        && mdlSalesRuleStore::Update(kCommissionRules, ruleId, *values,
                                     QStringLiteral("Commission rule updated: ") + rule.name.trimmed(), message);
}

bool Delete(int ruleId, QString* message)
{
    // Neither the editor's fields nor their checks are involved, so a rule can be deleted even
    // while the editor holds text that would be refused.
    return mdlSalesRuleStore::Deactivate(kCommissionRules, ruleId, QStringLiteral("Commission rule deleted"), message);
}

} // namespace mdlCommissionRuleAdmin
