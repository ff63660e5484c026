#pragma once
// Births, deaths, marriages, divorces and migrations of members, with the tenant's newest
// events below the entry; REMOVE takes back an event recorded by mistake.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTreeWidget;

class frmVCLifeEvent : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCLifeEvent(QWidget* parent = nullptr);

private:
    QWidget* BuildEntry(QWidget* parent);
    void LoadRecentEvents();
    void Save();
    void ClearEntry();
    void FillMembers();
    void RemoveSelected();

    QComboBox* cmbEventType = nullptr;
    QComboBox* cmbMember = nullptr;
    QDateEdit* dtEventDate = nullptr;
    QLineEdit* txtPlace = nullptr;
    QLineEdit* txtCause = nullptr;
    QComboBox* cmbRelatedMember = nullptr;
    QLineEdit* txtWitnesses = nullptr;
    QLineEdit* txtNotes = nullptr;
    QCheckBox* chkPrivate = nullptr;
    QTreeWidget* lvEvents = nullptr;
};
