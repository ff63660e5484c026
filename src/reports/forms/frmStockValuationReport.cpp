/*
 * Describes the stock valuation window to the shared filtered report and supplies its data. The
 * constructor passes on the titles, columns and total labels, then puts its own filters into the
 * base's filter row. LoadRows reads the filters and fills m_rows; ShownRows, TotalTexts and
 * CsvLines all work from that one list, so grid, totals and file agree with the last load.
 */
#include "frmStockValuationReport.h"
#include "inventory/mdlInventoryPolicy.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>

using namespace NamedControls;

namespace {

VORN_REGISTER_FORM(frmStockValuationReport);

} // namespace

// The three total labels stand in the same order as the texts TotalTexts returns; change both
// together.
frmStockValuationReport::frmStockValuationReport(QWidget* parent)
    : frmFilteredReport(
          {"frmStockValuationReport",
           QStringLiteral("Stock Valuation Report"),
           QStringLiteral("Stock Valuation Report"),
           QStringLiteral("Current on-hand stock valued at cost. F5 Refresh | Export CSV | F1 Help | Esc Close"),
           QStringLiteral("STOCK_VALUATION"),
           {{QStringLiteral("#"), 500},
            {QStringLiteral("Code"), 1500},
            {QStringLiteral("Product Name"), 4200},
            {QStringLiteral("Category"), 2200},
            {QStringLiteral("Qty On Hand"), 1500, true},
            {QStringLiteral("Unit Cost"), 1500, true},
            {QStringLiteral("Total Value"), 1800, true}},
           {{"lblTotalItems", QStringLiteral("Items: 0")},
            {"lblTotalQty", QStringLiteral("Total Qty: 0")},
            {"lblTotalValue", QStringLiteral("Total Stock Value: 0.00")}},
           QStringLiteral("Close (Esc)"),
           QStringLiteral("StockValuation")},
          parent)
{
    QWidget* band = FilterRow()->parentWidget();
    cboCategory = MakeNamed<QComboBox>(band, "cboCategory");
    cboBranch = MakeNamed<QComboBox>(band, "cboBranch");
    chkShowZero = MakeNamed<QCheckBox>(band, "chkShowZero", QStringLiteral("Include zero-stock items"));
    cboCategory->setMinimumContentsLength(18);
    cboBranch->setMinimumContentsLength(14);
    const std::tuple<const char*, const char*, QWidget*> filters[] = {{"lblCategory", "Category:", cboCategory},
                                                                      {"lblBranch", "Branch:", cboBranch}};
    // Counting from 0 puts the filters ahead of whatever the row already holds: the labels land at
    // 0 and 2, their boxes at 1 and 3, and the check box at 4.
    int at = 0;
    for (const auto& [label, caption, control] : filters) {
        FilterRow()->insertWidget(at++, MakeLabel(band, label, QString::fromLatin1(caption)));
        FilterRow()->insertWidget(at++, control);
    }
    FilterRow()->insertWidget(at, chkShowZero);
    // Called after the filter controls exist, because the function handed over fills both combos
    // and focuses the first.
    Start(QStringLiteral("REPORTS_VIEW"), [this] {
        // A list that cannot be read offers only its first entry.
        QString ignored;
        ComboHelpers::FillCombo(cboCategory, mdlStockValuation::Categories(), QStringLiteral("(All Categories)"),
                                &ignored);
        ComboHelpers::FillCombo(cboBranch, mdlComboData::Branches(), QStringLiteral("(All Branches)"), &ignored);
        cboCategory->setFocus();
    });
}

// The filters are read at the moment of loading, so a changed combo or check box has no effect on
// the rows until the next load.
bool frmStockValuationReport::LoadRows(QString* error)
{
    return mdlStockValuation::Load(
        {ComboHelpers::GetComboID(cboCategory), ComboHelpers::GetComboID(cboBranch), chkShowZero->isChecked()},
        &m_rows, error);
}

QList<QStringList> frmStockValuationReport::ShownRows() const
{
    QList<QStringList> shown;
    for (const mdlStockValuation::Row& row : m_rows)
        shown << mdlStockValuation::Shown(row);
    return shown;
}

// Adds up the loaded rows themselves, not their shown texts, so display formatting cannot enter
// the sums. Without rows the item count is 0 and nothing is added to either sum.
QStringList frmStockValuationReport::TotalTexts() const
{
    Currency quantity, value;
    for (const mdlStockValuation::Row& row : m_rows) {
        quantity += row.quantity;
        value += row.Value();
    }
    return {QStringLiteral("Items: %1").arg(m_rows.size()),
            QStringLiteral("Total Qty: ") + mdlInventoryPolicy::QuantityText(quantity),
            QStringLiteral("Total Stock Value: ") + value.Format()};
}

// Uses the rows already loaded; the filters are not read again for the file.
QStringList frmStockValuationReport::CsvLines() const
{
    return mdlStockValuation::CsvLines(m_rows);
}
