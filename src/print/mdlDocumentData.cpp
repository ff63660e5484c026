#include "print/mdlDocumentData.h"
#include "print/mdlAmountInWords.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlPrintValues.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QHash>
#include <optional>

namespace mdlDocumentData {

namespace {

using mdlPrintValues::Cell;

// The receipt and the payment differ only in their tables and names.
struct MoneyDocument {
    const char* docType;
    const char* table;
    const char* idColumn;
    const char* numberColumn;
    const char* dateColumn;
    const char* detailTable;
    const char* detailIdColumn;
    const char* numberKey;
};

constexpr MoneyDocument kReceipt{"RECEIPT",           "tbl_Receipt",     "ReceiptID",  "ReceiptNo", "ReceiptDate",
                                 "tbl_ReceiptDetail", "ReceiptDetailID", "RECEIPT_NO"};
constexpr MoneyDocument kPayment{"PAYMENT",           "tbl_Payment",     "PaymentID",  "PaymentNo", "PaymentDate",
                                 "tbl_PaymentDetail", "PaymentDetailID", "PAYMENT_NO"};

const QString kBalanceSql = QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger "
                                           "WHERE TenantID = ? AND AccountHeadID = ?");

// "0.00" without an account; a failed read is told and prints as nothing owed.
QString PartyBalance(int accountHeadId)
{
    if (accountHeadId <= 0)
        return mdlPrintValues::FormatAmount({});
    QString error;
    auto rs = gConn.Query(kBalanceSql, {gTenantID, accountHeadId}, &error);
    if (!rs)
        MsgBox(QStringLiteral("GetAccountBalance Error: ") + error);
    return mdlPrintValues::FormatAmount(rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency());
}

// One row per payment line: method, reference, amount; nullopt when the read failed.
std::optional<QString> PaymentRows(const MoneyDocument& doc, int id)
{
    auto rs = gConn.Query(QStringLiteral("SELECT m.MethodName, d.ReferenceNo, d.Amount FROM %1 d "
                                         "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID "
                                         "WHERE d.%2 = ? ORDER BY d.%3")
                              .arg(QLatin1String(doc.detailTable), QLatin1String(doc.idColumn),
                                   QLatin1String(doc.detailIdColumn)),
                          {id});
    if (!rs)
        return std::nullopt;
    QString rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows += mdlPrintValues::TableRow(
            {{QStringLiteral("<td>"), rs->Text(QStringLiteral("MethodName"))},
             {QStringLiteral("<td>"), rs->Text(QStringLiteral("ReferenceNo"))},
             // The seeded bodies style "r" cells; the inline alignment holds in any template.
             {QStringLiteral("<td class='r' style='text-align:right'>"),
              mdlPrintValues::FormatAmount(rs->Money(QStringLiteral("Amount")))}});
    return rows;
}

PrintData BuildMoneyDocument(const MoneyDocument& doc, int id)
{
    auto rs = gConn.Query(QStringLiteral("SELECT h.%1 AS DocNo, h.%2 AS DocDate, h.TotalAmount, h.Remarks, "
                                         "p.PartyName, p.Phone, p.Email, p.Address, p.AccountHeadID, b.BranchName "
                                         "FROM %3 h "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = h.PartyID AND p.TenantID = h.TenantID "
                                         "LEFT JOIN tbl_Branch b ON b.BranchID = h.BranchID AND b.TenantID = h.TenantID "
                                         "WHERE h.%4 = ? AND h.TenantID = ?")
                              .arg(QLatin1String(doc.numberColumn), QLatin1String(doc.dateColumn),
                                   QLatin1String(doc.table), QLatin1String(doc.idColumn)),
                          {id, gTenantID});
    if (!rs || rs->Eof())
        return {};
    const std::optional<QString> rows = PaymentRows(doc, id);
    if (!rows)
        return {};
    const Currency total = rs->Money(QStringLiteral("TotalAmount"));
    const QHash<QString, QString> values{
        {QString::fromLatin1(doc.numberKey), rs->Text(QStringLiteral("DocNo"))},
        {QStringLiteral("DATE"), mdlPrintValues::FormatDate(rs->Date(QStringLiteral("DocDate")))},
        {QStringLiteral("TOTAL"), mdlPrintValues::FormatAmount(total)},
        {QStringLiteral("NARRATION"), rs->Text(QStringLiteral("Remarks"))},
        {QStringLiteral("PARTY_NAME"), rs->Text(QStringLiteral("PartyName"))},
        {QStringLiteral("PARTY_PHONE"), rs->Text(QStringLiteral("Phone"))},
        {QStringLiteral("PARTY_EMAIL"), rs->Text(QStringLiteral("Email"))},
        {QStringLiteral("PARTY_ADDRESS"), rs->Text(QStringLiteral("Address"))},
        {QStringLiteral("BRANCH_NAME"), rs->Text(QStringLiteral("BranchName"))},
        {QStringLiteral("BALANCE"), PartyBalance(rs->Int(QStringLiteral("AccountHeadID")))},
        {QStringLiteral("ROWS"), *rows},
        {QStringLiteral("AMOUNT_IN_WORDS"), mdlAmountInWords::AmountInWords(total)},
    };
    PrintData data;
    for (const QString& key : mdlPrintKeys::Find(QString::fromLatin1(doc.docType))->data)
        data.Add(key, values.value(key));
    return data;
}

} // namespace

PrintData BuildReceiptPrintData(int receiptId)
{
    return BuildMoneyDocument(kReceipt, receiptId);
}

PrintData BuildPaymentPrintData(int paymentId)
{
    return BuildMoneyDocument(kPayment, paymentId);
}

PrintData BuildVoucherPrintData(int /*voucherId*/)
{
    return {};
}

Currency GetAccountBalanceAsOf(int accountHeadId, const QDate& asOf)
{
    // Before the next day's start: the whole as-at day counts, whatever an entry's time.
    return Currency::FromVariant(ExecScalar(kBalanceSql + QStringLiteral(" AND EntryDate < ?"),
                                            {gTenantID, accountHeadId, db::DateText(asOf.addDays(1))}));
}

} // namespace mdlDocumentData
