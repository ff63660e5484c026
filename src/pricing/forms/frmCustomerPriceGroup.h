#pragma once
// Assign Customer to Price Group: the tenant's customers with their group, searched and
// filtered, one placed in a group (or taken out) at a time. The party master sets
// mCustomerID in the form's state before showing it.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmCustomerPriceGroup : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomerPriceGroup(QWidget* parent = nullptr);

private:
    QWidget* BuildSearch(QWidget* parent);
    QWidget* BuildAssign(QWidget* parent);
    void LoadGroupCombos();
    void LoadCustomers();
    bool SelectCustomerInList(int partyID);
    void ChooseCustomer();
    void SaveAssignment();
    void ManageGroups();

    int mSelectedCustomerID = 0;
    QLineEdit* txtSearch = nullptr;
    QComboBox* cboFilterGroup = nullptr;
    QTreeView* lvCustomers = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblSelectedCust = nullptr;
    QComboBox* cboGroup = nullptr;
};
