/*
 * Puts a yes/no question to the user and calls RunSchemaRepair on Yes alone; that function returns
 * an empty string, which is not used.
 */
#include "mdlAudit_V524_CreditNoteFix.h"
#include "core/base/MsgBox.h"
namespace mdlAudit_V524_CreditNoteFix {
QString RunSchemaRepair() { return {}; }

void ConfirmSchemaRepair()
{
    const QString question = QStringLiteral(
        "Run V5.24 schema repair?\n\n"
        "This is SAFE - it only ADDS missing columns. It never removes or modifies existing data.\n\n"
        "Continue?");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Schema Repair")) == MsgResult::Yes)
        RunSchemaRepair();
}
}
