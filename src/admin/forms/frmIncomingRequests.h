#pragma once
// INCOMING PARTY REQUESTS: the tenant's portal requests by status and module; an open one
// is approved or rejected, a decided one shows its details. Below them, the portal payments
// awaiting verification.
#include "widgets/GuardedForm.h"
#include <QHash>
#include <utility>

class QComboBox;
class fraPortalPayments;
class QPushButton;
class QTreeWidget;

class frmIncomingRequests : public GuardedForm {
    Q_OBJECT
public:
    explicit frmIncomingRequests(QWidget* parent = nullptr);

private:
    void LoadIncomingRequests();
    void ReviewRequest();
    void ShowRequestDetails(int requestId);
    void DecideRequest(int requestId, bool approve);

    QComboBox* cmbStatus = nullptr;
    QComboBox* cmbModule = nullptr;
    QPushButton* cmdLoad = nullptr;
    QTreeWidget* lvwRequests = nullptr;
    fraPortalPayments* fraPayments = nullptr;
    // The notes of a decision (request, approve) that did not happen, offered again at the next try.
    QHash<std::pair<int, bool>, QString> m_untakenNotes;
};
