#include "frmReorderAlerts.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlReorderAlertsCsv.h"
#include "services/mdlCsvExport.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QHBoxLayout>

namespace {

VORN_REGISTER_FORM(frmReorderAlerts);

QString Whole(const Currency& quantity)
{
    return mdlInventoryPolicy::QuantityText(quantity.Round(0, Currency::Rounding::HalfAwayFromZero));
}

} // namespace

frmReorderAlerts::frmReorderAlerts(QWidget* parent)
    : frmStockReport({"frmReorderAlerts", QStringLiteral("Reorder Alerts"), QStringLiteral("REORDER ALERTS"),
                      QStringLiteral("Products at or below reorder level. Adjust the level on Product Master."),
                      "lvAlerts",
                      {{QStringLiteral("Code"), 1500},
                       {QStringLiteral("Product Name"), 4000},
                       {QStringLiteral("On Hand"), 1200},
                       {QStringLiteral("Reorder Level"), 1400},
                       {QStringLiteral("Min Stock"), 1200},
                       {QStringLiteral("Shortage"), 1300}},
                      2, "lblCount", QStringLiteral("0 alerts")},
                     parent)
{
    auto* cmdExport = NamedControls::MakeButton(this, "cmdExport", QStringLiteral("Export CSV"));
    ButtonRow()->insertWidget(1, cmdExport);
    connect(cmdExport, &QPushButton::clicked, this, [this] {
        mdlCsvExport::ExportAndTell(!mAlerts.isEmpty(),
                                    [this](QString* error) { return mdlReorderAlertsCsv::Export(mAlerts, error); });
    });
    Start(QStringLiteral("STOCKLEVEL_REPORT"));
}

void frmReorderAlerts::LoadReport()
{
    QString error;
    if (!mdlStockAging::GetReorderAlerts(&mAlerts, &error)) {
        ShowNothing();
        return;
    }
    QList<std::pair<int, QStringList>> rows;
    rows.reserve(mAlerts.size());
    for (const mdlStockAging::AlertRow& a : mAlerts)
        rows.append({a.productID,
                     {a.code, a.name, mdlInventoryPolicy::QuantityText(a.onHand), Whole(a.reorder), Whole(a.minStock),
                      mdlInventoryPolicy::QuantityText(a.Shortage())}});
    Fill(rows, QStringLiteral("%1 alert(s)").arg(rows.size()));
}
