#pragma once
// The user hides the tree-menu entries they do not need; the main frame leaves them
// out from the next login on.
#include "widgets/GuardedForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmMenuConfig : public GuardedForm {
    Q_OBJECT
public:
    explicit frmMenuConfig(QWidget* parent = nullptr);

private:
    void BuildControls();
    void Load();
    void lvwMenuItems_ItemCheck(QTreeWidgetItem* item, int column);
    void cmdSave_Click();
    void cmdReset_Click();

    QGroupBox* fraMain = nullptr;
    QGroupBox* fraList = nullptr;
    QTreeWidget* lvwMenuItems = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QLabel* lblHint = nullptr;
};
