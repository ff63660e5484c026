#include "print/mdlDocumentData.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlAmountInWords.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlPrintValues.h"
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <optional>

namespace mdlDocumentData {

namespace {

const QString kAllBranches = QStringLiteral("All Branches");

QString Day(const QDate& date)
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

QString Now()
{
    return QLocale(QLocale::English).toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm"));
}

// Escaped for the page.
QString TenantName()
{
    return ExecScalar(QStringLiteral("SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?"), {gTenantID})
        .toString()
        .toHtmlEscaped();
}

// One table row; every cell is text of the records, so it is escaped.
QString TableRow(const QStringList& cells, int firstAmount)
{
    QString row = QStringLiteral("<tr>");
    for (int i = 0; i < cells.size(); ++i)
        row += (i >= firstAmount ? QStringLiteral("<td class='r'>") : QStringLiteral("<td>"))
            + cells.at(i).toHtmlEscaped() + QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
}

// "#,##0.00", nothing for 0.
QString AmountOrBlank(const Currency& amount)
{
    return amount.IsZero() ? QString() : amount.Format();
}

// The absolute value and its side, "DR" for debit minus credit of 0 or more.
QString Side(const Currency& debitMinusCredit)
{
    return debitMinusCredit >= Currency() ? QStringLiteral("DR") : QStringLiteral("CR");
}

QString Absolute(const Currency& amount)
{
    return (amount < Currency() ? -amount : amount).Format();
}

QString BalanceSheetRows(const QList<BalanceSheetLine>& lines)
{
    QString rows;
    for (const BalanceSheetLine& line : lines)
        rows += TableRow({line.label, line.amount.Format()}, 1);
    return rows;
}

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

constexpr MoneyDocument kReceiptDocument{"RECEIPT",         "tbl_Receipt",       "ReceiptID",
                                         "ReceiptNo",       "ReceiptDate",       "tbl_ReceiptDetail",
                                         "ReceiptDetailID", "RECEIPT_NO"};
constexpr MoneyDocument kPaymentDocument{"PAYMENT",         "tbl_Payment",       "PaymentID",
                                         "PaymentNo",       "PaymentDate",       "tbl_PaymentDetail",
                                         "PaymentDetailID", "PAYMENT_NO"};

const QString kAccountBalanceSql = QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger "
                                                  "WHERE TenantID = ? AND AccountHeadID = ?");

// "0.00" without an account; a failed read is told and prints as nothing owed.
QString MoneyPartyBalance(int accountHeadId)
{
    if (accountHeadId <= 0)
        return mdlPrintValues::FormatAmount({});
    QString error;
    auto rs = gConn.Query(kAccountBalanceSql, {gTenantID, accountHeadId}, &error);
    if (!rs)
        MsgBox(QStringLiteral("GetAccountBalance Error: ") + error);
    return mdlPrintValues::FormatAmount(rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency());
}

// One row per payment line: method, reference, amount; nullopt when the read failed.
std::optional<QString> MoneyPaymentRows(const MoneyDocument& doc, int id)
{
    auto rs = gConn.Query(QStringLiteral("SELECT m.MethodName, d.ReferenceNo, d.Amount FROM %1 d "
                                         "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID "
                                         "AND m.TenantID = ? WHERE d.%2 = ? ORDER BY d.%3")
                              .arg(QLatin1String(doc.detailTable), QLatin1String(doc.idColumn),
                                   QLatin1String(doc.detailIdColumn)),
                          {gTenantID, id});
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
    const std::optional<QString> rows = MoneyPaymentRows(doc, id);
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
        {QStringLiteral("BALANCE"), MoneyPartyBalance(rs->Int(QStringLiteral("AccountHeadID")))},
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
    return BuildMoneyDocument(kReceiptDocument, receiptId);
}

PrintData BuildPaymentPrintData(int paymentId)
{
    return BuildMoneyDocument(kPaymentDocument, paymentId);
}

PrintData BuildVoucherPrintData(int /*voucherId*/)
{
    return {};
}

PrintData BuildTrialBalancePrintData(const TrialBalancePrint& sheet)
{
    QString rows;
    for (const TrialBalanceLine& line : sheet.lines)
        rows += TableRow({line.accountCode, line.accountName, line.groupName, AmountOrBlank(line.debit),
                          AmountOrBlank(line.credit)},
                         3);
    return {{QStringLiteral("AS_OF_DATE"), Day(sheet.from) + QStringLiteral(" to ") + Day(sheet.to)},
            {QStringLiteral("FROM_DATE"), Day(sheet.from)},
            {QStringLiteral("TO_DATE"), Day(sheet.to)},
            {QStringLiteral("PRINT_DATE"), Now()},
            {QStringLiteral("BRANCH_NAME"), kAllBranches},
            {QStringLiteral("COMPANY_NAME"), TenantName()},
            {QStringLiteral("ROWS"), rows},
            {QStringLiteral("TOTAL_DR"), sheet.totalDebit.Format()},
            {QStringLiteral("TOTAL_CR"), sheet.totalCredit.Format()}};
}

PrintData BuildLedgerStatementPrintData(const LedgerStatementPrint& statement)
{
    QString partyName;
    QString partyAddress;
    if (statement.partyId > 0) {
        auto rs = gConn.Query(QStringLiteral("SELECT PartyName, Address FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                              {statement.partyId, gTenantID});
        if (rs && !rs->Eof()) {
            partyName = rs->Text(QStringLiteral("PartyName"));
            partyAddress = rs->Text(QStringLiteral("Address"));
        }
    }
    QString rows;
    for (const LedgerStatementLine& line : statement.lines) {
        const QString reference = line.refId >= 1 ? line.refType + QStringLiteral("-") + QString::number(line.refId)
                                                  : line.refType;
        rows += TableRow({Day(line.entryDate), reference, line.narration,
                          line.debit > Currency() ? line.debit.Format() : QString(),
                          line.credit > Currency() ? line.credit.Format() : QString(),
                          Absolute(line.balance) + QLatin1Char(' ') + Side(line.balance)},
                         3);
    }
    const Currency closing = statement.totalDebit - statement.totalCredit;
    return {{QStringLiteral("FROM_DATE"), Day(statement.from)},
            {QStringLiteral("TO_DATE"), Day(statement.to)},
            {QStringLiteral("PRINT_DATE"), Now()},
            {QStringLiteral("PARTY_NAME"), partyName.isEmpty() ? QStringLiteral("All Parties") : partyName.toHtmlEscaped()},
            {QStringLiteral("PARTY_ADDRESS"), partyAddress.toHtmlEscaped()},
            {QStringLiteral("BRANCH_NAME"), kAllBranches},
            {QStringLiteral("COMPANY_NAME"), TenantName()},
            {QStringLiteral("OPENING_BALANCE"), Currency().Format()},
            {QStringLiteral("OPENING_TYPE"), Side({})},
            {QStringLiteral("ROWS"), rows},
            {QStringLiteral("PERIOD_DR"), statement.totalDebit.Format()},
            {QStringLiteral("PERIOD_CR"), statement.totalCredit.Format()},
            {QStringLiteral("CLOSING_BALANCE"), Absolute(closing)},
            {QStringLiteral("CLOSING_TYPE"), Side(closing)}};
}

PrintData BuildBalanceSheetPrintData(const BalanceSheetPrint& sheet)
{
    const Currency totalEquity = sheet.equityAccounts + sheet.retainedEarnings;
    const QString liabilityRows = BalanceSheetRows(sheet.liabilities);
    const QString liabilitiesAndEquity = (totalEquity + sheet.totalLiabilities).Format();
    return {{QStringLiteral("AS_AT_DATE"), Day(sheet.asAt)},
            {QStringLiteral("GEN_DATE"), Now()},
            {QStringLiteral("BRANCH_NAME"), kAllBranches},
            {QStringLiteral("COMPANY_NAME"), TenantName()},
            {QStringLiteral("ASSET_ROWS"), BalanceSheetRows(sheet.assets)},
            {QStringLiteral("LIABILITY_ROWS"), liabilityRows},
            {QStringLiteral("LIAB_ROWS"), liabilityRows},
            {QStringLiteral("TOTAL_ASSETS"), sheet.totalAssets.Format()},
            {QStringLiteral("TOTAL_LIABILITIES"), sheet.totalLiabilities.Format()},
            {QStringLiteral("CAPITAL"), sheet.equityAccounts.Format()},
            {QStringLiteral("RETAINED"), sheet.retainedEarnings.Format()},
            {QStringLiteral("TOTAL_EQUITY"), totalEquity.Format()},
            {QStringLiteral("TOTAL_LIAB_EQUITY"), liabilitiesAndEquity},
            {QStringLiteral("TOTAL_LIAB_CAPITAL"), liabilitiesAndEquity},
            {QStringLiteral("BALANCE_MESSAGE"), sheet.verdict.toHtmlEscaped()},
            {QStringLiteral("BALANCE_CLASS"), sheet.balanced ? QStringLiteral("balanced") : QStringLiteral("unbalanced")}};
}

PrintData BuildCashFlowPrintData(const CashFlowPrint& f)
{
    const Currency otherIn = f.otherCash > Currency() ? f.otherCash : Currency();
    const Currency otherOut = f.otherCash < Currency() ? -f.otherCash : Currency();
    const QString capital = f.withdrawals > Currency() ? QStringLiteral("Capital Withdrawals")
                                                       : QStringLiteral("Capital Contributions");
    const auto line = [](const QString& caption, const Currency& in, const Currency& out) {
        return TableRow({caption, AmountOrBlank(in), AmountOrBlank(out)}, 1);
    };
    return {{QStringLiteral("FROM_DATE"), Day(f.from)},
            {QStringLiteral("TO_DATE"), Day(f.to)},
            {QStringLiteral("DATE_FROM"), Day(f.from)},
            {QStringLiteral("DATE_TO"), Day(f.to)},
            {QStringLiteral("GEN_DATE"), Now()},
            {QStringLiteral("BRANCH_NAME"), kAllBranches},
            {QStringLiteral("COMPANY_NAME"), TenantName()},
            {QStringLiteral("OP_CUST_IN"), AmountOrBlank(f.receipts)},
            {QStringLiteral("OP_SUPP_OUT"), AmountOrBlank(f.payments)},
            {QStringLiteral("OP_EXP_OUT"), AmountOrBlank(f.expensesPaid)},
            {QStringLiteral("OP_INCOME_IN"), AmountOrBlank(f.otherIncome)},
            {QStringLiteral("OP_OTHER_IN"), AmountOrBlank(otherIn)},
            {QStringLiteral("OP_OTHER_OUT"), AmountOrBlank(otherOut)},
            {QStringLiteral("INV_ASSET_OUT"), AmountOrBlank(f.assetPurchases)},
            {QStringLiteral("INV_ASSET_IN"), AmountOrBlank(f.assetDisposals)},
            {QStringLiteral("FIN_CAP_IN"), AmountOrBlank(f.contributions)},
            {QStringLiteral("FIN_CAP_OUT"), AmountOrBlank(f.withdrawals)},
            {QStringLiteral("FIN_PROFIT_OUT"), AmountOrBlank(f.profitDistributions)},
            {QStringLiteral("OPERATING_ROWS"),
             line(QStringLiteral("Cash from Customers"), f.receipts, {})
                 + line(QStringLiteral("Cash to Suppliers"), {}, f.payments)
                 + line(QStringLiteral("Operating Expenses Paid"), {}, f.expensesPaid)
                 + line(QStringLiteral("Other Income Received"), f.otherIncome, {})
                 + line(QStringLiteral("Other Cash Movements"), otherIn, otherOut)},
            {QStringLiteral("INVESTING_ROWS"),
             line(QStringLiteral("Fixed Asset Purchases"), {}, f.assetPurchases)
                 + line(QStringLiteral("Asset Disposals"), f.assetDisposals, {})},
            {QStringLiteral("FINANCING_ROWS"),
             line(capital, f.contributions, f.withdrawals)
                 + line(QStringLiteral("Profit Distributions"), {}, f.profitDistributions)},
            {QStringLiteral("NET_OPERATING"), f.netOperating.Format()},
            {QStringLiteral("NET_INVESTING"), f.netInvesting.Format()},
            {QStringLiteral("NET_FINANCING"), f.netFinancing.Format()},
            {QStringLiteral("NET_CHANGE"), f.netChange.Format()},
            {QStringLiteral("OPEN_CASH"), f.openingCash.Format()},
            {QStringLiteral("CLOSE_CASH"), f.closingCash.Format()}};
}

Currency GetAccountBalanceAsOf(int accountHeadId, const QDate& asOf)
{
    // Before the next day's start: the whole as-at day counts, whatever an entry's time.
    return Currency::FromVariant(ExecScalar(kAccountBalanceSql + QStringLiteral(" AND EntryDate < ?"),
                                            {gTenantID, accountHeadId, db::DateText(asOf.addDays(1))}));
}

} // namespace mdlDocumentData
