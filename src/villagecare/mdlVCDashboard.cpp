/*
 * Works out the dashboard's figures and lists for the tenant in `gTenantID`, straight from the
 * database and with nothing kept between calls. The single figures go through `DashCount` and
 * `DashSum`, which bind the tenant first, so SQL given to them must have the tenant's mark before
 * any other. The ageing and the two lists bind their own values. The pending balance and the
 * ageing share one filter and one amount expression, so on unchanged data the five buckets add up
 * to the balance.
 */
#include "mdlVCDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCCampaignReport.h"
#include "villagecare/mdlVCUtils.h"

namespace mdlVCDashboard {

namespace {

// Word for word the filter of the partial index IX_VCSchedule_OpenDue, which a database uses only then.
const QString kDashOpenCharges = QStringLiteral(
    " FROM tbl_VC_ChargeSchedule WHERE TenantID = ? AND Status IN ('PENDING', 'PARTIAL') AND COALESCE(IsWaived, 0) = 0");
// A null amount counts as 0: due 500 with paid null gives 500. Without COALESCE the difference
// would be null and SUM would skip the row.
const QString kDashOpenAmount = QStringLiteral("COALESCE(AmountDue, 0) - COALESCE(AmountPaid, 0)");

// `params` is taken by value, so putting the tenant in front leaves the caller's list as it was.
int DashCount(const QString& sql, QVariantList params = {})
{
    params.prepend(gTenantID);
    return ExecScalar(sql, params).toInt();
}

// Binds like `DashCount`. SUM over no rows gives null, which `FromVariant` has to turn into an
// amount.
Currency DashSum(const QString& sql, QVariantList params = {})
{
    params.prepend(gTenantID);
    return Currency::FromVariant(ExecScalar(sql, params));
}

// `bounds` must hold two dates, the start included and the end excluded: for March, 1 March and 1
// April. A donation late on 31 March then still counts, whatever its time of day.
Currency DonationsWithin(const QVariantList& bounds)
{
    return DashSum(QStringLiteral("SELECT SUM(DonationAmount) FROM tbl_VC_Donation WHERE TenantID = ? "
                              "AND COALESCE(IsCancelled, 0) = 0 AND DonationDate >= ? AND DonationDate < ?"),
               bounds);
}

} // namespace

int GetVCActiveFamilyCount()
{
    return DashCount(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE TenantID = ? "
                                "AND COALESCE(IsCancelled, 0) = 0 AND Status = 'ACTIVE'"));
}

int GetVCSuspendedFamilyCount()
{
    return DashCount(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE TenantID = ? "
                                "AND COALESCE(IsCancelled, 0) = 0 AND Status = 'SUSPENDED'"));
}

// Campaigns are judged by status alone; the family counts above also test IsCancelled.
int GetVCActiveDonationCampaignCount()
{
    return DashCount(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_DonationCampaign WHERE TenantID = ? AND Status = 'ACTIVE'"));
}

int GetVCActiveReliefCampaignCount()
{
    return DashCount(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_ReliefCampaign WHERE TenantID = ? AND Status = 'ACTIVE'"));
}

// Pledges of 1000 with 400 received and 500 with nothing received give 1100. A row with more
// received than pledged would lower the total, as rows are not held at zero.
Currency GetVCOpenPledgeBalance()
{
    return DashSum(QStringLiteral("SELECT SUM(COALESCE(PledgeAmount, 0) - COALESCE(AmountReceived, 0)) FROM tbl_VC_Pledge "
                              "WHERE TenantID = ? AND Status IN ('OUTSTANDING', 'PARTIAL')"));
}

Currency GetVCPendingChargeBalance()
{
    // `kDashOpenCharges` begins with a space and the FROM keyword, so it can follow the closing
    // bracket directly.
    return DashSum(QStringLiteral("SELECT SUM(") + kDashOpenAmount + QStringLiteral(")") + kDashOpenCharges);
}

Currency GetVCDonationsThisMonth(const QDate& today)
{
    return DonationsWithin(mdlVCUtils::MonthBounds(today));
}

Currency GetVCDonationsThisYear(const QDate& today)
{
    return DonationsWithin(mdlVCUtils::YearBounds(today.year()));
}

// Counts only relief that has a payment. The recent activity list does not ask for one, so it may
// show relief missing from this sum.
Currency GetVCReliefThisMonth(const QDate& today)
{
    return DashSum(QStringLiteral("SELECT SUM(AmountOrUnits) FROM tbl_VC_ReliefDistribution WHERE TenantID = ? "
                              "AND Status = 'DISBURSED' AND PaymentID IS NOT NULL "
                              "AND DistributionDate >= ? AND DistributionDate < ?"),
               mdlVCUtils::MonthBounds(today));
}

// Sorts all open charges into five sums in one pass over the table. The limits meet without gap or
// overlap: each bucket's lower limit is the next one's upper limit, excluded there. With today 30
// June, a charge due 31 May is 30 days late and falls in B1; one due 30 May is 31 days late and
// falls in B2.
QList<Currency> GetVCChargeAging(const QDate& today, QString* error)
{
    // A due date at any time of a day compares as that day: "DueDate >= day" holds from
    // its midnight on, so a charge due earlier today is still current.
    const QString open = kDashOpenAmount;
    // Each bucket sums the open amount where its test holds and 0 elsewhere, so a charge adds to
    // one bucket only.
    const auto bucket = [&open](const QString& test) {
        return QStringLiteral("SUM(CASE WHEN ") + test + QStringLiteral(" THEN ") + open + QStringLiteral(" ELSE 0 END)");
    };
    const QString sql = QStringLiteral("SELECT ")
                        + bucket(QStringLiteral("DueDate IS NULL OR DueDate >= ?")) + QStringLiteral(" AS B0, ")
                        + bucket(QStringLiteral("DueDate < ? AND DueDate >= ?")) + QStringLiteral(" AS B1, ")
                        + bucket(QStringLiteral("DueDate < ? AND DueDate >= ?")) + QStringLiteral(" AS B2, ")
                        + bucket(QStringLiteral("DueDate < ? AND DueDate >= ?")) + QStringLiteral(" AS B3, ")
                        + bucket(QStringLiteral("DueDate < ?")) + QStringLiteral(" AS B4") + kDashOpenCharges;
    const auto day = [&today](int back) { return db::DateText(today.addDays(-back)); };
    // Eight dates for the marks of B0 to B4 in order, then the tenant. It comes last here, as its
    // mark stands in the filter after the select list.
    auto rs = gConn.Query(sql,
                          {day(0), day(0), day(30), day(30), day(60), day(60), day(90), day(90), gTenantID},
                          error);
    // Sums without GROUP BY give one row even when no charge is open, so an empty list means
    // failure and not "nothing owed".
    if (!rs || rs->Eof())
        return {};
    QList<Currency> buckets;
    // This order is the order of the result, from current to oldest; callers read the buckets by
    // position.
    for (const char* name : {"B0", "B1", "B2", "B3", "B4"})
        buckets.append(rs->Money(QString::fromLatin1(name)));
    return buckets;
}

QStringList CampaignRow::Shown() const
{
    return {name,          target.Format(), received.Format(), mdlVCCampaignReport::PercentText(received, target),
            status,        endDate.isValid() ? mdlVCUtils::IsoDay(endDate) : QStringLiteral("open")};
}

QList<CampaignRow> LoadVCTopCampaigns()
{
    QList<CampaignRow> rows;
    QString error;
    // Donations are summed per campaign before the join, so a campaign without any stays in the
    // list with 0. CampaignID settles ties, which keeps the order steady between refreshes. The
    // two tenant ids serve the inner sum and the outer filter.
    mdlVCUtils::ForEachRow(
        QStringLiteral("SELECT c.CampaignName, c.TargetAmount, c.Status, c.EndDate, COALESCE(d.Total, 0) AS Received "
                       "FROM tbl_VC_DonationCampaign c LEFT JOIN (SELECT CampaignID, SUM(DonationAmount) AS Total "
                       "FROM tbl_VC_Donation WHERE TenantID = ? AND COALESCE(IsCancelled, 0) = 0 GROUP BY CampaignID) d "
                       "ON d.CampaignID = c.CampaignID WHERE c.TenantID = ? AND c.Status IN ('ACTIVE', 'DRAFT') "
                       "ORDER BY Received DESC, c.CampaignID LIMIT 10"),
        {gTenantID, gTenantID}, &error, [&rows](const db::Recordset& rs) {
            rows.append({rs.Text(QStringLiteral("CampaignName")), rs.Money(QStringLiteral("TargetAmount")),
                         rs.Money(QStringLiteral("Received")), rs.Text(QStringLiteral("Status")),
                         rs.Date(QStringLiteral("EndDate"))});
        });
    return rows;
}

QStringList ActivityRow::Shown() const
{
    // The time of day orders the list in the query but is dropped from the text.
    return {mdlVCUtils::IsoDay(when.date()), kind, who, amount.Format(), detail};
}

// Any one source might hold all of the 20 newest events, so each has to offer 20. The first SELECT
// names the columns for the whole union, so the final ORDER BY and the reads below depend on its
// aliases. The casts give the text columns one type in every branch. Left joins keep an event
// whose family or campaign is not found.
QList<ActivityRow> LoadVCRecentActivity()
{
    // Each source gives its own newest 20 first, so the merge never sorts a whole table.
    const QString sql = QStringLiteral(
        "SELECT * FROM (SELECT d.DonationDate AS EventDate, 'DONATION' AS Kind, CAST(d.DonorName AS TEXT) AS Who, "
        "d.DonationAmount AS Amount, CAST(c.CampaignName AS TEXT) AS Detail FROM tbl_VC_Donation d "
        "LEFT JOIN tbl_VC_DonationCampaign c ON c.CampaignID = d.CampaignID AND c.TenantID = d.TenantID "
        "WHERE d.TenantID = ? AND COALESCE(d.IsCancelled, 0) = 0 ORDER BY d.DonationDate DESC NULLS LAST LIMIT 20) a "
        "UNION ALL SELECT * FROM (SELECT r.ReceiptDate, 'COLLECTION', CAST(f.FamilyName AS TEXT), r.TotalAmount, "
        "'Collection' FROM tbl_Receipt r "
        "LEFT JOIN tbl_VC_Family f ON f.FamilyID = r.ReferenceID AND f.TenantID = r.TenantID "
        "WHERE r.TenantID = ? AND r.ReferenceType = 'VC_COLLECTION' AND COALESCE(r.IsCancelled, 0) = 0 "
        "ORDER BY r.ReceiptDate DESC NULLS LAST LIMIT 20) b "
        "UNION ALL SELECT * FROM (SELECT x.DistributionDate, 'RELIEF', CAST(f.TokenNo || ' ' || f.FamilyName AS TEXT), "
        "x.AmountOrUnits, CAST(c.ReliefName AS TEXT) FROM tbl_VC_ReliefDistribution x "
        "LEFT JOIN tbl_VC_Family f ON f.FamilyID = x.FamilyID AND f.TenantID = x.TenantID "
        "LEFT JOIN tbl_VC_ReliefCampaign c ON c.ReliefCampaignID = x.ReliefCampaignID AND c.TenantID = x.TenantID "
        "WHERE x.TenantID = ? AND x.Status = 'DISBURSED' ORDER BY x.DistributionDate DESC NULLS LAST LIMIT 20) e "
        "ORDER BY EventDate DESC NULLS LAST LIMIT 20");
    QList<ActivityRow> rows;
    QString error;
    // One tenant id for each of the three sources.
    mdlVCUtils::ForEachRow(sql, {gTenantID, gTenantID, gTenantID}, &error, [&rows](const db::Recordset& rs) {
        rows.append({rs.DateTime(QStringLiteral("EventDate")), rs.Text(QStringLiteral("Kind")),
                     rs.Text(QStringLiteral("Who")), rs.Money(QStringLiteral("Amount")),
                     rs.Text(QStringLiteral("Detail"))});
    });
    return rows;
}

} // namespace mdlVCDashboard
