/*
 * Runs SQL on one SQLite or PostgreSQL session and adds nested transactions, reconnecting, failure
 * classes and a commit guard. Execute and Query pass through Run, RunOrReopen and RunOnce to the
 * session. Transaction control goes through Control, or on PostgreSQL waits in m_held until a
 * later statement carries it along. m_depth ties these together: 0 is no transaction, 1 the real
 * one, and higher levels are savepoints. The free functions at the end work on gConn.
 */
#include "mdlDB.h"
#include "PgSession.h"
#include "SqlText.h"
#include "SqliteSession.h"
#include "core/base/MsgBox.h"
#include "core/base/UserActions.h"
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <utility>

// Shared by the free functions below, which therefore run inside whatever transaction is open on
// it.
db::Connection gConn;

namespace db {

namespace {

// Adds the seconds from its making to its end to `sink`, when there is one.
class StatementTimer {
public:
    explicit StatementTimer(double* sink) : m_sink(sink)
    {
        // Without a sink the clock is not read at all, here or at the end.
        if (m_sink)
            m_start = std::chrono::steady_clock::now();
    }
    ~StatementTimer()
    {
        if (m_sink)
            *m_sink += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }
    // A copy would add the same span to the sink a second time.
    StatementTimer(const StatementTimer&) = delete;
    StatementTimer& operator=(const StatementTimer&) = delete;

private:
    double* m_sink;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

bool Connection::Open(const ConnectionSettings& settings, QString* error)
{
    // Ends the earlier session, so at most one of m_sqlite and m_pg is set; the other methods
    // choose the backend by which one it is.
    Close();
    SetOncePerActionText(DatabaseUnreachableText());
    UserActions::Watch();
    // Stored before the attempt, so even after a failed first open a later statement can try again
    // through Reopen.
    m_settings = settings;
    m_configured = true;
    QString failure;
    bool ok = false;
    if (settings.backend == Backend::SQLite) {
        m_sqlite = std::make_unique<SqliteSession>();
        ok = m_sqlite->Open(settings.path, &failure);
    } else {
        m_pg = std::make_unique<PgSession>();
        ok = m_pg->Open(settings, &failure);
    }
    if (!ok) {
        // The server's own words: a wrong password or database name is for the user to mend.
        ++m_errorCount;
        // Counted here because NoteError is passed by: it would put the general unreachable text
        // in place of the server's words.
        ++m_lostCount;
        m_lastFailure = Failure::Lost;
        m_lastError = failure.isEmpty() ? QStringLiteral("The database could not be opened.") : failure;
        if (error)
            *error = m_lastError;
        return false;
    }
    m_depth = 0;
    return true;
}

void Connection::Close()
{
    m_sqlite.reset();
    m_pg.reset();
    // From here on Reopen refuses, so a closed connection is not brought back by a stray
    // statement.
    m_configured = false;
    m_depth = 0;
}

bool Connection::IsOpen() const
{
    return m_pg ? m_pg->IsOpen() : m_sqlite && m_sqlite->IsOpen();
}

// Leaves the settings as they are, so the next statement finds the connection lost and can reopen
// it. LoseServerForTest spoils the settings too, and then reopening fails as well.
void Connection::DropConnectionForTest()
{
    if (m_pg)
        m_pg->TerminateForTest();
    else if (m_sqlite)
        m_sqlite->Close();
}

QString AnotherUserSavingText()
{
    return QStringLiteral("Another user is saving at the same time, so this was not saved. Save it again.");
}

QString DatabaseUnreachableText()
{
    return QStringLiteral("The database cannot be reached; nothing was saved; try again in a moment.");
}

Failure Connection::Classify(const QString& error) const
{
    // PostgreSQL's errors end in their SQLSTATE; SQLite's busy timeout says so in words.
    static const QRegularExpression lost(QStringLiteral("\\((08...|57P0[123])\\)$"));
    // 40P01 is PostgreSQL's deadlock and 40001 its serialization failure. They are tested ahead of
    // IsOpen, so they count as conflicts whatever state the session is in.
    if (error.endsWith(QLatin1String("(40P01)")) || error.endsWith(QLatin1String("(40001)")))
        return Failure::Conflict;
    if (error.endsWith(QLatin1String("(55P03)")) || error.startsWith(QLatin1String("database is locked"))
        || error.startsWith(QLatin1String("database table is locked")))
        return Failure::LockWait;
    // A closed session makes the remaining errors Lost even when their text carries no code.
    if (!IsOpen() || lost.match(error).hasMatch())
        return Failure::Lost;
    return Failure::Statement;
}

void Connection::LoseServerForTest()
{
    DropConnectionForTest();
    m_settings.path = QStringLiteral("/nonexistent-vorn-server/vorn.db");
    m_settings.server = QStringLiteral("/nonexistent-vorn-server");
}

// Called by Run, Control and Hold, each counting one. From 3, two calls pass and the third loses
// the server before its statement goes; 0 means switched off.
void Connection::LoseServerIfDue()
{
    if (m_loseCountdown > 0 && --m_loseCountdown == 0)
        LoseServerForTest();
}

void Connection::NoteError(const QString& error, QString* out)
{
    ++m_errorCount;
    m_lastFailure = Classify(error);
    // Only the first failure is kept. Once a statement fails, PostgreSQL refuses the rest of the
    // transaction, and those later errors would hide the cause.
    if (m_depth > 0 && m_transactionFailure == Failure::None) {
        m_transactionFailure = m_lastFailure;
        m_transactionError = error;
    }
    if (m_lastFailure == Failure::Conflict)
        ++m_conflictCount;
    if (m_lastFailure == Failure::Lost) {
        ++m_lostCount;
        NoteOncePerActionCause();
    }
    // Only a plain statement error shows the database's own text; a lost connection, a conflict
    // and a lock wait each get a fixed sentence.
    m_lastError = m_lastFailure == Failure::Lost     ? DatabaseUnreachableText()
                : m_lastFailure == Failure::Statement ? error
                                                      : AnotherUserSavingText();
    if (out)
        *out = m_lastError;
}

bool Connection::Reopen()
{
    // Tried once an action: a server out of reach costs the action one connect, and the next
    // action tries again, so the first one after the server is back goes through.
    if (!m_configured || m_failedReopenAction == UserActions::Current())
        return false;
    const ConnectionSettings settings = m_settings;
    const int depth = m_depth; // a transaction nothing of which reached the server goes on
    if (!Open(settings)) {
        m_failedReopenAction = UserActions::Current();
        return false;
    }
    // Open has set the depth to 0, but the caller is still inside its transaction; RunOrReopen
    // puts the waiting BEGIN back into m_held.
    m_depth = depth;
    return true;
}

bool Connection::RunOrReopen(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected,
                             QString* error)
{
    // Outside a transaction, or in one whose BEGIN still waits to go, nothing is lost with the
    // connection: the statement goes again on a new one.
    const bool unsent = m_depth == 0 || (m_pg && !m_held.empty() && m_held.front().sql == QLatin1String("BEGIN"));
    // RunOnce empties m_held as it sends, so the waiting statements are copied for the second try.
    std::vector<HeldStatement> held = unsent && m_depth > 0 ? m_held : std::vector<HeldStatement>{};
    if (RunOnce(sql, params, rows, rowsAffected, error))
        return true;
    // On SQLite the BEGIN runs at once, so inside a transaction `unsent` is false there and the
    // loss is reported, not retried.
    if (!unsent || Classify(*error) != Failure::Lost || !Reopen())
        return false;
    m_held = std::move(held);
    return RunOnce(sql, params, rows, rowsAffected, error);
}

sqlite3* Connection::SqliteHandle() const
{
    return m_sqlite ? m_sqlite->Handle() : nullptr;
}

bool Connection::RunOnce(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected,
                         QString* error)
{
    // Also guards the pointers used below: with neither session made, IsOpen is false.
    if (!IsOpen()) {
        *error = QStringLiteral("The connection to the database is not open.");
        return false;
    }
    // The SQLite session converts each value as it binds it: no copy of the list per statement.
    if (!m_pg) {
        ++m_statementsRun;
        return m_sqlite->Run(sql, params, rows, rowsAffected, error);
    }
    // Taken out before the run, so held statements are handed over once, whether the run succeeds
    // or not.
    const std::vector<HeldStatement> held = std::exchange(m_held, {});
    return m_pg->Run(sql, params, rows, rowsAffected, error, held);
}

void Connection::Trace(const QString& sql, const QVariantList& params)
{
    // As the backend receives them; the PostgreSQL session types money itself, as exact numeric.
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params)
        values << (m_pg && p.metaType() == QMetaType::fromType<Currency>() ? p : SqliteSession::StoredValue(p));
    m_trace->push_back({sql, values});
}

// Reads the row the recordset stands on without moving it, so the caller still gets its rows from
// the first.
void Connection::TraceFirstRow(const Recordset& rows, TracedStatement* traced)
{
    if (rows.Eof())
        return;
    traced->columns = rows.FieldNames();
    for (int c = 0; c < rows.FieldCount(); ++c)
        traced->firstRow << rows.Value(c);
}

// Puts waiting statements into the trace ahead of the one that carries them, the order in which
// they are sent.
void Connection::TraceHeld()
{
    for (const HeldStatement& held : m_held)
        Trace(held.sql, held.params);
}

QString Connection::RefusalBeforeRunning(const QVariantList& params)
{
    // A countdown of 1 fails the next statement, 2 the one after it; 0 injects nothing.
    if (m_failCountdown > 0 && --m_failCountdown == 0)
        return QStringLiteral("Injected failure");
    // Text neither backend can keep is refused before it could be cut short or altered.
    QString refused = RefusedValue(params);
    if (refused.isEmpty() && m_settings.backend == Backend::SQLite)
        refused = SqliteSession::UnstorableAmount(params);
    return refused;
}

bool Connection::Run(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected,
                     QString* error)
{
    if (m_trace) {
        TraceHeld();
        Trace(sql, params);
    }
    // One past this statement's entry, so 0 can mean that no trace is kept and `traced - 1` finds
    // the entry after the run.
    const std::size_t traced = m_trace ? m_trace->size() : 0;
    const StatementTimer timer(m_statementSeconds);
    LoseServerIfDue();
    QString err = RefusalBeforeRunning(params);
    // A refusal leaves err filled, so the session is not asked and the held statements go on
    // waiting.
    const bool ran = err.isEmpty() && RunOrReopen(sql, params, rows, rowsAffected, &err);
    if (!ran) {
        NoteError(err, error);
        return false;
    }
    if (traced > 0) {
        TracedStatement& statement = (*m_trace)[traced - 1];
        if (rows)
            TraceFirstRow(*rows, &statement);
        statement.plannedEachRun = m_pg && m_pg->PlansEachRun(sql);
    }
    return true;
}

bool Connection::Execute(const QString& sql, const QVariantList& params, QString* error, int* rowsAffected)
{
    // ExecuteDeferred calls in here with the lock already taken, so m_user must let the same
    // thread lock it again.
    const std::lock_guard turn(m_user);
    if (!Run(sql, params, nullptr, rowsAffected, error))
        return false;
    // Outside a transaction the write lasts at once; inside one, CommitTrans does the counting.
    if (m_depth == 0)
        ++m_durableWrites;
    return true;
}

std::optional<Recordset> Connection::Query(const QString& sql, const QVariantList& params, QString* error)
{
    const std::lock_guard turn(m_user);
    Recordset rows;
    if (!Run(sql, params, &rows, nullptr, error))
        return std::nullopt;
    return rows;
}

qint64 Connection::InsertReturningId(const QString& insertSql, const QVariantList& params,
                                     const QString& keyColumn, QString* error)
{
    // The name is joined to the SQL text, not bound, so only a plain identifier may pass.
    if (!IsSafeIdentifier(keyColumn)) {
        NoteError(QStringLiteral("Invalid key column name: %1").arg(keyColumn), error);
        return 0;
    }
    auto rs = Query(insertSql + QStringLiteral(" RETURNING ") + keyColumn, params, error);
    // 0 stands for a failed statement and also for an insert that made no row, as ON CONFLICT DO
    // NOTHING can; the second leaves `error` unfilled.
    if (!rs || rs->Eof())
        return 0;
    if (m_depth == 0)
        ++m_durableWrites;
    return rs->Int64(keyColumn);
}

bool Connection::ExecuteDeferred(const QString& sql, const QVariantList& params, QString* error)
{
    const std::lock_guard turn(m_user);
    // Only PostgreSQL inside a transaction has something to wait for; elsewhere the statement runs
    // now.
    if (!m_pg || m_depth == 0)
        return Execute(sql, params, error);
    // Refused here, as it would be when run at once.
    if (const QString refused = RefusalBeforeRunning(params); !refused.isEmpty()) {
        NoteError(refused, error);
        return false;
    }
    // Marked as a write, so that CommitTrans sends a transaction holding nothing else. The true
    // returned below means accepted, not run: a refusal by the server shows at a later statement
    // or at the COMMIT.
    Hold(sql, params, true);
    return true;
}

// Uses RunOnce, without the reconnect: a COMMIT or RELEASE on a new connection would speak of a
// transaction that connection does not have.
bool Connection::Control(const QString& sql)
{
    if (m_trace) {
        TraceHeld();
        Trace(sql, {});
    }
    const StatementTimer timer(m_statementSeconds);
    LoseServerIfDue();
    QString err;
    if (RunOnce(sql, {}, nullptr, nullptr, &err))
        return true;
    NoteError(err, nullptr);
    return false;
}

// On PostgreSQL transaction control waits to go with the next statement, a round trip saved
// each time; what nothing followed is not sent at all. SQLite runs in process: nothing to save.
void Connection::Hold(const QString& sql, const QVariantList& params, bool write)
{
    LoseServerIfDue();
    m_held.push_back({sql, params, write});
}

bool Connection::BeginTrans()
{
    const std::lock_guard turn(m_user);
    // Named by the depth before it grows, so the second level is vorn_sp1 and the third vorn_sp2.
    // The word SAVEPOINT is kept in the string because RELEASE and ROLLBACK TO are put in front of
    // the same text.
    const QString savepoint = QStringLiteral("SAVEPOINT vorn_sp%1").arg(m_depth);
    if (m_depth == 0) {
        m_transactionFailure = Failure::None;
        m_transactionError.clear();
        m_held.clear();
    }
    bool ok = true;
    // BEGIN IMMEDIATE takes SQLite's write lock at the start, so a second writer waits or fails
    // here and not halfway through its work.
    if (m_pg)
        Hold(m_depth == 0 ? QStringLiteral("BEGIN") : savepoint);
    else
        ok = Control(m_depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : savepoint);
    // The depth grows only when the level was opened; the count rises for the outermost level
    // alone.
    if (ok && m_depth++ == 0)
        ++m_transactionsBegun;
    return ok;
}

bool Connection::CommitTrans()
{
    const std::lock_guard turn(m_user);
    if (m_depth <= 0)
        return false;
    const QString savepoint = QStringLiteral("SAVEPOINT vorn_sp%1").arg(m_depth - 1);
    // An inner level makes nothing lasting: it gives up its savepoint and leaves the COMMIT to the
    // outermost one.
    if (m_depth > 1) {
        --m_depth;
        if (!m_pg)
            return Control(QStringLiteral("RELEASE ") + savepoint);
        // A savepoint still last in the list had nothing run after it, so it is dropped in place
        // of sending it with its RELEASE.
        if (!m_held.empty() && m_held.back().sql == savepoint)
            m_held.pop_back();
        else
            Hold(QStringLiteral("RELEASE ") + savepoint);
        return true;
    }
    const StatementTimer timer(m_commitSeconds);
    // A BEGIN still waiting means the server has not heard of the transaction. With no deferred
    // write behind it there is nothing to save, and the commit succeeds without being sent.
    const bool nothingSent = m_pg && !m_held.empty() && m_held.front().sql == QLatin1String("BEGIN")
        && std::none_of(m_held.begin(), m_held.end(), [](const HeldStatement& held) { return held.write; });
    const bool guarded = !nothingSent && m_commitGuard.applies && m_commitGuard.applies();
    const bool guardFailed = guarded && !GuardStands();
    // Still inside while it runs: a deferred write refused on its way is the transaction's failure.
    const bool committed = nothingSent || (!guardFailed && Control(QStringLiteral("COMMIT")));
    m_held.clear();
    m_depth = 0;
    if (!committed) {
        // A COMMIT behind a refused statement of its round trip was never run: end the transaction.
        if (guardFailed || (m_pg && m_pg->InTransaction()))
            Control(QStringLiteral("ROLLBACK"));
        // Comes after the rollback and with the depth at 0, so the queries that word the refusal
        // run outside the failed transaction, where PostgreSQL would reject them.
        if (guarded)
            TellGuardRefusal();
        return false;
    }
    ++m_commitCount;
    ++m_durableWrites;
    return true;
}

// PostgreSQL: the guard goes ahead of the COMMIT, whose round trip its failure aborts; SQLite
// runs it here.
bool Connection::GuardStands()
{
    if (m_pg) {
        // True here only says the guard is waiting. If it fails, its division by zero aborts the
        // COMMIT sent with it.
        Hold(m_commitGuard.sql, m_commitGuard.params);
        return true;
    }
    Recordset rows;
    QString error;
    if (!Run(m_commitGuard.sql, m_commitGuard.params, &rows, nullptr, &error))
        return false;
    // SQLite answers 1 / 0 with NULL, not an error, so the value has to be looked at.
    return !rows.Eof() && !rows.Value(0).isNull();
}

void Connection::TellGuardRefusal()
{
    if (!m_commitGuard.refusal)
        return;
    const QString refusal = m_commitGuard.refusal();
    // The commit can fail for another reason while the guard's subject stands; the error already
    // noted is then kept.
    if (refusal.isEmpty())
        return;
    // Puts the worded reason in place of the guard's raw failure, for the last error and the
    // transaction's alike.
    m_lastFailure = Failure::Statement;
    m_lastError = refusal;
    m_transactionError = refusal;
    NoteOncePerActionCause(refusal);
}

bool Connection::RollbackTrans()
{
    const std::lock_guard turn(m_user);
    if (m_depth <= 0)
        return false;
    // Lowered first, so that the name built next is the one BeginTrans gave this level.
    --m_depth;
    const QString savepoint = QStringLiteral("SAVEPOINT vorn_sp%1").arg(m_depth);
    if (m_depth == 0) {
        // With BEGIN still at the front of the list nothing reached the server, and emptying the
        // list is the whole rollback.
        const bool sent = m_held.empty() || m_held.front().sql != QLatin1String("BEGIN");
        m_held.clear();
        return !sent || Control(QStringLiteral("ROLLBACK"));
    }
    // ROLLBACK TO undoes the work but leaves the savepoint standing, so a RELEASE has to follow.
    if (!m_pg)
        return Control(QStringLiteral("ROLLBACK TO ") + savepoint) && Control(QStringLiteral("RELEASE ") + savepoint);
    // Writes of the outer level may wait ahead of this savepoint, so the list is cut from the
    // savepoint on and not emptied.
    const auto held = std::find_if(m_held.begin(), m_held.end(),
                                   [&savepoint](const HeldStatement& h) { return h.sql == savepoint; });
    if (held != m_held.end()) {
        m_held.erase(held, m_held.end()); // the savepoint never reached the server, nor what followed it
        return true;
    }
    Hold(QStringLiteral("ROLLBACK TO ") + savepoint);
    Hold(QStringLiteral("RELEASE ") + savepoint);
    return true;
}

quint64 Connection::RoundTrips() const
{
    // SQLite has no trips to a server, so there each statement run counts as one.
    return m_pg ? m_pg->RoundTrips() : m_statementsRun;
}

// Opens a level that its end rolls back unless Commit came first. When BeginTrans failed, m_active
// is false: Commit returns false and Rollback does nothing.
Transaction::Transaction(Connection& conn) : m_conn(conn), m_active(conn.BeginTrans()) {}

Transaction::~Transaction()
{
    Rollback();
}

bool Transaction::Commit()
{
    if (!m_active)
        return false;
    // Cleared before the outcome is known, because CommitTrans ends the level even when it fails;
    // a later Rollback would otherwise undo the level around it.
    m_active = false;
    return m_conn.CommitTrans();
}

void Transaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_conn.RollbackTrans();
}

// For names set into SQL text. tbl_User passes; an empty name, one that begins with a digit, or
// one with a blank or quote does not.
bool IsSafeIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QString DateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    const int year = date.year();
    // The digits below have room for exactly four places of the year; other years are left to Qt.
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    // Written digit by digit: every date bound or shown passes through here.
    const int month = date.month();
    const int day = date.day();
    // For 9 March 2024 the year gives 2024 / 1000 = 2, 2024 / 100 % 10 = 0, 2024 / 10 % 10 = 2 and
    // 2024 % 10 = 4; month 3 gives 0 and 3, day 9 gives 0 and 9.
    const char text[] = {char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                         char('0' + year % 10),   '-', char('0' + month / 10), char('0' + month % 10), '-',
                         char('0' + day / 10),    char('0' + day % 10)};
    // The array has no closing zero, so its size, 10, is passed as the length.
    return QString::fromLatin1(text, sizeof text);
}

QString DateTimeText(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

QString NowText()
{
    // The text changes once a second, and making it (local time) costs more than most
    // statements it is bound to.
    thread_local qint64 second = -1;
    thread_local QString now;
    if (const qint64 current = QDateTime::currentSecsSinceEpoch(); current != second) {
        now = DateTimeText(QDateTime::currentDateTime());
        second = current;
    }
    return now;
}

} // namespace db

std::optional<db::Recordset> OpenRS(const QString& sql, const QVariantList& params)
{
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    // The user is told here, so a caller only has to stop on nullopt.
    if (!rs)
        MsgBox(QStringLiteral("OpenRS Error : ") + error);
    return rs;
}

QVariant ExecScalar(const QString& sql, const QVariantList& params)
{
    auto rs = OpenRS(sql, params);
    if (!rs) {
        // OpenRS has already shown the error; the second message is left out when the connection
        // was lost.
        if (gConn.LastFailure() != db::Failure::Lost)
            MsgBox(QStringLiteral("ExecScalar Error : The query returned no recordset."));
        return {};
    }
    // No row gives an invalid QVariant, as a failure does; NZ turns that and a NULL into a
    // default.
    if (rs->Eof() || rs->FieldCount() == 0)
        return {};
    return rs->Value(0);
}

bool ExecuteIsolated(const QString& sql, const QVariantList& params)
{
    if (gConn.TransactionDepth() == 0)
        return gConn.Execute(sql, params);
    // On PostgreSQL a failed statement spoils the whole transaction. The savepoint confines it:
    // when Execute fails, the destructor rolls back to here and the outer transaction can go on.
    db::Transaction savepoint(gConn);
    return savepoint.Active() && gConn.Execute(sql, params) && savepoint.Commit();
}

// Gives an ordering that ignores case on both backends. SQLite's NOCASE folds only the letters A
// to Z, while LOWER follows the PostgreSQL database's locale.
QString TextOrder(const QString& column)
{
    return (gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("LOWER((%1)::text)")
                                                            : QStringLiteral("%1 COLLATE NOCASE"))
        .arg(column);
}

QString TextIs(const QString& expression, QLatin1StringView word)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return QStringLiteral("(%1) = '%2' COLLATE NOCASE").arg(expression, SqlQuote(QString(word)));
    // Builds the spellings letter by letter: "ok" goes from the empty start to O, o and then OK,
    // Ok, oK, ok. The list doubles with each letter, 8 for three and 1024 for ten, so this suits
    // short words.
    QStringList spellings{QString()};
    for (const QChar letter : QString(word)) {
        QStringList longer;
        for (const QString& start : spellings)
            longer << start + letter.toUpper() << start + letter.toLower();
        // A digit or sign is the same in both cases and would otherwise double the list for
        // nothing.
        longer.removeDuplicates();
        spellings = longer;
    }
    for (QString& spelling : spellings)
        spelling = QLatin1Char('\'') + SqlQuote(spelling) + QLatin1Char('\'');
    return QStringLiteral("CAST((%1) AS TEXT) IN (%2)").arg(expression, spellings.join(QStringLiteral(", ")));
}

QString SqlQuote(const QString& text)
{
    QString out = text;
    // O'Brien becomes O''Brien; the quotes around the text are the caller's to add.
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QVariant NZ(const QVariant& value, const QVariant& defaultValue)
{
    return (!value.isValid() || value.isNull()) ? defaultValue : value;
}
