#pragma once
// Reference types whose receipts (or payments) an area above receipts saves: a document
// of such a type names that area's documents in its reference box, and the area saves it
// with them in its own transaction. The area registers its type for one kind from its own
// .cpp; the entry screen of that kind offers the registered types and hands such a
// document over, so receipts never include the area.
#include "receipts/mdlMoneyDoc.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace mdlReceiptReferenceTypes {

struct Handler {
    // Saves a new document for the documents named by `reference`: its id, or 0 with
    // `message` set (empty when the save showed why).
    std::function<int(const mdlMoneyDoc::Header& header, const mdlPaymentLine::PaymentLines& lines,
                      const QString& reference, QString& message)>
        save;
    // The reference box's text for a stored document of the type.
    std::function<QString(int receiptId)> shownReference;
    // What the clerk is asked before such a receipt of `total` is saved (a receipt above
    // what the documents owe ...); empty: nothing to ask. None: never asks.
    std::function<QString(int partyId, Currency total, const QString& reference)> question;
};

// The types registered for the kind, in the order they were registered.
QStringList Types(mdlMoneyDoc::Kind kind);
// The type's handler for the kind; nullptr when no area registered it.
const Handler* Find(mdlMoneyDoc::Kind kind, const QString& referenceType);

struct Registrar {
    Registrar(const QString& referenceType, Handler handler, mdlMoneyDoc::Kind kind = mdlMoneyDoc::Kind::Receipt);
};

} // namespace mdlReceiptReferenceTypes
