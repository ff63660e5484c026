#pragma once
// Cash that leaves or enters the drawer outside sales during a shift: drops to the safe,
// petty expenses and pay-ins. Each entry counts in the shift's expected closing cash.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlDrawerCashFlow {

// The types RecordCashFlow accepts (upper case); the dialog offers the first three.
inline const QString kCashDrop = QStringLiteral("CASH_DROP");
inline const QString kExpense = QStringLiteral("EXPENSE");
inline const QString kPayIn = QStringLiteral("PAY_IN");
inline const QString kRefundCash = QStringLiteral("REFUND_CASH");

// Needs POSTERMINAL_OPEN. The new CashFlowID; 0 with `error`: "No permission", "Amount must
// be > 0.", "Invalid FlowType: <type>", "Reason is required for an expense.", "No active
// shift - open drawer first." (the shift must be the tenant's OPEN shift on the terminal)
// or "RecordCashFlow: ...".
int RecordCashFlow(int shiftID, int terminalID, const QString& flowType, const Currency& amount, const QString& reason,
                   QString* error);

// The shift's entries of the type (any letter case); 0 on an error.
Currency GetCashFlowTotal(int shiftID, const QString& flowType);

struct CashFlowRow {
    int id = 0;
    QString flowType;
    Currency amount;
    QString reason;
    QDateTime created;
    QString userName; // empty when the user is gone
};

// The shift's entries, newest first; false with `error` on a failed query.
bool GetShiftCashFlows(int shiftID, QList<CashFlowRow>* rows, QString* error);

} // namespace mdlDrawerCashFlow
