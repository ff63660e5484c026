/*
 * Cancels ticket invoices by voiding or refunding them and checks the reversing ledger rows, the
 * payout or credit note, and the refusals. A void reverses the sale and its settlement together,
 * so every account returns to zero. A refund of a paid invoice reverses only the sale and leaves
 * the settlement standing; the money then goes out as a payout or stays on the customer's account
 * as a credit note. Reversal rows carry the new status in their type, TICKET_VOIDED or
 * TICKET_REFUNDED, which is how the tests find them. An unpaid invoice can only become VOIDED,
 * without payout.
 */
#include "FaultSweep.h"
#include "services/mdlPermission.h"
#include "TicketMoneyFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketRefund.h"
#include "ticketing/mdlTicketSettlement.h"
#include "ticketing/mdlTicketVoid.h"

namespace {

using mdlTicketRefund::RefundRequest;

// Wraps void and refund so that a test gives only what matters to it; ledger effects are read back
// by row type or as balances over all accounts.
class TicketVoidRefundTest : public TicketMoneyTest {
protected:
    // The status and reason are fixed, and the audit text checked below, "Invoice VOIDED: Manual
    // delete", is made from them. A test that needs another status calls the function itself.
    static bool Void(int invoice, QString* message = nullptr)
    {
        QString text;
        return Outcome(mdlTicketVoid::VoidTicketInvoice(invoice, QStringLiteral("VOIDED"), QStringLiteral("Manual delete"), text),
                       text, message);
    }
    // The payout amount is 0 on purpose: the refund works out the amount from what was paid, so
    // tests expect 1250 from this request. A test changes the method or the date on the returned
    // copy.
    RefundRequest Request(int invoice, const char* mode, const QString& status = QStringLiteral("REFUNDED")) const
    {
        return {.invoiceID = invoice, .newStatus = status, .reason = QStringLiteral("Flight cancelled"),
                .payoutMode = QString::fromLatin1(mode), .payout = Payment(cash, "0")};
    }
    static bool Refund(const RefundRequest& request, int* creditNote = nullptr, QString* message = nullptr)
    {
        QString text;
        // Starts at 0 and is handed on even when the refund fails, so a caller sees 0 whenever no
        // credit note was made.
        int note = 0;
        const bool refunded = mdlTicketRefund::RefundTicketInvoice(request, note, text);
        if (creditNote)
            *creditNote = note;
        return Outcome(refunded, text, message);
    }
    // Every head the invoice's rows touch, netted over the whole ledger.
    static QStringList NonZeroHeads()
    {
        // Entries read as account=balance, so a failed comparison with the empty list names the
        // accounts that are off.
        QStringList heads;
        auto rs = OpenRS(QStringLiteral("SELECT AccountHeadID, SUM(Debit) - SUM(Credit) AS b FROM tbl_Ledger "
                                        "GROUP BY AccountHeadID ORDER BY AccountHeadID"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            if (!rs->Money(QStringLiteral("b")).IsZero())
                heads << rs->Text(QStringLiteral("AccountHeadID")) + QLatin1Char('=') + rs->Text(QStringLiteral("b"));
        return heads;
    }
};

} // namespace

TEST_F(TicketVoidRefundTest, AVoidedPaidInvoiceNetsToZeroOnEveryAccount)
{
    const int invoice = PaidInvoice();
    // Counted before the void, from sale and settlement together; each of these rows must get its
    // own reversal.
    const int sourceRows = Rows(QStringLiteral("TICKET_INV"), invoice).size() + Rows(QStringLiteral("TICKET_SETTLE"), invoice).size();
    ASSERT_TRUE(Void(invoice));

    const QList<Row> reversal = Rows(QStringLiteral("TICKET_VOIDED"), invoice);
    EXPECT_EQ(reversal.size(), sourceRows);
    for (const Row& row : reversal) {
        EXPECT_TRUE(row.narration.startsWith(QStringLiteral("REVERSAL: ")));
        EXPECT_EQ(row.ledgerDate, QDate::currentDate().toString(Qt::ISODate));
    }
    // The first reversal row mirrors the sale's debit on the customer: the same party and 1250,
    // now on the credit side.
    EXPECT_EQ(reversal[0].party, customer);
    EXPECT_EQ(reversal[0].credit, Amt("1250"));
    // The settlement is reversed along with the sale, so the cash account goes back to zero as
    // well and not only the customer's.
    EXPECT_EQ(NonZeroHeads(), QStringList());
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("VOIDED"));
    EXPECT_EQ(InvoiceField(invoice, "IsCancelled"), QStringLiteral("1"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE InvoiceID = ? AND Status <> 'VOIDED'", {invoice}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_TicketInvoice' AND Action = 'VOIDED' "
                    "AND Description = 'Invoice VOIDED: Manual delete'"),
              1);

    // A second void must not reverse the reversal or add rows; it is refused because of the status
    // and the snapshot stays equal.
    const QString before = Snapshot();
    QString message;
    EXPECT_FALSE(Void(invoice, &message));
    EXPECT_EQ(message, QStringLiteral("Invoice already VOIDED"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TicketVoidRefundTest, VoidRefusalsAndADraft)
{
    const int draft = NewInvoice();
    ASSERT_TRUE(Void(draft));
    EXPECT_EQ(InvoiceField(draft, "Status"), QStringLiteral("VOIDED"));
    // A draft has posted nothing, so there is nothing to reverse. This count over the whole ledger
    // holds only because it comes before the sold invoice below.
    EXPECT_EQ(LedgerRows(), 0);

    // The invoice belongs to another tenant, and the answer is the same "Invoice not found" as for
    // a number that does not exist.
    const int elsewhere = AddInvoice(QStringLiteral("SOLD"), AddTenant("OTHER"));
    const int refunded = AddInvoice(QStringLiteral("REFUNDED"));
    const int sold = SoldInvoice();
    const QString before = Snapshot();
    QString message;
    EXPECT_FALSE(Void(elsewhere, &message));
    EXPECT_EQ(message, QStringLiteral("Invoice not found"));
    EXPECT_FALSE(Void(refunded, &message));
    EXPECT_EQ(message, QStringLiteral("Invoice already REFUNDED"));
    // Called without the helper, which would set VOIDED. SOLD is not a status that a void may
    // leave behind.
    EXPECT_FALSE(mdlTicketVoid::VoidTicketInvoice(sold, QStringLiteral("SOLD"), QString(), message));
    EXPECT_EQ(message, QStringLiteral("Invalid status: SOLD"));
    // The rights go last, with a sold invoice that could otherwise be voided, so the refusal can
    // come only from the missing right.
    RevokeAll();
    EXPECT_FALSE(Void(sold, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Delete, "TICKET_INVOICE_DELETE"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TicketVoidRefundTest, ARefundPaysBackWhatWasPaidInEachMode)
{
    // Cash back: the sale is reversed, the settlement stays and the payout takes it out again.
    const int paid = PaidInvoice();
    // The mode is given in lower case and works all the same, while the audit text further down
    // keeps it as it was typed.
    RefundRequest back = Request(paid, "cash_bank");
    back.payout.methodId = cash;
    back.payout.reference = QStringLiteral("RF-1");
    ASSERT_TRUE(Refund(back));
    // As many reversal rows as sale rows means that the settlement's two rows were not reversed;
    // the next check finds them still in place.
    EXPECT_EQ(Rows(QStringLiteral("TICKET_REFUNDED"), paid).size(), Rows(QStringLiteral("TICKET_INV"), paid).size());
    EXPECT_EQ(Rows(QStringLiteral("TICKET_SETTLE"), paid).size(), 2);
    // The payout is a pair: a debit on the customer and a credit on cash, both 1250 although the
    // request said 0.
    const QList<Row> payout = Rows(QStringLiteral("TICKET_REFUND_PAY"), paid);
    ASSERT_EQ(payout.size(), 2);
    EXPECT_EQ(payout[0].head, HeadOf(customer));
    EXPECT_EQ(payout[0].party, customer);
    EXPECT_EQ(payout[0].debit, Amt("1250"));
    EXPECT_EQ(payout[1].head, MethodHead(cash));
    EXPECT_EQ(payout[1].credit, Amt("1250"));
    // On the customer, sale +1250, settlement -1250, reversal -1250 and payout +1250 come to zero;
    // in cash, the 1250 taken and the 1250 paid out do.
    EXPECT_EQ(Balance(HeadOf(customer)), Currency());
    EXPECT_EQ(Balance(MethodHead(cash)), Currency());
    // The stored text is turned back into Currency, so the comparison is by value and not by the
    // way the database writes decimals.
    EXPECT_EQ(Amt(InvoiceField(paid, "RefundedAmount").toLatin1().constData()), Amt("1250"));
    EXPECT_EQ(InvoiceField(paid, "RefundPaymentMethodID").toInt(), cash);
    EXPECT_EQ(InvoiceField(paid, "RefundReferenceNo"), QStringLiteral("RF-1"));
    EXPECT_EQ(InvoiceField(paid, "RefundReason"), QStringLiteral("Flight cancelled")) << "the voucher prints it";
    EXPECT_EQ(InvoiceField(paid, "Status"), QStringLiteral("REFUNDED"));
    EXPECT_EQ(InvoiceField(paid, "IsCancelled"), QStringLiteral("1"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description = 'V9.7 REFUNDED (cash_bank): Flight cancelled'"), 1);

    // A credit note keeps the money on the customer's account, matched by the note.
    const int credited = PaidInvoice();
    int note = 0;
    ASSERT_TRUE(Refund(Request(credited, "CREDIT_NOTE"), &note));
    ASSERT_GT(note, 0);
    EXPECT_EQ(InvoiceField(credited, "CreditNoteID").toInt(), note);
    // Several facts are stored in two columns each, such as Amount and Total or CustomerPartyID
    // and CustomerID, and both must agree. The number is made of the date and the invoice id, so
    // invoice 7 on 20 March 2026 gives CN-20260320-7.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteID = ? AND CreditNoteNo = ? AND Amount = 1250 "
                    "AND Total = 1250 AND BalanceAmount = 1250 AND UsedAmount = 0 AND AmountUsed = 0 AND Status = 'ACTIVE' "
                    "AND CustomerPartyID = ? AND CustomerID = ? AND OriginalInvoiceID = ? AND InvoiceID = ? "
                    "AND Reason = 'Flight cancelled' AND ReasonCode = 'Flight cancelled' AND IssueDate IS NOT NULL "
                    "AND CreditDate IS NOT NULL",
                    {note, QStringLiteral("CN-%1-%2").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))).arg(credited),
                     customer, customer, credited, credited}),
              1);
    // There is no payout row here: +1250 - 1250 - 1250 leaves -1250, which is the money the
    // customer can still use through the note.
    EXPECT_EQ(Balance(HeadOf(customer)), -Amt("1250"));

    // Nothing paid back: only the reversal, and the refund date.
    const int sold = SoldInvoice();
    // Compared as a difference, because the two refunds above have already written to the ledger.
    const int rowsBefore = LedgerRows();
    ASSERT_TRUE(Refund(Request(sold, "VOID_NO_PAY", QStringLiteral("VOIDED"))));
    EXPECT_EQ(LedgerRows() - rowsBefore, Rows(QStringLiteral("TICKET_INV"), sold).size());
    EXPECT_EQ(Rows(QStringLiteral("TICKET_VOIDED"), sold).size(), Rows(QStringLiteral("TICKET_INV"), sold).size());
    // The date is set although the refunded amount is zero, so a filled RefundedDate does not mean
    // that money went back.
    EXPECT_NE(InvoiceField(sold, "RefundedDate"), QString());
    EXPECT_EQ(Amt(InvoiceField(sold, "RefundedAmount").toLatin1().constData()), Currency());
    EXPECT_EQ(InvoiceField(sold, "Status"), QStringLiteral("VOIDED"));
}

TEST_F(TicketVoidRefundTest, ARefundStandsOnTheDayTheClerkGives)
{
    // A fixed day, so that rows dated with the current day instead would show up as a mismatch.
    const QDate day(2026, 3, 20);
    struct Case {
        const char* mode;
        QStringList refTypes; // the rows the refund writes
    };
    // A credit note pays nothing out, so only the reversal rows are expected in that mode; a cash
    // refund adds the payout pair.
    const Case cases[] = {{"CASH_BANK", {"TICKET_REFUNDED", "TICKET_REFUND_PAY"}}, {"CREDIT_NOTE", {"TICKET_REFUNDED"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const int paid = PaidInvoice();
        RefundRequest request = Request(paid, c.mode);
        request.payout.methodId = cash;
        request.date = day;
        int note = 0;
        ASSERT_TRUE(Refund(request, &note));
        for (const QString& refType : c.refTypes)
            for (const Row& row : Rows(refType, paid))
                EXPECT_EQ(row.ledgerDate, "2026-03-20") << refType.toStdString();
        // Only the first ten characters, the date, are compared; a time may follow.
        EXPECT_EQ(InvoiceField(paid, "RefundedDate").left(10), "2026-03-20");
        // The note stays 0 for the cash refund, so this part runs only for the credit note, whose
        // number must carry the given day too.
        if (note > 0) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteID = ? AND CreditNoteNo = ?",
                            {note, QStringLiteral("CN-20260320-%1").arg(paid)}),
                      1);
        }
    }
}

TEST_F(TicketVoidRefundTest, AChequePayoutKeepsItsDetailsAndRegistersThePayableCheque)
{
    const int paid = PaidInvoice();
    RefundRequest back = Request(paid, "CASH_BANK");
    back.payout = Payment(cheque, "0", QStringLiteral("CHEQUE"),
                          {{QStringLiteral("CHEQUE_NO"), QStringLiteral("900")}, {QStringLiteral("BANK_NAME"), QStringLiteral("CITY")}});
    ASSERT_TRUE(Refund(back));
    // Two attributes were given and four rows are stored, as the cheque keys left out are written
    // as well. SourceID is the invoice id here, unlike a settlement, whose attributes hang on the
    // settlement row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentAttribute WHERE SourceType = 'REFUND' AND SourceID = ?", {paid}), 4);
    // The cheque is PAYABLE because the money goes out, and its amount is the 1250 that was paid,
    // not the 0 of the request.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeType = 'PAYABLE' AND ChequeNo = '900' AND Amount = 1250 "
                    "AND PartyID = ? AND SourceType = 'REFUND' AND SourceID = ?",
                    {customer, paid}),
              1);
}

TEST_F(TicketVoidRefundTest, CommissionsArePendingCancelledOrPaidReversed)
{
    const int invoice = NewInvoice();
    // The line id is kept because the commission row refers to the line and not to the invoice.
    const int line = SaveLine(invoice, {{QStringLiteral("AgentPartyID"), agent}, {QStringLiteral("AgentCommission"), 10}});
    Commit(invoice);
    // The invoice was committed but never paid, so the mode without payout together with VOIDED is
    // the one combination allowed.
    ASSERT_TRUE(Refund(Request(invoice, "VOID_NO_PAY", QStringLiteral("VOIDED"))));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE SourceID = ? AND Status = 'CANCELLED'", {line}), 1);
    // A commission not yet paid is cancelled, and the agent's account must end at zero with it.
    EXPECT_EQ(Balance(HeadOf(agent)), Currency());
}

TEST_F(TicketVoidRefundTest, RefusalsWriteNothing)
{
    const int draft = NewInvoice();
    const int sold = SoldInvoice();
    const int refunded = AddInvoice(QStringLiteral("REFUNDED"));
    const int loose = AddMethod(QStringLiteral("Loose"), QStringLiteral("CASH"), false);
    const int paid = PaidInvoice();
    RefundRequest noMethod = Request(paid, "CASH_BANK");
    // A method id of 0 stands for no method chosen.
    noMethod.payout.methodId = 0;
    RefundRequest noHead = Request(paid, "CASH_BANK");
    noHead.payout.methodId = loose;
    // The draft shows the order of checks: with CREDIT_NOTE it is told that it is a DRAFT, while
    // with VOID_NO_PAY, which a draft allows, it is told that the status may only be VOIDED. The
    // last two entries use a paid invoice, so that only the wrong mode or status is left to
    // refuse.
    const struct {
        RefundRequest request;
        const char* message;
    } cases[] = {
        {Request(999999, "VOID_NO_PAY"), "Invoice not found"},
        {Request(refunded, "VOID_NO_PAY"), "Invoice already REFUNDED"},
        {noMethod, "Payment method required for cash/bank refund"},
        {noHead, "Payment method has no account head"},
        {Request(sold, "CASH_BANK"), "Nothing was paid on this invoice: only VOID_NO_PAY applies"},
        {Request(sold, "CREDIT_NOTE"), "Nothing was paid on this invoice: only VOID_NO_PAY applies"},
        {Request(draft, "CREDIT_NOTE"), "A DRAFT invoice can only be cancelled without payout (VOID_NO_PAY)"},
        // Nothing paid is nothing refunded: such an invoice is only voided.
        {Request(sold, "VOID_NO_PAY"), "Nothing was paid on this invoice: it can only be VOIDED"},
        {Request(draft, "VOID_NO_PAY"), "Nothing was paid on this invoice: it can only be VOIDED"},
        {Request(paid, "REBATE"), "Unknown payout mode: REBATE"},
        {Request(paid, "CREDIT_NOTE", QStringLiteral("PAID")), "Invalid status: PAID"},
    };
    const QString before = Snapshot();
    for (const auto& c : cases) {
        QString message;
        // Starts at -1 so that the 0 expected below proves that the refused refund reset it.
        int note = -1;
        EXPECT_FALSE(Refund(c.request, &note, &message)) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(note, 0);
    }
    EXPECT_EQ(Snapshot(), before);
    // A DRAFT invoice is cancelled without payout.
    EXPECT_TRUE(Refund(Request(draft, "VOID_NO_PAY", QStringLiteral("VOIDED"))));
    // The same draft was refused above for its mode and its status, and the snapshot showed it
    // unchanged; with the right combination it goes through.
    EXPECT_EQ(InvoiceField(draft, "Status"), QStringLiteral("VOIDED"));
}

TEST_F(TicketVoidRefundTest, AFaultAtAnyStatementLeavesNothing)
{
    // The invoice is paid, so the sweep runs through the reversal of the settlement as well as of
    // the sale.
    const int voiding = PaidInvoice();
    QString message;
    EXPECT_GT(FailEachStatementInTurn([&] { return Void(voiding, &message); }, [] { return Snapshot(); }), 5);

    // A paid commission whose agent left the line gets a reversal pair of its own.
    const int invoice = NewInvoice();
    SaveLine(invoice, {{QStringLiteral("AgentPartyID"), agent}, {QStringLiteral("AgentCommission"), 10}});
    Commit(invoice);
    // Set to PAID by hand so that the refund has to reverse the commission; an open one would only
    // be cancelled.
    Exec("UPDATE tbl_Commission SET Status = 'PAID'");
    // The line now names another agent than the one whose commission was paid, which is the case
    // that needs a reversal of its own.
    Exec("UPDATE tbl_TicketItem SET AgentPartyID = ? WHERE InvoiceID = ?", {AddParty(QStringLiteral("LATER AGENT")), invoice});
    mdlPaymentLine::PaymentLine all = Payment(cash, "0");
    // The total is read from the invoice, since a settlement has to match it to the cent and this
    // line was saved with a commission.
    all.amount = Amt(InvoiceField(invoice, "TotalSelling").toLatin1().constData());
    ASSERT_TRUE(mdlTicketSettlement::SettleTicketInvoice(invoice, {all}, message)) << message.toStdString();
    RefundRequest byCheque = Request(invoice, "CASH_BANK");
    byCheque.payout = Payment(cheque, "0", QStringLiteral("CHEQUE"), {{QStringLiteral("CHEQUE_NO"), QStringLiteral("1")}});
    const RefundRequest asCredit = Request(PaidInvoice(), "CREDIT_NOTE");
    // The two requests differ in the statements they run: one registers a cheque and reverses the
    // paid commission, the other creates a credit note.
    for (const RefundRequest& request : {byCheque, asCredit}) {
        int note = 0;
        EXPECT_GT(FailEachStatementInTurn([&] { return Refund(request, &note, &message); }, [] { return Snapshot(); }, 60), 5)
            << request.payoutMode.toStdString();
    }
    // Two rows are one reversal pair, so one refund went through in the end. Rows left behind by
    // any of the failed attempts would raise the count.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'COMM_REVERSE'"), 2);
}
