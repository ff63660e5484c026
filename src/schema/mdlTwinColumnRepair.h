#pragma once
// Credit-note and stock-ledger column repair: gives both tables both sets of their
// twin column names, copies values between the twins in both directions where one
// side is empty and computes the missing credit-note balances. It only adds.
#include <QString>

namespace mdlTwinColumnRepair {

// The repair with its readable log (lines end in CR LF). Failed statements are
// logged and counted on gConn; nothing is shown.
QString RunSchemaRepair();
QString RepairCreditNoteSchema();
QString RepairStockLedgerSchema();

// The system administrator's menu command: asks first; on Yes runs the repair,
// writes its log to schema_repair_log.txt in the data folder and makes the run-once
// operations run again at the next start. No changes nothing.
void ConfirmSchemaRepair();

} // namespace mdlTwinColumnRepair
