#pragma once
// The start-up pass: find or create the database, open the connection and bring
// the schema and catalogues up to date.
#include <QString>
#include <functional>

namespace mdlInitDB {

using ProgressReporter = std::function<void(int percent, const QString& text)>;

// Where ReportStartupProgress sends its reports (the start-up window).
void SetProgressReporter(ProgressReporter reporter);
void ReportStartupProgress(int percent, const QString& text);

bool DatabaseExists();
void CreateDatabase();
void VerifyTables();
QString GetSchemaVersion();
void SetSchemaVersion(const QString& version);
void RunSeedingIfNeeded();

// Runs once per process. Failed steps are written to startup_log.txt in the data
// folder and leave SCHEMA_VERSION unwritten, so the pass runs again at the next start.
// False only when the server refused the login of the settings file (the user has
// been told which file to correct): the program cannot go on.
bool InitDatabase();

} // namespace mdlInitDB
