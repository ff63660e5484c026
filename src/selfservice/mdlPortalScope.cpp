/*
 * Works out which account rows and receipts belong to the signed-in login and hands them back as
 * SQL text with the values to bind. A family's login gets rows built from the Village Care tables
 * in the ledger's columns; any other login gets the rows of its party's account head. The text
 * relies on the aliases l for account rows and r for receipts, and its values must be bound in the
 * order given, ahead of those for conditions a caller appends.
 */
#include "mdlPortalScope.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "portal/mdlPartyAuth.h"
#include "services/mdlLedgerDay.h"

namespace mdlPortalScope {

namespace {

// A charge counts from its due day, or from the day it was paid when that came first, so a
// collection paid ahead never stands as a credit before the charge it settles.
const QString kChargeDay = QStringLiteral(
    "COALESCE((SELECT MIN(pr.ReceiptDate) FROM tbl_VC_CollectionPayment pc JOIN tbl_Receipt pr "
    "ON pr.ReceiptID = pc.ReceiptID AND pr.TenantID = pc.TenantID WHERE pc.ScheduleID = s.ScheduleID "
    "AND pc.TenantID = s.TenantID AND COALESCE(pr.IsCancelled, 0) = 0 AND pr.ReceiptDate < s.DueDate), s.DueDate)");

// A family's rows, in the ledger's columns, numbered by day so that the balance runs in
// date order. Each branch takes the tenant and the family.
QString FamilyRows()
{
    // Charges are debits and collections credits; gifts and relief fill only the memo columns, so
    // they show without moving the balance. Seq puts a charge before a collection of the same day.
    // A charge of 500 due 10 March but paid on 7 March is dated 7 March, so the balance runs 500,
    // then 0, not -500 first. LedgerID is numbered afresh on each read, so it is no lasting key.
    return QStringLiteral(
        "FROM (SELECT ROW_NUMBER() OVER (ORDER BY %1, e.Seq, e.SourceID) AS LedgerID, e.* FROM ("
        "SELECT s.TenantID, %2 AS LedgerDate, %2 AS EntryDate, CAST('VC_CHARGE' AS TEXT) AS RefType, "
        "s.ScheduleID AS RefID, CAST(NULL AS TEXT) AS RefNo, "
        "CAST('Monthly charge ' || CAST(s.PeriodMonth AS TEXT) || '/' || CAST(s.PeriodYear AS TEXT) AS TEXT) AS Description, "
        "CAST(NULL AS TEXT) AS Narration, s.AmountDue AS Debit, 0 AS Credit, 0 AS MemoAmount, 0 AS MemoUnits, "
        "1 AS Seq, s.ScheduleID AS SourceID FROM tbl_VC_ChargeSchedule s WHERE s.TenantID = ? AND s.FamilyID = ? "
        "AND COALESCE(s.IsWaived, 0) = 0 AND COALESCE(s.Status, '') <> 'WAIVED' "
        "UNION ALL SELECT cp.TenantID, r.ReceiptDate, r.ReceiptDate, CAST('RECEIPT' AS TEXT), r.ReceiptID, "
        "CAST(r.ReceiptNo AS TEXT), CAST('Collection ' || CAST(s.PeriodMonth AS TEXT) || '/' || CAST(s.PeriodYear AS TEXT) "
        "AS TEXT), NULL, 0, cp.AmountApplied, 0, 0, 2, cp.CollectionPaymentID FROM tbl_VC_CollectionPayment cp "
        "JOIN tbl_VC_ChargeSchedule s ON s.ScheduleID = cp.ScheduleID AND s.TenantID = cp.TenantID "
        "JOIN tbl_Receipt r ON r.ReceiptID = cp.ReceiptID AND r.TenantID = cp.TenantID "
        "WHERE cp.TenantID = ? AND s.FamilyID = ? AND COALESCE(r.IsCancelled, 0) = 0 "
        "UNION ALL SELECT d.TenantID, d.DonationDate, d.DonationDate, CAST('VC_DONATION' AS TEXT), d.ReceiptID, "
        "CAST(x.ReceiptNo AS TEXT), CAST(c.CampaignName AS TEXT), NULL, 0, 0, "
        "d.DonationAmount, 0, 3, d.DonationID FROM tbl_VC_Donation d "
        "LEFT JOIN tbl_VC_DonationCampaign c ON c.CampaignID = d.CampaignID AND c.TenantID = d.TenantID "
        "LEFT JOIN tbl_Receipt x ON x.ReceiptID = d.ReceiptID AND x.TenantID = d.TenantID "
        "WHERE d.TenantID = ? AND d.DonorFamilyID = ? AND COALESCE(d.IsCancelled, 0) = 0 "
        "UNION ALL SELECT g.TenantID, g.DistributionDate, g.DistributionDate, CAST('VC_RELIEF' AS TEXT), g.PaymentID, "
        "CAST(y.PaymentNo AS TEXT), CAST(c.ReliefName AS TEXT), NULL, 0, 0, "
        "g.AmountOrUnits, CASE WHEN c.DistributionType = 'GOODS' THEN 1 ELSE 0 END, 4, g.DistributionID "
        "FROM tbl_VC_ReliefDistribution g "
        "LEFT JOIN tbl_VC_ReliefCampaign c ON c.ReliefCampaignID = g.ReliefCampaignID AND c.TenantID = g.TenantID "
        "LEFT JOIN tbl_Payment y ON y.PaymentID = g.PaymentID AND y.TenantID = g.TenantID "
        "WHERE g.TenantID = ? AND g.FamilyID = ? AND g.Status = 'DISBURSED') e) l WHERE l.TenantID = ?")
        .arg(mdlLedgerDay::DaySql(QStringLiteral("e.LedgerDate")), kChargeDay);
}

// The family's receipts: of its collections and of its gifts.
const QString kFamilyReceipts = QStringLiteral(
    "r.TenantID = ? AND r.ReceiptID IN (SELECT cp.ReceiptID FROM tbl_VC_CollectionPayment cp "
    "JOIN tbl_VC_ChargeSchedule s ON s.ScheduleID = cp.ScheduleID AND s.TenantID = cp.TenantID "
    "WHERE cp.TenantID = r.TenantID AND s.FamilyID = ? UNION SELECT d.ReceiptID FROM tbl_VC_Donation d "
    "WHERE d.TenantID = r.TenantID AND d.DonorFamilyID = ? AND COALESCE(d.IsCancelled, 0) = 0)");

} // namespace

// Both forms end inside a WHERE clause and offer the same columns under l, so a caller can add
// conditions without knowing which kind of login it serves.
Rows AccountRows()
{
    if (const int family = mdlPartyAuth::SignedInFamily(); family > 0) {
        QVariantList params;
        // One pair for each of the four SELECTs joined by UNION ALL, then the tenant once more for
        // the outer condition: nine values in all. For tenant 3 and family 12 that is 3, 12 four
        // times over and a final 3. Another SELECT with the same two placeholders needs another
        // turn of this loop.
        for (int branch = 0; branch < 4; ++branch)
            params << gTenantID << family;
        params << gTenantID;
        return {FamilyRows(), QStringLiteral("l.MemoAmount"), QStringLiteral("l.MemoUnits"), params};
    }
    // The party's own head's rows in the tenant (the ledger's PartyID plays no part).
    return {QStringLiteral("FROM tbl_Party p JOIN tbl_Ledger l ON l.TenantID = p.TenantID "
                           "AND l.AccountHeadID = p.AccountHeadID WHERE p.PartyID = ? AND p.TenantID = ?"),
            QStringLiteral("0"), QStringLiteral("0"), {gPartyID, gTenantID}};
}

// Cancelled receipts are not filtered out here; LoadCards excludes them itself, while History
// lists them as CANCELLED.
Receipts OwnReceipts()
{
    // The family is bound twice, once for collections and once for gifts; the inner tenant
    // conditions refer to r.TenantID and need no value. A receipt that settled several charges
    // still appears once, because the ids are tested with IN.
    if (const int family = mdlPartyAuth::SignedInFamily(); family > 0)
        return {kFamilyReceipts, {gTenantID, family, family}};
    return {QStringLiteral("r.TenantID = ? AND r.PartyID = ?"), {gTenantID, gPartyID}};
}

} // namespace mdlPortalScope
