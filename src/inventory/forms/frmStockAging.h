#pragma once
// Stock Aging Report: the days since each product in stock at the login branch last
// received stock, oldest first, in age buckets.
#include "frmStockReport.h"

class frmStockAging : public frmStockReport {
    Q_OBJECT
public:
    explicit frmStockAging(QWidget* parent = nullptr);
    void LoadReport() override;
};
