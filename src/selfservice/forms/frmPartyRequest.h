#pragma once
// NEW REQUEST: a request of the signed-in party to the tenant, with optional item lines.
#include "frmPortalForm.h"
#include "selfservice/mdlPartyRequest.h"

class QComboBox;
class QPlainTextEdit;

class frmPartyRequest : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyRequest(QWidget* parent = nullptr);

private:
    void LoadTypes();
    void AddItem();
    void RemoveItem();
    void Submit();

    QComboBox* cmbModule = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbPriority = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QLineEdit* txtItem = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtPrice = nullptr;
    QTreeWidget* lvwItems = nullptr;
    QList<mdlPartyRequest::ItemLine> lines; // as listed
};
