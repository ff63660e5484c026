#pragma once
// Receipts (and payments) an area above receipts takes with a reference type of its own (a
// collection for a family's charges, a loan's repayment ...): the area registers, from its own
// .cpp, whom the receipt list names for such a receipt and what its cancellation undoes besides
// the ledger rows, and receipts run it (the undoing inside the cancellation's transaction), so
// receipts never include the area.
#include <QString>
#include <functional>

namespace mdlReceiptAreaTypes {

struct AreaType {
    // The name the receipt list shows in place of the receipt's party: an SQL expression over
    // the receipt's header, whose alias stands as %1; NULL falls back to the party's name.
    QString shownPartySql;
    // Why a receipt of the type cannot be cancelled (what it made that a cancellation cannot
    // take back); empty: it can. Asked before the question and again inside the transaction.
    std::function<QString(int documentId)> refusal;
    // What the cancellation undoes, the sentence the clerk is asked before the plain question
    // ("Cancel Receipt?"); empty: the plain question alone.
    std::function<QString(int documentId)> undoneText;
    // Undoes the area's part inside the cancellation's transaction. False with `error` set:
    // the cancellation is rolled back and `error` told.
    std::function<bool(int documentId, QString* error)> undo;
};

inline const QString kReceipts = QStringLiteral("RECEIPT");
inline const QString kPayments = QStringLiteral("PAYMENT");

// The type registered for documents of `documentType` (kReceipts, kPayments) of
// `referenceType`; nullptr when none.
const AreaType* Find(const QString& documentType, const QString& referenceType);

// The name a receipt of header alias `header` is listed under: the registered types' names,
// else `partyName`.
QString ShownPartySql(const QString& header, const QString& partyName);

struct Registrar {
    Registrar(const QString& referenceType, AreaType type, const QString& documentType = kReceipts);
};

} // namespace mdlReceiptAreaTypes
