/*
 * Turns the aging rows from mdlStockAging into text cells for the shared report form. The
 * constructor hands the base its titles and columns and then starts it under the view right;
 * LoadReport runs at that start and again on each refresh.
 */
#include "frmStockAging.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlStockAging.h"
#include "widgets/FormRegistry.h"

namespace {

VORN_REGISTER_FORM(frmStockAging);

} // namespace

frmStockAging::frmStockAging(QWidget* parent)
    : frmStockReport({"frmStockAging", QStringLiteral("Stock Aging Report"), QStringLiteral("STOCK AGING REPORT"),
                      QStringLiteral("Days since last stock-in per product. Use to spot slow-moving items."),
                      "lvAging",
                      {{QStringLiteral("Code"), 1500},
                       {QStringLiteral("Product Name"), 4500},
                       {QStringLiteral("On Hand"), 1300},
                       {QStringLiteral("Last Stock-In"), 1800},
                       {QStringLiteral("Days Old"), 1200},
                       {QStringLiteral("Bucket"), 900}},
                      2, "lblCount", QStringLiteral("0 products")},
                     parent)
{
    // Start calls the virtual LoadReport, which reaches this class's version because the base is
    // complete by now; called from the base constructor it would not.
    Start(QStringLiteral("STOCKLEVEL_REPORT"));
}

void frmStockAging::LoadReport()
{
    QList<mdlStockAging::AgingRow> aging;
    QString error;
    if (!mdlStockAging::GetStockAging(&aging, &error)) {
        ShowNothing();
        return;
    }
    QList<std::pair<int, QStringList>> rows;
    rows.reserve(aging.size());
    // The cells follow the column order given to the base, where right alignment begins at index
    // 2, On Hand.
    for (const mdlStockAging::AgingRow& a : aging)
        rows.append({a.productID,
                     {a.code, a.name, mdlInventoryPolicy::QuantityText(a.onHand),
                      a.lastIn.isValid() ? a.lastIn.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("(none)"),
                      QString::number(a.daysOld), mdlStockAging::Bucket(a.daysOld)}});
    Fill(rows, QStringLiteral("%1 product(s)").arg(rows.size()));
}
