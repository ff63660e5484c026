#pragma once
// The process-wide connection and the query helpers every module uses.
#include "Currency.h"
#include "Recordset.h"
#include "PgSession.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct sqlite3;

namespace db {

class SqliteSession;

enum class Backend { SQLite, PostgreSQL };

// Why the last statement failed. A conflict is a deadlock or serialization failure the server
// ended the transaction with, worth running the transaction again; a lock wait is the lock
// wait limit or SQLite's busy timeout running out; lost is a connection that cannot be used.
enum class Failure { None, Statement, Conflict, LockWait, Lost };

// What a user is told of a lock wait, a conflict that stood through its retries, and a lost
// connection: the server's own words say nothing a user can act on.
QString AnotherUserSavingText();
QString DatabaseUnreachableText();

// A query every outermost commit that wrote runs first (on PostgreSQL in the COMMIT's round trip):
// the commit stands only when its first value is not NULL (on PostgreSQL a query that cannot hold,
// such as a division by zero, refuses it as well). After the rollback, `refusal` tells why the
// commit was refused: the text every plain box of the user's action shows; empty when the guard
// held and the commit failed for a reason of its own.
struct CommitGuard {
    QString sql;
    QVariantList params;
    std::function<QString()> refusal;
    std::function<bool()> applies; // asked at each commit: the session it guards is still the one signed in
};

struct ConnectionSettings {
    Backend backend = Backend::SQLite;
    QString path;      // SQLite: the database file
    QString server;    // PostgreSQL: host name or socket folder
    int port = 5432;
    QString database = QStringLiteral("KelmLitePOS1");
    QString login;
    QString password;  // in clear only in memory
};

// A statement as the connection ran it: its text, its values as sent to the database, the
// first row of its result with its columns' names (empty when it returned none or failed) and,
// on PostgreSQL, whether the session plans it for its values on every run.
struct TracedStatement {
    QString sql;
    QVariantList params;
    QVariantList firstRow;
    QStringList columns;
    bool plannedEachRun = false;
};

// One connection to the program's database. Statements run synchronously on the thread that
// uses it (the user-interface thread, but for ReadsTogether.h's side connections); results are
// fetched whole, so several can be open at once.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A worker thread's turn at the connection: a long read the screen's thread waits out while
    // its windows paint. A statement from any other thread (a list painting its rows, a timer's
    // check) waits until the turn ends, so one thread at a time uses the session.
    class Turn {
    public:
        explicit Turn(Connection& conn) : m_lock(conn.m_user) {}

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
    };

    bool Open(const ConnectionSettings& settings, QString* error = nullptr);
    void Close();
    bool IsOpen() const;
    Backend GetBackend() const { return m_settings.backend; }
    const ConnectionSettings& Settings() const { return m_settings; }

    // Statements return false (and fill `error`) on failure; nothing is shown.
    bool Execute(const QString& sql, const QVariantList& params = {}, QString* error = nullptr,
                 int* rowsAffected = nullptr);
    // A write whose outcome only the commit needs (an audit row, a history row): on PostgreSQL,
    // inside a transaction, it goes with the next statement, in the same round trip, and its
    // failure fails that statement and so the transaction. Elsewhere it runs at once.
    bool ExecuteDeferred(const QString& sql, const QVariantList& params, QString* error = nullptr);
    std::optional<Recordset> Query(const QString& sql, const QVariantList& params = {},
                                   QString* error = nullptr);
    // INSERT ... RETURNING keyColumn; returns the new id, 0 on failure.
    qint64 InsertReturningId(const QString& insertSql, const QVariantList& params,
                             const QString& keyColumn, QString* error = nullptr);

    // The guard of every outermost commit from now on; an empty one stops it.
    void SetCommitGuard(CommitGuard guard) { m_commitGuard = std::move(guard); }

    // Nested calls join through savepoints; the outermost commit makes it durable.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    int TransactionDepth() const { return m_depth; }
    // Outermost transactions begun since the connection was created: tells one transaction from the next.
    int TransactionsBegun() const { return m_transactionsBegun; }

    // The first statement that failed in the current (or last) outermost transaction: why,
    // and the database's own words. PostgreSQL refuses every later statement of the
    // transaction, so only the first tells what went wrong.
    Failure FirstFailureInTransaction() const { return m_transactionFailure; }
    QString FirstErrorInTransaction() const { return m_transactionError; }

    // Failed statements since the connection was created; the start-up pass uses
    // it to tell whether a step that swallows its errors actually failed.
    int ErrorCount() const { return m_errorCount; }
    // Changes kept since the connection was created: outermost commits, and statements run
    // outside a transaction other than queries. Screens tell saved from unsaved work by it.
    int DurableWrites() const { return m_durableWrites; }
    QString LastError() const { return m_lastError; }
    Failure LastFailure() const { return m_lastFailure; }
    // Statements that failed because the connection was lost, since it was created.
    int LostCount() const { return m_lostCount; }
    // Conflicts met and outermost transactions committed since the connection was created:
    // RetryOnConflict tells by them whether an attempt may run again.
    int ConflictCount() const { return m_conflictCount; }
    int CommitCount() const { return m_commitCount; }

    // Tests: the Nth statement from now (1 = the next) fails as if the database refused it.
    void FailNthStatement(int n) { m_failCountdown = n; }
    // Tests: the server can no longer be reached from the Nth statement from now on, counting
    // BEGIN and COMMIT too (as LoseServerForTest); 0 stops the count. True while it is to come.
    void LoseServerAtStatement(int n) { m_loseCountdown = n; }
    bool ServerLossPending() const { return m_loseCountdown > 0; }

    // Tests: the connection is lost underneath, as when the server or network drops it.
    void DropConnectionForTest();
    // Tests: the server can no longer be reached: the connection is lost and reopening fails
    // until Open is called anew.
    void LoseServerForTest();
    // Benchmarks: every statement from now on, transaction control included, is appended
    // to `sink`, with the first row of what it returned; nullptr stops.
    void SetTrace(std::vector<TracedStatement>* sink) { m_trace = sink; }
    std::vector<TracedStatement>* TraceSink() const { return m_trace; }
    // Benchmarks: the seconds each statement from now on takes, its result included, are added
    // to `*seconds`; nullptr stops.
    void SetStatementClock(double* seconds) { m_statementSeconds = seconds; }
    // Benchmarks: the seconds each outermost COMMIT takes (the wait for the server's disk among
    // them) are added to `*seconds`; nullptr stops.
    void SetCommitClock(double* seconds) { m_commitSeconds = seconds; }
    // Benchmarks: the exchanges with the database since the connection was opened: on
    // PostgreSQL its round trips, on SQLite (in process) its statements.
    quint64 RoundTrips() const;
    // Benchmarks: the SQLite connection underneath, whose statements' own counters they read;
    // nullptr on PostgreSQL or when closed.
    sqlite3* SqliteHandle() const;

private:
    // Runs one statement; `rows` (when given) receives its result.
    bool Run(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected, QString* error);
    bool RunOnce(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected, QString* error);
    // A test's injected failure, or a value neither backend can keep: refused before it is sent.
    QString RefusalBeforeRunning(const QVariantList& params);
    bool Control(const QString& sql);
    void Hold(const QString& sql, const QVariantList& params = {}, bool write = false);
    void TraceHeld();
    bool Reopen();
    bool RunOrReopen(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected,
                     QString* error);
    void LoseServerIfDue();
    void NoteError(const QString& error, QString* out);
    bool GuardStands();
    void TellGuardRefusal();
    Failure Classify(const QString& error) const;
    void Trace(const QString& sql, const QVariantList& params);
    static void TraceFirstRow(const Recordset& rows, TracedStatement* traced);

    ConnectionSettings m_settings;
    bool m_configured = false; // Open was called: a lost connection is worth reopening
    std::unique_ptr<SqliteSession> m_sqlite;
    std::unique_ptr<PgSession> m_pg;
    // PostgreSQL: what waits to go ahead of the next statement (transaction control, deferred writes).
    std::vector<HeldStatement> m_held;
    quint64 m_statementsRun = 0; // SQLite
    int m_depth = 0;
    int m_transactionsBegun = 0;
    int m_errorCount = 0;
    int m_conflictCount = 0;
    int m_lostCount = 0;
    int m_commitCount = 0;
    int m_durableWrites = 0;
    int m_failCountdown = 0;
    int m_loseCountdown = 0;
    QString m_lastError;
    Failure m_lastFailure = Failure::None;
    Failure m_transactionFailure = Failure::None;
    QString m_transactionError;
    quint64 m_failedReopenAction = 0; // the user's action in which the server could not be reached
    std::vector<TracedStatement>* m_trace = nullptr;
    double* m_statementSeconds = nullptr;
    double* m_commitSeconds = nullptr;
    CommitGuard m_commitGuard;
    std::recursive_mutex m_user; // held by each statement and transaction step, and by a Turn
};

// Rolls back unless committed; nests through savepoints.
class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Active() const { return m_active; }
    bool Commit();
    void Rollback();

private:
    Connection& m_conn;
    bool m_active = false;
};

// Identifiers that arrive as arguments (table and column names) must pass this.
bool IsSafeIdentifier(const QString& name);

// Formats for dates sent to the database: local time, made by the program.
QString DateText(const QDate& date);
QString DateTimeText(const QDateTime& dateTime);
QString NowText();

} // namespace db

extern db::Connection gConn;

// Shows "OpenRS Error : " and returns nothing on failure.
std::optional<db::Recordset> OpenRS(const QString& sql, const QVariantList& params = {});
// First column of the first row, or a null QVariant (no row, NULL or error).
QVariant ExecScalar(const QString& sql, const QVariantList& params = {});
QString SqlQuote(const QString& text);
// The sort key of a text column or of an expression over one (which SQLite would compare
// case by case) for ORDER BY: case-blind on both databases. PostgreSQL's case-blind text
// lowers both sides at every comparison, which made sorting a long list by name cost
// seconds; its lowered plain text sorts the same way with each row lowered once. On SQLite
// the column's own collation, so an index on the column still gives the order.
QString TextOrder(const QString& column);
// A condition that a text expression is `word` (plain letters) in any case, on both databases.
// PostgreSQL's case-blind text lowers both sides of every row it tests, which over the stock
// ledger cost more than the rest of a report; the stored text compared exactly with each case
// spelling of the word is the same test.
QString TextIs(const QString& expression, QLatin1StringView word);
// Runs a statement whose failure must not undo the caller's work (a log row): inside a
// transaction it gets a savepoint of its own, since PostgreSQL refuses every later
// statement of a transaction after a failure. True when it went in.
bool ExecuteIsolated(const QString& sql, const QVariantList& params);
QVariant NZ(const QVariant& value, const QVariant& defaultValue);
