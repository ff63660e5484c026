#pragma once
// A party's opening as the books hold it, whichever screen typed it: the party form's rows
// (reference OPENING and the party's id) and Opening Party Balances' rows (OPENING_PARTY, one
// Doc Ref # per outstanding document), read on the party's own head.
#include "core/db/Currency.h"
#include "ledger/mdlLedger.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlPartyOpening {

inline const QString kPartyFormRefType = QStringLiteral("OPENING");
inline const QString kDocumentRefType = QStringLiteral("OPENING_PARTY");

// What the party's head holds of one part of its opening: debits less credits of one
// reference type, Doc Ref # (empty for the party form's) and business day.
struct Held {
    QString refType;
    QString refNo;
    QDate day;
    Currency net;
};

// The parts of the party's openings on `head`, oldest first. With `refNo`, only that reference
// of Opening Party Balances and, for the empty one, the party form's opening too. The party
// form's opening counts only while it holds something: taken back, it is gone.
std::optional<QList<Held>> ReadHeld(int partyId, int head, const std::optional<QString>& refNo, QString* error);

Currency Total(const QList<Held>& held);

// The rows taking each part back on the party's head and the opening equity head, under the
// part's own reference, on `day` (the part's own day when invalid).
QList<mdlLedger::DocumentRow> TakingBackRows(const QList<Held>& held, int partyId, int head, int equity,
                                             const QDate& day, const QString& narration);

} // namespace mdlPartyOpening
