#pragma once
// The one writer of a supplier bill's paid amount. What paid a bill is read from the
// documents themselves: the live payments naming its goods receipt (the receipt screen's,
// of type GRN or PURCHASE_ORDER), the shares of live supplier payments that name the bill
// (`tbl_SupplierBillPayment`) and the posted purchase returns that name it. Its paid amount,
// balance and payment state are set from them in one statement, joining the caller's
// transaction, so a second run counts nothing twice.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace mdlSupplierBillPaid {

// A live bill of a supplier as a payment or a return names it.
struct Bill {
    int id = 0; // 0: the number names no live bill of the supplier
    QString number;
    Currency owed; // what it still owes, by the rule of OwedBillsTable
};
// The supplier's live bill whose supplier invoice number or the supplier's own bill number is
// `number` (any case); with `lock` on PostgreSQL locked for the caller's transaction.
// Nothing on a failed read (`error` filled).
std::optional<Bill> FindBill(int supplierID, const QString& number, bool lock, QString* error);

// SQL true for the bill row `alias` when it is owed: neither void nor cancelled, and posted,
// or a draft whose goods receipt posted (the receipt credits the supplier with the bill it
// makes, which starts as a draft). Every page that says what bills are owed reads it.
QString OwedBillSql(const QString& alias);

// What each bill of the tenant dated from `from` to `to` still owes, read rather than stored:
// for an owed bill its balance less the supplier's money that names no bill (what his live
// payments leave on account and his posted returns naming no bill), set against his oldest bills
// first as the aging sets it; null for a bill that is not owed. An SQL table of
// `SupplierInvoiceID` and `Owed`, with its values in the order they are bound.
struct OwedTable {
    QString sql;
    QVariantList params;
};
OwedTable OwedBillsTable(const QDate& from, const QDate& to);

// The bills of the tenant's goods receipt note.
bool RestateNote(int grnID, QString* error);
// The tenant's bills of these ids.
bool RestateBills(const QList<int>& invoiceIDs, QString* error);
// One bill; none for an id of 0.
bool RestateBill(int invoiceID, QString* error);

} // namespace mdlSupplierBillPaid
