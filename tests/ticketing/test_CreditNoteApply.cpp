/*
 * Drives the application of customer credit notes to ticket invoices, straight through the
 * ticketing functions and without a screen. Each test inserts notes and invoices, calls the apply
 * function, then reads note, usage, ledger and invoice rows back from the database. Settlement and
 * refund are run before or after an apply, because all three must agree on how much of an invoice
 * is paid. Refusals and injected faults are judged by comparing a snapshot from before with one
 * from after.
 */
#include "FaultSweep.h"
#include "services/mdlPermission.h"
#include "TicketMoneyFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlCreditNoteApply.h"
#include "ticketing/mdlTicketRefund.h"
#include "ticketing/mdlTicketSettlement.h"

namespace {

// Builds on the money fixture, which supplies the tenant, the customer, the cash account and the
// sold or paid invoices. The helpers here add the note, the call under test and a reader for one
// note column.
class CreditNoteApplyTest : public TicketMoneyTest {
protected:
    // An ACTIVE note of the customer (another party when given) with this balance.
    int AddNote(const char* balance, int party = 0, const QString& status = QStringLiteral("ACTIVE"))
    {
        // The one figure goes into both Amount and BalanceAmount with UsedAmount at 0, so a note
        // starts unspent whatever its status says. AmountUsed is left out on purpose of the
        // insert: a value found there later was written by the apply.
        return Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerPartyID, Amount, UsedAmount, BalanceAmount, "
                      "Status) VALUES (?, 'CN-T', ?, ?, 0, ?, ?)",
                      {tenant, party ? party : customer, QVariant::fromValue(Amt(balance)), QVariant::fromValue(Amt(balance)),
                       status},
                      "CreditNoteID");
    }
    static bool Apply(int note, int invoice, const char* amount, QString* message = nullptr)
    {
        QString text;
        return Outcome(mdlCreditNoteApply::ApplyCreditNote(note, invoice, Amt(amount), text), text, message);
    }
    static QString NoteField(int note, const char* column)
    {
        auto rs = OpenRS(QStringLiteral("SELECT %1 AS v FROM tbl_CreditNote WHERE CreditNoteID = ?").arg(QString::fromLatin1(column)),
                         {note});
        return rs && !rs->Eof() ? rs->Text(QStringLiteral("v")) : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(CreditNoteApplyTest, TheBalanceIsSpentWithinACent)
{
    const struct {
        const char* amount;
        const char* balance;
        const char* status;
    } cases[] = {{"500", "0", "USED"}, {"499.99", "0.01", "USED"}, {"499.98", "0.02", "ACTIVE"}};
    // The status turns on what is left: 500 - 499.99 = 0.01 still makes the note USED, while 500 -
    // 499.98 = 0.02 keeps it ACTIVE. The leftover cent stays in BalanceAmount and is not rounded
    // away. Each case takes a fresh invoice and note, so no case spends what another left.
    for (const auto& c : cases) {
        const int invoice = SoldInvoice();
        const int note = AddNote("500");
        ASSERT_TRUE(Apply(note, invoice, c.amount)) << c.amount;
        EXPECT_EQ(Amt(NoteField(note, "BalanceAmount").toLatin1().constData()), Amt(c.balance)) << c.amount;
        EXPECT_EQ(Amt(NoteField(note, "UsedAmount").toLatin1().constData()), Amt(c.amount)) << c.amount;
        // UsedAmount and AmountUsed are twin columns for the same figure and must move together.
        EXPECT_EQ(Amt(NoteField(note, "AmountUsed").toLatin1().constData()), Amt(c.amount)) << c.amount;
        EXPECT_EQ(NoteField(note, "Status"), QString::fromLatin1(c.status)) << c.amount;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNoteUsage WHERE CreditNoteID = ? AND AppliedInvoiceID = ?", {note, invoice}),
                  1);
    }
    // The credit moves from the note to the invoice on the customer's own head.
    const int invoice = SoldInvoice();
    ASSERT_TRUE(Apply(AddNote("500"), invoice, "200"));
    const QString number = InvoiceField(invoice, "DocumentNo");
    const QString narration = QStringLiteral("CN-T applied to %1 (ACME TRAVELLER) - 200.00").arg(number);
    // Exactly two rows may match: a credit of 200 under the invoice's number and id, and a debit
    // of 200 under the note's number. Both sit on the same head and party, so applying a note
    // leaves the customer's balance as it was.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CN_APPLY' AND AccountHeadID = ? AND PartyID = ? "
                    "AND Narration = ? AND ((RefNo = ? AND RefID = ? AND Credit = 200 AND Debit = 0) "
                    "OR (RefNo = 'CN-T' AND Debit = 200 AND Credit = 0))",
                    {HeadOf(customer), customer, narration, number, invoice}),
              2);
}

TEST_F(CreditNoteApplyTest, AppliedCreditCountsAsPaid)
{
    const int invoice = SoldInvoice();
    // A part payment by credit leaves the status at SOLD, which is what lets the settlement below
    // still take the rest.
    ASSERT_TRUE(Apply(AddNote("500"), invoice, "250"));
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("SOLD"));
    QString message;
    // The "invoice total" in this message is the open rest, 1,250 - 250 = 1,000. Offering the full
    // 1,250 would take the credited 250 a second time, so it is refused.
    EXPECT_FALSE(mdlTicketSettlement::SettleTicketInvoice(invoice, {Payment(cash, "1250")}, message));
    EXPECT_EQ(message, QStringLiteral("Settlement total 1,250.00 does not match invoice total 1,000.00"));
    ASSERT_TRUE(mdlTicketSettlement::SettleTicketInvoice(invoice, {Payment(cash, "1000")}, message)) << message.toStdString();

    // The refund pays back the cash and the credit alike, and the customer's account ends even.
    mdlTicketRefund::RefundRequest request{.invoiceID = invoice, .newStatus = QStringLiteral("REFUNDED"),
                                           .payoutMode = QStringLiteral("CASH_BANK"), .payout = Payment(cash, "0")};
    int note = 0;
    ASSERT_TRUE(mdlTicketRefund::RefundTicketInvoice(request, note, message)) << message.toStdString();
    // 1,250 is 1,000 in cash plus 250 in credit. A refund that counted settlement payments alone
    // would stop at 1,000.
    EXPECT_EQ(Amt(InvoiceField(invoice, "RefundedAmount").toLatin1().constData()), Amt("1250"));

    // Credit covering the whole invoice pays it.
    const int covered = SoldInvoice();
    // The note is larger than the invoice, so it is the invoice's 1,250 that is used up here.
    // Without any settlement the apply itself has to set PAID.
    ASSERT_TRUE(Apply(AddNote("2000"), covered, "1250"));
    EXPECT_EQ(InvoiceField(covered, "Status"), QStringLiteral("PAID"));
}

TEST_F(CreditNoteApplyTest, ARefundedCreditIsAppliedToTheNextInvoice)
{
    const int refunded = PaidInvoice();
    mdlTicketRefund::RefundRequest request{.invoiceID = refunded, .newStatus = QStringLiteral("REFUNDED"),
                                           .reason = QStringLiteral("Changed plans"), .payoutMode = QStringLiteral("CREDIT_NOTE")};
    int note = 0;
    QString message;
    // The refund writes the id of the note it issued into `note`, and that id is what gets applied
    // next. This checks that a note made by the refund code, not by AddNote, has the fields an
    // apply needs.
    ASSERT_TRUE(mdlTicketRefund::RefundTicketInvoice(request, note, message)) << message.toStdString();
    const int next = SoldInvoice();
    ASSERT_TRUE(Apply(note, next, "1250"));
    EXPECT_EQ(NoteField(note, "Status"), QStringLiteral("USED"));
    EXPECT_EQ(InvoiceField(next, "Status"), QStringLiteral("PAID"));
    // A default Currency is zero. Sale, payment, refund and reuse of the credit must cancel out on
    // the customer's head.
    EXPECT_EQ(Balance(HeadOf(customer)), Currency());
}

TEST_F(CreditNoteApplyTest, RefusalsWriteNothing)
{
    const int sold = SoldInvoice();
    const int voided = SoldInvoice();
    Exec("UPDATE tbl_TicketInvoice SET Status = 'VOIDED' WHERE InvoiceID = ?", {voided});
    const int note = AddNote("500");
    const int big = AddNote("5000");
    const int used = AddNote("500", 0, QStringLiteral("USED"));
    // Status is compared with its case, so "active" is refused just as USED is.
    const int lower = AddNote("500", 0, QStringLiteral("active"));
    const int foreign = AddNote("500", AddParty(QStringLiteral("OTHER CUSTOMER")));
    // The second argument leaves this party without an account head. Its invoice is moved to it
    // below, so that note and invoice share a customer and the call gets as far as the missing
    // head.
    const int headless = AddParty(QStringLiteral("NO HEAD"), false);
    const int headlessNote = AddNote("500", headless);
    const int headlessInvoice = SoldInvoice();
    Exec("UPDATE tbl_TicketInvoice SET CustomerPartyID = ? WHERE InvoiceID = ?", {headless, headlessInvoice});
    const int elsewhere = AddInvoice(QStringLiteral("SOLD"), AddTenant("OTHER"));
    // Each row breaks one condition and meets the others that could answer first. The note of
    // 5000, for instance, is big enough that 1250.01 passes the balance check and fails on the
    // invoice's open 1,250.00. The stated range leaves out 0 itself but takes in the full balance.
    const struct {
        int note;
        int invoice;
        const char* amount;
        const char* message;
    } cases[] = {
        {999999, sold, "1", "Credit note not found"},
        {used, sold, "1", "Credit note is not active (status: USED)"},
        {lower, sold, "1", "Credit note is not active (status: active)"},
        {note, sold, "500.01", "Amount must be between 0 and 500.00"},
        {note, sold, "0", "Amount must be between 0 and 500.00"},
        {note, sold, "-3", "Amount must be between 0 and 500.00"},
        {note, 999999, "1", "Invoice not found"},
        {note, elsewhere, "1", "Invoice not found"},
        {foreign, sold, "1", "Credit note belongs to a different customer"},
        {note, voided, "1", "Cannot apply credit to a VOIDED invoice"},
        {big, sold, "1250.01", "Amount exceeds the open amount of the invoice: 1,250.00"},
        {headlessNote, headlessInvoice, "1", "Customer NO HEAD has no account head"},
    };
    // Taken after all the setup writes, so any difference later comes from a refused apply.
    const QString before = Snapshot();
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(Apply(c.note, c.invoice, c.amount, &message)) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(Snapshot(), before);
    // The same note and invoice with an amount of 1 would be accepted with the right in place, so
    // the denial can come from nothing but the missing right.
    RevokeAll();
    QString message;
    EXPECT_FALSE(Apply(note, sold, "1", &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Edit, "CREDIT_NOTE_APPLY"));
}

TEST_F(CreditNoteApplyTest, AFaultAtAnyStatementLeavesNothing)
{
    const int invoice = SoldInvoice();
    // The note covers the invoice exactly, so the apply has both to use up the note and to set the
    // invoice to PAID.
    const int note = AddNote("1250");
    QString message;
    // The sweep repeats the apply with a fault at a different statement each time and compares
    // snapshots. The lower bound of 5 guards against a sweep that ends early and proves little.
    // PAID afterwards shows that a run finally got through, which it could not have done had an
    // earlier one already spent the note.
    EXPECT_GT(FailEachStatementInTurn([&] { return Apply(note, invoice, "1250", &message); }, [] { return Snapshot(); }), 5);
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("PAID"));
}
