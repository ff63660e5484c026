#pragma once
// Receipts an area above receipts takes with a reference type of its own (a collection for a
// family's charges ...): the area registers, from its own .cpp, whom the receipt list names
// for such a receipt and what its cancellation undoes besides the ledger rows, and receipts
// run it (the undoing inside the cancellation's transaction), so receipts never include the area.
#include <QString>
#include <functional>

namespace mdlReceiptAreaTypes {

struct AreaType {
    // The name the list shows in place of the receipt's party: an SQL expression over the
    // receipt's header, whose alias stands as %1; NULL falls back to the party's name.
    QString shownPartySql;
    // Why a receipt of the type cannot be cancelled (what it made that a cancellation cannot
    // take back); empty: it can. Asked before the question and again inside the transaction.
    std::function<QString(int receiptId)> refusal;
    // What the clerk is asked in place of "Cancel Receipt?" (what the cancellation undoes);
    // empty: the plain question.
    std::function<QString(int receiptId)> cancelQuestion;
    // Undoes the area's part inside the cancellation's transaction. False with `error` set:
    // the cancellation is rolled back and `error` told.
    std::function<bool(int receiptId, QString* error)> undo;
};

// The question of a cancellation that undoes `undone` (a sentence naming what it takes back),
// ending in the plain question.
QString QuestionUndoing(const QString& undone);

// The type registered for receipts of `referenceType`; nullptr when none.
const AreaType* Find(const QString& referenceType);

// The name a receipt of header alias `header` is listed under: the registered types' names,
// else `partyName`.
QString ShownPartySql(const QString& header, const QString& partyName);

struct Registrar {
    Registrar(const QString& referenceType, AreaType type);
};

} // namespace mdlReceiptAreaTypes
