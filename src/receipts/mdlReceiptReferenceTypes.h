#pragma once
// Reference types whose receipts an area above receipts saves: a receipt of such a type
// names that area's documents in its reference box, and the area saves the receipt with
// them in its own transaction. The area registers its type from its own .cpp; the
// receipt entry offers the registered types and hands such a receipt over, so receipts
// never include the area.
#include "receipts/mdlMoneyDoc.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace mdlReceiptReferenceTypes {

struct Handler {
    // Saves a new receipt for the documents named by `reference`: its id, or 0 with
    // `message` set (empty when the save showed why).
    std::function<int(const mdlMoneyDoc::Header& header, const mdlPaymentLine::PaymentLines& lines,
                      const QString& reference, QString& message)>
        save;
    // The reference box's text for a stored receipt of the type.
    std::function<QString(int receiptId)> shownReference;
    // What the clerk is asked before such a receipt of `total` is saved (a receipt above
    // what the documents owe ...); empty: nothing to ask. None: never asks.
    std::function<QString(int partyId, Currency total, const QString& reference)> question;
};

// The registered types, in the order they were registered.
QStringList Types();
// The type's handler; nullptr when no area registered it.
const Handler* Find(const QString& referenceType);

struct Registrar {
    Registrar(const QString& referenceType, Handler handler);
};

} // namespace mdlReceiptReferenceTypes
