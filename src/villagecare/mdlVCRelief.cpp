#include "mdlVCRelief.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCAnchors.h"
#include "villagecare/mdlVCDonation.h"
#include "villagecare/mdlVCWrite.h"

namespace mdlVCRelief {

namespace {

const QString kTable = QStringLiteral("tbl_VC_ReliefCampaign");
const QString kGoneText = QStringLiteral("The campaign no longer exists.");

// Disbursed rows that still count: goods rows, and cash rows whose payment was not
// cancelled on the accounting side. Binds the tenant.
const QString kCountedRows = QStringLiteral(
    "FROM tbl_VC_ReliefDistribution d LEFT JOIN tbl_Payment p ON p.PaymentID = d.PaymentID AND p.TenantID = d.TenantID "
    "WHERE d.TenantID = ? AND d.Status = 'DISBURSED' "
    "AND (d.PaymentID IS NULL OR (p.PaymentID IS NOT NULL AND COALESCE(p.IsCancelled, 0) = 0))");
const QString kSums = QStringLiteral(
    "COALESCE(SUM(CASE WHEN d.PaymentID IS NULL THEN 0 ELSE d.AmountOrUnits END), 0) AS CashTotal, "
    "COALESCE(SUM(CASE WHEN d.PaymentID IS NULL THEN d.AmountOrUnits ELSE 0 END), 0) AS UnitsTotal");

QVariantList CampaignValues(const Campaign& c)
{
    return {c.name,
            c.code,
            c.reliefType,
            mdlVCWrite::MoneyValue(c.budget),
            mdlVCWrite::DateOrNull(c.startDate),
            mdlVCWrite::DateOrNull(c.endDate),
            c.distributionType,
            mdlVCWrite::MoneyValue(c.maxPerFamily),
            c.requireEligibility ? 1 : 0,
            c.notes};
}

bool InsertCampaign(mdlVCWrite::Operation& op, const Campaign& c, SaveResult* result)
{
    if (op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_ReliefCampaign WHERE TenantID = ? AND ReliefName = ?"),
                  {gTenantID, c.name}, 0)
            .toInt()
        > 0)
        return op.Ok() && op.Refuse(QStringLiteral("A relief campaign with this name already exists."));
    const mdlVCDonation::Anchors anchors = mdlVCDonation::SyncCampaignAnchors(op, mdlVCDonation::kReliefKind, c.name,
                                                                              c.code, {}, {}, &result->anchorsMade);
    QVariantList values{gTenantID, gBranchID};
    values << CampaignValues(c) << anchors.headId << anchors.partyId << gUserID << db::NowText();
    result->campaignId = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_ReliefCampaign (TenantID, BranchID, ReliefName, ReliefCode, ReliefType, "
                       "BudgetAmount, StartDate, EndDate, DistributionType, MaxPerFamily, RequireEligibility, Notes, "
                       "Status, ExpenseAccountID, SystemPartyID, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ACTIVE', ?, ?, ?, ?)"),
        values, QStringLiteral("ReliefCampaignID"));
    return op.Audit(kTable, QStringLiteral("INSERT"), 0, result->campaignId,
                    QStringLiteral("Relief campaign created | %1 | Budget: %2 | Expense head: %3 | Party: %4")
                        .arg(c.name, c.budget.Format())
                        .arg(anchors.headId)
                        .arg(anchors.partyId));
}

bool UpdateCampaign(mdlVCWrite::Operation& op, const Campaign& c, SaveResult* result)
{
    QVariantList values = CampaignValues(c);
    values << gUserID << db::NowText() << c.campaignId << gTenantID;
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_ReliefCampaign SET ReliefName = ?, ReliefCode = ?, ReliefType = ?, "
                                   "BudgetAmount = ?, StartDate = ?, EndDate = ?, DistributionType = ?, MaxPerFamily = ?, "
                                   "RequireEligibility = ?, Notes = ?, UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE ReliefCampaignID = ? AND TenantID = ?"),
                    values, kGoneText);
    auto rs = op.Query(QStringLiteral("SELECT ExpenseAccountID, SystemPartyID FROM tbl_VC_ReliefCampaign "
                                      "WHERE ReliefCampaignID = ? AND TenantID = ?"),
                       {c.campaignId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    const mdlVCDonation::Anchors anchors = mdlVCDonation::SyncCampaignAnchors(
        op, mdlVCDonation::kReliefKind, c.name, c.code, rs->Value(QStringLiteral("ExpenseAccountID")),
        rs->Value(QStringLiteral("SystemPartyID")), &result->anchorsMade);
    if (anchors.headId != rs->Int(QStringLiteral("ExpenseAccountID"))
        || anchors.partyId != rs->Int(QStringLiteral("SystemPartyID")))
        op.Exec(QStringLiteral("UPDATE tbl_VC_ReliefCampaign SET ExpenseAccountID = ?, SystemPartyID = ? "
                               "WHERE ReliefCampaignID = ? AND TenantID = ?"),
                {anchors.headId, anchors.partyId, c.campaignId, gTenantID});
    result->campaignId = c.campaignId;
    return op.Audit(kTable, QStringLiteral("UPDATE"), c.campaignId, c.campaignId,
                    QStringLiteral("Relief updated | ") + c.name);
}

ReliefTotal ReadTotal(const QString& extraWhere, const QVariantList& params)
{
    auto rs = gConn.Query(QStringLiteral("SELECT ") + kSums + QLatin1Char(' ') + kCountedRows + extraWhere, params);
    if (!rs || rs->Eof())
        return {};
    return {rs->Money(QStringLiteral("CashTotal")), rs->Money(QStringLiteral("UnitsTotal"))};
}

} // namespace

bool SaveReliefCampaign(const Campaign& campaign, SaveResult* result, QString* message)
{
    *result = {};
    message->clear();
    if (campaign.name.trimmed().isEmpty()) {
        *message = QStringLiteral("Relief campaign name is required.");
        return false;
    }
    if (!mdlVCWrite::Allowed(campaign.campaignId == 0 ? kAddKey : kEditKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("SaveReliefCampaign"), message);
    if (!mdlVCAnchors::LockTenant(op))
        return false;
    const bool saved = campaign.campaignId == 0 ? InsertCampaign(op, campaign, result) : UpdateCampaign(op, campaign, result);
    if (saved && op.Commit())
        return true;
    *result = {};
    return false;
}

bool CloseReliefCampaign(int campaignId, const QString& status, const QString& reason, QString* message)
{
    message->clear();
    if (campaignId == 0)
        return false;
    const QString target = status.toUpper();
    if (target != QLatin1String("CLOSED") && target != QLatin1String("CANCELLED")) {
        *message = QStringLiteral("Invalid target status.");
        return false;
    }
    if (!mdlVCWrite::Allowed(kManageKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("CloseReliefCampaign"), message);
    const QString now = db::NowText();
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_ReliefCampaign SET Status = ?, ClosedDate = ?, ClosedBy = ?, "
                                   "CloseReason = ?, UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE ReliefCampaignID = ? AND TenantID = ?"),
                    {target, now, gUserID, reason, gUserID, now, campaignId, gTenantID}, kGoneText);
    return op.Audit(kTable, QStringLiteral("STATUS"), campaignId, campaignId,
                    QStringLiteral("Status -> ") + status + QStringLiteral(" | ") + reason)
        && op.Commit();
}

QString UnitsText(Currency units)
{
    QString text = units.ToString(4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

QString FormatTotal(const ReliefTotal& total)
{
    QString text = total.cash.Format();
    if (total.units > Currency())
        text += QStringLiteral(" + ") + UnitsText(total.units) + QStringLiteral(" units");
    return text;
}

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
    QVariantList params{gTenantID, gTenantID};
    QString where = QStringLiteral("c.TenantID = ?");
    if (!status.isEmpty() && status != QLatin1String("ALL")) {
        where += QStringLiteral(" AND c.Status = ?");
        params << status;
    }
    QString error;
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
    items->clear();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT ReliefCampaignID, ReliefName FROM tbl_VC_ReliefCampaign "
                                         "WHERE TenantID = ? AND Status IN ('ACTIVE', 'DRAFT') ORDER BY ReliefName"),
                          {gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("LoadReliefCampaignsCombo Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(QStringLiteral("ReliefCampaignID")), rs->Text(QStringLiteral("ReliefName"))});
    return true;
}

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
    if (campaignId <= 0)
        return {};
    return ReadTotal(QStringLiteral(" AND d.ReliefCampaignID = ?"), {gTenantID, campaignId});
}

ReliefTotal GetFamilyReliefTotal(int campaignId, int familyId)
{
    if (campaignId <= 0 || familyId <= 0)
        return {};
    return ReadTotal(QStringLiteral(" AND d.ReliefCampaignID = ? AND d.FamilyID = ?"), {gTenantID, campaignId, familyId});
}

} // namespace mdlVCRelief
