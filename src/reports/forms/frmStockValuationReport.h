/*
 * Declares the stock valuation window, which adds category, branch and zero-stock filters to the
 * shared report and answers its overrides from one loaded list.
 */
#pragma once
// The tenant's active products with their on-hand stock valued at cost.
#include "frmFilteredReport.h"
#include "reports/mdlStockValuation.h"

class QCheckBox;
class QComboBox;

class frmStockValuationReport : public frmFilteredReport {
    Q_OBJECT
public:
    explicit frmStockValuationReport(QWidget* parent = nullptr);

protected:
    bool LoadRows(QString* error) override;
    QList<QStringList> ShownRows() const override;
    QStringList TotalTexts() const override;
    QStringList CsvLines() const override;

private:
    QComboBox* cboCategory = nullptr;
    QComboBox* cboBranch = nullptr;
    QCheckBox* chkShowZero = nullptr;
    // Filled by LoadRows; the three const overrides only read it.
    QList<mdlStockValuation::Row> m_rows;
};
