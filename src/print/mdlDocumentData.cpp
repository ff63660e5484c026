#include "print/mdlDocumentData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QDateTime>
#include <QLocale>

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

} // namespace

PrintData BuildReceiptPrintData(int /*receiptId*/)
{
    return {};
}

PrintData BuildPaymentPrintData(int /*paymentId*/)
{
    return {};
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

} // namespace mdlDocumentData
