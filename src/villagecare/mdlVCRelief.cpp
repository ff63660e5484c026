/*
 * Stores and closes relief campaigns through mdlVCCampaignStore and adds up what they have handed
 * out. Cash and goods share the column AmountOrUnits, and a distribution with a PaymentID is cash
 * while one without is goods. kCountedRows and kSums hold that rule for the single totals, the
 * campaign list and the stats line, so the figures agree. Totals keep cash and units apart
 * throughout, because the two can't be added together.
 */
#include "mdlVCRelief.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCUtils.h"
#include "villagecare/mdlVCWrite.h"

namespace mdlVCRelief {

namespace {

// Disbursed rows that still count: goods rows, and cash rows whose payment was not
// cancelled on the accounting side. Binds the tenant.
const QString kCountedRows = QStringLiteral(
    "FROM tbl_VC_ReliefDistribution d LEFT JOIN tbl_Payment p ON p.PaymentID = d.PaymentID AND p.TenantID = d.TenantID "
    "WHERE d.TenantID = ? AND d.Status = 'DISBURSED' "
    "AND (d.PaymentID IS NULL OR (p.PaymentID IS NOT NULL AND COALESCE(p.IsCancelled, 0) = 0))");
// Splits one column into two sums by whether a payment is linked: a row of 500 with a payment and
// a row of 3 without give a cash total of 500 and 3 units. The outer COALESCE turns the NULL that
// SUM gives over no rows into 0.
const QString kSums = QStringLiteral(
    "COALESCE(SUM(CASE WHEN d.PaymentID IS NULL THEN 0 ELSE d.AmountOrUnits END), 0) AS CashTotal, "
    "COALESCE(SUM(CASE WHEN d.PaymentID IS NULL THEN d.AmountOrUnits ELSE 0 END), 0) AS UnitsTotal");

// The extra condition must start with " AND", since it is appended to an existing WHERE, and the
// tenant must be the first parameter because kCountedRows binds it first.
ReliefTotal ReadTotal(const QString& extraWhere, const QVariantList& params)
{
    auto rs = gConn.Query(QStringLiteral("SELECT ") + kSums + QLatin1Char(' ') + kCountedRows + extraWhere, params);
    // A failed query returns zero totals, the same as a campaign with nothing handed out; callers
    // get no error.
    if (!rs || rs->Eof())
        return {};
    return {rs->Money(QStringLiteral("CashTotal")), rs->Money(QStringLiteral("UnitsTotal"))};
}

} // namespace

// Translates the campaign into column and value pairs for the shared store, which does the saving.
// A new column needs a pair here and a matching read in LoadReliefCampaign.
bool SaveReliefCampaign(const Campaign& c, SaveResult* result, QString* message)
{
    mdlVCCampaignStore::Record record{
        c.campaignId,
        c.name,
        c.code,
        {{QStringLiteral("ReliefName"), c.name},
         {QStringLiteral("ReliefCode"), c.code},
         {QStringLiteral("ReliefType"), c.reliefType},
         {QStringLiteral("BudgetAmount"), mdlVCWrite::MoneyValue(c.budget)},
         {QStringLiteral("StartDate"), mdlVCWrite::DateOrNull(c.startDate)},
         {QStringLiteral("EndDate"), mdlVCWrite::DateOrNull(c.endDate)},
         {QStringLiteral("DistributionType"), c.distributionType},
         {QStringLiteral("MaxPerFamily"), mdlVCWrite::MoneyValue(c.maxPerFamily)},
         {QStringLiteral("RequireEligibility"), c.requireEligibility ? 1 : 0},
         {QStringLiteral("Notes"), c.notes}},
        [&c](const mdlVCCampaignStore::Anchors& a) {
            // Built by a callback because the head and party ids come from the anchors the store
            // passes in, not from the campaign.
            return QStringLiteral("Relief campaign created | %1 | Budget: %2 | Expense head: %3 | Party: %4")
                .arg(c.name, c.budget.Format())
                .arg(a.headId)
                .arg(a.partyId);
        }};
    return mdlVCCampaignStore::Save(kReliefKind, record, result, message);
}

bool CloseReliefCampaign(int campaignId, const QString& status, const QString& reason, QString* message)
{
    return mdlVCCampaignStore::Close(kReliefKind, campaignId, status, reason, message);
}

QString UnitsText(Currency units)
{
    // Trims zeros only while a decimal point remains: "2.5000" becomes "2.5", and "100.0000" loses
    // its zeros and then the point and stops at "100". Without the test for the point, the zeros
    // of 100 would go too.
    QString text = units.ToString(4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

// Begins with " + " because it is attached directly to a cash amount: 2.5 gives " + 2.5 units",
// while 0 or less gives nothing.
QString UnitsSuffix(Currency units)
{
    return units > Currency() ? QStringLiteral(" + ") + UnitsText(units) + QStringLiteral(" units") : QString();
}

QString FormatTotal(const ReliefTotal& total)
{
    return total.cash.Format() + UnitsSuffix(total.units);
}

// Puts the budget, the amount handed out and the rest into one line for display. Load errors are
// dropped, as there is no way to report them here.
QString CampaignStatsLine(int campaignId)
{
    std::optional<Campaign> campaign;
    QString status;
    QString ignored;
    LoadReliefCampaign(campaignId, &campaign, &status, &ignored);
    // A campaign that couldn't be loaded is replaced by one with a blank distribution type, so the
    // line is still built, takes the cash branch and ends in empty brackets.
    const Campaign shown = campaign.value_or(Campaign{.distributionType = QString()});
    const ReliefTotal distributed = GetReliefDistributedTotal(campaignId);
    // A goods campaign's budget is a count of units: what was handed out comes off it.
    const bool goods = shown.distributionType.compare(QLatin1String("GOODS"), Qt::CaseInsensitive) == 0;
    // Goods campaigns subtract units and all others subtract cash: a goods budget of 1000 with 400
    // units handed out leaves 600 units. The other kind of distribution shows in the Distributed
    // part but doesn't reduce the rest.
    const QString remaining = goods ? mdlVCUtils::WholeUnitsText(shown.budget - distributed.units) + QStringLiteral(" units")
                                    : mdlVCUtils::WholeUnitsText(shown.budget - distributed.cash);
    QString text = QStringLiteral("Budget ") + mdlVCUtils::WholeUnitsText(shown.budget) + QStringLiteral("    Distributed ")
                   + mdlVCUtils::WholeUnitsText(distributed.cash) + UnitsSuffix(distributed.units)
                   + QStringLiteral("    Remaining ") + remaining
                   + QStringLiteral("    [") + shown.distributionType + QLatin1Char(']');
    // A cap of 0 or less is left out of the line.
    if (shown.maxPerFamily > Currency())
        text += QStringLiteral("    Cap/Family ") + mdlVCUtils::WholeUnitsText(shown.maxPerFamily);
    return text;
}

// Builds SQL for use as a joined table, with one tenant placeholder that the caller must bind at
// that position. The column name goes into the text as it is, so it must be a column of
// tbl_VC_ReliefDistribution and not user input. Families counts each family once per group,
// however many distributions it received.
QString TotalsSubquery(const QString& groupColumn)
{
    return QStringLiteral("SELECT d.%1, ").arg(groupColumn) + kSums
        + QStringLiteral(", COUNT(DISTINCT d.FamilyID) AS Families ") + kCountedRows
        + QStringLiteral(" GROUP BY d.%1").arg(groupColumn);
}

bool LoadReliefCampaigns(const QString& statusFilter, QList<ListRow>* rows, QString* message)
{
    rows->clear();
    const QString status = statusFilter.trimmed().toUpper();
    // The tenant is bound twice: first for the subquery, whose text comes earlier in the
    // statement, then for the campaign table. The status, if any, comes third.
    QVariantList params{gTenantID, gTenantID};
    QString where = QStringLiteral("c.TenantID = ?");
    // An empty filter or "ALL" in any case lists every status; other text is compared in upper
    // case.
    if (!status.isEmpty() && status != QLatin1String("ALL")) {
        where += QStringLiteral(" AND c.Status = ?");
        params << status;
    }
    QString error;
    // The left join keeps campaigns that have handed out nothing; the subquery has no group for
    // them, so COALESCE shows 0.
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.ReliefCampaignID, c.ReliefName, c.ReliefCode, c.ReliefType, c.DistributionType, "
                       "c.BudgetAmount, c.StartDate, c.EndDate, c.Status, COALESCE(t.CashTotal, 0) AS CashTotal, "
                       "COALESCE(t.UnitsTotal, 0) AS UnitsTotal FROM tbl_VC_ReliefCampaign c LEFT JOIN (")
            + TotalsSubquery(QStringLiteral("ReliefCampaignID"))
            + QStringLiteral(") t ON t.ReliefCampaignID = c.ReliefCampaignID WHERE ") + where
            + QStringLiteral(" ORDER BY c.StartDate DESC NULLS LAST, c.ReliefName"),
        params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadReliefCampaigns Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("ReliefCampaignID")), rs->Text(QStringLiteral("ReliefName")),
                      rs->Text(QStringLiteral("ReliefCode")), rs->Text(QStringLiteral("ReliefType")),
                      rs->Text(QStringLiteral("DistributionType")), rs->Money(QStringLiteral("BudgetAmount")),
                      {rs->Money(QStringLiteral("CashTotal")), rs->Money(QStringLiteral("UnitsTotal"))},
                      rs->Date(QStringLiteral("StartDate")), rs->Date(QStringLiteral("EndDate")),
                      rs->Text(QStringLiteral("Status"))});
    return true;
}

bool LoadReliefCampaignsCombo(mdlComboData::Items* items, QString* message)
{
    return mdlVCCampaignStore::LoadOpenChoices(kReliefKind, QStringLiteral("LoadReliefCampaignsCombo Error: "), items, message);
}

// True doesn't mean that a campaign was found: with no matching row the optional and the status
// stay empty. False is kept for a failed query. The status is returned separately from the
// campaign's fields.
bool LoadReliefCampaign(int campaignId, std::optional<Campaign>* campaign, QString* status, QString* message)
{
    campaign->reset();
    status->clear();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT ReliefCampaignID, ReliefName, ReliefCode, ReliefType, BudgetAmount, "
                                         "StartDate, EndDate, DistributionType, MaxPerFamily, RequireEligibility, Notes, "
                                         "Status FROM tbl_VC_ReliefCampaign WHERE ReliefCampaignID = ? AND TenantID = ?"),
                          {campaignId, gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("Select Row Error: ") + error;
        return false;
    }
    if (rs->Eof())
        return true;
    *campaign = Campaign{rs->Int(QStringLiteral("ReliefCampaignID")),     rs->Text(QStringLiteral("ReliefName")),
                         rs->Text(QStringLiteral("ReliefCode")),           rs->Text(QStringLiteral("ReliefType")),
                         rs->Money(QStringLiteral("BudgetAmount")),        rs->Date(QStringLiteral("StartDate")),
                         rs->Date(QStringLiteral("EndDate")),              rs->Text(QStringLiteral("DistributionType")),
                         rs->Money(QStringLiteral("MaxPerFamily")),        rs->Int(QStringLiteral("RequireEligibility")) == 1,
                         rs->Text(QStringLiteral("Notes"))};
    *status = rs->Text(QStringLiteral("Status"));
    return true;
}

ReliefTotal GetReliefDistributedTotal(int campaignId)
{
    // Without a campaign the answer is zero and no query is run.
    if (campaignId <= 0)
        return {};
    return ReadTotal(QStringLiteral(" AND d.ReliefCampaignID = ?"), {gTenantID, campaignId});
}

// Uses the same counted rows as the campaign total, so a cash distribution whose payment was
// cancelled no longer counts for the family either.
ReliefTotal GetFamilyReliefTotal(int campaignId, int familyId)
{
    if (campaignId <= 0 || familyId <= 0)
        return {};
    return ReadTotal(QStringLiteral(" AND d.ReliefCampaignID = ? AND d.FamilyID = ?"), {gTenantID, campaignId, familyId});
}

} // namespace mdlVCRelief
