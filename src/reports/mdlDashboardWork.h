#pragma once
// The landing dashboard of a role that does not hold the books' view: the signed-in user's
// own work, counted from the documents' own rows (who entered each and when), no amount
// read. One kind of document per right of a job (a sales invoice for SALESINVOICE_ADD, a
// stock count for STOCKTAKE_ADD, a shift for POSTERMINAL_OPEN...); a role is shown the kinds
// its rights allow, in catalogue order, at most `kMaxKinds`. Whoever holds a kind's
// overseeing right (approving, posting or voiding it) counts the team's rows of the kind,
// every user's, so what waits for his approval is on his page. A kind the role no longer enters
// stays on the page while the user has rows of it this month or waiting, said to be so.
#include <QDate>
#include <QList>
#include <QString>

namespace mdlDashboardWork {

inline constexpr int kMaxKinds = 8;

struct WorkCount {
    QString title;       // the tile's: "SALES INVOICES TODAY"
    QString name;        // in a sentence: "Sales invoices"
    int today = 0;       // entered by the user on `today`
    int month = 0;       // from the month's first day through `today`
    bool waits = false;  // the kind waits on another's step
    int waiting = 0;     // the user's rows still waiting, whenever entered
    QString waitingWord; // "awaiting posting"
    bool team = false;   // every user's rows, for the one who oversees the kind
    bool enters = true;  // the role holds the kind's right; false: the user's rows from before
};

// The kinds the signed-in role's rights allow, counted for the signed-in user (or his team) in one read;
// a read that fails counts 0 after the data layer's message.
QList<WorkCount> LoadOwnWork(const QDate& today);

// What waits for the signed-in role's step (the kinds it oversees that wait on it, every
// user's rows), for a page that shows the business rather than the user's own work; only the
// kinds with rows waiting.
QList<WorkCount> LoadWaitingForRole(const QDate& today);

// "12 this month", then the waiting rows on a second line when the kind waits.
QString SubText(const WorkCount& work);

} // namespace mdlDashboardWork
