#pragma once
// "VILLAGE CARE - PARTY LIST": donors, beneficiaries or the families that are both, of all
// years or one of the last six, narrowed by a search, and the history of a chosen row.
#include "villagecare/mdlVCPartyList.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCPartyList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCPartyList(QWidget* parent = nullptr);

private:
    QWidget* BuildFilters(QWidget* parent);
    void FillYearCombo();
    void SetMode(mdlVCPartyList::Mode mode);
    void RefreshPartyList();
    void ViewDetail();

    mdlVCPartyList::Mode m_mode = mdlVCPartyList::Mode::Donors;
    QLineEdit* txtSearch = nullptr;
    QComboBox* cmbYear = nullptr;
    QTreeWidget* lvwData = nullptr;
    QTreeWidget* lvwDetail = nullptr;
    QLabel* lblFooter = nullptr;
};
