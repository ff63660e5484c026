#include "books/mdlAccountOpening.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QDateTime>

namespace mdlAccountOpening {

namespace {

const QString kRefType = QStringLiteral("OPENING_BALANCE");
const QString kDefaultNarration = QStringLiteral("Opening Balance");
const QString kReversal = QStringLiteral("Opening Balance reversed");

PostResult Refuse(const QString& text, QString* message)
{
    *message = text;
    return PostResult::Refused;
}

PostResult Fail(QString* message)
{
    *message = gConn.LastError();
    return PostResult::Failed;
}

// Takes the head's row lock, so a second post of the same head waits for this one and
// then finds its rows. `found` is false when the head is not one of the tenant's.
bool LockHead(int head, bool* found)
{
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_AccountHead SET AccountHeadID = AccountHeadID "
                                      "WHERE AccountHeadID = ? AND TenantID = ?"),
                       {head, gTenantID}, nullptr, &changed))
        return false;
    *found = changed == 1;
    return true;
}

// The head's opening rows so far; -1 when they cannot be counted.
int OpeningRows(int head)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? "
                                         "AND AccountHeadID = ?"),
                          {gTenantID, kRefType, head});
    return (rs && !rs->Eof()) ? rs->Value(0).toInt() : -1;
}

// Records the post against the head's row just written, its last opening row.
bool AuditPost(int head, Side side, const Currency& amount)
{
    auto rs = gConn.Query(QStringLiteral("SELECT l.LedgerID, h.AccountName FROM tbl_Ledger l "
                                         "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                                         "AND h.TenantID = l.TenantID "
                                         "WHERE l.TenantID = ? AND l.RefType = ? AND l.AccountHeadID = ? "
                                         "ORDER BY l.LedgerID DESC LIMIT 1"),
                          {gTenantID, kRefType, head});
    if (!rs || rs->Eof())
        return false;
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Ledger"), QStringLiteral("INSERT"), 0,
                               rs->Int(QStringLiteral("LedgerID")),
                               QStringLiteral("Opening balance %1 %2 on %3")
                                   .arg(side == Side::Debit ? QStringLiteral("DR") : QStringLiteral("CR"),
                                        amount.Format(), rs->Text(QStringLiteral("AccountName"))));
    return true;
}

// The pair that takes back what the head's opening rows hold, on `day`; none when they net to
// 0. False with `error` filled when they cannot be read, empty when PostLedger has shown why.
bool PostReversal(int head, int equity, const QDate& day, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE TenantID = ? "
                                         "AND RefType = ? AND AccountHeadID = ?"),
                          {gTenantID, kRefType, head}, error);
    if (!rs)
        return false;
    const Currency net = rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
    if (net.IsZero())
        return true;
    const mdlLedger::Sides onHead = mdlLedger::TakingBack(net);
    const mdlLedger::Sides onEquity = mdlLedger::TakingBack(-net);
    return mdlLedger::PostLedgerRows(day.startOfDay(),
                                     {{.ledgerDate = day, .accountHeadId = head, .debit = onHead.debit,
                                       .credit = onHead.credit, .refType = kRefType, .narration = kReversal},
                                      {.ledgerDate = day, .accountHeadId = equity, .debit = onEquity.debit,
                                       .credit = onEquity.credit, .refType = kRefType,
                                       .narration = kReversal + QStringLiteral(" (offset)")}});
}

// A head that is a party's own account: its opening is the party's, written by Opening Party
// Balances alone, so the books never hold two openings of one party.
const QString kPartyOfHeadSql = QStringLiteral(
    "SELECT 1 FROM tbl_Party p WHERE p.TenantID = h.TenantID AND p.AccountHeadID = h.AccountHeadID");

// Why the head cannot take an opening here; empty when it can. False when it cannot be read.
bool PartyRefusal(int head, QString* refusal)
{
    auto rs = gConn.Query(QStringLiteral("SELECT PartyName, PartyType FROM tbl_Party WHERE TenantID = ? "
                                         "AND AccountHeadID = ? ORDER BY PartyID LIMIT 1"),
                          {gTenantID, head});
    if (!rs)
        return false;
    if (!rs->Eof()) {
        const QString type = rs->Text(QStringLiteral("PartyType")).trimmed().toLower();
        *refusal = QStringLiteral("This is the account of %1 %2: a party's opening balance is entered on Opening "
                                  "Party Balances.")
                       .arg(type.isEmpty() ? QStringLiteral("party") : type, rs->Text(QStringLiteral("PartyName")));
    }
    return true;
}

} // namespace

bool HasOpening(int accountHeadId)
{
    return OpeningRows(accountHeadId) > 0;
}

bool LoadAccounts(QList<Account>* accounts, QString* error)
{
    accounts->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT h.AccountHeadID, h.AccountName, g.GroupName FROM tbl_AccountHead h "
                                         "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                                         "AND g.TenantID = h.TenantID "
                                         "WHERE h.TenantID = ? AND COALESCE(h.IsActive, 1) = 1 AND NOT EXISTS (%1) "
                                         "ORDER BY g.GroupType NULLS FIRST, h.AccountName NULLS FIRST")
                              .arg(kPartyOfHeadSql),
                          {gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // A head without a name reads as an empty entry, not as its group alone.
        const QString name = rs->Text(QStringLiteral("AccountName"));
        accounts->append({rs->Int(QStringLiteral("AccountHeadID")),
                          name.isEmpty() ? QString()
                                         : name + QStringLiteral(" (") + rs->Text(QStringLiteral("GroupName"))
                                               + QLatin1Char(')')});
    }
    return true;
}

PostResult PostOpening(const Entry& entry, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kOpeningPost))
        return Refuse(QStringLiteral("Access Denied"), message);
    if (entry.accountHeadId <= 0)
        return Refuse(QStringLiteral("Select an account"), message);
    const std::optional<Currency> typed = TypedAmount::Whole(entry.amount, TypedAmount::Sign::AboveZero);
    if (!typed)
        return Refuse(QStringLiteral("Enter amount"), message);
    const Currency amount = *typed;
    QString narration = entry.narration.trimmed();
    if (narration.isEmpty())
        narration = kDefaultNarration;

    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail(message);
    bool found = false;
    if (!LockHead(entry.accountHeadId, &found))
        return Fail(message);
    if (!found)
        return Refuse(QStringLiteral("Select an account"), message);
    QString partyRefusal;
    if (!PartyRefusal(entry.accountHeadId, &partyRefusal))
        return Fail(message);
    if (!partyRefusal.isEmpty())
        return Refuse(partyRefusal, message);
    // Inside the transaction, so a post that fails later leaves no head behind either.
    const int equity = mdlOpeningEntry::EquityHead(message);
    if (equity <= 0)
        return PostResult::Refused;
    if (equity == entry.accountHeadId)
        return Refuse(QStringLiteral("Opening Balance Equity takes the other side of every opening balance. "
                                     "Select another account."),
                      message);
    const int posted = OpeningRows(entry.accountHeadId);
    if (posted < 0)
        return Fail(message);
    if (posted > 0 && !entry.correction)
        return Refuse(QStringLiteral("This account already has an opening balance. "
                                     "It cannot be posted a second time."),
                      message);

    const bool debit = entry.side == Side::Debit;
    const Currency zero;
    const QDateTime cutOver = (entry.date.isValid() ? entry.date : QDate::currentDate()).startOfDay();
    if (posted > 0 && !PostReversal(entry.accountHeadId, equity, cutOver.date(), message))
        return PostResult::Failed;
    if (!mdlLedger::PostLedger(cutOver, entry.accountHeadId, debit ? amount : zero,
                               debit ? zero : amount, kRefType, 0, narration)
        || !mdlLedger::PostLedger(cutOver, equity, debit ? zero : amount, debit ? amount : zero,
                                  kRefType, 0, narration + QStringLiteral(" (offset)")))
        return PostResult::Failed; // shown by PostLedger
    if (!AuditPost(entry.accountHeadId, entry.side, amount) || !tx.Commit())
        return Fail(message);
    return PostResult::Posted;
}

bool LoadEntries(QList<mdlOpeningEntry::LedgerRow>* rows, QString* error)
{
    return mdlOpeningEntry::LoadRows({kRefType}, {}, rows, error);
}

mdlOpeningEntry::SideTotals GetTotals()
{
    return mdlOpeningEntry::SumRows({kRefType}, {});
}

} // namespace mdlAccountOpening
