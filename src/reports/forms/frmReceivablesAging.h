#pragma once
// Workspace form: aged receivables by customer at a typed cutoff day, in the buckets
// 0-30, 31-60, 61-90, 91-120 and over 120 days, with totals and CSV export. It loads when
// it opens and on Load (F5); a customer with anything over 120 days is shown in red.
#include "reports/mdlReceivablesAging.h"
#include "widgets/GuardedForm.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmReceivablesAging : public GuardedForm {
    Q_OBJECT
public:
    explicit frmReceivablesAging(QWidget* parent = nullptr);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildTotals(QWidget* parent);
    void LoadAging();
    void ExportCsv();
    bool OnPreviewKey(QKeyEvent* event);

    mdlReceivablesAging::Aging m_aging; // the one on screen
    QLineEdit* txtCutoff = nullptr;
    QLabel* lblCount = nullptr;
    QTreeWidget* lvAging = nullptr;
    QLabel* lblTotals = nullptr;
};
