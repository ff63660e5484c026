#include "reports/mdlMonthBalances.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "reports/mdlKeepingHold.h"
#include "schema/mdlKeptSumTriggers.h"

namespace mdlMonthBalances {

namespace {

using mdlKeptSumTriggers::MonthStartSql;

constexpr int kMonthsATime = 12;

QDate MonthOf(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

QString RunEndSql()
{
    const QString next = gConn.GetBackend() == db::Backend::PostgreSQL
        ? QStringLiteral("CAST(a.MonthStart + INTERVAL '1 month' AS DATE)")
        : QStringLiteral("date(a.MonthStart, '+1 month')");
    return QStringLiteral(
               "(SELECT MIN(a.MonthStart) FROM tbl_LedgerMonth s JOIN tbl_LedgerMonth a ON a.TenantID = s.TenantID "
               "AND a.AccountHeadID = 0 AND a.MonthStart >= s.MonthStart WHERE s.TenantID = ? AND s.AccountHeadID = -1 "
               "AND EXISTS (SELECT 1 FROM tbl_LedgerMonth f WHERE f.TenantID = s.TenantID AND f.AccountHeadID = 0 "
               "AND f.MonthStart = s.MonthStart) AND NOT EXISTS (SELECT 1 FROM tbl_LedgerMonth b "
               "WHERE b.TenantID = a.TenantID AND b.AccountHeadID = 0 AND b.MonthStart = %1))")
        .arg(next);
}

QDate MonthAt(const QString& sql, const QVariantList& params)
{
    auto rs = gConn.Query(QStringLiteral("SELECT %1 AS Month").arg(sql), params);
    return rs && !rs->Eof() ? rs->Date(QStringLiteral("Month")) : QDate();
}

// The month of the tenant's first dated row on a head of its own, or invalid: a seek a head.
QDate FirstMonth(int tenant)
{
    const QDate first = MonthAt(
        QStringLiteral("(SELECT MIN((SELECT MIN(%1) FROM tbl_Ledger l WHERE l.TenantID = h.TenantID "
                       "AND l.AccountHeadID = h.AccountHeadID)) FROM tbl_AccountHead h WHERE h.TenantID = ? "
                       "AND h.AccountHeadID > 0)")
            .arg(mdlLedger::BusinessDaySql(QStringLiteral("l"))),
        {tenant});
    return first.isValid() ? MonthOf(first) : QDate();
}

// The months [from, before) of the tenant's heads summed again, and each month's mark.
bool Keep(int tenant, const QDate& from, const QDate& before)
{
    const QString day = mdlLedger::BusinessDaySql(QStringLiteral("r"));
    const QString month = MonthStartSql(day);
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerMonth WHERE TenantID = ? AND MonthStart >= ? "
                                      "AND MonthStart < ? AND AccountHeadID >= 0"),
                       {tenant, db::DateText(from), db::DateText(before)})
        || !gConn.Execute(
            QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, Credit) "
                           "SELECT r.TenantID, %1, r.AccountHeadID, SUM(COALESCE(r.Debit, 0)), SUM(COALESCE(r.Credit, 0)) "
                           "FROM tbl_AccountHead h JOIN tbl_Ledger r ON r.TenantID = h.TenantID "
                           "AND r.AccountHeadID = h.AccountHeadID AND %2 >= ? AND %2 < ? "
                           "WHERE h.TenantID = ? AND h.AccountHeadID > 0 GROUP BY r.TenantID, %1, r.AccountHeadID")
                .arg(month, day),
            {db::DateText(from), db::DateText(before), tenant}))
        return false;
    QStringList marks;
    QVariantList params;
    for (QDate m = from; m < before; m = m.addMonths(1)) {
        marks << QStringLiteral("(?, ?, 0, 0, 0)");
        params << tenant << db::DateText(m);
    }
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, "
                                        "Credit) VALUES ")
                             + marks.join(QStringLiteral(", ")),
                         params);
}

// The month the tenant's books begin in, marked again from its first row when a row dated before
// it unmarked it (what was kept before that month is then of no row); invalid when it has none.
QDate BooksBegin(int tenant, bool* failed)
{
    const QVariantList params{tenant};
    const QDate begins =
        MonthAt(QStringLiteral("(SELECT MIN(MonthStart) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = -1)"),
                params);
    if (begins.isValid())
        return begins;
    const QDate first = FirstMonth(tenant);
    if (!first.isValid())
        return {};
    *failed = !gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerMonth WHERE TenantID = ? AND (MonthStart < ? "
                                            "OR AccountHeadID = -1)"),
                             {tenant, db::DateText(first)})
        || !gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, "
                                         "Credit) VALUES (?, ?, -1, 0, 0)"),
                          {tenant, db::DateText(first)});
    return first;
}

// Sums the first months not kept before `limit`, at most a year of them, and up to the next
// month kept; the first month not kept after them (invalid: none), `failed` set on an error.
QDate KeepNextMonths(int tenant, const QDate& limit, bool* failed)
{
    *failed = false;
    const QDate begins = BooksBegin(tenant, failed);
    if (*failed || !begins.isValid())
        return {};
    const QDate last = MonthAt(RunEndSql(), {tenant});
    const QDate from = last.isValid() ? last.addMonths(1) : begins;
    if (from >= limit)
        return from;
    const QDate nextKept =
        MonthAt(QStringLiteral("(SELECT MIN(MonthStart) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = 0 "
                               "AND MonthStart > ?)"),
                {tenant, db::DateText(from)});
    QDate to = qMin(from.addMonths(kMonthsATime), limit);
    if (nextKept.isValid())
        to = qMin(to, nextKept);
    *failed = !Keep(tenant, from, to);
    return *failed ? QDate() : to;
}

QDate CurrentMonth()
{
    return MonthOf(QDate::currentDate());
}

// The tenant's months not kept before `limit`, a year per transaction: the clerks' postings wait
// for one year's sums at most, never ten. `progress` is told each January reached. False when a
// year could not be kept.
bool KeepYearsBefore(int tenant, const QDate& limit, const std::function<void(const QDate&)>& progress)
{
    for (;;) {
        db::Transaction tx(gConn);
        if (!tx.Active() || !mdlKeepingHold::HoldWhileKeeping({QStringLiteral("tbl_Ledger")}, QStringLiteral("tbl_LedgerMonth")))
            return false;
        // Another reader may have kept them meanwhile.
        bool failed = false;
        const QDate reached = KeepNextMonths(tenant, limit, &failed);
        if (failed || !tx.Commit())
            return false;
        if (!reached.isValid() || reached >= limit)
            return true;
        if (reached.month() == 1)
            progress(reached);
    }
}

} // namespace

QString LastKeptMonthSql(QVariantList* params)
{
    params->append(gTenantID);
    return RunEndSql();
}

QDate KeepMonthsBefore(const QDate& upTo)
{
    if (!upTo.isValid())
        return {};
    // Whether the triggers stand and what is kept, in one question.
    QVariantList params;
    auto rs = gConn.Query(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END AS Standing, %2 AS LastMonth")
                              .arg(mdlKeptSumTriggers::TriggersStandSql(mdlKeptSumTriggers::Kept::Months),
                                   LastKeptMonthSql(&params)),
                          params);
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("Standing")) != 1)
        return {};
    const QDate lastKept = rs->Date(QStringLiteral("LastMonth"));
    const QDate kept = lastKept.isValid() ? lastKept.addMonths(1) : QDate();
    const QDate limit = qMin(MonthOf(upTo), CurrentMonth());
    if ((kept.isValid() && kept >= limit) || gConn.TransactionDepth() > 0)
        return kept;
    KeepYearsBefore(gTenantID, limit, [](const QDate&) {});
    QVariantList again;
    const QDate last = MonthAt(LastKeptMonthSql(&again), again);
    return last.isValid() ? last.addMonths(1) : QDate();
}

QList<int> TenantsMissingMonths()
{
    QList<int> tenants;
    if (!mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Months))
        return tenants;
    // The marks alone: a tenant whose month before the current one stands kept reads nothing more.
    auto rs = gConn.Query(QStringLiteral("SELECT t.TenantID FROM tbl_Tenant t WHERE NOT EXISTS (SELECT 1 "
                                         "FROM tbl_LedgerMonth m WHERE m.TenantID = t.TenantID AND m.AccountHeadID = 0 "
                                         "AND m.MonthStart = ?) ORDER BY t.TenantID"),
                          {db::DateText(CurrentMonth().addMonths(-1))});
    for (; rs && !rs->Eof(); rs->MoveNext())
        tenants << rs->Int(QStringLiteral("TenantID"));
    return tenants;
}

bool KeepMissingMonths(int tenant, const std::function<void(const QDate&)>& progress)
{
    return KeepYearsBefore(tenant, CurrentMonth(), progress);
}

bool KeepTenants(const QList<int>& tenants, const std::function<void(const QDate&)>& progress)
{
    if (!mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Months))
        return true;
    const QDate limit = CurrentMonth();
    for (int tenant : tenants) {
        for (;;) {
            bool failed = false;
            const QDate reached = KeepNextMonths(tenant, limit, &failed);
            if (failed)
                return false;
            if (!reached.isValid() || reached >= limit)
                break;
            if (reached.month() == 1)
                progress(reached);
        }
    }
    return true;
}

} // namespace mdlMonthBalances
