#pragma once
// The ledger health check of the current tenant: per kind of business document, how many
// have no ledger rows of the posting that kind writes, and every reference whose debits
// and credits differ. The check and its re-posts belong to the administrator.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlLedgerHealth {

// The system administrator, or a tenant user whose role holds the check's right (its
// administrator's); the refusal of anyone else names the right and who holds it.
bool MayCheckLedger();
QString LedgerCheckRefusal();

struct MissingPostings {
    QString source; // the kind's caption
    int count = 0;  // 0 also when the query failed (after its message)
};

// The nine kinds in list order. A kind that nothing posts to the ledger (supplier
// invoices) is never missing. Void or cancelled documents are never missing.
QList<MissingPostings> CountMissingPostings();

// "OK" for none, "MINOR" for 1 to 4, "ATTENTION" for 5 or more.
QString MissingStatus(int count);

struct UnbalancedReference {
    QString refType;
    int refId = 0;
    Currency totalDebit;
    Currency totalCredit;
    Currency Difference() const { return totalDebit - totalCredit; }
};

inline constexpr int kUnbalancedShown = 200;

struct UnbalancedList {
    QList<UnbalancedReference> rows; // at most kUnbalancedShown, the largest difference first
    bool cut = false;                // more references than that differ
};

// References (type and id, a missing id as 0) of the tenant's typed ledger rows whose
// debits and credits differ by more than 0.01; nothing when the query failed.
std::optional<UnbalancedList> LoadUnbalancedReferences();

// The back-fills, for the administrator only: the number of documents posted, or nothing
// after "Access Denied".
std::optional<int> RepostMissingCreditNotes();
std::optional<int> RepostMissingPOSRefunds();

} // namespace mdlLedgerHealth
