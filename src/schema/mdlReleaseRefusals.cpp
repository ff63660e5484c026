/*
 * Keeps triggers that abort a write, in PostgreSQL or SQLite form. EnsureRefusal escapes the
 * message, asks Holds whether the named trigger already carries it, and only otherwise drops and
 * creates the trigger. A message built by Words contains the opening release, so a new release
 * changes the text and brings about the replacement.
 */
#include "mdlReleaseRefusals.h"
#include "mdlBothTriggers.h"
#include "mdlDatabaseRelease.h"
#include "core/db/mdlDB.h"

namespace mdlReleaseRefusals {

namespace {

QString Quoted(const QString& text)
{
    // Doubled apostrophes let the text sit inside an SQL literal: member's becomes member''s.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}

// The trigger stands and refuses with these words.
bool Holds(const QString& name, const QString& quoted)
{
    const QString sql = gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("SELECT 1 FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_proc p ON p.oid = t.tgfoid "
                         "WHERE n.nspname = current_schema() AND t.tgname = lower(?) AND strpos(p.prosrc, ?) > 0")
        : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE "
                         "AND instr(sql, ?) > 0");
    auto rs = gConn.Query(sql, {name, quoted});
    // A failed query counts as holding, so an unreadable catalogue never leads to a drop.
    return !rs || !rs->Eof();
}

} // namespace

QString Words(const QString& what, const QString& toDo)
{
    return QStringLiteral("%1: %2 from a desk of VORN %3 or later")
        .arg(what, toDo, mdlDatabaseRelease::OpeningRelease());
}

void EnsureRefusal(const Refusal& r, const QString& text)
{
    const QString quoted = Quoted(text);
    if (Holds(r.name, quoted))
        return;
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    // PostgreSQL names triggers per table, SQLite per database.
    gConn.Execute(server ? QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(r.name, r.table)
                         : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(r.name));
    const QString before = QStringLiteral("BEFORE %1 ON %2").arg(r.event, r.table);
    // PostgreSQL allows no subquery in a trigger's WHEN, so the refusing condition is tested
    // inside the function there.
    mdlBothTriggers::CreateTrigger(
        {r.name, r.function,
         QStringLiteral("BEGIN IF %1 THEN RAISE EXCEPTION '%2'; END IF; RETURN NEW; END").arg(r.refused, quoted), before,
         r.when,
         QStringLiteral("%1 WHEN (%2) AND (%3) BEGIN SELECT RAISE(ABORT, '%4'); END").arg(before, r.when, r.refused, quoted)});
}

} // namespace mdlReleaseRefusals
