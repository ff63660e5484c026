#pragma once
// The welfare flags of one member: loaded with the member's birth date, age and marital
// status, saved back as changed.
#include "villagecare/mdlVCWelfare.h"
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;

class frmVCWelfareStatus : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCWelfareStatus(QWidget* parent = nullptr);

private:
    QWidget* BuildEntry(QWidget* parent);
    mdlVCWelfare::Flags ShownFlags() const;
    void LoadMember();
    void SaveTags();

    int mLoadedID = 0;
    mdlVCWelfare::Flags mLoadedFlags{};
    QComboBox* cmbMember = nullptr;
    QList<QCheckBox*> mFlagBoxes;
    QLabel* lblBirthInfo = nullptr;
    QLabel* lblAgeInfo = nullptr;
    QLabel* lblStatusInfo = nullptr;
};
