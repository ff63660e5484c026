#pragma once
// Card and cheque details of a payment: the buffer the card and cheque dialogs fill, the
// attribute pairs a line stores them as, and the attribute store of documents that are
// neither receipts nor payments (ticket refunds, supplier payments, settlements).
#include "core/db/Currency.h"
#include "receipts/mdlPaymentLine.h"
#include <QDate>
#include <QString>

namespace mdlPaymentDetail {

struct ChequeDetail {
    QString chequeNo; // trimmed
    QDate chequeDate;
    QString bank;
    QString remarks;
};

struct CardDetail {
    QString cardType;
    QString cardNo; // its last four digits only: the full number is never kept
    QString approvalNo;
    QString bank;
    Currency charge;
    QString remarks;
};

// What the card and cheque dialogs hand back. A dialog sets its cancelled flag when it
// opens and clears it on OK only, so after it has closed its fields hold confirmed
// details exactly when the flag is false.
struct PaymentDetailBuffer {
    ChequeDetail cheque;
    bool chequeCancelled = false;
    CardDetail card;
    bool cardCancelled = false;
};
extern PaymentDetailBuffer gPaymentDetail;

// Empty texts, today's cheque date, no charge, neither flag set.
void ClearPaymentDetailBuffer();

// "4111 1111 1111 1234" -> "1234"; fewer digits are kept as they are, none give "".
QString LastFourDigits(const QString& cardNo);

// The pairs a line stores: CHEQUE_NO, CHEQUE_DATE (yyyy-MM-dd), BANK_NAME, CHEQUE_REMARKS;
// CARD_TYPE, CARD_NO, APPROVAL_NO, BANK_NAME, CARD_CHARGE (plain decimal), CARD_REMARKS.
mdlPaymentLine::Attributes ChequePairs(const ChequeDetail& cheque);
mdlPaymentLine::Attributes CardPairs(const CardDetail& card);

// A source's attributes are written by the source's own save, under its right: only the
// ticket payments' details make this pass.
class TicketPaymentDetails;
class AttributeWriter {
    AttributeWriter() = default;
    friend class TicketPaymentDetails;
};

// Source-keyed attributes (tbl_PaymentAttribute) of REFUND (a ticket invoice),
// SUPPLIER_PAYMENT (a supplier ticket payment) and SETTLEMENT (a ticket settlement).
bool InsertPaymentAttribute(AttributeWriter writer, const QString& sourceType, int sourceId, const QString& key,
                            const QString& value, QString* error = nullptr);

// Replaces the source's attributes by the confirmed details of the buffer for a CHEQUE or
// CARD method (any other type only removes them) and registers the source's cheque, all
// in one transaction. Needs the right of the source's screen (TICKET_REFUND to edit,
// SUPP_TICKET_PAY to add, TICKET_SETTLEMENT to edit) and a source row of the tenant; any
// other source type is refused. False with `error` filled on a refusal or a failed
// statement, and nothing written; nothing is shown.
bool SavePaymentAttributes(const QString& sourceType, int sourceId, const QString& methodType, QString* error);

} // namespace mdlPaymentDetail
