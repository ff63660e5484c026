#pragma once
// One status move of a purchase order of the signed-in tenant, the right test, the
// guarded update and its audit row together.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mdlPurchaseStatus {

struct StatusMove {
    int purchaseOrderID = 0;
    QStringList from; // the statuses the move starts from, upper-case
    QString to;
    QString byColumn;   // takes the user
    QString dateColumn; // takes the time; empty: none
    QString extraColumn; // one more value (the rejection reason); empty: none
    QVariant extraValue;
    QString auditAction;
    QString auditDescription;
    QString refusal;    // %1: the status found
    QString errorLabel; // before a database error
    QStringList keys;   // any one of them allows the move
    QString deniedText;
};

// True when the order moved; otherwise nothing is written and `message` says why.
bool MoveOrderStatus(const StatusMove& move, QString* message);

} // namespace mdlPurchaseStatus
