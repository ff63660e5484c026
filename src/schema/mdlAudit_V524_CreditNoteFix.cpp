#include "mdlAudit_V524_CreditNoteFix.h"
namespace mdlAudit_V524_CreditNoteFix {
QString RunSchemaRepair() { return {}; }
}
