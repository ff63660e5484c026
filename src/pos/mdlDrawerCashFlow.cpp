/*
 * Records cash moved in or out of a drawer outside sales and books it in the ledger.
 * RecordCashFlow checks the right and the input, then under the terminal's lock reads the open
 * shift and its drawer figures, lets Allowed judge the movement, inserts the row and has
 * PostMovement write its debit and credit, all before one commit. PostVariance books a counted
 * difference through the same PostPair, but opens no transaction and relies on its caller's. The
 * two readers at the end return a shift's total for one type and its list of entries.
 */
#include "mdlDrawerCashFlow.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/TypedAmount.h"
#include "inventory/mdlInventoryAccounts.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlParty.h"
#include "pos/mdlPOSDrawer.h"
#include "pos/mdlPOSShift.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <QDateTime>

namespace mdlDrawerCashFlow {

namespace {

struct OpenShift {
    Currency openingCash;
    QDate day; // the day it opened: its movements' business day
};

// A failed query and a shift that is not open both give an empty result. The caller tells them
// apart by whether `error` has text, so it must be empty on entry.
std::optional<OpenShift> ReadOpenShift(int shiftID, int terminalID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT OpeningCash, OpenedDate FROM tbl_POSShift WHERE ShiftID = ? AND TenantID = ? "
                                         "AND TerminalID = ? AND Status = 'OPEN'"),
                          {shiftID, gTenantID, terminalID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    const QDateTime opened = rs->DateTime(QStringLiteral("OpenedDate"));
    // Movements are booked on the day the shift opened: for a shift opened on the 3rd at 22:00, an
    // expense at 01:00 on the 4th belongs to the 3rd. Today's date is used only when the stored
    // one cannot be read.
    return OpenShift{rs->Money(QStringLiteral("OpeningCash")), opened.isValid() ? opened.date() : QDate::currentDate()};
}

QString Setting(const QString& key)
{
    return mdlSettings::GetEffectiveSetting(key, 0, gBranchID).trimmed();
}

// An empty, unreadable or negative setting falls back to 100. Zero is a valid limit and puts every
// expense before a manager.
Currency ExpenseLimit()
{
    const QString text = Setting(kExpenseLimitKey);
    const std::optional<Currency> limit = text.isEmpty() ? std::nullopt : TypedAmount::Whole(text);
    return limit && *limit >= Currency() ? *limit : Currency::FromUnits(100);
}

// The tenant's active head of the name; 0 with the refusal naming it when there is none.
int NamedHead(const QString& name, QString* error)
{
    const int head = mdlParty::GetAccountHeadIDByName(name);
    if (head <= 0)
        *error = QStringLiteral("The account \"%1\" is missing: add it under Accounts > Account Heads.").arg(name);
    return head;
}

struct Posting {
    QDate day;
    QString refType;
    int refId = 0;
    QString narration;
};

// One debit and one credit of the amount on the posting's day.
bool PostPair(const Posting& p, int debitHead, int creditHead, const Currency& amount)
{
    // Each row carries the amount on one side and zero on the other, so the pair balances by
    // construction.
    const auto row = [&](int head, bool debit) {
        return mdlLedger::DocumentRow{.ledgerDate = p.day, .accountHeadId = head, .debit = debit ? amount : Currency(),
                                      .credit = debit ? Currency() : amount, .refType = p.refType, .refId = p.refId,
                                      .narration = p.narration.left(250)};
    };
    return mdlLedger::PostLedgerRows(QDateTime::currentDateTime(), {row(debitHead, true), row(creditHead, false)});
}

// The drawer's own head; 0 with the refusal when the tenant has none.
int CashHead(QString* error)
{
    const int cash = mdlInventoryAccounts::GetCashAccountID();
    if (cash <= 0)
        *error = QStringLiteral("The account \"Cash in Hand\" is missing: add it under Accounts > Account Heads.");
    return cash;
}

// What the movement needs before it is written: cash for what leaves the drawer, a manager
// for a pay-in or a large expense.
bool Allowed(const QString& type, const Currency& amount, const mdlPOSDrawer::DrawerFigures& drawer,
             mdlPOSApproval::Approval* approval, int* approver, QString* error)
{
    // Taking out exactly the expected cash is allowed: with 80.00 expected, 80.00 passes and 80.01
    // is refused. This test comes before the approval, so a manager cannot override it.
    // REFUND_CASH is not tested here.
    if ((type == kExpense || type == kCashDrop) && amount > drawer.Expected()) {
        *error = QStringLiteral("The drawer should hold only %1: %2 cannot be taken out of it.")
                     .arg(drawer.Expected().Format(), amount.Format());
        return false;
    }
    // The text stays empty when no approval is required, as for a cash drop or an expense at or
    // below the limit. The same text goes to ApproverOf and Judge, so both decide on the same
    // ground.
    QString why;
    if (type == kPayIn)
        why = QStringLiteral("A pay-in needs a manager's approval.");
    else if (type == kExpense && amount > ExpenseLimit())
        why = QStringLiteral("An expense above %1 needs a manager's approval.").arg(ExpenseLimit().Format());
    *approver = mdlPOSApproval::ApproverOf(why, approval);
    return mdlPOSApproval::Judge(why, approval, error);
}

QString Caption(const QString& type)
{
    return type == kExpense ? QStringLiteral("Expense") : type == kPayIn ? QStringLiteral("Pay-in") : QStringLiteral("Cash drop");
}

// The movement's pair of rows: an expense from the drawer's cash to the expense head; a drop
// into the safe and a pay-in out of it when the safe has a head of its own.
bool PostMovement(int flowID, const QString& type, const Currency& amount, const QString& reason, const QDate& day,
                  QString* error)
{
    // A refund's cash is kept as a drawer movement, but this function writes no ledger rows for
    // it.
    if (type == kRefundCash)
        return true;
    const int cash = CashHead(error);
    if (cash <= 0)
        return false;
    int other = 0;
    if (type == kExpense) {
        const QString named = Setting(kExpenseHeadKey);
        other = NamedHead(named.isEmpty() ? kDefaultExpenseHead : named, error);
    } else {
        const QString safe = Setting(kSafeHeadKey);
        // Without a safe account, drops and pay-ins change only the drawer's figures, and success
        // is returned so that the movement itself is still recorded.
        if (safe.isEmpty())
            return true;
        other = NamedHead(safe, error);
    }
    if (other <= 0)
        return false;
    // A debit and a credit on the same head would cancel out, so nothing is posted and the
    // movement still counts as booked.
    if (other == cash)
        return true;
    const bool intoDrawer = type == kPayIn;
    const QString narration = (type == kExpense  ? QStringLiteral("POS Expense")
                               : type == kPayIn ? QStringLiteral("POS Pay-In")
                                                : QStringLiteral("POS Cash Drop"))
        + (reason.isEmpty() ? QString() : QStringLiteral(" - ") + reason);
    // The head that receives the money is debited. A pay-in of 50 debits the drawer's cash and
    // credits the safe; an expense of 20 debits the expense head and credits the drawer's cash.
    return PostPair({day, kLedgerRef, flowID, narration}, intoDrawer ? cash : other, intoDrawer ? other : cash, amount);
}

// Keeps a message that a called function already set and falls back to the connection's last
// error. It returns 0 so that RecordCashFlow can leave with it in one statement.
int Failure(QString* error)
{
    if (error->isEmpty())
        *error = QStringLiteral("RecordCashFlow: ") + gConn.LastError();
    return 0;
}

} // namespace

int RecordCashFlow(int shiftID, int terminalID, const QString& flowType, const Currency& amount, const QString& reason,
                   QString* error, mdlPOSApproval::Approval* approval)
{
    error->clear();
    // Clears the flag of an earlier attempt, since the caller may pass the same approval again
    // after asking for a manager.
    if (approval)
        approval->needed = false;
    // The till's cash in and out goes with the drawer's opening right.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_OPEN"))) {
        *error = QStringLiteral("No permission");
        return 0;
    }
    if (amount <= Currency()) {
        *error = QStringLiteral("Amount must be > 0.");
        return 0;
    }
    // Later comparisons are exact, so spaces and letter case are removed first: " pay_in " becomes
    // PAY_IN, and that form is stored.
    const QString type = flowType.trimmed().toUpper();
    if (type != kCashDrop && type != kExpense && type != kPayIn && type != kRefundCash) {
        *error = QStringLiteral("Invalid FlowType: ") + flowType;
        return 0;
    }
    const QString why = reason.trimmed();
    if (type == kExpense && why.isEmpty()) {
        *error = QStringLiteral("Reason is required for an expense.");
        return 0;
    }
    // The column keeps two decimals; the amount is checked and booked as it is stored.
    const Currency stored = amount.ToColumn2();
    // Some calls below, such as the settings and account lookups, return no database error of
    // their own. Comparing this count before the commit catches an error they left on the
    // connection.
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    // The drawer takes turns with the shift's sales, refunds and close under the terminal's lock.
    if (!tx.Active() || !mdlPOSShift::LockTerminal(terminalID, error))
        return Failure(error);
    // Read only once the lock is held, so a close that was under way has finished and its shift is
    // no longer found as OPEN.
    const std::optional<OpenShift> shift = ReadOpenShift(shiftID, terminalID, error);
    if (!shift) {
        *error = error->isEmpty() ? QStringLiteral("No active shift - open drawer first.")
                                  : QStringLiteral("RecordCashFlow: ") + *error;
        return 0;
    }
    const std::optional<mdlPOSDrawer::DrawerFigures> drawer =
        mdlPOSDrawer::ShiftFigures(shiftID, shift->openingCash, error);
    if (!drawer)
        return Failure(error);
    int approver = 0;
    if (!Allowed(type, stored, *drawer, approval, &approver, error))
        return 0;
    // The id is needed at once: it is the reference on the ledger rows and on the approval's audit
    // entry. ApprovedBy stays null when nobody approved.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_POSCashFlow (TenantID, ShiftID, TerminalID, FlowType, Amount, Reason, CreatedBy, "
                       "CreatedDate, ApprovedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, shiftID, terminalID, type, QVariant::fromValue(stored), why, gUserID, db::NowText(),
         approver > 0 ? QVariant(approver) : QVariant()},
        QStringLiteral("CashFlowID"), error));
    // The order matters, because evaluation stops at the first failure: the rows are written
    // first, then the error count is compared, and the commit runs only when everything before it
    // succeeded.
    if (id <= 0 || !PostMovement(id, type, stored, why, shift->day, error)
        || (approver > 0
            && !mdlPOSApproval::AuditApproval(QStringLiteral("tbl_POSCashFlow"), id, Caption(type), stored.Format(),
                                              approver, error))
        || gConn.ErrorCount() != errorsBefore || !tx.Commit())
        return Failure(error);
    return id;
}

bool PostVariance(int shiftID, const Currency& variance, const QDate& day, QString* error)
{
    // A drawer that matches its count needs no rows, so it closes even when the tenant lacks the
    // heads looked up below.
    if (variance.IsZero())
        return true;
    const int cash = CashHead(error);
    if (cash <= 0)
        return false;
    const QString named = Setting(kOverShortHeadKey);
    const int overShort = NamedHead(named.isEmpty() ? kDefaultOverShortHead : named, error);
    if (overShort <= 0)
        return false;
    const bool over = variance > Currency();
    const Posting posting{day, kVarianceRef, shiftID,
                          over ? QStringLiteral("POS Cash Over") : QStringLiteral("POS Cash Short")};
    // Ledger amounts must be positive, so a shortage is negated and the heads change sides. A
    // variance of -5 debits over/short and credits cash with 5; +5 debits cash and credits
    // over/short. When both are the same head nothing is posted.
    return overShort == cash
        || PostPair(posting, over ? cash : overShort, over ? overShort : cash, over ? variance : -variance);
}

Currency GetCashFlowTotal(int shiftID, const QString& flowType)
{
    // Both sides are compared in upper case, so neither the caller's nor the stored spelling
    // matters.
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(Amount) FROM tbl_POSCashFlow WHERE TenantID = ? AND ShiftID = ? "
                                         "AND UPPER(FlowType) = ?"),
                          {gTenantID, shiftID, flowType.trimmed().toUpper()});
    return rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency();
}

bool GetShiftCashFlows(int shiftID, QList<CashFlowRow>* rows, QString* error)
{
    rows->clear();
    // The left joins keep an entry whose user is gone or that nobody approved. Both names come
    // from the same column, hence the aliases, and the id settles the order of entries made at the
    // same time.
    auto rs = gConn.Query(QStringLiteral("SELECT f.CashFlowID, f.FlowType, f.Amount, f.Reason, f.CreatedDate, u.Username AS UN, "
                                         "a.Username AS AN FROM tbl_POSCashFlow f "
                                         "LEFT JOIN tbl_User u ON u.UserID = f.CreatedBy AND u.TenantID = f.TenantID "
                                         "LEFT JOIN tbl_User a ON a.UserID = f.ApprovedBy AND a.TenantID = f.TenantID "
                                         "WHERE f.TenantID = ? AND f.ShiftID = ? ORDER BY f.CreatedDate DESC, f.CashFlowID DESC"),
                          {gTenantID, shiftID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("CashFlowID")), rs->Text(QStringLiteral("FlowType")),
                      rs->Money(QStringLiteral("Amount")), rs->Text(QStringLiteral("Reason")),
                      rs->DateTime(QStringLiteral("CreatedDate")), rs->Text(QStringLiteral("UN")),
                      rs->Text(QStringLiteral("AN"))});
    return true;
}

} // namespace mdlDrawerCashFlow
