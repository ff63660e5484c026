#include "ledger/mdlLedger.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLock.h"
#include <algorithm>
#include <optional>

namespace mdlLedger {

namespace {

constexpr qsizetype kNarrationWidth = 500;

QVariant OrNull(bool present, const QVariant& value)
{
    return present ? value : QVariant();
}

QString NoHeadText(const QString& narration)
{
    return QStringLiteral("no account head for \"%1\"").arg(narration);
}

QDate DayOf(const DocumentRow& row, const QDate& fallback)
{
    return row.ledgerDate.isValid() ? row.ledgerDate : fallback;
}

// The rows of one document that a set replaces (none: the set adds to what is there).
struct Replaced {
    QString refType;
    int refId = 0;
};

// The heads a read of the open transaction found the tenant's (KeepTenantHeads).
struct KnownHeads {
    int tenantId = 0;
    int transaction = -1;
    QList<int> heads;
};

KnownHeads& Known()
{
    static KnownHeads known;
    return known;
}

// The heads of the rows, each once, but those already found the tenant's in this transaction.
QList<int> HeadsToGuard(const QList<DocumentRow>& rows)
{
    const KnownHeads& known = Known();
    const bool current = gConn.TransactionDepth() > 0 && known.tenantId == gTenantID
                         && known.transaction == gConn.TransactionsBegun();
    QList<int> heads;
    for (const DocumentRow& row : rows)
        if (!heads.contains(row.accountHeadId) && !(current && known.heads.contains(row.accountHeadId)))
            heads.append(row.accountHeadId);
    return heads;
}

// The checks of a set, read in one statement: the period lock (when the transaction has not
// read it yet) with the first day of the rows replaced must let the earliest business day of
// the rows replaced, then of the new rows, be written; then every head must be the tenant's
// (counted in the same read; the shared guard words the refusal).
bool CheckSet(const QList<DocumentRow>& rows, const QDate& earliest, const Replaced* replaced, QString* error,
              mdlLedgerLock::Verdict* verdict, QDate* firstReplacedDay)
{
    QStringList columns;
    QVariantList params;
    if (replaced) {
        columns << QStringLiteral("(SELECT MIN(%1) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ?) "
                                  "AS FirstDay")
                       .arg(BusinessDaySql({}));
        params << gTenantID << replaced->refType << replaced->refId;
    }
    const bool readLock = !mdlLedgerLock::LockReadInTransaction();
    if (readLock) {
        columns << mdlLedgerLock::LockDateSql() + QStringLiteral(" AS LockUpToDate");
        params << gTenantID;
    }
    const QList<int> heads = HeadsToGuard(rows);
    if (!heads.isEmpty()) {
        columns << QStringLiteral("(SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountHeadID IN (%1)) "
                                  "AS OwnHeads")
                       .arg(db::ValueMarks(heads.size()));
        params << gTenantID;
        for (int head : heads)
            params << head;
    }
    std::optional<db::Recordset> rs;
    if (!columns.isEmpty()) {
        QString failure;
        rs = gConn.Query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), params, &failure);
        if (!rs && readLock) {
            *verdict = mdlLedgerLock::JudgeLedgerDayByLock(earliest, {}, &failure, error);
            return false;
        }
        if (!rs) {
            *error = failure;
            return false;
        }
    }
    const auto judge = [&](const QDate& day) {
        return readLock ? mdlLedgerLock::JudgeLedgerDayByLock(day, rs->Date(QStringLiteral("LockUpToDate")), nullptr, error)
                        : mdlLedgerLock::JudgeLedgerDay(day, error);
    };
    *firstReplacedDay = replaced ? rs->Date(QStringLiteral("FirstDay")) : QDate();
    if (firstReplacedDay->isValid() && (*verdict = judge(*firstReplacedDay)) != mdlLedgerLock::Verdict::Open)
        return false;
    if ((*verdict = judge(earliest)) != mdlLedgerLock::Verdict::Open)
        return false;
    if (heads.isEmpty() || rs->Int(QStringLiteral("OwnHeads")) == heads.size())
        return true;
    *error = db::ForeignRowRefusal(db::RowsOf(db::TenantRow::AccountHead, heads));
    return error->isEmpty();
}

// The one write of ledger rows: all rows of a set in one statement (after removing the rows
// it replaces), each on its business day (`fallbackDay` when it has none), written only when
// the set's checks pass, else none is. A narration longer than its column is cut to fit. A
// row without a party names the party whose head it is posted to.
bool InsertRows(const QString& entryDate, const QDate& fallbackDay, const QList<DocumentRow>& rows,
                bool withDescription, const Replaced* replaced, QString* error, mdlLedgerLock::Verdict* verdict)
{
    if (rows.isEmpty())
        return !replaced || DeleteLedgerEntries(replaced->refType, replaced->refId, error);
    QDate earliest = DayOf(rows.first(), fallbackDay);
    for (const DocumentRow& row : rows) {
        // A row on no account can never be found again by any balance or statement.
        if (row.accountHeadId <= 0) {
            *error = NoHeadText(row.narration);
            return false;
        }
        earliest = std::min(earliest, DayOf(row, fallbackDay));
    }
    QDate firstReplacedDay;
    if (!CheckSet(rows, earliest, replaced, error, verdict, &firstReplacedDay))
        return false;
    if (firstReplacedDay.isValid()
        && !gConn.ExecuteDeferred(
            QStringLiteral("DELETE FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ?"),
            {gTenantID, replaced->refType, replaced->refId}, error))
        return false;
    const QString values = QStringLiteral("(?, ?, ?, ?, ?, COALESCE(?, %1), ?, ?, ?, ?, ?, ?, ?, ?)").arg(HeadPartySql());
    QStringList marks;
    QVariantList params;
    for (const DocumentRow& row : rows) {
        const QString narration = row.narration.left(kNarrationWidth);
        marks << values;
        params << gTenantID << gBranchID << db::DateText(DayOf(row, fallbackDay)) << entryDate << row.accountHeadId
               << OrNull(row.partyId > 0, row.partyId) << gTenantID << row.accountHeadId
               << QVariant::fromValue(row.debit) << QVariant::fromValue(row.credit) << row.refType
               << OrNull(!row.refNo.isEmpty(), row.refNo) << row.refId << OrNull(withDescription, narration)
               << narration << gUserID;
    }
    return gConn.ExecuteDeferred(
        QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, PartyID, "
                       "Debit, Credit, RefType, RefNo, RefID, Description, Narration, AddedBy) VALUES ")
            + marks.join(QStringLiteral(", ")),
        params, error);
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

bool PostDocumentRows(const QList<DocumentRow>& rows, QString* error)
{
    mdlLedgerLock::Verdict verdict = mdlLedgerLock::Verdict::Open;
    return InsertRows(db::NowText(), QDate::currentDate(), rows, true, nullptr, error, &verdict);
}

bool ReplaceDocumentRows(const QString& refType, int refId, const QList<DocumentRow>& rows, QString* error)
{
    mdlLedgerLock::Verdict verdict = mdlLedgerLock::Verdict::Open;
    const Replaced replaced{refType, refId};
    return InsertRows(db::NowText(), QDate::currentDate(), rows, true, &replaced, error, &verdict);
}

bool PostDocumentRow(const DocumentRow& row, QString* error)
{
    return PostDocumentRows({row}, error);
}

bool PostLedgerRows(const QDateTime& entryDate, const QList<DocumentRow>& rows)
{
    QString error;
    mdlLedgerLock::Verdict verdict = mdlLedgerLock::Verdict::Open;
    const QDate day = entryDate.date().isValid() ? entryDate.date() : QDate::currentDate();
    const bool ok = InsertRows(db::DateTimeText(entryDate), day, rows, false, nullptr, &error, &verdict);
    if (!ok)
        ShowRefusal(verdict, QStringLiteral("PostLedger Error: "), error);
    return ok;
}

bool PostLedger(const QDateTime& entryDate, int accountHeadId, const Currency& debit, const Currency& credit,
                const QString& refType, int refId, const QString& narration)
{
    return PostLedgerRows(entryDate, {{.accountHeadId = accountHeadId, .debit = debit, .credit = credit,
                                       .refType = refType, .refId = refId, .narration = narration}});
}

QString OwnHeadSql(const QString& head)
{
    return QStringLiteral("(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = ? "
                          "AND h.AccountHeadID = %1)")
        .arg(head);
}

void KeepTenantHeads(const QList<int>& heads)
{
    if (gConn.TransactionDepth() == 0)
        return;
    KnownHeads& known = Known();
    if (known.tenantId != gTenantID || known.transaction != gConn.TransactionsBegun())
        known = {gTenantID, gConn.TransactionsBegun(), {}};
    for (int head : heads)
        if (head > 0 && !known.heads.contains(head))
            known.heads.append(head);
}

Sides TakingBack(const Currency& net)
{
    return net < Currency() ? Sides{-net, {}} : Sides{{}, net};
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
