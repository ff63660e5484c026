#pragma once
// Opening balances of parties, entered when a tenant starts on the system: what a
// customer still owes (receivable) or what the tenant still owes a supplier (payable),
// one outstanding document at a time. Each is two ledger rows of RefType OPENING_PARTY:
// the party's own head on its side and the shared opening equity head on the other.
// The list and the totals hold the party form's openings (RefType OPENING) as well, and
// an opening without a Doc Ref # corrects the party form's opening too.
#include "books/mdlOpeningEntry.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace mdlOpeningPartyBalance {

enum class Direction { Receivable, Payable };

struct Entry {
    Direction direction = Direction::Receivable;
    int partyId = 0;
    Currency amount;
    QDate date;
    QString refNo;     // trimmed before it is stored; may be empty
    QString narration; // trimmed; empty: "Opening Balance for " + the party's name
    bool correction = false; // replaces the party's opening of this reference, each row reversed on its own day
};

// True when the party has an opening of this reference already, an empty one too; the empty
// one is the party form's opening as well (an error reads as false).
bool HasReference(int partyId, const QString& refNo);

// What the party's openings hold (every screen's, debit less credit on its head) and which
// sides its kind takes.
struct Standing {
    QString name;
    Currency opening;
    bool customer = false;
    bool supplier = false;
};
// Nothing when the party is none of the tenant's or cannot be read.
std::optional<Standing> ReadStanding(int partyId);

using PostResult = mdlOpeningEntry::PostResult;

// Asks the user a yes/no question; true for yes.
using Ask = std::function<bool(const QString& question)>;

// Needs OPENING_BALANCE_ENTRY. An opening on the side the party's kind does not take (a payable
// for a customer only, a receivable for a supplier only) is asked through `ask` first; without
// one it is refused. Writes the two rows, for a correction after the rows taking back the
// reference's opening on their own days (the party form's opening then holds 0), in one
// transaction, held by the period lock. Refused: `message` is a warning for the user (empty when
// the question was answered no) and nothing was written; Failed: `message` is the error and no
// ledger row was written.
PostResult PostOpening(const Entry& entry, QString* message, const Ask& ask = {});

// The party side of one standing opening balance.
struct OpeningRow {
    int ledgerId = 0;
    Direction direction = Direction::Receivable;
    QString accountName; // the party's account head
    QString refNo;
    QDate entryDate;
    Currency amount;
    QString narration;
};

// What each opening of the tenant (both screens', by party head and Doc Ref #) still holds, on
// its side, with the date and narration of its latest row; a correction's reversals and the
// openings they took back are not listed. All branches, newest first.
bool LoadExistingOpenings(QList<OpeningRow>* rows, QString* error);

struct Totals {
    Currency receivable;
    Currency payable;
};
// What the parties' openings hold, each party's net on its side; 0 when they cannot be read.
Totals GetTotals();

} // namespace mdlOpeningPartyBalance
