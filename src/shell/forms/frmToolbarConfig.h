#pragma once
// The user chooses and orders their own toolbar buttons; the main frame shows the
// saved choice from the next login on.
#include "widgets/GuardedForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmToolbarConfig : public GuardedForm {
    Q_OBJECT
public:
    explicit frmToolbarConfig(QWidget* parent = nullptr);

private:
    void BuildControls();
    void Load();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void MoveSelected(int step);
    void cmdSave_Click();
    void cmdReset_Click();

    QGroupBox* fraMain = nullptr;
    QGroupBox* fraLeft = nullptr;
    QTreeWidget* lvwAvailable = nullptr;
    QGroupBox* fraButtons = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QGroupBox* fraRight = nullptr;
    QTreeWidget* lvwToolbar = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QLabel* lblHint = nullptr;
};
