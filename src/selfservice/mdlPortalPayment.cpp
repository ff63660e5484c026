/*
 * Takes a portal payment either straight to a receipt or through a tbl_PaymentTransaction row that
 * staff settle later. PayNow posts the receipt when the party is flagged AutoReceipt and otherwise
 * hands over to SubmitRequest, whose row stays PENDING_VERIFICATION until Verify or Reject moves
 * it on. PayNow and Verify share the same lookups and the same receipt writer, and make their
 * checks before opening a transaction. Each change is committed together with its audit row, and
 * notifications go out only after the commit.
 */
#include "mdlPortalPayment.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlParty.h"
#include "ledger/mdlPaymentMethod.h"
#include "notify/mdlNotification.h"
#include "portal/mdlPartyAuth.h"
#include "receipts/mdlMoneyDoc.h"
#include "services/mdlAuditLog.h"
#include "services/mdlCurrency.h"
#include "services/mdlPermission.h"
#include "selfservice/mdlPortalScope.h"
#include <QHash>

namespace mdlPortalPayment {

namespace {

// Stored as GatewayName on each request and as the reference type on each receipt written here.
// History, AwaitingVerification, Verify and Settle all filter on it, so rows already stored under
// this value would drop out of them if it changed.
const QString kGateway = QStringLiteral("PARTY_PORTAL");
// The one status Settle moves a row out of; VERIFIED and REJECTED are final as far as this code
// goes.
const QString kAwaiting = QStringLiteral("PENDING_VERIFICATION");
const QString kNoLongerAwaiting = QStringLiteral("Payment is no longer awaiting verification");

// The tenant's method a code is received through: its active method of the code's type
// with the lowest id. 0 with the refusal when there is none or it has no account head.
int ReceivingMethod(const QString& code, QString* message)
{
    // Requests store the code the party chose, not the type, so the mapping is made at the moment
    // of receipt: BANK_TRANSFER looks for a method of type BANK.
    const QString type = MethodType(code);
    // A method whose IsActive is NULL counts as active. The ordering makes the choice repeatable
    // when several methods share a type.
    const int id = ExecScalar(QStringLiteral("SELECT PaymentMethodID FROM tbl_PaymentMethod WHERE TenantID = ? "
                                             "AND MethodType = ? AND COALESCE(IsActive, 1) = 1 "
                                             "ORDER BY PaymentMethodID LIMIT 1"),
                              {gTenantID, type})
                       .toInt();
    // An unknown code has an empty type and is refused here whatever the query found; the message
    // then names the code, as there is no type to name.
    if (id <= 0 || type.isEmpty()) {
        *message = QStringLiteral("No active %1 payment method is set up").arg(type.isEmpty() ? code : type);
        return 0;
    }
    // Without an account head the receipt's money would have no ledger account to go to, so the
    // refusal comes before anything is written.
    if (mdlPaymentMethod::GetPaymentMethodAccount(id) <= 0) {
        *message = mdlPaymentMethod::LedgerMissingText(id);
        return 0;
    }
    return id;
}

// The receipt of `partyId` for the payment, under the action key `right`, inside the caller's
// transaction; 0 when the receipt service refused (it has shown why).
int WriteReceipt(int partyId, int methodId, const Payment& p, int referenceId, const QString& remarks, bool quiet,
                 const QString& right)
{
    // `referenceId` is the tbl_PaymentTransaction row behind the receipt, or 0 for an
    // auto-receipt, which has no such row. The payment's day is passed as midnight of that day.
    const mdlMoneyDoc::Header header{.date = QDateTime(p.date, QTime(0, 0)),
                                     .partyId = partyId,
                                     .referenceType = kGateway,
                                     .referenceId = referenceId,
                                     .remarks = remarks};
    // The whole amount goes on one line, since a portal payment has a single method.
    const mdlPaymentLine::PaymentLines lines{
        {.methodId = methodId, .amount = p.amount.ToColumn2(), .reference = p.reference}};
    return mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Receipt, header, lines,
                             {.quiet = quiet, .narrationPrefix = QStringLiteral("Payment via Party Portal : "), .right = right});
}

// Read back on the same connection while the caller's transaction is still open. Both callers take
// an empty result as a failure and do not commit.
QString ReceiptNumber(int receiptId)
{
    return ExecScalar(QStringLiteral("SELECT ReceiptNo FROM tbl_Receipt WHERE ReceiptID = ? AND TenantID = ?"),
                      {receiptId, gTenantID})
        .toString();
}

// Writes through gConn, so the audit row belongs to the transaction the caller has open, and a
// false result must keep the caller from committing. What the two references hold depends on the
// action: PARTY_PAY gives the new row and the party, VERIFY the transaction and the receipt.
bool Audit(const QString& table, const QString& action, int oldRef, int newRef, const QString& text, QString* message)
{
    return mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), table, action, oldRef, newRef, text, message);
}

// The login as it stands when it pays: switched off, or its right withdrawn, pays nothing.
bool MayPay(QString* message)
{
    if (mdlPermission::IsPortalActionAllowed(QStringLiteral("PARTY_PAYMENT_MAKE")))
        return true;
    *message = QStringLiteral("You don't have permission to access this feature.");
    return false;
}

// Takes the party as a parameter because PayNow checks the signed-in party, while Verify checks
// the party stored on the request.
bool PartyHasLedger(int partyId, QString* message)
{
    if (mdlParty::GetPartyAccountID(partyId) > 0)
        return true;
    *message = QStringLiteral("Party Ledger Not Found");
    return false;
}

// The user name of the portal login that made the awaiting payment, "" when it is gone.
const QString kPayerSql = QStringLiteral(
    "(SELECT pu.Username FROM tbl_PartyUser pu WHERE pu.PartyUserID = t.CreatedBy AND pu.TenantID = t.TenantID "
    "AND pu.PartyID = t.PartyID)");

// A payment to a donation campaign's own party is a gift to the campaign: it is recorded
// there, under the name of whoever paid, as the donation screen records one.
bool RecordCampaignDonation(int partyId, int receiptId, const Payment& p, const QString& payer, QString* message)
{
    // MIN returns one row even when no campaign matches, with NULL in it. That NULL is the
    // ordinary case of a party that is no campaign's, and it returns true so that Verify carries
    // on; only a failed query or insert returns false. If several campaigns share the party, the
    // one with the lowest id gets the donation.
    auto rs = gConn.Query(QStringLiteral("SELECT MIN(CampaignID) AS CampaignID FROM tbl_VC_DonationCampaign "
                                         "WHERE TenantID = ? AND SystemPartyID = ?"),
                          {gTenantID, partyId}, message);
    if (!rs)
        return false;
    if (rs->Eof() || rs->IsNull(QStringLiteral("CampaignID")))
        return true;
    // DonorName is the paying login, while CreatedBy is the session's user, here the staff member
    // who verifies. The ReceiptID ties the donation to the receipt written just before it in the
    // same transaction.
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorName, IsAnonymous, "
                                        "DonationAmount, DonationDate, ReceiptID, Notes, IsCancelled, CreatedBy, "
                                        "CreatedDate) VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, ?, ?)"),
                         {gTenantID, rs->Int(QStringLiteral("CampaignID")), payer,
                          QVariant::fromValue(p.amount.ToColumn2()), db::DateText(p.date), receiptId,
                          QStringLiteral("Party portal payment"), gUserID, db::NowText()},
                         message);
}

} // namespace

// Each code listed here needs an entry in MethodType as well, or ReceivingMethod refuses every
// payment made with it.
const QStringList& MethodCodes()
{
    static const QStringList codes{QStringLiteral("CASH"), QStringLiteral("BANK_TRANSFER"), QStringLiteral("CHEQUE"),
                                   QStringLiteral("CARD"), QStringLiteral("ONLINE"), QStringLiteral("OTHER")};
    return codes;
}

QString MethodType(const QString& code)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("CASH"), QStringLiteral("CASH")},     {QStringLiteral("BANK_TRANSFER"), QStringLiteral("BANK")},
        {QStringLiteral("CHEQUE"), QStringLiteral("CHEQUE")}, {QStringLiteral("CARD"), QStringLiteral("CARD")},
        {QStringLiteral("ONLINE"), QStringLiteral("ONLINE")}, {QStringLiteral("OTHER"), QStringLiteral("EWALLET")}};
    // " cash " is found as CASH; a code not in the table gives an empty string, which
    // ReceivingMethod relies on to refuse it.
    return types.value(code.trimmed().toUpper());
}

bool IsAutoReceipt()
{
    return ExecScalar(QStringLiteral("SELECT AutoReceipt FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {gPartyID, gTenantID})
               .toInt()
        == 1;
}

// The amount is tested in its ToColumn2 form, the one that gets stored, so what is checked is what
// would be written. It comes before the reference, and only the first problem is reported, with
// `field` naming the input it concerns.
QString Problem(const Payment& payment, Field* field)
{
    *field = Field::None;
    if (payment.amount.ToColumn2() <= Currency()) {
        *field = Field::Amount;
        return QStringLiteral("Enter a valid amount");
    }
    // The method is compared exactly as spelled in MethodCodes. A reference of blanks only counts
    // as missing.
    if (payment.reference.trimmed().isEmpty() && payment.method != QLatin1String("CASH")) {
        *field = Field::Reference;
        return QStringLiteral("Reference number is required for non-cash payments");
    }
    return {};
}

Paid PayNow(const Payment& payment, QString* receiptNumber, QString* message)
{
    message->clear();
    receiptNumber->clear();
    // The flag is read from the database again at this point, so a page opened before it changed
    // still follows the current setting. SubmitRequest makes its own permission check, which is
    // why this branch comes ahead of MayPay.
    if (!IsAutoReceipt())
        return SubmitRequest(payment, message) ? Paid::Request : Paid::Refused;
    if (!MayPay(message))
        return Paid::Refused;
    // These checks only read, so a refusal up to here has nothing to undo. Each of them fills
    // `message` itself.
    const int methodId = ReceivingMethod(payment.method, message);
    if (methodId <= 0 || !PartyHasLedger(gPartyID, message))
        return Paid::Refused;
    db::Transaction tx(gConn);
    // The remarks keep the party's own entries in one text, for example "Party Portal Auto-Receipt
    // | Method: CARD | Ref: 123 | " when there are no notes. The right passed on is the one MayPay
    // has just checked.
    const int receiptId = WriteReceipt(gPartyID, methodId, payment, 0,
                                       QStringLiteral("Party Portal Auto-Receipt | Method: ") + payment.method
                                           + QStringLiteral(" | Ref: ") + payment.reference + QStringLiteral(" | ")
                                           + payment.notes,
                                       true, QStringLiteral("PARTY_PAYMENT_MAKE"));
    if (receiptId <= 0)
        return Paid::Refused;
    const QString number = ReceiptNumber(receiptId);
    // The steps run left to right and stop at the first failure, so Commit is reached only with a
    // number read and the audit row written. A step that left no message gets the connection's
    // last error.
    if (number.isEmpty()
        || !Audit(QStringLiteral("tbl_Receipt"), QStringLiteral("PARTY_PAY"), receiptId, gPartyID,
                  QStringLiteral("Party portal auto-receipt: ") + payment.amount.Format(), message)
        || !tx.Commit()) {
        if (message->isEmpty())
            *message = gConn.LastError();
        return Paid::Refused;
    }
    // Raised after the commit, so that it never names a receipt that was not kept. `receiptNumber`
    // is likewise filled only now and stays empty on every refusal.
    mdlNotification::HandleNotification(QStringLiteral("PARTY_PAYMENT_RECEIVED"), receiptId);
    *receiptNumber = number;
    return Paid::Receipt;
}

// Reached from PayNow when the flag is off, but it can also be called directly, so it clears
// `message` and checks the login for itself.
bool SubmitRequest(const Payment& payment, QString* message)
{
    message->clear();
    // A family's login has no party to receive a payment on.
    if (mdlPartyAuth::SignedInFamily() > 0) {
        *message = QStringLiteral("Access Denied");
        return false;
    }
    if (!MayPay(message))
        return false;
    db::Transaction tx(gConn);
    // gUserID is stored as CreatedBy, and kPayerSql later matches it with PartyUserID to name the
    // payer. No receiving method is looked up yet: that happens in Verify, against the methods
    // active by then.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_PaymentTransaction (TenantID, PartyID, PaymentDate, Amount, Currency, "
                       "PaymentMethod, GatewayName, Status, ReferenceNo, Notes, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gPartyID, db::DateText(payment.date), QVariant::fromValue(payment.amount.ToColumn2()),
         mdlCurrency::GetTenantBaseCurrency(), payment.method, kGateway, kAwaiting, payment.reference, payment.notes,
         gUserID, db::NowText()},
        QStringLiteral("TransactionID"), message));
    if (id <= 0
        || !Audit(QStringLiteral("tbl_PaymentTransaction"), QStringLiteral("PARTY_PAY"), id, gPartyID,
                  QStringLiteral("Party portal payment request: ") + payment.amount.Format(), message)
        || !tx.Commit()) {
        if (message->isEmpty())
            *message = gConn.LastError();
        return false;
    }
    // The id is that of a transaction, not of a receipt, and the PortalPayment kind says so;
    // PayNow raises the same event with a receipt id and no kind.
    mdlNotification::HandleNotification(QStringLiteral("PARTY_PAYMENT_RECEIVED"), id,
                                        mdlNotifyReference::RefKind::PortalPayment);
    return true;
}

QList<HistoryRow> History()
{
    QList<HistoryRow> rows;
    // Verified payments are left out because they are receipts by then and would otherwise show
    // twice. COALESCE gives a request without a payment date the day it was created.
    auto open = gConn.Query(QStringLiteral("SELECT COALESCE(PaymentDate, CreatedDate) AS PaidOn, ReferenceNo, PaymentMethod, "
                                           "Amount, Status, Notes FROM tbl_PaymentTransaction WHERE TenantID = ? "
                                           "AND PartyID = ? AND GatewayName = ? AND Status IN (?, 'REJECTED') "
                                           "ORDER BY TransactionID DESC"),
                            {gTenantID, gPartyID, kGateway, kAwaiting});
    for (; open && !open->Eof(); open->MoveNext())
        rows.append({open->Date(QStringLiteral("PaidOn")), open->Text(QStringLiteral("ReferenceNo")),
                     open->Text(QStringLiteral("PaymentMethod")), open->Money(QStringLiteral("Amount")),
                     open->Text(QStringLiteral("Status")), open->Text(QStringLiteral("Notes"))});
    const mdlPortalScope::Receipts own = mdlPortalScope::OwnReceipts();
    // The subquery takes the method of the detail line with the lowest id, so a receipt paid by
    // several methods shows just that one. It has no placeholders of its own, which is why
    // own.params alone is enough. The limit of ten applies to receipts only, not to the open
    // payments above.
    auto rs = gConn.Query(
        QStringLiteral("SELECT r.ReceiptDate, r.ReceiptNo, r.TotalAmount, r.IsCancelled, r.Remarks, "
                       "(SELECT m.MethodName FROM tbl_ReceiptDetail d JOIN tbl_PaymentMethod m "
                       "ON m.PaymentMethodID = d.PaymentMethodID AND m.TenantID = r.TenantID "
                       "WHERE d.ReceiptID = r.ReceiptID ORDER BY d.ReceiptDetailID LIMIT 1) AS MethodName "
                       "FROM tbl_Receipt r WHERE ")
            + own.where + QStringLiteral(" ORDER BY r.ReceiptID DESC LIMIT 10"),
        own.params);
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Date(QStringLiteral("ReceiptDate")), rs->Text(QStringLiteral("ReceiptNo")),
                     rs->Text(QStringLiteral("MethodName")), rs->Money(QStringLiteral("TotalAmount")),
                     rs->Int(QStringLiteral("IsCancelled")) == 1 ? QStringLiteral("CANCELLED") : QStringLiteral("POSTED"),
                     rs->Text(QStringLiteral("Remarks"))});
    return rows;
}

namespace {

// "Donors: GENERAL FUND (paid by amina@mail)": who paid, where the party is not the payer alone.
QString PaidBy(const QString& partyName, const QString& payer)
{
    return payer.isEmpty() ? partyName : partyName + QStringLiteral(" (paid by ") + payer + QLatin1Char(')');
}

} // namespace

QList<PendingPayment> AwaitingVerification()
{
    QList<PendingPayment> rows;
    // The LEFT JOIN keeps a payment in the list even when its party row cannot be found, so staff
    // can still settle it. kPayerSql refers to the alias t and to its TenantID, PartyID and
    // CreatedBy.
    auto rs = gConn.Query(
        QStringLiteral("SELECT t.TransactionID, COALESCE(t.PaymentDate, t.CreatedDate) AS PaidOn, p.PartyName, "
                       "t.Amount, t.PaymentMethod, t.ReferenceNo, t.Notes, ")
            + kPayerSql
            + QStringLiteral(" AS Payer FROM tbl_PaymentTransaction t "
                       "LEFT JOIN tbl_Party p ON p.PartyID = t.PartyID AND p.TenantID = t.TenantID "
                       "WHERE t.TenantID = ? AND t.GatewayName = ? AND t.Status = ? ORDER BY t.TransactionID"),
        {gTenantID, kGateway, kAwaiting});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("TransactionID")), rs->Date(QStringLiteral("PaidOn")),
                     PaidBy(rs->Text(QStringLiteral("PartyName")), rs->Text(QStringLiteral("Payer"))),
                     rs->Money(QStringLiteral("Amount")),
                     rs->Text(QStringLiteral("PaymentMethod")), rs->Text(QStringLiteral("ReferenceNo")),
                     rs->Text(QStringLiteral("Notes"))});
    return rows;
}

namespace {

// Marks an awaiting row of the tenant; false with the refusal when it no longer awaits.
bool Settle(int transactionId, const QString& status, QString* message)
{
    int changed = 0;
    // The status condition is what keeps a payment from being settled twice. If two people act on
    // the same row, the first update changes 1 row; the second finds the status already moved,
    // changes 0 and gets the refusal. A row of another tenant or gateway also changes 0.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PaymentTransaction SET Status = ? WHERE TransactionID = ? "
                                      "AND TenantID = ? AND GatewayName = ? AND Status = ?"),
                       {status, transactionId, gTenantID, kGateway, kAwaiting}, message, &changed))
        return false;
    if (changed == 1)
        return true;
    *message = kNoLongerAwaiting;
    return false;
}

} // namespace

QString Verify(int transactionId, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("INCOMING_REQUEST_APPROVE"))) {
        *message = QStringLiteral("Access Denied");
        return {};
    }
    // This read happens outside the transaction and only supplies the values to work with; whether
    // the payment still awaits is decided by Settle below.
    auto rs = gConn.Query(QStringLiteral("SELECT t.PartyID, COALESCE(t.PaymentDate, t.CreatedDate) AS PaidOn, t.Amount, "
                                         "t.PaymentMethod, t.ReferenceNo, t.Notes, ")
                              + kPayerSql
                              + QStringLiteral(" AS Payer FROM tbl_PaymentTransaction t WHERE t.TransactionID = ? "
                                               "AND t.TenantID = ? AND t.GatewayName = ? AND t.Status = ?"),
                          {transactionId, gTenantID, kGateway, kAwaiting}, message);
    if (!rs)
        return {};
    if (rs->Eof()) {
        *message = kNoLongerAwaiting;
        return {};
    }
    // The session is the staff member's here, so the party has to come from the row and not from
    // gPartyID.
    const int partyId = rs->Int(QStringLiteral("PartyID"));
    const Payment payment{.amount = rs->Money(QStringLiteral("Amount")),
                          .method = rs->Text(QStringLiteral("PaymentMethod")),
                          .reference = rs->Text(QStringLiteral("ReferenceNo")),
                          .date = rs->Date(QStringLiteral("PaidOn")),
                          .notes = rs->Text(QStringLiteral("Notes"))};
    const QString payer = rs->Text(QStringLiteral("Payer"));
    const int methodId = ReceivingMethod(payment.method, message);
    if (methodId <= 0 || !PartyHasLedger(partyId, message))
        return {};
    db::Transaction tx(gConn);
    // Claimed first, so two workstations never both turn one payment into a receipt.
    if (!Settle(transactionId, QStringLiteral("VERIFIED"), message))
        return {};
    // The transaction's id goes in as the receipt's reference, which links the receipt back to the
    // request it came from.
    const int receiptId = WriteReceipt(partyId, methodId, payment, transactionId,
                                       QStringLiteral("Party Portal Payment | Method: ") + payment.method
                                           + QStringLiteral(" | Ref: ") + payment.reference + QStringLiteral(" | ")
                                           + payment.notes,
                                       false, QStringLiteral("INCOMING_REQUEST_APPROVE"));
    // Returning before Commit means the VERIFIED mark set above is not committed either, so the
    // payment can be verified again later.
    if (receiptId <= 0)
        return {};
    const QString number = ReceiptNumber(receiptId);
    // The order matters: the donation needs the receipt's id, the audit text its number, and
    // Commit comes last so that status, receipt, donation and audit row stand or fall together.
    if (number.isEmpty() || !RecordCampaignDonation(partyId, receiptId, payment, payer, message)
        || !Audit(QStringLiteral("tbl_PaymentTransaction"), QStringLiteral("VERIFY"), transactionId, receiptId,
                  QStringLiteral("Portal payment verified into receipt ") + number, message)
        || !tx.Commit()) {
        if (message->isEmpty())
            *message = gConn.LastError();
        return {};
    }
    mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Receipt, receiptId);
    return number;
}

bool Reject(int transactionId, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("INCOMING_REQUEST_REJECT"))) {
        *message = QStringLiteral("Access Denied");
        return false;
    }
    db::Transaction tx(gConn);
    // The chain stops at the first false. When Commit fails, the comma expression stores the error
    // and then yields false. The audit row gives the transaction as both references, since a
    // rejection produces no receipt.
    return Settle(transactionId, QStringLiteral("REJECTED"), message)
        && Audit(QStringLiteral("tbl_PaymentTransaction"), QStringLiteral("REJECT"), transactionId, transactionId,
                 QStringLiteral("Portal payment rejected"), message)
        && (tx.Commit() || (*message = gConn.LastError(), false));
}

} // namespace mdlPortalPayment
