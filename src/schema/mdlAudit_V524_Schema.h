#pragma once
// Brings older document tables to the current column set.
namespace mdlAudit_V524_Schema {
void ReconcileV524Schema();
}
