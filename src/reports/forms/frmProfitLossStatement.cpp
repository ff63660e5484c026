/*
 * Builds the form's controls, loads a statement for the chosen dates and paints it. The two date
 * pickers and scopeFilter go to mdlProfitLoss::LoadProfitLoss, which fills the member shown;
 * ShowStatement then takes every figure, colour and row from shown, and ExportCsv passes the same
 * member on. PRINT hands over only the dates and the scope. The constructor must create the
 * summary labels and the breakdown list before its first load, because ShowStatement writes to
 * them without testing for null.
 */
#include "frmProfitLossStatement.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmProfitLossStatement);

namespace {

// Text and background come in pairs, dark on pale, and are used only for the net result box;
// shown.loss picks the pair.
const QColor kProfitText(51, 102, 0);
const QColor kProfitBack(240, 248, 240);
const QColor kLossText(204, 0, 0);
const QColor kLossBack(248, 240, 240);

// Column positions in lvwBreakdown. The header list in the constructor and the string list of each
// row in ShowStatement must keep this order: PlColAmount is 2, so the third heading and the third
// string are the ones aligned right.
enum PlColumn { PlColSection, PlColCategory, PlColAmount, PlColPercent };

} // namespace

frmProfitLossStatement::frmProfitLossStatement(QWidget* parent)
    : frmStatementForm(QStringLiteral("frmProfitLossStatement"), QStringLiteral(" PROFIT & LOSS STATEMENT"),
                       QStringLiteral("  FILTER"), parent)
{
    using namespace NamedControls;
    // Needed before the first load, since the titles, the load and PRINT all go by this one value.
    scopeFilter = FormRegistry::State(objectName()).value(QStringLiteral("ScopeFilter")).toString();
    const QDate today = QDate::currentDate();
    // The period starts as the current month up to today: opened on the 17th, it runs from the 1st
    // to the 17th.
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom", QDate(today.year(), today.month(), 1));
    dtpTo = MakeDatePicker(fraFilter, "dtpTo", today);
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD (F9)"), true);
    auto* cmdPrint = MakeButton(fraFilter, "cmdPrint", QStringLiteral("PRINT"));
    auto* cmdExportCSV = MakeButton(fraFilter, "cmdExportCSV", QStringLiteral("EXPORT CSV"));
    auto* cmdCancel = MakeButton(fraFilter, "cmdCancel", QStringLiteral("CLOSE"));
    auto* filters = new QHBoxLayout(fraFilter);
    AddLabelledField(filters, fraFilter, "lblL1", QStringLiteral("From:"), dtpFrom);
    AddLabelledField(filters, fraFilter, "lblL2", QStringLiteral("To:"), dtpTo);
    for (QPushButton* button : {cmdLoad, cmdPrint, cmdExportCSV, cmdCancel})
        filters->addWidget(button);
    filters->addStretch(1);

    BuildSummary();
    auto* fraDetail = MakeNamed<QGroupBox>(fraMain, "fraDetail", QStringLiteral("  DETAIL BREAKDOWN"));
    lvwBreakdown = MakeReportList(fraDetail, "lvwBreakdown");
    (new QVBoxLayout(fraDetail))->addWidget(lvwBreakdown);
    // The stretch of 1 gives the spare height to the breakdown; the summary is added without one.
    body->addWidget(fraDetail, 1);

    connect(cmdLoad, &QPushButton::clicked, this, &frmProfitLossStatement::LoadProfitLoss);
    // The lambda reads the pickers when the button is clicked, so PRINT follows dates changed
    // since the last load.
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { mdlProfitLoss::PrintProfitLoss(dtpFrom->date(), dtpTo->date(), scopeFilter); });
    connect(cmdExportCSV, &QPushButton::clicked, this, &frmProfitLossStatement::ExportCsv);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // F9 runs the same load as the button. The handler answers true for that key alone and false
    // for all others.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F9)
            return false;
        LoadProfitLoss();
        return true;
    });
    // When Start refuses, the constructor ends here: the controls exist, but no columns are set
    // and no figures are read.
    if (!Start(QStringLiteral("PL_STATEMENT_VIEW"), QStringLiteral("Access Denied")))
        return;
    // The scope changes only the titles here; the figures are narrowed by passing scopeFilter to
    // mdlProfitLoss.
    if (mdlTicketingPL::IsTicketingScope(scopeFilter)) {
        setWindowTitle(QStringLiteral(" TICKETING P&L"));
        Caption()->setText(QStringLiteral("TICKETING - PROFIT & LOSS"));
    } else {
        Caption()->setText(QStringLiteral("PROFIT & LOSS STATEMENT"));
    }
    SetReportColumns(lvwBreakdown, {{QStringLiteral("Section"), 2000},
                                    {QStringLiteral("Category"), 4500},
                                    {QStringLiteral("Amount"), 2000},
                                    {QStringLiteral("% of Total"), 1500}});
    for (int column : {PlColAmount, PlColPercent})
        lvwBreakdown->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    LoadProfitLoss();
}

// Adds one caption and its value to the summary grid and returns the value label for the caller to
// keep. The pair takes two grid columns, so a call with column 2 fills 2 and 3. Both labels get
// object names because ShowStatement finds them by name when it hides lines.
QLabel* frmProfitLossStatement::AddFigureLabel(QGridLayout* grid, int row, int column, const char* captionName,
                                               const QString& caption, const char* valueName)
{
    auto* value = NamedControls::MakeLabel(fraSummary, valueName, QStringLiteral("0.00"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Widths and heights are given in twips, 1440 to the inch, so 1800 is an inch and a quarter.
    value->setMinimumWidth(Twips::ToPx(1800));
    grid->addWidget(NamedControls::MakeLabel(fraSummary, captionName, caption), row, column);
    grid->addWidget(value, row, column + 1);
    return value;
}

// Lays out income in grid columns 0 and 1, expenses in 2 and 3, and the net result in 4. A new
// line needs its own row, its two names in the hiding list of ShowStatement if it is to vanish for
// tenants shown by heads, and a larger row span for the net label if it goes below row 4.
void frmProfitLossStatement::BuildSummary()
{
    // "&&" shows one "&" in a frame's title.
    fraSummary = NamedControls::MakeNamed<QGroupBox>(fraMain, "fraSummary", QStringLiteral("  P&&L SUMMARY"));
    auto* grid = new QGridLayout(fraSummary);
    grid->setHorizontalSpacing(Twips::ToPx(240));
    lblTicketingRevenue = AddFigureLabel(grid, 0, 0, "lblLI1", QStringLiteral("Ticketing Revenue:"), "lblTicketingRevenue");
    lblOtherIncome = AddFigureLabel(grid, 1, 0, "lblLI2", QStringLiteral("Other Income:"), "lblOtherIncome");
    lblTotalIncome = AddFigureLabel(grid, 2, 0, "lblLI3", QStringLiteral("TOTAL INCOME:"), "lblTotalIncome");
    lblTicketingCost = AddFigureLabel(grid, 0, 2, "lblLE1", QStringLiteral("Ticketing Cost:"), "lblTicketingCost");
    lblOpEx = AddFigureLabel(grid, 1, 2, "lblLE2", QStringLiteral("Operating Expenses:"), "lblOpEx");
    lblCommissions = AddFigureLabel(grid, 2, 2, "lblLE3", QStringLiteral("Agent Commissions:"), "lblCommissions");
    // Every line of the total stands in the summary, so the lines add up to it.
    lblAdmPenalties = AddFigureLabel(grid, 3, 2, "lblLE5", QStringLiteral("ADM Penalties (net):"), "lblAdmPenalties");
    lblTotalExpenses = AddFigureLabel(grid, 4, 2, "lblLE4", QStringLiteral("TOTAL EXPENSES:"), "lblTotalExpenses");
    lblNetProfit = NamedControls::MakeLabel(fraSummary, "lblNetProfit", QStringLiteral("NET PROFIT: 0.00"), 12, true);
    lblNetProfit->setAlignment(Qt::AlignCenter);
    lblNetProfit->setMinimumHeight(Twips::ToPx(480));
    // Starts at row 0 and spans five rows, 0 to 4, so the net result stands beside the whole
    // expenses column; the column stretch below lets it take the spare width.
    grid->addWidget(lblNetProfit, 0, 4, 5, 1);
    grid->setColumnStretch(4, 1);
    body->addWidget(fraSummary);
}

void frmProfitLossStatement::LoadProfitLoss()
{
    QString error;
    const bool loaded = mdlProfitLoss::LoadProfitLoss(dtpFrom->date(), dtpTo->date(), scopeFilter, &shown, &error);
    // Runs whether or not the load succeeded, so the screen matches what shown holds before any
    // error message opens.
    ShowStatement();
    if (!loaded)
        MsgBox(QStringLiteral("Load error: ") + error);
}

// Copies shown to the screen and computes nothing itself, so it can be called again at any time.
void frmProfitLossStatement::ShowStatement()
{
    lblTicketingRevenue->setText(shown.ticketingRevenue);
    lblOtherIncome->setText(shown.otherIncome);
    lblTotalIncome->setText(shown.totalIncome);
    lblTicketingCost->setText(shown.ticketingCost);
    lblOpEx->setText(shown.operatingExpenses);
    lblCommissions->setText(shown.commissions);
    lblAdmPenalties->setText(shown.admPenalties);
    lblTotalExpenses->setText(shown.totalExpenses);
    // A tenant told by its heads has no ticketing or other-income lines to show.
    for (const char* name : {"lblLI1", "lblTicketingRevenue", "lblLI2", "lblOtherIncome", "lblLE1", "lblTicketingCost",
                             "lblLE2", "lblOpEx", "lblLE3", "lblCommissions", "lblLE5", "lblAdmPenalties"})
        if (auto* label = fraSummary->findChild<QLabel*>(QLatin1String(name)))
            label->setVisible(!shown.byHeads);
    // Stays visible in both layouts, as do the two totals and their captions, which are left out
    // of the list above.
    lblNetProfit->setText(shown.netCaption);
    SetTextColour(lblNetProfit, shown.loss ? kLossText : kProfitText);
    // Taken after SetTextColour, so that setting the palette back keeps the label's current text
    // colour.
    QPalette palette = lblNetProfit->palette();
    palette.setColor(QPalette::Window, shown.loss ? kLossBack : kProfitBack);
    lblNetProfit->setPalette(palette);
    // A label does not paint its window colour by itself; without this the pale background would
    // not show.
    lblNetProfit->setAutoFillBackground(true);

    // Removes and deletes the old rows but keeps the header, so the columns set in the constructor
    // remain.
    lvwBreakdown->clear();
    for (const mdlProfitLoss::BreakdownRow& r : shown.rows) {
        auto* item = new QTreeWidgetItem(QStringList{r.section, r.category, r.amount.Format(), r.percent});
        for (int column : {PlColAmount, PlColPercent})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        lvwBreakdown->addTopLevelItem(item);
    }
}

void frmProfitLossStatement::ExportCsv()
{
    QString error;
    const QString path = mdlProfitLoss::ExportCsv(dtpFrom->date(), dtpTo->date(), shown, &error);
    // An empty path is the sign of failure, and error then goes into the message.
    if (path.isEmpty())
        MsgBox(QStringLiteral("Export error: ") + error);
    else
        MsgBox(QStringLiteral("Exported to: ") + path, MsgButtons::OK, MsgIcon::Information);
}
