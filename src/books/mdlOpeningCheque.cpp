/*
 * Records a cheque from before the cut-over as a register row plus a balanced pair of ledger rows.
 * AddOpeningCheque refuses what it can before opening a transaction, then inserts the cheque
 * first, because its new id is the reference both ledger rows carry. LoadOpeningCheques finds
 * these cheques again by the status and source type written at the insert, and TotalsOf adds up
 * the list it is handed without another query.
 */
#include "books/mdlOpeningCheque.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlParty.h"
#include "services/mdlPermission.h"

namespace mdlOpeningCheque {

namespace {

// Written as the SourceType and used as the filter of LoadOpeningCheques; if the two differed, new
// cheques would be missing from the list.
const QString kOpening = QStringLiteral("OPENING");
const QString kRefType = QStringLiteral("OPENING_CHEQUE");

// Puts the whole amount on one side and zero on the other. AddOpeningCheque calls it twice with
// `debit` reversed, which is what keeps the pair in balance.
bool PostSide(const Entry& entry, int chequeId, int accountHeadId, bool debit, const QString& narration,
              QString* error)
{
    return mdlLedger::PostDocumentRow({.ledgerDate = entry.chequeDate, .accountHeadId = accountHeadId,
                                       .debit = debit ? entry.amount : Currency(),
                                       .credit = debit ? Currency() : entry.amount, .refType = kRefType,
                                       .refId = chequeId, .narration = narration},
                                      error);
}

// The user is told in the message box what to mend, while `error` names the party id for the
// caller.
int PartyAccount(int partyId, QString* error)
{
    const int head = mdlParty::GetPartyAccountID(partyId);
    if (head > 0)
        return head;
    MsgBox(QStringLiteral("This party has no linked account head. Please check Masters -> Parties."), MsgButtons::OK,
           MsgIcon::Exclamation);
    *error = QStringLiteral("No account head for party ") + QString::number(partyId);
    return 0;
}

// The refusal of an entry that must not be written; empty when it may.
QString EntryRefusal(const Entry& entry)
{
    if (entry.amount <= Currency())
        return QStringLiteral("The cheque amount must be greater than zero.");
    // Both ids must belong to the current tenant, otherwise the cheque would tie this tenant's
    // books to another's rows.
    return db::ForeignRowRefusal(
        {{db::TenantRow::Party, entry.partyId}, {db::TenantRow::AccountHead, entry.bankAccountHeadId}});
}

} // namespace

int AddOpeningCheque(const Entry& entry, QString* error)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("OPENING_CHEQUE_ENTRY"))) {
        *error = QStringLiteral("Access Denied");
        return 0;
    }
    // The assignment also empties `error` when the entry may be written, so no old text survives
    // into the steps below.
    if (*error = EntryRefusal(entry); !error->isEmpty())
        return 0;
    // From here on, each return before Commit gives up the transaction, and the cheque row already
    // inserted goes with it.
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *error = gConn.LastError();
        return 0;
    }
    const QString number = entry.chequeNo.trimmed();
    // SourceID is 0 as no other document stands behind the cheque, and the cheque's own date
    // serves as the transaction date too.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Cheque (TenantID, BranchID, ChequeType, ChequeNo, ChequeDate, BankName, "
                       "BankAccountHeadID, PartyID, Amount, Status, TxnDate, SourceType, SourceID, Remarks) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
        {gTenantID, gBranchID, entry.chequeType, number, db::DateText(entry.chequeDate), entry.bankName,
         entry.bankAccountHeadId, entry.partyId, QVariant::fromValue(entry.amount), mdlCheque::kInHand,
         db::DateText(entry.chequeDate), kOpening, entry.remarks.trimmed()},
        QStringLiteral("ChequeID"), error));
    if (id <= 0)
        return 0;
    const int holding = mdlCheque::HoldingAccount(entry.chequeType);
    if (holding <= 0) {
        *error = QStringLiteral("Could not create holding account");
        return 0;
    }
    const int party = PartyAccount(entry.partyId, error);
    if (party <= 0)
        return 0;
    // The cheque stands on the holding head until it clears: in hand it is owed to us by
    // the bank, issued it is owed by us through the bank.
    const bool receivable = entry.chequeType == mdlCheque::kReceivable;
    const QString narration =
        (receivable ? QStringLiteral("Opening Receivable Cheque #") : QStringLiteral("Opening Payable Cheque #")) + number;
    // A receivable cheque of 500 debits the holding head 500 and credits the party 500; a payable
    // one debits the party and credits the holding head. The second row is not tried when the
    // first fails.
    if (!PostSide(entry, id, receivable ? holding : party, true, narration, error)
        || !PostSide(entry, id, receivable ? party : holding, false, narration, error))
        return 0;
    if (!tx.Commit()) {
        *error = gConn.LastError();
        return 0;
    }
    return id;
}

bool LoadOpeningCheques(QList<mdlCheque::ListRow>* rows, QString* error)
{
    // A cheque drops out of this list as soon as its status is no longer in hand.
    return mdlCheque::ListCheques({.status = mdlCheque::kInHand, .sourceType = kOpening}, rows, error);
}

Totals TotalsOf(const QList<mdlCheque::ListRow>& rows)
{
    Totals totals;
    // A row of neither type is counted in neither total.
    for (const mdlCheque::ListRow& row : rows) {
        if (row.chequeType == mdlCheque::kReceivable)
            totals.receivable += row.amount;
        else if (row.chequeType == mdlCheque::kPayable)
            totals.payable += row.amount;
    }
    return totals;
}

} // namespace mdlOpeningCheque
