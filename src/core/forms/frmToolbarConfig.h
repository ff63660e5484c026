#pragma once
// The user chooses and orders their own toolbar buttons; the main frame shows the
// saved choice from the next login on.
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmToolbarConfig : public QWidget {
    Q_OBJECT
public:
    explicit frmToolbarConfig(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void Load();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void MoveSelected(int step);
    void cmdSave_Click();
    void cmdReset_Click();

    bool m_allowed = false;
    QLabel* lblFormCaption = nullptr;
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
