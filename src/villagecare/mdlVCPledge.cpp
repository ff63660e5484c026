/*
 * Validates, stores, cancels and lists pledges, and moves a pledge's received amount when a
 * donation is posted or taken back. The write functions work through an mdlVCWrite::Operation:
 * SavePledge and CancelPledge open and commit their own, while ApplyDonation, TakeBackDonation and
 * RequireFamily join the caller's and leave the commit to it. StatusFromAmounts supplies one SQL
 * rule for the status wherever amounts change, so the status is computed inside the same UPDATE
 * that writes the amount. The load functions only read, and they empty their output before
 * querying. Statements here are limited to the current tenant through gTenantID.
 */
#include "mdlVCPledge.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCUtils.h"

namespace mdlVCPledge {

namespace {

const QString kTable = QStringLiteral("tbl_VC_Pledge");
// A family's pledge saved without a donor name goes under the family's name (f: the family).
const QString kDonorSql = QStringLiteral("COALESCE(NULLIF(TRIM(p.DonorName), ''), f.FamilyName) AS DonorName");

// The status the pledge's amounts give it; a cancelled pledge stays cancelled.
QString StatusFromAmounts(const QString& pledged, const QString& received)
{
    // The cancelled test comes first so that amounts can't reopen a pledge, and PAID comes before
    // PARTIAL because a fully paid pledge also has more than 0 received. With 1000 pledged, 1000
    // or 1200 received gives PAID, 400 gives PARTIAL and 0 gives OUTSTANDING. The received
    // expression is inserted twice and the pledged one once, so a placeholder inside the received
    // expression must be bound twice.
    return QStringLiteral("CASE WHEN Status = 'CANCELLED' THEN 'CANCELLED' WHEN %2 >= %1 THEN 'PAID' "
                          "WHEN %2 > 0 THEN 'PARTIAL' ELSE 'OUTSTANDING' END")
        .arg(pledged, received);
}

// Checks only the values in the struct, without the database, and returns the first problem found
// or an empty text.
QString Refusal(const Pledge& p)
{
    if (p.campaignId <= 0)
        return QStringLiteral("Select a campaign.");
    if (p.amount <= Currency())
        return QStringLiteral("Pledge amount must be positive.");
    // A name made only of spaces counts as missing, but it passes when a family is set; kDonorSql
    // then shows the family's name for it.
    if (p.donorName.trimmed().isEmpty() && p.familyId <= 0)
        return QStringLiteral("Either pick a donor family or enter a donor name.");
    return {};
}

// Confirms inside the operation that the campaign belongs to the tenant, since Refusal only sees
// that an id was given.
bool RequireCampaign(mdlVCWrite::Operation& op, int campaignId)
{
    const int found = op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_DonationCampaign WHERE CampaignID = ? "
                                               "AND TenantID = ?"),
                                {campaignId, gTenantID}, 0)
                          .toInt();
    // The refusal is made only while the operation is still ok, so one that has already failed
    // isn't refused on top of that.
    return found > 0 || (op.Ok() && op.Refuse(QStringLiteral("Select a campaign.")));
}

} // namespace

bool RequireFamily(mdlVCWrite::Operation& op, int familyId)
{
    // Returns the operation's state instead of plain true, so a failure earlier in the operation
    // still stops the caller even without a family.
    if (familyId <= 0)
        return op.Ok();
    const int found =
        op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                  {familyId, gTenantID}, 0)
            .toInt();
    return found > 0 || (op.Ok() && op.Refuse(QStringLiteral("Family not found.")));
}

// Runs the cheap checks first, then the right, then the tenant checks inside the operation, and
// writes last. A pledge id of 0 selects the insert and the add right; any other id selects the
// update and the edit right.
int SavePledge(const Pledge& p, QString* message)
{
    *message = Refusal(p);
    if (!message->isEmpty() || !mdlVCWrite::Allowed(p.pledgeId == 0 ? kAddKey : kEditKey, message))
        return 0;
    mdlVCWrite::Operation op(QStringLiteral("SavePledge"), message);
    if (!RequireCampaign(op, p.campaignId) || !RequireFamily(op, p.familyId))
        return 0;
    const QString now = db::NowText();
    // A copy, because the insert replaces the 0 with the new row's id, which the audit row and the
    // return value need.
    int pledgeId = p.pledgeId;
    if (pledgeId == 0) {
        // Received 0 and OUTSTANDING can be written as constants: the amount is known to be above
        // 0 here, so StatusFromAmounts would give the same status.
        pledgeId = op.Insert(
            QStringLiteral("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorFamilyID, DonorName, DonorPhone, "
                           "DonorEmail, PledgeAmount, AmountReceived, PledgeDate, ExpectedDate, Status, Notes, CreatedBy, "
                           "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'OUTSTANDING', ?, ?, ?)"),
            {gTenantID, p.campaignId, mdlVCWrite::IdOrNull(p.familyId), p.donorName, p.donorPhone, p.donorEmail,
             mdlVCWrite::MoneyValue(p.amount), mdlVCWrite::DateOrNull(p.pledgeDate),
             mdlVCWrite::DateOrNull(p.expectedDate), p.notes, gUserID, now},
            QStringLiteral("PledgeID"));
        // Must follow the insert, as it records the new id; the 0 before it stands where the
        // update passes the existing id.
        op.Audit(kTable, QStringLiteral("INSERT"), 0, pledgeId,
                 QStringLiteral("Pledge | ") + p.donorName + QStringLiteral(" | ") + p.amount.Format());
    } else {
        // The amount is bound twice, once for PledgeAmount and once inside the status rule,
        // because a column name on the right of SET would read the old amount. With 400 received
        // and the pledge lowered from 1000 to 400, the bound value gives PAID where the old column
        // would give PARTIAL. AmountReceived is read but not changed by an edit.
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Pledge SET CampaignID = ?, DonorFamilyID = ?, DonorName = ?, "
                                       "DonorPhone = ?, DonorEmail = ?, PledgeAmount = ?, PledgeDate = ?, ExpectedDate = ?, "
                                       "Notes = ?, Status = ")
                            + StatusFromAmounts(QStringLiteral("?"), QStringLiteral("COALESCE(AmountReceived, 0)"))
                            + QStringLiteral(", UpdatedBy = ?, UpdatedDate = ? WHERE PledgeID = ? AND TenantID = ?"),
                        {p.campaignId, mdlVCWrite::IdOrNull(p.familyId), p.donorName, p.donorPhone, p.donorEmail,
                         mdlVCWrite::MoneyValue(p.amount), mdlVCWrite::DateOrNull(p.pledgeDate),
                         mdlVCWrite::DateOrNull(p.expectedDate), p.notes, mdlVCWrite::MoneyValue(p.amount), gUserID,
                         now, pledgeId, gTenantID},
                        QStringLiteral("The pledge no longer exists."));
        op.Audit(kTable, QStringLiteral("UPDATE"), pledgeId, pledgeId, QStringLiteral("Pledge updated | ") + p.donorName);
    }
    // The results of the insert, update and audit calls aren't tested one by one; the commit
    // decides whether the caller gets the id or 0.
    return op.Commit() ? pledgeId : 0;
}

// Changes the status and reason but leaves AmountReceived as it is. The update has no condition on
// the old status, so cancelling again replaces the reason.
bool CancelPledge(int pledgeId, const QString& reason, QString* message)
{
    // Cleared first, so that pledge 0 returns false with an empty message and no old text is left
    // in it.
    message->clear();
    if (pledgeId == 0 || !mdlVCWrite::Allowed(kCancelKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("CancelPledge"), message);
    const QString now = db::NowText();
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Pledge SET Status = 'CANCELLED', CancelReason = ?, UpdatedBy = ?, "
                                   "UpdatedDate = ? WHERE PledgeID = ? AND TenantID = ?"),
                    {reason, gUserID, now, pledgeId, gTenantID}, QStringLiteral("The pledge no longer exists."));
    // The commit is tried only when the audit call succeeds, so a cancellation isn't committed
    // without its audit row.
    return op.Audit(kTable, QStringLiteral("CANCEL"), pledgeId, pledgeId, QStringLiteral("Cancelled | ") + reason)
        && op.Commit();
}

// Adds in the database instead of writing back a total read earlier. The WHERE clause carries the
// checks on tenant, campaign and status, so a pledge that fails one of them matches no row and
// gets the refusal text.
bool ApplyDonation(mdlVCWrite::Operation& op, int pledgeId, int campaignId, Currency amount)
{
    // One placeholder here becomes two in the status rule, and the AmountReceived assignment adds
    // a third, hence the amount bound three times. With 1000 pledged and 400 received, a donation
    // of 600 makes 1000 and PAID; one of 100 makes 500 and PARTIAL.
    const QString received = QStringLiteral("(COALESCE(AmountReceived, 0) + ?)");
    // COALESCE in the status condition matters: comparing a NULL status with <> would not be true,
    // and the pledge would be refused.
    return op.ExecExisting(
        QStringLiteral("UPDATE tbl_VC_Pledge SET Status = ")
            + StatusFromAmounts(QStringLiteral("COALESCE(PledgeAmount, 0)"), received)
            + QStringLiteral(", AmountReceived = COALESCE(AmountReceived, 0) + ?, UpdatedBy = ?, UpdatedDate = ? "
                             "WHERE PledgeID = ? AND TenantID = ? AND CampaignID = ? "
                             "AND COALESCE(Status, 'OUTSTANDING') <> 'CANCELLED'"),
        {mdlVCWrite::MoneyValue(amount), mdlVCWrite::MoneyValue(amount), mdlVCWrite::MoneyValue(amount), gUserID,
         db::NowText(), pledgeId, gTenantID, campaignId},
        QStringLiteral("The pledge is not an open pledge of this campaign."));
}

// Unlike ApplyDonation it has no condition on status, so a donation can also be taken back from a
// cancelled pledge: its received amount falls and the status rule keeps CANCELLED.
bool TakeBackDonation(mdlVCWrite::Operation& op, int pledgeId, Currency amount)
{
    // Two placeholders, used twice in the status rule and once in the assignment, make the six
    // equal values bound below. Taking 600 from 1000 leaves 400; taking 600 from 400 takes the
    // ELSE branch and leaves 0.
    const QString received = QStringLiteral("(CASE WHEN COALESCE(AmountReceived, 0) > ? THEN COALESCE(AmountReceived, 0) - ? "
                                            "ELSE 0 END)");
    const QVariant value = mdlVCWrite::MoneyValue(amount);
    return op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Pledge SET Status = ")
                               + StatusFromAmounts(QStringLiteral("COALESCE(PledgeAmount, 0)"), received)
                               + QStringLiteral(", AmountReceived = ") + received
                               + QStringLiteral(", UpdatedBy = ?, UpdatedDate = ? WHERE PledgeID = ? AND TenantID = ?"),
                           {value, value, value, value, value, value, gUserID, db::NowText(), pledgeId, gTenantID},
                           QStringLiteral("The pledge no longer exists."));
}

bool LoadPledgesGrid(int campaignId, QList<GridRow>* rows, QString* message)
{
    rows->clear();
    QVariantList params{gTenantID};
    // The left join keeps pledges from donors outside the register, which have no family row;
    // their token is then empty.
    QString sql = QStringLiteral("SELECT p.PledgeID, p.PledgeDate, ") + kDonorSql
                  + QStringLiteral(", f.TokenNo, p.PledgeAmount, p.AmountReceived, p.ExpectedDate, p.Status FROM tbl_VC_Pledge p "
                                 "LEFT JOIN tbl_VC_Family f ON f.FamilyID = p.DonorFamilyID AND f.TenantID = p.TenantID "
                                 "WHERE p.TenantID = ?");
    // The condition and its parameter are added together, after the tenant, because placeholders
    // are filled by position.
    if (campaignId > 0) {
        sql += QStringLiteral(" AND p.CampaignID = ?");
        params << campaignId;
    }
    QString error;
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY p.PledgeDate DESC NULLS LAST, p.PledgeID DESC"), params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadPledgesGrid Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        // The fallback to today is for display only. Sorting uses the stored date, so an undated
        // pledge shows today's date yet stands at the end of the list.
        const QDate date = rs->Date(QStringLiteral("PledgeDate"));
        rows->append({rs->Int(QStringLiteral("PledgeID")), date.isValid() ? date : QDate::currentDate(),
                      rs->Text(QStringLiteral("DonorName")), rs->Text(QStringLiteral("TokenNo")),
                      rs->Money(QStringLiteral("PledgeAmount")), rs->Money(QStringLiteral("AmountReceived")),
                      rs->Date(QStringLiteral("ExpectedDate")), rs->Text(QStringLiteral("Status"))});
    }
    return true;
}

// False means the query failed; true with an empty optional means the tenant has no such pledge,
// so callers must test both.
bool LoadPledge(int pledgeId, std::optional<Pledge>* pledge, QString* message)
{
    pledge->reset();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT PledgeID, CampaignID, DonorFamilyID, DonorName, DonorPhone, DonorEmail, "
                                         "PledgeAmount, PledgeDate, ExpectedDate, Notes FROM tbl_VC_Pledge "
                                         "WHERE PledgeID = ? AND TenantID = ?"),
                          {pledgeId, gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("Select Row Error: ") + error;
        return false;
    }
    // The values follow the order of Pledge's fields, and many neighbours share a type, so a
    // swapped pair would still compile.
    if (!rs->Eof())
        *pledge = Pledge{rs->Int(QStringLiteral("PledgeID")),      rs->Int(QStringLiteral("CampaignID")),
                         rs->Int(QStringLiteral("DonorFamilyID")), rs->Text(QStringLiteral("DonorName")),
                         rs->Text(QStringLiteral("DonorPhone")),   rs->Text(QStringLiteral("DonorEmail")),
                         rs->Money(QStringLiteral("PledgeAmount")), rs->Date(QStringLiteral("PledgeDate")),
                         rs->Date(QStringLiteral("ExpectedDate")), rs->Text(QStringLiteral("Notes"))};
    return true;
}

bool LoadOpenPledgeChoices(int campaignId, int familyId, mdlComboData::Items* items)
{
    items->clear();
    // No campaign chosen is not an error: the list is simply empty.
    if (campaignId < 1)
        return true;
    QVariantList params{gTenantID, campaignId};
    QString sql = QStringLiteral("SELECT p.PledgeID, ") + kDonorSql
                  + QStringLiteral(", p.PledgeAmount, p.AmountReceived FROM tbl_VC_Pledge p "
                                 "LEFT JOIN tbl_VC_Family f ON f.FamilyID = p.DonorFamilyID AND f.TenantID = p.TenantID "
                                 "WHERE p.TenantID = ? AND p.CampaignID = ? "
                                 "AND COALESCE(p.Status, 'OUTSTANDING') IN ('OUTSTANDING', 'PARTIAL')");
    if (familyId > 0) {
        sql += QStringLiteral(" AND p.DonorFamilyID = ?");
        params << familyId;
    }
    // The limit applies after sorting, so the newest pledges are the ones kept.
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY p.PledgeDate DESC NULLS LAST, p.PledgeID DESC LIMIT 100"),
                          params);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency pledged = rs->Money(QStringLiteral("PledgeAmount"));
        // Worked out from the stored amounts: 1000 pledged with 400 received leaves 600.
        const Currency remaining = pledged - rs->Money(QStringLiteral("AmountReceived"));
        // Empty when the pledge has no name of its own and no family name was found, which gives
        // "(unknown)" in the entry.
        const QString donor = rs->Text(QStringLiteral("DonorName"));
        items->append({rs->Int(QStringLiteral("PledgeID")),
                       (donor.isEmpty() ? QStringLiteral("(unknown)") : donor) + QStringLiteral(" | Pledged ") + mdlVCUtils::WholeUnitsText(pledged) + QStringLiteral(" | Remaining ")
                           + mdlVCUtils::WholeUnitsText(remaining)});
    }
    return true;
}

} // namespace mdlVCPledge
