#pragma once
// Price Groups: the tenant's customer price groups with an editor, and the product rules
// (special price, discount % or amount) of the group chosen in the list.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QLineEdit;
class QTreeWidget;

class frmPriceGroup : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPriceGroup(QWidget* parent = nullptr);

private:
    QWidget* BuildGroupEditor(QWidget* parent);
    QWidget* BuildRules(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void LoadGroups();
    void LoadRules();
    void ChooseGroupForRules();
    void OpenGroup();
    void SaveGroup();
    void ClearGroupEditor();
    void DeactivateGroup();
    void PickRuleProduct();
    void OpenRule();
    void SaveRule();
    void RemoveRule();
    void ClearRuleEditor();
    void ShowAsLookOnly(const QString& why);

    int mEditGroupID = 0;
    int mRulesGroupID = 0;
    int mRuleProductID = 0;
    int mEditRuleID = 0;
    QTreeWidget* lvGroups = nullptr;
    QTreeWidget* lvRules = nullptr;
    QWidget* fraRules = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtDefDisc = nullptr;
    QLineEdit* txtPriority = nullptr;
    QCheckBox* chkActive = nullptr;
    QLineEdit* txtRuleProduct = nullptr;
    QLineEdit* txtRulePrice = nullptr;
    QLineEdit* txtRuleDisc = nullptr;
    QLineEdit* txtRuleAmt = nullptr;
    QPushButton* cmdPickProduct = nullptr;
    QList<QWidget*> mCommands; // what changes groups and rules: hidden from a role that may only look
    QList<QLineEdit*> mEntries;
    QHBoxLayout* mFooterRow = nullptr;
    bool mMayChange = true;
};
