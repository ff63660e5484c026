#pragma once
// QUOTATION LIST / SALES ORDER LIST: the newest 500 documents of one type in a period,
// opened, started anew or converted one step along quotation -> sales order -> tax
// invoice on the sales invoice screen. `mDocType` (form state) chooses the list.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmQuotationList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmQuotationList(QWidget* parent = nullptr);

    QString mDocType;

private:
    QWidget* BuildFilter(QWidget* parent);
    void LoadList();
    int SelectedID(const QString& noSelection);
    void OpenSelected();
    void Convert();

    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cboStatus = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvQuotations = nullptr;
    QLabel* lblSummary = nullptr;
};
