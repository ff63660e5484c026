/*
 * Runs the inventory reports and the expiry lists from one choice box and shares their filters and
 * summary line. Every change of a filter by picker, category box or Clear ends in RunReport, which
 * splits by the chosen index: the first entries load a report into lvReport, the later ones go to
 * RunExpiryList and tvExpiry. The two views share one place, and one of them is visible at a time.
 * The product and category filters live in two ids, which the loads read. The dates are read from
 * their boxes at each run and matter to the reports alone.
 */
#include "frmInventoryReports.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductPick.h"
#include "inventory/mdlExpiryWarning.h"
#include "reports/mdlExpiryStock.h"
#include "reports/mdlInventoryReportLoaders.h"
#include "reports/mdlStockValuation.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypedWork.h"
#include <QKeyEvent>
#include <QTreeView>

using namespace NamedControls;
namespace loaders = mdlInventoryReportLoaders;

namespace {

VORN_REGISTER_FORM(frmInventoryReports);

const QColor kInventoryReportsBand(153, 102, 0);

// No mark gives an invalid colour; InventoryRowShown therefore asks for a colour only when there
// is a mark.
QColor ReportMarkColour(loaders::Mark mark)
{
    switch (mark) {
    case loaders::Mark::Grey:
        return {160, 160, 160};
    case loaders::Mark::Red:
        return {192, 0, 0};
    case loaders::Mark::Green:
        return {0, 128, 0};
    case loaders::Mark::None:
        break;
    }
    return {};
}

// Turns a loaded row into a shown one. A mark colours the first cell only, and an unmarked row
// keeps the view's own colours.
TextRowsModel::Row InventoryRowShown(const loaders::Row& row)
{
    TextRowsModel::Row shown{.texts = row.cells};
    if (row.mark != loaders::Mark::None)
        shown.colours = {{0, ReportMarkColour(row.mark)}};
    return shown;
}

} // namespace

frmInventoryReports::frmInventoryReports(QWidget* parent)
    : GuardedForm(QStringLiteral("frmInventoryReports"), QStringLiteral("Inventory Reports"), parent)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("INVENTORY REPORTS"),
                                       QStringLiteral("Stock ledger, valuation, reorder alerts & movement history"),
                                       {kInventoryReportsBand, Qt::white, QColor(255, 224, 176)}));

    // A single ampersand in a group title would mark a shortcut letter, so it is doubled to show
    // one.
    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter", QStringLiteral("  REPORT TYPE && FILTERS  "));
    auto* grid = new QGridLayout(fraFilter);
    // The order matters: the report names come first and the expiry lists after them, and
    // RunReport tells the two apart by the index.
    cboReportType = MakeChoice(fraFilter, "cboReportType", loaders::ReportTypeNames() + mdlExpiryStock::ListNames());
    txtFromDate = MakeEntryBox(fraFilter, "txtFromDate");
    txtToDate = MakeEntryBox(fraFilter, "txtToDate");
    auto* cmdRefresh = MakeButton(fraFilter, "cmdRefresh", QStringLiteral("&Run Report (F5)"), true);
    txtProductFilter = MakeEntryBox(fraFilter, "txtProductFilter");
    auto* cmdSelectProduct = MakeButton(fraFilter, "cmdSelectProduct", QStringLiteral("..."));
    cboCategoryFilter = MakeNamed<QComboBox>(fraFilter, "cboCategoryFilter");
    auto* cmdSelectCategory = MakeButton(fraFilter, "cmdSelectCategory", QStringLiteral("..."));
    auto* cmdClearFilter = MakeButton(fraFilter, "cmdClearFilter", QStringLiteral("Clear"));
    grid->addWidget(MakeLabel(fraFilter, "lblRT", QStringLiteral("Report:")), 0, 0);
    grid->addWidget(cboReportType, 0, 1, 1, 2);
    grid->addWidget(MakeLabel(fraFilter, "lblFR", QStringLiteral("From:")), 0, 3);
    grid->addWidget(txtFromDate, 0, 4);
    grid->addWidget(MakeLabel(fraFilter, "lblTO", QStringLiteral("To:")), 0, 5);
    grid->addWidget(txtToDate, 0, 6, 1, 2);
    grid->addWidget(cmdRefresh, 0, 8);
    grid->addWidget(MakeLabel(fraFilter, "lblPF", QStringLiteral("Product:")), 1, 0);
    grid->addWidget(txtProductFilter, 1, 1);
    grid->addWidget(cmdSelectProduct, 1, 2);
    grid->addWidget(MakeLabel(fraFilter, "lblCF", QStringLiteral("Category:")), 1, 3);
    grid->addWidget(cboCategoryFilter, 1, 4, 1, 2);
    grid->addWidget(cmdSelectCategory, 1, 6);
    grid->addWidget(cmdClearFilter, 1, 7, 1, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 1);
    layout->addWidget(fraFilter);

    auto* fraSummary = MakeNamed<QFrame>(fraMain, "fraSummary");
    auto* summary = new QHBoxLayout(fraSummary);
    lblCount = MakeLabel(fraSummary, "lblCount", QStringLiteral("Showing: 0 rows"), 0, true);
    lblTotalValue = MakeLabel(fraSummary, "lblTotalValue", QStringLiteral("Total Value: 0.00"), 0, true);
    for (QLabel* label : {lblCount, lblTotalValue}) {
        HeaderBand::Colour(label, kInventoryReportsBand);
        summary->addWidget(label);
    }
    summary->addStretch(1);
    layout->addWidget(fraSummary);

    lvReport = TextRows::MakeView(fraMain, "lvReport", {});
    layout->addWidget(lvReport, 1);
    // The expiry lists run to every batch of the shop: read a window at a time as they show.
    tvExpiry = TextRows::MakeView(fraMain, "tvExpiry", {});
    // Hidden at the start, as the first run shows a report; RunReport then swaps the two views.
    tvExpiry->hide();
    layout->addWidget(tvExpiry, 1);
    auto* fraButtons = MakeNamed<QFrame>(fraMain, "fraButtons");
    auto* closeRow = new QHBoxLayout(fraButtons);
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("Close (Esc)"));
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose);
    layout->addWidget(fraButtons);

    QWidget::setTabOrder(cboReportType, txtFromDate);
    QWidget::setTabOrder(txtFromDate, txtToDate);
    QWidget::setTabOrder(txtToDate, cmdRefresh);
    QWidget::setTabOrder(cmdRefresh, txtProductFilter);
    QWidget::setTabOrder(txtProductFilter, cmdSelectProduct);
    QWidget::setTabOrder(cmdSelectProduct, cboCategoryFilter);
    QWidget::setTabOrder(cboCategoryFilter, cmdClearFilter);
    QWidget::setTabOrder(cmdClearFilter, cmdSelectCategory);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmInventoryReports::RunReport);
    connect(cmdSelectProduct, &QPushButton::clicked, this, &frmInventoryReports::PickProductFilter);
    connect(cmdSelectCategory, &QPushButton::clicked, this, &frmInventoryReports::PickCategoryFilter);
    connect(cmdClearFilter, &QPushButton::clicked, this, &frmInventoryReports::ClearFilter);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5)
            RunReport();
        else if (e->key() == Qt::Key_F1)
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        else if (e->key() == Qt::Key_F2 && txtProductFilter->hasFocus())
            PickProductFilter();
        else
            return false;
        return true;
    });
    // A refused user gets no categories, dates or rows, and the two boxes are never connected to a
    // run.
    if (!Admit(QStringLiteral("STOCKLEVEL_REPORT")))
        return;
    QString ignored; // a list that cannot be read offers only its first entry
    ComboHelpers::FillCombo(cboCategoryFilter, mdlStockValuation::Categories(),
                            QStringLiteral("-- All Categories --"), &ignored);
    // The dates must stand before the first run, which reads them from the boxes.
    ResetDates();
    cboReportType->setCurrentIndex(0);
    RunReport();
    // Connected only after the boxes are filled and the first report has run. Earlier, filling the
    // category box and setting the first type would each have started a run of their own.
    connect(cboReportType, &QComboBox::currentIndexChanged, this, &frmInventoryReports::RunReport);
    connect(cboCategoryFilter, &QComboBox::currentIndexChanged, this, [this] {
        // The id is renewed before the run, since the loads read it and not the box.
        mCategoryFilterID = ComboHelpers::GetComboID(cboCategoryFilter);
        RunReport();
    });
    cboReportType->setFocus();
}

// Sets the range from the first of the current month to today: on the 17th, from the 1st to the
// 17th. The day is read once, so both boxes agree even at midnight.
void frmInventoryReports::ResetDates()
{
    const QDate today = QDate::currentDate();
    txtFromDate->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
    txtToDate->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
}

// Fills tvExpiry with one expiry list. Product and category narrow it as they do the reports, but
// the From and To dates are not passed on; the span is the number of warning days.
void frmInventoryReports::RunExpiryList(mdlExpiryStock::List list)
{
    QList<TextRows::Column> columns;
    const QStringList titles = mdlExpiryStock::ColumnTitles();
    // Counting from 0, columns 1 and 2 are wide and the others narrow; column 5 and those after it
    // are right-aligned, except 7. A change in the order of the titles needs these numbers changed
    // too.
    for (int i = 0; i < titles.size(); ++i)
        columns.append({titles[i], i == 1 || i == 2 ? 2400 : 1300, i >= 5 && i != 7 ? Qt::AlignRight : Qt::AlignLeft});
    TextRows::SetColumns(tvExpiry, columns);
    const int days = mdlExpiryWarning::WarningDays(0);
    mdlExpiryStock::Rows rows;
    QString error;
    if (!mdlExpiryStock::Load(list, days, mProductFilterID, mCategoryFilterID, &rows, &error)) {
        MsgBox(QStringLiteral("Report error: ") + error, MsgButtons::OK, MsgIcon::Exclamation);
        // The caption figures were cleared by RunReport, so no count or value of an earlier run
        // stands beside the error.
        return;
    }
    // The rows are handed over with a function that makes a shown row from a loaded one, so the
    // cells need not be built for the whole list at once.
    TextRows::ModelOf(tvExpiry)->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(
        rows.rows, [](const mdlExpiryStock::Row& row) {
            TextRowsModel::Row shown{0, row.cells};
            // The first cell tells the state: red for a batch that has expired, amber for one that
            // is only near its day.
            shown.colours = {{0, row.expired ? ReportMarkColour(loaders::Mark::Red) : QColor(176, 112, 0)}};
            return shown;
        }));
    lblCount->setText(loaders::CountCaption(rows.rows.size(), "batches"));
    // The caption names the span only for the list of batches still to expire: with 30 warning
    // days it begins "Within 30 days: ". Quantity and worth follow in both cases.
    lblTotalValue->setText((list == mdlExpiryStock::List::Expired ? QStringLiteral("Expired: ")
                                                                  : QStringLiteral("Within %1 days: ").arg(days))
                           + rows.quantity.Format() + QStringLiteral(" worth ") + rows.value.Format());
}

// Clears the old report and its figures first, then loads the chosen one, so nothing of the last
// run remains when there is no choice or the load fails.
void frmInventoryReports::RunReport()
{
    const int type = cboReportType->currentIndex();
    TextRows::SetColumns(lvReport, {});
    FigureBoxes::ClearFigures(this, {lblCount, lblTotalValue});
    if (type < 0)
        return;
    // The place within the expiry lists, negative for a report. Were there 6 report names, index 6
    // would give 0, the first expiry list, and index 2 would give -4, a report. The values of both
    // enums must keep the order of their names in the box.
    const int expiryList = type - static_cast<int>(loaders::ReportTypeNames().size());
    lvReport->setVisible(expiryList < 0);
    tvExpiry->setVisible(expiryList >= 0);
    if (expiryList >= 0) {
        RunExpiryList(static_cast<mdlExpiryStock::List>(expiryList));
        return;
    }
    loaders::Report report;
    QString error;
    const bool loaded =
        loaders::Load(static_cast<loaders::ReportType>(type),
                      {mProductFilterID, mCategoryFilterID, txtFromDate->text(), txtToDate->text()}, &report, &error);
    QList<TextRows::Column> columns;
    for (const loaders::Column& c : report.columns)
        columns.append({c.title, c.twips, c.right ? Qt::AlignRight : Qt::AlignLeft});
    // Columns come before the error check and before the rows: a failed load still shows the
    // titles it delivered, and the rows need columns to appear in.
    TextRows::SetColumns(lvReport, columns);
    if (!loaded) {
        MsgBox(QStringLiteral("Report error: ") + error, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The rows are made as the list shows them.
    TextRows::ModelOf(lvReport)->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(report.rows, InventoryRowShown));
    lblCount->setText(report.countCaption);
    lblTotalValue->setText(report.totalCaption);
}

void frmInventoryReports::PickProductFilter()
{
    QString shown;
    const int id = ProductPick::PickProductForLauncher(&shown);
    // No product picked: the filter and the list stay as they were.
    if (id <= 0)
        return;
    // The id does the filtering; the text beside it only shows the user which product was picked.
    mProductFilterID = id;
    txtProductFilter->setText(shown);
    RunReport();
}

void frmInventoryReports::PickCategoryFilter()
{
    QString name;
    const int id = SearchPickers::PickCategory(&name);
    if (id <= 0)
        return;
    {
        // Without the blocker the box would report its change and run the report, and the call
        // below would run it a second time.
        const QSignalBlocker quiet(cboCategoryFilter);
        ComboHelpers::SetComboByID(cboCategoryFilter, id);
    }
    // Set by hand, because the blocked signal would otherwise have done it. It also holds when the
    // box has no entry for this category.
    mCategoryFilterID = id;
    RunReport();
}

// Puts every filter back to its start, the dates included, but keeps the chosen report.
void frmInventoryReports::ClearFilter()
{
    mProductFilterID = 0;
    mCategoryFilterID = 0;
    txtProductFilter->clear();
    {
        // Kept quiet so that the report does not run here, while the old dates are still in their
        // boxes.
        const QSignalBlocker quiet(cboCategoryFilter);
        cboCategoryFilter->setCurrentIndex(0);
    }
    ResetDates();
    RunReport();
}
