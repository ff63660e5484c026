#include "reports/mdlBroughtForward.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "reports/mdlMonthBalances.h"

namespace mdlBroughtForward {

namespace {

QString OfHeadsSql(const QString& column, const QString& heads)
{
    // The server plans a list it is handed as a few heads: the rows of a month are then found by
    // each head's index rather than by passing every row of the ledger.
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        return QStringLiteral("%1 = ANY (ARRAY(%2))").arg(column, heads);
    return QStringLiteral("%1 IN (%2)").arg(column, heads);
}

// The party's heads (every party's when 0); `join` narrows them.
QString HeadsOfSql(int partyId, const QString& join, QVariantList* params)
{
    params->append(gTenantID);
    QString sql = QStringLiteral("SELECT p.AccountHeadID FROM tbl_Party p%1 WHERE p.TenantID = ?").arg(join);
    if (partyId > 0) {
        sql += QStringLiteral(" AND p.PartyID = ?");
        params->append(partyId);
    }
    return sql;
}

} // namespace

QString OfPartyHeadsSql(const QString& column, int partyId, QVariantList* params)
{
    // Only the tenant's own heads, as the months are kept of them alone.
    return OfHeadsSql(column, HeadsOfSql(partyId,
                                         QStringLiteral(" JOIN tbl_AccountHead ph ON ph.AccountHeadID = p.AccountHeadID "
                                                        "AND ph.TenantID = p.TenantID"),
                                         params));
}

namespace {

// The heads' openings on their side (a head's own opening is never a ledger row).
QString OpeningsSql(int partyId, QVariantList* params)
{
    params->append(gTenantID);
    return QStringLiteral("COALESCE((SELECT SUM(CASE WHEN UPPER(COALESCE(h.OpeningType, 'DR')) = 'DR' "
                          "THEN h.OpeningBalance ELSE -h.OpeningBalance END) FROM tbl_AccountHead h "
                          "WHERE h.TenantID = ? AND h.AccountHeadID IN (%1)), 0) AS Own")
        .arg(HeadsOfSql(partyId, {}, params));
}

// The heads' debits less credits over their rows of alias l with `rows` (values appended after).
QString RowsSql(int partyId, const QString& rows, QVariantList* params)
{
    params->append(gTenantID);
    return QStringLiteral("COALESCE((SELECT SUM(COALESCE(l.Debit, 0)) - SUM(COALESCE(l.Credit, 0)) FROM tbl_Ledger l "
                          "WHERE l.TenantID = ? AND %1%2), 0)")
        .arg(OfPartyHeadsSql(QStringLiteral("l.AccountHeadID"), partyId, params), rows);
}

// From the rows alone: every row less those of the period on and of no day, so the years before it
// pass once through the index of amounts and only the rows since its first day are read by their day.
std::optional<Currency> FromRows(int partyId, const QDate& from, QString* error)
{
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + OpeningsSql(partyId, &params) + QStringLiteral(", ")
                  + RowsSql(partyId, {}, &params) + QStringLiteral(" - ");
    sql += RowsSql(partyId, QStringLiteral(" AND (NOT (%1 < ?) OR %1 IS NULL)").arg(mdlLedger::BusinessDaySql()), &params)
           + QStringLiteral(" AS Earlier");
    params.append(db::DateText(from));
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : rs->Money(QStringLiteral("Own")) + rs->Money(QStringLiteral("Earlier"));
}

// From the months kept before `bound` (those before `carriedTo`, when valid, from their carry) and
// the rows from `bound` up to `from`; nothing with `stale` set when the months read no longer stood.
std::optional<Currency> FromMonths(int partyId, const QDate& from, const QDate& bound, const QDate& carriedTo,
                                   bool* stale, QString* error)
{
    *stale = false;
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + OpeningsSql(partyId, &params);
    // The carry and the months are kept of the tenant's own heads alone.
    QString since;
    if (carriedTo.isValid()) {
        params.append(gTenantID);
        sql += QStringLiteral(", COALESCE((SELECT SUM(k.Debit) - SUM(k.Credit) FROM tbl_LedgerCarry k "
                              "WHERE k.TenantID = ? AND k.AccountHeadID IN (%1)), 0) AS Carried")
                   .arg(HeadsOfSql(partyId, {}, &params));
        since = QStringLiteral(" AND m.MonthStart >= ?");
    }
    params.append(gTenantID);
    if (carriedTo.isValid())
        params.append(db::DateText(carriedTo));
    params.append(db::DateText(bound));
    sql += QStringLiteral(", COALESCE((SELECT SUM(m.Debit) - SUM(m.Credit) FROM tbl_LedgerMonth m WHERE m.TenantID = ?%1 "
                          "AND m.MonthStart < ? AND m.AccountHeadID IN (%2)), 0) AS Months")
               .arg(since, HeadsOfSql(partyId, {}, &params));
    const bool readsRows = bound < from;
    if (readsRows) {
        sql += QStringLiteral(", ")
               + RowsSql(partyId, QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(mdlLedger::BusinessDaySql()), &params)
               + QStringLiteral(" AS Since");
        params << db::DateText(bound) << db::DateText(from);
    }
    // In the same statement: the months read still stand as they were read.
    sql += QStringLiteral(", ") + mdlMonthBalances::LastKeptMonthSql(&params) + QStringLiteral(" AS LastKept");
    if (carriedTo.isValid())
        sql += QStringLiteral(", ") + mdlMonthBalances::CarriedMonthSql(&params) + QStringLiteral(" AS CarriedMonth");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return Currency();
    const QDate last = rs->Date(QStringLiteral("LastKept"));
    if (!last.isValid() || last.addMonths(1) < bound
        || (carriedTo.isValid() && rs->Date(QStringLiteral("CarriedMonth")).addMonths(1) != carriedTo)) {
        *stale = true;
        return std::nullopt;
    }
    Currency figure = rs->Money(QStringLiteral("Own")) + rs->Money(QStringLiteral("Months"));
    if (carriedTo.isValid())
        figure += rs->Money(QStringLiteral("Carried"));
    if (readsRows)
        figure += rs->Money(QStringLiteral("Since"));
    return figure;
}

QDate MonthOf(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

std::optional<Currency> BroughtForward(int partyId, const QDate& from, QString* error)
{
    // A posting back-dated while the figure is read drops months it used: it is read again, and at
    // last from the rows alone.
    for (int attempt = 0; from.isValid() && attempt < 2; ++attempt) {
        QDate carriedTo;
        const QDate kept = mdlMonthBalances::KeepMonthsBefore(from, &carriedTo);
        if (!kept.isValid())
            break;
        const QDate bound = qMin(MonthOf(from), kept);
        bool stale = false;
        const std::optional<Currency> figure =
            FromMonths(partyId, from, bound, carriedTo.isValid() && carriedTo <= bound ? carriedTo : QDate(), &stale, error);
        if (figure || !stale)
            return figure;
    }
    return FromRows(partyId, from, error);
}

} // namespace mdlBroughtForward
