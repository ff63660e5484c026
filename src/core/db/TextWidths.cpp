/*
 * Compares the width checks a table already has with those it needs and adds what differs. On
 * SQLite the live columns are read and turned into the body of two triggers; on PostgreSQL the
 * columns of the TableDef become one CHECK constraint each. Both take the refusal's words from
 * OverlongMessage.
 */
#include "TextWidths.h"
#include "mdlDB.h"
#include <QRegularExpression>
#include <QSet>

namespace db {

namespace {

// Creates, replaces or drops the trigger so it reads `statements` (none: no trigger).
bool EnsureTrigger(const QString& table, const QString& event, const QStringList& statements)
{
    // Fixed by table and event, so a later call finds the trigger made before: tbl_User and INSERT
    // give tbl_User_widths_insert.
    const QString name = table + QStringLiteral("_widths_") + event.toLower();
    const QString sql = statements.isEmpty() ? QString()
                                             : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN %4 END")
                                                   .arg(name, event, table, statements.join(QLatin1Char(' ')));
    auto rs = gConn.Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"), {name});
    if (!rs)
        return false;
    const QString stored = rs->Eof() ? QString() : rs->Text(QStringLiteral("sql"));
    // sqlite_master keeps the CREATE text, so equal texts mean no column or width changed. Two
    // empty texts are equal too: no trigger there and none needed.
    if (stored == sql)
        return true;
    // The old trigger has to go first, as SQLite refuses a second one of the same name. With no
    // statements the drop is all that runs.
    return (stored.isEmpty() || gConn.Execute(QStringLiteral("DROP TRIGGER ") + name))
        && (sql.isEmpty() || gConn.Execute(sql));
}

bool SqliteTriggers(const QString& table)
{
    // VARCHAR(50) captures 50; a type such as TEXT or INTEGER does not match and its column gets
    // no check.
    static const QRegularExpression kWidth(QStringLiteral("^VARCHAR\\((\\d+)\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    auto rs = gConn.Query(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table));
    if (!rs)
        return false;
    QStringList inserted, updated;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QRegularExpressionMatch width = kWidth.match(rs->Text(QStringLiteral("type")));
        const QString column = rs->Text(QStringLiteral("name"));
        if (!width.hasMatch() || !IsSafeIdentifier(column))
            continue;
        // The SELECT yields a row, and so raises, only for a text over the width: at VARCHAR(20),
        // from 21 characters on. The length of NULL is NULL, so NULL passes.
        const QString raise = QStringLiteral("SELECT RAISE(ABORT, '%1') WHERE length(NEW.%2) > %3")
                                  .arg(OverlongMessage(column, width.captured(1).toInt()), column, width.captured(1));
        inserted << raise + QLatin1Char(';');
        // IS NOT compares NULL like a value, so a change from NULL to a long text is still caught,
        // which <> would let by.
        updated << raise + QStringLiteral(" AND NEW.%1 IS NOT OLD.%1;").arg(column);
    }
    return EnsureTrigger(table, QStringLiteral("INSERT"), inserted)
        && EnsureTrigger(table, QStringLiteral("UPDATE"), updated);
}

bool PostgresChecks(const TableDef& table)
{
    // to_regclass gives NULL for an unknown table, hence no rows instead of an error. PostgreSQL
    // folds unquoted names to lower case, so the name is lowered to match.
    auto rs = gConn.Query(QStringLiteral("SELECT conname FROM pg_constraint WHERE contype = 'c' "
                                         "AND conrelid = to_regclass(lower(?::text))"),
                          {table.name});
    if (!rs)
        return false;
    QSet<QString> present;
    for (; !rs->Eof(); rs->MoveNext())
        present.insert(rs->Text(QStringLiteral("conname")));
    bool ok = true;
    for (const Column& c : table.columns) {
        const QString name = OverlongMessage(c.name, c.size);
        if (c.type != ColType::Text || c.size <= 0 || present.contains(name))
            continue;
        // The ALTER stands before `&& ok`, so one failure does not keep the later columns from
        // being tried, yet the result stays false.
        ok = gConn.Execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT \"%2\" CHECK (length(%3) <= %4) NOT VALID")
                               .arg(table.name, name, c.name)
                               .arg(c.size))
            && ok;
    }
    return ok;
}

} // namespace

bool EnforceTextWidths(const TableDef& table)
{
    // The name goes into the SQL text itself, where no placeholder can stand, so it is checked
    // before either backend uses it.
    if (!IsSafeIdentifier(table.name))
        return false;
    return gConn.GetBackend() == Backend::PostgreSQL ? PostgresChecks(table) : SqliteTriggers(table.name);
}

} // namespace db
