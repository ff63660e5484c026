#pragma once
// What the member transfer screen shows: the member with its current family, and the
// member's earlier transfers.
#include <QDate>
#include <QList>
#include <QString>

namespace mdlVCTransferInfo {

struct TransferSource {
    int memberID = 0;
    int familyID = 0;
    QString fullName;
    QString nic;            // "-" when none is stored
    QString relationToHead; // "-" when none is stored
    bool isHead = false;
    QString tokenNo;
    QString familyName;
    QString addressLine;
    QString areaName;
    QString streetName;
};

// A member of one of the tenant's families; false when there is none (`error` set only
// when it could not be read).
bool LoadTransferSource(int memberID, TransferSource* source, QString* error);

struct TransferRow {
    QDate transferDate;
    QString fromToken; // "" when that family is gone
    QString toToken;
    QString reason;
    QString approvedBy; // the user's full name; "" when there is none
};

// The tenant's transfers of the member, newest transfer date first.
bool LoadTransferHistory(int memberID, QList<TransferRow>* rows, QString* error);

} // namespace mdlVCTransferInfo
