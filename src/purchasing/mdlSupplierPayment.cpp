/*
 * Turns typed bill numbers into a stored supplier payment with a share row for each bill that
 * receives money, and answers the payment entry's questions about such payments. The save and the
 * excess question both resolve the numbers through NamedBills, the save with locks inside its
 * transaction, the question without. The save then stores the money document, writes the shares,
 * restates the paid bills and commits, in that order, because the shares need the payment's id.
 * The registrar at the end ties the three functions to the reference type.
 */
#include "purchasing/mdlSupplierPayment.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "receipts/mdlReceiptReferenceTypes.h"
#include <QRegularExpression>
#include <optional>

namespace mdlSupplierPayment {

namespace {

using Bill = mdlSupplierBillPaid::Bill;

// Commas, semicolons and white space all separate, and runs of them count once: "A1, A2;A3" gives
// three numbers, while "" or " , " gives an empty list.
QStringList SplitNumbers(const QString& typed)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    return typed.split(separators, Qt::SkipEmptyParts);
}

// The supplier's live bills the numbers name, each once in the order typed; with `lock`
// on PostgreSQL locked for the payment's transaction. Nothing with `message` set when a
// number names none, or on a failed read (`error`).
std::optional<QList<Bill>> NamedBills(int supplierID, const QStringList& numbers, bool lock, QString* message,
                                      QString* error)
{
    QList<Bill> bills;
    for (const QString& number : numbers) {
        const std::optional<Bill> bill = mdlSupplierBillPaid::FindBill(supplierID, number, lock, error);
        if (!bill)
            return std::nullopt;
        // An id of 0 means the read worked but found no bill; a failed read has already returned
        // above, with `message` left empty.
        if (bill->id == 0) {
            *message = QStringLiteral("Bill %1 is not a bill of this supplier").arg(number);
            return std::nullopt;
        }
        // Compared by id, not by text, since one bill can be typed under two different numbers and
        // must get only one share.
        if (std::none_of(bills.begin(), bills.end(), [&](const Bill& b) { return b.id == bill->id; }))
            bills << *bill;
    }
    return bills;
}

} // namespace

int SavePaymentForBills(const mdlMoneyDoc::Header& header, const mdlPaymentLine::PaymentLines& lines,
                        const QString& billNumbers, QString& message)
{
    message.clear();
    const QStringList numbers = SplitNumbers(billNumbers);
    if (numbers.isEmpty()) {
        message = QStringLiteral("Enter the numbers of the bills this payment pays (GENERAL pays on account)");
        return 0;
    }
    if (header.id != 0) {
        message = QStringLiteral("A payment pays its bills when it is made");
        return 0;
    }
    QString error;
    // Keeps a message that is already set, such as the one from NamedBills, and falls back to the
    // database error only when there is none.
    const auto fail = [&] {
        if (message.isEmpty())
            message = QStringLiteral("cmdSave_Click Error : ") + (error.isEmpty() ? gConn.LastError() : error);
        return 0;
    };
    // Opened before the bills are read, so that their locks last until the shares are written and
    // the amounts owed cannot change in between.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return fail();
    const std::optional<QList<Bill>> bills = NamedBills(header.partyId, numbers, true, &message, &error);
    if (!bills)
        return fail();
    for (const Bill& bill : *bills) {
        // Rounded to the cent first: a bill owing 0.004 counts as paid. One such bill refuses the
        // whole payment, before anything is written.
        if (bill.owed.Round(2) <= Currency()) {
            message = QStringLiteral("Bill %1 has nothing left to pay").arg(bill.number);
            return 0;
        }
    }
    mdlMoneyDoc::Header named = header;
    named.referenceType = kReferenceType;
    // The list has a first bill here, as there was at least one number and each one named a bill.
    // The document refers to this bill alone; the share rows hold the full list.
    named.referenceId = bills->first().id;
    const int paymentID = mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Payment, named, lines);
    if (paymentID == 0)
        return 0; // the save told why
    Currency left = mdlPaymentLine::Total(lines);
    QList<int> paid;
    for (const Bill& bill : *bills) {
        // A payment of 100 on bills owing 60, 70 and 30 gives shares of 60 and 40; the third bill
        // gets no row and is not restated. A payment of 150 on the first two leaves 20 without a
        // share.
        const Currency share = std::min(left, bill.owed);
        if (share <= Currency())
            break;
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_SupplierBillPayment (TenantID, PaymentID, SupplierInvoiceID, "
                                          "Amount) VALUES (?, ?, ?, ?)"),
                           {gTenantID, paymentID, bill.id, QVariant::fromValue(share)}, &error))
            return fail();
        paid << bill.id;
        left -= share;
    }
    if (!mdlSupplierBillPaid::RestateBills(paid, &error) || !tx.Commit())
        return fail();
    // Raised only after the commit, so listeners hear of a payment that is stored.
    mdlMoneyDoc::RaiseCreated(mdlMoneyDoc::Kind::Payment, paymentID);
    return paymentID;
}

QString ExcessQuestion(int supplierID, Currency total, const QString& billNumbers)
{
    QString message;
    QString error;
    const std::optional<QList<Bill>> bills = NamedBills(supplierID, SplitNumbers(billNumbers), false, &message, &error);
    // No question for missing or unknown numbers: the save refuses those with its own message.
    if (!bills || bills->isEmpty())
        return {};
    Currency owed;
    // A bill owing less than nothing counts as zero, so it does not lower what the others owe.
    // Bills of 60 and 70 against a total of 150 give 130 owed and 20 in excess.
    for (const Bill& bill : *bills)
        owed += std::max(Currency(), bill.owed);
    if (total.Round(2) <= owed.Round(2))
        return {};
    return QStringLiteral("The payment of %1 is above what the bills owe (%2): %3 stays on the supplier's account.\n"
                          "Save it?")
        .arg(total.Format(), owed.Format(), (total - owed).Format());
}

QString BillsPaidBy(int paymentID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT i.SupplierInvoiceNo FROM tbl_SupplierBillPayment a "
                                         "JOIN tbl_SupplierInvoice i ON i.SupplierInvoiceID = a.SupplierInvoiceID "
                                         "AND i.TenantID = a.TenantID WHERE a.PaymentID = ? AND a.TenantID = ? "
                                         "ORDER BY a.BillPaymentID"),
                          {paymentID, gTenantID});
    // A failed query gives no record set and so an empty text, the same as a payment without
    // shares.
    QStringList numbers;
    for (; rs && !rs->Eof(); rs->MoveNext())
        numbers << rs->Text(QStringLiteral("SupplierInvoiceNo"));
    return numbers.join(QStringLiteral(", "));
}

namespace {

// The payment entry offers the type and saves such a payment here.
const mdlReceiptReferenceTypes::Registrar kRegisterSupplierBills(kReferenceType,
                                                                {.save = SavePaymentForBills,
                                                                 .shownReference = BillsPaidBy,
                                                                 .question = ExcessQuestion},
                                                                mdlMoneyDoc::Kind::Payment);

} // namespace

} // namespace mdlSupplierPayment
