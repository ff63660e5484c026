#pragma once
// Run-once operations of the current application version.
namespace mdlPerf_V524 {
void RunV524Operations();
void RunTenantOperations(int tenantId);
}
