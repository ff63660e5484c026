#pragma once
// The start-up pass: find or create the database, open the connection and bring
// the schema and catalogues up to date.
#include <QString>
#include <functional>

namespace mdlInitDB {

using ProgressReporter = std::function<void(int percent, const QString& text)>;
using TaskReporter = std::function<void(const QString& task)>;

// Where ReportStartupProgress sends its reports (the start-up window).
void SetProgressReporter(ProgressReporter reporter);
void ReportStartupProgress(int percent, const QString& text);
// What the start does as a whole ("Upgrading the database from ... to ..."), shown above
// the steps while they run.
void SetTaskReporter(TaskReporter reporter);
void ReportStartupTask(const QString& task);

bool DatabaseExists();
// Makes the database; a failure is told in words a person can act on (mdlStartFaults). True when
// it is there afterwards, made here or by another workstation meanwhile.
bool CreateDatabase();
void VerifyTables();
QString GetSchemaVersion();
void SetSchemaVersion(const QString& version);
void RunSeedingIfNeeded();

// Runs once per process. The full pass is an upgrade, whole or not at all: a failure
// leaves the database as it was, is written to startup_log.txt in the data folder and
// told with what to do. False when the program cannot go on (the user has been told
// why): the server refused the login of the settings file, the database belongs to a
// newer program, or an upgrade failed and the user did not retry it.
bool InitDatabase();

} // namespace mdlInitDB
