/*
 * Saves, lists, loads and deletes the current tenant's parties, gives a new party its own account
 * head, and keeps its opening balance in step with the ledger. Both ways of saving check the
 * right, open a transaction, refuse a taken name or a price group the user may not set, and then
 * share the same create step; an edit goes through the update step instead. The opening that is
 * shown and compared is the sum of the ledger's opening rows, not the figure in the party's own
 * columns. Notifications go out only after the commit.
 */
#include "ledger/mdlParty.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlListQuery.h"
#include "ledger/mdlPartyOpening.h"
#include "notify/mdlNotification.h"
#include "schema/mdlSeedChartOfAccounts.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <algorithm>

namespace mdlParty {

namespace {

const QString kTable = QStringLiteral("tbl_Party");
const QString kOpeningRef = QStringLiteral("OPENING");
const QString kOpeningNarration = QStringLiteral("Party Opening");
const QString kReversalNarration = QStringLiteral("Party Opening reversed");
// The list and the loading of one party both ask for this right, so a user without it sees no
// parties at all.
const QString kMasterRight = QStringLiteral("PARTY_EDIT");

// Zero or a negative id means no price group and is stored as null, not as a group numbered 0.
QVariant PriceGroupValue(int priceGroupId)
{
    return priceGroupId > 0 ? QVariant(priceGroupId) : QVariant();
}

// The columns every save writes, and their values in the same order.
const QStringList kSharedColumns = {QStringLiteral("PartyName"),
                                    QStringLiteral("Phone"),
                                    QStringLiteral("Email"),
                                    QStringLiteral("Address"),
                                    QStringLiteral("NIC"),
                                    QStringLiteral("PassportNo"),
                                    QStringLiteral("IsCustomer"),
                                    QStringLiteral("IsAgent"),
                                    QStringLiteral("IsSupplier"),
                                    QStringLiteral("IsStaff"),
                                    QStringLiteral("CommissionPercent"),
                                    QStringLiteral("CreditLimit"),
                                    QStringLiteral("Notes"),
                                    QStringLiteral("IsActive"),
                                    QStringLiteral("IsWholesale"),
                                    QStringLiteral("PriceGroupID"),
                                    QStringLiteral("OpeningBalance"),
                                    QStringLiteral("OpeningType")};

// The order must follow kSharedColumns entry by entry, because the values are bound by position. A
// column added to one list and not the other shifts or miscounts the values in both the insert and
// the update.
QVariantList SharedValues(const PartyRecord& p)
{
    return {p.partyName,
            p.phone,
            p.email,
            p.address,
            p.nic,
            p.passportNo,
            p.isCustomer ? 1 : 0,
            p.isAgent ? 1 : 0,
            p.isSupplier ? 1 : 0,
            p.isStaff ? 1 : 0,
            QVariant::fromValue(p.commissionPercent),
            QVariant::fromValue(p.creditLimit),
            p.notes,
            p.isActive ? 1 : 0,
            p.isWholesale ? 1 : 0,
            PriceGroupValue(p.priceGroupId),
            QVariant::fromValue(p.openingBalance),
            p.openingType};
}

// Every step below shows its own message when it answers false (or 0); the save then
// rolls back.
bool Fail(const QString& error)
{
    // Returning false lets a caller write return Fail(...) in one line; in the functions that
    // answer an id, false becomes 0, which is their failure value.
    MsgBox(QStringLiteral("SaveParty Error: ") + error);
    return false;
}

bool Refuse(const QString& message)
{
    MsgBox(message);
    return false;
}

// The two opening rows on the opening's day: the party's head on the opening's side, the one
// opening equity head on the other.
bool PostOpening(int partyId, int partyHead, const Currency& amount, const QString& type, const QDate& day)
{
    // A zero opening needs no rows and counts as done, which also means the equity head is not
    // made for a party without an opening.
    if (amount.IsZero())
        return true;
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    if (equity <= 0)
        return Refuse(QStringLiteral("Opening balance could not be posted: the account \"Opening Balance Equity\" "
                                     "could not be made"));
    // Any type other than DR puts the party on the credit side. An opening of 500 DR debits the
    // party's head and credits equity with 500; 500 CR does the reverse, so the two rows balance
    // either way.
    const bool debitParty = type == QLatin1String("DR");
    const int debitHead = debitParty ? partyHead : equity;
    const int creditHead = debitParty ? equity : partyHead;
    // Both rows carry the party's id as refId. That link is what RepostOpening relies on: it
    // refuses to change an opening whose rows on the head have refId 0.
    return mdlLedger::PostLedgerRows(day.startOfDay(),
                                     {{.ledgerDate = day, .accountHeadId = debitHead, .debit = amount,
                                       .refType = kOpeningRef, .refId = partyId, .narration = kOpeningNarration},
                                      {.ledgerDate = day, .accountHeadId = creditHead, .credit = amount,
                                       .refType = kOpeningRef, .refId = partyId, .narration = kOpeningNarration}});
}

QString CreatedText(const PartyRecord& p)
{
    return QStringLiteral("Party created | Name: ") + p.partyName + QStringLiteral(" | Phone: ") + p.phone
        + QStringLiteral(" | By: ") + gUsername;
}

// Two zero openings are equal whatever their sides, so 0 DR against 0 CR is no change, while 500
// DR against 500 CR is one. The day is not compared: a different day alone neither asks for the
// right nor posts anything.
bool SameOpening(const Currency& amount, const QString& type, const Currency& storedAmount, const QString& storedType)
{
    return amount == storedAmount && (amount.IsZero() || type == storedType);
}

// The opening is the opening screen's: without its right the party is saved with the
// opening it had (none when new) and `refusal` says what was missing.
PartyRecord WithOpeningAllowed(PartyRecord p, const Currency& storedAmount, const QString& storedType, QString* refusal)
{
    // The right is asked for only when the opening really differs, so a user without it can still
    // edit a phone number and gets no refusal text.
    if (SameOpening(p.openingBalance, p.openingType, storedAmount, storedType)
        || mdlPermission::CheckRight(QStringLiteral("OPENING_BALANCE_ENTRY"),
                                     QStringLiteral("Posting the opening balance"), refusal))
        return p;
    p.openingBalance = storedAmount;
    p.openingType = storedType;
    return p;
}

int Create(const PartyRecord& asked, const QString& auditText, QString* openingRefusal)
{
    // A new party is compared with an opening of zero, so any amount needs the right. When it is
    // refused, the amount falls back to zero, PostOpening has nothing to post, and the party is
    // still created.
    const PartyRecord p = WithOpeningAllowed(asked, Currency(), asked.openingType, openingRefusal);
    // What the tenant owes a supplier, or an agent it sells nothing to, is a payable.
    const int head = CreatePartyAccount(p.partyName, p.isSupplier || (p.isAgent && !p.isCustomer));
    if (head <= 0)
        return 0;
    const QStringList columns = QStringList{QStringLiteral("TenantID"), QStringLiteral("BranchID"),
                                            QStringLiteral("AccountHeadID")}
        + kSharedColumns;
    // One mark fewer is repeated with a comma and the last is added without one: 3 leading columns
    // and 18 shared ones give 20 repeats plus 1, 21 marks in all.
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?");
    QString error;
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Party (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks),
        QVariantList{gTenantID, gBranchID, head} + SharedValues(p), QStringLiteral("PartyID"), &error));
    if (id <= 0)
        return Fail(error);
    // The opening comes after the insert because its ledger rows need the new party id. Without a
    // given day it is posted on the tenant's cut-over day.
    if (!PostOpening(id, head, p.openingBalance, p.openingType, mdlLedgerLookup::OpeningDay(p.openingDate)))
        return 0;
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("INSERT"), 0, id, auditText);
    return id;
}

// What the party's openings hold on its head, whichever screen typed them.
struct BooksOpening {
    QList<mdlPartyOpening::Held> held;
    Currency amount;
    QString type;
};

// Turns the signed sum of the held openings into an amount and a side: a net of -500 becomes 500
// CR, and 500 becomes 500 DR. When the net is zero the side stays the one stored on the party. An
// empty result means the read failed and must not be taken for a zero opening.
std::optional<BooksOpening> ReadBooksOpening(int partyId, int head, const QString& storedType, QString* error)
{
    BooksOpening opening{{}, {}, storedType};
    // A party without an account head has no rows to read, so its opening is zero and not an
    // error.
    if (head <= 0)
        return opening;
    auto held = mdlPartyOpening::ReadHeld(partyId, head, std::nullopt, error);
    if (!held)
        return std::nullopt;
    opening.held = *held;
    const Currency net = mdlPartyOpening::Total(opening.held);
    opening.amount = net < Currency() ? -net : net;
    if (!net.IsZero())
        opening.type = net > Currency() ? QStringLiteral("DR") : QStringLiteral("CR");
    return opening;
}

// A changed opening is corrected, never added to: every part the party's openings hold (of
// either screen) is taken back on the day given, then the new opening is posted on it (both
// held by the period lock).
bool RepostOpening(const PartyRecord& p, int head, const QList<mdlPartyOpening::Held>& held)
{
    // Reached only when the opening was changed, so a party without a head can still have its
    // other fields saved.
    if (head <= 0)
        return Refuse(QStringLiteral("Opening balance cannot be changed: the party has no ledger account"));
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS Unlinked FROM tbl_Ledger WHERE TenantID = ? "
                                         "AND RefType = ? AND RefID = 0 AND AccountHeadID = ?"),
                          {gTenantID, kOpeningRef, head}, &error);
    if (!rs)
        return Fail(error);
    // Rows posted without the party's id cannot be told apart from other parties' openings.
    if (!rs->Eof() && rs->Int(QStringLiteral("Unlinked")) > 0)
        return Refuse(QStringLiteral("Opening balance cannot be changed: its ledger rows are not linked to this "
                                     "party. Correct it with a journal entry."));
    // The equity head is fetched before anything is posted because the reversal needs it as well
    // as the new opening.
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    if (equity <= 0)
        return Refuse(QStringLiteral("Opening balance could not be posted: the account \"Opening Balance Equity\" "
                                     "could not be made"));
    // One day is worked out once and used for both the reversal and the new opening, so the
    // correction does not fall on two different days.
    const QDate day = mdlLedgerLookup::OpeningDay(p.openingDate);
    const QList<mdlLedger::DocumentRow> reversal =
        mdlPartyOpening::TakingBackRows(held, p.partyId, head, equity, day, kReversalNarration);
    // With 500 DR held and 800 DR asked for, the 500 is taken back first and then 800 is posted,
    // leaving 800 on the head and not 1300. With nothing held the reversal is skipped, and if it
    // fails the new opening is not posted.
    return (reversal.isEmpty() || mdlLedger::PostLedgerRows(day.startOfDay(), reversal))
        && PostOpening(p.partyId, head, p.openingBalance, p.openingType, day);
}

bool Update(const PartyRecord& asked, QString* openingRefusal)
{
    QString error;
    // The head and the side are read from the stored row, not taken from the caller's record. The
    // tenant in the condition makes another tenant's party id come out as not found.
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID, OpeningType FROM tbl_Party "
                                         "WHERE PartyID = ? AND TenantID = ?"),
                          {asked.partyId, gTenantID}, &error);
    if (!rs)
        return Fail(error);
    if (rs->Eof())
        return Refuse(QStringLiteral("Party not found"));
    const int head = rs->Int(QStringLiteral("AccountHeadID"));
    const std::optional<BooksOpening> books =
        ReadBooksOpening(asked.partyId, head, rs->Text(QStringLiteral("OpeningType")), &error);
    if (!books)
        return Fail(error);
    // The comparison is with the ledger's opening, so one typed on the other opening screen counts
    // as the party's current opening. If the right is missing, these ledger figures are also what
    // the update writes to the party's columns.
    const PartyRecord p = WithOpeningAllowed(asked, books->amount, books->type, openingRefusal);
    QStringList assignments;
    for (const QString& column : kSharedColumns)
        assignments << column + QStringLiteral(" = ?");
    // The marks of the SET list come first in the statement, so the shared values are bound before
    // the party id and the tenant.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Party SET %1 WHERE PartyID = ? AND TenantID = ?")
                           .arg(assignments.join(QStringLiteral(", "))),
                       SharedValues(p) + QVariantList{p.partyId, gTenantID}, &error))
        return Fail(error);
    // The ledger is touched only when the opening differs; saving a party as it was loaded posts
    // nothing. A false here leaves the party's update uncommitted too.
    if (!SameOpening(p.openingBalance, p.openingType, books->amount, books->type)
        && !RepostOpening(p, head, books->held))
        return false;
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("UPDATE"), p.partyId, p.partyId,
                               QStringLiteral("Party updated | Name: ") + p.partyName + QStringLiteral(" | Phone: ")
                                   + p.phone + QStringLiteral(" | By: ") + gUsername);
    return true;
}

QString PercentText(const Currency& pct)
{
    QString text = pct.Round(2).ToString(2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text + QStringLiteral("%");
}

// A party's price group sets what she pays: changing it is the manager's, as her own price is.
bool PriceGroupAllowed(const PartyRecord& p, QString* refusal)
{
    // A null group, or a party that is not found, reads as 0, and a new party is compared with 0
    // without a query. So creating a party without a price group needs no extra right.
    const int stored = p.partyId > 0 ? ExecScalar(QStringLiteral("SELECT PriceGroupID FROM tbl_Party WHERE PartyID = ? "
                                                                 "AND TenantID = ?"),
                                                  {p.partyId, gTenantID})
                                           .toInt()
                                     : 0;
    // Negative ids are raised to 0 on both sides, so every way of saying no group compares as
    // equal.
    return std::max(p.priceGroupId, 0) == std::max(stored, 0)
        || mdlPermission::CheckRight(QStringLiteral("QUOTATION_APPROVE"), QStringLiteral("A party's price category"),
                                     refusal);
}

} // namespace

// Answers the party's id, or 0 when nothing was saved. A positive id does not mean the opening was
// accepted: if only the right to post it was missing, the party is kept and the closing message
// adds the reason.
int SaveParty(const PartyRecord& party)
{
    const bool isNew = party.partyId == 0;
    if (!mdlPermission::CheckAction(isNew ? QStringLiteral("PARTY_ADD") : QStringLiteral("PARTY_EDIT"),
                                    isNew ? QStringLiteral("No Add Permission") : QStringLiteral("No Edit Permission")))
        return 0;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail(gConn.LastError());
    QString error;
    // PartyExists also answers true when its query failed; the error text tells a name that is
    // taken from a check that could not be made.
    if (PartyExists(party.partyName, party.partyId, &error))
        return error.isEmpty() ? Refuse(QStringLiteral("Party already exists")) : Fail(error);
    // This has to run before the update, while the party row still holds the old price group to
    // compare with.
    if (!PriceGroupAllowed(party, &error))
        return Refuse(error);
    QString openingRefusal;
    const int id = isNew ? Create(party, CreatedText(party), &openingRefusal)
                         : (Update(party, &openingRefusal) ? party.partyId : 0);
    if (id <= 0)
        return 0;
    if (!tx.Commit())
        return Fail(gConn.LastError());
    // Placed after the commit, so no notification goes out for a party that was rolled back.
    if (isNew)
        mdlNotification::HandleNotification(QStringLiteral("PARTY_CREATE"), id);
    const QString saved = isNew ? QStringLiteral("Party Saved Successfully") : QStringLiteral("Party Updated Successfully");
    MsgBox(openingRefusal.isEmpty() ? saved : saved + QStringLiteral("\n\n") + openingRefusal);
    return id;
}

// Shows no success message, and the caller supplies the audit text. A positive id with a filled
// refusal means the party was saved without its opening. Database errors and failing steps inside
// Create show their own message box and leave the refusal as it was, so 0 may come with an empty
// text.
int AddParty(const PartyRecord& party, const QString& auditText, QString* refusal)
{
    refusal->clear();
    if (!mdlPermission::CheckAction(QStringLiteral("PARTY_ADD"), QStringLiteral("Access Denied."), refusal))
        return 0;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail(gConn.LastError());
    QString error;
    // The id 0 excludes no existing party, since saved parties have positive ids.
    if (PartyExists(party.partyName, 0, &error)) {
        if (!error.isEmpty())
            return Fail(error);
        *refusal = QStringLiteral("Party '") + party.partyName + QStringLiteral("' already exists.");
        return 0;
    }
    if (!PriceGroupAllowed(party, refusal))
        return 0;
    const int id = Create(party, auditText, refusal);
    if (id <= 0)
        return 0;
    if (!tx.Commit())
        return Fail(gConn.LastError());
    mdlNotification::HandleNotification(QStringLiteral("PARTY_CREATE"), id);
    return id;
}

bool PartyExists(const QString& partyName, int excludePartyId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_Party WHERE TenantID = ? AND PartyName = ? "
                                         "AND PartyID <> ? LIMIT 1"),
                          {gTenantID, partyName, excludePartyId}, error);
    // A failed query answers true, so a name that could not be checked blocks the save. Callers
    // that need to know why must pass error and look at it.
    return !rs || !rs->Eof();
}

// The flag chooses the payable group, not strictly a supplier: Create also sets it for an agent
// who is not a customer. 0 stands for both a missing group and a failed query.
int GetPartyGroupID(bool isSupplier)
{
    const QString name = isSupplier ? QStringLiteral("PARTY PAYABLE") : QStringLiteral("PARTY RECEIVABLE");
    auto rs = gConn.Query(QStringLiteral("SELECT AccountGroupID FROM tbl_AccountGroup WHERE TenantID = ? "
                                         "AND GroupName = ? ORDER BY AccountGroupID LIMIT 1"),
                          {gTenantID, name});
    return (rs && !rs->Eof()) ? rs->Value(0).toInt() : 0;
}

int CreatePartyAccount(const QString& partyName, bool isSupplier)
{
    int group = GetPartyGroupID(isSupplier);
    // The default groups are made only when the lookup found none, and then it is repeated to get
    // the new id. If that gives 0 again, the message below ends the attempt.
    if (group == 0 && mdlSeedChartOfAccounts::EnsurePartyAccountGroups(gTenantID))
        group = GetPartyGroupID(isSupplier);
    if (group == 0) {
        MsgBox(QStringLiteral("Party Group not found"));
        return 0;
    }
    QString error;
    // The head's own opening is written as 0, because the party's opening reaches the books as
    // ledger rows; only the side follows the group, CR for payables and DR for receivables.
    const auto head = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, BranchID, AccountGroupID, AccountName, OpeningBalance, "
                       "OpeningType, IsSystem, IsActive) VALUES (?, ?, ?, ?, 0, ?, 1, 1)"),
        {gTenantID, gBranchID, group, partyName, isSupplier ? QStringLiteral("CR") : QStringLiteral("DR")},
        QStringLiteral("AccountHeadID"), &error);
    if (head <= 0)
        MsgBox(QStringLiteral("CreatePartyAccount Error: ") + error);
    // After a failed insert the value is zero or less, which is why Create tests for head <= 0 and
    // not for 0 alone.
    return static_cast<int>(head);
}

// Names need not be unique among heads, so the lowest id is taken to give the same answer each
// time. For a party's own head use GetPartyAccountID, which follows the link stored on the party.
int GetAccountHeadIDByName(const QString& accountName)
{
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? "
                                         "AND AccountName = ? ORDER BY AccountHeadID LIMIT 1"),
                          {gTenantID, accountName});
    return (rs && !rs->Eof()) ? rs->Value(0).toInt() : 0;
}

int GetPartyAccountID(int partyId)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                          {partyId, gTenantID}, &error);
    // Only a failed query is shown to the user; a party that is not found, or has no head, quietly
    // gives 0.
    if (!rs) {
        MsgBox(QStringLiteral("GetPartyAccountID Error : ") + error);
        return 0;
    }
    return rs->Eof() ? 0 : rs->Int(QStringLiteral("AccountHeadID"));
}

bool DeleteParty(int partyId)
{
    // The right is checked before the question, so a user without it is not asked to confirm.
    // False covers a missing right, a No and a database error alike.
    if (!mdlPermission::CheckAction(QStringLiteral("PARTY_DELETE")))
        return false;
    if (MsgBox(QStringLiteral("Delete Party?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    QString error;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"), {partyId, gTenantID},
                       &error)) {
        MsgBox(error);
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

// An empty list can mean no right, no match or a failed query; only the last shows a message.
QList<PartyRow> LoadParties(const QString& search, const QString& statusFilter)
{
    if (!mdlPermission::IsActionAllowed(kMasterRight))
        return {};
    mdlListQuery::Conditions c;
    // The column needs no table name because the joined subquery exposes only OpeningHead and Net,
    // so TenantID and IsActive can only be the party's.
    c.where << QStringLiteral("TenantID = ?");
    c.params << gTenantID;
    // With an empty alias the search names its columns by the index's table name, which fits
    // because the query below gives tbl_Party no alias.
    c.AddIndexedSearch(mdlSearchIndexes::Parties(), {}, search, {QStringLiteral("PartyName")});
    c.AddStatus(QStringLiteral("IsActive"), statusFilter);
    QString error;
    // The opening the books hold on the party's head, whichever screen posted it: the tenant's
    // opening rows alone, found by their reference type, summed per head.
    auto rs = gConn.Query(QStringLiteral("SELECT PartyID, PartyName, Phone, IsCustomer, IsAgent, IsSupplier, IsStaff, "
                                         "o.Net AS BooksOpening, IsActive FROM tbl_Party "
                                         "LEFT JOIN (SELECT l.AccountHeadID AS OpeningHead, "
                                         "SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) AS Net FROM tbl_Ledger l "
                                         "WHERE l.TenantID = ? AND l.RefType IN ('%1', '%2', 'OPENING_BALANCE') "
                                         "GROUP BY l.AccountHeadID) o ON o.OpeningHead = tbl_Party.AccountHeadID")
                              .arg(mdlPartyOpening::kPartyFormRefType, mdlPartyOpening::kDocumentRefType)
                              + c.Sql() + QStringLiteral(" ORDER BY PartyName, PartyID"),
                          QVariantList{gTenantID} + c.params, &error);
    QList<PartyRow> rows;
    if (!rs) {
        MsgBox(error);
        return rows;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        const Currency net = rs->Money(QStringLiteral("BooksOpening"));
        // The sum is debit less credit, so -500 is listed as 500 CR. A party with no opening rows
        // is listed as 0 DR.
        const bool credit = net < Currency();
        rows.append({rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName")),
                     rs->Text(QStringLiteral("Phone")), rs->Bool(QStringLiteral("IsCustomer")),
                     rs->Bool(QStringLiteral("IsAgent")), rs->Bool(QStringLiteral("IsSupplier")),
                     rs->Bool(QStringLiteral("IsStaff")), credit ? -net : net,
                     credit ? QStringLiteral("CR") : QStringLiteral("DR"), rs->Bool(QStringLiteral("IsActive"))});
    }
    return rows;
}

// An empty result covers a missing right, an unknown party, a failed query and an opening that
// could not be read. The last matters: a record filled with a zero opening would look like a
// change when it is saved again.
std::optional<PartyRecord> LoadParty(int partyId)
{
    if (!mdlPermission::IsActionAllowed(kMasterRight))
        return std::nullopt;
    // The OpeningBalance column is selected along with the other shared columns but not used; the
    // amount comes from the ledger below.
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID, %1 FROM tbl_Party WHERE PartyID = ? AND TenantID = ?")
                              .arg(kSharedColumns.join(QStringLiteral(", "))),
                          {partyId, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    PartyRecord p;
    p.partyId = partyId;
    p.partyName = rs->Text(QStringLiteral("PartyName"));
    p.phone = rs->Text(QStringLiteral("Phone"));
    p.email = rs->Text(QStringLiteral("Email"));
    p.address = rs->Text(QStringLiteral("Address"));
    p.nic = rs->Text(QStringLiteral("NIC"));
    p.passportNo = rs->Text(QStringLiteral("PassportNo"));
    p.isCustomer = rs->Bool(QStringLiteral("IsCustomer"));
    p.isAgent = rs->Bool(QStringLiteral("IsAgent"));
    p.isSupplier = rs->Bool(QStringLiteral("IsSupplier"));
    p.isStaff = rs->Bool(QStringLiteral("IsStaff"));
    p.commissionPercent = rs->Money(QStringLiteral("CommissionPercent"));
    p.creditLimit = rs->Money(QStringLiteral("CreditLimit"));
    // The opening as the books hold it, typed on this form or on Opening Party Balances.
    const std::optional<BooksOpening> books = ReadBooksOpening(partyId, rs->Int(QStringLiteral("AccountHeadID")),
                                                               rs->Text(QStringLiteral("OpeningType")), nullptr);
    if (!books)
        return std::nullopt;
    p.openingBalance = books->amount;
    p.openingType = books->type;
    // The earliest day among the held openings becomes the opening's day. With none held the date
    // stays invalid, and a later save falls back to the cut-over day.
    for (const mdlPartyOpening::Held& h : books->held)
        if (!p.openingDate.isValid() || h.day < p.openingDate)
            p.openingDate = h.day;
    p.notes = rs->Text(QStringLiteral("Notes"));
    p.isActive = rs->Bool(QStringLiteral("IsActive"));
    p.isWholesale = rs->Bool(QStringLiteral("IsWholesale"));
    p.priceGroupId = rs->Int(QStringLiteral("PriceGroupID"));
    return p;
}

QList<PriceGroupChoice> PriceGroupChoices()
{
    QList<PriceGroupChoice> out;
    // Price groups come with the pricing features; without them a party has none.
    if (!db::TableExists(QStringLiteral("tbl_PriceGroup")))
        return out;
    // A group whose active flag is null is offered as active; only groups switched off are left
    // out.
    auto rs = gConn.Query(QStringLiteral("SELECT GroupID, GroupName, DefaultDiscountPct FROM tbl_PriceGroup "
                                         "WHERE TenantID = ? AND (IsActive = 1 OR IsActive IS NULL) "
                                         "ORDER BY GroupName"),
                          {gTenantID});
    // A failed query ends the loop at once, so the form gets an empty list and no message. Each
    // entry shows the discount beside the name, for example Gold (12.5%).
    for (; rs && !rs->Eof(); rs->MoveNext())
        out.append({rs->Int(QStringLiteral("GroupID")),
                    rs->Text(QStringLiteral("GroupName")) + QStringLiteral(" (")
                        + PercentText(rs->Money(QStringLiteral("DefaultDiscountPct"))) + QStringLiteral(")")});
    return out;
}

} // namespace mdlParty
