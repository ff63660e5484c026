#include "books/mdlOpeningPartyBalance.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "core/mdlPartyKind.h"
#include "ledger/mdlPartyOpening.h"
#include "services/mdlPermission.h"
#include <algorithm>
#include <optional>

namespace mdlOpeningPartyBalance {

namespace {

const QString& kRefType = mdlPartyOpening::kDocumentRefType;
// The party form's opening rows, listed and counted here as well.
const QString& kPartyFormRefType = mdlPartyOpening::kPartyFormRefType;
constexpr int kRefNoLength = 50;
constexpr int kNarrationLength = 500;

// The party-side rows: those on a head that some party of the tenant owns, which
// leaves the equity rows out. EXISTS, so a head two parties share is listed once.
const QString kPartySide = QStringLiteral(
    " AND (l.Debit > 0 OR l.Credit > 0) "
    "AND EXISTS (SELECT 1 FROM tbl_Party p WHERE p.TenantID = l.TenantID AND p.AccountHeadID = l.AccountHeadID)");

struct PartyAccount {
    int head = 0;
    QString name;
};

// The party's own head, when it is a head of the tenant; false when it cannot be read.
bool ReadPartyAccount(int partyId, PartyAccount* account, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT p.PartyName, h.AccountHeadID FROM tbl_Party p "
                                         "LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = p.AccountHeadID "
                                         "AND h.TenantID = p.TenantID WHERE p.PartyID = ? AND p.TenantID = ?"),
                          {partyId, gTenantID}, error);
    if (!rs)
        return false;
    if (!rs->Eof())
        *account = {rs->Int(QStringLiteral("AccountHeadID")), rs->Text(QStringLiteral("PartyName"))};
    return true;
}

// The party's kind takes the side, or the user wants it anyway; `refusal` says why not.
bool SideTaken(const Standing& party, Direction direction, const Ask& ask, QString* refusal)
{
    // A party of neither kind, or of both, takes either side.
    const bool receivable = direction == Direction::Receivable;
    if (party.customer == party.supplier || (receivable ? party.customer : party.supplier))
        return true;
    const QString kind = receivable ? QStringLiteral("%1 is a supplier, not a customer.").arg(party.name)
                                    : QStringLiteral("%1 is a customer, not a supplier.").arg(party.name);
    if (!ask) {
        *refusal = kind;
        return false;
    }
    refusal->clear();
    return ask(kind + (receivable ? QStringLiteral("\nPost a receivable opening for it?")
                                  : QStringLiteral("\nPost a payable opening for it?")));
}

mdlLedger::DocumentRow Row(const QDate& day, int head, const mdlLedger::Sides& sides, const QString& refType,
                           int refId, const QString& refNo, const QString& narration)
{
    return {.ledgerDate = day, .accountHeadId = head, .debit = sides.debit, .credit = sides.credit,
            .refType = refType, .refNo = refNo, .refId = refId, .narration = narration};
}

} // namespace

bool HasReference(int partyId, const QString& refNo)
{
    PartyAccount party;
    QString error;
    if (!ReadPartyAccount(partyId, &party, &error) || party.head <= 0)
        return false;
    const auto held = mdlPartyOpening::ReadHeld(partyId, party.head, refNo.trimmed(), &error);
    return held && !held->isEmpty();
}

std::optional<Standing> ReadStanding(int partyId)
{
    auto rs = gConn.Query(
        QStringLiteral("SELECT p.PartyName, CASE WHEN %1 THEN 1 ELSE 0 END AS IsCust, CASE WHEN %2 THEN 1 ELSE 0 END AS IsSupp, "
                       "(SELECT SUM(l.Debit) - SUM(l.Credit) FROM tbl_Ledger l WHERE l.TenantID = p.TenantID "
                       "AND l.AccountHeadID = p.AccountHeadID AND l.RefType IN (?, ?)) AS Opening "
                       "FROM tbl_Party p WHERE p.PartyID = ? AND p.TenantID = ?")
            .arg(mdlPartyKind::Condition(mdlPartyKind::Kind::Customer, QStringLiteral("p")),
                 mdlPartyKind::Condition(mdlPartyKind::Kind::Supplier, QStringLiteral("p"))),
        {kRefType, kPartyFormRefType, partyId, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Standing{rs->Text(QStringLiteral("PartyName")), rs->Money(QStringLiteral("Opening")),
                    rs->Int(QStringLiteral("IsCust")) == 1, rs->Int(QStringLiteral("IsSupp")) == 1};
}

PostResult PostOpening(const Entry& entry, QString* message, const Ask& ask)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("OPENING_BALANCE_ENTRY"))) {
        *message = QStringLiteral("Access Denied");
        return PostResult::Refused;
    }
    if (entry.amount <= Currency()) {
        *message = QStringLiteral("Please enter a valid amount.");
        return PostResult::Refused;
    }
    PartyAccount party;
    if (!ReadPartyAccount(entry.partyId, &party, message))
        return PostResult::Failed;
    if (party.head <= 0) {
        *message = QStringLiteral("This party has no linked account head. Please check Masters -> Parties.");
        return PostResult::Refused;
    }
    const QString refNo = entry.refNo.trimmed();
    QString narration = entry.narration.trimmed();
    if (narration.isEmpty())
        narration = QStringLiteral("Opening Balance for ") + party.name.trimmed();
    // Checked here on both databases alike; neither column type enforces its length.
    if (refNo.size() > kRefNoLength) {
        *message = QStringLiteral("Doc Ref # may hold at most %1 characters.").arg(kRefNoLength);
        return PostResult::Refused;
    }
    if (narration.size() > kNarrationLength) {
        *message = QStringLiteral("Narration may hold at most %1 characters.").arg(kNarrationLength);
        return PostResult::Refused;
    }
    // Asked before the transaction, which holds no lock while the user answers.
    const std::optional<Standing> standing = ReadStanding(entry.partyId);
    if (!standing) {
        *message = gConn.LastError();
        return PostResult::Failed;
    }
    if (!SideTaken(*standing, entry.direction, ask, message))
        return PostResult::Refused;
    // Read within the transaction, so a second post of the same opening meets this one's rows.
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *message = gConn.LastError();
        return PostResult::Failed;
    }
    // An opening without a reference is one reference too: posted again, it is corrected.
    const auto held = mdlPartyOpening::ReadHeld(entry.partyId, party.head, refNo, message);
    if (!held)
        return PostResult::Failed;
    if (!held->isEmpty() && !entry.correction) {
        *message = refNo.isEmpty() ? QStringLiteral("An opening balance without a Doc Ref # is already posted for this party.")
                                   : QStringLiteral("An opening balance with Doc Ref # %1 is already posted for this party.")
                                         .arg(refNo);
        return PostResult::Refused;
    }

    const int equity = mdlOpeningEntry::EquityHead(message);
    if (equity <= 0)
        return PostResult::Failed;

    // A correction first takes back what each day of the opening holds, on that day, under the
    // opening's own type: the party form then finds its opening taken back.
    QList<mdlLedger::DocumentRow> rows = mdlPartyOpening::TakingBackRows(
        *held, entry.partyId, party.head, equity, {}, QStringLiteral("Reversed: ") + narration);
    const bool partyFormTaken = std::any_of(held->begin(), held->end(), [](const mdlPartyOpening::Held& h) {
        return h.refType == kPartyFormRefType && !h.net.IsZero();
    });
    const Currency zero;
    const bool receivable = entry.direction == Direction::Receivable;
    rows << Row(entry.date, party.head, {receivable ? entry.amount : zero, receivable ? zero : entry.amount}, kRefType,
                0, refNo, narration)
         << Row(entry.date, equity, {receivable ? zero : entry.amount, receivable ? entry.amount : zero}, kRefType, 0,
                refNo, narration);

    if (!mdlLedger::PostDocumentRows(rows, message))
        return PostResult::Failed;
    if (partyFormTaken
        && !gConn.Execute(QStringLiteral("UPDATE tbl_Party SET OpeningBalance = 0 WHERE PartyID = ? AND TenantID = ?"),
                          {entry.partyId, gTenantID}, message))
        return PostResult::Failed;
    if (!tx.Commit()) {
        *message = gConn.LastError();
        return PostResult::Failed;
    }
    return PostResult::Posted;
}

bool LoadExistingOpenings(QList<OpeningRow>* rows, QString* error)
{
    rows->clear();
    // What each opening (head, screen and Doc Ref #) still holds, shown by its latest row on
    // that side: a correction's reversals and what they took back are not listed.
    auto rs = gConn.Query(
        QStringLiteral("SELECT r.LedgerID, %1 AS BusinessDay, h.AccountName, r.RefNo, g.Net, r.Narration FROM "
                       "(SELECT l.AccountHeadID, l.RefType, COALESCE(l.RefNo, '') AS Ref, SUM(l.Debit) - SUM(l.Credit) AS Net "
                       "FROM tbl_Ledger l WHERE l.TenantID = ? AND l.RefType IN (?, ?)")
                .arg(mdlLedger::BusinessDaySql(QStringLiteral("r")))
            + kPartySide
            + QStringLiteral(" GROUP BY l.AccountHeadID, l.RefType, COALESCE(l.RefNo, '')) g "
                             "JOIN tbl_Ledger r ON r.LedgerID = (SELECT MAX(x.LedgerID) FROM tbl_Ledger x "
                             "WHERE x.TenantID = ? AND x.AccountHeadID = g.AccountHeadID AND x.RefType = g.RefType "
                             "AND COALESCE(x.RefNo, '') = g.Ref "
                             "AND (CASE WHEN g.Net > 0 THEN x.Debit ELSE x.Credit END) > 0) "
                             "LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = g.AccountHeadID AND h.TenantID = r.TenantID "
                             "WHERE g.Net <> 0 ORDER BY r.LedgerID DESC"),
        {gTenantID, kRefType, kPartyFormRefType, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency net = rs->Money(QStringLiteral("Net"));
        const bool receivable = net > Currency();
        rows->append({rs->Int(QStringLiteral("LedgerID")), receivable ? Direction::Receivable : Direction::Payable,
                      rs->Text(QStringLiteral("AccountName")), rs->Text(QStringLiteral("RefNo")),
                      rs->Date(QStringLiteral("BusinessDay")), receivable ? net : -net,
                      rs->Text(QStringLiteral("Narration"))});
    }
    return true;
}

Totals GetTotals()
{
    // Per party, so a corrected opening counts once, by what it holds now.
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(CASE WHEN n.Net > 0 THEN n.Net ELSE 0 END) AS Receivable, "
                                         "SUM(CASE WHEN n.Net < 0 THEN -n.Net ELSE 0 END) AS Payable FROM "
                                         "(SELECT SUM(l.Debit) - SUM(l.Credit) AS Net FROM tbl_Ledger l "
                                         "WHERE l.TenantID = ? AND l.RefType IN (?, ?)")
                              + kPartySide + QStringLiteral(" GROUP BY l.AccountHeadID) n"),
                          {gTenantID, kRefType, kPartyFormRefType});
    if (!rs || rs->Eof())
        return {};
    return {rs->Money(QStringLiteral("Receivable")), rs->Money(QStringLiteral("Payable"))};
}

} // namespace mdlOpeningPartyBalance
