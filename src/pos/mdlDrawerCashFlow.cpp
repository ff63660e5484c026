#include "mdlDrawerCashFlow.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QDateTime>

namespace mdlDrawerCashFlow {

namespace {

bool IsOpenShiftOf(int shiftID, int terminalID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND TenantID = ? "
                                         "AND TerminalID = ? AND Status = 'OPEN'"),
                          {shiftID, gTenantID, terminalID}, error);
    return rs && !rs->Eof() && rs->Value(0).toInt() > 0;
}

} // namespace

int RecordCashFlow(int shiftID, int terminalID, const QString& flowType, const Currency& amount, const QString& reason,
                   QString* error)
{
    error->clear();
    // The till's cash in and out goes with the drawer's opening right.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("POSTERMINAL_OPEN"))) {
        *error = QStringLiteral("No permission");
        return 0;
    }
    if (amount <= Currency()) {
        *error = QStringLiteral("Amount must be > 0.");
        return 0;
    }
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
    if (!IsOpenShiftOf(shiftID, terminalID, error)) {
        *error = error->isEmpty() ? QStringLiteral("No active shift - open drawer first.")
                                  : QStringLiteral("RecordCashFlow: ") + *error;
        return 0;
    }
    // The column keeps two decimals; the amount is rounded as it is stored.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_POSCashFlow (TenantID, ShiftID, TerminalID, FlowType, Amount, Reason, CreatedBy, "
                       "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, shiftID, terminalID, type, QVariant::fromValue(amount.ToColumn2()), why, gUserID, db::NowText()},
        QStringLiteral("CashFlowID"), error));
    if (id <= 0)
        *error = QStringLiteral("RecordCashFlow: ") + (error->isEmpty() ? gConn.LastError() : *error);
    return id;
}

Currency GetCashFlowTotal(int shiftID, const QString& flowType)
{
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(Amount) FROM tbl_POSCashFlow WHERE TenantID = ? AND ShiftID = ? "
                                         "AND UPPER(FlowType) = ?"),
                          {gTenantID, shiftID, flowType.trimmed().toUpper()});
    return rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency();
}

bool GetShiftCashFlows(int shiftID, QList<CashFlowRow>* rows, QString* error)
{
    rows->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT f.CashFlowID, f.FlowType, f.Amount, f.Reason, f.CreatedDate, u.Username AS UN "
                                         "FROM tbl_POSCashFlow f LEFT JOIN tbl_User u ON u.UserID = f.CreatedBy AND u.TenantID = f.TenantID "
                                         "WHERE f.TenantID = ? AND f.ShiftID = ? ORDER BY f.CreatedDate DESC, f.CashFlowID DESC"),
                          {gTenantID, shiftID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("CashFlowID")), rs->Text(QStringLiteral("FlowType")),
                      rs->Money(QStringLiteral("Amount")), rs->Text(QStringLiteral("Reason")),
                      rs->DateTime(QStringLiteral("CreatedDate")), rs->Text(QStringLiteral("UN"))});
    return true;
}

} // namespace mdlDrawerCashFlow
