/*
 * Keeps the sums of whole months of ticket lines and writes the SQL that reads them.
 * KeepWholeMonths sums the unmarked months of a period and returns a span, which the caller passes
 * to OtherMonthsSql and KeptRowsSql for two parts of one statement: the first drops marked months
 * from the lines, the second reads their kept rows. Both find the marks through KeptMonthsSql when
 * the statement runs, so a month unmarked since then comes from its lines, neither lost nor
 * counted twice. KeepTenants fills whole tenants through the same Keep.
 */
#include "reports/mdlTicketMonths.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlKeepingHold.h"
#include "schema/mdlKeptSumTriggers.h"
#include <QSet>

namespace mdlTicketMonths {

namespace {

using mdlKeptSumTriggers::MonthStartSql;

constexpr int kMonthsATime = 12;

struct KindKey {
    Kind kind;
    const char* key; // over the invoice v and the line i
};

// Kind 0 is not here: it groups nothing, and Keep writes it itself as the month's mark.
const KindKey kKinds[] = {{Kind::Customer, "v.CustomerPartyID"},
                          {Kind::Supplier, "i.SupplierPartyID"},
                          {Kind::Agent, "i.AgentPartyID"},
                          {Kind::Airline, "i.AirlineID"}};

QDate MonthOf(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate CurrentMonth()
{
    return MonthOf(QDate::currentDate());
}

// SQL listing the current tenant's months of `span` marked, its values appended to `params`.
QString KeptMonthsSql(const Span& span, QVariantList* params)
{
    // An empty span becomes 1900-01-01 up to but not including the same day, which matches no
    // month, so the SQL keeps its shape and its three values.
    const bool none = !span.from.isValid() || span.from >= span.before;
    *params << gTenantID << db::DateText(none ? QDate(1900, 1, 1) : span.from)
            << db::DateText(none ? QDate(1900, 1, 1) : span.before);
    return QStringLiteral("SELECT m.MonthStart FROM tbl_TicketMonth m WHERE m.TenantID = ? AND m.GroupKind = 0 "
                          "AND m.MonthStart >= ? AND m.MonthStart < ?");
}

// The marked months of [from, before) of the tenant.
QSet<QDate> MarkedMonths(int tenant, const QDate& from, const QDate& before, bool* failed)
{
    auto rs = gConn.Query(QStringLiteral("SELECT MonthStart FROM tbl_TicketMonth WHERE TenantID = ? AND GroupKind = 0 "
                                         "AND MonthStart >= ? AND MonthStart < ?"),
                          {tenant, db::DateText(from), db::DateText(before)});
    *failed = !rs;
    QSet<QDate> marked;
    for (; rs && !rs->Eof(); rs->MoveNext())
        marked.insert(rs->Date(QStringLiteral("MonthStart")));
    return marked;
}

// The first run of months of [from, before) not in `marked`, at most a year of them; empty: none.
Span FirstUnmarked(const QSet<QDate>& marked, const QDate& from, const QDate& before)
{
    // With March and April marked in January to June, the first call gives January up to March.
    // When all are marked, both ends stop at `before`, which is how the caller sees that nothing
    // is left.
    QDate m = from;
    while (m < before && marked.contains(m))
        m = m.addMonths(1);
    QDate end = m;
    while (end < before && end < m.addMonths(kMonthsATime) && !marked.contains(end))
        end = end.addMonths(1);
    return {m, end};
}

// The months [from, before) of the tenant's lines summed again, and each month's mark.
bool Keep(int tenant, const Span& months)
{
    // The delete and the four inserts take the same three values in the same order. The span must
    // hold at least one month, or the marks' INSERT below would have no rows.
    const QVariantList range{tenant, db::DateText(months.from), db::DateText(months.before)};
    // Sums of every kind go along with the marks, as rows left from an earlier summing would be
    // added to the new ones.
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_TicketMonth WHERE TenantID = ? AND MonthStart >= ? AND MonthStart < ?"),
                       range))
        return false;
    const QString month = MonthStartSql(QStringLiteral("v.DocumentDate"));
    for (const KindKey& k : kKinds) {
        const QString key = QString::fromLatin1(k.key);
        // A cancelled mark of NULL is summed as 0, so both fall into one row. The grouping repeats
        // the selected expressions, giving one row per month, status, cancelled mark and id.
        if (!gConn.Execute(
                QStringLiteral("INSERT INTO tbl_TicketMonth (TenantID, MonthStart, GroupKind, Status, IsCancelled, GroupKey, "
                               "Lines, Invoices, Selling, Cost, AgentComm, Profit) SELECT v.TenantID, %1, %2, v.Status, "
                               "COALESCE(v.IsCancelled, 0), %3, COUNT(*), COUNT(DISTINCT v.InvoiceID), SUM(i.SellingPrice), "
                               "SUM(i.SupplierAmount), SUM(i.AgentCommission), SUM(i.Profit) FROM tbl_TicketInvoice v "
                               "JOIN tbl_TicketItem i ON i.InvoiceID = v.InvoiceID AND i.TenantID = v.TenantID "
                               "AND (i.IsDeleted = 0 OR i.IsDeleted IS NULL) WHERE v.TenantID = ? AND v.DocumentDate >= ? "
                               "AND v.DocumentDate < ? GROUP BY v.TenantID, %1, v.Status, COALESCE(v.IsCancelled, 0), %3")
                    .arg(month)
                    .arg(static_cast<int>(k.kind))
                    .arg(key),
                range))
            return false;
    }
    // A month without lines gets no sum rows, so its mark alone tells it from a month never
    // summed.
    QStringList marks;
    QVariantList params;
    for (QDate m = months.from; m < months.before; m = m.addMonths(1)) {
        marks << QStringLiteral("(?, ?, 0, 0)");
        params << tenant << db::DateText(m);
    }
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_TicketMonth (TenantID, MonthStart, GroupKind, IsCancelled) VALUES ")
                             + marks.join(QStringLiteral(", ")),
                         params);
}

} // namespace

Span KeepWholeMonths(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return {};
    // A period from 15 January to 10 April gives 1 February up to 1 April: the broken months at
    // both ends are left to the lines.
    const QDate first = from.day() == 1 ? from : MonthOf(from).addMonths(1);
    // The added day lets a period ending on 31 March count March whole, since 1 April becomes the
    // limit.
    const QDate before = qMin(MonthOf(to.addDays(1)), CurrentMonth());
    // Also met by a period inside one month: 5 to 20 March gives 1 April as first and 1 March as
    // limit.
    if (first >= before)
        return {};
    const Span span{first, before};
    // Whether the triggers stand and how many of the months are kept, in one question.
    QVariantList params;
    auto rs = gConn.Query(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END AS Standing, (SELECT COUNT(*) FROM (%2) s) "
                                         "AS Marked")
                              .arg(mdlKeptSumTriggers::TriggersStandSql(mdlKeptSumTriggers::Kept::TicketMonths),
                                   KeptMonthsSql(span, &params)),
                          params);
    // Without the triggers a mark could outlive a change to its lines, so the empty span sends the
    // report to the lines alone.
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("Standing")) != 1)
        return {};
    // November 2023 up to February 2024 is 12 + 2 - 11 = 3 months.
    const int months = (before.year() - first.year()) * 12 + before.month() - first.month();
    if (rs->Int(QStringLiteral("Marked")) == months || gConn.TransactionDepth() > 0)
        return span;
    bool failed = false;
    // A year at a time: the clerks' invoices wait for one year's sums at most, never ten.
    for (;;) {
        // One transaction a round, so years already committed stay kept when a later round fails.
        db::Transaction tx(gConn);
        if (!tx.Active()
            || !mdlKeepingHold::HoldWhileKeeping({QStringLiteral("tbl_TicketInvoice"), QStringLiteral("tbl_TicketItem")},
                                                 QStringLiteral("tbl_TicketMonth")))
            break;
        // Another reader may have kept some meanwhile.
        const Span missing = FirstUnmarked(MarkedMonths(gTenantID, first, before, &failed), first, before);
        // The usual way out is a round that finds no month missing: 30 unmarked months take rounds
        // of 12, 12 and 6, then one that stops here. `failed` is tested first because a failed
        // read looks like no marks at all.
        if (failed || missing.from >= before || !Keep(gTenantID, missing) || !tx.Commit())
            break;
    }
    // Returned even when keeping stopped early, as months without a mark are still read from their
    // lines.
    return span;
}

QString OtherMonthsSql(const Span& span, const QString& date, QVariantList* params)
{
    // The list's range test lets no NULL month through, which would make NOT IN drop every line.
    // For an empty span the list is empty and all lines stay.
    return QStringLiteral(" AND %1 NOT IN (%2)").arg(MonthStartSql(date), KeptMonthsSql(span, params));
}

QString KeptRowsSql(const Span& span, Kind kind, const QString& columns, QVariantList* params)
{
    *params << gTenantID << static_cast<int>(kind);
    // The tenant and kind are bound before KeptMonthsSql adds its values, as its text comes last.
    // The text ends inside the WHERE, so a caller can append further conditions.
    return QStringLiteral("SELECT %1 FROM tbl_TicketMonth k WHERE k.TenantID = ? AND k.GroupKind = ? AND k.MonthStart IN (%2)")
        .arg(columns, KeptMonthsSql(span, params));
}

bool KeepTenants(const QList<int>& tenants, const std::function<void(int year)>& progress)
{
    // Having nothing to keep is no failure, so the caller carries on.
    if (!mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::TicketMonths))
        return true;
    const QDate before = CurrentMonth();
    for (int tenant : tenants) {
        const QDate first = db::ToDate(
            ExecScalar(QStringLiteral("SELECT MIN(DocumentDate) FROM tbl_TicketInvoice WHERE TenantID = ?"), {tenant}));
        // A tenant without invoices has no earliest date.
        if (!first.isValid())
            continue;
        // Steps run from the tenant's first month, not from January: a first invoice in March 2022
        // gives March to February each time, the last step cut at the current month. Unlike
        // KeepWholeMonths, this sums marked months again too.
        for (QDate from = MonthOf(first); from < before; from = from.addMonths(kMonthsATime)) {
            progress(from.year());
            if (!Keep(tenant, {from, qMin(from.addMonths(kMonthsATime), before)}))
                return false;
        }
    }
    return true;
}

} // namespace mdlTicketMonths
