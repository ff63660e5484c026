#include "mdlKeptSumTriggers.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "core/base/AppPaths.h"
#include "mdlStartupStep.h"
#include <QElapsedTimer>

namespace mdlKeptSumTriggers {

namespace {

struct KeptTrigger {
    const char* name;
    const char* function;
    const char* event;
    QStringList rows; // NEW, OLD or both
};

QString TableOf(Kept kept)
{
    switch (kept) {
    case Kept::Months:
        return QStringLiteral("tbl_LedgerMonth");
    case Kept::Parties:
        return QStringLiteral("tbl_LedgerParty");
    case Kept::Carry:
        return QStringLiteral("tbl_LedgerCarry");
    case Kept::TicketMonths:
        return QStringLiteral("tbl_TicketMonth");
    case Kept::TicketNumbers:
        break;
    }
    return QStringLiteral("tbl_TicketNumberLines");
}

const QList<KeptTrigger>& Triggers(Kept kept)
{
    static const QList<KeptTrigger> months{
        {"TR_Ledger_MonthInsert", "fn_ledger_monthinsert", "INSERT ON tbl_Ledger", {QStringLiteral("NEW")}},
        // A row marked reconciled or renamed changes no sum.
        {"TR_Ledger_MonthUpdate", "fn_ledger_monthupdate",
         "UPDATE OF TenantID, AccountHeadID, LedgerDate, Debit, Credit ON tbl_Ledger",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"TR_Ledger_MonthDelete", "fn_ledger_monthdelete", "DELETE ON tbl_Ledger", {QStringLiteral("OLD")}},
    };
    static const QList<KeptTrigger> parties{
        {"TR_Ledger_PartiesInsert", "fn_ledger_partiesinsert", "INSERT ON tbl_Ledger", {QStringLiteral("NEW")}},
        {"TR_Ledger_PartiesUpdate", "fn_ledger_partiesupdate",
         "UPDATE OF LedgerID, TenantID, PartyID, LedgerDate, Debit, Credit ON tbl_Ledger",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"TR_Ledger_PartiesDelete", "fn_ledger_partiesdelete", "DELETE ON tbl_Ledger", {QStringLiteral("OLD")}},
    };
    // A line's sums reach its invoice's month; an invoice's date, status, mark or customer its own.
    static const QList<KeptTrigger> ticketMonths{
        {"TR_TicketItem_MonthInsert", "fn_ticketitem_monthinsert", "INSERT ON tbl_TicketItem", {QStringLiteral("NEW")}},
        {"TR_TicketItem_MonthUpdate", "fn_ticketitem_monthupdate",
         "UPDATE OF InvoiceID, TenantID, SupplierPartyID, AgentPartyID, AirlineID, SellingPrice, SupplierAmount, "
         "AgentCommission, Profit, IsDeleted ON tbl_TicketItem",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"TR_TicketItem_MonthDelete", "fn_ticketitem_monthdelete", "DELETE ON tbl_TicketItem", {QStringLiteral("OLD")}},
        {"TR_TicketInvoice_MonthInsert", "fn_ticketinvoice_monthinsert", "INSERT ON tbl_TicketInvoice",
         {QStringLiteral("NEW")}},
        {"TR_TicketInvoice_MonthUpdate", "fn_ticketinvoice_monthupdate",
         "UPDATE OF TenantID, DocumentDate, CustomerPartyID, Status, IsCancelled ON tbl_TicketInvoice",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"TR_TicketInvoice_MonthDelete", "fn_ticketinvoice_monthdelete", "DELETE ON tbl_TicketInvoice",
         {QStringLiteral("OLD")}},
    };
    static const QList<KeptTrigger> carry{
        {"TR_LedgerMonth_CarryInsert", "fn_ledgermonth_carryinsert", "INSERT ON tbl_LedgerMonth", {QStringLiteral("NEW")}},
        {"TR_LedgerMonth_CarryUpdate", "fn_ledgermonth_carryupdate",
         "UPDATE OF TenantID, MonthStart, AccountHeadID, Debit, Credit ON tbl_LedgerMonth",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"TR_LedgerMonth_CarryDelete", "fn_ledgermonth_carrydelete", "DELETE ON tbl_LedgerMonth", {QStringLiteral("OLD")}},
    };
    // A line counts for its tenant's number from its insert to its delete; a renumbered line moves.
    static const QList<KeptTrigger> ticketNumbers{
        {"TR_TicketItem_NumberInsert", "fn_ticketitem_numberinsert", "INSERT ON tbl_TicketItem", {QStringLiteral("NEW")}},
        {"TR_TicketItem_NumberUpdate", "fn_ticketitem_numberupdate", "UPDATE OF TenantID, TicketNo ON tbl_TicketItem",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"TR_TicketItem_NumberDelete", "fn_ticketitem_numberdelete", "DELETE ON tbl_TicketItem", {QStringLiteral("OLD")}},
    };
    switch (kept) {
    case Kept::Months:
        return months;
    case Kept::Parties:
        return parties;
    case Kept::Carry:
        return carry;
    case Kept::TicketMonths:
        return ticketMonths;
    case Kept::TicketNumbers:
        break;
    }
    return ticketNumbers;
}

// The ticket month's mark of an invoice's tenant and date.
QString TicketMonthDrop(const QString& tenant, const QString& date)
{
    return QStringLiteral("DELETE FROM tbl_TicketMonth WHERE TenantID = %1 AND GroupKind = 0 AND MonthStart = %2;")
        .arg(tenant, MonthStartSql(date));
}

// A line's number counted (NEW) or uncounted (OLD), and when: a line without a tenant or number
// counts for none. An update runs only when the line's tenant or number changed.
std::pair<QString, QString> CountOf(const KeptTrigger& trigger, const QString& row)
{
    const QString server = gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("IS DISTINCT FROM")
                                                                          : QStringLiteral("IS NOT");
    const QString runs = QString::fromLatin1(trigger.event).startsWith(QLatin1String("UPDATE"))
        ? QStringLiteral("OLD.TenantID %1 NEW.TenantID OR OLD.TicketNo %1 NEW.TicketNo").arg(server)
        : QStringLiteral("%1.TenantID IS NOT NULL AND %1.TicketNo IS NOT NULL").arg(row);
    if (row == QLatin1String("NEW"))
        return {QStringLiteral("INSERT INTO tbl_TicketNumberLines (TenantID, TicketNo, Lines) SELECT NEW.TenantID, "
                               "NEW.TicketNo, 1 WHERE NEW.TenantID IS NOT NULL AND NEW.TicketNo IS NOT NULL ON CONFLICT "
                               "(TenantID, TicketNo) DO UPDATE SET Lines = tbl_TicketNumberLines.Lines + 1;"),
                runs};
    return {QStringLiteral("UPDATE tbl_TicketNumberLines SET Lines = Lines - 1 WHERE TenantID = OLD.TenantID AND "
                           "TicketNo = OLD.TicketNo; DELETE FROM tbl_TicketNumberLines WHERE TenantID = OLD.TenantID "
                           "AND TicketNo = OLD.TicketNo AND Lines <= 0;"),
            runs};
}

// A trigger taken away, with its function on the server.
void DropTrigger(const QString& name, const QString& function)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL) {
        gConn.Execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
        return;
    }
    const QString table = QStringLiteral("tbl_") + name.section(QLatin1Char('_'), 1, 1);
    gConn.Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table));
    gConn.Execute(QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(function));
}

// The counts made again from the lines, once their triggers stand; false when that failed.
bool CountTicketNumbers()
{
    QElapsedTimer clock;
    clock.start();
    const bool ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_TicketNumberLines"))
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_TicketNumberLines (TenantID, TicketNo, Lines) SELECT TenantID, "
                                        "TicketNo, COUNT(*) FROM tbl_TicketItem WHERE TenantID IS NOT NULL AND TicketNo "
                                        "IS NOT NULL GROUP BY TenantID, TicketNo"));
    AppPaths::AppendLog(mdlStartupStep::kLogFile,
                        QStringLiteral("Counting the ticket numbers' lines %1 in %2 s")
                            .arg(ok ? QStringLiteral("done") : QStringLiteral("failed"))
                            .arg(clock.elapsed() / 1000.0, 0, 'f', 2));
    return ok;
}

// What a trigger's row drops, and when it runs at all.
std::pair<QString, QString> DropOf(Kept kept, const KeptTrigger& trigger, const QString& row)
{
    if (kept == Kept::TicketNumbers)
        return CountOf(trigger, row);
    if (kept == Kept::TicketMonths) {
        if (QString::fromLatin1(trigger.event).endsWith(QLatin1String("tbl_TicketInvoice")))
            return {TicketMonthDrop(row + QStringLiteral(".TenantID"), row + QStringLiteral(".DocumentDate")),
                    row + QStringLiteral(".DocumentDate IS NOT NULL")};
        const QString invoice = QStringLiteral("(SELECT v.%2 FROM tbl_TicketInvoice v WHERE v.InvoiceID = %1.InvoiceID)").arg(row);
        return {TicketMonthDrop(invoice.arg(QStringLiteral("TenantID")), invoice.arg(QStringLiteral("DocumentDate"))),
                row + QStringLiteral(".InvoiceID IS NOT NULL")};
    }
    // A head's month the carry holds, taken out of it or put in (on a row of its own for a head it had none of).
    if (kept == Kept::Carry) {
        const bool added = row == QLatin1String("NEW");
        const QString add = added ? QStringLiteral("INSERT INTO tbl_LedgerCarry (TenantID, LastMonth, AccountHeadID, Debit, "
                                                   "Credit) SELECT c.TenantID, c.LastMonth, NEW.AccountHeadID, 0, 0 "
                                                   "FROM tbl_LedgerCarry c WHERE c.TenantID = NEW.TenantID "
                                                   "AND c.AccountHeadID = 0 AND NEW.MonthStart <= c.LastMonth "
                                                   "AND NOT EXISTS (SELECT 1 FROM tbl_LedgerCarry x WHERE x.TenantID = "
                                                   "NEW.TenantID AND x.AccountHeadID = NEW.AccountHeadID);")
                                  : QString();
        return {add
                    + QStringLiteral("UPDATE tbl_LedgerCarry SET Debit = Debit %2 COALESCE(%1.Debit, 0), Credit = Credit %2 "
                                     "COALESCE(%1.Credit, 0) WHERE TenantID = %1.TenantID AND AccountHeadID = %1.AccountHeadID "
                                     "AND LastMonth >= %1.MonthStart;")
                          .arg(row, added ? QStringLiteral("+") : QStringLiteral("-")),
                row + QStringLiteral(".AccountHeadID > 0")};
    }
    // The month's mark alone: a clerk's posting deletes one row, and the next read sums that month
    // alone again. Dated before the books' first month, it unmarks their beginning.
    if (kept == Kept::Months)
        return {QStringLiteral("DELETE FROM tbl_LedgerMonth WHERE TenantID = %1.TenantID AND AccountHeadID = 0 "
                               "AND MonthStart = %2; DELETE FROM tbl_LedgerMonth WHERE TenantID = %1.TenantID "
                               "AND AccountHeadID = -1 AND MonthStart > %2;")
                    .arg(row, MonthStartSql(row + QStringLiteral(".LedgerDate"))),
                row + QStringLiteral(".LedgerDate IS NOT NULL")};
    // Only a row at or below the mark's last row summed is in a kept sum: any other is read as new.
    return {QStringLiteral("DELETE FROM tbl_LedgerParty WHERE TenantID = %1.TenantID AND PartyID = %1.PartyID "
                           "AND PartyID > 0 AND %1.LedgerID <= (SELECT m.UpToLedgerID FROM tbl_LedgerParty m "
                           "WHERE m.TenantID = %1.TenantID AND m.PartyID = 0);")
                .arg(row),
            row + QStringLiteral(".PartyID > 0")};
}

} // namespace

QString MonthStartSql(const QString& day)
{
    return (gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("CAST(date_trunc('month', %1) AS DATE)")
                                                          : QStringLiteral("(substr(%1, 1, 7) || '-01')"))
        .arg(day);
}

void EnsureTriggers()
{
    // An earlier release's triggers dropped every month after a changed one, and its readers trust
    // the months as one unbroken run; without its triggers they read the rows instead.
    for (const char* earlier : {"TR_Ledger_MonthsInsert", "TR_Ledger_MonthsUpdate", "TR_Ledger_MonthsDelete"})
        if (mdlBothTriggers::TriggerExists(QString::fromLatin1(earlier))) {
            const QString name = QString::fromLatin1(earlier);
            DropTrigger(name, QStringLiteral("fn_") + name.mid(3).toLower());
        }
    for (const Kept kept : {Kept::Months, Kept::Parties, Kept::TicketMonths, Kept::Carry, Kept::TicketNumbers}) {
        if (!db::TableExists(TableOf(kept)))
            continue;
        bool made = false;
        for (const KeptTrigger& t : Triggers(kept)) {
            if (mdlBothTriggers::TriggerExists(QString::fromLatin1(t.name)))
                continue;
            made = true;
            QStringList when;
            QString drops;
            for (const QString& row : t.rows) {
                const auto [drop, runs] = DropOf(kept, t, row);
                when << runs;
                drops += drop;
            }
            mdlBothTriggers::CreateAfterTrigger(QString::fromLatin1(t.name), QString::fromLatin1(t.function),
                                                QString::fromLatin1(t.event), when.join(QStringLiteral(" OR ")), drops);
        }
        // Lines written while the counts' triggers were missing went uncounted: they are counted
        // whole again, or without them the triggers are taken away, so nobody reads the counts.
        if (made && kept == Kept::TicketNumbers && !CountTicketNumbers())
            for (const KeptTrigger& t : Triggers(kept))
                DropTrigger(QString::fromLatin1(t.name), QString::fromLatin1(t.function));
    }
}

QString TriggersStandSql(Kept kept)
{
    QStringList names;
    for (const KeptTrigger& t : Triggers(kept))
        names << QStringLiteral("'%1'").arg(QString::fromLatin1(t.name).toLower());
    const QString standing = gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("SELECT COUNT(*) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n "
                         "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND t.tgname IN (%1)")
        : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND lower(name) IN (%1)");
    return QStringLiteral("(%1) = %2").arg(standing.arg(names.join(QStringLiteral(", ")))).arg(names.size());
}

bool TriggersStand(Kept kept)
{
    return db::TableExists(TableOf(kept))
        && ExecScalar(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(TriggersStandSql(kept))).toInt() == 1;
}

} // namespace mdlKeptSumTriggers
