#pragma once
// Member ID cards: a family's active members with a check box each, printed as one page
// of cards, either the checked members or the whole family.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmVCIDCard : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCIDCard(QWidget* parent = nullptr);

private:
    QWidget* BuildSelector(QWidget* parent);
    void LoadMembers();
    void PrintSelected();
    void PrintAll();

    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtFamilySearch = nullptr;
    QCheckBox* chkAdultsOnly = nullptr;
    QPushButton* cmdLoad = nullptr;
    QTreeWidget* lvwMembers = nullptr;
    QPushButton* cmdPrintSelected = nullptr;
    QPushButton* cmdPrintAll = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSelectNone = nullptr;
};
