/*
 * Turns one confirmed payment line into a receipt or payment of its own. Classify settles the
 * direction and the stored type, DialogMethods supplies the methods to choose from and LineDetails
 * builds the attributes; RecordPaymentLine then saves the document and, for a sales invoice,
 * raises its paid amount in the same transaction. Tenant and connection are the program's shared
 * ones. RaiseInvoicePaid can be called only with an InvoicePayer in hand.
 */
#include "receipts/mdlPaymentRecording.h"
#include "core/base/Session.h"
#include "core/base/MsgBox.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlMoneyDoc.h"
#include "services/mdlPaymentState.h"

namespace mdlPaymentRecording {

DocumentClass Classify(const QString& docType)
{
    const QString type = docType.trimmed().toUpper();
    if (type == QLatin1String("SALES_INVOICE"))
        return {true, type, QStringLiteral("Receive Payment - Sales Invoice")};
    if (type == QLatin1String("POS"))
        return {true, type, QStringLiteral("POS Payment")};
    return {false, QStringLiteral("PURCHASE_ORDER"),
            type == QLatin1String("PURCHASE_ORDER") ? QStringLiteral("Make Payment - Purchase Order")
                                                    : QStringLiteral("Payment")};
}

bool DialogMethods(QList<mdlPaymentLine::MethodOption>* methods, QString* error)
{
    if (!mdlPaymentLine::ActiveMethods(methods, error))
        return false;
    if (!methods->isEmpty())
        return true;
    static const char* const defaults[][2] = {{"Cash", "CASH"}, {"Cheque", "CHEQUE"}, {"Card", "CARD"},
                                              {"Bank Transfer", "BANK"}};
    // All four go into one transaction: with only some stored, the next call would find a list
    // that is not empty and never add the rest.
    db::Transaction tx(gConn);
    bool ok = tx.Active();
    for (const auto& method : defaults)
        ok = ok && gConn.Execute(QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, IsActive) "
                                                "VALUES (?, ?, ?, 1)"),
                                 {gTenantID, QString::fromLatin1(method[0]), QString::fromLatin1(method[1])}, error);
    // Read again after the commit to get the new rows' ids and the order by name: Bank Transfer,
    // Card, Cash, Cheque.
    return ok && tx.Commit() && mdlPaymentLine::ActiveMethods(methods, error);
}

mdlPaymentLine::Attributes LineDetails(const QString& methodType, const mdlPaymentDetail::PaymentDetailBuffer& buffer,
                                       const QString& reference, const QString& remarks)
{
    // The remarks are the line's, not the buffer's, and the buffer's cancelled flags are not
    // looked at, so the caller must pass confirmed details.
    mdlPaymentLine::Attributes all;
    const QString type = methodType.toUpper();
    if (type == QLatin1String("CHEQUE"))
        all = {{QStringLiteral("CHEQUE_NO"), buffer.cheque.chequeNo},
               {QStringLiteral("CHEQUE_DATE"), buffer.cheque.chequeDate.toString(QStringLiteral("yyyy-MM-dd"))},
               {QStringLiteral("BANK_NAME"), buffer.cheque.bank},
               {QStringLiteral("CHEQUE_REMARKS"), remarks}};
    else if (type == QLatin1String("CARD"))
        all = {{QStringLiteral("CARD_TYPE"), buffer.card.cardType},
               {QStringLiteral("APPROVAL_NO"), buffer.card.approvalNo},
               {QStringLiteral("BANK_NAME"), buffer.card.bank},
               {QStringLiteral("CARD_REMARKS"), remarks}};
    else if (type == QLatin1String("BANK"))
        all = {{QStringLiteral("BANK_REF"), reference}};
    // An invalid cheque date formats to an empty text and so drops out here. Trimming serves the
    // test only; the value is kept as given.
    mdlPaymentLine::Attributes kept;
    for (const mdlPaymentLine::Attribute& a : all)
        if (!a.value.trimmed().isEmpty())
            kept.append(a);
    return kept;
}

// InvoicePayer's constructor is private and this class is its friend. As the header only declares
// the class, Payer() can be called from this .cpp alone.
class PaymentLineWriter {
public:
    static InvoicePayer Payer() { return {}; }
};

namespace {

int RecordLineOnce(const mdlPaymentLine::PaymentLine& line, const DocumentClass& document, int docId, int partyId,
                   const QDate& day)
{
    const QDateTime now = QDateTime::currentDateTime();
    const mdlMoneyDoc::Header header{.date = QDateTime(day.isValid() ? day : now.date(),
                                                       QTime(now.time().hour(), now.time().minute(), now.time().second())),
                                     .partyId = partyId,
                                     .referenceType = document.docType,
                                     .referenceId = docId,
                                     .remarks = line.remarks};
    QString error;
    // A transaction that fails to begin or commit leaves `error` empty, so the connection's own
    // text is shown instead.
    const auto fail = [&] {
        MsgBox(QStringLiteral("RecordPayment Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return 0;
    };
    db::Transaction tx(gConn);
    if (!tx.Active())
        return fail();
    const int id =
        mdlMoneyDoc::Save(document.isSale ? mdlMoneyDoc::Kind::Receipt : mdlMoneyDoc::Kind::Payment, header, {line},
                          {.quiet = true,
                           .chequeSourceType = document.docType,
                           .chequeSourceId = docId,
                           .narrationPrefix = document.isSale ? QStringLiteral("Receipt ") : QStringLiteral("Payment ")});
    if (id <= 0)
        return 0; // Save has said why
    int touched = 0;
    if (document.docType == QLatin1String("SALES_INVOICE")
        && !RaiseInvoicePaid(PaymentLineWriter::Payer(), docId, line.amount, &touched, &error))
        return fail();
    return tx.Commit() ? id : fail();
}

} // namespace

int RecordPaymentLine(const mdlPaymentLine::PaymentLine& line, const DocumentClass& document, int docId, int partyId,
                      const QDate& day)
{
    // The lambda holds the whole attempt, so a repeat starts with a transaction of its own and
    // saves the document afresh.
    return db::RetryOnConflict(gConn, [&] { return RecordLineOnce(line, document, docId, partyId, day); });
}

bool RaiseInvoicePaid(InvoicePayer, int invoiceId, const Currency& paid, int* touched, QString* error)
{
    // AmountPaid counts first, PaidAmount only where that is NULL. With AmountPaid NULL,
    // PaidAmount 30, a total of 100 and `paid` 20, both columns become 50 and the balance 50.
    const QString sum = QStringLiteral("(COALESCE(AmountPaid, PaidAmount, 0) + ?)");
    const QVariant amount = QVariant::fromValue(paid);
    // The sum's placeholder stands three times in the SET list and again inside the state's CASE,
    // so `amount` is bound five times; a change to either text must keep this list in step.
    return gConn.Execute(
        QStringLiteral("UPDATE tbl_SalesInvoice SET AmountPaid = %1, PaidAmount = %1, "
                       "BalanceAmount = COALESCE(Total, 0) - %1, PaymentStatus = %2 WHERE InvoiceID = ? AND TenantID = ?")
            .arg(sum, mdlPaymentState::StatusCase(sum, QStringLiteral("COALESCE(Total, 0)"))),
        {amount, amount, amount, amount, amount, invoiceId, gTenantID}, error, touched);
}

} // namespace mdlPaymentRecording
