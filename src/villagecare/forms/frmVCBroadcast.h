#pragma once
// "Mass SMS / Email Broadcast": one message for a group of families, stored as a draft
// or sent at once, over the history of the tenant's last 50 broadcasts.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
namespace mdlVCBroadcast {
struct Draft;
}

class frmVCBroadcast : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCBroadcast(QWidget* parent = nullptr);

private:
    QWidget* BuildCompose(QWidget* parent);
    void LoadTargetFilter();
    void RefreshRecipientCount();
    void LoadBroadcastHistory();
    mdlVCBroadcast::Draft TypedDraft() const;
    QString TargetTypeCode() const;
    void SaveDraft();
    void SendNow();

    QLineEdit* txtTitle = nullptr;
    QComboBox* cmbChannel = nullptr;
    QComboBox* cmbTargetType = nullptr;
    QComboBox* cmbTargetFilter = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QLabel* lblRecipients = nullptr;
    QPushButton* cmdSaveDraft = nullptr;
    QPushButton* cmdSendNow = nullptr;
    QProgressBar* prgSend = nullptr;
    QTreeWidget* lvwHistory = nullptr;
};
