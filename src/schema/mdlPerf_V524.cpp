/*
 * Both entry points are empty, so calling them changes nothing.
 */
#include "mdlPerf_V524.h"
namespace mdlPerf_V524 {
void RunV524Operations() {}
void RunTenantOperations(int) {}
}
