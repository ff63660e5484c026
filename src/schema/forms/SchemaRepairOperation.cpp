// The credit-note schema repair as an operation of the form registry, so the menu's
// dispatcher reaches it by name (system scope only, as every system operation).
#include "schema/mdlTwinColumnRepair.h"
#include "widgets/FormRegistry.h"

namespace {

const FormRegistry::OperationRegistrar kSchemaRepair("ConfirmSchemaRepair", [](const QString&) {
    mdlTwinColumnRepair::ConfirmSchemaRepair();
    return true;
});

} // namespace
