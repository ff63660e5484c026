/*
 * Runs SQL on one sqlite3 connection and keeps the compiled statements for the next run. Run finds
 * or compiles the statement, binds the values, steps through the rows into a RecordsetBuilder,
 * then resets the statement so it can be used again. Two maps share the kept statements: one owns
 * them by text, the other points into it by the text's buffer, so both are cleared together. Open
 * must succeed before Run, and Close finalizes every statement before it lets the connection go.
 */
#include "SqliteSession.h"
#include "SqliteCaseFolding.h"
#include "Currency.h"
#include "Recordset.h"
#include "mdlDB.h"
#include <sqlite3.h>

namespace db {

namespace {

// At this many kept statements the whole cache is emptied before the next one is added.
constexpr size_t kMaxCachedStatements = 128;

// NULL as Qt SQL bound it: an empty variant, or a null text or byte array.
bool IsNullValue(const QVariant& v)
{
    if (v.isNull())
        return true;
    // In Qt 6 a variant holding a null QString or QByteArray is not null itself, so the content is
    // asked. An empty but non-null text stays an empty text.
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    default:
        return false;
    }
}

// Text values stay owned by `v`, which outlives the statement's run unless `keep` says to copy.
int Bind(sqlite3_stmt* s, int index, const QVariant& v, sqlite3_destructor_type keep = SQLITE_STATIC)
{
    if (IsNullValue(v))
        return sqlite3_bind_null(s, index);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(s, index, bytes.constData(), static_cast<int>(bytes.size()), keep);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(s, index, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(s, index, v.toDouble());
    // An unsigned int can exceed what a signed 32-bit bind holds (4294967295), so it goes as 64
    // bits.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(v.constData());
        // The length is in bytes, not characters: a text of 5 UTF-16 units is passed as 10.
        return sqlite3_bind_text16(s, index, text.utf16(), static_cast<int>(text.size() * sizeof(QChar)), keep);
    }
    default:
        break;
    }
    // Money and dates, converted here rather than in a copy of every statement's values.
    if (const QVariant stored = SqliteSession::StoredValue(v); stored.metaType() != v.metaType())
        return Bind(s, index, stored, SQLITE_TRANSIENT);
    // A type with no storage form of its own goes as its text. The string is local, so SQLite must
    // copy it.
    const QString text = v.toString();
    return sqlite3_bind_text16(s, index, text.utf16(), static_cast<int>(text.size() * sizeof(QChar)),
                               SQLITE_TRANSIENT);
}

// SQLite types each value, not the column, so the type is asked for every cell: one column can
// give an integer in one row and a real in the next.
void AddColumnValue(sqlite3_stmt* s, int column, RecordsetBuilder& rows)
{
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        rows.AddInt64(sqlite3_column_int64(s, column));
        break;
    case SQLITE_FLOAT:
        rows.AddDouble(sqlite3_column_double(s, column));
        break;
    case SQLITE_NULL:
        rows.AddNull();
        break;
    case SQLITE_BLOB:
        rows.AddBytes(static_cast<const char*>(sqlite3_column_blob(s, column)), sqlite3_column_bytes(s, column));
        break;
    default:
        rows.AddText(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
        break;
    }
}

// Read after the first step: a statement prepared before its table changed is prepared
// anew there, `SELECT *` included.
const QStringList& ColumnsOf(sqlite3_stmt* s, ColumnNames& cache)
{
    // Double quotes are taken out of the names, so a column reported as "Total" is found as Total.
    return cache.Get(
        sqlite3_column_count(s), [s](int c) { return sqlite3_column_name(s, c); },
        [](const QByteArray& name) { return QString::fromUtf8(name).remove(QLatin1Char('"')); });
}

} // namespace

QVariant SqliteSession::StoredValue(const QVariant& v)
{
    // Bind turns this null text into an SQL NULL.
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        // A whole amount as an integer; one with decimals as the double that reads back as
        // it (UnstorableAmount refuses the others before they are bound).
        const Currency c = v.value<Currency>();
        // Raw counts ten-thousandths: 120000 is stored as the integer 12, 125000 as the double
        // 12.5.
        return c.Raw() % 10000 == 0 ? QVariant(static_cast<qlonglong>(c.Raw() / 10000)) : QVariant(c.ToDouble());
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return DateText(v.toDate());
    case QMetaType::QDateTime:
        return DateTimeText(v.toDateTime());
    default:
        return v;
    }
}

QString SqliteSession::UnstorableAmount(const QVariantList& values)
{
    for (const QVariant& v : values) {
        if (v.metaType() != QMetaType::fromType<Currency>())
            continue;
        // Below 4 * 10^11 every amount of four decimals reads back from its double.
        constexpr int64_t kAlwaysExact = 4'000'000'000'000'000;
        const Currency c = v.value<Currency>();
        // Whole amounts pass at any size because they are stored as integers. Near 9 * 10^14
        // doubles lie 0.125 apart, so 900000000000000.1234 cannot read back as itself and is
        // refused.
        if (c.Raw() % 10000 != 0 && (c.Raw() >= kAlwaysExact || c.Raw() <= -kAlwaysExact)
            && Currency::FromDouble(c.ToDouble()) != c)
            return QStringLiteral("The amount %1 has more digits than this database keeps exactly for an amount "
                                  "with decimals; it was not stored.")
                .arg(c.ToString(4));
    }
    return {};
}

SqliteSession::~SqliteSession()
{
    Close();
}

bool SqliteSession::Open(const QString& path, QString* error)
{
    // Opening again drops the previous connection and its statements first.
    Close();
    // A connection belongs to one thread at a time, so the per-call lock of each column read is not needed.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        *error = m_db ? LastError() : QStringLiteral("The database could not be opened.");
        // SQLite can hand back a handle even when opening fails, and it has to be closed. The
        // message is read before that, while the handle still exists.
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_db, kSqliteBusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    // WAL lets readers on other workstations go on while one writes. The default 2 MB page
    // cache makes a large import or list read the same pages back from the file again and again.
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA cache_size=-32768"}) {
        // A negative cache_size counts KiB, so -32768 allows 32 MB.
        if (sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
            *error = LastError();
            Close();
            return false;
        }
    }
    // The function belongs to the connection, so each Open installs it, before any statement is
    // prepared.
    if (!SqliteCaseFolding::InstallLike(m_db)) {
        *error = LastError();
        Close();
        return false;
    }
    return true;
}

void SqliteSession::Close()
{
    for (const auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement.handle);
    m_statements.clear();
    // Its pointers lead into m_statements and would dangle if they stayed.
    m_byBuffer.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

QString SqliteSession::LastError() const
{
    // SQLite keeps the message of the latest call only, so this is read before another call on the
    // connection.
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

// Looks by the text's buffer, then by the text itself, and compiles only when both miss. The
// pointer returned is good until a later call empties the full cache or the session closes.
SqliteSession::Statement* SqliteSession::Prepared(const QString& sql, QString* error)
{
    // Reusing the compiled statement matters for bulk inserts.
    if (const auto kept = m_byBuffer.find(sql.constData()); kept != m_byBuffer.end() && kept->second->textSize == sql.size())
        return kept->second;
    if (auto it = m_statements.find(sql); it != m_statements.end())
        return Remembered(it->first, it->second);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &statement, &tail) != SQLITE_OK) {
        *error = LastError();
        return nullptr;
    }
    // An empty or comment-only text compiles to no statement. `tail` points past the first
    // statement: "SELECT 1; SELECT 2" is refused, while blanks after the semicolon pass.
    if (!statement || !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        *error = statement ? QStringLiteral("Unable to execute multiple statements at a time")
                           : QStringLiteral("No query");
        return nullptr;
    }
    if (m_statements.size() >= kMaxCachedStatements) {
        for (const auto& [kept, old] : m_statements)
            sqlite3_finalize(old.handle);
        m_statements.clear();
        m_byBuffer.clear();
    }
    // The key shares the caller's buffer, so the same QString is found by buffer next time.
    // Elements of an unordered_map keep their address when it grows, so pointers in m_byBuffer
    // stay good.
    const auto added = m_statements.emplace(sql, Statement{.handle = statement, .textSize = sql.size()}).first;
    return Remembered(added->first, added->second);
}

SqliteSession::Statement* SqliteSession::Remembered(const QString& key, Statement& statement)
{
    // The buffer noted is the key's, not the caller's: the caller's may be freed and its address
    // reused for another text.
    m_byBuffer[key.constData()] = &statement;
    return &statement;
}

bool SqliteSession::Run(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected,
                        QString* error)
{
    Statement* prepared = Prepared(sql, error);
    if (!prepared)
        return false;
    sqlite3_stmt* s = prepared->handle;
    // SQLite reads a parameter left unbound as NULL, so too few values would run without an error.
    if (sqlite3_bind_parameter_count(s) != params.size()) {
        *error = QStringLiteral("Parameter count mismatch");
        return false;
    }
    bool ok = true;
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; ok && i < params.size(); ++i)
        ok = Bind(s, i + 1, params.at(i)) == SQLITE_OK;
    int rc = ok ? sqlite3_step(s) : SQLITE_ERROR;
    RecordsetBuilder values;
    int rowCount = 0;
    // Without `rows` the statement is stepped once, which completes a plain write but leaves a
    // query at its first row.
    if (rows) {
        values.ReserveCells(prepared->lastCells);
        const int columns = sqlite3_column_count(s);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(s), ++rowCount)
            for (int c = 0; c < columns; ++c)
                AddColumnValue(s, c, values);
        // 200 rows of 6 columns make the next run reserve 1200 cells.
        prepared->lastCells = static_cast<qsizetype>(rowCount) * columns;
    }
    // SQLITE_ROW remains only when no `rows` was given; the loop above reads until something else
    // comes.
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok)
        *error = LastError();
    else if (rows)
        *rows = values.Finish(ColumnsOf(s, prepared->columns), rowCount);
    if (ok && rowsAffected)
        *rowsAffected = sqlite3_changes(m_db);
    // Resetting ends the statement's hold on the database. Clearing the bindings drops the
    // pointers into `params`, which may be gone before the kept statement runs again.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

} // namespace db
