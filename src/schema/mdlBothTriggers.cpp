/*
 * Builds one trigger in the dialect of the connected database. The three specialised makers
 * compose both the plpgsql and the SQLite wording and hand them to CreateTrigger, which runs only
 * the wording its backend needs. None of them looks for an existing trigger, so callers ask
 * TriggerExists first.
 */
#include "mdlBothTriggers.h"
#include "core/db/mdlDB.h"

namespace mdlBothTriggers {

bool TriggerExists(const QString& name)
{
    // PostgreSQL folds unquoted names to lower case when the trigger is created, hence lower(?);
    // SQLite keeps the spelling, hence NOCASE.
    const QString sql = gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("SELECT 1 FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE n.nspname = current_schema() AND t.tgname = lower(?)")
        : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE");
    auto rs = gConn.Query(sql, {name});
    return !rs || !rs->Eof();
}

void CreateTrigger(const BothTriggers& t)
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        // The function has to exist before the trigger that names it. Its body stands between $$
        // marks, so quotes inside need no doubling.
        gConn.Execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger AS $$ %2 $$ LANGUAGE plpgsql")
                          .arg(t.function, t.serverBody));
        gConn.Execute(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW %3 EXECUTE PROCEDURE %4()")
                          .arg(t.name, t.serverEvent,
                               t.serverWhen.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(t.serverWhen),
                               t.function));
        return;
    }
    gConn.Execute(QStringLiteral("CREATE TRIGGER %1 %2").arg(t.name, t.sqliteDefinition));
}

void CreateAfterTrigger(const QString& name, const QString& function, const QString& event, const QString& when,
                        const QString& body)
{
    const QString after = QStringLiteral("AFTER ") + event;
    // `body` must end with a semicolon, since RETURN NULL or END follows directly. PostgreSQL
    // ignores what an AFTER row trigger returns, so NULL does no harm.
    CreateTrigger({name, function, QStringLiteral("BEGIN %1 RETURN NULL; END").arg(body), after, when,
                   QStringLiteral("%1 WHEN %2 BEGIN %3 END").arg(after, when, body)});
}

void CreateRefusingTrigger(const QString& name, const QString& function, const QString& event, const QString& when,
                           const QString& refused, const QString& text)
{
    QString quoted = text;
    // The text is placed inside an SQL literal on both databases, so an apostrophe has to be
    // doubled.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString before = QStringLiteral("BEFORE ") + event;
    // PostgreSQL allows no subquery in a trigger's WHEN, so `refused` is tested inside the
    // function; SQLite takes both conditions in WHEN. RETURN NEW lets a row that is not refused
    // through.
    CreateTrigger({name, function,
                   QStringLiteral("BEGIN IF %1 THEN RAISE EXCEPTION '%2'; END IF; RETURN NEW; END").arg(refused, quoted),
                   before, when,
                   QStringLiteral("%1 WHEN (%2) AND (%3) BEGIN SELECT RAISE(ABORT, '%4'); END")
                       .arg(before, when, refused, quoted)});
}

void CreateReplacingTrigger(const QString& name, const QString& function, const QString& own, const QString& replace)
{
    // On the server `replace` runs before the new row is in the ledger; on SQLite the row is
    // already there, so the statements must not match it.
    CreateTrigger({name, function, QStringLiteral("BEGIN %1 RETURN NEW; END").arg(replace),
                   QStringLiteral("BEFORE INSERT ON tbl_Ledger"), own,
                   QStringLiteral("AFTER INSERT ON tbl_Ledger WHEN %1 BEGIN %2 END").arg(own, replace)});
}

} // namespace mdlBothTriggers
