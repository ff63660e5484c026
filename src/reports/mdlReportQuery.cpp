#include "reports/mdlReportQuery.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>
#include "ledger/mdlLedger.h"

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

bool HeadTotals(const HeadQuery& query, QList<HeadFigure>* heads, QString* error)
{
    heads->clear();
    const QList<Range> ranges = query.ranges.isEmpty() ? QList<Range>{Range{}} : query.ranges;
    // The rows read one by one are those since the earliest day a range needs: a range from the
    // first posting on is every row less those after it, and the heads' totals of every row come
    // from the narrow index of amounts alone. So a statement of a recent period reads the rows of
    // that period (one seek a head) and not the years kept before it, whose rows pass only once
    // through the index of amounts.
    QDate since;
    bool wholeLedger = false;
    for (const Range& r : ranges) {
        if (r.IsEmpty())
            continue;
        const QDate first = r.from.isValid() ? r.from : r.to.addDays(1);
        wholeLedger = wholeLedger || !r.from.isValid();
        since = since.isValid() ? qMin(since, first) : first;
    }
    const QString day = QStringLiteral("r.") + mdlLedger::BusinessDaySql({});
    QVariantList recentParams;
    QStringList recentSums;
    QStringList columns;
    for (int i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges.at(i);
        for (const QString& side : {QStringLiteral("Debit"), QStringLiteral("Credit")}) {
            const QString name = side.left(1) + QString::number(i);
            if (r.IsEmpty()) {
                columns << QStringLiteral("NULL AS %1").arg(name);
                continue;
            }
            QString picked;
            if (r.from.isValid()) {
                picked = RangeSql(day, r, &recentParams);
                columns << QStringLiteral("s.%1").arg(name);
            } else {
                // Every row less those on or after the day after its last, and those of no day.
                picked = QStringLiteral("NOT (%1 < ?) OR %1 IS NULL").arg(day);
                recentParams.append(db::DateText(r.to.addDays(1)));
                columns << QStringLiteral("COALESCE(a.%1, 0) - COALESCE(s.%2, 0) AS %2").arg(side, name);
            }
            recentSums << QStringLiteral("SUM(CASE WHEN %1 THEN r.%2 END) AS %3").arg(picked, side, name);
        }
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
    QString joins;
    if (wholeLedger) {
        params.append(gTenantID);
        joins += QStringLiteral(" LEFT JOIN (SELECT l.AccountHeadID, SUM(l.Debit) AS Debit, SUM(l.Credit) AS Credit "
                                "FROM tbl_Ledger l WHERE l.TenantID = ?%1 GROUP BY l.AccountHeadID) a "
                                "ON a.AccountHeadID = h.AccountHeadID")
                     .arg(ofSelectedHeads(QStringLiteral("l"), &params));
    }
    if (since.isValid()) {
        params.append(recentParams);
        params.append(db::DateText(since));
        params.append(gTenantID);
        // Each head's rows are summed before the heads are named: the join then meets one row a head
        // rather than every ledger row with its head's and group's texts.
        joins += QStringLiteral(" LEFT JOIN (SELECT r.AccountHeadID, %1 FROM tbl_AccountHead rh JOIN tbl_Ledger r "
                                "ON r.TenantID = rh.TenantID AND r.AccountHeadID = rh.AccountHeadID "
                                "AND (%2 >= ? OR %2 IS NULL) WHERE rh.TenantID = ?%3 GROUP BY r.AccountHeadID) s "
                                "ON s.AccountHeadID = h.AccountHeadID")
                     .arg(recentSums.join(QStringLiteral(", ")), day, ofSelectedHeads(QStringLiteral("rh"), &params));
    }
    params.append(headParams);
    const QString sql =
        QStringLiteral("SELECT h.AccountHeadID, h.AccountCode, h.AccountName, COALESCE(h.IsActive, 1) AS IsActive, "
                       "g.GroupName, g.GroupType, %1 FROM tbl_AccountHead h "
                       "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID%2 "
                       "WHERE h.TenantID = ?%3 ORDER BY h.AccountName NULLS FIRST, h.AccountHeadID")
            .arg(columns.join(QStringLiteral(", ")), joins, selected);

    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    heads->reserve(rs->RecordCount());
    QList<std::pair<QString, QString>> sumNames;
    for (int i = 0; i < ranges.size(); ++i)
        sumNames.append({QStringLiteral("D%1").arg(i), QStringLiteral("C%1").arg(i)});
    for (; !rs->Eof(); rs->MoveNext()) {
        HeadFigure head{.accountHeadId = rs->Int(QStringLiteral("AccountHeadID")),
                        .accountCode = rs->Text(QStringLiteral("AccountCode")),
                        .accountName = rs->Text(QStringLiteral("AccountName")),
                        .groupName = rs->Text(QStringLiteral("GroupName")),
                        .nature = NatureOf(rs->Text(QStringLiteral("GroupType"))),
                        .active = rs->Int(QStringLiteral("IsActive"), 1) == 1,
                        .moves = {}};
        for (const auto& [debit, credit] : sumNames)
            head.moves.append(MovementOf(*rs, debit, credit));
        heads->append(std::move(head));
    }
    return true;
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
