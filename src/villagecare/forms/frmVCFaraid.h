#pragma once
// The inheritance calculator: the estate of a deceased person becomes a case, heirs
// are added one entry at a time and the net estate is shared among them. The form
// works on the case it created last; existing cases are not reopened.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmVCFaraid : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCFaraid(QWidget* parent = nullptr);

private:
    QWidget* BuildEstate(QWidget* parent);
    QWidget* BuildHeirEntry(QWidget* parent);
    void CreateCase();
    void AddHeir();
    void RemoveHeir();
    void Compute();
    void LoadHeirs();
    bool HasCase();

    int mCurrentFaraidID = 0;

    QLineEdit* txtDeceasedName = nullptr;
    QDateEdit* dtDeathDate = nullptr;
    QLineEdit* txtEstate = nullptr;
    QLineEdit* txtFuneral = nullptr;
    QLineEdit* txtDebts = nullptr;
    QLineEdit* txtWasiyya = nullptr;
    QPushButton* cmdCreateCase = nullptr;
    QLabel* lblNet = nullptr;
    QComboBox* cmbRelation = nullptr;
    QLineEdit* txtHeirName = nullptr;
    QLineEdit* txtHeirCount = nullptr;
    QPushButton* cmdAddHeir = nullptr;
    QPushButton* cmdRemoveHeir = nullptr;
    QPushButton* cmdCompute = nullptr;
    QLabel* lblCase = nullptr;
    QLabel* lblNote = nullptr;
    QTreeWidget* lvwHeirs = nullptr;
};
