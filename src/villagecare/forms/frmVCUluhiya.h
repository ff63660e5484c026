/*
 * Declares a guarded form whose handlers all work through one remembered animal id. Build methods
 * create the widgets, command handlers pass entries on to the uluhiya module, and Load methods
 * rebuild the lists from it.
 */
#pragma once
// Shared sacrificial animals: register an animal, pick it in the list, allocate its
// shares to families or outside parties, collect what a share still owes, record the meat
// handed out and mark it complete.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmVCUluhiya : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCUluhiya(QWidget* parent = nullptr);

private:
    QWidget* BuildRegistration(QWidget* parent);
    QWidget* BuildAllocation(QWidget* parent);
    QWidget* BuildDistribution(QWidget* parent);
    // Takes over a list made beforehand and returns the titled frame that now holds it.
    QWidget* ListFrame(QWidget* parent, const char* name, const QString& title, QTreeWidget* list);
    void InstallKeys();
    void Register();
    void SelectAnimal(QTreeWidgetItem* item);
    // Called on a click and after a reload, so the label also follows changed share counts.
    void ShowSelected(const QTreeWidgetItem* item);
    void Allocate();
    void SelectShare(QTreeWidgetItem* item);
    void CollectPayment();
    void Distribute();
    void Complete();
    void LoadAnimalsList();
    void LoadShares();
    void LoadDist();

    // Id of the animal last clicked; 0 means none. SelectAnimal is the one method that sets it,
    // and Allocate, Distribute and Complete do nothing to an animal while it is 0.
    int SelectedUluhiyaID = 0;

    // Null until the constructor and its Build methods assign them, so no handler may be connected
    // before that.
    QComboBox* cmbAnimalType = nullptr;
    QLineEdit* txtAnimalCode = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtWeight = nullptr;
    QDateEdit* dtEventDate = nullptr;
    QPushButton* cmdRegister = nullptr;
    QLabel* lblHint = nullptr;
    QTreeWidget* lvwAnimals = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtFamilySearch = nullptr;
    QLineEdit* txtPartyName = nullptr;
    QLineEdit* txtOnBehalfOf = nullptr;
    QLineEdit* txtShares = nullptr;
    QLineEdit* txtAmountPaid = nullptr;
    QComboBox* cmbPaymentMethod = nullptr;
    QDateEdit* dtPaidOn = nullptr;
    QPushButton* cmdAllocate = nullptr;
    QPushButton* cmdCollect = nullptr;
    QLabel* lblSelected = nullptr;
    QTreeWidget* lvwShares = nullptr;
    QLineEdit* txtRecipient = nullptr;
    QComboBox* cmbRecipientType = nullptr;
    QLineEdit* txtPortionKg = nullptr;
    QPushButton* cmdDistribute = nullptr;
    QPushButton* cmdComplete = nullptr;
    QTreeWidget* lvwDist = nullptr;
};
