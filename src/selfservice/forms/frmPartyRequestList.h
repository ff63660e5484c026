#pragma once
// MY REQUESTS: every request of the signed-in party with its status and decision date.
#include "frmPortalForm.h"

class frmPartyRequestList : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyRequestList(QWidget* parent = nullptr);

private:
    void LoadMyRequests();

    QTreeWidget* lvwMain = nullptr;
};
