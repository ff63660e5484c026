#pragma once
// The sale screen's own state: its terminal, the sale's customer and a pending loyalty
// redemption, valued for the cart it was chosen on.
#include "core/db/Currency.h"
#include <QString>

struct POSSaleState {
    int terminalID = 0;
    int shiftID = 0; // the open shift the screen sells into; 0 when none is asked for
    int customerID = 0; // 0: walk-in; every change is copied to mdlPOS::gPOSCustomerID
    QString customerName;
    int redeemPoints = 0;
    Currency redeemValue;
    QString redeemMode;

    bool HasRedemption() const { return redeemPoints > 0 && redeemValue > Currency(); }
    void DropRedemption()
    {
        redeemPoints = 0;
        redeemValue = {};
        redeemMode.clear();
    }
};
