/*
 * Adds a period, a sort order and a row limit to the filter row of frmFilteredReport and supplies
 * the result it shows. LoadRows turns the filters into a mdlTopSelling request and has the answer
 * stored in m_rows; the screen rows, the totals and the CSV lines are all derived from that list,
 * so they describe the same load.
 */
#include "frmTopSellingReport.h"
#include "inventory/mdlInventoryPolicy.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QDateEdit>

using namespace NamedControls;

namespace {

VORN_REGISTER_FORM(frmTopSellingReport);

} // namespace

frmTopSellingReport::frmTopSellingReport(QWidget* parent)
    : frmFilteredReport(
          {"frmTopSellingReport",
           QStringLiteral("Top-Selling Products Report"),
           QStringLiteral("Top-Selling Products Report"),
           QStringLiteral("Top-selling products by quantity, revenue, or margin within a date range."),
           QStringLiteral("TOP_SELLING"),
           {{QStringLiteral("#"), 500},
            {QStringLiteral("Code"), 1400},
            {QStringLiteral("Product Name"), 3600},
            {QStringLiteral("Category"), 1800},
            {QStringLiteral("Qty Sold"), 1200, true},
            {QStringLiteral("Revenue"), 1500, true},
            {QStringLiteral("Cost"), 1500, true},
            {QStringLiteral("Margin"), 1500, true},
            {QStringLiteral("Margin %"), 1100, true}},
           {{"lblTotalProducts", QStringLiteral("Products: 0")},
            {"lblTotalQty", QStringLiteral("Total Qty: 0")},
            {"lblTotalRevenue", QStringLiteral("Total Revenue: 0.00")}},
           QStringLiteral("Close"),
           QStringLiteral("TopSelling")},
          parent)
{
    QWidget* band = FilterRow()->parentWidget();
    const QDate today = QDate::currentDate();
    // Thirty days back from today, so a report opened on 31 May starts at 1 May.
    dtpFrom = MakeDatePicker(band, "dtpFrom", today.addDays(-30));
    dtpTo = MakeDatePicker(band, "dtpTo", today);
    // The captions must keep the order of kSorts in LoadRows, which picks the sort by index.
    cboSortBy = MakeChoice(band, "cboSortBy",
                           {QStringLiteral("Revenue"), QStringLiteral("Quantity"), QStringLiteral("Margin (Profit)"),
                            QStringLiteral("Margin %")});
    cboTopN = MakeChoice(band, "cboTopN",
                         {QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100"),
                          QStringLiteral("All")});
    cboTopN->setCurrentIndex(1);
    const std::tuple<const char*, const char*, QWidget*> filters[] = {{"lblFrom", "From:", dtpFrom},
                                                                      {"lblTo", "To:", dtpTo},
                                                                      {"lblSortBy", "Sort By:", cboSortBy},
                                                                      {"lblTopN", "Top:", cboTopN}};
    // Label and control go in alternately from position 0, so the eight widgets stand ahead of
    // whatever the row already holds.
    int at = 0;
    for (const auto& [label, caption, control] : filters) {
        FilterRow()->insertWidget(at++, MakeLabel(band, label, QString::fromLatin1(caption)));
        FilterRow()->insertWidget(at++, control);
    }
    // Comes last because LoadRows uses the four filter controls without a null test.
    Start(QStringLiteral("REPORTS_VIEW"));
}

bool frmTopSellingReport::LoadRows(QString* error)
{
    static const mdlTopSelling::SortBy kSorts[] = {mdlTopSelling::SortBy::Revenue, mdlTopSelling::SortBy::Quantity,
                                                   mdlTopSelling::SortBy::Margin,
                                                   mdlTopSelling::SortBy::MarginPercent};
    const int sort = cboSortBy->currentIndex();
    const QString top = cboTopN->currentText();
    // An index outside 0 to 3, such as -1 for no selection, falls back to revenue. The limit
    // travels as a number, "25" as 25, and "All" as 0.
    return mdlTopSelling::Load({dtpFrom->date(), dtpTo->date(), sort >= 0 && sort < 4 ? kSorts[sort] : kSorts[0],
                                top == QLatin1String("All") ? 0 : top.toInt()},
                               &m_rows, error);
}

QList<QStringList> frmTopSellingReport::ShownRows() const
{
    QList<QStringList> shown;
    for (const mdlTopSelling::Row& row : m_rows)
        shown << mdlTopSelling::Shown(row);
    return shown;
}

QStringList frmTopSellingReport::TotalTexts() const
{
    // Sums run over m_rows alone, so the figures describe the rows loaded under the chosen limit.
    // Quantity is added up as Currency too, but shown through QuantityText instead of Format.
    Currency quantity, revenue;
    for (const mdlTopSelling::Row& row : m_rows) {
        quantity += row.quantity;
        revenue += row.revenue;
    }
    return {QStringLiteral("Products: %1").arg(m_rows.size()),
            QStringLiteral("Total Qty: ") + mdlInventoryPolicy::QuantityText(quantity),
            QStringLiteral("Total Revenue: ") + revenue.Format()};
}

QStringList frmTopSellingReport::CsvLines() const
{
    // Built from the rows themselves, not from the texts of ShownRows.
    return mdlTopSelling::CsvLines(m_rows);
}
