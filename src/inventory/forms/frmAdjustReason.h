#pragma once
// Stock Adjustment Reasons: the tenant's reasons with their direction, added, changed
// and deleted (made inactive) from one editor above the list.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

class frmAdjustReason : public GuardedForm {
    Q_OBJECT
public:
    explicit frmAdjustReason(QWidget* parent = nullptr);

private:
    QWidget* BuildEditor(QWidget* parent);
    void LoadReasons();
    void PickRow();
    void AddReason();
    void UpdateReason();
    void DeleteReason();
    void ClearReasonEditor();
    // Reloads and clears after a write; shows the refusal or error otherwise.
    void AfterWrite(bool written, const QString& message);

    int mReasonID = 0;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cboDirection = nullptr;
    QTreeWidget* lvReasons = nullptr;
};
