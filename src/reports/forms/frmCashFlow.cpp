/*
 * Loads the cash flow statement of a period and lays it out as sections with inflow and outflow
 * columns. After Start admits the user, the constructor sets the period to the current month so
 * far and loads at once. LoadCashFlow turns the figures of one mdlCashFlow::Statement into
 * section, line and total rows, then keeps that statement in shown. PrintCashFlow uses the kept
 * statement and does not read the dates again.
 */
#include "frmCashFlow.h"
#include "core/base/MsgBox.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmCashFlow);

// Zero and negative amounts give an empty cell. A caller can therefore pass a value and its
// negation for the two columns, and at most one of them is filled.
QString CashFlowAmount(const Currency& amount)
{
    return amount > Currency() ? amount.Format() : QString();
}

} // namespace

frmCashFlow::frmCashFlow(QWidget* parent)
    : frmStatementListForm(QStringLiteral("frmCashFlow"), QStringLiteral(" CASH FLOW STATEMENT"),
                           QStringLiteral("  PERIOD"), QStringLiteral("  CASH FLOW"),
                           {{QStringLiteral("Category"), 4000},
                            {QStringLiteral("Description"), 5500},
                            {QStringLiteral("Inflow"), 1500},
                            {QStringLiteral("Outflow"), 1500}},
                           2, parent)
{
    BuildFilter();
    connect(cmdLoad, &QPushButton::clicked, this, &frmCashFlow::LoadCashFlow);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCashFlow::PrintCashFlow);
    // Each key runs the same method as its button; keys other than F9 and F7 return false, that
    // is, not handled here.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F9)
            LoadCashFlow();
        else if (e->key() == Qt::Key_F7)
            PrintCashFlow();
        else
            return false;
        return true;
    });

    if (!Start(QStringLiteral("CASH_FLOW_VIEW"), QStringLiteral("Access Denied")))
        return;
    const QDate today = QDate::currentDate();
    // From the first of this month to today: opened on 17 May, the period is 1 May to 17 May.
    dtpFrom->setDate(QDate(today.year(), today.month(), 1));
    dtpTo->setDate(today);
    LoadCashFlow();
}

void frmCashFlow::BuildFilter()
{
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom");
    dtpTo = MakeDatePicker(fraFilter, "dtpTo");
    cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD (F9)"), true);
    cmdPrint = MakeButton(fraFilter, "cmdPrint", QStringLiteral("PRINT (F7)"), true);
    lblSummary = MakeLabel(fraFilter, "lblSummary", {}, 0, true);

    auto* row = new QHBoxLayout;
    AddLabelledField(row, fraFilter, "lblL1", QStringLiteral("From:"), dtpFrom);
    row->addSpacing(Twips::ToPx(240));
    AddLabelledField(row, fraFilter, "lblL2", QStringLiteral("To:"), dtpTo);
    row->addSpacing(Twips::ToPx(240));
    row->addWidget(cmdLoad);
    row->addWidget(cmdPrint);
    row->addStretch(1);
    auto* frame = new QVBoxLayout(fraFilter);
    frame->addLayout(row);
    frame->addWidget(lblSummary);
}

void frmCashFlow::LoadCashFlow()
{
    lvwReport->clear();
    // Reset before the read, so a failed load leaves nothing to print, in step with the emptied
    // list.
    shown.reset();
    FigureBoxes::ClearFigures(this, {lblSummary});
    mdlCashFlow::Statement s;
    QString error;
    if (!mdlCashFlow::LoadStatement(dtpFrom->date(), dtpTo->date(), &s, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    AddSectionRow(QStringLiteral("OPERATING ACTIVITIES"));
    AddLineRow(QStringLiteral("  Cash from Customers"), QStringLiteral("RECEIPT inflows"), s.receipts, {});
    AddLineRow(QStringLiteral("  Cash to Suppliers"), QStringLiteral("PAYMENT outflows"), {}, s.payments);
    AddLineRow(QStringLiteral("  Operating Expenses Paid"), QStringLiteral("Expense voucher cash"), {}, s.expensesPaid);
    AddLineRow(QStringLiteral("  Other Income Received"), QStringLiteral("Other income vouchers"), s.otherIncome, {});
    // This figure can go either way, so it is passed with both signs. With 250 the Inflow cell
    // shows 250 and Outflow stays empty; with -80 Outflow shows 80.
    const Currency other = s.OtherCash();
    AddLineRow(QStringLiteral("  Other Cash Movements"), QStringLiteral("Cash moved by other documents"), other,
               -other);
    AddTotalRow(QStringLiteral("Net Cash from Operating Activities"), s.NetOperating());
    AddBlankRow();
    AddSectionRow(QStringLiteral("INVESTING ACTIVITIES"));
    AddLineRow(QStringLiteral("  Fixed Asset Purchases"), QStringLiteral("PP&E acquisitions"), {}, s.assetPurchases);
    AddLineRow(QStringLiteral("  Asset Disposals"), QStringLiteral("Cash from disposals"), s.assetDisposals, {});
    AddTotalRow(QStringLiteral("Net Cash from Investing Activities"), s.NetInvesting());
    AddBlankRow();
    AddSectionRow(QStringLiteral("FINANCING ACTIVITIES"));
    // One caption or the other appears, chosen by the sign of the movement. Zero counts as a
    // contribution, so the section keeps its row even without a movement.
    if (s.equityMovement >= Currency())
        AddLineRow(QStringLiteral("  Capital Contributions"), QStringLiteral("Owner equity changes"),
                   s.Contributions(), {});
    else
        AddLineRow(QStringLiteral("  Capital Withdrawals"), QStringLiteral("Owner withdrawals"), {}, s.Withdrawals());
    AddLineRow(QStringLiteral("  Profit Distributions"), QStringLiteral("Partner profit payouts"), {},
               s.profitDistributions);
    AddTotalRow(QStringLiteral("Net Cash from Financing Activities"), s.NetFinancing());
    AddBlankRow();
    AddTotalRow(QStringLiteral("NET CHANGE IN CASH"), s.NetChange());
    // The balances use the same layout as the totals, so a negative opening or closing balance
    // appears as a positive amount under Outflow.
    AddTotalRow(QStringLiteral("Cash at Beginning of Period"), s.openingCash);
    AddTotalRow(QStringLiteral("Cash at End of Period"), s.closingCash);
    lblSummary->setText(QStringLiteral("Net Change: ") + s.NetChange().Format() + QStringLiteral("  Period End: ")
                        + s.closingCash.Format());
    WidenToText();
    // Kept only now, when the rows and the summary are complete. It is a copy, independent of the
    // local statement.
    shown = s;
}

void frmCashFlow::PrintCashFlow()
{
    // Dates changed since the last load have no effect on the printout; it matches the rows on
    // screen.
    if (CheckLoaded(shown.has_value()))
        mdlCashFlow::PrintStatement(*shown);
}

void frmCashFlow::AddSectionRow(const QString& caption)
{
    AddRow({caption}, {.bold = true, .colour = kHeadingColour, .firstCellOnly = true});
}

// Callers pass an empty Currency for the column that does not apply, and CashFlowAmount turns it
// into a blank cell.
void frmCashFlow::AddLineRow(const QString& caption, const QString& description, const Currency& inflow,
                             const Currency& outflow)
{
    AddRow({caption, description, CashFlowAmount(inflow), CashFlowAmount(outflow)}, {});
}

// The sign selects the column and the amount is shown without it: 300 goes under Inflow, -300
// appears as 300 under Outflow. Unlike in the line rows, zero is printed, under Inflow.
void frmCashFlow::AddTotalRow(const QString& caption, const Currency& value)
{
    const bool in = value >= Currency();
    AddRow({caption, QString(), in ? value.Format() : QString(), in ? QString() : (-value).Format()},
           {.bold = true, .firstCellOnly = true});
}
