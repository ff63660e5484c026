/*
 * Shows ticket profit by group and writes it to a CSV file. The constructor builds filters, list
 * and totals, then sets the period once the user is admitted; nothing is read until the generate
 * button is clicked. GenerateReport keeps both the filter and the result, because ExportCsv works
 * from those and not from the controls. m_windowed tells the export whether the groups on screen
 * are read piecemeal, in which case it reads the whole report again first.
 */
#include "frmTicketReport.h"
#include "core/base/MsgBox.h"
#include "widgets/ExportFolder.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/ReadingNote.h"
#include "widgets/TextRowsModel.h"
#include <QTreeView>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketReport);

} // namespace

frmTicketReport::frmTicketReport(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketReport"), QStringLiteral(" Ticket P&L Report"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* lblTitle = MakeLabel(fraMain, "lblTitle", QStringLiteral("Ticket Profit & Loss Report"), 14, true);
    auto* lblSub = MakeLabel(fraMain, "lblSub",
                             QStringLiteral("Analyze profitability by ticket, customer, supplier, agent, or airline"));
    // A report by ticket has a group for nearly every line: the rows' texts are made as they are shown.
    lvwReport = TextRows::MakeView(fraMain, "lvwReport",
                                   {{QStringLiteral("Group"), 4000},
                                    {QStringLiteral("Count"), 900, Qt::AlignRight},
                                    {QStringLiteral("Selling"), 1600, Qt::AlignRight},
                                    {QStringLiteral("Cost"), 1600, Qt::AlignRight},
                                    {QStringLiteral("Agent Comm"), 1500, Qt::AlignRight},
                                    {QStringLiteral("Profit"), 1600, Qt::AlignRight},
                                    {QStringLiteral("Margin %"), 1200, Qt::AlignRight}});
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(lblTitle);
    page->addWidget(lblSub);
    page->addWidget(BuildFilter(fraMain));
    page->addWidget(lvwReport, 1);
    page->addWidget(BuildTotals(fraMain));
    PreviewKeys();

    // All controls exist by now, so a refused window is complete but has no period set and does
    // nothing more.
    if (!Admit(QStringLiteral("TICKET_REPORT_VIEW")))
        return;
    const QDate today = QDate::currentDate();
    // The period starts as the current month to date: opened on 17 May, it runs from 1 May to 17
    // May.
    dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
    dtpToDate->setDate(today);
}

QWidget* frmTicketReport::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTERS  "));
    // GenerateReport casts the chosen index straight to GroupBy, so the order of these choices has
    // to match the order of the enum's values.
    cmbGroupBy = MakeChoice(fraFilter, "cmbGroupBy", mdlTicketProfitReport::GroupByChoices());
    dtpFromDate = MakeDatePicker(fraFilter, "dtpFromDate");
    dtpToDate = MakeDatePicker(fraFilter, "dtpToDate");
    cmbStatus = MakeChoice(fraFilter, "cmbStatus", mdlTicketProfitReport::StatusChoices());
    auto* cmdGenerate = MakeButton(fraFilter, "cmdGenerate", QStringLiteral("Generate Report"), true);
    auto* cmdExport = MakeButton(fraFilter, "cmdExport", QStringLiteral("Export CSV"));
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblGroupBy", QStringLiteral("Group By:"), cmbGroupBy);
    AddLabelledField(row, fraFilter, "lblFrom", QStringLiteral("From:"), dtpFromDate);
    AddLabelledField(row, fraFilter, "lblTo", QStringLiteral("To:"), dtpToDate);
    AddLabelledField(row, fraFilter, "lblStatus", QStringLiteral("Status:"), cmbStatus);
    row->addStretch(1);
    row->addWidget(cmdGenerate);
    row->addWidget(cmdExport);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmTicketReport::GenerateReport);
    connect(cmdExport, &QPushButton::clicked, this, &frmTicketReport::ExportCsv);
    return fraFilter;
}

QWidget* frmTicketReport::BuildTotals(QWidget* parent)
{
    auto* fraTotals = MakeNamed<QFrame>(parent, "fraTotals");
    lblTotalRecords = MakeLabel(fraTotals, "lblTotalRecords", QStringLiteral("0 Records"), 0, true);
    lblGrandSelling = MakeLabel(fraTotals, "lblGrandSelling", QStringLiteral("Selling: 0.00"), 0, true);
    lblGrandCost = MakeLabel(fraTotals, "lblGrandCost", QStringLiteral("Cost: 0.00"), 0, true);
    lblGrandProfit = MakeLabel(fraTotals, "lblGrandProfit", QStringLiteral("Profit: 0.00"), 0, true);
    auto* row = new QHBoxLayout(fraTotals);
    // The equal stretch of 1 shares the width evenly among the four totals.
    for (QLabel* label : {lblTotalRecords, lblGrandSelling, lblGrandCost, lblGrandProfit})
        row->addWidget(label, 1);
    return fraTotals;
}

// Clears the old report, reads the new one behind a reading note, then fills list and totals. If
// the read fails, the list and figures stay cleared and the user sees the error.
void frmTicketReport::GenerateReport()
{
    TextRowsModel* model = TextRows::ModelOf(lvwReport);
    model->SetRows({});
    FigureBoxes::ClearFigures(this, {lblTotalRecords, lblGrandSelling, lblGrandCost, lblGrandProfit});
    // Dropped before the read, so that a failed run cannot leave the previous report's groups
    // behind for ExportCsv to write.
    m_report = {};
    // Kept in a member because a windowed report is read again on export: changes made to the
    // controls after this point must not alter what the file covers.
    m_filter = {.groupBy = static_cast<mdlTicketProfitReport::GroupBy>(cmbGroupBy->currentIndex()),
                .from = dtpFromDate->date(),
                .to = dtpToDate->date(),
                .status = cmbStatus->currentText()};
    // The groups are ordered by their own sums: the window paints and says what it reads meanwhile.
    // By ticket over many lines only the first window and the totals are read here, the rest as shown.
    QString error;
    bool read = false;
    // The lambda captures by reference, and its result comes back through read and error, which
    // are examined right after the call.
    ReadingNote::Run(this, QStringLiteral("Summing the ticket lines of the period..."),
                     [&] { read = mdlTicketProfitReport::Show(m_filter, &m_report, &m_windowed, &error); });
    if (!read) {
        MsgBox(QStringLiteral("Report error: ") + error);
        return;
    }
    // The mapping turns a group into its seven cell texts, in the order of the columns given to
    // MakeView. A new column needs a change in both places.
    model->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(m_report.groups, [](const mdlTicketProfitReport::Group& g) {
        return TextRowsModel::Row{.texts = {g.name, mdlTicketProfitReport::CountText(g.count), g.selling.Format(), g.cost.Format(),
                                            g.agentCommission.Format(), g.profit.Format(), g.MarginText()}};
    }));
    // The totals are made from the report itself rather than by adding up list rows, which would
    // force every group to be read.
    lblTotalRecords->setText(mdlTicketProfitReport::RecordsText(m_report));
    lblGrandSelling->setText(mdlTicketProfitReport::SellingText(m_report));
    lblGrandCost->setText(mdlTicketProfitReport::CostText(m_report));
    lblGrandProfit->setText(mdlTicketProfitReport::ProfitText(m_report));
}

// Refuses when there are no groups, which covers a window where nothing was generated, a failed
// run and a period without lines.
void frmTicketReport::ExportCsv()
{
    if (m_report.groups.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Generate the report first."));
        return;
    }
    QString error;
    // A report read a window at a time is written whole: every group read again, as it stands now.
    mdlTicketProfitReport::Report whole;
    // Starts as true because a report that is not windowed needs no second read and must pass the
    // check below.
    bool read = true;
    if (m_windowed)
        ReadingNote::Run(this, QStringLiteral("Reading every ticket group for the file..."),
                         [&] { read = mdlTicketProfitReport::Generate(m_filter, &whole, &error); });
    if (!read) {
        MsgBox(QStringLiteral("Export error: ") + error);
        return;
    }
    // A windowed report is written from the fresh full read, so its figures can differ from the
    // screen if lines changed in between; otherwise the report on screen is written as it is.
    const QString path = mdlTicketProfitReport::ExportCsv(m_windowed ? whole : m_report, &error);
    // An empty path is the sign of failure; the reason is in error.
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Export error: ") + error);
        return;
    }
    ExportFolder::TellAndOfferFolder(path);
}
