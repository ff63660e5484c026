#include "ledger/mdlLedger.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlLedger {

bool PostLedger(const QDateTime& entryDate, int accountHeadId, const Currency& debit, const Currency& credit,
                const QString& refType, int refId, const QString& narration)
{
    // A row on no account can never be found again by any balance or statement.
    if (accountHeadId <= 0) {
        MsgBox(QStringLiteral("PostLedger Error: no account head for \"%1\"").arg(narration));
        return false;
    }
    QString error;
    const bool ok = gConn.Execute(
        QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, "
                       "RefType, RefID, Narration, AddedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, db::DateTimeText(entryDate), accountHeadId, QVariant::fromValue(debit),
         QVariant::fromValue(credit), refType, refId, narration, gUserID},
        &error);
    if (!ok)
        MsgBox(QStringLiteral("PostLedger Error: ") + error);
    return ok;
}

Currency GetAccountBalance(int accountHeadId)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger "
                                         "WHERE TenantID = ? AND AccountHeadID = ?"),
                          {gTenantID, accountHeadId}, &error);
    if (!rs) {
        MsgBox(QStringLiteral("GetAccountBalance Error: ") + error);
        return {};
    }
    return rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
}

bool DeleteLedgerEntries(const QString& refType, int refId)
{
    QString error;
    const bool ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? "
                                                 "AND RefID = ?"),
                                  {gTenantID, refType, refId}, &error);
    if (!ok)
        MsgBox(QStringLiteral("DeleteLedgerEntries Error : ") + error);
    return ok;
}

} // namespace mdlLedger
