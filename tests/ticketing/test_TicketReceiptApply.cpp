/*
 * Takes customer receipts against ticket invoices and checks what each step leaves in invoice
 * status, open customer money, account balances and message texts. Money reaches an invoice in two
 * ways: SaveReceiptForInvoices names the invoices while saving, and ApplyOpenReceipts later puts
 * receipts already on account onto one invoice. In both the receipt has already moved the money,
 * so applying it only links receipt and invoice and a settlement posts no more than the remainder.
 * The later tests go on from there to voided invoices, refunds, returned cheques and the question
 * asked when a receipt exceeds what is owed. Amounts build on a sold invoice of 1250.
 */
#include "FaultSweep.h"
#include "MsgBoxRecorder.h"
#include "TicketMoneyFixture.h"
#include "core/db/mdlDB.h"
#include "books/mdlBankBook.h"
#include "print/mdlDocumentData.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlReceipt.h"
#include "receipts/mdlReceiptReferenceTypes.h"
#include "schema/mdlSeedBookKeys.h"
#include "selfservice/mdlPortalDashboard.h"
#include "reports/mdlDashboard.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "ticketing/mdlTicketReceiptApply.h"
#include "ticketing/mdlTicketRefund.h"
#include "ticketing/mdlTicketSettlement.h"

namespace {

// Shares the money fixture's customer, payment methods and invoices, and adds two ways of taking a
// receipt plus a text dump of the apply table. Tests that return a cheque grant themselves one
// more right, as it is not among those given here.
class TicketReceiptApplyTest : public TicketMoneyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the rights are then granted on top of what it prepared.
        TicketMoneyTest::SetUp();
        Grant({QStringLiteral("TICKET_SETTLEMENT"), QStringLiteral("TICKET_INVOICE_DELETE"), QStringLiteral("TICKET_REFUND"),
               QStringLiteral("RECEIPT_ADD"), QStringLiteral("RECEIPT_EDIT"), QStringLiteral("RECEIPT_CANCEL")});
    }
    // The id is left out, so saving with this header makes a new receipt; a test that edits one
    // sets the id itself. The date is fixed, so a test that looks at today's figures has to
    // replace it.
    mdlMoneyDoc::Header HeaderOf(int party) const
    {
        return {.date = QDateTime(QDate(2026, 3, 6), QTime(0, 0)), .partyId = party, .referenceType = QStringLiteral("GENERAL")};
    }
    // A receipt by bank transfer, on account or naming the invoices it pays.
    int Receipt(const char* amount, const QString& invoices = {}, QString* message = nullptr) const
    {
        // Stays empty on the plain save, which takes no text argument, so a caller's message then
        // comes back empty too.
        QString text;
        const mdlPaymentLine::PaymentLines lines{Payment(bank, amount, QStringLiteral("BANK"))};
        // Only a wholly empty list picks the plain save. A list of mere separators such as " , "
        // still goes to the invoice path, which is how its refusal can be tested.
        const int id = invoices.isEmpty() ? mdlReceipt::SaveReceipt(HeaderOf(customer), lines)
                                          : mdlTicketReceiptApply::SaveReceiptForInvoices(HeaderOf(customer), lines,
                                                                                          invoices, text);
        if (message)
            *message = text;
        return id;
    }
    static QString No(int invoice) { return InvoiceField(invoice, "DocumentNo"); }
    // Ordering by ApplyID keeps two dumps comparable as plain text: they differ only if the rows
    // themselves do.
    static QString Applied() { return SnapshotOf({"SELECT ReceiptID, InvoiceID, Amount FROM tbl_TicketReceiptApply ORDER BY ApplyID"}); }

    // Collects message box texts, which the receipt functions without a text argument rely on to
    // explain a refusal, and holds the answer given to questions.
    MsgBoxRecorder msgs;
};

} // namespace

TEST_F(TicketReceiptApplyTest, AReceiptNamingItsInvoicesSettlesThemAndNothingMoreIsAsked)
{
    const int first = SoldInvoice();
    const int second = SoldInvoice();
    // The second number is passed in lower case and must still be found, while the texts checked
    // below show it as stored. 2500 is exactly 2 x 1250, so both invoices are covered in full.
    const int receipt = Receipt("2500", No(first) + QStringLiteral(", ") + No(second).toLower());
    ASSERT_GT(receipt, 0) << msgs.texts.join(" | ").toStdString();

    for (const int invoice : {first, second}) {
        EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("PAID"));
        // The summary is read back from the database, so it shows what the save stored and not
        // just the status column.
        const auto summary = mdlTicketInvoiceRead::FindInvoice(invoice);
        ASSERT_TRUE(summary);
        EXPECT_TRUE(summary->Settled());
        EXPECT_EQ(summary->Due(), Currency());
        EXPECT_EQ(summary->Paid(), Amt("1250")); // what a refund pays back
        QString message;
        // A full cash payment must be refused although no settlement was ever made here; the
        // applied receipt alone counts as payment.
        EXPECT_FALSE(mdlTicketSettlement::SettleTicketInvoice(invoice, {Payment(cash, "1250")}, message));
        EXPECT_EQ(message, QStringLiteral("Invoice %1 is already settled").arg(No(invoice)));
    }
    // The money moved once, with the receipt.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TICKET_SETTLE'"), 0);
    // Two sales put 2 x 1250 on the customer and the receipt takes 2500 off, which leaves zero. A
    // settlement posting on top would have credited the customer twice.
    EXPECT_EQ(Balance(HeadOf(customer)), Currency());
    EXPECT_EQ(Balance(MethodHead(bank)), Amt("2500"));
    EXPECT_EQ(mdlDocumentData::TicketInvoicesPaidBy(receipt), No(first) + QStringLiteral(", ") + No(second));
    EXPECT_EQ(mdlDocumentData::BuildReceiptPrintData(receipt).Value(QStringLiteral("NARRATION")),
              QStringLiteral("Ticket invoices ") + No(first) + QStringLiteral(", ") + No(second));
    // 2500 received less 2 x 1250 applied leaves nothing for other invoices.
    EXPECT_EQ(mdlTicketReceiptApply::UnappliedTotal(customer), Currency());
    QList<mdlTicketInvoiceRead::Outstanding> open;
    ASSERT_TRUE(mdlTicketInvoiceRead::ListOutstanding(QDate(2026, 1, 1), QDate(2026, 12, 31), 0, &open, nullptr));
    EXPECT_TRUE(open.isEmpty());

    // Applied money stays received: the receipt is neither changed nor cancelled under the invoices.
    msgs.questions = MsgResult::Yes;
    // The question is answered with Yes beforehand, so a false result means the cancel was refused
    // and not merely declined by the user.
    EXPECT_FALSE(mdlReceipt::CancelReceipt(receipt));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Receipt pays ticket invoices and cannot be changed or cancelled.")));
    mdlMoneyDoc::Header edit = HeaderOf(customer);
    // Setting the id turns the save into an edit of the stored receipt. A result of 0 is the
    // refusal, and the bank staying at 2500 shows that the 100 never replaced the old amount.
    edit.id = receipt;
    EXPECT_EQ(mdlReceipt::SaveReceipt(edit, {Payment(bank, "100", QStringLiteral("BANK"))}), 0);
    EXPECT_EQ(Balance(MethodHead(bank)), Amt("2500"));
}

TEST_F(TicketReceiptApplyTest, SettlementAppliesTheReceiptsTakenBeforeWithoutMovingMoneyAgain)
{
    const int invoice = SoldInvoice();
    Receipt("600");
    Receipt("400");
    // Both receipts were saved without naming an invoice, so 600 + 400 is still open although an
    // unpaid invoice exists.
    EXPECT_EQ(mdlTicketReceiptApply::UnappliedTotal(customer), Amt("1000"));

    Currency applied;
    QString message;
    ASSERT_TRUE(mdlTicketReceiptApply::ApplyOpenReceipts(invoice, &applied, message)) << message.toStdString();
    EXPECT_EQ(applied, Amt("1000"));
    // 1000 of 1250 does not pay the invoice whole: it stays SOLD with 250 due, which keeps it open
    // for a settlement.
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("SOLD"));
    EXPECT_EQ(mdlTicketInvoiceRead::FindInvoice(invoice)->Due(), Amt("250"));
    // The first call used up both receipts. With nothing left to apply the call fails with a
    // message; it does not succeed with an applied amount of zero.
    EXPECT_FALSE(mdlTicketReceiptApply::ApplyOpenReceipts(invoice, &applied, message));
    EXPECT_EQ(message, QStringLiteral("The customer holds no receipt to apply"));

    // What the receipts left is settled, and only that posts.
    ASSERT_TRUE(mdlTicketSettlement::SettleTicketInvoice(invoice, {Payment(cash, "250")}, message)) << message.toStdString();
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("PAID"));
    // The settlement is measured against what is still due, 1250 - 1000 = 250, and cash rises by
    // that alone.
    EXPECT_EQ(Balance(MethodHead(cash)), Amt("250"));
    EXPECT_EQ(Balance(HeadOf(customer)), Currency());

    // A receipt larger than what is open keeps the rest for the next invoice.
    const int next = SoldInvoice();
    Receipt("2000");
    ASSERT_TRUE(mdlTicketReceiptApply::ApplyOpenReceipts(next, &applied, message)) << message.toStdString();
    // The invoice takes no more than it owes: of 2000 it uses 1250, and 750 stays with the
    // customer.
    EXPECT_EQ(applied, Amt("1250"));
    EXPECT_EQ(InvoiceField(next, "Status"), QStringLiteral("PAID"));
    EXPECT_EQ(mdlTicketReceiptApply::UnappliedTotal(customer), Amt("750"));
}

TEST_F(TicketReceiptApplyTest, RefusedApplicationsWriteNothing)
{
    const int sold = SoldInvoice();
    const int paid = PaidInvoice();
    const int draft = NewInvoice();
    const int strangers = SoldInvoice();
    // The customer is swapped after the sale, so this invoice is as payable as the first one and
    // differs only in its party.
    Exec("UPDATE tbl_TicketInvoice SET CustomerPartyID = ? WHERE InvoiceID = ?",
         {AddParty(QStringLiteral("OTHER CUSTOMER"), true), strangers});
    // One entry for each reason to refuse, with the exact text expected. The last names the same
    // invoice twice: the first mention uses up all 1250 and nothing reaches the second. Were
    // repeats folded into one, that receipt would be accepted. It also uses a semicolon as
    // separator.
    const struct {
        QString invoices;
        const char* amount;
        QString message;
    } cases[] = {
        {QStringLiteral(" , "), "100", QStringLiteral("Enter the numbers of the ticket invoices this receipt pays")},
        {QStringLiteral("NO-SUCH-1"), "100", QStringLiteral("Ticket invoice NO-SUCH-1 not found")},
        {No(paid), "100", QStringLiteral("Invoice %1 is already settled").arg(No(paid))},
        {No(draft), "100", QStringLiteral("Cannot apply a receipt to a DRAFT invoice")},
        {No(strangers), "100", QStringLiteral("Invoice %1 is not of this party").arg(No(strangers))},
        {No(sold) + QStringLiteral(";") + No(sold), "1250", QStringLiteral("The receipt does not reach invoice %1").arg(No(sold))},
    };
    // The receipt count belongs to the comparison because the receipt and its applications must
    // stand or fall together: a refused application may not leave a saved receipt on account.
    const QString before = Snapshot() + Applied() + SnapshotOf({"SELECT COUNT(*) FROM tbl_Receipt"});
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(Receipt(c.amount, c.invoices, &message), 0) << c.invoices.toStdString();
        EXPECT_EQ(message, c.message);
    }
    // One comparison after the loop covers all the cases, since a row left by any of them would
    // change the text.
    EXPECT_EQ(Snapshot() + Applied() + SnapshotOf({"SELECT COUNT(*) FROM tbl_Receipt"}), before);

    // A voided invoice gives its receipt back to the customer's open money.
    const int receipt = Receipt("1250", No(sold));
    ASSERT_GT(receipt, 0);
    EXPECT_EQ(mdlTicketReceiptApply::UnappliedTotal(customer), Currency());
    // Only the invoice row is changed, directly and without the void function. The open total must
    // therefore follow the invoice's current state; it cannot depend on apply rows being removed.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'VOIDED', IsCancelled = 1 WHERE InvoiceID = ?", {sold});
    EXPECT_EQ(mdlTicketReceiptApply::UnappliedTotal(customer), Amt("1250"));
}

TEST_F(TicketReceiptApplyTest, TheDashboardsDayIsWhatTheBankBookMovedThatDay)
{
    mdlMoneyDoc::Header taken = HeaderOf(customer);
    // The figures below are loaded for the current day, so the fixed March date of HeaderOf would
    // keep this receipt out of them.
    taken.date = QDateTime(QDate::currentDate(), QTime(0, 0));
    ASSERT_GT(mdlReceipt::SaveReceipt(taken, {Payment(bank, "77750", QStringLiteral("BANK"))}), 0);
    const int invoice = SoldInvoice();
    QString message;
    ASSERT_TRUE(mdlTicketSettlement::SettleTicketInvoice(invoice, {Payment(cash, "1250")}, message)) << message.toStdString();
    int creditNote = 0;
    // The payout is passed as 0 and still pays 1250, because a refund takes its amount from what
    // was paid on the invoice. It leaves through the bank while the payment came in as cash, so
    // both books carry movements.
    ASSERT_TRUE(mdlTicketRefund::RefundTicketInvoice({.invoiceID = invoice, .newStatus = QStringLiteral("REFUNDED"),
                                                      .reason = QStringLiteral("CANCELLED TRIP"),
                                                      .payoutMode = QStringLiteral("CASH_BANK"),
                                                      .payout = Payment(bank, "0", QStringLiteral("BANK"))},
                                                     creditNote, message))
        << message.toStdString();

    const QDate today = QDate::currentDate();
    Currency in, out;
    // The dashboard figure spans the cash and bank accounts, so both books are added up: in is
    // 77750 + 1250 = 79000, out is 1250, and the net is 77750.
    for (const int method : {cash, bank}) {
        mdlBankBook::Book book;
        ASSERT_TRUE(mdlBankBook::LoadBook(MethodHead(method), today, today, &book, &message)) << message.toStdString();
        in += book.totalIn;
        out += book.totalOut;
    }
    const mdlDashboard::CashFigures figures = mdlDashboard::LoadCashFigures(today);
    EXPECT_EQ(figures.todayReceipts.amount, in);
    EXPECT_EQ(figures.todayPayments.amount, out);
    EXPECT_EQ(figures.NetCashFlow(), Amt("77750"));
    EXPECT_EQ(figures.todayPayments.amount, Amt("1250")); // the refund paid out
}

TEST_F(TicketReceiptApplyTest, AReturnedChequeTakesBackWhatItsReceiptPaid)
{
    Grant({mdlSeedBookKeys::kChequeReturn});
    // Amounts are kept as text and turned into Currency where they are used; name goes into the
    // trace so a failure tells which case it belongs to.
    struct Case {
        const char* name;
        const char* cashPart; // beside a cheque of 250.00
        const char* statusAfter;
        const char* paidAfter;     // what a refund would pay back
        const char* onAccountAfter; // what the receipt still holds for other invoices
    };
    // First case: 1000 + 250 = 1250 is applied whole, so losing the cheque leaves 1000 paid and
    // the invoice open again. Second case: 1550 is received, 1250 applied and 300 left on account;
    // the returned 250 comes out of that 300, which leaves 50 and the invoice untouched.
    const Case cases[] = {
        {"the receipt paid the invoice exactly", "1000", "SOLD", "1000", "0"},
        // The money on account absorbs the bounced cheque; the invoice stays paid.
        {"the receipt left 300.00 on account", "1300", "PAID", "1250", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int invoice = SoldInvoice();
        // The invoice id makes the cheque number unique to each case, so the lookup by number
        // below finds this case's cheque.
        const QString number = QString::number(invoice) + QStringLiteral("-CHQ");
        QString message;
        const int receipt = mdlTicketReceiptApply::SaveReceiptForInvoices(
            HeaderOf(customer),
            {Payment(cash, c.cashPart),
             Payment(cheque, "250", QStringLiteral("CHEQUE"), {{QStringLiteral("CHEQUE_NO"), number}})},
            No(invoice), message);
        ASSERT_GT(receipt, 0) << message.toStdString() << msgs.texts.join(" | ").toStdString();
        // The invoice has to be PAID before the return, or the status checked afterwards would
        // prove nothing about it.
        ASSERT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("PAID"));
        // Taken anew in each case and compared as a difference, because the customer's account
        // still carries the postings of the case before.
        const Currency customerBefore = Balance(HeadOf(customer));

        const int chequeId = ExecScalar(QStringLiteral("SELECT ChequeID FROM tbl_Cheque WHERE ChequeNo = ?"), {number}).toInt();
        ASSERT_TRUE(mdlCheque::ReturnCheque(chequeId, QDateTime::currentDateTime(), QStringLiteral("NSF"), &message))
            << message.toStdString();
        EXPECT_EQ(InvoiceField(invoice, "Status"), QString::fromLatin1(c.statusAfter));
        const auto summary = mdlTicketInvoiceRead::FindInvoice(invoice);
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->Paid(), Amt(c.paidAfter));
        EXPECT_EQ(mdlTicketReceiptApply::UnappliedTotal(customer), Amt(c.onAccountAfter));
        EXPECT_EQ(Balance(HeadOf(customer)), customerBefore + Amt("250")); // owed again
        // Out of the next case's way: a receipt whose cheque came back is not cancelled.
        Exec("DELETE FROM tbl_Receipt WHERE ReceiptID = ?", {receipt});
    }
}

TEST_F(TicketReceiptApplyTest, ARefundAfterABouncedChequePaysBackOnlyWhatStayed)
{
    Grant({mdlSeedBookKeys::kChequeReturn});
    const int invoice = SoldInvoice();
    QString message;
    ASSERT_GT(mdlTicketReceiptApply::SaveReceiptForInvoices(
                  HeaderOf(customer),
                  {Payment(cash, "1000"),
                   Payment(cheque, "250", QStringLiteral("CHEQUE"), {{QStringLiteral("CHEQUE_NO"), QStringLiteral("881")}})},
                  No(invoice), message),
              0)
        << message.toStdString();
    const int chequeId = ExecScalar(QStringLiteral("SELECT ChequeID FROM tbl_Cheque WHERE ChequeNo = '881'")).toInt();
    ASSERT_TRUE(mdlCheque::ReturnCheque(chequeId, QDateTime::currentDateTime(), QStringLiteral("NSF"), &message))
        << message.toStdString();

    // The customer's portal counts only the money that stayed.
    const int staffParty = gPartyID;
    // LoadCards takes no party and reads the signed-in one from this global. It is switched for
    // that single call and put back before the refund, which has to run as staff again.
    gPartyID = customer;
    const mdlPortalDashboard::Cards cards = mdlPortalDashboard::LoadCards(QDate(2026, 12, 31));
    gPartyID = staffParty;
    // The receipt was 1000 cash plus a 250 cheque; with the cheque returned, both the yearly sum
    // and the last payment show 1000, not 1250.
    EXPECT_EQ(cards.receiptsThisYear, Amt("1000"));
    ASSERT_TRUE(cards.lastPayment);
    EXPECT_EQ(cards.lastPayment->amount, Amt("1000"));

    const Currency cashBefore = Balance(MethodHead(cash));
    int creditNote = 0;
    ASSERT_TRUE(mdlTicketRefund::RefundTicketInvoice({.invoiceID = invoice, .newStatus = QStringLiteral("REFUNDED"),
                                                      .reason = QStringLiteral("CANCELLED TRIP"),
                                                      .payoutMode = QStringLiteral("CASH_BANK"),
                                                      .payout = Payment(cash, "0")},
                                                     creditNote, message))
        << message.toStdString();
    // Only the 1000 that stayed is paid out. A refund going by the invoice total would take 1250
    // and hand back money never received.
    EXPECT_EQ(Balance(MethodHead(cash)), cashBefore - Amt("1000"));
}

TEST_F(TicketReceiptApplyTest, AReceiptAboveWhatTheInvoicesOweSaysSoBeforeItIsSaved)
{
    const int first = SoldInvoice();
    const int second = SoldInvoice();
    const QString both = No(first) + QStringLiteral(", ") + No(second);
    // The question is looked up by document kind and reference type. It may be unset in a handler,
    // so it is asserted before it is called.
    const mdlReceiptReferenceTypes::Handler* handler =
        mdlReceiptReferenceTypes::Find(mdlMoneyDoc::Kind::Receipt, mdlTicketReceiptApply::kReferenceType);
    ASSERT_TRUE(handler && handler->question);
    // An empty asked means that the save goes ahead without a question.
    const struct {
        const char* total;
        QString invoices;
        QString asked;
    } cases[] = {
        {"2500", both, {}},
        {"1000", No(first), {}},
        {"2600.50", both,
         QStringLiteral("The receipt of 2,600.50 is above what the invoices owe (2,500.00): 100.50 stays on the "
                        "customer's account as credit.\nSave it?")},
        // Another party's invoice is for the save to refuse.
        {"9000", No(first) + QStringLiteral(", NOPE"), {}},
    };
    // Calling the question saves nothing, so the same two invoices serve every case. 2500 against
    // 2500 is not above and stays silent; 2600.50 leaves 2600.50 - 2500 = 100.50 as credit.
    for (const auto& c : cases)
        EXPECT_EQ(handler->question(customer, Amt(c.total), c.invoices), c.asked) << c.total;
    // What a part payment left open is what is owed.
    ASSERT_GT(Receipt("1000", No(first)), 0);
    // The receipt just saved lowered the debt to 1250 - 1000 = 250, so 300 is now 50 too much
    // although it is far below the invoice total.
    EXPECT_EQ(handler->question(customer, Amt("300"), No(first)),
              QStringLiteral("The receipt of 300.00 is above what the invoices owe (250.00): 50.00 stays on the "
                             "customer's account as credit.\nSave it?"));
}
