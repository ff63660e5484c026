/*
 * Assembles SQL conditions as text and hands them over as two refusing triggers, one on
 * tbl_Receipt and one on tbl_Payment. EnsureTriggers joins the conditions with OR, and
 * RefuseCancelling ties the result to the moment IsCancelled turns to 1. In them NEW is the
 * document being marked, so whatever takes back a loan, donation or share has to be stored before
 * that update. Both triggers share the wording of CancelRefusal.
 */
#include "mdlReceiptCancelRows.h"
#include "mdlReleaseRefusals.h"
#include "core/db/mdlDB.h"
#include <QStringList>

namespace mdlReceiptCancelRows {

namespace {

const QString kReceiptTrigger = QStringLiteral("TR_Receipt_CancelTakesBack");
const QString kPaymentTrigger = QStringLiteral("TR_Payment_CancelTakesBack");
// A cheque of the document NEW (keyed `key`, its lines in `detail`) that came back.
QString ReturnedChequeSql(const QString& chequeType, const QString& docType, const QString& key, const QString& detail,
                          const QString& detailKey)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM tbl_Cheque c WHERE c.TenantID = NEW.TenantID AND c.ChequeType = '%1' "
                          "AND ((c.SourceType = '%2' AND c.SourceID = NEW.%3) OR c.ReceiptDetailID IN (SELECT d.%5 "
                          "FROM %4 d WHERE d.%3 = NEW.%3)) AND (c.Status = 'RETURNED' OR EXISTS (SELECT 1 FROM "
                          "tbl_Ledger g WHERE g.TenantID = c.TenantID AND g.RefType = 'CHQ_RETURN' AND g.RefID = c.ChequeID)))")
        .arg(chequeType, docType, key, detail, detailKey);
}

// A loan's repayment the document (NEW, keyed `key`) still has, or the loan whose money it moved.
QString LoanLeftSql(const QString& key)
{
    // The outer brackets matter, as the callers join this text to others with OR. A repayment or
    // loan row that still carries the document's id is enough to refuse.
    return QStringLiteral("(NEW.ReferenceType = 'VC_LOAN' AND (EXISTS (SELECT 1 FROM tbl_VC_LoanRepayment p WHERE p.%1 = "
                          "NEW.%1 AND p.TenantID = NEW.TenantID) OR EXISTS (SELECT 1 FROM tbl_VC_Loan l WHERE l.%1 = "
                          "NEW.%1 AND l.TenantID = NEW.TenantID)))")
        .arg(key);
}

// What else a receipt made that today's desk takes back before it marks the receipt: a donation
// still counted, a share paid whose take-back has not been written.
QString ReceiptLeftSql()
{
    // A donation whose IsCancelled is NULL counts as still standing. A share keeps no such mark,
    // so its CANCEL_RECEIPT audit row naming this receipt is the proof. The two terms have no
    // bracket around them both; put one there before joining this with AND.
    return QStringLiteral(
        "(NEW.ReferenceType = 'VC_DONATION' AND EXISTS (SELECT 1 FROM tbl_VC_Donation d WHERE d.ReceiptID = "
        "NEW.ReceiptID AND d.TenantID = NEW.TenantID AND COALESCE(d.IsCancelled, 0) = 0)) "
        "OR (NEW.ReferenceType = 'VC_ULUHIYA' AND EXISTS (SELECT 1 FROM tbl_VC_UluhiyaShare s JOIN tbl_VC_Uluhiya u "
        "ON u.UluhiyaID = s.UluhiyaID WHERE s.ShareID = NEW.ReferenceID AND u.TenantID = NEW.TenantID) "
        "AND NOT EXISTS (SELECT 1 FROM tbl_AuditLog a WHERE a.TenantID = NEW.TenantID AND a.TableName = "
        "'tbl_VC_UluhiyaShare' AND a.Action = 'CANCEL_RECEIPT' AND a.NewRefID = NEW.ReceiptID))");
}

// Refuses marking a document of `table` cancelled where `refused` holds.
void RefuseCancelling(const QString& name, const QString& function, const QString& table, const QString& refused)
{
    // Only the step into cancelled is tested: OLD NULL or 0 with NEW 1 is, while OLD 1 with NEW 1
    // is not, so a cancelled document can be saved again.
    mdlReleaseRefusals::EnsureRefusal({name, function, table, QStringLiteral("UPDATE OF IsCancelled"),
                                       QStringLiteral("NEW.IsCancelled = 1 AND COALESCE(OLD.IsCancelled, 0) = 0"), refused},
                                      CancelRefusal());
}

bool TablesThere()
{
    // The conditions name these twelve tables, so one missing table means neither trigger is made.
    for (const char* table : {"tbl_Receipt", "tbl_Payment", "tbl_ReceiptDetail", "tbl_PaymentDetail", "tbl_Cheque",
                              "tbl_Ledger", "tbl_AuditLog", "tbl_VC_Loan", "tbl_VC_LoanRepayment", "tbl_VC_Donation",
                              "tbl_VC_Uluhiya", "tbl_VC_UluhiyaShare"})
        if (!db::TableExists(QString::fromLatin1(table)))
            return false;
    return true;
}

} // namespace

QString CancelRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A receipt or payment is cancelled with what it made (a loan's money or "
                                                    "repayment, a donation, a qurban share's payment) and never after its "
                                                    "cheque came back"),
                                     QStringLiteral("cancel it"));
}

void EnsureTriggers()
{
    if (!TablesThere())
        return;
    RefuseCancelling(kReceiptTrigger, QStringLiteral("fn_receipt_canceltakesback"), QStringLiteral("tbl_Receipt"),
                      ReturnedChequeSql(QStringLiteral("RECEIVABLE"), QStringLiteral("RECEIPT"), QStringLiteral("ReceiptID"),
                                        QStringLiteral("tbl_ReceiptDetail"), QStringLiteral("ReceiptDetailID"))
                          + QStringLiteral(" OR ") + LoanLeftSql(QStringLiteral("ReceiptID")) + QStringLiteral(" OR ")
                          + ReceiptLeftSql());
    // Donations and share payments hang on receipts, so ReceiptLeftSql has no place here.
    RefuseCancelling(kPaymentTrigger, QStringLiteral("fn_payment_canceltakesback"), QStringLiteral("tbl_Payment"),
                      ReturnedChequeSql(QStringLiteral("PAYABLE"), QStringLiteral("PAYMENT"), QStringLiteral("PaymentID"),
                                        QStringLiteral("tbl_PaymentDetail"), QStringLiteral("PaymentDetailID"))
                          + QStringLiteral(" OR ") + LoanLeftSql(QStringLiteral("PaymentID")));
}

} // namespace mdlReceiptCancelRows
