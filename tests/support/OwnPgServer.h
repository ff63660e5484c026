#pragma once
// A PostgreSQL cluster of a test's own in a temporary folder, to stop and start at will (the
// shared server the other tests use must never be stopped).
#include "core/db/mdlDB.h"
#include <QTemporaryDir>

class OwnPgServer {
public:
    OwnPgServer();  // initdb and start; Running() tells whether it worked
    ~OwnPgServer(); // stops it and removes its files
    OwnPgServer(const OwnPgServer&) = delete;
    OwnPgServer& operator=(const OwnPgServer&) = delete;

    bool Running() const { return m_running; }
    bool Start();
    bool Stop();
    // A database on this server (created by the call), as the program connects to it.
    db::ConnectionSettings NewDatabase(const QString& name, QString* error);

private:
    bool Control(const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_bin;
    bool m_running = false;
};
