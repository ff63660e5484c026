/*
 * Posts a donation as a money receipt plus a donation row, and lists the posted ones. PostDonation
 * checks the input and the right, then within one operation reads the campaign, saves the receipt,
 * inserts the donation, raises the pledge and writes the audit row. The receipt comes first
 * because the donation row stores its id. Announcing the receipt and notifying the donor wait
 * until the commit has succeeded.
 */
#include "mdlVCDonationPosting.h"
#include "core/base/Session.h"
#include "receipts/mdlMoneyDoc.h"
#include "villagecare/mdlVCDispatch.h"
#include "villagecare/mdlVCPledge.h"
#include "villagecare/mdlVCWrite.h"

namespace mdlVCDonationPosting {

namespace {

// A gift beyond this is a typing slip (a digit held down), not a donation, and is refused.
constexpr Currency kLargestDonation = Currency::FromUnits(1'000'000'000);

// What posting needs from the campaign once it has passed the checks in ReadCampaign.
struct CampaignInfo {
    QString name;
    int systemPartyId = 0;
};

// Checks what can be judged without the database and returns the first objection, or an empty text
// when there is none.
QString Refusal(const Donation& d)
{
    if (d.campaignId == 0)
        return QStringLiteral("Select a campaign.");
    if (d.amount <= Currency())
        return QStringLiteral("Amount must be positive.");
    // The limit itself is accepted: 1,000,000,000 passes and anything above it is refused, with
    // the entered amount repeated so that an extra digit is easy to spot.
    if (d.amount > kLargestDonation)
        return QStringLiteral("A donation cannot be more than ") + kLargestDonation.Format()
               + QStringLiteral("; ") + d.amount.Format() + QStringLiteral(" was entered.");
    if (d.methodId == 0)
        return QStringLiteral("Select a payment method.");
    return {};
}

// Gives a campaign only if it can take this very donation. Otherwise the operation already carries
// the reason, so the caller just returns.
std::optional<CampaignInfo> ReadCampaign(mdlVCWrite::Operation& op, const Donation& d)
{
    auto rs = op.Query(QStringLiteral("SELECT CampaignName, Status, SystemPartyID, AllowAnonymous "
                                      "FROM tbl_VC_DonationCampaign WHERE CampaignID = ? AND TenantID = ?"),
                       {d.campaignId, gTenantID});
    if (!rs)
        return std::nullopt;
    // A campaign the tenant does not have reads as an empty status and is refused by the next
    // test. The lines after that test can therefore rely on a row being there.
    const QString status = rs->Eof() ? QString() : rs->Text(QStringLiteral("Status"));
    if (status != QLatin1String("ACTIVE") && status != QLatin1String("DRAFT")) {
        op.Refuse(QStringLiteral("Campaign is not active (status: ") + status + QStringLiteral(")."));
        return std::nullopt;
    }
    // The receipt is made out to this party, so without it the gift could not reach the campaign's
    // income head.
    if (rs->Int(QStringLiteral("SystemPartyID")) <= 0) {
        op.Refuse(QStringLiteral("Campaign is missing its system party. Re-save the campaign."));
        return std::nullopt;
    }
    if (d.anonymous && rs->Int(QStringLiteral("AllowAnonymous")) != 1) {
        op.Refuse(QStringLiteral("This campaign does not accept anonymous donations."));
        return std::nullopt;
    }
    return CampaignInfo{rs->Text(QStringLiteral("CampaignName")), rs->Int(QStringLiteral("SystemPartyID"))};
}

// The donor as the narration and the audit row show it. For a family the token is added, as in
// "Ali (T-12)", which tells families of the same name apart.
QString DonorLabel(mdlVCWrite::Operation& op, const Donation& d)
{
    if (d.anonymous)
        return QStringLiteral("Anonymous");
    if (d.familyId <= 0)
        return d.donorName;
    const QString token = op.Scalar(QStringLiteral("SELECT TokenNo FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                                    {d.familyId, gTenantID}, QString())
                              .toString();
    return d.donorName + QStringLiteral(" (") + token + QLatin1Char(')');
}

// Builds the receipt's remarks from parts joined by " | "; the pledge and the notes appear only
// when given. A gift to "Ramadan" on pledge 7 starts "[VC Donation] Ramadan | Donor: Ali (T-12) |
// Pledge #7 | Amount ".
QString Narration(const QString& campaign, const QString& donor, const Donation& d)
{
    QString text = QStringLiteral("[VC Donation] ") + campaign + QStringLiteral(" | Donor: ") + donor;
    if (d.pledgeId > 0)
        text += QStringLiteral(" | Pledge #") + QString::number(d.pledgeId);
    text += QStringLiteral(" | Amount ") + d.amount.Format();
    if (d.anonymous)
        text += QStringLiteral(" | (Anonymous)");
    if (!d.notes.trimmed().isEmpty())
        text += QStringLiteral(" | ") + d.notes;
    return text;
}

// The receipt goes to the campaign's system party, not to the donor, who is named only in the
// remarks. One payment line carries the whole amount.
int SaveReceipt(const CampaignInfo& campaign, const QString& narration, const Donation& d)
{
    const mdlMoneyDoc::Header header{.date = QDateTime(d.date, QTime(0, 0)),
                                     .partyId = campaign.systemPartyId,
                                     .referenceType = QStringLiteral("VC_DONATION"),
                                     .referenceId = d.campaignId,
                                     .remarks = narration};
    mdlPaymentLine::PaymentLine line;
    line.methodId = d.methodId;
    line.amount = d.amount;
    line.reference = d.reference;
    return mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Receipt, header, {line}, {.right = kRecordKey});
}

// What of the notice could not be sent, for the screen to tell.
QString SendNotice(const QString& campaign, const Donation& d, int receiptId, const mdlVCFamily::AskYesNo& ask)
{
    mdlNotifyPlaceholders::PlaceholderList values;
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("PartyName"), d.donorName);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("Campaign"), campaign);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("Amount"), d.amount.Format());
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("ReceiptNo"), QString::number(receiptId));
    return mdlVCDispatch::DispatchVCNotification(kRecordKey, receiptId, d.donorName, d.donorPhone, d.donorEmail, values, ask);
}

} // namespace

// Returns the receipt's id, or 0 when nothing was posted. `message` has two meanings: with 0 it
// holds the reason, while with an id it holds what could not be sent, so callers must judge
// success by the id and not by an empty message.
int PostDonation(const Donation& d, const mdlVCFamily::AskYesNo& ask, QString* message)
{
    *message = Refusal(d);
    if (!message->isEmpty() || !mdlVCWrite::Allowed(kRecordKey, message))
        return 0;
    mdlVCWrite::Operation op(QStringLiteral("PostDonation"), message);
    // The campaign and the family are checked before the receipt is saved, so that a refusal comes
    // while nothing has been written.
    const std::optional<CampaignInfo> campaign = ReadCampaign(op, d);
    if (!campaign || !mdlVCPledge::RequireFamily(op, d.familyId))
        return 0;
    const QString donor = DonorLabel(op, d);
    // Looking up the family's token can fail, and a receipt must not be saved with a label built
    // from a failed read.
    if (!op.Ok())
        return 0;
    const int receiptId = SaveReceipt(*campaign, Narration(campaign->name, donor, d), d);
    if (receiptId <= 0) {
        op.Refuse({}); // the receipt service has shown why
        return 0;
    }
    // Pledge and family ids go through IdOrNull, as 0 means "none" in the donation but names no
    // row. The values must keep the order of the columns; the literal 0 among the markers is
    // IsCancelled and takes no value.
    op.Exec(QStringLiteral("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, PledgeID, DonorFamilyID, DonorName, "
                           "DonorPhone, DonorEmail, IsAnonymous, DonationAmount, DonationDate, ReceiptID, Notes, IsCancelled, "
                           "CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
            {gTenantID, d.campaignId, mdlVCWrite::IdOrNull(d.pledgeId), mdlVCWrite::IdOrNull(d.familyId), d.donorName,
             d.donorPhone, d.donorEmail, d.anonymous ? 1 : 0, mdlVCWrite::MoneyValue(d.amount), db::DateText(d.date),
             receiptId, d.notes, gUserID, db::NowText()});
    // Runs in the same operation as the insert, so the pledge's received sum and the donation are
    // committed together or not at all.
    if (d.pledgeId > 0)
        mdlVCPledge::ApplyDonation(op, d.pledgeId, d.campaignId, d.amount);
    op.Audit(QStringLiteral("tbl_VC_Donation"), QStringLiteral("INSERT"), 0, receiptId,
             QStringLiteral("Donation posted | ") + donor + QStringLiteral(" | ") + d.amount.Format());
    // Nothing is announced or sent if the commit fails, since the donor would then be thanked for
    // a gift that is not on record.
    if (!op.Commit())
        return 0;
    mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Receipt, receiptId);
    // An anonymous gift sends no notice, even when a phone or e-mail was entered. A notice that
    // fails changes only the message; the donation stays posted.
    if (!d.anonymous)
        *message = SendNotice(campaign->name, d, receiptId, ask);
    return receiptId;
}

// Prefers the family's active head, and the lowest member id if several are marked as head.
// Without one the family's own name is used, and an unknown family or a failed read gives an empty
// text.
QString FamilyDonorName(int familyId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT f.FamilyName, (SELECT m.FullName FROM tbl_VC_Member m "
                                         "WHERE m.FamilyID = f.FamilyID AND m.IsActive = 1 AND m.IsHead = 1 "
                                         "ORDER BY m.MemberID LIMIT 1) AS HeadName FROM tbl_VC_Family f "
                                         "WHERE f.FamilyID = ? AND f.TenantID = ?"),
                          {familyId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    const QString head = rs->Text(QStringLiteral("HeadName"));
    return head.isEmpty() ? rs->Text(QStringLiteral("FamilyName")) : head;
}

bool LoadDonationsGrid(int campaignId, int familyId, QList<GridRow>* rows, QString* message)
{
    rows->clear();
    // Each filter adds its marker and its value in the same step, which keeps the two in the same
    // order. An id of 0 leaves its filter out, so 0 for both lists the tenant's donations that are
    // not cancelled.
    QVariantList params{gTenantID};
    QString sql = QStringLiteral("SELECT d.DonationDate, d.DonorName, d.IsAnonymous, d.DonationAmount, f.TokenNo, "
                                 "r.ReceiptNo, c.CampaignName FROM tbl_VC_Donation d "
                                 "LEFT JOIN tbl_VC_Family f ON f.FamilyID = d.DonorFamilyID AND f.TenantID = d.TenantID "
                                 "LEFT JOIN tbl_Receipt r ON r.ReceiptID = d.ReceiptID AND r.TenantID = d.TenantID "
                                 "LEFT JOIN tbl_VC_DonationCampaign c ON c.CampaignID = d.CampaignID "
                                 "AND c.TenantID = d.TenantID WHERE d.TenantID = ? AND d.IsCancelled = 0");
    if (campaignId > 0) {
        sql += QStringLiteral(" AND d.CampaignID = ?");
        params << campaignId;
    }
    if (familyId > 0) {
        sql += QStringLiteral(" AND d.DonorFamilyID = ?");
        params << familyId;
    }
    QString error;
    // The donation id settles the order within a day, with the latest entry first.
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY d.DonationDate DESC NULLS LAST, d.DonationID DESC"), params,
                          &error);
    if (!rs) {
        *message = QStringLiteral("LoadDonationsGrid Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Date(QStringLiteral("DonationDate")),
                      rs->Int(QStringLiteral("IsAnonymous")) == 1 ? QStringLiteral("(Anonymous)")
                                                                  : rs->Text(QStringLiteral("DonorName")),
                      rs->Text(QStringLiteral("TokenNo")), rs->Money(QStringLiteral("DonationAmount")),
                      rs->Text(QStringLiteral("ReceiptNo")), rs->Text(QStringLiteral("CampaignName"))});
    return true;
}

} // namespace mdlVCDonationPosting
