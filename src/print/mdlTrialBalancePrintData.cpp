/*
 * Lays out a trial balance that the caller has already loaded, without any query for its heads.
 * Each head's net closing is split into a debit or credit side for its row, while the column
 * totals come ready-made from the sheet.
 */
#include "print/mdlTrialBalancePrintData.h"
#include "print/mdlPrintValues.h"

namespace mdlTrialBalancePrintData {

namespace {

QString AmountOrBlank(const Currency& amount)
{
    return amount.IsZero() ? QString() : amount.Format();
}

} // namespace

// A net of -250 becomes a credit of 250; zero leaves both sides at zero.
Sides Sides::Of(const Currency& net)
{
    return net < Currency() ? Sides{{}, -net} : Sides{net, {}};
}

// The sides add up separately and are never netted: debit 100 plus credit 40 stays 100 and 40.
Sides& Sides::operator+=(const Sides& other)
{
    debit += other.debit;
    credit += other.credit;
    return *this;
}

mdlPrintEngine::PrintData BuildTrialBalancePrintData(const TrialBalancePrint& sheet)
{
    const QString cell = QStringLiteral("<td>");
    const QString amountCell = QStringLiteral("<td class='r'>");
    QString rows;
    for (const TrialBalanceLine& line : sheet.lines) {
        const Sides closing = Sides::Of(line.Closing());
        // A head with 100 brought forward, 50 debit and 150 credit closes at 0, so it gets no row
        // despite its movements.
        if (!line.Closing().IsZero())
            rows += mdlPrintValues::TableRow({{cell, line.accountCode},
                                              {cell, line.accountName},
                                              {cell, line.groupName},
                                              {amountCell, AmountOrBlank(closing.debit)},
                                              {amountCell, AmountOrBlank(closing.credit)}});
    }
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("TRIAL_BALANCE"),
        {{QStringLiteral("AS_OF_DATE"), mdlPrintValues::FormatDate(sheet.to)},
         {QStringLiteral("PRINT_DATE"), mdlDocumentData::PrintMoment()},
         {QStringLiteral("BRANCH_NAME"), mdlDocumentData::AllBranches()},
         {QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME"))},
         {QStringLiteral("ROWS"), rows},
         {QStringLiteral("TOTAL_DR"), sheet.closing.debit.Format()},
         {QStringLiteral("TOTAL_CR"), sheet.closing.credit.Format()}});
}

} // namespace mdlTrialBalancePrintData
