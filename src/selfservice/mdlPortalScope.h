#pragma once
// Which rows are the signed-in portal login's own. A party's login owns the ledger rows on
// its party's head and its party's receipts. A Village Care family's login owns none of the
// pooled parties' rows as such: only its family's charges (what it owes) and collections
// (what it paid on them), its gifts and the relief it received. Gifts and relief are listed
// with their amount but move no balance: relief given is never the family's debt.
#include <QString>
#include <QVariantList>

namespace mdlPortalScope {

struct Rows {
    QString from;       // "FROM ... l WHERE ..." over rows with the ledger's columns, alias l
    QString memoAmount; // the listed amount of a row that moves no balance, else 0
    QString memoUnits;  // 1 when that amount counts goods units
    QVariantList params;
};
// The login's account rows.
Rows AccountRows();

struct Receipts {
    QString where; // condition on tbl_Receipt r
    QVariantList params;
};
// The login's own receipts, cancelled ones included.
Receipts OwnReceipts();

} // namespace mdlPortalScope
