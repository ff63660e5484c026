/*
 * Declares a filtered report whose overrides supply rows, totals and CSV lines.
 */
#pragma once
// Products ranked by revenue, quantity, margin or margin percentage over a period.
#include "frmFilteredReport.h"
#include "reports/mdlTopSelling.h"

class QComboBox;
class QDateEdit;

class frmTopSellingReport : public frmFilteredReport {
    Q_OBJECT
public:
    explicit frmTopSellingReport(QWidget* parent = nullptr);

protected:
    bool LoadRows(QString* error) override;
    QList<QStringList> ShownRows() const override;
    QStringList TotalTexts() const override;
    QStringList CsvLines() const override;

private:
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cboSortBy = nullptr;
    QComboBox* cboTopN = nullptr;
    // Filled through LoadRows and read by the three const methods, so list, totals and export
    // share one load.
    QList<mdlTopSelling::Row> m_rows;
};
