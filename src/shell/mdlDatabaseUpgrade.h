#pragma once
// The upgrade of a database to the program's schema, whole or not at all: every step, the
// repairs of stored documents and the new schema version in one transaction. It waits a
// bounded time for another workstation that is saving, tells the user what failed and what
// to do, keeps a copy of an SQLite file first and logs what it did and how long it took.
#include <QString>
#include <functional>
#include <vector>

namespace mdlDatabaseUpgrade {

struct Step {
    int percent = 0;
    QString text; // shown while it runs
    QString name; // in the log and in a failure's message
    std::function<void()> run;
};

// How long a start waits for another workstation's lock before it asks the user; tests
// make it short. 0 restores the standard wait.
void SetWriterWaitLimit(int milliseconds);

// What the start shows while it upgrades from `from` (the stored schema; empty for a new
// database).
QString UpgradeHeadline(const QString& from);

// True when the stored schema is of a later program than this one.
bool IsNewerSchema(const QString& stored);

// Tells the user why a database of a newer program is not opened, and logs it.
void RefuseNewerSchema(const QString& stored);

// The copy kept beside an SQLite database before it is upgraded from `from`.
QString BackupPath(const QString& databasePath, const QString& from);

// Runs `steps` in one transaction and commits them with the repairs and the new schema
// version; `stored` is the schema read before, which the transaction reads again. True
// once committed; false when the database is newer or the user gave up after a failure,
// which left the database as it was.
bool Upgrade(const QString& stored, const std::vector<Step>& steps);

} // namespace mdlDatabaseUpgrade
