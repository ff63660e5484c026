/*
 * Takes a cancelled receipt's money back off the qurban share it paid. ReadShare loads the
 * receipt's amount together with the share's figures, PaidAfter works out what stays paid, and
 * ShareText words that result both for the question shown before cancelling and for the audit row
 * of the undo. The registrar object at the end hands WhatItUndoes and UndoSharePayment to the
 * receipts module under the type VC_ULUHIYA while the program's static objects are built.
 */
#include "mdlVCShareCancel.h"
#include "core/base/Session.h"
#include "receipts/mdlReceiptAreaTypes.h"
#include "villagecare/mdlVCUluhiya.h"
#include "villagecare/mdlVCWrite.h"
#include <algorithm>
#include <optional>

namespace mdlVCShareCancel {

namespace {

// The figures as one read found them, before anything is undone. The undo takes its UPDATE and its
// audit text from the same copy, so the two agree.
struct SharePaid {
    int shareId = 0; // 0: the receipt paid no share of the tenant
    QString party;
    QString animal;
    Currency amount; // what the receipt paid
    Currency paid;   // what the share has paid, the receipt's amount among it
    Currency due;

    // Does not go below zero: 1000 paid less a receipt of 400 leaves 600, while 300 paid less 400
    // gives 0, not -100.
    Currency PaidAfter() const { return std::max(Currency(), paid - amount); }
};

// Has three outcomes: nullopt when the query failed, a shareId of 0 when no row matched, and a
// filled record otherwise.
std::optional<SharePaid> ReadShare(int receiptId)
{
    // The tenant is matched through the share's animal as well as the receipt. ReferenceID is read
    // as a ShareID, which fits receipts of the type registered below.
    auto rs = gConn.Query(QStringLiteral("SELECT s.ShareID, COALESCE(NULLIF(s.PartyName, ''), s.OnBehalfOf) AS Party, "
                                         "u.AnimalType, u.AnimalCode, r.TotalAmount, s.AmountPaid, s.SharesTaken, u.SharePrice "
                                         "FROM tbl_Receipt r JOIN tbl_VC_UluhiyaShare s ON s.ShareID = r.ReferenceID "
                                         "JOIN tbl_VC_Uluhiya u ON u.UluhiyaID = s.UluhiyaID AND u.TenantID = r.TenantID "
                                         "WHERE r.ReceiptID = ? AND r.TenantID = ?"),
                          {receiptId, gTenantID});
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return SharePaid{};
    QString animal = rs->Text(QStringLiteral("AnimalType"));
    if (const QString code = rs->Text(QStringLiteral("AnimalCode")); !code.isEmpty())
        animal += QLatin1Char(' ') + code;
    return SharePaid{rs->Int(QStringLiteral("ShareID")), rs->Text(QStringLiteral("Party")), animal,
                     rs->Money(QStringLiteral("TotalAmount")), rs->Money(QStringLiteral("AmountPaid")),
                     mdlVCUluhiya::ShareDue(rs->Money(QStringLiteral("SharePrice")), rs->Int64(QStringLiteral("SharesTaken")))};
}

// With 1000 due, 1000 paid and a receipt of 400, the text tells of 600 paid, a balance of 400 and
// the status PARTIAL.
QString ShareText(const SharePaid& s)
{
    const Currency after = s.PaidAfter();
    return QStringLiteral("takes ") + s.amount.Format() + QStringLiteral(" off the qurban share of ") + s.party
        + QStringLiteral(" (") + s.animal + QStringLiteral("): paid ") + after.Format() + QStringLiteral(" of ")
        + s.due.Format() + QStringLiteral(", balance ") + std::max(Currency(), s.due - after).Format() + QStringLiteral(", ")
        + mdlVCUluhiya::ShareStatus(after, s.due);
}

} // namespace

QString WhatItUndoes(int receiptId)
{
    // There is no way to report an error here, so a failed read gives the same empty text as a
    // receipt without a share.
    const std::optional<SharePaid> share = ReadShare(receiptId);
    if (!share || share->shareId <= 0)
        return {};
    return QStringLiteral("Cancelling this receipt ") + ShareText(*share)
        + QLatin1Char('.');
}

bool UndoSharePayment(int receiptId, QString* error)
{
    return mdlVCWrite::UndoWithin(QStringLiteral("UndoSharePayment"), error, [receiptId](mdlVCWrite::Operation& op) {
        const std::optional<SharePaid> share = ReadShare(receiptId);
        if (!share)
            op.Fail(gConn.LastError());
        // After a failed read this leaves with the failure already noted; a receipt of no share
        // leaves with nothing to undo and no failure.
        if (!share || share->shareId <= 0)
            return;
        // With receipts 12, 15 and 20 on a share, cancelling 12 moves its ReceiptID to 15, while
        // cancelling 15 leaves 12 in place. The subquery excludes the receipt by its id, so it
        // does not matter whether the row is already marked cancelled. When no other receipt
        // stands, MIN yields NULL and the share has no receipt.
        const Currency after = share->PaidAfter();
        // The share's receipt is the first of its receipts that still stands.
        op.Exec(QStringLiteral("UPDATE tbl_VC_UluhiyaShare SET AmountPaid = ?, PaymentStatus = ?, ReceiptID = CASE "
                               "WHEN ReceiptID = ? THEN (SELECT MIN(r.ReceiptID) FROM tbl_Receipt r WHERE r.TenantID = ? "
                               "AND r.ReferenceType = 'VC_ULUHIYA' AND r.ReferenceID = tbl_VC_UluhiyaShare.ShareID "
                               "AND r.ReceiptID <> ? AND COALESCE(r.IsCancelled, 0) = 0) ELSE ReceiptID END WHERE ShareID = ?"),
                {mdlVCWrite::MoneyValue(after), mdlVCUluhiya::ShareStatus(after, share->due), receiptId, gTenantID,
                 receiptId, share->shareId});
        op.Audit(QStringLiteral("tbl_VC_UluhiyaShare"), QStringLiteral("CANCEL_RECEIPT"), share->shareId, receiptId,
                 QStringLiteral("[VC Uluhiya Share] Receipt cancelled: ") + ShareText(*share));
    });
}

namespace {

// A share's receipt is listed under the share's family, else the party it was allocated to.
const mdlReceiptAreaTypes::Registrar kShares(
    QStringLiteral("VC_ULUHIYA"),
    {.shownPartySql = QStringLiteral("(SELECT COALESCE(f.FamilyName, NULLIF(s.PartyName, ''), NULLIF(s.OnBehalfOf, '')) "
                                     "FROM tbl_VC_UluhiyaShare s JOIN tbl_VC_Uluhiya u ON u.UluhiyaID = s.UluhiyaID "
                                     "AND u.TenantID = %1.TenantID LEFT JOIN tbl_VC_Family f ON f.FamilyID = s.FamilyID "
                                     "AND f.TenantID = u.TenantID WHERE s.ShareID = %1.ReferenceID)"),
     .undoneText = WhatItUndoes,
     .undo = UndoSharePayment});

} // namespace

} // namespace mdlVCShareCancel
