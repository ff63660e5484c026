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

QString NextMonthSql(const QString& month)
{
    return (gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("CAST(%1 + INTERVAL '1 month' AS DATE)")
                                                          : QStringLiteral("date(%1, '+1 month')"))
        .arg(month);
}

QString RunEndSql()
{
    return QStringLiteral(
               "(SELECT MIN(a.MonthStart) FROM tbl_LedgerMonth s JOIN tbl_LedgerMonth a ON a.TenantID = s.TenantID "
               "AND a.AccountHeadID = 0 AND a.MonthStart >= s.MonthStart WHERE s.TenantID = ? AND s.AccountHeadID = -1 "
               "AND EXISTS (SELECT 1 FROM tbl_LedgerMonth f WHERE f.TenantID = s.TenantID AND f.AccountHeadID = 0 "
               "AND f.MonthStart = s.MonthStart) AND NOT EXISTS (SELECT 1 FROM tbl_LedgerMonth b "
               "WHERE b.TenantID = a.TenantID AND b.AccountHeadID = 0 AND b.MonthStart = %1))")
        .arg(NextMonthSql(QStringLiteral("a.MonthStart")));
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

// Each head's sums of the tenant's rows in the months [from, before) as SQL (values appended to
// `params`): the rows are read in their day's index, summed, and only then kept to the tenant's heads.
QString MonthSumsSql(int tenant, const QDate& from, const QDate& before, QVariantList* params)
{
    const QString day = mdlLedger::BusinessDaySql(QStringLiteral("r"));
    const QString month = MonthStartSql(day);
    *params << tenant << db::DateText(from) << db::DateText(before) << tenant;
    return QStringLiteral("SELECT g.TenantID, g.MonthStart, g.AccountHeadID, g.Debit, g.Credit FROM (SELECT r.TenantID, %1 "
                          "AS MonthStart, r.AccountHeadID, SUM(COALESCE(r.Debit, 0)) AS Debit, SUM(COALESCE(r.Credit, 0)) "
                          "AS Credit FROM tbl_Ledger r WHERE r.TenantID = ? AND %2 >= ? AND %2 < ? AND r.AccountHeadID > 0 "
                          "GROUP BY r.TenantID, %1, r.AccountHeadID) g WHERE EXISTS (SELECT 1 FROM tbl_AccountHead h "
                          "WHERE h.AccountHeadID = g.AccountHeadID AND h.TenantID = ?)")
        .arg(month, day);
}

// The heads' months in [from, before) summed again where some are kept: each head's sums compared with
// what is kept, and only the heads whose sums changed, came or went written, so the carry's triggers
// move for those alone rather than for every head of the month.
bool KeepChanged(int tenant, const QDate& from, const QDate& before)
{
    QVariantList params;
    const QString sums = MonthSumsSql(tenant, from, before, &params);
    params << tenant << db::DateText(from) << db::DateText(before);
    const QString differs =
        gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT");
    // The sums and what is kept side by side, one group a head's month: no engine joins the two sets.
    auto rs = gConn.Query(
        QStringLiteral("SELECT u.MonthStart, u.AccountHeadID, MAX(u.Debit) AS Debit, MAX(u.Credit) AS Credit, "
                       "MAX(u.Kept) AS Kept FROM (SELECT s.MonthStart, s.AccountHeadID, s.Debit, s.Credit, NULL AS KeptDebit, "
                       "NULL AS KeptCredit, 0 AS Kept FROM (%1) s UNION ALL SELECT m.MonthStart, m.AccountHeadID, NULL, NULL, "
                       "m.Debit, m.Credit, 1 FROM tbl_LedgerMonth m WHERE m.TenantID = ? AND m.MonthStart >= ? "
                       "AND m.MonthStart < ? AND m.AccountHeadID > 0) u GROUP BY u.MonthStart, u.AccountHeadID "
                       "HAVING MAX(u.Kept) = 0 OR MIN(u.Kept) = 1 OR MAX(u.KeptDebit) %2 MAX(u.Debit) "
                       "OR MAX(u.KeptCredit) %2 MAX(u.Credit)")
            .arg(sums, differs),
        params);
    if (!rs)
        return false;
    const QString where = QStringLiteral(" WHERE TenantID = ? AND MonthStart = ? AND AccountHeadID = ?");
    for (; !rs->Eof(); rs->MoveNext()) {
        // The sums are written as the engine gave them, so the next comparison finds them equal.
        const QVariant debit = rs->Value(QStringLiteral("Debit"));
        const QVariant credit = rs->Value(QStringLiteral("Credit"));
        const QVariantList key{tenant, db::DateText(rs->Date(QStringLiteral("MonthStart"))),
                               rs->Int(QStringLiteral("AccountHeadID"))};
        bool written = false;
        if (debit.isNull())
            written = gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerMonth") + where, key);
        else if (rs->Int(QStringLiteral("Kept")) == 0)
            written = gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, "
                                                   "Debit, Credit) VALUES (?, ?, ?, ?, ?)"),
                                    key + QVariantList{debit, credit});
        else
            written = gConn.Execute(QStringLiteral("UPDATE tbl_LedgerMonth SET Debit = ?, Credit = ?") + where,
                                    QVariantList{debit, credit} + key);
        if (!written)
            return false;
    }
    return true;
}

// The months [from, before) of the tenant's heads summed again, and each month's mark.
bool Keep(int tenant, const QDate& from, const QDate& before)
{
    const QVariantList range{tenant, db::DateText(from), db::DateText(before)};
    const QString inRange = QStringLiteral(" FROM tbl_LedgerMonth WHERE TenantID = ? AND MonthStart >= ? AND MonthStart < ?");
    auto rs = gConn.Query(QStringLiteral("SELECT 1 AS Found") + inRange + QStringLiteral(" AND AccountHeadID > 0 LIMIT 1"),
                          range);
    if (!rs)
        return false;
    QVariantList params;
    const bool summed = rs->Eof()
        ? gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, Credit) ")
                            + MonthSumsSql(tenant, from, before, &params),
                        params)
        : KeepChanged(tenant, from, before);
    if (!summed || !gConn.Execute(QStringLiteral("DELETE") + inRange + QStringLiteral(" AND AccountHeadID = 0"), range))
        return false;
    QStringList marks;
    QVariantList markParams;
    for (QDate m = from; m < before; m = m.addMonths(1)) {
        marks << QStringLiteral("(?, ?, 0, 0, 0)");
        markParams << tenant << db::DateText(m);
    }
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerMonth (TenantID, MonthStart, AccountHeadID, Debit, "
                                        "Credit) VALUES ")
                             + marks.join(QStringLiteral(", ")),
                         markParams);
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
    *failed = !gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerCarry WHERE TenantID = ?"), params)
        || !gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerMonth WHERE TenantID = ? AND (MonthStart < ? "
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

// The first day the carry is kept to when the months are kept before `kept`: the start of the last
// month's year, so this year's statements add this year's months to it and last year's take them away.
QDate CarryFor(const QDate& kept)
{
    return kept.isValid() ? QDate(kept.addMonths(-1).year(), 1, 1) : QDate();
}

QString CarriedMonthOf(const QString& tenant)
{
    return QStringLiteral("(SELECT MAX(LastMonth) FROM tbl_LedgerCarry WHERE TenantID = %1 AND AccountHeadID = 0)")
        .arg(tenant);
}

// The tenant's heads' months before `to` summed into the carry, in place of an earlier one, when the
// months stand unbroken up to it; false on an error. Inside the keeper's transaction.
bool Carry(int tenant, const QDate& to)
{
    // Another reader may have made it meanwhile.
    auto rs = gConn.Query(QStringLiteral("SELECT %1 AS LastKept, %2 AS Carried, CASE WHEN %3 THEN 1 ELSE 0 END AS Standing")
                              .arg(RunEndSql(), CarriedMonthOf(QStringLiteral("?")),
                                   mdlKeptSumTriggers::TriggersStandSql(mdlKeptSumTriggers::Kept::Carry)),
                          {tenant, tenant});
    if (!rs || rs->Eof())
        return false;
    const QDate last = rs->Date(QStringLiteral("LastKept"));
    const QDate carried = rs->Date(QStringLiteral("Carried"));
    if (rs->Int(QStringLiteral("Standing")) != 1 || !last.isValid() || last.addMonths(1) < to
        || (carried.isValid() && carried.addMonths(1) >= to))
        return true;
    const QVariantList params{tenant, db::DateText(to.addMonths(-1))};
    return gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerCarry WHERE TenantID = ?"), {tenant})
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerCarry (TenantID, LastMonth, AccountHeadID, Debit, Credit) "
                                        "SELECT TenantID, ?, AccountHeadID, SUM(Debit), SUM(Credit) FROM tbl_LedgerMonth "
                                        "WHERE TenantID = ? AND MonthStart < ? AND AccountHeadID > 0 "
                                        "GROUP BY TenantID, AccountHeadID"),
                         {db::DateText(to.addMonths(-1)), tenant, db::DateText(to)})
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerCarry (TenantID, LastMonth, AccountHeadID, Debit, Credit) "
                                        "VALUES (?, ?, 0, 0, 0)"),
                         params);
}

// The carry for the months kept before `kept`, made when none or an earlier one stands (under the
// keepers' hold).
bool KeepCarry(int tenant, const QDate& kept)
{
    db::Transaction tx(gConn);
    return tx.Active() && mdlKeepingHold::HoldWhileKeeping({QStringLiteral("tbl_Ledger")}, QStringLiteral("tbl_LedgerMonth"))
        && Carry(tenant, CarryFor(kept)) && tx.Commit();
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

QString CarriedMonthSql(QVariantList* params)
{
    params->append(gTenantID);
    return CarriedMonthOf(QStringLiteral("?"));
}

QDate KeepMonthsBefore(const QDate& upTo, QDate* carriedTo)
{
    if (carriedTo)
        *carriedTo = {};
    if (!upTo.isValid())
        return {};
    // Whether the triggers stand, what is kept and to where it is carried, in one question.
    QVariantList params;
    auto rs = gConn.Query(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END AS Standing, %2 AS LastMonth, "
                                         "CASE WHEN %3 THEN 1 ELSE 0 END AS CarryStanding, %4 AS Carried")
                              .arg(mdlKeptSumTriggers::TriggersStandSql(mdlKeptSumTriggers::Kept::Months),
                                   LastKeptMonthSql(&params),
                                   mdlKeptSumTriggers::TriggersStandSql(mdlKeptSumTriggers::Kept::Carry),
                                   CarriedMonthSql(&params)),
                          params);
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("Standing")) != 1)
        return {};
    // Without its triggers the carry is neither made nor read.
    const bool carrying = rs->Int(QStringLiteral("CarryStanding")) == 1;
    const auto after = [](const QDate& month) { return month.isValid() ? month.addMonths(1) : QDate(); };
    QDate kept = after(rs->Date(QStringLiteral("LastMonth")));
    QDate carried = after(rs->Date(QStringLiteral("Carried")));
    const QDate limit = qMin(MonthOf(upTo), CurrentMonth());
    // A carry is made again only to move it on: one further back than the months kept still serves.
    if (gConn.TransactionDepth() == 0
        && (!kept.isValid() || kept < limit || (carrying && (!carried.isValid() || carried < CarryFor(kept))))) {
        if (!kept.isValid() || kept < limit)
            KeepYearsBefore(gTenantID, limit, [](const QDate&) {});
        QVariantList again;
        kept = after(MonthAt(LastKeptMonthSql(&again), again));
        if (carrying && kept.isValid() && KeepCarry(gTenantID, kept)) {
            QVariantList carriedParams;
            carried = after(MonthAt(CarriedMonthSql(&carriedParams), carriedParams));
        }
    }
    // A carry is read only with the months it was made of standing.
    if (carriedTo && carrying && carried.isValid() && kept.isValid() && carried <= kept)
        *carriedTo = carried;
    return kept;
}

QList<int> TenantsMissingMonths()
{
    QList<int> tenants;
    if (!mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Months))
        return tenants;
    // The marks alone: a tenant whose month before the current one stands kept, and its carry, reads
    // nothing more.
    QVariantList params{db::DateText(CurrentMonth().addMonths(-1))};
    QString uncarried;
    if (mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Carry)) {
        uncarried = QStringLiteral(" OR NOT EXISTS (SELECT 1 FROM tbl_LedgerCarry c WHERE c.TenantID = t.TenantID "
                                   "AND c.AccountHeadID = 0 AND c.LastMonth >= ?)");
        params << db::DateText(CarryFor(CurrentMonth()).addMonths(-1));
    }
    auto rs = gConn.Query(QStringLiteral("SELECT t.TenantID FROM tbl_Tenant t WHERE NOT EXISTS (SELECT 1 "
                                         "FROM tbl_LedgerMonth m WHERE m.TenantID = t.TenantID AND m.AccountHeadID = 0 "
                                         "AND m.MonthStart = ?)%1 ORDER BY t.TenantID")
                              .arg(uncarried),
                          params);
    for (; rs && !rs->Eof(); rs->MoveNext())
        tenants << rs->Int(QStringLiteral("TenantID"));
    return tenants;
}

bool KeepMissingMonths(int tenant, const std::function<void(const QDate&)>& progress)
{
    if (!KeepYearsBefore(tenant, CurrentMonth(), progress))
        return false;
    const QDate last = MonthAt(RunEndSql(), {tenant});
    return !last.isValid() || KeepCarry(tenant, last.addMonths(1));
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
        const QDate last = MonthAt(RunEndSql(), {tenant});
        if (last.isValid() && !Carry(tenant, CarryFor(last.addMonths(1))))
            return false;
    }
    return true;
}

} // namespace mdlMonthBalances
