#include "ledger/mdlLedger.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLock.h"

namespace mdlLedger {

namespace {

constexpr qsizetype kNarrationWidth = 500;

QVariant OrNull(bool present, const QVariant& value)
{
    return present ? value : QVariant();
}

// The one insert of a ledger row, on its business day (today when it has none) and only
// when the period lock lets that day be written; a narration longer than its column is
// cut to fit. A row without a party names the party whose head it is posted to.
bool InsertRow(const QString& entryDate, const DocumentRow& row, bool withDescription, QString* error,
               mdlLedgerLock::Verdict* verdict)
{
    const QDate day = row.ledgerDate.isValid() ? row.ledgerDate : QDate::currentDate();
    *verdict = mdlLedgerLock::JudgeLedgerDay(day, error);
    if (*verdict != mdlLedgerLock::Verdict::Open)
        return false;
    const QString narration = row.narration.left(kNarrationWidth);
    return gConn.Execute(
        QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, PartyID, "
                       "Debit, Credit, RefType, RefNo, RefID, Description, Narration, AddedBy) "
                       "VALUES (?, ?, ?, ?, ?, COALESCE(?, %1), ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(HeadPartySql()),
        {gTenantID, gBranchID, db::DateText(day), entryDate,
         row.accountHeadId, OrNull(row.partyId > 0, row.partyId), gTenantID, row.accountHeadId,
         QVariant::fromValue(row.debit),
         QVariant::fromValue(row.credit), row.refType, OrNull(!row.refNo.isEmpty(), row.refNo), row.refId,
         OrNull(withDescription, narration), narration, gUserID},
        error);
}

QString NoHeadText(const QString& narration)
{
    return QStringLiteral("no account head for \"%1\"").arg(narration);
}

// A refusal of the period lock is shown as the lock words it, alone; after a No to the
// override question nothing more is shown.
void ShowRefusal(mdlLedgerLock::Verdict verdict, const QString& prefix, const QString& error)
{
    if (verdict == mdlLedgerLock::Verdict::Open)
        MsgBox(prefix + error);
    else if (verdict != mdlLedgerLock::Verdict::Declined)
        MsgBox(error, MsgButtons::OK, MsgIcon::Critical);
}

} // namespace

const QString& HeadPartySql()
{
    static const QString sql =
        QStringLiteral("(SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = ? AND p.AccountHeadID = ?)");
    return sql;
}

bool PostDocumentRow(const DocumentRow& row, QString* error)
{
    // A row on no account can never be found again by any balance or statement.
    if (row.accountHeadId <= 0) {
        *error = NoHeadText(row.narration);
        return false;
    }
    mdlLedgerLock::Verdict verdict = mdlLedgerLock::Verdict::Open;
    return InsertRow(db::NowText(), row, true, error, &verdict);
}

bool PostLedger(const QDateTime& entryDate, int accountHeadId, const Currency& debit, const Currency& credit,
                const QString& refType, int refId, const QString& narration)
{
    QString error = accountHeadId <= 0 ? NoHeadText(narration) : QString();
    mdlLedgerLock::Verdict verdict = mdlLedgerLock::Verdict::Open;
    const bool ok = error.isEmpty()
                    && InsertRow(db::DateTimeText(entryDate),
                                 {.ledgerDate = entryDate.date(), .accountHeadId = accountHeadId, .debit = debit,
                                  .credit = credit, .refType = refType, .refId = refId, .narration = narration},
                                 false, &error, &verdict);
    if (!ok)
        ShowRefusal(verdict, QStringLiteral("PostLedger Error: "), error);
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

bool DeleteLedgerEntries(const QString& refType, int refId, QString* error)
{
    QString failure;
    mdlLedgerLock::Verdict verdict = mdlLedgerLock::Verdict::Open;
    // The document's earliest day decides: a locked month loses none of its rows.
    auto first = gConn.Query(QStringLiteral("SELECT MIN(%1) AS FirstDay FROM tbl_Ledger WHERE TenantID = ? "
                                            "AND RefType = ? AND RefID = ?")
                                 .arg(BusinessDaySql({})),
                             {gTenantID, refType, refId}, &failure);
    const QDate firstDay = first && !first->Eof() ? first->Date(QStringLiteral("FirstDay")) : QDate();
    const bool ok = first
                    && (!firstDay.isValid()
                        || (verdict = mdlLedgerLock::JudgeLedgerDay(firstDay, &failure)) == mdlLedgerLock::Verdict::Open)
                    && gConn.Execute(QStringLiteral("DELETE FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? "
                                                    "AND RefID = ?"),
                                     {gTenantID, refType, refId}, &failure);
    if (!ok && error)
        *error = failure;
    else if (!ok)
        ShowRefusal(verdict, QStringLiteral("DeleteLedgerEntries Error : "), failure);
    return ok;
}

} // namespace mdlLedger
