#pragma once
// The program's own sqlite3 connection. Statements are prepared once per SQL text and kept;
// values are bound and rows read straight through the engine's C interface, as the same Qt
// types a query through Qt SQL gave: integers as qlonglong, reals as double, text as QString,
// blobs as QByteArray, NULL as an invalid QVariant.
#include "ColumnNames.h"
#include <QString>
#include <QVariantList>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Recordset;

// How long a statement waits for another connection's write lock.
inline constexpr int kSqliteBusyTimeoutMs = 10000;

class SqliteSession {
public:
    SqliteSession() = default;
    ~SqliteSession();
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    // Opens (creating) the database file with the program's busy timeout and journal.
    bool Open(const QString& path, QString* error);
    bool IsOpen() const { return m_db != nullptr; }
    // The engine's connection, for benchmarks that read its own counters.
    sqlite3* Handle() const { return m_db; }
    // Runs one statement with `params` bound as StoredValue makes them; `rows` (when given)
    // receives its result.
    bool Run(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected, QString* error);
    void Close();

    // A value as SQLite stores it: no booleans, dates as text, money exact, NULL as a null text.
    static QVariant StoredValue(const QVariant& v);
    // Why one of `values` cannot be stored exactly (empty when all can): a money column keeps
    // an amount with decimals as a double, which holds about 15 digits.
    static QString UnstorableAmount(const QVariantList& values);

private:
    struct Statement {
        sqlite3_stmt* handle = nullptr;
        qsizetype textSize = 0;
        // Cells of the last result, so the next one is read into room made once.
        qsizetype lastCells = 0;
        ColumnNames columns;
    };

    Statement* Prepared(const QString& sql, QString* error);
    Statement* Remembered(const QString& key, Statement& statement);
    QString LastError() const;

    sqlite3* m_db = nullptr;
    std::unordered_map<QString, Statement> m_statements;
    // The kept statements by the buffer of their text's key: a caller that hands the same text
    // again (a literal, a text built once) shares that buffer, which the key keeps alive and
    // unchanged, so its statement is found without hashing a long text on every run.
    std::unordered_map<const QChar*, Statement*> m_byBuffer;
};

} // namespace db
