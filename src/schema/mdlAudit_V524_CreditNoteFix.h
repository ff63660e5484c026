#pragma once
#include <QString>
// Credit-note and stock-ledger column repair; returns its text log.
namespace mdlAudit_V524_CreditNoteFix {
QString RunSchemaRepair();
// Asks first; runs the repair only when the user agrees.
void ConfirmSchemaRepair();
}
