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

// The smallest range holding every non-empty one; empty when all are.
Range Envelope(const QList<Range>& ranges)
{
    Range all{QDate(), QDate()};
    bool first = true;
    for (const Range& r : ranges) {
        if (r.IsEmpty())
            continue;
        if (first) {
            all = r;
            first = false;
            continue;
        }
        all.from = (all.from.isValid() && r.from.isValid()) ? qMin(all.from, r.from) : QDate();
        all.to = qMax(all.to, r.to);
    }
    return all;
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
    QVariantList params;
    QStringList sums;
    QStringList columns;
    if (ranges.size() == 1) {
        sums << QStringLiteral("SUM(l.Debit) AS D0, SUM(l.Credit) AS C0");
        columns << QStringLiteral("s.D0, s.C0");
    } else {
        // One pass over the rows of all ranges; each range picks its own.
        for (int i = 0; i < ranges.size(); ++i) {
            for (const QString& side : {QStringLiteral("Debit"), QStringLiteral("Credit")})
                sums << QStringLiteral("SUM(CASE WHEN %1 THEN l.%2 END) AS %3%4")
                            .arg(RangeSql(mdlLedger::BusinessDaySql(), ranges.at(i), &params), side, side.left(1))
                            .arg(i);
            columns << QStringLiteral("s.D%1, s.C%1").arg(i);
        }
    }
    // The heads the query selects, as a set and as the rows shown.
    QVariantList headParams{gTenantID};
    QString selected = NaturesSql(query.natures);
    if (query.cashBankOnly)
        selected += QStringLiteral(" AND h.AccountHeadID IN (%1)").arg(CashBankHeadsSql(&headParams));
    params.append(gTenantID);
    QString totals = QStringLiteral("SELECT l.AccountHeadID, %1 FROM tbl_Ledger l WHERE l.TenantID = ? AND %2")
                         .arg(sums.join(QStringLiteral(", ")),
                              RangeSql(mdlLedger::BusinessDaySql(), Envelope(ranges), &params));
    if (!selected.isEmpty()) {
        totals += QStringLiteral(" AND l.AccountHeadID IN (SELECT h.AccountHeadID FROM tbl_AccountHead h "
                                 "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                                 "WHERE h.TenantID = ?%1)")
                      .arg(selected);
        params.append(headParams);
    }
    params.append(headParams);
    // Each head's rows are summed before the heads are named: the join then meets one row a head
    // rather than every ledger row with its head's and group's texts.
    const QString sql =
        QStringLiteral("SELECT h.AccountHeadID, h.AccountCode, h.AccountName, COALESCE(h.IsActive, 1) AS IsActive, "
                       "g.GroupName, g.GroupType, %1 FROM tbl_AccountHead h "
                       "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                       "LEFT JOIN (%2 GROUP BY l.AccountHeadID) s ON s.AccountHeadID = h.AccountHeadID "
                       "WHERE h.TenantID = ?%3 ORDER BY h.AccountName NULLS FIRST, h.AccountHeadID")
            .arg(columns.join(QStringLiteral(", ")), totals, selected);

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
