#pragma once
// Shared by the upgrade tests: databases of older releases, whole dumps of a database's rows,
// another workstation's save held open.
#include "core/db/mdlDB.h"
#include <QStringList>

namespace UpgradeFixture {

// Every row of every table, sorted, without the columns a start stamps with its own time.
QString Dump();

// Makes the database `settings` names from what the release of schema `schema` made
// (fixtures/upgrade-<schema>.db, or .sql for PostgreSQL: see fixtures/make-upgrade-fixtures).
bool LoadRelease(const QString& schema, const db::ConnectionSettings& settings, QString* error);

// What the release of schema `schema` computed of its database (fixtures/UpgradeFigures.h).
QStringList ReleaseFigures(const QString& schema);

// Another workstation in the middle of a save, on its own connection, until destroyed.
class OtherWriter {
public:
    explicit OtherWriter(const db::ConnectionSettings& settings);
    ~OtherWriter();

private:
    db::Connection m_conn;
};

} // namespace UpgradeFixture
