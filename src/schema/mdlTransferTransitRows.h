#pragma once
// A stock transfer's goods in the books while on the way, whoever shipped or received it: a
// release before transit was journalled ships a line with its cost and no ledger rows, so the
// database keeps the line's value as shipped and moves it from the inventory head to goods in
// transit, on the day it shipped; a receipt of goods the books hold in transit moves them back.
// A writer that posts its own rows of the receipt replaces the database's.
#include <QString>
#include <QStringList>

namespace mdlTransferTransitRows {

// The ledger's reference of a transfer's rows (RefID: its TransferID).
inline const QString kLedgerRef = QStringLiteral("STOCK_TRANSFER");
// The Description of the rows the database wrote.
inline const QString kShipmentRows = QStringLiteral("Transfer shipment completed by the database");
inline const QString kReceiptRows = QStringLiteral("Transfer receipt completed by the database");

// The transfers (tbl_StockTransfer aliased t, its lines l) of `condition` on their way whose
// costed lines an older writer shipped with no value kept, where both heads are there and the
// day is open, one row each: TenantID, BranchID, TransferID, Day, EntryDate, Amount (the lines'
// cost), Narration, AddedBy, TransitHead, StockHead.
QString OutsideTheBooksSql(const QString& condition);

// Journals those transfers into transit, then keeps their lines' value on them.
QStringList BookShipmentSql(const QString& condition);

// The triggers that journal a line as an older writer ships it and a receipt of what the books
// hold in transit, where missing. A line shipped before they stood stays in the inventory head
// until received, as it was booked.
void EnsureTriggers();

} // namespace mdlTransferTransitRows
