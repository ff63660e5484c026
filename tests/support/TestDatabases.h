#pragma once
// Test databases on the backend VORN_TEST_DB names: a template that went through the
// real start-up (once per test run when VORN_TEST_TEMPLATE names it, else once per
// process), and fresh copies of it.
#include "core/db/mdlDB.h"

namespace TestDatabases {
db::Backend TestBackend();
// Settings of a new, not yet existing database with a unique name.
db::ConnectionSettings NewDatabaseSettings();
// Creates an empty database (the file, or CREATE DATABASE with its extension).
bool CreateEmpty(const db::ConnectionSettings& settings, QString* error);
// Creates a copy of the initialised template.
bool CreateFromTemplate(const db::ConnectionSettings& settings, QString* error);
// Points the installation settings and gConn at the database.
void Use(const db::ConnectionSettings& settings);
void Drop(const db::ConnectionSettings& settings);
void DropTemplate();
// Makes the template VORN_TEST_TEMPLATE names anew (or only drops it when `keep` is
// false); the exit code of a test program run with --make-template / --drop-template.
int MakeSharedTemplate(bool keep);
}
