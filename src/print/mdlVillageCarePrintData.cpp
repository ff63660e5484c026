/*
 * Builds the key and value lists behind the collection receipt, the donation receipt and the
 * relief slip. Each builder first reads its main row for the current tenant, then adds the payment
 * methods, the family's head or the receiving member through the helpers, and puts the amount in
 * last or nearly so. A main row that is not found, or a failed read of the payment lines or
 * months, ends in an empty PrintData. A missing head or member only leaves its own fields blank.
 */
#include "print/mdlVillageCarePrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlAmountInWords.h"
#include "print/mdlPrintValues.h"
#include "print/mdlVCMembers.h"
#include "print/mdlVCReceiptMonths.h"
#include "services/mdlSettings.h"
#include <QLocale>
#include <optional>

namespace mdlVillageCarePrintData {

namespace {

// The stored number, else the prefix and the id padded to five digits ("COL-00042").
QString NumberOr(const QString& stored, const char* prefix, int id)
{
    // The padding never shortens: id 123456 gives "COL-123456".
    return stored.isEmpty() ? QLatin1String(prefix) + QString::number(id).rightJustified(5, QLatin1Char('0'))
                            : stored;
}

// Grouped, as every amount on a page reads ("25,000.00").
void AddAmount(PrintData& data, Currency amount)
{
    // Both keys are made from the same Currency, so the figures and the words cannot drift apart.
    data.Add(QStringLiteral("AMOUNT"), amount.Format());
    data.Add(QStringLiteral("AMOUNT_IN_WORDS"), mdlAmountInWords::AmountInWords(amount));
}

// The two lists are joined separately and do not pair up: a method is named once however many
// lines use it, while each line's reference is kept.
struct MoneyLines {
    QString methods;    // "Cash" when the document has no method
    QString references;
};

// The payment methods and references of a receipt's or payment's lines, in line order.
std::optional<MoneyLines> ReadMoneyLines(const char* detailTable, const char* idColumn, const char* keyColumn,
                                         int documentId)
{
    // Table and column names cannot be bound as parameters, so they are put into the text, and
    // they must stay literals chosen in this code; the ids are bound as values. The left join
    // keeps a line whose method is not found, so that its reference still prints.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MethodName, d.ReferenceNo FROM %1 d "
                                         "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID "
                                         "AND m.TenantID = ? WHERE d.%2 = ? ORDER BY d.%3")
                              .arg(QLatin1String(detailTable), QLatin1String(idColumn), QLatin1String(keyColumn)),
                          {gTenantID, documentId});
    // A failed read is told apart from a document without lines: the first gives no value and
    // stops the print, the second goes on to read as "Cash".
    if (!rs)
        return std::nullopt;
    QStringList methods;
    QStringList references;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString method = rs->Text(QStringLiteral("MethodName"));
        const QString reference = rs->Text(QStringLiteral("ReferenceNo"));
        // Lines of Cash, Cheque 101 and Cheque 102 give the methods "Cash, Cheque" and the
        // references "101, 102".
        if (!method.isEmpty() && !methods.contains(method))
            methods << method;
        if (!reference.isEmpty())
            references << reference;
    }
    return MoneyLines{methods.isEmpty() ? QStringLiteral("Cash") : methods.join(QStringLiteral(", ")),
                      references.join(QStringLiteral(", "))};
}

// Shared by collections and donations, whose payment lines both hang on the receipt's id.
std::optional<MoneyLines> ReceiptLines(int receiptId)
{
    return ReadMoneyLines("tbl_ReceiptDetail", "ReceiptID", "ReceiptDetailID", receiptId);
}

} // namespace

// Starts from the receipt itself, whose ReferenceID holds the family's id, then gathers the
// payment lines, the months paid and the head. The total printed is the one stored on the receipt,
// not a sum of the months and the advance.
PrintData BuildVCCollectionPrintData(int receiptId)
{
    // The reference type keeps a receipt of another kind from printing as a collection. The family
    // is joined from the left, so a receipt whose family is not found still prints, with its name
    // and token blank.
    auto rs = gConn.Query(QStringLiteral("SELECT r.ReceiptNo, r.ReceiptDate, r.TotalAmount, r.ReferenceID, "
                                         "f.FamilyName, f.TokenNo FROM tbl_Receipt r "
                                         "LEFT JOIN tbl_VC_Family f ON f.FamilyID = r.ReferenceID "
                                         "AND f.TenantID = r.TenantID "
                                         "WHERE r.ReceiptID = ? AND r.TenantID = ? AND r.ReferenceType = 'VC_COLLECTION'"),
                          {receiptId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    const QDate date = rs->Date(QStringLiteral("ReceiptDate"));
    const std::optional<MoneyLines> lines = ReceiptLines(receiptId);
    const auto money = mdlVCReceiptMonths::ReadReceiptMoney(receiptId);
    // Without the lines or the months the page would state a wrong method or month, so nothing is
    // built at all.
    if (!lines || !money)
        return {};
    const auto head = mdlVCMembers::FindHead(rs->Int(QStringLiteral("ReferenceID")));
    PrintData data{{QStringLiteral("RECEIPT_NO"), NumberOr(rs->Text(QStringLiteral("ReceiptNo")), "COL-", receiptId)},
                   {QStringLiteral("DATE"), mdlPrintValues::FormatDate(date)},
                   {QStringLiteral("FAMILY_NAME"), rs->Text(QStringLiteral("FamilyName"))},
                   {QStringLiteral("FAMILY_TOKEN"), rs->Text(QStringLiteral("TokenNo"))},
                   // No payer is stored: the family's head pays in its name.
                   {QStringLiteral("PAYER_NAME"), head ? head->fullName : QString()},
                   {QStringLiteral("MONTH"), mdlVCReceiptMonths::ReceiptText(*money, date)},
                   {QStringLiteral("METHOD"), lines->methods}};
    AddAmount(data, rs->Money(QStringLiteral("TotalAmount")));
    return data;
}

// Starts from the donation and not from the receipt, because the donor, campaign, date and amount
// stand there; the receipt gives only its number. A receipt id without a donation therefore yields
// an empty PrintData.
PrintData BuildVCDonationPrintData(int receiptId)
{
    // Should several donations carry the same receipt id, the lowest DonationID is taken, so a
    // reprint shows the same one. Campaign, receipt and family are joined from the left: a
    // donation without one of them keeps its row, and the number then falls back to the "DON-"
    // form.
    auto rs = gConn.Query(QStringLiteral("SELECT r.ReceiptNo, d.DonationDate, d.DonorName, d.DonorFamilyID, "
                                         "d.DonationAmount, c.CampaignName, f.AddressLine FROM tbl_VC_Donation d "
                                         "LEFT JOIN tbl_Receipt r ON r.ReceiptID = d.ReceiptID AND r.TenantID = d.TenantID "
                                         "LEFT JOIN tbl_VC_DonationCampaign c ON c.CampaignID = d.CampaignID "
                                         "AND c.TenantID = d.TenantID "
                                         "LEFT JOIN tbl_VC_Family f ON f.FamilyID = d.DonorFamilyID "
                                         "AND f.TenantID = d.TenantID "
                                         "WHERE d.ReceiptID = ? AND d.TenantID = ? ORDER BY d.DonationID LIMIT 1"),
                          {receiptId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    const std::optional<MoneyLines> lines = ReceiptLines(receiptId);
    if (!lines)
        return {};
    // Only a registered family's donation has an identity card (its head's) and an address.
    const auto head = mdlVCMembers::FindHead(rs->Int(QStringLiteral("DonorFamilyID")));
    PrintData data{{QStringLiteral("RECEIPT_NO"), NumberOr(rs->Text(QStringLiteral("ReceiptNo")), "DON-", receiptId)},
                   {QStringLiteral("DATE"), mdlPrintValues::FormatDate(rs->Date(QStringLiteral("DonationDate")))},
                   {QStringLiteral("DONOR_NAME"), rs->Text(QStringLiteral("DonorName"))},
                   {QStringLiteral("DONOR_NIC"), head ? head->nic : QString()},
                   {QStringLiteral("DONOR_ADDRESS"), rs->Text(QStringLiteral("AddressLine"))},
                   {QStringLiteral("CAMPAIGN"), rs->Text(QStringLiteral("CampaignName"))},
                   {QStringLiteral("METHOD"), lines->methods},
                   {QStringLiteral("REFERENCE"), lines->references}};
    AddAmount(data, rs->Money(QStringLiteral("DonationAmount")));
    data.Add(QStringLiteral("REG_NO"), mdlSettings::GetSetting(QStringLiteral("COMPANY_REG_NO"), 0));
    return data;
}

// Puts one of two sources in front of a shared set of columns and joins. Both sources name their
// own columns SlipNo, SlipDate and Amount, so the code after the query reads them alike and asks
// for the source again only to word the amount.
PrintData BuildVCReliefSlipPrintData(int id, ReliefSlipSource source)
{
    // Follows straight after the source's own columns, hence the comma it opens with and the blank
    // it ends on before FROM.
    const QString columns = QStringLiteral(", d.ReceivedBy, d.ReceivedByMemberID, d.GoodsDescription, d.Remarks, "
                                           "f.FamilyName, a.AreaName, s.StreetName, c.ReliefName ");
    // The joins expect the distribution under the alias `d`, whichever source brought it in. Area
    // and street are reached through the family, so the family's join must stand before theirs.
    const QString joins = QStringLiteral("LEFT JOIN tbl_VC_Family f ON f.FamilyID = d.FamilyID AND f.TenantID = d.TenantID "
                                         "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
                                         "LEFT JOIN tbl_VC_Street s ON s.StreetID = f.StreetID AND s.TenantID = f.TenantID "
                                         "LEFT JOIN tbl_VC_ReliefCampaign c ON c.ReliefCampaignID = d.ReliefCampaignID "
                                         "AND c.TenantID = d.TenantID ");
    // A cash slip is the payment its distribution made; a payment of any other kind is no slip.
    const QString sql =
        source == ReliefSlipSource::CashPayment
            ? QStringLiteral("SELECT p.PaymentNo AS SlipNo, COALESCE(d.DistributionDate, p.PaymentDate) AS SlipDate, "
                             "COALESCE(d.AmountOrUnits, p.TotalAmount) AS Amount")
                  + columns
                  + QStringLiteral("FROM tbl_Payment p LEFT JOIN tbl_VC_ReliefDistribution d ON d.PaymentID = p.PaymentID "
                                   "AND d.TenantID = p.TenantID ")
                  + joins
                  + QStringLiteral("WHERE p.PaymentID = ? AND p.TenantID = ? AND p.ReferenceType = 'VC_RELIEF'")
            : QStringLiteral("SELECT '' AS SlipNo, d.DistributionDate AS SlipDate, d.AmountOrUnits AS Amount") + columns
                  + QStringLiteral("FROM tbl_VC_ReliefDistribution d ") + joins
                  + QStringLiteral("WHERE d.DistributionID = ? AND d.TenantID = ? AND d.PaymentID IS NULL");
    // Both texts take the id first and the tenant second, so one parameter list fits either. A
    // cash payment whose distribution row is not found still prints, with the payment's own date
    // and total. A goods id prints only while its PaymentID is NULL, which keeps a cash
    // distribution from going out as a goods slip.
    auto rs = gConn.Query(sql, {id, gTenantID});
    if (!rs || rs->Eof())
        return {};
    const auto member = mdlVCMembers::FindMember(rs->Int(QStringLiteral("ReceivedByMemberID")));
    QString recipient = rs->Text(QStringLiteral("ReceivedBy"));
    // A name written on the distribution goes before the member's; the identity number still comes
    // from the member, even when the written name is used.
    if (recipient.isEmpty() && member)
        recipient = member->fullName;
    // Goods have an empty SlipNo, so distribution 7 prints as "RLF-00007"; a cash payment uses its
    // stored number, and its payment id only when that is empty.
    PrintData data{{QStringLiteral("SLIP_NO"), NumberOr(rs->Text(QStringLiteral("SlipNo")), "RLF-", id)},
                   {QStringLiteral("DATE"), mdlPrintValues::FormatDate(rs->Date(QStringLiteral("SlipDate")))},
                   {QStringLiteral("RECIPIENT_NAME"), recipient},
                   {QStringLiteral("RECIPIENT_NIC"), member ? member->nic : QString()},
                   {QStringLiteral("FAMILY_NAME"), rs->Text(QStringLiteral("FamilyName"))},
                   {QStringLiteral("AREA_STREET"), rs->Text(QStringLiteral("AreaName")) + QStringLiteral(" / ")
                                                       + rs->Text(QStringLiteral("StreetName"))},
                   {QStringLiteral("CAMPAIGN"), rs->Text(QStringLiteral("ReliefName"))},
                   {QStringLiteral("DESCRIPTION"), rs->Text(QStringLiteral("GoodsDescription"))},
                   {QStringLiteral("PURPOSE"), rs->Text(QStringLiteral("Remarks"))}};
    // Goods are counted in units, not money: a count has no amount in words.
    if (source == ReliefSlipSource::GoodsDistribution) {
        data.Add(QStringLiteral("AMOUNT"),
                 mdlPrintValues::FormatQuantity(rs->Value(QStringLiteral("Amount"))) + QStringLiteral(" units"));
        // The key is added with an empty value so that both kinds of slip give the same set of
        // keys.
        data.Add(QStringLiteral("AMOUNT_IN_WORDS"), QString());
    } else {
        AddAmount(data, rs->Money(QStringLiteral("Amount")));
    }
    return data;
}

} // namespace mdlVillageCarePrintData
