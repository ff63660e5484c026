/*
 * Lays out the mid-day report of one terminal and fills it from a TerminalReport. The constructor
 * gives the base form its title, report type and captions, then adds the lines from top to bottom
 * with placeholder texts. Fill later overwrites the labels that were kept in members. No sums are
 * made here: each figure is formatted as the report carries it. MenuReport picks the report for an
 * opening from the menu and may generate a new one first.
 */
#include "frmPOSXReport.h"
#include "core/base/Session.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include <QLabel>

namespace {

VORN_REGISTER_FORM(frmPOSXReport);

} // namespace

frmPOSXReport::frmPOSXReport(QWidget* parent)
    : frmPOSReportView({"frmPOSXReport", QStringLiteral("X-Report (Mid-day Snapshot)"), QStringLiteral("POSREPORT_XREPORT"),
                        {QStringLiteral("X-REPORT")}, QStringLiteral("XREPORT"), QStringLiteral("&Print"),
                        QStringLiteral("X-Report error: ")},
                       parent)
{
    QLabel* header = AddLine("lblReportHdr", QStringLiteral("X-REPORT (Mid-day)"));
    header->setAlignment(Qt::AlignCenter);
    HeaderBand::Fill(header, QColor(0, 128, 255));
    HeaderBand::Colour(header, Qt::white);
    lblCompany = AddLine("lblCompany", QStringLiteral("Company Name"));
    lblTerminal = AddLine("lblTerminal", QStringLiteral("Terminal: -"));
    lblReportDate = AddLine("lblReportDate", QStringLiteral("As of: -"));
    // The note and the rules are not kept in members because Fill never changes their text.
    AddLine("lblNote", QStringLiteral("(This report does NOT close the shift)"));
    AddRule("lblSeparator1");
    // AddFigure takes the caption's name and text and then the value's name; the label it returns
    // is the value, which Fill overwrites.
    lblOpeningValue = AddFigure("lblOpeningHdr", QStringLiteral("Opening Balance:"), "lblOpeningValue");
    lblCashValue = AddFigure("lblCashHdr", QStringLiteral("+ Cash Sales:"), "lblCashValue");
    lblCardValue = AddFigure("lblCardHdr", QStringLiteral("+ Card Sales:"), "lblCardValue");
    lblOtherValue = AddFigure("lblOtherHdr", QStringLiteral("+ Other Payments:"), "lblOtherValue");
    lblOnAccountValue = AddFigure("lblOnAccountHdr", QStringLiteral("+ On Account:"), "lblOnAccountValue");
    lblTotalValue = AddFigure("lblTotalHdr", QStringLiteral(" = TOTAL SALES SO FAR:"), "lblTotalValue");
    lblTaxValue = AddFigure("lblTaxHdr", QStringLiteral("   - Tax Collected:"), "lblTaxValue");
    lblDiscValue = AddFigure("lblDiscHdr", QStringLiteral("   - Discounts:"), "lblDiscValue");
    AddRule("lblSeparator2");
    // The drawer: opening + cash sales - cash out + pay-ins = the expected cash, as the Z shows it.
    lblCashOutValue = AddFigure("lblCashOutHdr", QStringLiteral(" - Refunds and Cash Out:"), "lblCashOutValue");
    lblPayInValue = AddFigure("lblPayInHdr", QStringLiteral(" + Pay-ins:"), "lblPayInValue");
    lblExpectedValue = AddFigure("lblExpectedHdr", QStringLiteral("Expected Cash in Drawer:"), "lblExpectedValue");
    lblOperator = AddLine("lblOperator", QStringLiteral("Operator: -"));
    lblGeneratedAt = AddLine("lblGeneratedAt", QStringLiteral("Generated: -"));
    Finish();
}

void frmPOSXReport::Fill(const mdlPOSReportView::TerminalReport& r)
{
    lblCompany->setText(r.tenantName);
    lblTerminal->setText(QStringLiteral("Terminal: ") + r.terminalNo);
    // The report's own generation time feeds both this line and lblGeneratedAt, so the two agree
    // and differ only in format.
    lblReportDate->setText(QStringLiteral("As of: ") + ReportTime(r.generated, QStringLiteral("dd-MMM HH:mm")));
    lblOpeningValue->setText(r.opening.Format());
    lblCashValue->setText(r.cashSales.Format());
    lblCardValue->setText(r.cardSales.Format());
    lblOtherValue->setText(r.otherSales.Format());
    lblOnAccountValue->setText(r.onAccount.Format());
    // Sales in every payment form count in this total, while the drawer block further down follows
    // cash alone. With 100 opening, 250 cash sales, 30 cash out and 20 pay-ins the drawer should
    // hold 340, whatever the card sales were.
    lblTotalValue->setText(r.totalSales.Format());
    lblTaxValue->setText(r.tax.Format());
    lblDiscValue->setText(r.discounts.Format());
    lblCashOutValue->setText(r.cashOut.Format());
    lblPayInValue->setText(r.payIns.Format());
    // The drawer's figure as stored, refunds and drawer movements counted: what the close and Z show.
    lblExpectedValue->setText(r.expected.Format());
    // The name is that of the user signed in now, not one stored with the report.
    lblOperator->setText(QStringLiteral("Operator: ") + gUsername);
    lblGeneratedAt->setText(QStringLiteral("Generated: ") + ReportTime(r.generated, QStringLiteral("dd-MMM-yyyy HH:mm:ss")));
}

int frmPOSXReport::MenuReport()
{
    // A till of 0 or less skips the generation, and a generation that yields no positive id is not
    // reported here. Both cases fall through to the base form's choice.
    if (const int till = mdlPOSShift::SignedInTill(); till > 0)
        if (const int report = mdlPOSTerminal::GenerateXReport(till); report > 0)
            return report;
    return frmPOSReportView::MenuReport();
}
