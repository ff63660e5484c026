#pragma once
// Moves one member to another family of the tenant with a date and a reason, and shows
// the member's earlier transfers. A member comes from the family form's member list.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCMemberTransfer : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCMemberTransfer(QWidget* parent = nullptr);

    // Shows the member (one of the tenant's), its family and history; 0 changes nothing.
    Q_INVOKABLE void LoadForMember(int memberID);

private:
    QWidget* BuildSource(QWidget* parent);
    QWidget* BuildDestination(QWidget* parent);
    void LoadDestinationCombo(const QString& searchText);
    void LoadTransferHistory();
    void ExecuteTransfer();
    void CreateNewFamily();

    int mMemberID = 0;
    int mFromFamilyID = 0;

    QLabel* lblMemberInfo = nullptr;
    QLabel* lblFromToken = nullptr;
    QLabel* lblFromAddress = nullptr;
    QLabel* lblFromMembers = nullptr;
    QLineEdit* txtDestSearch = nullptr;
    QComboBox* cmbDestFamily = nullptr;
    QDateEdit* dtpTransferDate = nullptr;
    QLineEdit* txtReason = nullptr;
    QTreeWidget* lvwHistory = nullptr;
};
