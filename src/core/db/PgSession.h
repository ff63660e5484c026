#pragma once
// The program's own libpq connection. A statement is sent with its values bound by the
// server; from its second use on it runs as a statement prepared on this connection.
#include "ColumnNames.h"
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db {

struct ConnectionSettings;
class Recordset;

// Does the text of a failed opening say that the server refused the login itself (a
// wrong password or user name), rather than that the database is missing or the
// server out of reach?
bool IsLoginRefusal(const QString& openError);

class PgSession {
public:
    PgSession() = default;
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    bool Open(const ConnectionSettings& settings, QString* error);
    bool IsOpen() const;
    // Runs one statement; `rows` (when given) receives its result.
    bool Run(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected, QString* error);
    // Tests: the server ends this connection, as when the network drops it.
    void TerminateForTest();

private:
    // One SQL text sent with one list of value types.
    struct Statement {
        std::vector<unsigned int> sentTypes; // as the caller's values asked
        std::vector<unsigned int> types;     // as the server accepted them
        QByteArray text;                     // with $n placeholders, UTF-8
        QByteArray name;                     // empty until it is used a second time
        bool seen = false;
        bool planEachRun = false;            // its first run was long: never prepared
        ColumnNames columns;                 // of its results
    };
    // The encoded values of one call, kept to reuse their memory.
    struct Values {
        QByteArray bytes;
        std::vector<unsigned int> types;
        std::vector<qsizetype> offsets; // into bytes; -1 for NULL
        std::vector<int> lengths;
        std::vector<int> formats;
        std::vector<const char*> pointers;
    };

    void Encode(const QVariantList& params);
    Statement* Find(const QString& sql, QString* error);
    pg_result* Execute(Statement& statement);
    void Forget();

    pg_conn* m_conn = nullptr;
    std::unordered_map<QString, std::vector<Statement>> m_statements;
    size_t m_statementCount = 0;
    size_t m_prepared = 0;
    quint64 m_serial = 0;
    Values m_values;
};

} // namespace db
