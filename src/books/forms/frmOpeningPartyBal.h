#pragma once
// Workspace form: opening receivables and payables of parties, posted one outstanding
// document at a time against the opening equity head, with the list of what was posted.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmOpeningPartyBal : public GuardedForm {
    Q_OBJECT
public:
    explicit frmOpeningPartyBal(QWidget* parent = nullptr);

private:
    void BuildEntry(QWidget* frame);
    void InstallFieldHooks();
    void LoadPartyCombo();
    void LoadExistingOpenings();
    void ShowTotals();
    void ClearEntry();
    void Post();
    bool OnPreviewKey(QKeyEvent* event);

    QComboBox* cmbDirection = nullptr;
    QComboBox* cmbParty = nullptr;
    QLineEdit* txtDocRef = nullptr;
    QLineEdit* txtAmount = nullptr;
    QDateEdit* dtDocDate = nullptr;
    QLineEdit* txtNarration = nullptr;
    QTreeWidget* lvOpen = nullptr;
    QLabel* lblTotals = nullptr;
};
