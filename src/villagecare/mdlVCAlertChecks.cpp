/*
 * Turns a rule code into a database check and collects what that check finds. RunCheck looks the
 * code up in kChecks, packs the threshold, the moment and the caller's list into a CheckContext
 * and calls the matching function, which queries the current tenant's rows and appends a Finding
 * for each match. The overdue checks filter in SQL through DayCutoff, while the share checks fetch
 * both amounts and decide in C++ through ReachesShare. Findings are appended as rows arrive, so
 * the list may already hold some when a query fails and the return value has to be tested first.
 */
#include "mdlVCAlertChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCUtils.h"
#include <cmath>

namespace mdlVCAlertChecks {

namespace {

using Rows = db::Recordset;
using mdlVCUtils::ForEachRow;

// RunCheck fills this by position, so the order of the fields matters.
struct CheckContext {
    // CampaignsPastEnd does not read it; the other checks take it as days or as a percentage.
    Currency threshold;
    QDateTime now;
    // Owned by the caller; the checks append to it and do not clear it.
    QList<Finding>* findings;
};

// The first day a stored date is no longer "more than `threshold` days" before now:
// anything earlier is overdue. Bound, so both databases judge alike.
QString DayCutoff(const CheckContext& c)
{
    // Dropping the fraction changes no result, because a whole number of days exceeds 7.5 exactly
    // when it exceeds 7. With a threshold of 7 on 20 March the cutoff is 13 March: a date of 12
    // March, 8 days old, is found and 13 March is not.
    const auto days = static_cast<qint64>(std::floor(c.threshold.ToDouble()));
    return db::DateText(c.now.date().addDays(-days));
}

QString DaysSince(const QDate& date, const CheckContext& c) { return QString::number(date.daysTo(c.now.date())); }

// Received is at least `threshold` per cent of `whole` (exact, no rounding).
bool ReachesShare(Currency part, Currency whole, Currency threshold)
{
    // Multiplied out instead of divided, in 128 bits because the product of two raw amounts can
    // outgrow 64. The 10000 cancels the scale of the raw threshold. For 800 of 1000 at 80 per cent
    // both sides are 8,000,000,000,000, so an exact hit counts. A whole of zero would always pass
    // with a part of zero, which is why the queries ask for amounts above 0.
    return static_cast<__int128>(part.Raw()) * 100 * 10000 >= static_cast<__int128>(threshold.Raw()) * whole.Raw();
}

QString Percent(Currency part, Currency whole)
{
    // For display only: one decimal, rounded, so 99.96 reads as 100.0 although ReachesShare still
    // sees it below 100. `whole` must not be zero.
    return QString::number(part.ToDouble() / whole.ToDouble() * 100.0, 'f', 1);
}

bool OverduePledges(const CheckContext& c, QString* error)
{
    // The two placeholders take the tenant and then the cutoff. A pledge with no expected date is
    // not found, since a comparison with NULL is not true, and the inner join leaves out a pledge
    // whose campaign is not in the tenant.
    return ForEachRow(QStringLiteral("SELECT p.PledgeID, p.DonorName, p.PledgeAmount, p.AmountReceived, p.ExpectedDate, "
                                "c.CampaignName FROM tbl_VC_Pledge p JOIN tbl_VC_DonationCampaign c "
                                "ON c.CampaignID = p.CampaignID AND c.TenantID = p.TenantID WHERE p.TenantID = ? "
                                "AND p.Status IN ('OUTSTANDING', 'PARTIAL') AND p.ExpectedDate < ? "
                                "ORDER BY p.PledgeID"),
                 {gTenantID, DayCutoff(c)}, error, [&](const Rows& r) {
                     const Currency balance = r.Money("PledgeAmount") - r.Money("AmountReceived");
                     // The three texts go into one arg call, which replaces them in a single pass,
                     // so a donor name containing "%2" stays as typed. Chained calls would
                     // substitute inside it.
                     c.findings->append({QStringLiteral("PLEDGE"), r.Int("PledgeID"),
                                         QStringLiteral("Pledge overdue %1 day(s)").arg(DaysSince(r.Date("ExpectedDate"), c)),
                                         QStringLiteral("Donor %1 - Balance %2 on '%3'")
                                             .arg(r.Text("DonorName"), balance.Format(), r.Text("CampaignName"))});
                 });
}

bool OverdueCollections(const CheckContext& c, QString* error)
{
    // The COALESCE makes a charge whose IsWaived is NULL count as not waived; a plain comparison
    // with 0 would drop it.
    return ForEachRow(QStringLiteral("SELECT s.ScheduleID, s.AmountDue, s.AmountPaid, s.DueDate, f.TokenNo, f.FamilyName "
                                "FROM tbl_VC_ChargeSchedule s JOIN tbl_VC_Family f ON f.FamilyID = s.FamilyID "
                                "AND f.TenantID = s.TenantID WHERE s.TenantID = ? AND s.Status IN ('PENDING', 'PARTIAL') "
                                "AND COALESCE(s.IsWaived, 0) = 0 AND s.DueDate < ? ORDER BY s.ScheduleID"),
                 {gTenantID, DayCutoff(c)}, error, [&](const Rows& r) {
                     const Currency balance = r.Money("AmountDue") - r.Money("AmountPaid");
                     c.findings->append({QStringLiteral("SCHEDULE"), r.Int("ScheduleID"),
                                         QStringLiteral("Collection overdue %1 day(s)").arg(DaysSince(r.Date("DueDate"), c)),
                                         QStringLiteral("%1 %2 - Balance %3")
                                             .arg(r.Text("TokenNo"), r.Text("FamilyName"), balance.Format())});
                 });
}

bool CampaignsNearTarget(const CheckContext& c, QString* error)
{
    // Donations are summed in a subquery, so a campaign gives one row however many it has, and one
    // without donations gets 0 instead of disappearing.
    return ForEachRow(QStringLiteral("SELECT c.CampaignID, c.CampaignName, c.TargetAmount, COALESCE((SELECT "
                                "SUM(d.DonationAmount) FROM tbl_VC_Donation d WHERE d.TenantID = c.TenantID AND "
                                "d.CampaignID = c.CampaignID AND COALESCE(d.IsCancelled, 0) = 0), 0) AS Received "
                                "FROM tbl_VC_DonationCampaign c WHERE c.TenantID = ? AND c.Status = 'ACTIVE' "
                                "AND c.TargetAmount > 0 ORDER BY c.CampaignID"),
                 {gTenantID}, error, [&](const Rows& r) {
                     const Currency received = r.Money("Received");
                     const Currency target = r.Money("TargetAmount");
                     // Tested here and not in SQL, so the comparison is exact integer arithmetic.
                     // A threshold of 0 lets every row of this query through.
                     if (!ReachesShare(received, target, c.threshold))
                         return;
                     c.findings->append({QStringLiteral("CAMPAIGN"), r.Int("CampaignID"),
                                         QStringLiteral("Campaign at %1% of target").arg(Percent(received, target)),
                                         QStringLiteral("%1 - %2 of %3")
                                             .arg(r.Text("CampaignName"), mdlVCUtils::WholeUnitsText(received),
                                                  mdlVCUtils::WholeUnitsText(target))});
                 });
}

bool CampaignsPastEnd(const CheckContext& c, QString* error)
{
    // EndDate is compared with the run's date and time, not with a day cutoff, and the threshold
    // plays no part.
    const QString now = db::DateTimeText(c.now);
    const auto pass = [&](const QString& table, const QString& idColumn, const QString& nameColumn,
                          const QString& refType, const QString& title) {
        // Table and column names are put into the text because a placeholder can stand only for a
        // value; they come from the literals in the two calls below.
        return ForEachRow(QStringLiteral("SELECT %2, %3, EndDate FROM %1 WHERE TenantID = ? AND Status = 'ACTIVE' "
                                    "AND EndDate < ? ORDER BY %2")
                         .arg(table, idColumn, nameColumn),
                     {gTenantID, now}, error, [&](const Rows& r) {
                         c.findings->append({refType, r.Int(idColumn), title,
                                             QStringLiteral("%1 ended %2 but is still ACTIVE")
                                                 .arg(r.Text(nameColumn), r.Date("EndDate").toString(Qt::ISODate))});
                     });
    };
    // Donation and relief campaigns have their own ids, so number 5 may exist in both tables and
    // the reference type tells them apart. If the first query fails the second is not run, and
    // `error` keeps the first reason.
    return pass(QStringLiteral("tbl_VC_DonationCampaign"), QStringLiteral("CampaignID"), QStringLiteral("CampaignName"),
                QStringLiteral("CAMPAIGN"), QStringLiteral("Donation campaign past end date"))
        && pass(QStringLiteral("tbl_VC_ReliefCampaign"), QStringLiteral("ReliefCampaignID"),
                QStringLiteral("ReliefName"), QStringLiteral("RELIEFCAMP"),
                QStringLiteral("Relief campaign past end date"));
}

bool ReliefBudgetsNearFull(const CheckContext& c, QString* error)
{
    // Only distributions with status DISBURSED count as spent; those in any other status leave the
    // share unchanged.
    return ForEachRow(QStringLiteral("SELECT c.ReliefCampaignID, c.ReliefName, c.BudgetAmount, COALESCE((SELECT "
                                "SUM(d.AmountOrUnits) FROM tbl_VC_ReliefDistribution d WHERE d.TenantID = c.TenantID "
                                "AND d.ReliefCampaignID = c.ReliefCampaignID AND d.Status = 'DISBURSED'), 0) AS "
                                "Distributed FROM tbl_VC_ReliefCampaign c WHERE c.TenantID = ? AND c.Status = 'ACTIVE' "
                                "AND c.BudgetAmount > 0 ORDER BY c.ReliefCampaignID"),
                 {gTenantID}, error, [&](const Rows& r) {
                     const Currency spent = r.Money("Distributed");
                     const Currency budget = r.Money("BudgetAmount");
                     if (!ReachesShare(spent, budget, c.threshold))
                         return;
                     c.findings->append({QStringLiteral("RELIEFCAMP"), r.Int("ReliefCampaignID"),
                                         QStringLiteral("Relief budget at %1%").arg(Percent(spent, budget)),
                                         QStringLiteral("%1 distributed %2 of %3")
                                             .arg(r.Text("ReliefName"), mdlVCUtils::WholeUnitsText(spent),
                                                  mdlVCUtils::WholeUnitsText(budget))});
                 });
}

bool FamiliesLongOverdue(const CheckContext& c, QString* error)
{
    // The cutoff applies to the charges before they are grouped, so the count, the balance and the
    // oldest date cover only charges past it. With a threshold of 30 and open charges 45, 35 and
    // 10 days old, the title says "45+ days (2 charges)" and the balance omits the third.
    return ForEachRow(QStringLiteral("SELECT f.FamilyID, f.TokenNo, f.FamilyName, COUNT(*) AS OpenCnt, "
                                "SUM(COALESCE(s.AmountDue, 0) - COALESCE(s.AmountPaid, 0)) AS Balance, "
                                "MIN(s.DueDate) AS OldestDue FROM tbl_VC_Family f JOIN tbl_VC_ChargeSchedule s "
                                "ON s.FamilyID = f.FamilyID AND s.TenantID = f.TenantID WHERE f.TenantID = ? "
                                "AND COALESCE(f.IsCancelled, 0) = 0 AND s.Status IN ('PENDING', 'PARTIAL') "
                                "AND COALESCE(s.IsWaived, 0) = 0 AND s.DueDate < ? "
                                "GROUP BY f.FamilyID, f.TokenNo, f.FamilyName ORDER BY f.FamilyID"),
                 {gTenantID, DayCutoff(c)}, error, [&](const Rows& r) {
                     c.findings->append({QStringLiteral("FAMILY"), r.Int("FamilyID"),
                                         QStringLiteral("Family overdue %1+ days (%2 charges)")
                                             .arg(DaysSince(r.Date("OldestDue"), c))
                                             .arg(r.Int("OpenCnt")),
                                         QStringLiteral("%1 %2 - Outstanding %3")
                                             .arg(r.Text("TokenNo"), r.Text("FamilyName"), r.Money("Balance").Format())});
                 });
}

using Check = bool (*)(const CheckContext&, QString*);
struct RuleCheck {
    const char* code;
    Check run;
};
// The codes are matched against the code stored with a rule, so renaming one here makes rules
// saved under the old code find nothing, without an error. The order is the one CheckCodes
// returns.
const RuleCheck kChecks[] = {
    {"OVERDUE_PLEDGE", OverduePledges},
    {"OVERDUE_COLLECTION", OverdueCollections},
    {"CAMPAIGN_NEAR_TARGET", CampaignsNearTarget},
    {"CAMPAIGN_PAST_END", CampaignsPastEnd},
    {"CAMPAIGN_BUDGET_NEAR_FULL", ReliefBudgetsNearFull},
    {"FAMILY_LONG_OVERDUE", FamiliesLongOverdue},
};

// The check `ruleCode` names (exact case); nullptr for any other code.
const RuleCheck* Find(const QString& ruleCode)
{
    for (const RuleCheck& check : kChecks)
        if (ruleCode == QLatin1String(check.code))
            return &check;
    return nullptr;
}

} // namespace

QStringList CheckCodes()
{
    QStringList codes;
    for (const RuleCheck& check : kChecks)
        codes << QString::fromLatin1(check.code);
    return codes;
}

bool RunCheck(const QString& ruleCode, Currency threshold, const QDateTime& now, QList<Finding>* findings,
              QString* error)
{
    const RuleCheck* check = Find(ruleCode);
    // An unknown code succeeds without a query and leaves `findings` and `error` untouched, so the
    // caller cannot tell it from a check that found nothing.
    return !check || check->run({threshold, now, findings}, error);
}

} // namespace mdlVCAlertChecks
