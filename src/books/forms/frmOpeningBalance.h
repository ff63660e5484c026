#pragma once
// Workspace form: the opening balance of any account head, posted as a pair against the
// opening equity head, with every pair posted so far and the totals of both sides.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmOpeningBalance : public GuardedForm {
    Q_OBJECT
public:
    explicit frmOpeningBalance(QWidget* parent = nullptr);

private:
    void BuildEntry(QWidget* frame);
    void InstallFieldHooks();
    void LoadAccounts();
    void LoadList();
    void Post();

    QComboBox* cmbAccount = nullptr;
    QComboBox* cmbType = nullptr;
    QDateEdit* dtDate = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtNarration = nullptr;
    QTreeWidget* lvwEntries = nullptr;
    QLabel* lblSummary = nullptr;
};
