#include "print/mdlTrialBalancePrintData.h"
#include "print/mdlPrintValues.h"

namespace mdlTrialBalancePrintData {

namespace {

QString AmountOrBlank(const Currency& amount)
{
    return amount.IsZero() ? QString() : amount.Format();
}

} // namespace

mdlPrintEngine::PrintData BuildTrialBalancePrintData(const TrialBalancePrint& sheet)
{
    const QString cell = QStringLiteral("<td>");
    const QString amountCell = QStringLiteral("<td class='r'>");
    QString rows;
    for (const TrialBalanceLine& line : sheet.lines)
        rows += mdlPrintValues::TableRow({{cell, line.accountCode},
                                          {cell, line.accountName},
                                          {cell, line.groupName},
                                          {amountCell, AmountOrBlank(line.debit)},
                                          {amountCell, AmountOrBlank(line.credit)}});
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("TRIAL_BALANCE"),
        {{QStringLiteral("AS_OF_DATE"), mdlPrintValues::FormatDate(sheet.from) + QStringLiteral(" to ")
                                            + mdlPrintValues::FormatDate(sheet.to)},
         {QStringLiteral("PRINT_DATE"), mdlDocumentData::PrintMoment()},
         {QStringLiteral("BRANCH_NAME"), mdlDocumentData::AllBranches()},
         {QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME"))},
         {QStringLiteral("ROWS"), rows},
         {QStringLiteral("TOTAL_DR"), sheet.totalDebit.Format()},
         {QStringLiteral("TOTAL_CR"), sheet.totalCredit.Format()}});
}

} // namespace mdlTrialBalancePrintData
