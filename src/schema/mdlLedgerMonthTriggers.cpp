/*
 * Creates database triggers on tbl_Ledger that delete cached month rows, and tells readers whether
 * those triggers exist. One static table of triggers drives both creation and the check, so an
 * entry added there is created and also required. MonthStartSql turns a row's day into the key
 * that the deletes compare with MonthStart.
 */
#include "mdlLedgerMonthTriggers.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlLedgerMonthTriggers {

namespace {

struct MonthTrigger {
    const char* name;
    const char* function;
    const char* event;
    QStringList rows; // NEW, OLD or both
};

const QList<MonthTrigger>& Triggers()
{
    // An update lists OLD and NEW because an edit can move a row to another month or tenant, and
    // both places then hold stale sums.
    static const QList<MonthTrigger> triggers{
        {"TR_Ledger_MonthsInsert", "fn_ledger_monthsinsert", "INSERT ON tbl_Ledger", {QStringLiteral("NEW")}},
        // A row marked reconciled or renamed changes no sum.
        {"TR_Ledger_MonthsUpdate", "fn_ledger_monthsupdate",
         "UPDATE OF TenantID, AccountHeadID, LedgerDate, Debit, Credit ON tbl_Ledger",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"TR_Ledger_MonthsDelete", "fn_ledger_monthsdelete", "DELETE ON tbl_Ledger", {QStringLiteral("OLD")}},
    };
    return triggers;
}

} // namespace

QString MonthStartSql(const QString& day)
{
    // The SQLite side cuts text: '2024-05-17' gives '2024-05' and then '2024-05-01', which sorts
    // correctly as a string.
    return (gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("CAST(date_trunc('month', %1) AS DATE)")
                                                          : QStringLiteral("(substr(%1, 1, 7) || '-01')"))
        .arg(day);
}

void EnsureTriggers()
{
    if (!db::TableExists(QStringLiteral("tbl_LedgerMonth")))
        return;
    for (const MonthTrigger& t : Triggers()) {
        if (mdlBothTriggers::TriggerExists(QString::fromLatin1(t.name)))
            continue;
        QStringList dated;
        QString drops;
        for (const QString& row : t.rows) {
            dated << row + QStringLiteral(".LedgerDate IS NOT NULL");
            // Later months go too. Moving a row from 9 March to 2 May drops from 1 March, then
            // from 1 May; an undated side compares with NULL and deletes nothing.
            drops += QStringLiteral("DELETE FROM tbl_LedgerMonth WHERE TenantID = %1.TenantID AND MonthStart >= %2;")
                         .arg(row, MonthStartSql(row + QStringLiteral(".LedgerDate")));
        }
        mdlBothTriggers::CreateAfterTrigger(QString::fromLatin1(t.name), QString::fromLatin1(t.function),
                                            QString::fromLatin1(t.event), dated.join(QStringLiteral(" OR ")), drops);
    }
}

QString TriggersStandSql()
{
    QStringList names;
    // PostgreSQL folds unquoted names to lower case, so the names are compared in lower case on
    // both engines.
    for (const MonthTrigger& t : Triggers())
        names << QStringLiteral("'%1'").arg(QString::fromLatin1(t.name).toLower());
    const QString standing = gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("SELECT COUNT(*) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n "
                         "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND t.tgname IN (%1)")
        : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND lower(name) IN (%1)");
    return QStringLiteral("(%1) = %2").arg(standing.arg(names.join(QStringLiteral(", ")))).arg(names.size());
}

bool TriggersStand()
{
    // The table is tested first, so the trigger query is not run without it.
    return db::TableExists(QStringLiteral("tbl_LedgerMonth"))
        && ExecScalar(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(TriggersStandSql())).toInt() == 1;
}

} // namespace mdlLedgerMonthTriggers
