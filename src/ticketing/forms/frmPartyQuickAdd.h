#pragma once
// A party made without leaving the screen that needs it, with its own account head;
// `RestrictType` ("SUPPLIER", "CUSTOMER" or "AGENT", any case) fixes its type.
#include "frmQuickAddBase.h"

class QCheckBox;

class frmPartyQuickAdd : public frmQuickAddBase {
    Q_OBJECT
public:
    explicit frmPartyQuickAdd(QWidget* parent = nullptr);

    QString RestrictType;
    int ResultPartyID = 0;

protected:
    void LoadLists() override;
    int SaveEntry() override;

private:
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QCheckBox* chkSupplier = nullptr;
    QCheckBox* chkCustomer = nullptr;
    QCheckBox* chkAgent = nullptr;
};
