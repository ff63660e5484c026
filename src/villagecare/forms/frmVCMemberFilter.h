#pragma once
// The members of the community by age band, gender, role, member and family status, area
// and street, a searched text and the assets they hold; six presets; the CSV export of the
// last search.
#include "villagecare/mdlVCMemberFilter.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCMemberFilter : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCMemberFilter(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildPresets(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void LoadStreetChoices(int areaID);
    bool ReadCriteriaFromForm(MemberFilterCriteria* criteria, QString* error) const;
    void ShowCriteriaOnForm(const MemberFilterCriteria& criteria);
    void ApplyFilter();
    void Reset();
    void ExportCsv();

    MemberFilterCriteria mAppliedCriteria;
    QLineEdit* txtAgeFrom = nullptr;
    QLineEdit* txtAgeTo = nullptr;
    QComboBox* cmbGender = nullptr;
    QComboBox* cmbHead = nullptr;
    QComboBox* cmbMemberActive = nullptr;
    QComboBox* cmbFamilyStatus = nullptr;
    QComboBox* cmbArea = nullptr;
    QComboBox* cmbStreet = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QComboBox* cmbAssetCategory = nullptr;
    QLineEdit* txtAssetName = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblFooter = nullptr;
};
