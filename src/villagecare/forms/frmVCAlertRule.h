#pragma once
// The tenant's Village Care alert rules: which checks of the alert engine run, with
// which threshold and severity. A rule's code picks its check and never changes.
#include "widgets/GuardedForm.h"
#include "widgets/RecordCommands.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmVCAlertRule : public GuardedForm, public RecordCommands {
    Q_OBJECT
public:
    explicit frmVCAlertRule(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;

private:
    QWidget* BuildEditor(QWidget* parent);
    void LoadRules();
    void LoadRule(QTreeWidgetItem* item);
    void FillCodeFromType();
    void ToggleActive();

    int mRuleID = 0;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cmbType = nullptr;
    QLineEdit* txtThreshold = nullptr;
    QComboBox* cmbSeverity = nullptr;
    QCheckBox* chkActive = nullptr;
    QLineEdit* txtDescription = nullptr;
    QTreeWidget* lvwData = nullptr;
};
