/*
 * The function has an empty body, so calling it changes nothing.
 */
#include "mdlAudit_V524_Schema.h"
namespace mdlAudit_V524_Schema {
void ReconcileV524Schema() {}
}
