#include "books/mdlOpeningPartyBalance.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "services/mdlPermission.h"
#include <optional>

namespace mdlOpeningPartyBalance {

namespace {

const QString kRefType = QStringLiteral("OPENING_PARTY");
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
                                         "AND AccountHeadID = ? AND RefNo = ?"),
                          {gTenantID, kRefType, head, refNo}, error);
    if (!rs)
        return -1;
    return (!rs->Eof() && rs->Value(0).toInt() > 0) ? 1 : 0;
}

// What the party head's rows of the reference hold; nothing when they cannot be read.
std::optional<Currency> ReferenceNet(int head, const QString& refNo, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE TenantID = ? "
                                         "AND RefType = ? AND AccountHeadID = ? AND RefNo = ?"),
                          {gTenantID, kRefType, head, refNo}, error);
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
    return !refNo.trimmed().isEmpty() && ReadPartyAccount(partyId, &party, &error) && party.head > 0
        && ReferencePosted(party.head, refNo.trimmed(), &error) > 0;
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
    if (!refNo.isEmpty()) {
        const int posted = ReferencePosted(party.head, refNo, message);
        if (posted < 0)
            return PostResult::Failed;
        if (posted > 0 && !entry.correction) {
            *message = QStringLiteral("An opening balance with Doc Ref # %1 is already posted for this party.")
                           .arg(refNo);
            return PostResult::Refused;
        }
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
    const std::optional<Currency> held =
        entry.correction && !refNo.isEmpty() ? ReferenceNet(party.head, refNo, message) : Currency();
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
    if (!mdlOpeningEntry::LoadRows(kRefType, kPartySide, &posted, error))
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
    const auto sums = mdlOpeningEntry::SumRows(kRefType, kPartySide);
    return {sums.debit, sums.credit};
}

} // namespace mdlOpeningPartyBalance
