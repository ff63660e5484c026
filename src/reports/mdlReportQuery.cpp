#include "reports/mdlReportQuery.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>
#include "ledger/mdlLedger.h"
#include "reports/mdlMonthBalances.h"

namespace mdlReportQuery {

namespace {

struct NatureWord {
    Nature nature;
    const char* word;
};

constexpr NatureWord kNatureWords[] = {
    {Nature::Asset, "ASSET"},     {Nature::Liability, "LIABILITY"}, {Nature::Equity, "EQUITY"},
    {Nature::Income, "INCOME"},   {Nature::Expense, "EXPENSE"},
};

QString Quoted(Nature nature)
{
    return QLatin1Char('\'') + GroupTypeOf(nature) + QLatin1Char('\'');
}

QString QuotedList(std::initializer_list<Nature> natures)
{
    QStringList words;
    for (Nature n : natures)
        words << Quoted(n);
    return words.join(QStringLiteral(", "));
}

const QString kAllNatures = QuotedList(
    {Nature::Asset, Nature::Liability, Nature::Equity, Nature::Income, Nature::Expense});

// "AND (...)" selecting heads of the natures through the group alias g; empty for none.
QString NaturesSql(const QList<Nature>& natures)
{
    if (natures.isEmpty())
        return {};
    QStringList words;
    bool none = false;
    for (Nature n : natures) {
        if (n == Nature::None)
            none = true;
        else
            words << Quoted(n);
    }
    QStringList parts;
    if (!words.isEmpty())
        parts << QStringLiteral("g.GroupType IN (%1)").arg(words.join(QStringLiteral(", ")));
    if (none)
        parts << QStringLiteral("COALESCE(g.GroupType, '') NOT IN (%1)").arg(kAllNatures);
    return QStringLiteral(" AND (%1)").arg(parts.join(QStringLiteral(" OR ")));
}

QString Marks(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The ledger rows of the current tenant joined to their head (of the same tenant) and
// group, with the filter's conditions; values appended to `params`.
QString LedgerFrameSql(const LedgerFilter& filter, QVariantList* params)
{
    params->append(gTenantID);
    QString sql = QStringLiteral(
        " FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
        "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID WHERE l.TenantID = ? AND ");
    sql += RangeSql(mdlLedger::BusinessDaySql(), filter.range, params);
    sql += NaturesSql(filter.natures);
    if (filter.cashBankOnly)
        sql += QStringLiteral(" AND l.AccountHeadID IN (%1)").arg(CashBankHeadsSql(params));
    if (!filter.refTypes.isEmpty()) {
        sql += QStringLiteral(" AND l.RefType IN (%1)").arg(Marks(filter.refTypes.size()));
        for (const QString& t : filter.refTypes)
            params->append(t);
    }
    if (!filter.excludedRefTypes.isEmpty()) {
        sql += QStringLiteral(" AND (l.RefType IS NULL OR l.RefType NOT IN (%1))")
                   .arg(Marks(filter.excludedRefTypes.size()));
        for (const QString& t : filter.excludedRefTypes)
            params->append(t);
    }
    return sql;
}

const QString kSums = QStringLiteral("SUM(l.Debit) AS Debit, SUM(l.Credit) AS Credit");

Movement MovementOf(const db::Recordset& rs, const QString& debit = QStringLiteral("Debit"),
                    const QString& credit = QStringLiteral("Credit"))
{
    return {rs.Money(debit), rs.Money(credit)};
}

} // namespace

Nature NatureOf(const QString& groupType)
{
    const QString upper = groupType.toUpper();
    for (const NatureWord& w : kNatureWords)
        if (upper == QLatin1String(w.word))
            return w.nature;
    return Nature::None;
}

QString GroupTypeOf(Nature nature)
{
    for (const NatureWord& w : kNatureWords)
        if (w.nature == nature)
            return QString::fromLatin1(w.word);
    return {};
}

bool IsDebitNature(Nature nature)
{
    return nature == Nature::Asset || nature == Nature::Expense;
}

Currency Signed(Nature nature, const Currency& debit, const Currency& credit)
{
    if (nature == Nature::None)
        return {};
    return IsDebitNature(nature) ? debit - credit : credit - debit;
}

QString SignedSql(const QString& groupType, const QString& debit, const QString& credit)
{
    return QStringLiteral("CASE WHEN %1 IN (%2) THEN (%3) - (%4) WHEN %1 IN (%5) THEN (%4) - (%3) ELSE 0 END")
        .arg(groupType, QuotedList({Nature::Asset, Nature::Expense}), debit, credit,
             QuotedList({Nature::Liability, Nature::Equity, Nature::Income}));
}

QString RangeSql(const QString& column, const Range& range, QVariantList* params)
{
    if (range.IsEmpty())
        return QStringLiteral("1 = 0");
    QString sql;
    if (range.from.isValid()) {
        sql = column + QStringLiteral(" >= ? AND ");
        params->append(db::DateText(range.from));
    }
    params->append(db::DateText(range.to.addDays(1)));
    return sql + column + QStringLiteral(" < ?");
}

QString CashBankHeadsSql(QVariantList* params)
{
    params->append(gTenantID);
    params->append(gTenantID);
    // The rule of mdlLedgerLookup::GetCashBankAccounts, as a set.
    return QStringLiteral(
        "SELECT cb.AccountHeadID FROM tbl_AccountHead cb LEFT JOIN tbl_AccountGroup cbg "
        "ON cbg.AccountGroupID = cb.AccountGroupID WHERE cb.TenantID = ? AND COALESCE(cb.IsActive, 1) = 1 "
        "AND (cbg.GroupName IN ('Cash & Bank', 'Bank Accounts') OR UPPER(COALESCE(cb.AccountCode, '')) = 'CASH' "
        "OR cb.AccountHeadID IN (SELECT pm.AccountHeadID FROM tbl_PaymentMethod pm WHERE pm.TenantID = ? "
        "AND COALESCE(pm.IsActive, 1) = 1 AND UPPER(pm.MethodType) IN ('CASH', 'BANK')))");
}

namespace {

// A sum a range needs: the rows from `rowsFrom` (invalid: every row) up to the end of `day`, and
// the months kept before `rowsFrom` when any are read. With months kept, a range is the figure
// as at its last day less that as at the day before its first; without, a period's rows alone.
struct Term {
    QDate day;
    QDate rowsFrom;

    bool operator==(const Term&) const = default;
    // A figure as at a month's last day with that month kept reads no row.
    bool ReadsRows() const { return !rowsFrom.isValid() || rowsFrom <= day; }
};

QDate MonthAfterDay(const QDate& day)
{
    const QDate next = day.addDays(1);
    return QDate(next.year(), next.month(), 1);
}

// One try of the heads' figures over the months kept before `kept` (invalid: none); false with
// `stale` set when the months read no longer stood as the statement read them.
bool ReadHeadFigures(const HeadQuery& query, const QList<Range>& ranges, const QDate& kept, const QDate& carriedTo,
                     QList<HeadFigure>* heads, bool* stale, QString* error)
{
    heads->clear();
    *stale = false;
    QList<Term> terms;
    const auto termOf = [&](const Term& term) {
        const qsizetype i = terms.indexOf(term);
        if (i >= 0)
            return int(i);
        terms.append(term);
        return int(terms.size() - 1);
    };
    const auto asAt = [&](const QDate& day) {
        return termOf({day, kept.isValid() ? qMin(MonthAfterDay(day), kept) : QDate()});
    };
    QList<std::pair<int, int>> rangeTerms; // upper, lower (-1: none); upper -1: an empty range
    for (const Range& r : ranges) {
        if (r.IsEmpty())
            rangeTerms.append({-1, -1});
        else if (!r.from.isValid())
            rangeTerms.append({asAt(r.to), -1});
        else if (kept.isValid())
            rangeTerms.append({asAt(r.to), asAt(r.from.addDays(-1))});
        else
            rangeTerms.append({termOf({r.to, r.from}), -1});
    }
    // The rows any term reads are from `rowsFrom` (unless every row is) and before `rowsBefore`.
    QDate rowsFrom;
    QDate rowsBefore;
    bool everyRow = false;
    for (const Term& t : terms) {
        if (!t.ReadsRows())
            continue;
        everyRow = everyRow || !t.rowsFrom.isValid();
        rowsFrom = rowsFrom.isValid() ? qMin(rowsFrom, t.rowsFrom) : t.rowsFrom;
        rowsBefore = rowsBefore.isValid() ? qMax(rowsBefore, t.day.addDays(1)) : t.day.addDays(1);
    }
    // The months any term reads are before it; invalid: none. Each month is summed once, into the
    // span between two terms' bounds it falls in, and a term adds up the spans before its bound:
    // summing every month into every term it is before cost a ten years' trial balance most of its time.
    QList<QDate> monthBounds;
    if (kept.isValid())
        for (const Term& t : terms)
            if (!monthBounds.contains(t.rowsFrom))
                monthBounds.append(t.rowsFrom);
    std::sort(monthBounds.begin(), monthBounds.end());
    // The carry serves the bounds from a year before it on, a bound before it taking away the months
    // between: this year's statements and last year's read a year of months beside it, never more.
    const bool carried = !monthBounds.isEmpty() && carriedTo.isValid() && carriedTo.addMonths(-12) <= monthBounds.first();
    if (carried && !monthBounds.contains(carriedTo)) {
        monthBounds.append(carriedTo);
        std::sort(monthBounds.begin(), monthBounds.end());
    }
    const QDate monthsBefore = monthBounds.isEmpty() ? QDate() : monthBounds.last();
    const QString day = QStringLiteral("r.") + mdlLedger::BusinessDaySql({});
    QVariantList rowParams;
    QVariantList monthParams;
    QStringList rowSums;
    QStringList monthSums;
    for (int j = 0; j < terms.size(); ++j) {
        const Term& b = terms.at(j);
        QString picked = QStringLiteral("%1 < ?").arg(day);
        if (b.rowsFrom.isValid())
            picked = QStringLiteral("%1 >= ? AND ").arg(day) + picked;
        for (const QString& side : {QStringLiteral("Debit"), QStringLiteral("Credit")}) {
            const QString name = side.left(1) + QString::number(j);
            if (b.ReadsRows()) {
                if (b.rowsFrom.isValid())
                    rowParams.append(db::DateText(b.rowsFrom));
                rowParams.append(db::DateText(b.day.addDays(1)));
                rowSums << QStringLiteral("SUM(CASE WHEN %1 THEN r.%2 END) AS %3").arg(picked, side, name);
            }
        }
    }
    // With the carry nothing before the first bound is read.
    for (int k = carried ? 1 : 0; k < monthBounds.size(); ++k) {
        const QString span = k == 0 ? QStringLiteral("m.MonthStart < ?") : QStringLiteral("m.MonthStart >= ? AND m.MonthStart < ?");
        for (const QString& side : {QStringLiteral("Debit"), QStringLiteral("Credit")}) {
            if (k > 0)
                monthParams.append(db::DateText(monthBounds.at(k - 1)));
            monthParams.append(db::DateText(monthBounds.at(k)));
            monthSums << QStringLiteral("SUM(m.%2) FILTER (WHERE %1) AS %3%4").arg(span, side, side.left(1)).arg(k);
        }
    }
    // A bound's months are the carry (one row a head) with the spans from it up to the bound added, or those
    // from the bound up to it taken away; without it, the spans before the bound. The statement gives the
    // parts as they are and they are added up here: the server's exact sums over every head's row cost a
    // ten years' trial balance a quarter of its time. A part is a column's name for the debit side
    // (its credit's starts with C in place of D) and its sign.
    using Parts = QList<std::pair<QString, int>>;
    QStringList partNames;
    QStringList partColumns;
    // `source` names the debit's column, "Debit" or a name starting with D; the credit's is alike.
    const auto part = [&](Parts* parts, const QString& table, const QString& source, const QString& name, int sign) {
        if (!partNames.contains(name)) {
            partNames << name;
            const QString credit = source == QLatin1String("Debit") ? QStringLiteral("Credit") : QLatin1Char('C') + source.mid(1);
            partColumns << QStringLiteral("%1.%2 AS %3").arg(table, source, name)
                        << QStringLiteral("%1.%2 AS C%3").arg(table, credit, name.mid(1));
        }
        parts->append({name, sign});
    };
    const auto figureOf = [&](int term) {
        Parts parts;
        const QDate bound = terms.at(term).rowsFrom;
        if (terms.at(term).ReadsRows())
            part(&parts, QStringLiteral("s"), QStringLiteral("D%1").arg(term), QStringLiteral("DR%1").arg(term), 1);
        if (carried)
            part(&parts, QStringLiteral("k"), QStringLiteral("Debit"), QStringLiteral("DK"), 1);
        for (qsizetype k = carried ? 1 : 0; k < monthBounds.size(); ++k) {
            int sign = 0;
            if (!carried && monthBounds.at(k) <= bound)
                sign = 1;
            else if (carried && bound >= carriedTo && monthBounds.at(k - 1) >= carriedTo && monthBounds.at(k) <= bound)
                sign = 1;
            else if (carried && bound < carriedTo && monthBounds.at(k - 1) >= bound && monthBounds.at(k) <= carriedTo)
                sign = -1;
            if (sign != 0)
                part(&parts, QStringLiteral("c"), QStringLiteral("D%1").arg(k), QStringLiteral("DM%1").arg(k), sign);
        }
        return parts;
    };
    // Each range's parts: its upper figure's less its lower one's, those in both left out; none for an empty range.
    QList<Parts> rangeParts;
    for (const auto& [upper, lower] : rangeTerms) {
        Parts parts = upper < 0 ? Parts() : figureOf(upper);
        for (const auto& [name, sign] : lower < 0 ? Parts() : figureOf(lower)) {
            const auto same = std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == name; });
            if (same != parts.end() && same->second == sign)
                parts.erase(same);
            else
                parts.append({name, -sign});
        }
        rangeParts.append(parts);
    }
    // The heads the query selects, as a set and as the rows shown.
    QVariantList headParams{gTenantID};
    QString selected = NaturesSql(query.natures);
    if (query.cashBankOnly)
        selected += QStringLiteral(" AND h.AccountHeadID IN (%1)").arg(CashBankHeadsSql(&headParams));
    const auto ofSelectedHeads = [&](const QString& alias, QVariantList* params) {
        if (selected.isEmpty())
            return QString();
        params->append(headParams);
        return QStringLiteral(" AND %1.AccountHeadID IN (SELECT h.AccountHeadID FROM tbl_AccountHead h "
                              "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                              "WHERE h.TenantID = ?%2)")
            .arg(alias, selected);
    };
    QVariantList params;
    QString check;
    if (monthsBefore.isValid())
        check = QStringLiteral(", ") + mdlMonthBalances::LastKeptMonthSql(&params) + QStringLiteral(" AS LastKept");
    if (carried)
        check += QStringLiteral(", ") + mdlMonthBalances::CarriedMonthSql(&params) + QStringLiteral(" AS Carried");
    QString joins;
    // A figure as at the carry's own bound reads no month beside it.
    if (!monthSums.isEmpty()) {
        params.append(monthParams);
        params.append(gTenantID);
        QString carriedSince;
        if (carried) {
            carriedSince = QStringLiteral(" AND m.MonthStart >= ?");
            params.append(db::DateText(monthBounds.first()));
        }
        params.append(db::DateText(monthsBefore));
        joins += QStringLiteral(" LEFT JOIN (SELECT m.AccountHeadID, %1 FROM tbl_LedgerMonth m WHERE m.TenantID = ?%2 "
                                "AND m.MonthStart < ? AND m.AccountHeadID <> 0%3 GROUP BY m.AccountHeadID) c "
                                "ON c.AccountHeadID = h.AccountHeadID")
                     .arg(monthSums.join(QStringLiteral(", ")), carriedSince,
                          // Natures leave out few heads, which the heads' own join drops; the few cash and bank
                          // heads are picked before their months are summed.
                          query.cashBankOnly ? ofSelectedHeads(QStringLiteral("m"), &params) : QString());
    }
    if (carried)
        joins += QStringLiteral(" LEFT JOIN tbl_LedgerCarry k ON k.TenantID = h.TenantID AND k.AccountHeadID = h.AccountHeadID");
    if (!rowSums.isEmpty()) {
        params.append(rowParams);
        QString since;
        if (!everyRow) {
            since = QStringLiteral(" AND %1 >= ?").arg(day);
            params.append(db::DateText(rowsFrom));
        }
        since += QStringLiteral(" AND %1 < ?").arg(day);
        params.append(db::DateText(rowsBefore));
        params.append(gTenantID);
        // Each head's rows are summed before the heads are named: the join then meets one row a head
        // rather than every ledger row with its head's and group's texts.
        joins += QStringLiteral(" LEFT JOIN (SELECT r.AccountHeadID, %1 FROM tbl_AccountHead rh JOIN tbl_Ledger r "
                                "ON r.TenantID = rh.TenantID AND r.AccountHeadID = rh.AccountHeadID%2 "
                                "WHERE rh.TenantID = ?%3 GROUP BY r.AccountHeadID) s "
                                "ON s.AccountHeadID = h.AccountHeadID")
                     .arg(rowSums.join(QStringLiteral(", ")), since, ofSelectedHeads(QStringLiteral("rh"), &params));
    }
    params.append(headParams);
    const QString sql =
        QStringLiteral("SELECT h.AccountHeadID, h.AccountCode, h.AccountName, COALESCE(h.IsActive, 1) AS IsActive, "
                       "g.GroupName, g.GroupType, %1%2 FROM tbl_AccountHead h "
                       "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID%3 "
                       "WHERE h.TenantID = ?%4 ORDER BY %5 NULLS FIRST, h.AccountHeadID")
            .arg(partColumns.isEmpty() ? QStringLiteral("0 AS DNone") : partColumns.join(QStringLiteral(", ")), check, joins,
                 selected, TextOrder(QStringLiteral("h.AccountName")));

    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    if (monthsBefore.isValid() && !rs->Eof()) {
        // The months kept form an unbroken run from the first, so the last one standing tells.
        const QDate last = rs->Date(QStringLiteral("LastKept"));
        if (!last.isValid() || last.addMonths(1) < monthsBefore
            || (carried && rs->Date(QStringLiteral("Carried")).addMonths(1) != carriedTo)) {
            *stale = true;
            return false;
        }
    }
    heads->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        HeadFigure head{.accountHeadId = rs->Int(QStringLiteral("AccountHeadID")),
                        .accountCode = rs->Text(QStringLiteral("AccountCode")),
                        .accountName = rs->Text(QStringLiteral("AccountName")),
                        .groupName = rs->Text(QStringLiteral("GroupName")),
                        .nature = NatureOf(rs->Text(QStringLiteral("GroupType"))),
                        .active = rs->Int(QStringLiteral("IsActive"), 1) == 1,
                        .moves = {}};
        for (const Parts& parts : rangeParts) {
            Movement move;
            for (const auto& [name, sign] : parts) {
                const Movement one = MovementOf(*rs, name, QLatin1Char('C') + name.mid(1));
                move.debit += sign > 0 ? one.debit : -one.debit;
                move.credit += sign > 0 ? one.credit : -one.credit;
            }
            head.moves.append(move);
        }
        heads->append(std::move(head));
    }
    return true;
}

} // namespace

bool HeadTotals(const HeadQuery& query, QList<HeadFigure>* heads, QString* error)
{
    const QList<Range> ranges = query.ranges.isEmpty() ? QList<Range>{Range{}} : query.ranges;
    // Figures as at a day read the months kept; periods alone read their own rows.
    QDate latest;
    bool anyAsAt = false;
    for (const Range& r : ranges)
        if (!r.IsEmpty()) {
            latest = latest.isValid() ? qMax(latest, r.to) : r.to;
            anyAsAt = anyAsAt || !r.from.isValid();
        }
    // A posting back-dated while the figures are read drops months they used: they are read again,
    // and at last from the rows alone.
    for (int attempt = 0; (anyAsAt || query.periodsFromMonths) && latest.isValid() && attempt < 2; ++attempt) {
        bool stale = false;
        QDate carriedTo;
        const QDate kept = mdlMonthBalances::KeepMonthsBefore(latest.addDays(1), &carriedTo);
        if (ReadHeadFigures(query, ranges, kept, carriedTo, heads, &stale, error))
            return true;
        if (!stale)
            return false;
    }
    bool stale = false;
    return ReadHeadFigures(query, ranges, QDate(), QDate(), heads, &stale, error);
}

bool SumLedger(const LedgerFilter& filter, Movement* total, QString* error)
{
    *total = {};
    QVariantList params;
    const QString frame = LedgerFrameSql(filter, &params);
    auto rs = gConn.Query(QStringLiteral("SELECT ") + kSums + frame, params, error);
    if (!rs)
        return false;
    if (!rs->Eof())
        *total = MovementOf(*rs);
    return true;
}

bool SumByRefType(const LedgerFilter& filter, QList<RefTypeMovement>* totals, QString* error)
{
    totals->clear();
    QVariantList params;
    const QString frame = LedgerFrameSql(filter, &params);
    auto rs = gConn.Query(QStringLiteral("SELECT UPPER(COALESCE(l.RefType, '')) AS RefType, ") + kSums + frame
                              + QStringLiteral(" GROUP BY UPPER(COALESCE(l.RefType, '')) ORDER BY 1"),
                          params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        totals->append({rs->Text(QStringLiteral("RefType")), MovementOf(*rs)});
    return true;
}

bool SumByNature(const Range& range, QList<NatureMovement>* totals, QString* error)
{
    totals->clear();
    QVariantList params;
    const QString frame = LedgerFrameSql(LedgerFilter{.range = range}, &params);
    auto rs = gConn.Query(QStringLiteral("SELECT UPPER(COALESCE(g.GroupType, '')) AS GroupType, ") + kSums + frame
                              + QStringLiteral(" GROUP BY UPPER(COALESCE(g.GroupType, ''))"),
                          params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Nature nature = NatureOf(rs->Text(QStringLiteral("GroupType")));
        const Movement movement = MovementOf(*rs);
        auto same = std::find_if(totals->begin(), totals->end(),
                                 [nature](const NatureMovement& t) { return t.nature == nature; });
        if (same != totals->end())
            same->movement += movement; // every word outside the five is None
        else
            totals->append({nature, movement});
    }
    return true;
}

} // namespace mdlReportQuery
