/*
 * Keeps the qurban animals, the shares sold in them, the money collected for the shares and the
 * meat handed out. An animal is registered with a number of shares and a price per share;
 * allocating a share raises the animal's counter, and the share's due is worked out from that
 * price whenever it is needed. Each write runs in an mdlVCWrite::Operation that carries its rows
 * and audit entry to one Commit, and a refusal leaves its reason in the caller's message. ShareDue
 * and ShareStatus are the common rules for balances and statuses, used here and when a share's
 * receipt is cancelled.
 */
#include "mdlVCUluhiya.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlVCWrite.h"
#include "villagecare/mdlVCBookEntry.h"
#include <algorithm>
#include <limits>

namespace mdlVCUluhiya {

namespace {

using mdlVCWrite::Allowed;
using mdlVCWrite::MoneyValue;

const QString kAnimalTable = QStringLiteral("tbl_VC_Uluhiya");
const QString kAnimalGone = QStringLiteral("The animal no longer exists.");
// DECIMAL(8,3): five digits before the point.
const Currency kPortionLimit = Currency::FromUnits(100'000);

// "2.5" for 2.500: no trailing zeros.
QString ShortDecimal(Currency value)
{
    // The point is always in the text while zeros are dropped, so zeros before it survive: 10.000
    // becomes "10." and then "10", not "1".
    QString text = value.ToString(3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString ShareDescription(const Share& share)
{
    QString text = QStringLiteral("[VC Uluhiya Share] %1 share(s) to ").arg(share.sharesTaken) + share.partyName;
    // The trimmed text is used only for the test, so a name of blanks adds nothing, while a real
    // one is written as it was entered.
    if (!share.onBehalfOf.trimmed().isEmpty())
        text += QStringLiteral(" (on behalf of: ") + share.onBehalfOf + QLatin1Char(')');
    return text + QStringLiteral(" | Paid: ") + share.amountPaid.Format();
}

QDate DayOrToday(const QDate& date)
{
    return date.isValid() ? date : QDate::currentDate();
}

// The receipt of money for a share, inside the share's operation; its id (0 once `op` failed).
int PostShareReceipt(mdlVCWrite::Operation& op, int shareId, qint64 shares, const QString& party, Currency amount,
                     int methodId, const QDate& date)
{
    // The reference type and share id tie the receipt to its share: cancelling the receipt later
    // finds the share through them, and looks for the share's other receipts by the same pair.
    return mdlVCBookEntry::Post(op, mdlVCBookEntry::kQurbanShares,
                                {.date = DayOrToday(date),
                                 .methodId = methodId,
                                 .amount = amount,
                                 .referenceType = QStringLiteral("VC_ULUHIYA"),
                                 .referenceId = shareId,
                                 .remarks = QStringLiteral("[VC Uluhiya] Share #%1 | %2 share(s) | ").arg(shareId).arg(shares)
                                     + party,
                                 .right = kShareKey});
}

} // namespace

Currency ShareDue(Currency sharePrice, qint64 shares)
{
    // Rounding comes after the multiplication, so that fractions of the price add up first:
    // 142.857 x 7 is 999.999 and gives 1000.00, whereas rounding the price first would give 142.86
    // x 7 = 1000.02.
    return sharePrice.MulDiv(shares, 1).Round(2);
}

// With 1000 due, 0 paid is PENDING, 400 is PARTIAL and 1000 or more is PAID.
QString ShareStatus(Currency paid, Currency due)
{
    // A due of zero is never PAID: without the first test, a share with no price and no payment
    // would count as paid, since 0 >= 0.
    if (due > Currency() && paid >= due)
        return QStringLiteral("PAID");
    return paid > Currency() ? QStringLiteral("PARTIAL") : QStringLiteral("PENDING");
}

QStringList RecipientTypes()
{
    return {QStringLiteral("SELF"), QStringLiteral("FAMILY_FRIENDS"), QStringLiteral("POOR"),
            QStringLiteral("SHARE_HOLDER")};
}

int GetSharesForAnimalType(const QString& animalType)
{
    // Case does not matter: "cow" and "COW" both give 7. An unknown or empty type falls to 1, so
    // the result can be used as a divisor without a check for zero.
    const QString type = animalType.toUpper();
    return type == QLatin1String("COW") || type == QLatin1String("BUFFALO") || type == QLatin1String("CAMEL") ? 7 : 1;
}

int RegisterAnimal(const Animal& animal, QString* message)
{
    if (!Allowed(kRegisterKey, message))
        return 0;
    const int shares = GetSharesForAnimalType(animal.animalType);
    // The share price is fixed at registration from the total cost: 70,000 for a cow gives 10,000
    // a share, for an animal of one share the whole 70,000.
    const Currency price = animal.totalCost.MulDiv(1, shares);
    mdlVCWrite::Operation op(QStringLiteral("RegisterAnimal"), message);
    const QString now = db::NowText();
    // The counter starts at 0 and the status at PENDING; InsertShare moves both as shares are
    // taken. The type is stored in capitals, whatever case it was entered in.
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_Uluhiya (TenantID, BranchID, EventYear, HijriYear, EventDate, AnimalType, "
                       "AnimalCode, TotalShares, SharesAllocated, SharePrice, TotalCost, SupplierName, Weight, Color, "
                       "Status, Notes, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 'PENDING', ?, ?, ?)"),
        {gTenantID, gBranchID, animal.eventYear, animal.hijriYear, mdlVCWrite::DateOrNull(animal.eventDate),
         animal.animalType.toUpper(), animal.animalCode, shares, MoneyValue(price), MoneyValue(animal.totalCost),
         animal.supplierName, animal.weight, animal.color, animal.notes, gUserID, now},
        QStringLiteral("UluhiyaID"));
    const bool kept = op.Commit(kAnimalTable, QStringLiteral("INSERT"), id, id,
                                QStringLiteral("[VC Uluhiya] Animal registered - ") + animal.animalType
                                    + QStringLiteral(" | Code: ") + animal.animalCode + QStringLiteral(" | Cost: ")
                                    + animal.totalCost.Format() + QStringLiteral(" | Shares: ")
                                    + QString::number(shares));
    // The new id is handed out only after a successful commit, so a caller never holds the id of
    // an animal that was not kept.
    return kept ? id : 0;
}

namespace {

// The share row and the animal's counters, with the audit row; its id (0 once `op` failed).
int InsertShare(mdlVCWrite::Operation& op, const mdlAuditLog::Author& author, const Share& share)
{
    // Must come before the counter update, whose condition a negative count would pass: -2 on an
    // animal with 5 of 7 taken gives 3 <= 7 and would lower the counter.
    if (share.sharesTaken <= 0) {
        op.Refuse(QStringLiteral("Shares must be positive."));
        return 0;
    }
    // The family, member and payment method are checked for the author's rows before the counter
    // is touched; each goes in as an optional row.
    if (!op.RequireTenantRows({db::OptionalRow(db::TenantRow::VCFamily, share.familyId),
                               db::OptionalRow(db::TenantRow::VCMember, share.memberId),
                               db::OptionalRow(db::TenantRow::PaymentMethod, share.methodId)}))
        return 0;
    // The counters move only while the shares are there, so two workstations never
    // allocate more than the animal carries; the status reads the values before the change.
    int changed = 0;
    // With 5 of 7 taken, a request for 2 passes (7 <= 7) and turns the status to CONFIRMED; a
    // request for 3 fails the condition (8 > 7) and changes no row. A count beyond the int range
    // skips the statement, so `changed` stays 0 and it is refused below like any other request for
    // too many.
    if (share.sharesTaken <= std::numeric_limits<int>::max())
        op.Exec(QStringLiteral("UPDATE tbl_VC_Uluhiya SET Status = CASE WHEN COALESCE(SharesAllocated, 0) + ? >= "
                               "TotalShares THEN 'CONFIRMED' ELSE Status END, "
                               "SharesAllocated = COALESCE(SharesAllocated, 0) + ?, UpdatedBy = ?, UpdatedDate = ? "
                               "WHERE UluhiyaID = ? AND TenantID = ? AND COALESCE(SharesAllocated, 0) + ? <= "
                               "COALESCE(TotalShares, 0)"),
                {share.sharesTaken, share.sharesTaken, author.userId, db::NowText(), share.uluhiyaId,
                 author.tenantId, share.sharesTaken},
                &changed);
    // No changed row means too few shares left or no such animal of the tenant. The second case
    // falls back to 0 and reads "Only 0 shares available."; max keeps an animal with more
    // allocated than it carries from showing a negative number.
    if (op.Ok() && changed == 0) {
        const qint64 available =
            op.Scalar(QStringLiteral("SELECT COALESCE(TotalShares, 0) - COALESCE(SharesAllocated, 0) FROM "
                                     "tbl_VC_Uluhiya WHERE UluhiyaID = ? AND TenantID = ?"),
                      {share.uluhiyaId, author.tenantId}, 0)
                .toLongLong();
        op.Refuse(QStringLiteral("Only %1 shares available.").arg(std::max<qint64>(0, available)));
    }
    // The price is read from the animal's row, not taken from the caller, so the limit on the
    // payment and the stored status rest on the same figure that later collections use.
    const Currency due = ShareDue(
        Currency::FromVariant(op.Scalar(QStringLiteral("SELECT SharePrice FROM tbl_VC_Uluhiya WHERE UluhiyaID = ? "
                                                       "AND TenantID = ?"),
                                        {share.uluhiyaId, author.tenantId})),
        share.sharesTaken);
    // Runs only while the operation stands, because after a failure the price may not have been
    // read. Paying exactly the due is allowed; with 20,000 due, 20,000.01 is refused.
    if (op.Ok() && share.amountPaid > due)
        op.Refuse(QStringLiteral("The amount paid (%1) is more than the price of the shares (%2).")
                      .arg(share.amountPaid.Format(), due.Format()));
    // ReceiptID is left out here, since a receipt needs the new share's id as its reference;
    // AllocateShare fills it in once the receipt is posted.
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_UluhiyaShare (UluhiyaID, FamilyID, MemberID, PartyName, PartyPhone, "
                       "OnBehalfOf, SharesTaken, AmountPaid, PaymentStatus, Notes, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {share.uluhiyaId, mdlVCWrite::IdOrNull(share.familyId), mdlVCWrite::IdOrNull(share.memberId), share.partyName,
         share.partyPhone, share.onBehalfOf, share.sharesTaken, MoneyValue(share.amountPaid),
         ShareStatus(share.amountPaid, due), share.notes,
         author.userId, db::NowText()},
        QStringLiteral("ShareID"));
    op.Audit(QStringLiteral("tbl_VC_UluhiyaShare"), QStringLiteral("INSERT"), id, id, ShareDescription(share));
    // The steps above do not return one by one, so the state of the operation decides here whether
    // the id counts.
    return op.Ok() ? id : 0;
}

} // namespace

int AllocateShare(const Share& share, QString* message)
{
    if (!Allowed(kShareKey, message))
        return 0;
    // Share, counter, receipt and audit row belong to this one operation. Leaving early on a
    // failed share skips both the receipt and the commit.
    mdlVCWrite::Operation op(QStringLiteral("AllocateShare"), message);
    const int id = InsertShare(op, mdlAuditLog::SessionAuthor(), share);
    if (id <= 0)
        return 0;
    int receipt = 0;
    // A share taken without payment gets no receipt; its ReceiptID is set by the first payment
    // collected for it.
    if (share.amountPaid > Currency()) {
        receipt = PostShareReceipt(op, id, share.sharesTaken, share.partyName.isEmpty() ? share.onBehalfOf : share.partyName,
                                   share.amountPaid, share.methodId, share.date);
        op.Exec(QStringLiteral("UPDATE tbl_VC_UluhiyaShare SET ReceiptID = ? WHERE ShareID = ?"), {receipt, id});
    }
    if (!op.Commit())
        return 0;
    // Raised only after the commit, so whoever listens is told of a receipt that is really there.
    if (receipt > 0)
        mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Receipt, receipt);
    return id;
}

int AllocateShare(db::Connection& conn, const mdlAuditLog::Author& author, const Share& share, QString* message)
{
    // This overload works on the given connection and for the given author instead of the session.
    // It stores the amount paid on the share, but posts no receipt and raises no event.
    mdlVCWrite::Operation op(conn, author, QStringLiteral("AllocateShare"), message);
    const int id = InsertShare(op, author, share);
    return op.Commit() ? id : 0;
}

int ShareReceipt(int shareId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT s.ReceiptID FROM tbl_VC_UluhiyaShare s JOIN tbl_VC_Uluhiya a "
                                         "ON a.UluhiyaID = s.UluhiyaID WHERE s.ShareID = ? AND a.TenantID = ?"),
                          {shareId, gTenantID});
    // Gives 0 alike when the query fails and when the share is not the tenant's, so a 0 does not
    // prove that the share has no receipt.
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("ReceiptID")) : 0;
}

int CollectSharePayment(const SharePayment& payment, QString* message)
{
    if (!Allowed(kShareKey, message))
        return 0;
    // Checked before the operation is opened; a negative amount would pass the balance check
    // further down and lower what the share has paid.
    if (payment.amount <= Currency()) {
        *message = QStringLiteral("Amount must be greater than zero.");
        return 0;
    }
    mdlVCWrite::Operation op(QStringLiteral("CollectSharePayment"), message);
    if (!op.RequireTenantRows({db::OptionalRow(db::TenantRow::PaymentMethod, payment.methodId)}))
        return 0;
    // The tenant is checked through the animal. The later updates go by ShareID alone and rely on
    // this read having found the share.
    auto rs = op.Query(QStringLiteral("SELECT s.SharesTaken, s.AmountPaid, a.SharePrice, s.PartyName, s.OnBehalfOf "
                                      "FROM tbl_VC_UluhiyaShare s JOIN tbl_VC_Uluhiya a ON a.UluhiyaID = s.UluhiyaID "
                                      "WHERE s.ShareID = ? AND a.TenantID = ?"),
                       {payment.shareId, gTenantID});
    if (!rs)
        return 0;
    if (rs->Eof()) {
        op.Refuse(QStringLiteral("Share not found."));
        return 0;
    }
    const qint64 shares = rs->Int64(QStringLiteral("SharesTaken"));
    const Currency paid = rs->Money(QStringLiteral("AmountPaid"));
    // For 2 shares at 1000 with 500 paid, the due is 2000 and the balance 1500. A payment of 600
    // brings the paid amount to 1100, the status to PARTIAL and the balance to 900.
    const Currency due = ShareDue(rs->Money(QStringLiteral("SharePrice")), shares);
    const Currency balance = due - paid;
    // Also catches a share with no price: its due is 0, so nothing can be collected for it.
    if (balance <= Currency()) {
        op.Refuse(QStringLiteral("This share is paid in full."));
        return 0;
    }
    if (payment.amount > balance) {
        op.Refuse(QStringLiteral("The share owes only %1.").arg(balance.Format()));
        return 0;
    }
    // Only while the share owes what was read, so two workstations never collect it twice.
    const Currency after = paid + payment.amount;
    // The amount read above is part of the condition. If another payment went in since, say 500
    // became 800, no row matches and the message asks to load the share again instead of
    // overwriting the 800.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_UluhiyaShare SET AmountPaid = ?, PaymentStatus = ? "
                                   "WHERE ShareID = ? AND COALESCE(AmountPaid, 0) = ?"),
                    {MoneyValue(after), ShareStatus(after, due), payment.shareId, MoneyValue(paid)},
                    QStringLiteral("The share was paid meanwhile. Load it again."));
    QString party = rs->Text(QStringLiteral("PartyName"));
    if (party.isEmpty())
        party = rs->Text(QStringLiteral("OnBehalfOf"));
    // Posted only after the guarded update went through, so a payment that lost the race makes no
    // receipt.
    const int receipt = op.Ok() ? PostShareReceipt(op, payment.shareId, shares, party, payment.amount,
                                                   payment.methodId, payment.date)
                                : 0;
    // COALESCE keeps the first receipt: a share that already has one stays linked to it, and later
    // payments are found through their own reference to the share.
    op.Exec(QStringLiteral("UPDATE tbl_VC_UluhiyaShare SET ReceiptID = COALESCE(ReceiptID, ?) WHERE ShareID = ?"),
            {receipt, payment.shareId});
    if (!op.Commit(QStringLiteral("tbl_VC_UluhiyaShare"), QStringLiteral("PAYMENT"), payment.shareId, receipt,
                   QStringLiteral("[VC Uluhiya Share] Payment of %1 for share #%2 | Balance: %3")
                       .arg(payment.amount.Format())
                       .arg(payment.shareId)
                       .arg((due - after).Format())))
        return 0;
    // As with a new share, the event waits for the commit, which above returns 0 when it fails.
    mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Receipt, receipt);
    return receipt;
}

int DistributeMeat(const Portion& portion, QString* message)
{
    if (!Allowed(kDistKey, message))
        return 0;
    mdlVCWrite::Operation op(QStringLiteral("DistributeMeat"), message);
    // Rounded to the stored three decimals before the limits are tested, so the tests see what
    // would be saved: 0.0004 kg becomes 0 and is refused, and 99,999.9996 kg becomes 100,000 and
    // is refused too.
    const Currency kilograms = portion.kilograms.Round(3);
    if (kilograms <= Currency())
        op.Refuse(QStringLiteral("Portion must be positive."));
    else if (kilograms >= kPortionLimit)
        op.Refuse(QStringLiteral("Portion (kg) must be below 100,000."));
    op.RequireTenantRows({db::OptionalRow(db::TenantRow::VCFamily, portion.familyId)});
    // The distribution row carries no tenant of its own, so the animal is looked up under the
    // current tenant before the insert. The test of the operation first keeps an earlier refusal
    // from being followed by this one.
    if (op.Ok()
        && op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Uluhiya WHERE UluhiyaID = ? AND TenantID = ?"),
                     {portion.uluhiyaId, gTenantID}, 0)
                .toInt()
            == 0)
        op.Refuse(kAnimalGone);
    // One time for both columns, so the distribution date and the creation date of a row are
    // equal.
    const QString now = db::NowText();
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_UluhiyaDistribution (UluhiyaID, FamilyID, RecipientName, RecipientType, "
                       "PortionKg, DistDate, Notes, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {portion.uluhiyaId, mdlVCWrite::IdOrNull(portion.familyId), portion.recipientName, portion.recipientType,
         MoneyValue(kilograms), now, portion.notes, gUserID, now},
        QStringLiteral("DistID"));
    return op.Commit(QStringLiteral("tbl_VC_UluhiyaDistribution"), QStringLiteral("INSERT"), id, id,
                     QStringLiteral("[VC Uluhiya Meat] ") + ShortDecimal(kilograms) + QStringLiteral("kg to ")
                         + portion.recipientName + QStringLiteral(" (") + portion.recipientType + QLatin1Char(')'))
        ? id
        : 0;
}

bool MarkAnimalComplete(int uluhiyaId, QString* message)
{
    if (!Allowed(kRegisterKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("MarkAnimalComplete"), message);
    // Sets the status whatever it was before, without looking at shares or portions. A missing
    // animal, or one of another tenant, ends with the "no longer exists" message.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Uluhiya SET Status = 'COMPLETED', UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE UluhiyaID = ? AND TenantID = ?"),
                    {gUserID, db::NowText(), uluhiyaId, gTenantID}, kAnimalGone);
    return op.Commit(kAnimalTable, QStringLiteral("COMPLETE"), uluhiyaId, uluhiyaId,
                     QStringLiteral("[VC Uluhiya] Animal completed - sacrifice & distribution done"));
}

bool LoadAnimals(QList<AnimalRow>* rows)
{
    rows->clear();
    // Newest event year first, and within a year the animal registered last on top.
    auto rs = gConn.Query(QStringLiteral("SELECT UluhiyaID, EventYear, AnimalType, AnimalCode, SharesAllocated, "
                                         "TotalShares, TotalCost, Status FROM tbl_VC_Uluhiya WHERE TenantID = ? "
                                         "ORDER BY EventYear DESC, UluhiyaID DESC"),
                          {gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("UluhiyaID")), rs->Int(QStringLiteral("EventYear")),
                      rs->Text(QStringLiteral("AnimalType")), rs->Text(QStringLiteral("AnimalCode")),
                      rs->Int(QStringLiteral("SharesAllocated")), rs->Int(QStringLiteral("TotalShares")),
                      rs->Money(QStringLiteral("TotalCost")), rs->Text(QStringLiteral("Status"))});
    return true;
}

bool LoadShares(int uluhiyaId, QList<ShareRow>* rows)
{
    rows->clear();
    // The family is a left join with the tenant in its condition: a share of an outside party
    // stays in the list, only without a token.
    auto rs = gConn.Query(QStringLiteral("SELECT s.ShareID, s.PartyName, f.TokenNo, s.OnBehalfOf, s.SharesTaken, "
                                         "s.AmountPaid, a.SharePrice FROM tbl_VC_UluhiyaShare s JOIN tbl_VC_Uluhiya a ON "
                                         "a.UluhiyaID = s.UluhiyaID LEFT JOIN tbl_VC_Family f ON f.FamilyID = "
                                         "s.FamilyID AND f.TenantID = a.TenantID "
                                         "WHERE s.UluhiyaID = ? AND a.TenantID = ? ORDER BY s.ShareID"),
                          {uluhiyaId, gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        QString party = rs->Text(QStringLiteral("PartyName"));
        // A party with a family is shown with its token after the name, as "Name (12)" for token
        // 12; without one the name stands alone.
        if (const QString token = rs->Text(QStringLiteral("TokenNo")); !token.isEmpty())
            party += QStringLiteral(" (") + token + QLatin1Char(')');
        const Currency paid = rs->Money(QStringLiteral("AmountPaid"));
        // Due, balance and status are worked out anew for each row and not read from the stored
        // PaymentStatus. The balance stops at 0 when more was paid than is due.
        const Currency due = ShareDue(rs->Money(QStringLiteral("SharePrice")), rs->Int64(QStringLiteral("SharesTaken")));
        rows->append({rs->Int(QStringLiteral("ShareID")), party, rs->Text(QStringLiteral("OnBehalfOf")),
                      rs->Int(QStringLiteral("SharesTaken")), paid, due, std::max(Currency(), due - paid),
                      ShareStatus(paid, due)});
    }
    return true;
}

bool LoadDistributions(int uluhiyaId, QList<DistRow>* rows)
{
    rows->clear();
    // The tenant is checked through the animal, so the id of another tenant's animal gives true
    // with an empty list. Portions of the same date come in the order last entered first.
    auto rs = gConn.Query(QStringLiteral("SELECT d.DistDate, d.RecipientName, d.RecipientType, d.PortionKg, d.Notes "
                                         "FROM tbl_VC_UluhiyaDistribution d JOIN tbl_VC_Uluhiya a ON a.UluhiyaID = "
                                         "d.UluhiyaID WHERE d.UluhiyaID = ? AND a.TenantID = ? "
                                         "ORDER BY d.DistDate DESC, d.DistID DESC"),
                          {uluhiyaId, gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Date(QStringLiteral("DistDate")), rs->Text(QStringLiteral("RecipientName")),
                      rs->Text(QStringLiteral("RecipientType")), rs->Money(QStringLiteral("PortionKg")),
                      rs->Text(QStringLiteral("Notes"))});
    return true;
}

} // namespace mdlVCUluhiya
