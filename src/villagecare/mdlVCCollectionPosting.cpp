/*
 * Posts a family's payment as one receipt spread over its open charges, waives single charges, and
 * counts or totals what is still open. A posting runs in a fixed order: `Read` checks the family
 * and method, the anchors are made if missing, the receipt is saved, `Allocate` uses the receipt's
 * id for its payment rows, any advance is kept, and the commit closes it. These steps share one
 * `mdlVCWrite::Operation`; a step that fails hands back an empty optional or an id of 0, and
 * `PostCollection` leaves before the commit. Notices go out after the commit, from data read at
 * the start.
 */
#include "mdlVCCollectionPosting.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLock.h"
#include "notify/mdlNotification.h"
#include "print/mdlVCReceiptMonths.h"
#include "receipts/mdlMoneyDoc.h"
#include "villagecare/mdlVCAdvance.h"
#include "villagecare/mdlVCCollection.h"
#include "villagecare/mdlVCDispatch.h"
#include "villagecare/mdlVCWrite.h"
#include <QStringList>
#include <algorithm>

namespace mdlVCCollectionPosting {

namespace {

// Names the table in audit rows; the SQL texts below spell the table out themselves, so a rename
// has to change both.
const QString kScheduleTable = QStringLiteral("tbl_VC_ChargeSchedule");
// Used twice in `WaiveCharge`, for the first look and for the guarded update, so the user reads
// the same text whether the charge was closed before or during the question.
const QString kNotOpenText = QStringLiteral("Only a pending or partly paid charge can be waived.");

// Serves the receipt remarks, the advance's audit text and the notice. `name` and `areaName` may
// be empty; the remarks then leave them out.
struct FamilyInfo {
    QString token;
    QString name;
    QString areaName;
    QString contactNo;
};

// The open rows are read under a row lock where the database has one (SQLite's write
// transaction already holds the whole database).
QString ForUpdate()
{
    // The leading space matters: the text is appended straight after a finished ORDER BY clause.
    return gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// What the collection reads before it writes, in one statement: the family, whether the
// method is active, the anchors as they stand, and what the receipt and its ledger rows
// would read (the system party's head and name, the method's head, the heads' tenancy, the
// period lock), with whether the receipt's notification has a rule on.
struct Reading {
    FamilyInfo family;
    std::optional<mdlVCCollection::Anchors> anchors; // none: not in place yet
    // Of use to the receipt only when `anchors` was filled by the same read, since the party's
    // head and name are joined through the anchor's system party.
    mdlMoneyDoc::Accounts accounts;
    bool noticeOn = false;
};

// Gives nothing both when the query fails and when the family or method is refused. The anchors
// drive the statement and the rest is left joined, so a missing family still yields a row, with
// FamilyID 0, and can be told apart from a failed query.
std::optional<Reading> Read(mdlVCWrite::Operation& op, const Collection& c)
{
    // Values bind in the order their marks stand in the finished text. The method and first tenant
    // id serve the MethodActive count; the others serve the fragments put in at %2 to %5.
    QVariantList params{c.methodId, gTenantID, gTenantID, gTenantID, gTenantID, gTenantID,
                        mdlMoneyDoc::CreatedKey(mdlMoneyDoc::Kind::Receipt)};
    // Called between the two lists of values because its text stands in the FROM clause, after the
    // select list and before the joins.
    const QString anchors = mdlVCCollection::AnchorsTable(params);
    params << c.familyId << gTenantID << c.methodId << gTenantID << gTenantID;
    // The family's `IsCancelled = 0` sits in the join, so a cancelled family reads as not found. A
    // method without a tenant passes the MethodActive count, but the `pm` join takes the tenant's
    // own methods, so MethodHead is null for it. All fragments go in through one `arg` call, which
    // does not look for place marks inside text it has just put in.
    auto rs = op.Query(QStringLiteral("SELECT a.IncomeHead, a.SystemParty, a.AnchorsInPlace, COALESCE(f.FamilyID, 0) AS FamilyID, "
                                      "f.TokenNo, f.FamilyName, f.ContactNo, ar.AreaName, "
                                      "(SELECT COUNT(*) FROM tbl_PaymentMethod WHERE PaymentMethodID = ? "
                                      "AND (TenantID = ? OR TenantID IS NULL) AND IsActive = 1) AS MethodActive, "
                                      "%2 AS LockUpToDate, sp.AccountHeadID AS PartyHead, sp.PartyName, %3 AS OwnPartyHead, "
                                      "pm.AccountHeadID AS MethodHead, %4 AS OwnMethodHead, %5 AS NoticeOn "
                                      "FROM %1 a "
                                      "LEFT JOIN tbl_VC_Family f ON f.FamilyID = ? AND f.TenantID = ? AND f.IsCancelled = 0 "
                                      "LEFT JOIN tbl_VC_Area ar ON ar.AreaID = f.AreaID AND ar.TenantID = f.TenantID "
                                      "LEFT JOIN tbl_PaymentMethod pm ON pm.PaymentMethodID = ? AND pm.TenantID = ? "
                                      "LEFT JOIN tbl_Party sp ON sp.PartyID = a.SystemParty AND sp.TenantID = ?")
                           .arg(anchors, mdlLedgerLock::LockDateSql(), mdlLedger::OwnHeadSql(QStringLiteral("sp.AccountHeadID")),
                                mdlLedger::OwnHeadSql(QStringLiteral("pm.AccountHeadID")), mdlNotification::RuleOnSql()),
                       params);
    if (!rs)
        return std::nullopt;
    if (rs->Int(QStringLiteral("FamilyID")) <= 0) {
        op.Refuse(QStringLiteral("Family not found."));
        return std::nullopt;
    }
    // An inactive method, or one of another tenant, gets the same text as none selected.
    if (rs->Int(QStringLiteral("MethodActive")) <= 0) {
        op.Refuse(QStringLiteral("Select a payment method."));
        return std::nullopt;
    }
    // The lock and the heads' tenancy serve the ledger rows of this transaction.
    mdlLedgerLock::KeepLockRead(rs->Date(QStringLiteral("LockUpToDate")));
    QList<int> ownHeads;
    for (const char* own : {"OwnPartyHead", "OwnMethodHead"})
        ownHeads << rs->Int(QString::fromLatin1(own));
    mdlLedger::KeepTenantHeads(ownHeads);
    // Filled by position: the four family texts share one type, so swapping two of them would
    // compile and put, say, the area where the phone number belongs.
    return Reading{{rs->Text(QStringLiteral("TokenNo")), rs->Text(QStringLiteral("FamilyName")),
                    rs->Text(QStringLiteral("AreaName")), rs->Text(QStringLiteral("ContactNo"))},
                   mdlVCCollection::AnchorsInPlace(*rs),
                   {.partyHead = rs->Int(QStringLiteral("PartyHead")),
                    .partyName = rs->Text(QStringLiteral("PartyName")),
                    .methodHeads = {{c.methodId, rs->Int(QStringLiteral("MethodHead"))}}},
                   rs->Int(QStringLiteral("NoticeOn")) == 1};
}

// Builds the text from the parts that are there: token T7 with no name and area North starts "[VC
// Collection] Token T7 (North) | Amount ".
QString ReceiptRemarks(const FamilyInfo& family, const Collection& c)
{
    QString text = QStringLiteral("[VC Collection] Token ") + family.token;
    if (!family.name.isEmpty())
        text += QStringLiteral(" - ") + family.name;
    if (!family.areaName.isEmpty())
        text += QStringLiteral(" (") + family.areaName + QLatin1Char(')');
    text += QStringLiteral(" | Amount ") + c.amount.Format();
    // Remarks of nothing but spaces count as none; others are added as typed, untrimmed.
    if (!c.remarks.trimmed().isEmpty())
        text += QStringLiteral(" | ") + c.remarks;
    return text;
}

// Pays the open rows oldest first; returns what is left over, and in `months` what each month
// was paid and still owes. Every row but the last one paid is settled, so the rows go in at
// most two updates and one insert, all with the commit.
std::optional<Currency> Allocate(mdlVCWrite::Operation& op, const Collection& c, int receiptId,
                                 QList<mdlVCReceiptMonths::PaidMonth>* months)
{
    // The amounts read here decide which rows are settled, so the row lock has to last to the end
    // of the transaction: two payments of one family must not both count the same balance. The
    // ORDER BY is what makes the oldest period come first.
    auto rs = op.Query(QStringLiteral("SELECT ScheduleID, PeriodYear, PeriodMonth, AmountDue, AmountPaid FROM tbl_VC_ChargeSchedule "
                                      "WHERE TenantID = ? AND FamilyID = ? AND Status IN ('PENDING', 'PARTIAL') "
                                      "ORDER BY PeriodYear, PeriodMonth")
                           + ForUpdate(),
                       {gTenantID, c.familyId});
    if (!rs)
        return std::nullopt;
    // One time stamp for every row this payment touches.
    const QString now = db::NowText();
    // Example: balances of 100, 60 and 100 with 200 paid. The first two rows are settled, the
    // third takes 40 and stays PARTIAL with 60 owing, and 0 is left. With 300 paid all three are
    // settled and 40 is left over.
    Currency remaining = c.amount;
    QVariantList settled;
    QStringList payments;
    QVariantList paymentParams;
    for (; !rs->Eof() && remaining > Currency(); rs->MoveNext()) {
        const Currency due = rs->Money(QStringLiteral("AmountDue"));
        const Currency paid = rs->Money(QStringLiteral("AmountPaid"));
        const Currency balance = due - paid;
        // A row that is open by its status but owes nothing is passed over: it keeps its status
        // and gets no payment row.
        if (balance <= Currency())
            continue;
        const Currency applied = std::min(remaining, balance);
        const int scheduleId = rs->Int(QStringLiteral("ScheduleID"));
        // A row misses this test only when the money runs out on it. `remaining` is then 0 and the
        // loop ends, so the PARTIAL update is queued at most once.
        if (paid + applied >= due)
            settled << scheduleId;
        else
            op.ExecDeferred(QStringLiteral("UPDATE tbl_VC_ChargeSchedule SET AmountPaid = COALESCE(AmountPaid, 0) + ?, "
                                   "Status = 'PARTIAL', ClosedDate = NULL, UpdatedBy = ?, UpdatedDate = ? WHERE ScheduleID = ? AND TenantID = ?"),
                    {QVariant::fromValue(applied), gUserID, now, scheduleId, gTenantID});
        // A month travels as the first day of its period: year 2024, month 3 becomes 1 March 2024.
        // The last figure is 0 for a settled row.
        months->append({QDate(rs->Int(QStringLiteral("PeriodYear")), rs->Int(QStringLiteral("PeriodMonth")), 1), applied,
                        std::max(Currency(), balance - applied)});
        // Seven marks for the seven values added next, in the column order of the insert below; a
        // new column has to be added in all three places.
        payments << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
        paymentParams << gTenantID << scheduleId << receiptId << QVariant::fromValue(applied) << db::DateText(c.date)
                      << gUserID << now;
        remaining -= applied;
    }
    // A settled row is paid its whole due.
    if (!settled.isEmpty())
        op.ExecDeferred(QStringLiteral("UPDATE tbl_VC_ChargeSchedule SET AmountPaid = AmountDue, Status = 'PAID', ClosedDate = ?, "
                               "UpdatedBy = ?, UpdatedDate = ? WHERE TenantID = ? AND ScheduleID IN (%1)")
                    .arg(db::ValueMarks(settled.size())),
                QVariantList{now, gUserID, now, gTenantID} + settled);
    // Empty when the family had nothing to pay; VALUES needs at least one group, and the whole
    // amount then goes back as left over.
    if (!payments.isEmpty())
        op.ExecDeferred(QStringLiteral("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, ReceiptID, AmountApplied, "
                               "AppliedDate, CreatedBy, CreatedDate) VALUES ")
                    + payments.join(QStringLiteral(", ")),
                paymentParams);
    if (!op.Ok())
        return std::nullopt;
    // Zero is a good result, meaning all the money was applied; failure is the empty optional, so
    // the caller tests that before the amount.
    return remaining;
}

// What of the notice could not be sent, for the screen to tell.
QString SendNotice(const FamilyInfo& family, const Collection& c, int receiptId,
                   const mdlVCReceiptMonths::ReceiptMoney& money, const mdlVCFamily::AskYesNo& ask)
{
    mdlNotifyPlaceholders::PlaceholderList values;
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("PartyName"), family.name);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("FamilyToken"), family.token);
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("Amount"), c.amount.Format());
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("Period"),
                                                      mdlVCReceiptMonths::NoticeText(money, c.date));
    // The id is a fallback: the dispatch looks up the receipt's own number and puts it in front of
    // this value when there is one.
    mdlNotifyPlaceholders::AddNotificationPlaceholder(values, QStringLiteral("ReceiptNo"), QString::number(receiptId));
    // The empty braces are the e-mail address, so this notice can go by SMS alone; a family
    // without a contact number gets none.
    return mdlVCDispatch::DispatchVCNotification(kRecordKey, receiptId, family.name, family.contactNo, {}, values, ask);
}

// One aggregate over the family's open rows; null for family 0 or on failure.
QVariant OverOpenRows(int familyId, const QString& what)
{
    if (familyId <= 0)
        return {};
    // `what` becomes part of the SQL text and is not bound, so it has to be a fixed expression
    // such as `COUNT(*)`, not anything typed by a user.
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_VC_ChargeSchedule WHERE TenantID = ? AND FamilyID = ? "
                                         "AND Status IN ('PENDING', 'PARTIAL')")
                              .arg(what),
                          {gTenantID, familyId});
    // Over no open rows COUNT gives 0 but SUM gives null, so both callers convert the value and do
    // not rely on it being set.
    return rs && !rs->Eof() ? rs->Value(0) : QVariant();
}

} // namespace

int PostCollection(const Collection& c, const mdlVCFamily::AskYesNo& ask, QString* message)
{
    // Cleared first because the checks below use its being empty as their verdict.
    message->clear();
    // The first check that fails gives the text, in the order family, amount, method.
    if (c.familyId <= 0)
        *message = QStringLiteral("Select a family.");
    else if (c.amount <= Currency())
        *message = QStringLiteral("Amount must be greater than zero.");
    else if (c.methodId <= 0)
        *message = QStringLiteral("Select a payment method.");
    if (!message->isEmpty())
        return 0;

    // Created after the plain checks, so a form with a field missing starts no operation. It holds
    // `message`, through which refusals from the steps below reach the caller.
    mdlVCWrite::Operation op(QStringLiteral("PostCollection"), message);
    std::optional<Reading> reading = Read(op, c);
    // Only a collection that finds its anchors missing takes the tenant's lock to make them,
    // so collections of one tenant do not wait on each other; the receipt then reads its
    // accounts itself.
    const bool accountsRead = reading && reading->anchors;
    // `accountsRead` has to be taken before this line, which fills the very optional it tests. If
    // the anchors cannot be made the optional stays empty and the next test leaves.
    if (reading && !reading->anchors)
        reading->anchors = mdlVCCollection::EnsureAnchors(op);
    if (!reading || !reading->anchors)
        return 0;
    const FamilyInfo* family = &reading->family;
    const mdlVCCollection::Anchors* anchors = &*reading->anchors;
    // The receipt is made out to the system party, so the reference is what ties it to the family.
    // The dashboard's recent activity looks for type VC_COLLECTION and joins ReferenceID to the
    // family; changing either here breaks that list.
    const mdlMoneyDoc::Header header{.date = QDateTime(c.date, QTime(0, 0)),
                                     .partyId = anchors->systemPartyId,
                                     .referenceType = QStringLiteral("VC_COLLECTION"),
                                     .referenceId = c.familyId,
                                     .remarks = ReceiptRemarks(*family, c)};
    // One line carries the whole amount, including any part that turns into an advance.
    mdlPaymentLine::PaymentLine line;
    line.methodId = c.methodId;
    line.amount = c.amount;
    line.reference = c.reference;
    mdlMoneyDoc::SaveOptions options{.right = kRecordKey};
    if (accountsRead)
        options.accounts = reading->accounts;
    const int receiptId = mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Receipt, header, {line}, options);
    if (receiptId <= 0) {
        op.Refuse({}); // the receipt service has shown why
        return 0;
    }
    QList<mdlVCReceiptMonths::PaidMonth> months;
    const std::optional<Currency> advance = Allocate(op, c, receiptId, &months);
    if (!advance)
        return 0;
    // Paying 300 against 260 open keeps 40. The audit row is written only when money is left and
    // `KeepAdvance` reports success; in either case the commit below has the final word.
    if (*advance > Currency() && mdlVCAdvance::KeepAdvance(op, c.familyId, receiptId, c.date, *advance))
        op.Audit(kScheduleTable, QStringLiteral("ADVANCE"), receiptId, receiptId,
                 QStringLiteral("Unallocated advance of ") + mdlPaymentLine::PlainAmountText(*advance) + QStringLiteral(" for ")
                     + family->token + QStringLiteral(" (no pending charges)"));
    if (!op.Commit())
        return 0;
    // Placed after the commit so that no one is told of a receipt that was rolled back.
    mdlNotification::HandleReadNotification(mdlMoneyDoc::CreatedKey(mdlMoneyDoc::Kind::Receipt), receiptId,
                                            reading->noticeOn);
    *message = SendNotice(*family, c, receiptId, {months, *advance}, ask);
    return receiptId;
}

bool WaiveCharge(int scheduleId, const QString& reason, const mdlVCFamily::AskYesNo& ask, QString* message)
{
    message->clear();
    if (!mdlVCWrite::Allowed(kWaiveKey, message))
        return false;
    if (scheduleId <= 0)
        return false;
    // A reason of spaces counts as missing; a real one is stored as typed.
    if (reason.trimmed().isEmpty()) {
        *message = QStringLiteral("A waiver reason is required.");
        return false;
    }
    QString error;
    // Read and asked about before the operation is created, so the write does not wait for the
    // user's answer.
    auto rs = gConn.Query(QStringLiteral("SELECT AmountPaid FROM tbl_VC_ChargeSchedule WHERE ScheduleID = ? "
                                         "AND TenantID = ? AND Status IN ('PENDING', 'PARTIAL')"),
                          {scheduleId, gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("WaiveCharge Error: ") + error;
        return false;
    }
    // An unknown id, a charge of another tenant and one already paid or waived all end here with
    // the same text.
    if (rs->Eof()) {
        *message = kNotOpenText;
        return false;
    }
    const Currency paid = rs->Money(QStringLiteral("AmountPaid"));
    // The question comes up only when something has been paid. `ask` is called directly, so the
    // caller has to pass one that can be called.
    if (paid > Currency()
        && !ask(QStringLiteral("Confirm Waiver"), QStringLiteral("This charge already has payments totalling ")
                                                      + paid.Format()
                                                      + QStringLiteral(". Waive the unpaid balance anyway?")))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("WaiveCharge"), message);
    const QString now = db::NowText();
    // The status is tested again because the charge may have been paid or waived while the
    // question stood open. AmountPaid is left alone. Status and IsWaived change together, as the
    // dashboard's filter for open charges reads both.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_ChargeSchedule SET Status = 'WAIVED', IsWaived = 1, WaiverReason = ?, "
                                   "ClosedDate = ?, UpdatedBy = ?, UpdatedDate = ? WHERE ScheduleID = ? AND TenantID = ? "
                                   "AND Status IN ('PENDING', 'PARTIAL')"),
                    {reason, now, gUserID, now, scheduleId, gTenantID}, kNotOpenText);
    // The order matters: without its audit row the waiver is not committed, and true comes back
    // only after both succeed.
    return op.Audit(kScheduleTable, QStringLiteral("WAIVE"), scheduleId, scheduleId,
                    QStringLiteral("Waived | Reason: ") + reason)
        && op.Commit();
}

int CountOutstandingCharges(int familyId)
{
    return OverOpenRows(familyId, QStringLiteral("COUNT(*)")).toInt();
}

Currency GetFamilyOutstanding(int familyId)
{
    // Each amount is made 0 when null before the subtraction, as a null on either side would drop
    // the whole row from the sum.
    return Currency::FromVariant(
        OverOpenRows(familyId, QStringLiteral("SUM(COALESCE(AmountDue, 0) - COALESCE(AmountPaid, 0))")));
}

} // namespace mdlVCCollectionPosting
