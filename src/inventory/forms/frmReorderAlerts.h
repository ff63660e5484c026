#pragma once
// Reorder Alerts: the products at or below their reorder level at the login branch,
// biggest shortage first, with a CSV export.
#include "frmStockReport.h"
#include "inventory/mdlStockAging.h"

class frmReorderAlerts : public frmStockReport {
    Q_OBJECT
public:
    explicit frmReorderAlerts(QWidget* parent = nullptr);
    void LoadReport() override;

private:
    QList<mdlStockAging::AlertRow> mAlerts;
};
