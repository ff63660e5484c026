/*
 * Saves the cheque or card details that belong to a refund, supplier payment or settlement as key
 * and value rows, and keeps the cheque register in step. The details travel through the shared
 * buffer gPaymentDetail, which has to be filled before SavePaymentAttributes runs. That call
 * checks the right and the source row first, then replaces the stored pairs and registers or
 * updates the cheque under one commit. InsertPaymentAttribute is a separate way in that writes a
 * single pair and leaves the checks to its caller.
 */
#include "receipts/mdlPaymentDetail.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/TenantRows.h"
#include "receipts/mdlCheque.h"
#include "services/mdlPermission.h"

// The payment details of a source keep its cheque in step with the source's own save.
class mdlCheque::SourceCheques {
public:
    static CarriedChequeWriter Writer() { return {}; }
};

namespace mdlPaymentDetail {

// Saving reads this buffer but does not reset it, so the values stay until
// ClearPaymentDetailBuffer or the next assignment.
PaymentDetailBuffer gPaymentDetail;

namespace {

using mdlPaymentLine::Attributes;

// The source's screen right and its cheque.
struct ChequeSource {
    QString actionKey; // empty: no such source
    // Only a filler for the unknown source: MaySave refuses on the empty actionKey before it looks
    // at the row kind.
    db::TenantRow row = db::TenantRow::TicketInvoice;
    QString chequeType;
    // Takes the id first and the tenant second, and must name its columns PartyID and Amount, as
    // RegisterSourceCheque reads them by those names.
    QString sql;        // party and amount of the source by id and tenant
};

ChequeSource SourceOf(const QString& sourceType)
{
    // The upper case serves the match only; rows are stored and looked up under the text the
    // caller passed.
    const QString type = sourceType.toUpper();
    if (type == QLatin1String("REFUND"))
        return {QStringLiteral("TICKET_REFUND"), db::TenantRow::TicketInvoice,
                mdlCheque::kPayable,
                QStringLiteral("SELECT CustomerPartyID AS PartyID, RefundedAmount AS Amount FROM tbl_TicketInvoice "
                               "WHERE InvoiceID = ? AND TenantID = ?")};
    if (type == QLatin1String("SUPPLIER_PAYMENT"))
        return {QStringLiteral("SUPP_TICKET_PAY"), db::TenantRow::SupplierTicketPayment,
                mdlCheque::kPayable,
                QStringLiteral("SELECT SupplierPartyID AS PartyID, TotalAmount AS Amount FROM tbl_SupplierTicketPayment "
                               "WHERE PaymentID = ? AND TenantID = ?")};
    // A settlement row supplies only the amount, so the party comes from its invoice. The left
    // join still returns the amount when no invoice matches.
    if (type == QLatin1String("SETTLEMENT"))
        return {QStringLiteral("TICKET_SETTLEMENT"), db::TenantRow::TicketSettlement,
                mdlCheque::kReceivable,
                QStringLiteral("SELECT i.CustomerPartyID AS PartyID, s.Amount AS Amount FROM tbl_TicketSettlement s "
                               "LEFT JOIN tbl_TicketInvoice i ON i.InvoiceID = s.InvoiceID AND i.TenantID = s.TenantID "
                               "WHERE s.SettlementID = ? AND s.TenantID = ?")};
    return {};
}

// The source's cheque: registered once, updated when the source is saved again.
bool RegisterSourceCheque(const ChequeSource& source, const QString& sourceType, int sourceId, QString* error)
{
    // Party and amount come from the stored source row, not from the buffer, so the source must be
    // written before its details are saved.
    auto rs = gConn.Query(source.sql, {sourceId, gTenantID}, error);
    if (!rs)
        return false;
    const ChequeDetail& detail = gPaymentDetail.cheque;
    mdlCheque::Cheque cheque{.chequeType = source.chequeType,
                             .chequeNo = detail.chequeNo,
                             .chequeDate = detail.chequeDate,
                             .bankName = detail.bank,
                             .partyId = rs->Eof() ? 0 : rs->Int(QStringLiteral("PartyID")),
                             .amount = rs->Eof() ? Currency() : rs->Money(QStringLiteral("Amount")),
                             .sourceType = sourceType,
                             .sourceId = sourceId,
                             .remarks = detail.remarks};
    // The cheque is recognised by source and number. Cancelled ones are passed over, so the same
    // number is then registered anew. COALESCE keeps rows whose Status is NULL, which a bare <>
    // would drop; with several matches the lowest ChequeID is taken.
    auto existing = gConn.Query(QStringLiteral("SELECT ChequeID, Status FROM tbl_Cheque WHERE TenantID = ? AND "
                                               "SourceType = ? AND SourceID = ? AND ChequeNo = ? AND "
                                               "COALESCE(Status, '') <> 'CANCELLED' ORDER BY ChequeID"),
                                {gTenantID, sourceType, sourceId, cheque.chequeNo}, error);
    if (!existing)
        return false;
    if (!existing->Eof())
        return mdlCheque::UpdateCarriedCheque(mdlCheque::SourceCheques::Writer(),
                                              existing->Int(QStringLiteral("ChequeID")),
                                              existing->Text(QStringLiteral("Status")), cheque, error);
    // The next line takes an empty error as success even when no id comes back, so text left from
    // an earlier step would turn that into a failure.
    error->clear();
    return mdlCheque::RegisterCheque(cheque, error) > 0 || error->isEmpty();
}

bool InsertAttribute(const QString& sourceType, int sourceId, const QString& key, const QString& value, QString* error)
{
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_PaymentAttribute (TenantID, SourceType, SourceID, AttributeKey, "
                                        "AttributeValue) VALUES (?, ?, ?, ?, ?)"),
                         {gTenantID, sourceType, sourceId, key, value}, error);
}

// The source's screen right and a source row of the tenant; otherwise the refusal in `error`.
bool MaySave(const ChequeSource& source, const QString& sourceType, int sourceId, QString* error)
{
    if (source.actionKey.isEmpty()) {
        *error = QStringLiteral("Unknown payment source: ") + sourceType;
        return false;
    }
    if (!mdlPermission::CheckAction(source.actionKey, error))
        return false;
    // Cleared so that an empty error after a false IsTenantRow means the row was not found, while
    // a text already set there is kept.
    error->clear();
    if (db::IsTenantRow(source.row, sourceId, error))
        return true;
    if (error->isEmpty())
        *error = db::TenantRowNotFound(source.row);
    return false;
}

} // namespace

void ClearPaymentDetailBuffer()
{
    // Assigning a fresh buffer also resets the chequeCancelled and cardCancelled flags.
    gPaymentDetail = PaymentDetailBuffer{};
    gPaymentDetail.cheque.chequeDate = QDate::currentDate();
}

// Drops everything but digits before cutting: "4111-22 3x45" becomes 411122345 and gives "2345".
// Fewer than four digits come back as they are, none as an empty string.
QString LastFourDigits(const QString& cardNo)
{
    QString digits;
    for (QChar c : cardNo)
        if (c.isDigit())
            digits += c;
    return digits.right(4);
}

Attributes ChequePairs(const ChequeDetail& cheque)
{
    // All four pairs are returned even when fields are blank; an invalid date becomes an empty
    // text.
    return {{QStringLiteral("CHEQUE_NO"), cheque.chequeNo},
            {QStringLiteral("CHEQUE_DATE"), cheque.chequeDate.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("BANK_NAME"), cheque.bank},
            {QStringLiteral("CHEQUE_REMARKS"), cheque.remarks}};
}

Attributes CardPairs(const CardDetail& card)
{
    return {{QStringLiteral("CARD_TYPE"), card.cardType},         {QStringLiteral("CARD_NO"), card.cardNo},
            {QStringLiteral("APPROVAL_NO"), card.approvalNo},     {QStringLiteral("BANK_NAME"), card.bank},
            {QStringLiteral("CARD_CHARGE"), mdlPaymentLine::PlainAmountText(card.charge)}, {QStringLiteral("CARD_REMARKS"), card.remarks}};
}

// The unnamed AttributeWriter is not read; it only obliges the caller to have one. No right is
// checked, no transaction opened and no earlier pair deleted here.
bool InsertPaymentAttribute(AttributeWriter, const QString& sourceType, int sourceId, const QString& key,
                            const QString& value, QString* error)
{
    return InsertAttribute(sourceType, sourceId, key, value, error);
}

bool SavePaymentAttributes(const QString& sourceType, int sourceId, const QString& methodType, QString* error)
{
    const ChequeSource source = SourceOf(sourceType);
    if (!MaySave(source, sourceType, sourceId, error))
        return false;
    const QString type = methodType.toUpper();
    Attributes pairs;
    // Any other method, or a cancelled entry, leaves the list empty. Saving a source again as CASH
    // after CHEQUE thus deletes the old pairs and inserts none.
    if (type == QLatin1String("CHEQUE") && !gPaymentDetail.chequeCancelled)
        pairs = ChequePairs(gPaymentDetail.cheque);
    else if (type == QLatin1String("CARD") && !gPaymentDetail.cardCancelled)
        pairs = CardPairs(gPaymentDetail.card);

    db::Transaction tx(gConn);
    bool ok = tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_PaymentAttribute WHERE TenantID = ? AND SourceType = ? AND "
                                        "SourceID = ?"),
                         {gTenantID, sourceType, sourceId}, error);
    for (const mdlPaymentLine::Attribute& pair : pairs)
        ok = ok && InsertAttribute(sourceType, sourceId, pair.key, pair.value, error);
    // For a cheque, an empty list means the entry was cancelled, so nothing is registered.
    if (ok && type == QLatin1String("CHEQUE") && !pairs.isEmpty())
        ok = RegisterSourceCheque(source, sourceType, sourceId, error);
    ok = ok && tx.Commit();
    // A transaction that did not start or a failed commit sets no text of its own here, so the
    // connection's last error fills in.
    if (!ok && error->isEmpty())
        *error = gConn.LastError();
    return ok;
}

} // namespace mdlPaymentDetail
