/*
 * Records what a relief campaign gives a family, as cash or goods, cancels such records, and feeds
 * the screens that list them. A posting checks its input and the user's right first, then opens
 * one mdlVCWrite::Operation that carries the reads, the writes and the audit row up to a single
 * Commit. Cash also creates a payment through mdlMoneyDoc before its distribution row, because the
 * row stores the payment's id; events and the family's notice wait until after the commit. The
 * three loaders at the end read through gConn and write nothing. Every query here is bound to
 * gTenantID.
 */
#include "mdlVCReliefDistribution.h"
#include "core/base/Session.h"
#include "receipts/mdlMoneyDoc.h"
#include "villagecare/mdlVCDispatch.h"
#include "villagecare/mdlVCRelief.h"
#include "villagecare/mdlVCWrite.h"

namespace mdlVCReliefDistribution {

namespace {

// Names the table in the audit rows only; the SQL texts spell it out themselves, so a rename has
// to touch both.
const QString kTable = QStringLiteral("tbl_VC_ReliefDistribution");

// ReadCampaign fills this by position, so the order of the members must match the order of its
// initializer.
struct CampaignInfo {
    QString name;
    QString status;
    // Only a value above zero is enforced; zero means the campaign has no cap.
    Currency cap;
    bool requireEligibility = false;
    // Payee of the cash payments. A value of 0 or less stops a cash posting, while goods never
    // look at it.
    int systemPartyId = 0;
};

// Also filled by position, in ReadFamily. All four members are strings, so a swapped pair would
// still compile and would show up only as wrong text.
struct FamilyInfo {
    QString token;
    QString name;
    QString status;
    QString phone;
};

// An empty result means accepted. Only an id of 0 is caught here; an id that does not exist for
// the tenant is refused later by ReadCampaign or ReadFamily.
QString RecipientRefusal(const Recipient& to)
{
    if (to.campaignId == 0)
        return QStringLiteral("Select a relief campaign.");
    if (to.familyId == 0)
        return QStringLiteral("Select a recipient family.");
    return {};
}

// Each later test runs only while the refusal is still empty, so the first failure is the one the
// user reads.
QString CashRefusal(const CashDistribution& c)
{
    QString refusal = RecipientRefusal(c.to);
    if (refusal.isEmpty() && c.amount <= Currency())
        refusal = QStringLiteral("Amount must be positive.");
    if (refusal.isEmpty() && c.methodId == 0)
        refusal = QStringLiteral("Select a payment method.");
    return refusal;
}

QString GoodsRefusal(const GoodsDistribution& g)
{
    QString refusal = RecipientRefusal(g.to);
    if (refusal.isEmpty() && g.units <= Currency())
        refusal = QStringLiteral("Enter units / quantity in the Amount field.");
    // A description of blanks alone counts as missing. Goods rows need the text, since cash rows
    // are stored with an empty one.
    if (refusal.isEmpty() && g.description.trimmed().isEmpty())
        refusal = QStringLiteral("Enter a Goods description.");
    return refusal;
}

// Nothing comes back either when the query failed or when the tenant has no such campaign; callers
// treat both as the end of the posting.
std::optional<CampaignInfo> ReadCampaign(mdlVCWrite::Operation& op, int campaignId)
{
    auto rs = op.Query(QStringLiteral("SELECT ReliefName, Status, MaxPerFamily, RequireEligibility, SystemPartyID "
                                      "FROM tbl_VC_ReliefCampaign WHERE ReliefCampaignID = ? AND TenantID = ?"),
                       {campaignId, gTenantID});
    if (!rs)
        return std::nullopt;
    if (rs->Eof()) {
        op.Refuse(QStringLiteral("Campaign not found."));
        return std::nullopt;
    }
    // Only a stored 1 switches the eligibility check on.
    return CampaignInfo{rs->Text(QStringLiteral("ReliefName")), rs->Text(QStringLiteral("Status")),
                        rs->Money(QStringLiteral("MaxPerFamily")), rs->Int(QStringLiteral("RequireEligibility")) == 1,
                        rs->Int(QStringLiteral("SystemPartyID"))};
}

// Follows the same pattern as ReadCampaign: a family of another tenant is reported as not found,
// not as forbidden.
std::optional<FamilyInfo> ReadFamily(mdlVCWrite::Operation& op, int familyId)
{
    auto rs = op.Query(QStringLiteral("SELECT TokenNo, FamilyName, Status, ContactNo FROM tbl_VC_Family "
                                      "WHERE FamilyID = ? AND TenantID = ?"),
                       {familyId, gTenantID});
    if (!rs)
        return std::nullopt;
    if (rs->Eof()) {
        op.Refuse(QStringLiteral("Family not found."));
        return std::nullopt;
    }
    return FamilyInfo{rs->Text(QStringLiteral("TokenNo")), rs->Text(QStringLiteral("FamilyName")),
                      rs->Text(QStringLiteral("Status")), rs->Text(QStringLiteral("ContactNo"))};
}

// The cap and earlier-relief questions, money only; false once one is declined.
bool ConfirmAgainstEarlier(const CampaignInfo& campaign, const CashDistribution& c, const mdlVCFamily::AskYesNo& ask)
{
    // Read before the new payment is written, so the amount being posted is not in it and has to
    // be added for the cap test.
    const Currency received = mdlVCRelief::GetFamilyReliefTotal(c.to.campaignId, c.to.familyId).cash;
    // With a cap of 1,000 and 600 received, a new 500 makes 1,100 and raises the question; a new
    // 400 reaches exactly 1,000 and does not. The question comes last in the condition, so it
    // appears only when the cap is really passed.
    if (campaign.cap > Currency() && received + c.amount > campaign.cap
        && !ask(QStringLiteral("Exceeds Per-Family Cap"),
                QStringLiteral("This would push the family's total received from this campaign to ")
                    + (received + c.amount).Format() + QStringLiteral(" which exceeds the cap of ")
                    + campaign.cap.Format() + QStringLiteral(".\nContinue anyway?")))
        return false;
    // A family with nothing received passes without a question. Otherwise this one is asked even
    // if the cap question was just answered with Yes.
    return received <= Currency()
        || ask(QStringLiteral("Already Received"),
               QStringLiteral("This family has already received ") + received.Format()
                   + QStringLiteral(" from this campaign.\nContinue with additional distribution?"));
}

// Builds the payment's remarks, for example "[VC Relief] Winter | Beneficiary Token T-12 | Amount
// 500.00". The payment is made out to the campaign's party, so this text is where the payment
// itself names the family.
QString Narration(const QString& campaign, const FamilyInfo& family, const CashDistribution& c)
{
    QString text = QStringLiteral("[VC Relief] ") + campaign + QStringLiteral(" | Beneficiary Token ") + family.token;
    if (!family.name.isEmpty())
        text += QStringLiteral(" - ") + family.name;
    text += QStringLiteral(" | Amount ") + c.amount.Format();
    // Trimming decides only whether there is a remark; the remark is then added as typed.
    if (!c.to.remarks.trimmed().isEmpty())
        text += QStringLiteral(" | ") + c.to.remarks;
    return text;
}

// Makes one payment with a single line for the whole amount. Its reference is the campaign, not
// the distribution, which has no row yet at this point.
int SavePayment(const CampaignInfo& campaign, const FamilyInfo& family, const CashDistribution& c)
{
    // The distribution knows only a day, so the payment is stamped at midnight.
    const mdlMoneyDoc::Header header{.date = QDateTime(c.to.date, QTime(0, 0)),
                                     .partyId = campaign.systemPartyId,
                                     .referenceType = QStringLiteral("VC_RELIEF"),
                                     .referenceId = c.to.campaignId,
                                     .remarks = Narration(campaign.name, family, c)};
    mdlPaymentLine::PaymentLine line;
    line.methodId = c.methodId;
    line.amount = c.amount;
    line.reference = c.reference;
    // The save runs under the same right that PostDistribution has already checked.
    return mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Payment, header, {line}, {.right = kRecordKey});
}

// Serves both kinds: cash passes empty goods and a payment id, goods pass their description and a
// payment id of 0. AmountOrUnits holds money or units accordingly, so the column must not be
// summed without telling the two apart.
int InsertRow(mdlVCWrite::Operation& op, const Recipient& to, Currency amountOrUnits, const QString& goods,
              int paymentId)
{
    // The status is written into the text as DISBURSED, between the eighth and ninth placeholder;
    // the twelve bound values must keep to the order of the remaining columns.
    return op.Insert(QStringLiteral("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, "
                                    "DistributionDate, AmountOrUnits, GoodsDescription, ReceivedBy, ReceivedByMemberID, "
                                    "Status, PaymentID, Remarks, CreatedBy, CreatedDate) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'DISBURSED', ?, ?, ?, ?)"),
                     {gTenantID, to.campaignId, to.familyId, mdlVCWrite::DateOrNull(to.date),
                      mdlVCWrite::MoneyValue(amountOrUnits), goods, to.receivedBy,
                      mdlVCWrite::IdOrNull(to.receivedByMemberId), mdlVCWrite::IdOrNull(paymentId), to.remarks, gUserID,
                      db::NowText()},
                     QStringLiteral("DistributionID"));
}

// What of the notice could not be sent, for the screen to tell.
QString SendNotice(const QString& campaign, const FamilyInfo& family, const CashDistribution& c, int paymentId,
                   const mdlVCFamily::AskYesNo& ask)
{
    // A family without a name is addressed by its token.
    const QString recipient = family.name.isEmpty() ? family.token : family.name;
    mdlNotifyPlaceholders::PlaceholderList values;
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("PartyName"), recipient);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("FamilyToken"), family.token);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("Campaign"), campaign);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("Amount"), c.amount.Format());
    // The slip number in the notice is the payment's id, not its PaymentNo.
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("SlipNo"), QString::number(paymentId));
    // The question callback is passed along, so the user may be asked something after the posting
    // is committed; the answer no longer affects the posting.
    return mdlVCDispatch::DispatchVCNotification(kNoticeKey, paymentId, recipient, family.phone, {}, values, ask);
}

} // namespace

// Refuse is returned directly on several paths and stands for 0 here. Those paths all leave before
// Commit.
int PostDistribution(const CashDistribution& c, const mdlVCFamily::AskYesNo& ask, QString* message)
{
    *message = CashRefusal(c);
    // The right is checked only when the input is accepted, so its message cannot replace a
    // refusal already set.
    if (!message->isEmpty() || !mdlVCWrite::Allowed(kRecordKey, message))
        return 0;
    mdlVCWrite::Operation op(QStringLiteral("PostDistribution"), message);
    const std::optional<CampaignInfo> campaign = ReadCampaign(op, c.to.campaignId);
    if (!campaign)
        return 0;
    // The match is exact, so a DRAFT campaign is refused as well as a closed one.
    if (campaign->status != QLatin1String("ACTIVE"))
        return op.Refuse(QStringLiteral("Campaign is not active (status: ") + campaign->status + QStringLiteral(")."));
    // Without the party the payment would have no payee. Saving the campaign again creates a
    // missing party, hence the advice in the text.
    if (campaign->systemPartyId <= 0)
        return op.Refuse(QStringLiteral("Campaign is missing its system party. Re-save the campaign."));
    const std::optional<FamilyInfo> family = ReadFamily(op, c.to.familyId);
    if (!family)
        return 0;
    // Refused with an empty text, because the user has just said No and needs no further message.
    if (!ConfirmAgainstEarlier(*campaign, c, ask))
        return op.Refuse({});
    // A SUSPENDED family still qualifies. A campaign that does not require eligibility accepts a
    // family of any status.
    if (campaign->requireEligibility && family->status != QLatin1String("ACTIVE")
        && family->status != QLatin1String("SUSPENDED"))
        return op.Refuse(QStringLiteral("This family is not eligible (status: ") + family->status + QStringLiteral(")."));
    // Must come before InsertRow, which stores this id and so lets CancelDistribution find the
    // payment again.
    const int paymentId = SavePayment(*campaign, *family, c);
    if (paymentId <= 0)
        return op.Refuse({}); // the payment service has shown why
    InsertRow(op, c.to, c.amount, QString(), paymentId);
    // Filed under the payment's id, whereas goods postings and cancellations are filed under the
    // distribution's id.
    op.Audit(kTable, QStringLiteral("INSERT"), 0, paymentId,
             QStringLiteral("Relief distributed | ") + family->token + QStringLiteral(" | ") + c.amount.Format());
    if (!op.Commit())
        return 0;
    // Raised only after the commit, so no listener hears of a payment that was not kept.
    mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Payment, paymentId);
    *message = SendNotice(campaign->name, *family, c, paymentId, ask);
    // Callers must judge success by this id, since the message can be filled after a successful
    // posting too.
    return paymentId;
}

// Goods need no payment, no system party and no questions, and send no notice; the result is the
// distribution's own id.
int PostDistributionGoods(const GoodsDistribution& g, QString* message)
{
    *message = GoodsRefusal(g);
    if (!message->isEmpty() || !mdlVCWrite::Allowed(kRecordKey, message))
        return 0;
    mdlVCWrite::Operation op(QStringLiteral("PostDistributionGoods"), message);
    const std::optional<CampaignInfo> campaign = ReadCampaign(op, g.to.campaignId);
    if (!campaign)
        return 0;
    if (campaign->status != QLatin1String("ACTIVE"))
        return op.Refuse(QStringLiteral("Campaign is not active."));
    const std::optional<FamilyInfo> family = ReadFamily(op, g.to.familyId);
    if (!family)
        return 0;
    const int id = InsertRow(op, g.to, g.units, g.description, 0);
    op.Audit(kTable, QStringLiteral("INSERT"), 0, id,
             QStringLiteral("Goods distribution | ") + family->token + QStringLiteral(" | ")
                 + mdlVCRelief::UnitsText(g.units) + QLatin1Char(' ') + g.description);
    // The id is handed out only once the row is committed.
    return op.Commit() ? id : 0;
}

bool CancelDistribution(int distributionId, const QString& reason, const mdlVCFamily::AskYesNo& ask, QString* message)
{
    message->clear();
    // Ends with an empty message, so the screen has nothing to show when no distribution is
    // chosen.
    if (distributionId == 0)
        return false;
    if (reason.trimmed().isEmpty()) {
        *message = QStringLiteral("A cancellation reason is required.");
        return false;
    }
    if (!mdlVCWrite::Allowed(kCancelKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("CancelDistribution"), message);
    // A payment already cancelled on the accounting side has nothing left to reverse.
    const int paymentId = op.Scalar(QStringLiteral("SELECT p.PaymentID FROM tbl_VC_ReliefDistribution d "
                                                   "JOIN tbl_Payment p ON p.PaymentID = d.PaymentID AND p.TenantID = d.TenantID "
                                                   "WHERE d.DistributionID = ? AND d.TenantID = ? "
                                                   "AND COALESCE(p.IsCancelled, 0) = 0"),
                                    {distributionId, gTenantID}, 0)
                              .toInt();
    // The id is 0 for goods, for a payment already cancelled and for an unknown distribution; none
    // of these raises the question. The unknown one is caught by the update below.
    if (paymentId > 0
        && !ask(QStringLiteral("Cancel Distribution"),
                QStringLiteral("This distribution has a linked Payment (#%1) with ledger entries.\n"
                               "Cancelling it cancels the Payment too and reverses its ledger entries.\n\nContinue?")
                    .arg(paymentId)))
        return op.Refuse({});
    // The row is kept and only marked, so the grid goes on listing it with its new status.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_ReliefDistribution SET Status = 'CANCELLED', CancelReason = ?, "
                                   "CancelledBy = ?, CancelledDate = ? WHERE DistributionID = ? AND TenantID = ?"),
                    {reason, gUserID, db::NowText(), distributionId, gTenantID},
                    QStringLiteral("The distribution no longer exists."));
    QString error;
    // The payment is touched only if the update went through. Both belong to one operation, so a
    // failure here also undoes the mark on the distribution.
    if (op.Ok() && paymentId > 0 && !mdlMoneyDoc::CancelWithin(mdlMoneyDoc::Kind::Payment, paymentId, &error))
        return op.Fail(error);
    // Commit is reached only when the audit row was written.
    if (!op.Audit(kTable, QStringLiteral("CANCEL"), distributionId, distributionId,
                  QStringLiteral("Cancelled | ") + reason)
        || !op.Commit())
        return false;
    if (paymentId > 0)
        mdlMoneyDoc::RaiseCancelled(mdlMoneyDoc::Kind::Payment, paymentId);
    return true;
}

bool LoadDistributionsGrid(int campaignId, int familyId, QList<GridRow>* rows, QString* message)
{
    rows->clear();
    // Values are bound by position: the tenant comes first, and each filter below adds its text
    // and its value together to stay in step.
    QVariantList params{gTenantID};
    // Left joins keep goods rows, which have no payment, and rows whose family is not found; inner
    // joins would drop them from the list.
    QString sql = QStringLiteral("SELECT d.DistributionID, d.DistributionDate, f.TokenNo, f.FamilyName, d.AmountOrUnits, "
                                 "d.GoodsDescription, d.ReceivedBy, p.PaymentNo, d.Status FROM tbl_VC_ReliefDistribution d "
                                 "LEFT JOIN tbl_VC_Family f ON f.FamilyID = d.FamilyID AND f.TenantID = d.TenantID "
                                 "LEFT JOIN tbl_Payment p ON p.PaymentID = d.PaymentID AND p.TenantID = d.TenantID "
                                 "WHERE d.TenantID = ?");
    if (campaignId > 0) {
        sql += QStringLiteral(" AND d.ReliefCampaignID = ?");
        params << campaignId;
    }
    if (familyId > 0) {
        sql += QStringLiteral(" AND d.FamilyID = ?");
        params << familyId;
    }
    QString error;
    // Undated rows go to the end, and within one day the row with the higher id comes first.
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY d.DistributionDate DESC NULLS LAST, d.DistributionID DESC"),
                          params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadDistributionsGrid Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("DistributionID")), rs->Date(QStringLiteral("DistributionDate")),
                      rs->Text(QStringLiteral("TokenNo")), rs->Text(QStringLiteral("FamilyName")),
                      rs->Money(QStringLiteral("AmountOrUnits")), rs->Text(QStringLiteral("GoodsDescription")),
                      rs->Text(QStringLiteral("ReceivedBy")), rs->Text(QStringLiteral("PaymentNo")),
                      rs->Text(QStringLiteral("Status"))});
    return true;
}

// Has three outcomes: false with a message when the query fails, true without a line when the
// tenant has no such family, and true with the text.
bool FamilyInfoLine(int campaignId, int familyId, std::optional<QString>* line, QString* message)
{
    line->reset();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT TokenNo, FamilyName, Status, ContactNo FROM tbl_VC_Family "
                                         "WHERE FamilyID = ? AND TenantID = ?"),
                          {familyId, gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("Load Family Error: ") + error;
        return false;
    }
    if (rs->Eof())
        return true;
    QString text = rs->Text(QStringLiteral("TokenNo")) + QStringLiteral("  -  ") + rs->Text(QStringLiteral("FamilyName"))
                   + QStringLiteral("   |  ") + rs->Text(QStringLiteral("ContactNo")) + QStringLiteral("   |  [")
                   + rs->Text(QStringLiteral("Status")) + QLatin1Char(']');
    // With a campaign id of 0 the totals are zero and the line ends after the status.
    const mdlVCRelief::ReliefTotal received = mdlVCRelief::GetFamilyReliefTotal(campaignId, familyId);
    if (received.cash > Currency() || received.units > Currency())
        text += QStringLiteral("   |  Already received from this campaign: ") + mdlVCRelief::FormatTotal(received);
    *line = text;
    return true;
}

bool LoadReceiverChoices(int familyId, mdlComboData::Items* items, QString* message)
{
    items->clear();
    QString error;
    // Members are tied to the tenant through the joined family, so a family of another tenant
    // gives an empty list. A missing head flag counts as not being the head.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MemberID, m.FullName FROM tbl_VC_Member m JOIN tbl_VC_Family f "
                                         "ON f.FamilyID = m.FamilyID WHERE m.FamilyID = ? AND f.TenantID = ? "
                                         "AND m.IsActive = 1 ORDER BY COALESCE(m.IsHead, 0) DESC, m.FullName"),
                          {familyId, gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("Load Family Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(QStringLiteral("MemberID")), rs->Text(QStringLiteral("FullName"))});
    return true;
}

} // namespace mdlVCReliefDistribution
