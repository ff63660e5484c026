#include "mdlVCDonation.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCAnchors.h"
#include <QDateTime>

namespace mdlVCDonation {

namespace {

const QString kTable = QStringLiteral("tbl_VC_DonationCampaign");
const QString kGoneText = QStringLiteral("The campaign no longer exists.");

QString PartyName(const QString& campaignName, bool donation)
{
    return (donation ? kDonationKind : kReliefKind).partyPrefix + campaignName;
}

// A stored id that names a row of the tenant; 0 otherwise.
int Existing(mdlVCWrite::Operation& op, const QString& table, const QString& key, const QVariant& id)
{
    if (id.toInt() <= 0)
        return 0;
    return op.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? AND TenantID = ?").arg(key, table),
                     {id.toInt(), gTenantID}, 0)
        .toInt();
}

bool InsertCampaign(mdlVCWrite::Operation& op, const Campaign& c, SaveResult* result)
{
    if (op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_DonationCampaign WHERE TenantID = ? AND CampaignName = ?"),
                  {gTenantID, c.name}, 0)
            .toInt()
        > 0)
        return op.Ok() && op.Refuse(QStringLiteral("A donation campaign with this name already exists."));
    const Anchors anchors = SyncCampaignAnchors(op, kDonationKind, c.name, c.code, {}, {}, &result->anchorsMade);
    result->campaignId = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_DonationCampaign (TenantID, BranchID, CampaignName, CampaignCode, CampaignType, "
                       "TargetAmount, StartDate, EndDate, Status, IncomeAccountID, SystemPartyID, AllowAnonymous, Notes, "
                       "CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ACTIVE', ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, c.name, c.code, c.type, mdlVCWrite::MoneyValue(c.target),
         mdlVCWrite::DateOrNull(c.startDate), mdlVCWrite::DateOrNull(c.endDate), anchors.headId, anchors.partyId,
         c.allowAnonymous ? 1 : 0, c.notes, gUserID, db::NowText()},
        QStringLiteral("CampaignID"));
    return op.Audit(kTable, QStringLiteral("INSERT"), 0, result->campaignId,
                    QStringLiteral("Donation campaign created | %1 | Target: %2 | Account head: %3 | Party: %4")
                        .arg(c.name, c.target.Format())
                        .arg(anchors.headId)
                        .arg(anchors.partyId));
}

bool UpdateCampaign(mdlVCWrite::Operation& op, const Campaign& c, SaveResult* result)
{
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_DonationCampaign SET CampaignName = ?, CampaignCode = ?, CampaignType = ?, "
                                   "TargetAmount = ?, StartDate = ?, EndDate = ?, AllowAnonymous = ?, Notes = ?, "
                                   "UpdatedBy = ?, UpdatedDate = ? WHERE CampaignID = ? AND TenantID = ?"),
                    {c.name, c.code, c.type, mdlVCWrite::MoneyValue(c.target), mdlVCWrite::DateOrNull(c.startDate),
                     mdlVCWrite::DateOrNull(c.endDate), c.allowAnonymous ? 1 : 0, c.notes, gUserID, db::NowText(),
                     c.campaignId, gTenantID},
                    kGoneText);
    auto rs = op.Query(QStringLiteral("SELECT IncomeAccountID, SystemPartyID FROM tbl_VC_DonationCampaign "
                                      "WHERE CampaignID = ? AND TenantID = ?"),
                       {c.campaignId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    const Anchors anchors = SyncCampaignAnchors(op, kDonationKind, c.name, c.code,
                                                 rs->Value(QStringLiteral("IncomeAccountID")),
                                                 rs->Value(QStringLiteral("SystemPartyID")), &result->anchorsMade);
    if (anchors.headId != rs->Int(QStringLiteral("IncomeAccountID"))
        || anchors.partyId != rs->Int(QStringLiteral("SystemPartyID")))
        op.Exec(QStringLiteral("UPDATE tbl_VC_DonationCampaign SET IncomeAccountID = ?, SystemPartyID = ? "
                               "WHERE CampaignID = ? AND TenantID = ?"),
                {anchors.headId, anchors.partyId, c.campaignId, gTenantID});
    result->campaignId = c.campaignId;
    return op.Audit(kTable, QStringLiteral("UPDATE"), c.campaignId, c.campaignId, QStringLiteral("Updated | ") + c.name);
}

QVariant SumFor(const QString& sql, int campaignId)
{
    if (campaignId <= 0)
        return {};
    return ExecScalar(sql, {gTenantID, campaignId});
}

} // namespace

int CreateCampaignHead(mdlVCWrite::Operation& op, const CampaignKind& kind, const QString& name, const QString& code,
                       bool* made)
{
    *made = false;
    const QString headName = kind.headPrefix + name;
    const int head = op.Scalar(QStringLiteral("SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h "
                                              "WHERE h.TenantID = ? AND h.AccountName = ? AND NOT EXISTS "
                                              "(SELECT 1 FROM tbl_VC_DonationCampaign c WHERE c.TenantID = h.TenantID "
                                              "AND c.IncomeAccountID = h.AccountHeadID) AND NOT EXISTS "
                                              "(SELECT 1 FROM tbl_VC_ReliefCampaign r WHERE r.TenantID = h.TenantID "
                                              "AND r.ExpenseAccountID = h.AccountHeadID)"),
                               {gTenantID, headName}, 0)
                         .toInt();
    if (head > 0 || !op.Ok())
        return head;
    const int group = mdlVCAnchors::EnsureGroup(op, kind.groupType, kind.groupName);
    const QString suffix = code.trimmed().isEmpty()
                               ? QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"))
                               : code.trimmed();
    const int created = mdlVCAnchors::InsertHead(op, group, headName, kind.codePrefix + suffix, kind.openingType);
    *made = created > 0;
    return created;
}

int CreateCampaignIncomeAccount(mdlVCWrite::Operation& op, const QString& name, const QString& code, bool* made)
{
    return CreateCampaignHead(op, kDonationKind, name, code, made);
}

Anchors SyncCampaignAnchors(mdlVCWrite::Operation& op, const CampaignKind& kind, const QString& name,
                            const QString& code, const QVariant& storedHead, const QVariant& storedParty, bool* made)
{
    Anchors a{Existing(op, QStringLiteral("tbl_AccountHead"), QStringLiteral("AccountHeadID"), storedHead),
              Existing(op, QStringLiteral("tbl_Party"), QStringLiteral("PartyID"), storedParty)};
    // The head and party carry the campaign's name wherever they are listed.
    if (a.headId > 0)
        op.Exec(QStringLiteral("UPDATE tbl_AccountHead SET AccountName = ? WHERE AccountHeadID = ? AND TenantID = ?"),
                {kind.headPrefix + name, a.headId, gTenantID});
    if (a.partyId > 0)
        op.Exec(QStringLiteral("UPDATE tbl_Party SET PartyName = ? WHERE PartyID = ? AND TenantID = ?"),
                {kind.partyPrefix + name, a.partyId, gTenantID});
    bool headMade = false;
    bool partyMade = false;
    if (a.headId <= 0)
        a.headId = CreateCampaignHead(op, kind, name, code, &headMade);
    if (a.headId > 0 && a.partyId <= 0)
        a.partyId = CreateCampaignParty(op, name, a.headId, kind.partyPrefix == kDonationKind.partyPrefix, &partyMade);
    else if (a.headId > 0)
        mdlVCAnchors::LinkParty(op, a.partyId, a.headId);
    *made = headMade || partyMade;
    return a;
}

int CreateCampaignParty(mdlVCWrite::Operation& op, const QString& campaignName, int headId, bool donation, bool* made)
{
    *made = false;
    const QString name = PartyName(campaignName, donation);
    const int party = op.Scalar(QStringLiteral("SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = ? "
                                               "AND p.PartyName = ? AND NOT EXISTS "
                                               "(SELECT 1 FROM tbl_VC_DonationCampaign c WHERE c.TenantID = p.TenantID "
                                               "AND c.SystemPartyID = p.PartyID) AND NOT EXISTS "
                                               "(SELECT 1 FROM tbl_VC_ReliefCampaign r WHERE r.TenantID = p.TenantID "
                                               "AND r.SystemPartyID = p.PartyID)"),
                                {gTenantID, name}, 0)
                          .toInt();
    if (party > 0) {
        mdlVCAnchors::LinkParty(op, party, headId);
        return op.Ok() ? party : 0;
    }
    if (!op.Ok())
        return 0;
    const int created = mdlVCAnchors::InsertParty(op, name, headId);
    *made = created > 0;
    return created;
}

bool SaveDonationCampaign(const Campaign& campaign, SaveResult* result, QString* message)
{
    *result = {};
    message->clear();
    if (campaign.name.trimmed().isEmpty()) {
        *message = QStringLiteral("Campaign name is required.");
        return false;
    }
    if (!mdlVCWrite::Allowed(campaign.campaignId == 0 ? kAddKey : kEditKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("SaveDonationCampaign"), message);
    if (!mdlVCAnchors::LockTenant(op))
        return false;
    const bool saved = campaign.campaignId == 0 ? InsertCampaign(op, campaign, result) : UpdateCampaign(op, campaign, result);
    if (saved && op.Commit())
        return true;
    *result = {};
    return false;
}

bool CloseDonationCampaign(int campaignId, const QString& status, const QString& reason, QString* message)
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
    mdlVCWrite::Operation op(QStringLiteral("CloseDonationCampaign"), message);
    const QString now = db::NowText();
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_DonationCampaign SET Status = ?, ClosedDate = ?, ClosedBy = ?, "
                                   "CloseReason = ?, UpdatedBy = ?, UpdatedDate = ? WHERE CampaignID = ? AND TenantID = ?"),
                    {target, now, gUserID, reason, gUserID, now, campaignId, gTenantID}, kGoneText);
    return op.Audit(kTable, QStringLiteral("STATUS"), campaignId, campaignId,
                    QStringLiteral("Closed | Status: ") + status + QStringLiteral(" | ") + reason)
        && op.Commit();
}

bool LoadDonationCampaigns(const QString& statusFilter, QList<ListRow>* rows, QString* message)
{
    rows->clear();
    const QString status = statusFilter.trimmed().toUpper();
    QVariantList params{gTenantID, gTenantID, gTenantID};
    QString where = QStringLiteral("c.TenantID = ?");
    if (!status.isEmpty() && status != QLatin1String("ALL")) {
        where += QStringLiteral(" AND c.Status = ?");
        params << status;
    }
    QString error;
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.CampaignID, c.CampaignName, c.CampaignCode, c.CampaignType, c.TargetAmount, c.EndDate, "
                       "c.Status, COALESCE(d.Total, 0) AS Received, COALESCE(p.Total, 0) AS Pledged "
                       "FROM tbl_VC_DonationCampaign c "
                       "LEFT JOIN (SELECT CampaignID, SUM(DonationAmount) AS Total FROM tbl_VC_Donation "
                       "WHERE TenantID = ? AND IsCancelled = 0 GROUP BY CampaignID) d ON d.CampaignID = c.CampaignID "
                       "LEFT JOIN (SELECT CampaignID, SUM(PledgeAmount) AS Total FROM tbl_VC_Pledge "
                       "WHERE TenantID = ? AND COALESCE(Status, 'OUTSTANDING') <> 'CANCELLED' GROUP BY CampaignID) p "
                       "ON p.CampaignID = c.CampaignID WHERE ")
            + where + QStringLiteral(" ORDER BY c.StartDate DESC NULLS LAST, c.CampaignName"),
        params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadDonationCampaigns Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("CampaignID")), rs->Text(QStringLiteral("CampaignName")),
                      rs->Text(QStringLiteral("CampaignCode")), rs->Text(QStringLiteral("CampaignType")),
                      rs->Money(QStringLiteral("TargetAmount")), rs->Money(QStringLiteral("Pledged")),
                      rs->Money(QStringLiteral("Received")), rs->Date(QStringLiteral("EndDate")),
                      rs->Text(QStringLiteral("Status"))});
    return true;
}

bool LoadCampaignChoices(mdlComboData::Items* items, QString* message)
{
    items->clear();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT CampaignID, CampaignName FROM tbl_VC_DonationCampaign "
                                         "WHERE TenantID = ? AND Status IN ('ACTIVE', 'DRAFT') ORDER BY CampaignName"),
                          {gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("LoadCampaignsCombo Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(QStringLiteral("CampaignID")), rs->Text(QStringLiteral("CampaignName"))});
    return true;
}

bool LoadCampaign(int campaignId, std::optional<Campaign>* campaign, QString* message)
{
    campaign->reset();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT CampaignID, CampaignName, CampaignCode, CampaignType, TargetAmount, "
                                         "StartDate, EndDate, AllowAnonymous, Notes FROM tbl_VC_DonationCampaign "
                                         "WHERE CampaignID = ? AND TenantID = ?"),
                          {campaignId, gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("Select Row Error: ") + error;
        return false;
    }
    if (!rs->Eof())
        *campaign = Campaign{rs->Int(QStringLiteral("CampaignID")),      rs->Text(QStringLiteral("CampaignName")),
                             rs->Text(QStringLiteral("CampaignCode")),    rs->Text(QStringLiteral("CampaignType")),
                             rs->Money(QStringLiteral("TargetAmount")),   rs->Date(QStringLiteral("StartDate")),
                             rs->Date(QStringLiteral("EndDate")),         rs->Int(QStringLiteral("AllowAnonymous")) == 1,
                             rs->Text(QStringLiteral("Notes"))};
    return true;
}

Currency GetCampaignDonatedTotal(int campaignId)
{
    return Currency::FromVariant(SumFor(QStringLiteral("SELECT SUM(DonationAmount) FROM tbl_VC_Donation "
                                                       "WHERE TenantID = ? AND CampaignID = ? AND IsCancelled = 0"),
                                        campaignId));
}

Currency GetCampaignPledgedTotal(int campaignId)
{
    return Currency::FromVariant(SumFor(QStringLiteral("SELECT SUM(PledgeAmount) FROM tbl_VC_Pledge WHERE TenantID = ? "
                                                       "AND CampaignID = ? AND COALESCE(Status, 'OUTSTANDING') <> "
                                                       "'CANCELLED'"),
                                        campaignId));
}

} // namespace mdlVCDonation
