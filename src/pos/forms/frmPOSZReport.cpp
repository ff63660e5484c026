/*
 * Lays out the closing report of a terminal and fills it from a TerminalReport. The constructor
 * adds the sales block, the drawer block with count and variance, the list of shifts and the
 * signature line, keeping the labels that Fill has to change. Fill copies the stored figures
 * without recalculating them, so expected, actual and variance agree only as far as the report
 * does. What it adds is presentation: a sign and a colour for the variance, and one text made of
 * all the shifts.
 */
#include "frmPOSZReport.h"
#include "core/base/Session.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include <QLabel>

namespace {

VORN_REGISTER_FORM(frmPOSZReport);

// Formats an amount with an explicit sign, so that an overage reads differently from a shortage at
// a glance. A negative amount is turned positive before formatting, otherwise the minus could
// appear twice: -3 gives a minus followed by the format of 3. Zero gets no sign.
QString Signed(const Currency& amount)
{
    if (amount > Currency())
        return QStringLiteral("+") + amount.Format();
    if (amount < Currency())
        return QStringLiteral("-") + (Currency() - amount).Format();
    return QStringLiteral("0.00");
}

} // namespace

frmPOSZReport::frmPOSZReport(QWidget* parent)
    : frmPOSReportView({"frmPOSZReport", QStringLiteral("Z-Report (End of Day)"), QStringLiteral("POSREPORT_ZREPORT"),
                        mdlPOSReportView::ZReportTypes(), QStringLiteral("ZREPORT"),
                        QStringLiteral("&Print Report"), QStringLiteral("Load report error: ")},
                       parent)
{
    QLabel* header = AddLine("lblReportHdr", QStringLiteral("Z-REPORT"));
    header->setAlignment(Qt::AlignCenter);
    HeaderBand::Fill(header, Qt::black);
    HeaderBand::Colour(header, Qt::white);
    lblCompany = AddLine("lblCompany", QStringLiteral("Company Name"));
    lblBranch = AddLine("lblBranch", QStringLiteral("Branch"));
    lblTerminal = AddLine("lblTerminal", QStringLiteral("Terminal: -"));
    lblReportDate = AddLine("lblReportDate", QStringLiteral("Date: -"));
    lblShiftPeriod = AddLine("lblShiftPeriod", QStringLiteral("Shift: -"));
    AddRule("lblSeparator1");
    lblOpeningValue = AddFigure("lblOpeningBalance", QStringLiteral("Opening Balance:"), "lblOpeningValue");
    lblCashSalesValue = AddFigure("lblCashSalesHdr", QStringLiteral("+ Cash Sales:"), "lblCashSalesValue");
    lblCardSalesValue = AddFigure("lblCardSalesHdr", QStringLiteral("+ Card Sales:"), "lblCardSalesValue");
    lblOtherSalesValue = AddFigure("lblOtherSalesHdr", QStringLiteral("+ Other (Mobile/Cheque):"), "lblOtherSalesValue");
    lblOnAccountValue = AddFigure("lblOnAccountHdr", QStringLiteral("+ On Account:"), "lblOnAccountValue");
    lblTotalSalesValue = AddFigure("lblTotalSalesHdr", QStringLiteral("= TOTAL SALES:"), "lblTotalSalesValue");
    lblTaxValue = AddFigure("lblTaxHdr", QStringLiteral("   - Tax Collected:"), "lblTaxValue");
    lblDiscValue = AddFigure("lblDiscHdr", QStringLiteral("   - Discounts:"), "lblDiscValue");
    AddRule("lblSeparator2");
    // The drawer: opening + cash sales - cash out + pay-ins = the expected cash.
    lblCashOutValue = AddFigure("lblCashOutHdr", QStringLiteral(" - Refunds and Cash Out:"), "lblCashOutValue");
    lblPayInValue = AddFigure("lblPayInHdr", QStringLiteral(" + Pay-ins:"), "lblPayInValue");
    lblExpectedValue = AddFigure("lblExpectedHdr", QStringLiteral(" Expected Cash in Drawer:"), "lblExpectedValue");
    lblActualValue = AddFigure("lblActualHdr", QStringLiteral(" Actual Cash Counted:"), "lblActualValue");
    lblVarianceValue = AddFigure("lblVarianceHdr", QStringLiteral(" Variance (Actual - Expected):"), "lblVarianceValue");
    // AddFigure returns only the value label, so the caption is looked up by the object name given
    // to it one line earlier. The two names must stay the same, because Fill colours the caption
    // through this pointer.
    lblVarianceHdr = findChild<QLabel*>(QStringLiteral("lblVarianceHdr"));
    AddRule("lblSeparator3");
    // The day's shifts, each with its cashier, figures, count and approvals.
    lblShifts = AddScrolledLines("lblShifts");
    // A row of 32 underscores to sign on; it is never filled.
    AddLine("lblSignature", QString(32, QLatin1Char('_')));
    lblOperator = AddLine("lblOperator", QStringLiteral("Operator: -"));
    lblGeneratedAt = AddLine("lblGeneratedAt", QStringLiteral("Generated: -"));
    Finish();
}

void frmPOSZReport::Fill(const mdlPOSReportView::TerminalReport& r)
{
    lblCompany->setText(r.tenantName);
    lblBranch->setText(r.branchName);
    lblTerminal->setText(QStringLiteral("Terminal: ") + r.terminalNo + QStringLiteral(" - ") + r.terminalName);
    lblReportDate->setText(QStringLiteral("Date: ") + ReportTime(r.reportDate, QStringLiteral("dd-MMM-yyyy")));
    // The period needs both ends. When either time is invalid the label is left as it is, which on
    // a first fill is the dash set by the constructor.
    if (r.startTime.isValid() && r.endTime.isValid())
        lblShiftPeriod->setText(QStringLiteral("Shift: ") + r.startTime.toString(QStringLiteral("HH:mm"))
                                + QStringLiteral(" - ") + r.endTime.toString(QStringLiteral("HH:mm")));
    lblOpeningValue->setText(r.opening.Format());
    lblCashSalesValue->setText(r.cashSales.Format());
    lblCardSalesValue->setText(r.cardSales.Format());
    lblOtherSalesValue->setText(r.otherSales.Format());
    lblOnAccountValue->setText(r.onAccount.Format());
    // Lines within a shift are joined by one line break and shifts by two, which leaves an empty
    // line between them. Two shifts of three lines each give seven lines of text. Without shifts
    // the text is empty.
    QStringList shifts;
    for (const QStringList& lines : r.shifts)
        shifts << lines.join(QLatin1Char('\n'));
    lblShifts->setText(shifts.join(QStringLiteral("\n\n")));
    lblTotalSalesValue->setText(r.totalSales.Format());
    lblTaxValue->setText(r.tax.Format());
    lblDiscValue->setText(r.discounts.Format());
    lblCashOutValue->setText(r.cashOut.Format());
    lblPayInValue->setText(r.payIns.Format());
    lblExpectedValue->setText(r.expected.Format());
    lblActualValue->setText(r.actual.Format());
    lblVarianceValue->setText(Signed(r.variance));
    // Green stands only for a variance of exactly zero; an overage is marked red just like a
    // shortage, even for 0.01. Caption and value take the same colour.
    const QColor mark = r.variance == Currency() ? QColor(0, 128, 0) : QColor(192, 0, 0);
    for (QLabel* l : {lblVarianceHdr, lblVarianceValue})
        HeaderBand::Fill(l, mark);
    // The report's author comes first, so a report opened later by someone else still names its
    // author. The signed-in user stands in only when the report has none.
    lblOperator->setText(QStringLiteral("Operator: ") + (r.author.isEmpty() ? gUsername : r.author));
    lblGeneratedAt->setText(QStringLiteral("Generated: ") + ReportTime(r.generated, QStringLiteral("dd-MMM-yyyy HH:mm:ss")));
}
