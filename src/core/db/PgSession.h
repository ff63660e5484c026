#pragma once
// The program's own libpq connection. A statement is sent with its values bound by the
// server; from its second use on it runs as a statement prepared on this connection.
// Statements the connection held back (transaction control, writes whose outcome only the
// commit needs) go ahead of the next one in the same round trip, through libpq's pipeline.
#include "ColumnNames.h"
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <deque>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db {

struct ConnectionSettings;
class Recordset;

// A statement held back to go ahead of the next one: its text and values.
struct HeldStatement {
    QString sql;
    QVariantList params;
    bool write = false; // a deferred write, not transaction control
};

// Does the text of a failed opening say that the server refused the login itself (a
// wrong password or user name), rather than that the database is missing or the
// server out of reach?
bool IsLoginRefusal(const QString& openError);

// What the program's connections tell the server their program is ("VORN 5.25.5"); an
// earlier release told nothing.
QString ProgramName();

class PgSession {
public:
    PgSession() = default;
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    bool Open(const ConnectionSettings& settings, QString* error);
    bool IsOpen() const;
    // Runs `ahead`, then one statement, in one round trip where the statement allows it;
    // `rows` (when given) receives its result. The first failure among them is the error.
    bool Run(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected, QString* error,
             const std::vector<HeldStatement>& ahead = {});
    // A transaction is open on the server (a failed one too).
    bool InTransaction() const;
    // Exchanges with the server since the connection was opened.
    quint64 RoundTrips() const { return m_roundTrips; }
    // Tests: the server ends this connection, as when the network drops it.
    void TerminateForTest();
    // Benchmarks: `v` as this session sends it: its text (bytes when `format` is 1) and type
    // OID, 0 leaving the type to the server; false for NULL.
    static bool EncodeValue(const QVariant& v, QByteArray* sent, unsigned int* type, int* format);
    // Benchmarks: whether `sql` is planned for its values on every run.
    bool PlansEachRun(const QString& sql) const;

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

    // One statement put into the pipeline with its values.
    struct Sent {
        Statement* statement;
        bool preparing = false; // its Parse went first
        bool first = false;     // its first run: timed
    };

    static void Encode(const QVariantList& params, Values& into);
    Statement* Find(const QString& sql, const Values& values, QString* error);
    bool FindAhead(const std::vector<HeldStatement>& ahead, QString* error);
    bool Send(Statement& statement, const Values& values, std::vector<Sent>& sent);
    // Sends the first `ahead` statements of m_ahead, then `statement` (when given), in one pipeline.
    pg_result* Execute(size_t ahead, Statement* statement);
    pg_result* Collect(std::vector<Sent>& sent);
    pg_result* Simple(const QString& sql);
    void Forget();

    pg_conn* m_conn = nullptr;
    // A deque, so that the statements of one round trip stay where they are while others join them.
    std::unordered_map<QString, std::deque<Statement>> m_statements;
    size_t m_statementCount = 0;
    size_t m_prepared = 0;
    quint64 m_serial = 0;
    quint64 m_roundTrips = 0;
    Values m_values;
    std::vector<Statement*> m_ahead; // the held statements of the call, found as any other
    std::vector<Values> m_aheadValues;
};

} // namespace db
