#include "receipts/mdlCheque.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"

namespace mdlCheque {

namespace {

QVariant PartyOrNull(int partyId)
{
    return partyId > 0 ? QVariant(partyId) : QVariant();
}

QVariant LineOrNull(int lineId)
{
    return lineId > 0 ? QVariant(lineId) : QVariant();
}

QVariant DateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

} // namespace

int RegisterCheque(const Cheque& cheque, QString* error)
{
    if (cheque.chequeNo.trimmed().isEmpty() || cheque.amount <= Currency())
        return 0;
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Cheque (TenantID, BranchID, ChequeType, ChequeNo, ChequeDate, BankName, "
                       "PartyID, Amount, Status, TxnDate, SourceType, SourceID, Remarks, CreatedBy, ReceiptDetailID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, cheque.chequeType.toUpper(), cheque.chequeNo, DateOrNull(cheque.chequeDate),
         cheque.bankName, PartyOrNull(cheque.partyId), QVariant::fromValue(cheque.amount), kInHand,
         db::DateText(QDate::currentDate()), cheque.sourceType, cheque.sourceId, cheque.remarks, gUserID,
         LineOrNull(cheque.lineId)},
        QStringLiteral("ChequeID"), error));
    if (id > 0)
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Cheque"), QStringLiteral("CREATE"), id, gUserID,
                                   cheque.chequeType + QStringLiteral(" cheque ") + cheque.chequeNo
                                       + QStringLiteral(" for ") + cheque.amount.Format());
    return id;
}

bool UpdateCarriedCheque(int chequeId, const QString& status, const Cheque& cheque, QString* error)
{
    if (status != kInHand)
        return gConn.Execute(QStringLiteral("UPDATE tbl_Cheque SET ReceiptDetailID = ? WHERE ChequeID = ? AND TenantID = ?"),
                             {LineOrNull(cheque.lineId), chequeId, gTenantID}, error);
    return gConn.Execute(
        QStringLiteral("UPDATE tbl_Cheque SET ChequeDate = ?, BankName = ?, PartyID = ?, Amount = ?, Remarks = ?, "
                       "ReceiptDetailID = ?, ModifiedBy = ?, ModifiedDate = ? WHERE ChequeID = ? AND TenantID = ?"),
        {DateOrNull(cheque.chequeDate), cheque.bankName, PartyOrNull(cheque.partyId),
         QVariant::fromValue(cheque.amount), cheque.remarks, LineOrNull(cheque.lineId), gUserID, db::NowText(),
         chequeId, gTenantID},
        error);
}

bool CancelCheque(int chequeId, const QString& reason, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT Status FROM tbl_Cheque WHERE ChequeID = ? AND TenantID = ?"),
                          {chequeId, gTenantID}, error);
    if (!rs)
        return false;
    const QString status = rs->Eof() ? QString() : rs->Text(QStringLiteral("Status"));
    if (status.isEmpty()) {
        *error = QStringLiteral("Cheque not found");
        return false;
    }
    if (status == QLatin1String("CLEARED")) {
        *error = QStringLiteral("Cannot cancel a CLEARED cheque - use Return instead");
        return false;
    }
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Cheque SET Status = 'CANCELLED', ReturnReason = ?, ModifiedBy = ?, "
                                      "ModifiedDate = ? WHERE ChequeID = ? AND TenantID = ?"),
                       {reason, gUserID, db::NowText(), chequeId, gTenantID}, error))
        return false;
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Cheque"), QStringLiteral("CANCEL"), chequeId, gUserID,
                               QStringLiteral("Cancelled: ") + reason);
    return true;
}

} // namespace mdlCheque
