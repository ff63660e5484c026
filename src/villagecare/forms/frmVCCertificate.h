/*
 * Declares a form whose handlers share no data but the controls themselves: each reads the current
 * selection when it runs, so the order in which the combos are refilled matters.
 */
#pragma once
// Certificates of a family's members: issue one of the four types and print it, or print
// again one of the latest issued.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmVCCertificate : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCCertificate(QWidget* parent = nullptr);

private:
    QWidget* BuildInputs(QWidget* parent);
    QString SelectedCertType() const;
    void FamilyChosen(int index);
    void LoadChoices();
    void LifeEventChosen(int index);
    void LoadLifeEvents();
    void LoadIssuedGrid();
    void Issue();
    void Reprint();
    void VoidSelected();
    void ClearIssueInputs();

    // Item data 1 to 4 stands for the type; SelectedCertType translates it.
    QComboBox* cmbCertType = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbMember = nullptr;
    QComboBox* cmbLifeEvent = nullptr;
    QLineEdit* txtRequestedBy = nullptr;
    QLineEdit* txtPurpose = nullptr;
    QDateEdit* dtValidUntil = nullptr;
    QLineEdit* txtFee = nullptr;
    QDateEdit* dtFeeDate = nullptr;
    QComboBox* cmbPaymentMethod = nullptr;
    QPushButton* cmdIssue = nullptr;
    // Each row carries its certificate ID in column 0 under Qt::UserRole.
    QTreeWidget* lvwIssued = nullptr;
    QPushButton* cmdReprint = nullptr;
    QPushButton* cmdVoid = nullptr;
};
