/*
 * Reads the campaigns of a selection with one query per report and turns the rows into summary
 * text. SelectionWhere writes the shared filter and appends its values to the parameter list, so
 * each report first puts in the values for placeholders that stand earlier in its SQL. The row
 * lists that come back can go to the totals functions, which add up what they are given and touch
 * no database. PercentText stands apart and works on two amounts.
 */
#include "mdlVCCampaignReport.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCDonation.h"
#include "villagecare/mdlVCUtils.h"
#include <cmath>

namespace mdlVCCampaignReport {

namespace {

// The campaigns of the selection: the tenant's, started within the years, of the status.
QString SelectionWhere(const Selection& s, QVariantList* params)
{
    *params << gTenantID << db::DateText(QDate(s.firstYear, 1, 1)) << db::DateText(QDate(s.lastYear + 1, 1, 1));
    // The upper bound is the first day after the range and is excluded. For 2023 to 2024 the
    // values are 1 January 2023 and 1 January 2025, so a start late on 31 December 2024 still
    // counts even if a time is stored with it.
    QString where = QStringLiteral(" WHERE c.TenantID = ? AND c.StartDate >= ? AND c.StartDate < ?");
    // The status value goes in last because its placeholder ends the clause. An empty status is
    // not ALL and still adds the filter.
    if (s.status.trimmed().toUpper() != QLatin1String("ALL")) {
        where += QStringLiteral(" AND c.Status = ?");
        *params << s.status.trimmed().toUpper();
    }
    return where;
}

} // namespace

// The list is emptied before the query, so a failed run leaves no rows of an earlier selection
// behind.
bool RunDonationCampaignReport(const Selection& selection, QList<DonationRow>* rows, QString* message)
{
    rows->clear();
    // These two ids fill the placeholders inside the joined totals, which stand before the WHERE
    // in the text. SelectionWhere then appends its own tenant id and dates after them.
    QVariantList params{gTenantID, gTenantID};
    const QString where = SelectionWhere(selection, &params);
    QString error;
    // A campaign without pledges or donations has no totals row to join, and COALESCE turns that
    // into 0.
    auto rs = gConn.Query(QStringLiteral("SELECT c.CampaignName, c.CampaignType, c.TargetAmount, c.Status, c.StartDate, "
                                         "c.EndDate, COALESCE(d.Total, 0) AS Received, COALESCE(p.Total, 0) AS Pledged "
                                         "FROM tbl_VC_DonationCampaign c ")
                              + mdlVCDonation::TotalsJoins() + where
                              + QStringLiteral(" ORDER BY c.StartDate DESC, c.CampaignName"),
                          params, &error);
    if (!rs) {
        *message = QStringLiteral("Run Error: ") + error;
        return false;
    }
    // The row is filled by position: pledged comes before received, the reverse of the SELECT.
    // Both are Currency, so swapping them would still compile.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Text(QStringLiteral("CampaignName")), rs->Text(QStringLiteral("CampaignType")),
                      rs->Money(QStringLiteral("TargetAmount")), rs->Money(QStringLiteral("Pledged")),
                      rs->Money(QStringLiteral("Received")), rs->Text(QStringLiteral("Status")),
                      rs->Date(QStringLiteral("StartDate")), rs->Date(QStringLiteral("EndDate"))});
    return true;
}

bool RunReliefCampaignReport(const Selection& selection, QList<ReliefRow>* rows, QString* message)
{
    rows->clear();
    // The totals subquery takes one tenant id here, ahead of those of the WHERE.
    QVariantList params{gTenantID};
    const QString where = SelectionWhere(selection, &params);
    QString error;
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.ReliefName, c.ReliefType, c.DistributionType, c.BudgetAmount, c.Status, c.StartDate, "
                       "COALESCE(t.CashTotal, 0) AS CashTotal, COALESCE(t.UnitsTotal, 0) AS UnitsTotal, "
                       "COALESCE(t.Families, 0) AS Families FROM tbl_VC_ReliefCampaign c LEFT JOIN (")
            + mdlVCRelief::TotalsSubquery(QStringLiteral("ReliefCampaignID"))
            + QStringLiteral(") t ON t.ReliefCampaignID = c.ReliefCampaignID") + where
            + QStringLiteral(" ORDER BY c.StartDate DESC, c.ReliefName"),
        params, &error);
    if (!rs) {
        *message = QStringLiteral("Run Error: ") + error;
        return false;
    }
    // The inner braces fill the distributed total, cash first and then units.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Text(QStringLiteral("ReliefName")), rs->Text(QStringLiteral("ReliefType")),
                      rs->Text(QStringLiteral("DistributionType")), rs->Money(QStringLiteral("BudgetAmount")),
                      {rs->Money(QStringLiteral("CashTotal")), rs->Money(QStringLiteral("UnitsTotal"))},
                      rs->Int(QStringLiteral("Families")), rs->Text(QStringLiteral("Status")),
                      rs->Date(QStringLiteral("StartDate"))});
    return true;
}

QString PercentText(Currency part, Currency base)
{
    // This also keeps the division below away from a zero base.
    if (base <= Currency())
        return QStringLiteral("-");
    // Rounding happens on tenths of a percent, before formatting, so the printed digit is already
    // settled. For 1 of 16 the product is 62.5, which rounds to 63 and prints as 6.3%; 150 of 100
    // prints as 150.0%.
    const double tenths = std::round(part.ToDouble() / base.ToDouble() * 1000.0);
    return QString::number(tenths / 10.0, 'f', 1) + QLatin1Char('%');
}

QString DonationTotalsLine(const QList<DonationRow>& rows)
{
    Currency target;
    Currency pledged;
    Currency received;
    for (const DonationRow& r : rows) {
        target += r.target;
        pledged += r.pledged;
        received += r.received;
    }
    // The sums become text once, after the loop, so no rounding of single rows adds up.
    return QStringLiteral("%1 campaigns | Target %2 | Pledged %3 | Received %4")
        .arg(rows.size())
        .arg(mdlVCUtils::WholeUnitsText(target), mdlVCUtils::WholeUnitsText(pledged),
             mdlVCUtils::WholeUnitsText(received));
}

QString ReliefTotalsLine(const QList<ReliefRow>& rows)
{
    Currency budget;
    mdlVCRelief::ReliefTotal distributed;
    int families = 0;
    for (const ReliefRow& r : rows) {
        budget += r.budget;
        distributed.cash += r.distributed.cash;
        distributed.units += r.distributed.units;
        families += r.families;
    }
    // No space stands between %3 and %4, so the units suffix has to bring its own separator.
    return QStringLiteral("%1 campaigns | Budget %2 | Distributed %3%4 | Family-touches %5")
        .arg(rows.size())
        .arg(mdlVCUtils::WholeUnitsText(budget), mdlVCUtils::WholeUnitsText(distributed.cash),
             mdlVCRelief::UnitsSuffix(distributed.units))
        .arg(families);
}

} // namespace mdlVCCampaignReport
