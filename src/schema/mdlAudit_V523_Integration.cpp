/*
 * Returns an empty string and neither reads nor writes the database.
 */
#include "mdlAudit_V523_Integration.h"
namespace mdlAudit_V523_Integration {
QString RunV523IntegrationAudit() { return {}; }
}
