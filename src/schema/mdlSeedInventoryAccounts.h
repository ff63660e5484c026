#pragma once
// Account groups and heads that the inventory-area postings use, per tenant (never
// tenant 0). Groups and heads of one call go in together or not at all; a name the
// tenant has already is never touched, and a listed code another head holds gives
// way to the next free number.
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlSeedInventoryAccounts {

bool SeedInventoryAccountsAllTenants();
bool SeedInventoryAccounts(int tenantID);

// The groups and heads the inventory documents post to (sales, cost of goods, inventory,
// tax, receivables, payables, cash), for one tenant or every active tenant; the heads named in
// `kept` are not made (a role another head of the tenant stands for keeps it).
bool SeedPostingAccounts(int tenantID, const QStringList& kept = {});
// Whether the tenant has every group and head of that list (but `kept`) by name already, so
// seeding would add nothing: one read; nothing when it failed.
std::optional<bool> HasPostingAccounts(int tenantID, const QStringList& kept = {});
bool SeedPostingAccountsAllTenants();

// 1 for a head (alias h) whose group (alias g) is an income or expense group: a head of the
// profit and loss.
inline const QString kInProfitAndLossSql =
    QStringLiteral("CASE WHEN UPPER(COALESCE(g.GroupType, '')) IN ('INCOME', 'EXPENSE') THEN 1 ELSE 0 END");
// The stock adjustments head of the profit and loss, in "Cost of Sales", where the tenant has
// none there: a head of that name in an asset group (the catalogue's) is not it.
bool SeedStockAdjustmentHead(int tenantID);
// That head's id, the oldest active one; 0 when the tenant has none or the read failed.
int StockAdjustmentHeadId(int tenantID);
// For a ledger row (alias `row`) of a stock adjustment or count on a "Stock Adjustments" head
// outside the profit and loss (an earlier release's), that tenant's head of the profit and
// loss; NULL for any other row or when the tenant has none.
QString LossHeadSql(const QString& row);

} // namespace mdlSeedInventoryAccounts
