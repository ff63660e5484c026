/*
 * Turns a commission-rate entry from the editor into column values and reads stored rows back as
 * list text or as an entry. Add and Update share one path: the entry is checked and converted
 * first, and only a valid result reaches the shared rule store, together with the table descriptor
 * and an audit text. Listing runs its own query because it also needs the salesman's name.
 * Everything here works on the tenant of the current session.
 */
#include "sales/mdlCommissionSetup.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSalesRulesTables.h"

namespace mdlCommissionSetup {

namespace {

const mdlSalesRuleStore::RuleTable kCommissionConfig{"tbl_CommissionConfig", "ConfigID", "SETTINGS_EDIT", nullptr};

// Gives nothing when the rate is refused, so callers must test the result before they write.
std::optional<mdlSalesRuleStore::Values> CommissionConfigValues(const Entry& entry, QString* message)
{
    mdlSalesRuleStore::Reader read(message);
    read.Required(entry.percent, QStringLiteral("Rate must be numeric."));
    const Currency percent = read.Number(entry.percent, {QStringLiteral("% Rate"), Currency(), mdlSalesRuleStore::PercentMax(),
                                                         Currency(), QStringLiteral("Rate must be numeric.")});
    if (!read.Ok())
        return std::nullopt;
    mdlSalesRuleStore::Values values;
    values.Add("CommissionPercent", QVariant::fromValue(percent));
    // A default row drops any salesman the entry still carries: isDefault with salesmanId 7 stores
    // NULL here and 1 in IsDefault. An id of 0 or below also becomes NULL, so it never lands in
    // the column as a party id.
    values.Add("SalesmanPartyID", entry.isDefault || entry.salesmanId <= 0 ? QVariant() : QVariant(entry.salesmanId));
    values.Add("IsDefault", entry.isDefault ? 1 : 0);
    return values;
}

// Takes the name from the entry without looking it up, so the caller has to fill salesmanName for
// a useful audit text.
QString CommissionConfigDescription(const Entry& entry)
{
    return entry.isDefault ? QStringLiteral("Default commission rate")
                           : QStringLiteral("Commission rate of ") + entry.salesmanName;
}

} // namespace

void EnsureDefaultRow()
{
    mdlSalesRulesTables::SeedCommissionConfig(gTenantID);
}

QList<mdlListRows::Column> Columns()
{
    return {{QStringLiteral("Type"), false, 1500},
            {QStringLiteral("Salesman"), false, 5000},
            {QStringLiteral("Rate %"), true, 1500},
            {QStringLiteral("Active"), false, 1000}};
}

bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error)
{
    // Emptied before the query, so a failed read leaves no stale rows behind.
    rows->clear();
    // The party's tenant test sits in the join, not in WHERE, so rows without a salesman stay in
    // the list. A NULL IsActive counts as active.
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.ConfigID, COALESCE(c.IsDefault, 0) AS IsDefault, COALESCE(p.PartyName, '') AS PartyName, "
                       "c.CommissionPercent, COALESCE(c.IsActive, 1) AS IsActive FROM tbl_CommissionConfig c "
                       "LEFT JOIN tbl_Party p ON p.PartyID = c.SalesmanPartyID AND p.TenantID = c.TenantID "
                       "WHERE c.TenantID = ? ORDER BY COALESCE(c.IsDefault, 0) DESC, COALESCE(p.PartyName, ''), c.ConfigID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext()) {
        const bool isDefault = r.Int(QStringLiteral("IsDefault")) != 0;
        // The cells must follow the order of Columns(). Rounding affects only this text; the
        // editor gets its rate through Load.
        rows->append({r.Int(QStringLiteral("ConfigID")),
                      {isDefault ? QStringLiteral("(default)") : QStringLiteral("Salesman"),
                       isDefault ? QStringLiteral("[applies to anyone without rule]") : r.Text(QStringLiteral("PartyName")),
                       r.Money(QStringLiteral("CommissionPercent")).Round(2).ToString(2),
                       r.Int(QStringLiteral("IsActive")) != 0 ? QStringLiteral("Yes") : QStringLiteral("No")}});
    }
    return true;
}

std::optional<Entry> Load(int configId)
{
    const auto rs = mdlSalesRuleStore::LoadRow(kCommissionConfig, configId);
    if (!rs)
        return std::nullopt;
    Entry entry{rs->Int(QStringLiteral("IsDefault")) != 0, rs->Int(QStringLiteral("SalesmanPartyID")), {},
                mdlListRows::Plain(rs->Money(QStringLiteral("CommissionPercent")))};
    if (entry.salesmanId > 0)
        entry.salesmanName = ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                                        {entry.salesmanId, gTenantID})
                                 .toString();
    return entry;
}

int Add(const Entry& entry, QString* message)
{
    const auto values = CommissionConfigValues(entry, message);
    // A refused entry returns 0 before the store is called.
    return values ? mdlSalesRuleStore::Insert(kCommissionConfig, *values, CommissionConfigDescription(entry), message) : 0;
}

bool Update(int configId, const Entry& entry, QString* message)
{
    const auto values = CommissionConfigValues(entry, message);
    return values
        && mdlSalesRuleStore::Update(kCommissionConfig, configId, *values, CommissionConfigDescription(entry), message);
}

bool Delete(int configId, QString* message)
{
    return mdlSalesRuleStore::Deactivate(kCommissionConfig, configId, QStringLiteral("Commission rate deleted"), message);
}

} // namespace mdlCommissionSetup
