// The credit-note schema repair as an operation of the form registry, so the menu's
// dispatcher reaches it by name (system scope only, as every system operation).
#include "schema/mdlAudit_V524_CreditNoteFix.h"
#include "widgets/FormRegistry.h"

namespace {

const FormRegistry::OperationRegistrar kSchemaRepair("ConfirmSchemaRepair", [](const QString&) {
    mdlAudit_V524_CreditNoteFix::ConfirmSchemaRepair();
    return true;
});

} // namespace
