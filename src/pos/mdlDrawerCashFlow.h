#pragma once
// Cash that leaves or enters the drawer outside sales during a shift: drops to the safe,
// petty expenses and pay-ins. Each entry counts in the shift's expected closing cash and is
// in the books on its shift's day: an expense from the drawer's cash head to the expense head,
// a drop or pay-in between it and the safe's head when the tenant keeps the safe apart.
#include "core/db/Currency.h"
#include "pos/mdlPOSApproval.h"
#include "schema/mdlDrawerMovementRows.h"
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlDrawerCashFlow {

// The types RecordCashFlow accepts (upper case); the dialog offers the first three.
inline const QString kCashDrop = QStringLiteral("CASH_DROP");
inline const QString kExpense = QStringLiteral("EXPENSE");
inline const QString kPayIn = QStringLiteral("PAY_IN");
inline const QString kRefundCash = QStringLiteral("REFUND_CASH");

// The ledger's reference of a movement's rows (the movement's CashFlowID).
inline const QString kLedgerRef = mdlDrawerMovementRows::kLedgerRef;
// Tenant settings: the head an expense is paid to (else "Petty Cash Expenses"), the safe's
// head (none, or the drawer's own: drops and pay-ins stay off the books) and the amount above
// which an expense needs a manager (else 100.00).
inline const QString kExpenseHeadKey = QStringLiteral("POS_EXPENSE_ACCOUNT");
inline const QString kSafeHeadKey = QStringLiteral("POS_SAFE_ACCOUNT");
inline const QString kExpenseLimitKey = QStringLiteral("POS_EXPENSE_APPROVAL_LIMIT");
inline const QString kDefaultExpenseHead = QStringLiteral("Petty Cash Expenses");
// A shift's shortage or overage: between the drawer's cash head and the tenant's over/short head
// (else "Cash Over/Short"), under the shift's id.
inline const QString kOverShortHeadKey = QStringLiteral("POS_OVER_SHORT_ACCOUNT");
inline const QString kDefaultOverShortHead = QStringLiteral("Cash Over/Short");
inline const QString kVarianceRef = QStringLiteral("POS_SHIFT_VARIANCE");

// Needs POSTERMINAL_OPEN. A pay-in, and an expense above the tenant's limit, need a manager's
// `approval` (checked here; `approval->needed` set when none was given; the approver stored on
// the row and audited); an expense or drop
// beyond the drawer's expected cash is refused. The row and its ledger rows go together. The
// new CashFlowID; 0 with `error`: "No permission", "Amount must be > 0.", "Invalid FlowType:
// <type>", "Reason is required for an expense.", "No active shift - open drawer first." (the
// shift must be the tenant's OPEN shift on the terminal), the drawer's or approval's refusal,
// a missing head, or "RecordCashFlow: ...".
int RecordCashFlow(int shiftID, int terminalID, const QString& flowType, const Currency& amount, const QString& reason,
                   QString* error, mdlPOSApproval::Approval* approval = nullptr);

// The counted cash into the books, inside the caller's close: a shortage (variance below 0)
// from the drawer's cash head to the over/short head, an overage back, on the shift's day.
// False with `error` naming a missing head.
bool PostVariance(int shiftID, const Currency& variance, const QDate& day, QString* error);

// The shift's entries of the type (any letter case); 0 on an error.
Currency GetCashFlowTotal(int shiftID, const QString& flowType);

struct CashFlowRow {
    int id = 0;
    QString flowType;
    Currency amount;
    QString reason;
    QDateTime created;
    QString userName; // empty when the user is gone
    QString approverName; // empty when nobody approved
};

// The shift's entries, newest first; false with `error` on a failed query.
bool GetShiftCashFlows(int shiftID, QList<CashFlowRow>* rows, QString* error);

} // namespace mdlDrawerCashFlow
