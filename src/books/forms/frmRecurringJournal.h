/*
 * Declares a guarded form that pairs an entry area, with one debit and one credit account and an
 * amount for each, with a list of templates. Its widgets are plain pointers that start null, so
 * none may be used before the code that builds it has run.
 */
#pragma once
// Workspace form: templates of journals that repeat, the posting of every template that
// has fallen due, and deactivation.
#include "widgets/GuardedForm.h"

// Forward declarations are enough for pointer members; source that calls into these widgets must
// include their Qt headers.
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmRecurringJournal : public GuardedForm {
    Q_OBJECT
public:
    explicit frmRecurringJournal(QWidget* parent = nullptr);

private:
    void BuildEntryFrame();
    void BuildListFrame();
    void Load();
    bool FillAccountCombos();
    void LoadRecurringList();
    void SaveTemplate();
    void GenerateDue();
    void Deactivate();
    void ClearEntry();

    QGroupBox* fraMain = nullptr;
    QLabel* lblInfo = nullptr;
    QGroupBox* fraEntry = nullptr;
    QGroupBox* fraList = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cmbFreq = nullptr;
    QDateEdit* dtpNextDue = nullptr;
    QLineEdit* txtNarration = nullptr;
    QComboBox* cmbDrAcc = nullptr;
    QLineEdit* txtDrAmt = nullptr;
    QComboBox* cmbCrAcc = nullptr;
    QLineEdit* txtCrAmt = nullptr;
    QPushButton* cmdSaveTemplate = nullptr;
    QTreeWidget* lvwTemplates = nullptr;
    QPushButton* cmdGenerateDue = nullptr;
    QPushButton* cmdDeactivate = nullptr;
};
