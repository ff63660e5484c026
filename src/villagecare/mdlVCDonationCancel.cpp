/*
 * Undoes a donation when its receipt is cancelled, and words the question asked beforehand. Both
 * entry points read the same standing donations through ReadGifts and describe them through
 * GiftText, so the question and the audit row say the same thing. A registrar at the end ties them
 * to the receipt type that donation posting writes.
 */
#include "mdlVCDonationCancel.h"
#include "core/base/Session.h"
#include "receipts/mdlReceiptAreaTypes.h"
#include "villagecare/mdlVCPledge.h"
#include "villagecare/mdlVCWrite.h"
#include <QStringList>

namespace mdlVCDonationCancel {

namespace {

// One donation with the pledge it paid, as both stood before the cancellation.
struct Gift {
    // 0 when the donation paid no pledge or the pledge row is not found.
    int pledgeId = 0;
    Currency amount;
    QString campaign;
    QString pledgeDonor;
    Currency pledged;
    Currency received;
};

// The receipt's donations still standing (one, as the donation screen takes them).
std::optional<QList<Gift>> ReadGifts(int receiptId)
{
    // The left joins keep a donation in the result even when its campaign, pledge or family row is
    // missing. The pledge's donor is its own name, or the family's when that is blank.
    auto rs = gConn.Query(QStringLiteral("SELECT d.PledgeID, d.DonationAmount, c.CampaignName, "
                                         "COALESCE(NULLIF(TRIM(p.DonorName), ''), f.FamilyName) AS PledgeDonor, "
                                         "p.PledgeAmount, p.AmountReceived FROM tbl_VC_Donation d "
                                         "LEFT JOIN tbl_VC_DonationCampaign c ON c.CampaignID = d.CampaignID "
                                         "AND c.TenantID = d.TenantID LEFT JOIN tbl_VC_Pledge p ON p.PledgeID = d.PledgeID "
                                         "AND p.TenantID = d.TenantID LEFT JOIN tbl_VC_Family f ON f.FamilyID = p.DonorFamilyID "
                                         "AND f.TenantID = p.TenantID WHERE d.ReceiptID = ? AND d.TenantID = ? "
                                         "AND COALESCE(d.IsCancelled, 0) = 0 ORDER BY d.DonationID"),
                          {receiptId, gTenantID});
    if (!rs)
        return std::nullopt;
    QList<Gift> gifts;
    // PledgeAmount comes from the joined pledge, so a null there shows that no pledge was matched,
    // and the id is dropped to keep later steps off it.
    for (; !rs->Eof(); rs->MoveNext())
        gifts.append({rs->IsNull(QStringLiteral("PledgeAmount")) ? 0 : rs->Int(QStringLiteral("PledgeID")),
                      rs->Money(QStringLiteral("DonationAmount")), rs->Text(QStringLiteral("CampaignName")),
                      rs->Text(QStringLiteral("PledgeDonor")), rs->Money(QStringLiteral("PledgeAmount")),
                      rs->Money(QStringLiteral("AmountReceived"))});
    return gifts;
}

QString GiftText(const Gift& g)
{
    QString text = QStringLiteral("takes the donation of ") + g.amount.Format() + QStringLiteral(" off the campaign \"")
        + g.campaign + QLatin1Char('"');
    if (g.pledgeId > 0) {
        // Works out what the pledge will have received afterwards: 500 received less a gift of 200
        // leaves 300. A gift larger than the received sum gives zero, not a negative amount.
        const Currency left = g.received > g.amount ? g.received - g.amount : Currency();
        text += QStringLiteral(" and off the pledge of ") + g.pledgeDonor + QStringLiteral(" (") + g.pledged.Format()
            + QStringLiteral(", received ") + left.Format() + QStringLiteral(" after it)");
    }
    return text;
}

} // namespace

QString WhatItUndoes(int receiptId)
{
    const std::optional<QList<Gift>> gifts = ReadGifts(receiptId);
    if (!gifts || gifts->isEmpty())
        return {};
    QStringList parts;
    for (const Gift& g : *gifts)
        parts << GiftText(g);
    return QStringLiteral("Cancelling this receipt ") + parts.join(QStringLiteral("; "))
        + QLatin1Char('.');
}

// The donations are read first and marked cancelled second; the other way round the read would
// find none, and the pledges would keep the money. For the same reason a repeated call finds
// nothing standing and does not reduce a pledge twice.
bool UndoDonation(int receiptId, QString* error)
{
    return mdlVCWrite::UndoWithin(QStringLiteral("UndoDonation"), error, [receiptId](mdlVCWrite::Operation& op) {
        const std::optional<QList<Gift>> gifts = ReadGifts(receiptId);
        if (!gifts)
            op.Fail(gConn.LastError());
        // A receipt with no standing donation ends here without an error, an update or an audit
        // row.
        if (!gifts || gifts->isEmpty())
            return;
        op.Exec(QStringLiteral("UPDATE tbl_VC_Donation SET IsCancelled = 1 WHERE ReceiptID = ? AND TenantID = ?"),
                {receiptId, gTenantID});
        QStringList parts;
        for (const Gift& g : *gifts) {
            if (g.pledgeId > 0)
                mdlVCPledge::TakeBackDonation(op, g.pledgeId, g.amount);
            parts << GiftText(g);
        }
        // The receipt's id serves as the record's id too, because one row speaks for all the
        // donations on it.
        op.Audit(QStringLiteral("tbl_VC_Donation"), QStringLiteral("CANCEL_RECEIPT"), receiptId, receiptId,
                 QStringLiteral("Donation receipt cancelled: ") + parts.join(QStringLiteral("; ")));
    });
}

namespace {

// Built at program start, which is what registers the two functions. The key must equal the
// reference type SaveReceipt puts on a donation's receipt.
const mdlReceiptAreaTypes::Registrar kDonations(QStringLiteral("VC_DONATION"),
                                                {.undoneText = WhatItUndoes, .undo = UndoDonation});

} // namespace

} // namespace mdlVCDonationCancel
