/*
 * Runs the aggregate queries behind the donor and beneficiary figures and turns their results into
 * counts, money or rows of text. The shared fragment for live gifts holds a tenant placeholder, so
 * gTenantID has to be bound at that fragment's place in the statement. The public donor counts and
 * the two donation totals hand over to private helpers. The three lists pass a statement and a row
 * formatter to one loader, which adds the row limit as the last parameter. Nothing is cached, so
 * separate figures come from separate reads.
 */
#include "mdlVCPartyDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCUtils.h"
#include <cmath>

namespace mdlVCPartyDashboard {

namespace {

// Flags tested as "= 0 OR IS NULL" rather than through COALESCE, which PostgreSQL cannot estimate:
// it would then take a few live gifts for a few rows and sort the donor names instead of hashing them.
const QString kPartyDashLiveDonations =
    QStringLiteral(" FROM tbl_VC_Donation WHERE TenantID = ? AND (IsCancelled = 0 OR IsCancelled IS NULL)");
// Holds no placeholder, so it can be added to a statement without touching the parameter list. A
// NULL flag counts as not anonymous, the same reading as the COALESCE in DonationTotal.
const QString kPartyDashNamed = QStringLiteral(" AND (IsAnonymous = 0 OR IsAnonymous IS NULL)");

// Distinct donors, optionally within [from, to): family ids plus outside name-and-phone pairs.
int DonorCount(const QVariantList& bounds)
{
    // Both halves of the count use this text, so the two bounds are bound twice. Without bounds no
    // date is tested, which lets undated gifts count too.
    const QString within = bounds.isEmpty() ? QString() : QStringLiteral(" AND DonationDate >= ? AND DonationDate < ?");
    // The halves cannot overlap, since one needs a family id and the other its absence. COALESCE
    // makes a missing phone and an empty one the same donor: gifts from Ann with NULL, Ann with ''
    // and Ann with 555 give two outside donors. A family that gave under several names still
    // counts once.
    const QString sql = QStringLiteral("SELECT (SELECT COUNT(DISTINCT DonorFamilyID)") + kPartyDashLiveDonations
                        + QStringLiteral(" AND DonorFamilyID IS NOT NULL") + within
                        + QStringLiteral(") + (SELECT COUNT(*) FROM (SELECT DISTINCT DonorName, "
                                         "COALESCE(DonorPhone, '') AS Phone")
                        + kPartyDashLiveDonations
                        + QStringLiteral(" AND DonorFamilyID IS NULL") + kPartyDashNamed
                        + QStringLiteral(" AND TRIM(COALESCE(DonorName, '')) <> ''")
                        + within + QStringLiteral(") o)");
    // Values follow the order of the placeholders in the text: tenant, from, to, tenant, from, to;
    // without bounds just the tenant twice.
    QVariantList params{gTenantID};
    params += bounds;
    params << gTenantID;
    params += bounds;
    return ExecScalar(sql, params).toInt();
}

// Sums one side of the split: 1 for anonymous gifts, 0 for the others, with a NULL flag read as 0,
// so no gift falls into both totals.
Currency DonationTotal(int anonymous)
{
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(DonationAmount)") + kPartyDashLiveDonations
                                                + QStringLiteral(" AND COALESCE(IsAnonymous, 0) = ?"),
                                            {gTenantID, anonymous}));
}

// Rounds in tenths of a percent to keep one decimal: 1 of 3 gives 333.33, then 333, then 33.3.
// std::round takes halves away from zero, so 1 of 16 gives 62.5, then 63, then 6.3.
QString ShareText(Currency part, Currency whole)
{
    // Keeps the division below from a zero divisor.
    if (whole <= Currency())
        return QStringLiteral("0.0");
    return QString::number(std::round(part.ToDouble() / whole.ToDouble() * 1000.0) / 10.0, 'f', 1);
}

// The rows `shown` makes of each record; none after "<operation> Error: " when the query fails.
QList<QStringList> PartyDashList(const QString& operation, int topCount, const QString& sql, QVariantList params,
                          const std::function<QStringList(const db::Recordset&)>& shown)
{
    QList<QStringList> rows;
    // A limit of zero or less gives an empty list without asking the database.
    if (topCount <= 0)
        return rows;
    // The limit is bound last, so the statement must end with LIMIT ? after its other
    // placeholders.
    params << topCount;
    mdlVCUtils::ForEachRowOrSay(operation, sql, params, [&](const db::Recordset& rs) { rows.append(shown(rs)); });
    return rows;
}

} // namespace

int GetVCDistinctDonorCount()
{
    return DonorCount({});
}

// Only the year of `today` matters; two days of the same year give the same count.
int GetVCDonorsThisYearCount(const QDate& today)
{
    return DonorCount(mdlVCUtils::YearBounds(today.year()));
}

Currency GetVCAnonymousDonationTotal()
{
    return DonationTotal(1);
}

Currency GetVCIdentifiedDonationTotal()
{
    return DonationTotal(0);
}

// Total and number come from one statement, so both describe the same set of gifts even if another
// is posted meanwhile.
Currency GetVCAverageDonation()
{
    auto rs = OpenRS(QStringLiteral("SELECT SUM(DonationAmount) AS Total, COUNT(*) AS Gifts") + kPartyDashLiveDonations,
                     {gTenantID});
    // An aggregate without GROUP BY gives one row even when there are no gifts, so it is the test
    // on Gifts that prevents a division by zero.
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("Gifts")) <= 0)
        return {};
    return rs->Money(QStringLiteral("Total")).MulDiv(1, rs->Int(QStringLiteral("Gifts")));
}

// DISTINCT counts a family once, however often it received relief.
int GetVCBeneficiaryFamilyCount()
{
    return ExecScalar(QStringLiteral("SELECT COUNT(DISTINCT FamilyID) FROM tbl_VC_ReliefDistribution "
                                     "WHERE TenantID = ? AND Status = 'DISBURSED'"),
                      {gTenantID})
        .toInt();
}

// EXISTS asks only whether the family has such relief, so several distributions add no rows. The
// subquery takes its tenant from the donation, hence a single parameter.
int GetVCDonorBeneficiaryFamilyCount()
{
    return ExecScalar(QStringLiteral("SELECT COUNT(DISTINCT d.DonorFamilyID) FROM tbl_VC_Donation d "
                                     "WHERE d.TenantID = ? AND (d.IsCancelled = 0 OR d.IsCancelled IS NULL) "
                                     "AND d.DonorFamilyID IS NOT NULL AND EXISTS (SELECT 1 FROM "
                                     "tbl_VC_ReliefDistribution r WHERE r.TenantID = d.TenantID "
                                     "AND r.FamilyID = d.DonorFamilyID AND r.Status = 'DISBURSED')"),
                      {gTenantID})
        .toInt();
}

QString BreakdownLine(Currency identified, Currency anonymous)
{
    // Adding the two amounts that are shown keeps the shares in step with them, without another
    // query.
    const Currency whole = identified + anonymous;
    // A single call of arg fills the four places at once, so text put in for %1 is not searched
    // for further markers.
    return QStringLiteral("Identified: %1 (%2%)    |    Anonymous: %3 (%4%)")
        .arg(mdlVCUtils::WholeUnitsText(identified), ShareText(identified, whole), mdlVCUtils::WholeUnitsText(anonymous),
             ShareText(anonymous, whole));
}

// The first tenant id is for the gifts, the second for the family join. The LEFT JOIN keeps
// outside donors, who have no family row. A family whose gifts carry two different phones takes
// two rows, as the phone is part of the grouping.
QList<QStringList> LoadTopDonorsGrid(int topCount)
{
    return PartyDashList(
        QStringLiteral("LoadTopDonorsGrid"), topCount,
        // The sums per donor first, then the families' names for the few shown.
        QStringLiteral("SELECT g.DonorFamilyID, f.TokenNo, f.FamilyName, g.DonorName, g.DonorPhone, g.Gifts, g.Total, "
                       "g.LastDate FROM (SELECT DonorFamilyID, DonorName, DonorPhone, COUNT(*) AS Gifts, "
                       "SUM(DonationAmount) AS Total, MAX(DonationDate) AS LastDate")
            + kPartyDashLiveDonations + kPartyDashNamed
            + QStringLiteral(" GROUP BY DonorFamilyID, DonorName, DonorPhone) g "
                             "LEFT JOIN tbl_VC_Family f ON f.FamilyID = g.DonorFamilyID AND f.TenantID = ? "
                             "ORDER BY g.Total DESC LIMIT ?"),
        {gTenantID, gTenantID}, [](const db::Recordset& rs) {
            QString donor;
            if (!rs.IsNull(QStringLiteral("DonorFamilyID"))) {
                // A family id with no family row under this tenant leaves both NULL, and the donor
                // cell stays blank.
                if (!rs.IsNull(QStringLiteral("TokenNo")) && !rs.IsNull(QStringLiteral("FamilyName")))
                    donor = rs.Text(QStringLiteral("TokenNo")) + QLatin1Char(' ') + rs.Text(QStringLiteral("FamilyName"));
            } else if (!rs.IsNull(QStringLiteral("DonorName"))) {
                donor = rs.Text(QStringLiteral("DonorName")) + QStringLiteral(" (external)");
            }
            return QStringList{donor, rs.Text(QStringLiteral("DonorPhone")),
                               QString::number(rs.Int(QStringLiteral("Gifts"))), rs.Money(QStringLiteral("Total")).Format(),
                               mdlVCUtils::IsoDay(rs.Date(QStringLiteral("LastDate")))};
        });
}

// The inner join leaves out relief whose family has no row under the same tenant. FamilyID is in
// the grouping so that two families with equal token and name stay apart.
QList<QStringList> LoadTopBeneficiariesGrid(int topCount)
{
    return PartyDashList(QStringLiteral("LoadTopBeneficiariesGrid"), topCount,
                  QStringLiteral("SELECT f.TokenNo, f.FamilyName, COUNT(*) AS Gifts, SUM(r.AmountOrUnits) AS Total, "
                                 "MAX(r.DistributionDate) AS LastDate FROM tbl_VC_ReliefDistribution r "
                                 "JOIN tbl_VC_Family f ON f.FamilyID = r.FamilyID AND f.TenantID = r.TenantID "
                                 "WHERE r.TenantID = ? AND r.Status = 'DISBURSED' "
                                 "GROUP BY f.FamilyID, f.TokenNo, f.FamilyName ORDER BY Total DESC LIMIT ?"),
                  {gTenantID}, [](const db::Recordset& rs) {
                      return QStringList{rs.Text(QStringLiteral("TokenNo")), rs.Text(QStringLiteral("FamilyName")),
                                         QString::number(rs.Int(QStringLiteral("Gifts"))),
                                         rs.Money(QStringLiteral("Total")).Format(),
                                         mdlVCUtils::IsoDay(rs.Date(QStringLiteral("LastDate")))};
                  });
}

// Each side is summed per family before the join, because joining raw rows would multiply them:
// gifts of 100 and 200 with three reliefs of 50 would make six rows and read 900 and 300 instead
// of 300 and 150. The tenant ids serve the gifts, the relief and the family table, in that order.
QList<QStringList> LoadOverlapGrid(int topCount)
{
    return PartyDashList(QStringLiteral("LoadOverlapGrid"), topCount,
                  QStringLiteral("SELECT f.TokenNo, f.FamilyName, g.Total AS Donated, r.Total AS Received "
                                 "FROM tbl_VC_Family f JOIN (SELECT DonorFamilyID, SUM(DonationAmount) AS Total")
                      + kPartyDashLiveDonations
                      + QStringLiteral(" AND DonorFamilyID IS NOT NULL GROUP BY DonorFamilyID) g "
                                       "ON g.DonorFamilyID = f.FamilyID JOIN (SELECT FamilyID, SUM(AmountOrUnits) AS Total "
                                       "FROM tbl_VC_ReliefDistribution WHERE TenantID = ? AND Status = 'DISBURSED' "
                                       "GROUP BY FamilyID) r ON r.FamilyID = f.FamilyID "
                                       "WHERE f.TenantID = ? AND COALESCE(f.IsCancelled, 0) = 0 "
                                       "ORDER BY g.Total + r.Total DESC LIMIT ?"),
                  {gTenantID, gTenantID, gTenantID}, [](const db::Recordset& rs) {
                      return QStringList{rs.Text(QStringLiteral("TokenNo")), rs.Text(QStringLiteral("FamilyName")),
                                         rs.Money(QStringLiteral("Donated")).Format(),
                                         rs.Money(QStringLiteral("Received")).Format()};
                  });
}

} // namespace mdlVCPartyDashboard
