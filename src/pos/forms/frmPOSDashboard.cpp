/*
 * Sums up the till sales of a period in five headline figures and a breakdown by cashier, terminal
 * or shift. The constructor builds the controls and, once Admit agrees, fills the filters and sets
 * the first columns. Run reads the filters and asks mdlPOSDashboard for the summary and then for
 * the rows, while SetColumns keeps the list's headings in step with the chosen radio button.
 * ExportCsv writes out the list as it stands without asking the database again, so headings, rows
 * and cell alignment must agree at all times.
 */
#include "frmPOSDashboard.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "pos/mdlPOSDashboard.h"
#include "services/mdlBooksView.h"
#include "services/mdlCsvExport.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSDashboard);

using namespace NamedControls;

QString Count(int count)
{
    // The English locale is fixed so that counts are grouped alike on every machine: 12345 becomes
    // 12,345.
    return QLocale(QLocale::English).toString(count);
}

void FillChoices(QComboBox* combo, const QString& all, const QList<mdlPOSDashboard::Choice>& choices)
{
    combo->clear();
    // The first entry carries the id 0, which Run passes on when nothing narrower is chosen. It is
    // selected again below, so a refilled box starts at "all".
    combo->addItem(all, 0);
    for (const mdlPOSDashboard::Choice& c : choices)
        combo->addItem(c.name, c.id);
    combo->setCurrentIndex(0);
}

// Texts, then right-aligned figures from column `firstFigure` on.
void AddRow(QTreeWidget* list, const QStringList& cells, int firstFigure)
{
    auto* row = new QTreeWidgetItem(list, cells);
    // More than looks: ExportCsv tells figures from texts by this alignment, so a figure column
    // left out here would be exported as text.
    for (int c = firstFigure; c < cells.size(); ++c)
        row->setTextAlignment(c, Qt::AlignRight);
}

} // namespace

frmPOSDashboard::frmPOSDashboard(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPOSDashboard"), QStringLiteral("POS Sales Dashboard"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(HeaderBand::Make(fraMain, QStringLiteral("POS SALES DASHBOARD"),
                                     QStringLiteral("Daily sales summary with filters. Switch breakdown via radio buttons."),
                                     {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* fraFilters = MakeNamed<QGroupBox>(fraMain, "fraFilters", QStringLiteral("Filters"));
    auto* filters = new QGridLayout(fraFilters);
    // Both dates start at today, so a first run without touching the filters covers the current
    // day.
    txtFrom = MakeDatePicker(fraFilters, "txtFrom", QDate::currentDate());
    txtTo = MakeDatePicker(fraFilters, "txtTo", QDate::currentDate());
    cboTerminal = MakeNamed<QComboBox>(fraFilters, "cboTerminal");
    cboUser = MakeNamed<QComboBox>(fraFilters, "cboUser");
    QPushButton* cmdRun = MakeButton(fraFilters, "cmdRun", QStringLiteral("Run (F5)"), true);
    optByUser = MakeNamed<QRadioButton>(fraFilters, "optByUser", QStringLiteral("By Cashier"));
    optByTerminal = MakeNamed<QRadioButton>(fraFilters, "optByTerminal", QStringLiteral("By Terminal"));
    optByShift = MakeNamed<QRadioButton>(fraFilters, "optByShift", QStringLiteral("By Shift"));
    // Checked before the SetColumns at the end of the constructor, which reads the radio buttons
    // to choose the headings.
    optByUser->setChecked(true);
    QPushButton* cmdCSV = MakeButton(fraFilters, "cmdCSV", QStringLiteral("Export CSV"));
    filters->addWidget(MakeLabel(fraFilters, "lblFrom", QStringLiteral("From:")), 0, 0);
    filters->addWidget(txtFrom, 0, 1);
    filters->addWidget(MakeLabel(fraFilters, "lblTo", QStringLiteral("To:")), 0, 2);
    filters->addWidget(txtTo, 0, 3);
    filters->addWidget(MakeLabel(fraFilters, "lblTerminal", QStringLiteral("Terminal:")), 0, 4);
    filters->addWidget(cboTerminal, 0, 5);
    filters->addWidget(MakeLabel(fraFilters, "lblUser", QStringLiteral("Cashier:")), 0, 6);
    filters->addWidget(cboUser, 0, 7);
    filters->addWidget(cmdRun, 0, 8);
    filters->addWidget(optByUser, 1, 1);
    filters->addWidget(optByTerminal, 1, 3);
    filters->addWidget(optByShift, 1, 5);
    filters->addWidget(cmdCSV, 1, 8);
    page->addWidget(fraFilters);

    auto* figures = new QHBoxLayout;
    lblSaleCount = MakeLabel(fraMain, "lblSaleCount", QStringLiteral("Sales: 0"), 11, true);
    lblTotalSales = MakeLabel(fraMain, "lblTotalSales", QStringLiteral("Total Sales: 0.00"), 11, true);
    lblTotalRefunds = MakeLabel(fraMain, "lblTotalRefunds", QStringLiteral("Refunds: 0.00"), 11, true);
    lblNetSales = MakeLabel(fraMain, "lblNetSales", QStringLiteral("Net: 0.00"), 11, true);
    lblTaxTotal = MakeLabel(fraMain, "lblTaxTotal", QStringLiteral("Tax: 0.00"), 11, true);
    for (QLabel* l : {lblSaleCount, lblTotalSales, lblTotalRefunds, lblNetSales, lblTaxTotal})
        figures->addWidget(l, 1);
    page->addLayout(figures);
    lvBreakdown = MakeReportList(fraMain, "lvBreakdown");
    page->addWidget(lvBreakdown, 1);
    AddCloseRow(page, fraMain);

    connect(cmdRun, &QPushButton::clicked, this, [this] { Run(); });
    connect(cmdCSV, &QPushButton::clicked, this, [this] { ExportCsv(); });
    // `clicked` comes once for a user's choice, where `toggled` would also come from the button
    // being switched off. Choosing a breakdown only changes the headings and empties the list; the
    // rows wait for the next Run.
    for (QRadioButton* option : {optByUser, optByTerminal, optByShift})
        connect(option, &QRadioButton::clicked, this, [this] { SetColumns(); });
    // The handler answers true for the two keys it acts on, F1 and F5, and false for any other.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1) {
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("POS_DASHBOARD"));
            return true;
        }
        if (e->key() != Qt::Key_F5)
            return false;
        Run();
        return true;
    });

    // A refused user leaves the constructor here, before any terminal or cashier is read; the
    // filter boxes stay without entries.
    if (!Admit(QStringLiteral("POS_DASHBOARD")))
        return;
    FillChoices(cboTerminal, QStringLiteral("(All Terminals)"), mdlPOSDashboard::GetPOSDashboardTerminals());
    if (mdlBooksView::Holds()) {
        FillChoices(cboUser, QStringLiteral("(All Cashiers)"), mdlPOSDashboard::GetPOSDashboardCashiers());
    } else {
        // A cashier's dashboard is her own till work; the shop's takings are the books'.
        cboUser->addItem(gUsername, gUserID);
        // The box holds a single entry with the user's own id and can't be changed, so Run sends
        // that id to the summary where "(All Cashiers)" would send 0.
        cboUser->setEnabled(false);
    }
    SetColumns();
}

// Called by the constructor, by a click on a breakdown and by each Run. It must leave as many
// columns, in the same order, as the cells Run passes to AddRow.
void frmPOSDashboard::SetColumns()
{
    // Rows of the previous breakdown go first, as their cells would stand under the wrong
    // headings: the shift view has nine columns, the other two have five.
    lvBreakdown->clear();
    lvBreakdown->setColumnCount(0); // a view of fewer columns keeps none of the last one's
    if (optByShift->isChecked()) {
        // Four text columns and then five figures; Run relies on this when it passes 4 as the
        // first figure column.
        SetReportColumns(lvBreakdown, {{QStringLiteral("Shift Opened"), 1800}, {QStringLiteral("Cashier"), 2200},
                                       {QStringLiteral("Terminal"), 1800}, {QStringLiteral("Status"), 1100},
                                       {QStringLiteral("Sales"), 1800}, {QStringLiteral("Refunds"), 1500},
                                       {QStringLiteral("Opening"), 1500}, {QStringLiteral("Closing"), 1500},
                                       {QStringLiteral("Variance"), 1500}});
        return;
    }
    // The cashier and terminal views share one layout and differ only in the first heading, so one
    // loop in Run can fill both.
    SetReportColumns(lvBreakdown, {{optByUser->isChecked() ? QStringLiteral("Cashier") : QStringLiteral("Terminal"), 3500},
                                   {QStringLiteral("Sale Count"), 1500},
                                   {QStringLiteral("Sales"), 2200},
                                   {QStringLiteral("Refunds"), 2000},
                                   {QStringLiteral("Net"), 2400}});
}

void frmPOSDashboard::Run()
{
    const QDate from = txtFrom->date();
    const QDate to = txtTo->date();
    // Equal dates pass and stand for a single day; only a reversed range is turned back, before
    // anything is queried.
    if (to < from) {
        MsgBox(QStringLiteral("The To date is before the From date."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Override cursors are stacked, so this call needs its one restoreOverrideCursor below. A
    // return added between the two would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int terminal = cboTerminal->currentData().toInt();
    QString error;
    // The date range is shared with the breakdown below, but the totals come from their own query
    // and are not added up from its rows.
    if (const auto s = mdlPOSDashboard::GetPOSSalesSummary(from, to, terminal, cboUser->currentData().toInt(), &error)) {
        lblSaleCount->setText(QStringLiteral("Sales: ") + Count(s->saleCount));
        lblTotalSales->setText(QStringLiteral("Total Sales: ") + s->totalSales.Format());
        lblTotalRefunds->setText(QStringLiteral("Refunds: ") + s->totalRefunds.Format());
        lblNetSales->setText(QStringLiteral("Net: ") + s->Net().Format());
        lblTaxTotal->setText(QStringLiteral("Tax: ") + s->totalTax.Format());
    }
    // Empties the list as well as setting its headings; without it a second Run would add its rows
    // below those of the first.
    SetColumns();
    if (optByShift->isChecked()) {
        // A failed query yields an empty list, so the loop adds nothing and the text in `error` is
        // shown at the end. value_or returns a list of its own, which lives through the loop
        // although the optional it came from is gone.
        for (const mdlPOSDashboard::ShiftRow& r : mdlPOSDashboard::GetPOSSalesByShift(from, to, &error).value_or(QList<mdlPOSDashboard::ShiftRow>{}))
            AddRow(lvBreakdown,
                   {r.opened.toString(QStringLiteral("MM-dd HH:mm")), r.cashier, r.terminal, r.status, r.sales.Format(),
                    r.refunds.Format(), r.opening.Format(), r.closing.Format(), r.variance.Format()},
                   4);
    } else {
        // Both calls give the same row type, so the choice of query is the only difference. The
        // name in column 0 is the one text; the figures start at column 1.
        const auto rows = optByUser->isChecked() ? mdlPOSDashboard::GetPOSSalesByCashier(from, to, terminal, &error)
                                                 : mdlPOSDashboard::GetPOSSalesByTerminal(from, to, &error);
        for (const mdlPOSDashboard::GroupRow& r : rows.value_or(QList<mdlPOSDashboard::GroupRow>{}))
            AddRow(lvBreakdown, {r.name, Count(r.saleCount), r.sales.Format(), r.refunds.Format(), r.Net().Format()}, 1);
    }
    // Restored before the message, so the user doesn't meet an error box under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        MsgBox(QStringLiteral("Run error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

// The list as shown, every text in double quotes (quotes inside doubled), into the export folder.
void frmPOSDashboard::ExportCsv()
{
    // Choosing another breakdown empties the list, so an export straight after that ends here
    // until Run has filled it again.
    if (lvBreakdown->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("Nothing to export. Click Run first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    QStringList lines;
    // Taken from the list, so the same loops serve the nine columns of the shift view and the five
    // of the others.
    const int columns = lvBreakdown->columnCount();
    QStringList header;
    // The headings go out first and in the same column order as the cells, each as a quoted field,
    // so a comma inside one doesn't split it.
    for (int c = 0; c < columns; ++c)
        header << mdlCsvExport::Field(lvBreakdown->headerItem()->text(c), true);
    lines << header.join(QLatin1Char(','));
    for (int r = 0; r < lvBreakdown->topLevelItemCount(); ++r) {
        // In the cashier view column 0 goes through TextField and columns 1 to 4 through Field; in
        // the shift view columns 0 to 3 are texts and 4 to 8 figures. The figures are exported as
        // displayed, so a count of 12,345 keeps its comma and relies on the quotes to stay one
        // cell.
        const QTreeWidgetItem* row = lvBreakdown->topLevelItem(r);
        QStringList cells;
        // The figures are right-aligned; every other cell is a name or word from the records.
        for (int c = 0; c < columns; ++c)
            cells << (row->textAlignment(c) & Qt::AlignRight ? mdlCsvExport::Field(row->text(c), true)
                                                              : mdlCsvExport::TextField(row->text(c)));
        lines << cells.join(QLatin1Char(','));
    }
    QString error;
    const QString path = mdlCsvExport::Export(QStringLiteral("POSDashboard"), lines, &error);
    // An empty path is the sign of failure, with the reason in `error`; otherwise the path tells
    // the user where the export went.
    if (path.isEmpty())
        MsgBox(QStringLiteral("Export error: ") + error, MsgButtons::OK, MsgIcon::Critical);
    else
        MsgBox(QStringLiteral("Exported to: ") + path, MsgButtons::OK, MsgIcon::Information);
}
