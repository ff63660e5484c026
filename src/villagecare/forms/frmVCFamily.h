#pragma once
// Family registration: the family's header, its members (fraVCMembers) and attached
// documents, the printed registration form, its status and its cancellation.
#include "widgets/GuardedForm.h"
#include "widgets/RecordCommands.h"

class AttachmentFrame;
class fraVCMembers;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

class frmVCFamily : public GuardedForm, public RecordCommands {
    Q_OBJECT
public:
    explicit frmVCFamily(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;

    // Shows one of the tenant's families; 0 changes nothing, an unknown id says
    // "Family not found." and keeps what was shown.
    Q_INVOKABLE void LoadByID(int familyID);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildBottom(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void LoadStreets(int streetID = 0);
    void ShowStatusBadge(const QString& status);
    bool HasFamily();
    void PrintRegForm();
    void ChangeStatus();
    void CancelFamily();

    int mFamilyID = 0;

    QLineEdit* txtToken = nullptr;
    QLineEdit* txtFamilyName = nullptr;
    QDateEdit* dtpRegisteredDate = nullptr;
    QComboBox* cmbArea = nullptr;
    QComboBox* cmbStreet = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtContact = nullptr;
    QLineEdit* txtAltContact = nullptr;
    QLineEdit* txtMonthlyCharge = nullptr;
    QCheckBox* chkExempt = nullptr;
    QLineEdit* txtExemptReason = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblStatusBadge = nullptr;
    fraVCMembers* m_members = nullptr;
    AttachmentFrame* m_attachments = nullptr;
};
