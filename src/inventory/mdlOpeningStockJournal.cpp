#include "inventory/mdlOpeningStockJournal.h"
#include "inventory/mdlInventoryAccounts.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"

namespace mdlOpeningStockJournal {

bool Post(const Entry& entry, QString* error)
{
    if (entry.value.IsZero())
        return true;
    const int inventory = mdlInventoryAccounts::GetInventoryAccountID();
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    if (inventory <= 0 || equity <= 0) {
        *error = inventory <= 0 ? QStringLiteral("no Inventory account head")
                                : QStringLiteral("the account \"Opening Balance Equity\" could not be made");
        return false;
    }
    const bool added = entry.value > Currency();
    const Currency amount = added ? entry.value : -entry.value;
    const mdlLedger::DocumentRow row{.ledgerDate = entry.day, .refType = kRefType, .refNo = entry.refNo,
                                     .refId = entry.refId, .narration = entry.narration};
    mdlLedger::DocumentRow stock = row;
    stock.accountHeadId = inventory;
    mdlLedger::DocumentRow offset = row;
    offset.accountHeadId = equity;
    (added ? stock.debit : stock.credit) = amount;
    (added ? offset.credit : offset.debit) = amount;
    return mdlLedger::PostDocumentRows({stock, offset}, error);
}

} // namespace mdlOpeningStockJournal
