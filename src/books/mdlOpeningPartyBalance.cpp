#include "books/mdlOpeningPartyBalance.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlPartyKind.h"
#include "services/mdlPermission.h"
#include <optional>

namespace mdlOpeningPartyBalance {

namespace {

const QString kRefType = QStringLiteral("OPENING_PARTY");
// The party form's opening rows, listed and counted here as well.
const QString kPartyFormRefType = QStringLiteral("OPENING");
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

// 1 when the head already has opening rows under this reference, 0 when not, -1 on error.
int ReferencePosted(int head, const QString& refNo, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? "
                                         "AND AccountHeadID = ? AND (RefNo = ? OR (RefNo IS NULL AND ? = ''))"),
                          {gTenantID, kRefType, head, refNo, refNo}, error);
    if (!rs)
        return -1;
    return (!rs->Eof() && rs->Value(0).toInt() > 0) ? 1 : 0;
}

// What the party head's rows of the reference hold; nothing when they cannot be read.
std::optional<Currency> ReferenceNet(int head, const QString& refNo, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE TenantID = ? "
                                         "AND RefType = ? AND AccountHeadID = ? AND (RefNo = ? OR (RefNo IS NULL AND ? = ''))"),
                          {gTenantID, kRefType, head, refNo, refNo}, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
}

bool InsertRow(const Entry& entry, int head, const Currency& debit, const Currency& credit, const QString& refNo,
               const QString& narration, QString* error)
{
    return mdlLedger::PostDocumentRow({.ledgerDate = entry.date, .accountHeadId = head, .debit = debit,
                                       .credit = credit, .refType = kRefType, .refNo = refNo, .narration = narration},
                                      error);
}

} // namespace

bool HasReference(int partyId, const QString& refNo)
{
    PartyAccount party;
    QString error;
    return ReadPartyAccount(partyId, &party, &error) && party.head > 0
        && ReferencePosted(party.head, refNo.trimmed(), &error) > 0;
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

PostResult PostOpening(const Entry& entry, QString* message)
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
    // An opening without a reference is one reference too: posted again, it is corrected.
    const int posted = ReferencePosted(party.head, refNo, message);
    if (posted < 0)
        return PostResult::Failed;
    if (posted > 0 && !entry.correction) {
        *message = refNo.isEmpty() ? QStringLiteral("An opening balance without a Doc Ref # is already posted for this party.")
                                   : QStringLiteral("An opening balance with Doc Ref # %1 is already posted for this party.")
                                         .arg(refNo);
        return PostResult::Refused;
    }

    const int equity = mdlOpeningEntry::EquityHead(message);
    if (equity <= 0)
        return PostResult::Failed;

    const bool receivable = entry.direction == Direction::Receivable;
    const Currency zero;
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *message = gConn.LastError();
        return PostResult::Failed;
    }
    // A correction first takes back what the reference holds on the party, on the day given.
    const std::optional<Currency> held = entry.correction ? ReferenceNet(party.head, refNo, message) : Currency();
    if (!held)
        return PostResult::Failed;
    const mdlLedger::Sides onParty = mdlLedger::TakingBack(*held);
    const mdlLedger::Sides onEquity = mdlLedger::TakingBack(-*held);
    const QString reversed = QStringLiteral("Reversed: ") + narration;
    if (!held->IsZero()
        && (!InsertRow(entry, party.head, onParty.debit, onParty.credit, refNo, reversed, message)
            || !InsertRow(entry, equity, onEquity.debit, onEquity.credit, refNo, reversed, message)))
        return PostResult::Failed;
    if (!InsertRow(entry, party.head, receivable ? entry.amount : zero, receivable ? zero : entry.amount, refNo,
                   narration, message)
        || !InsertRow(entry, equity, receivable ? zero : entry.amount, receivable ? entry.amount : zero, refNo,
                      narration, message))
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
    QList<mdlOpeningEntry::LedgerRow> posted;
    if (!mdlOpeningEntry::LoadRows({kRefType, kPartyFormRefType}, kPartySide, &posted, error))
        return false;
    for (const auto& row : posted) {
        const bool receivable = row.debit > Currency();
        rows->append({row.ledgerId, receivable ? Direction::Receivable : Direction::Payable, row.accountName,
                      row.refNo, row.entryDate, receivable ? row.debit : row.credit, row.narration});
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
