#pragma once
// Opens a cashier shift on a terminal with the counted float. The caller sets mTerminalID,
// execs the dialog and reads mResultConfirmed and mShiftID.
#include "frmPOSDialog.h"

class QLabel;
class QLineEdit;

class frmPOSOpenDrawer : public frmPOSDialog {
    Q_OBJECT
public:
    explicit frmPOSOpenDrawer(QWidget* parent = nullptr);

    int mTerminalID = 0;
    int mShiftID = 0;
    bool mResultConfirmed = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OpenDrawer();

    QLabel* lblTerminalInfo = nullptr;
    QLineEdit* txtOpeningCash = nullptr;
};
