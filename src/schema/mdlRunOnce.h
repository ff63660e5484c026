#pragma once
// Run-once operations of the current application version: one batch per database
// at start-up and one per tenant at sign-in, each guarded by a key of
// tbl_SystemSettings that holds the application version it last ran for. A key is
// written only when every statement of its batch succeeded, so a failed batch runs
// again next time; the failures go to startup_log.txt in the data folder.
#include <QString>

namespace mdlRunOnce {

// Skipped while tbl_SystemSettings does not exist yet; the start-up runs the batch
// after its full pass, so a new database gets it at its first start.
void RunV524Operations();
void RunTenantOperations(int tenantId);

// Makes the batch run again at the next start (the schema repair command).
void ClearV524OpsFingerprint();

// Operations that run at most once a calendar day; the stamp holds the date of the last run.
bool IsDailyOpDone(const QString& opName);
void MarkDailyOpDone(const QString& opName);

} // namespace mdlRunOnce
