#pragma once
// A cart parked on its terminal as text, served again later exactly as it was held. The
// text keeps one line per cart line, "ProductID|Qty|Price|Disc%|Tax%", each ended by CR LF,
// then an item offer's share and a unit's code and factor where the line has them ("|5",
// "||BOX|100"); the quantity and price are in base units. A free line is held at price 0 and
// discount 100.
#include "pos/mdlPOSTypes.h"
#include <QDateTime>
#include <QList>

namespace mdlPOSHeldBill {

QString CartText(const QList<POSCartLine>& cart);

// Holding needs POSSALE_HOLD; resuming and deleting POSSALE_RESUME ("No permission").
// The new HoldBillID, the cart emptied; 0 with the cart as it was after "Cart is empty",
// "Terminal not found" (not the tenant's) or "HoldBill Error: ...". Codes are
// "HOLD-<terminal>-<yyyymmddhhmmss>", made unique within the tenant by a "-2", "-3", ...
// suffix.
int HoldBill(int terminalID, const QString& customerInfo);

// Replaces the cart by the bill's lines and deletes the bill (taken once, also when two
// programs resume it together). A line whose product is gone, or whose stock question is
// answered No, is left out after its message. False, the cart as it was, when the bill is
// not the tenant's any more or after "ResumeHeldBill Error: ...".
bool ResumeHeldBill(int holdBillID);

struct HeldBill {
    int id = 0;
    QString code;
    QString customerInfo;
    int items = 0;
    QDateTime created;
    QDateTime expiry;
};

// The terminal's bills not marked resumed, newest first; false with `error` on a failed query.
bool GetHeldBills(int terminalID, QList<HeldBill>* bills, QString* error);

bool DeleteHeldBill(int holdBillID, QString* error);

} // namespace mdlPOSHeldBill
