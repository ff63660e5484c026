/*
 * Pays a supplier for ticket lines and reads the outcome back from the payment, line, cheque and
 * ledger tables. A test first sells tickets on an invoice and commits it, which posts the
 * supplier's cost and makes the lines payable, then sends one payment that can cover several
 * lines. The payment total is the sum of its lines, the paid amount and status are kept on each
 * line, and the ledger gets one pair of rows per payment. Refusals and injected faults are
 * compared by a snapshot taken before and after. The last test follows one ticket number through
 * saving, upgrading, paying and searching.
 */
#include "RunOnceFixture.h"
#include "FaultSweep.h"
#include "TicketMoneyFixture.h"
#include "core/db/mdlDB.h"
#include "schema/mdlStoredTicketNumbers.h"
#include "ticketing/mdlSupplierTicketLines.h"
#include "ticketing/mdlSupplierTicketPayment.h"
#include "ticketing/mdlTicketItem.h"
#include "ticketing/mdlTicketList.h"

namespace {

using mdlSupplierTicketPayment::PaidLine;
using mdlSupplierTicketPayment::SupplierPayment;

// Tests build their input with CostLine and Paying, then spoil or extend one field, so a refusal
// can be traced to that field alone.
class SupplierTicketPaymentTest : public TicketMoneyTest {
protected:
    // A ticket line owing the supplier `cost` on an invoice committed unless asked.
    int CostLine(int invoice, const char* cost, const char* ticketNo)
    {
        // Tax, commission and the ADM/ACM expense are zero, so the cost owed to the supplier is
        // exactly the market fare: a line of "300" is fully paid by 300.
        return SaveLine(invoice, {{QStringLiteral("TicketNo"), QString::fromLatin1(ticketNo)},
                                  {QStringLiteral("MarketFare"), QString::fromLatin1(cost)},
                                  {QStringLiteral("TaxAmount"), 0},
                                  {QStringLiteral("STDCommissionAmt"), 0},
                                  {QStringLiteral("ADMACMExp"), 0}});
    }
    // A method of 0 stands for the fixture's bank method. The amount given to the method is "0"
    // because the total is taken from the lines: lines of 300 and 200 are stored as a payment of
    // 500.
    SupplierPayment Paying(const QList<PaidLine>& lines, int method = 0) const
    {
        return {.supplierPartyID = supplier, .paymentDate = QDate(2026, 3, 20), .notes = QStringLiteral("March"),
                .method = Payment(method ? method : bank, "0", QStringLiteral("BANK")), .lines = lines};
    }
    // The id is handed back after a refusal too, so a caller can check that a failed payment
    // leaves it at 0.
    static bool Pay(const SupplierPayment& payment, int* id = nullptr, QString* message = nullptr)
    {
        QString text;
        int paymentId = 0;
        const bool paid = mdlSupplierTicketPayment::SaveSupplierTicketPayment(payment, paymentId, text);
        if (id)
            *id = paymentId;
        return Outcome(paid, text, message);
    }
};

} // namespace

TEST_F(SupplierTicketPaymentTest, TwoLinesArePaidAndPostedInOnePayment)
{
    const int invoice = NewInvoice();
    const int first = CostLine(invoice, "300", "176-300");
    const int second = CostLine(invoice, "200", "176-200");
    // Both lines must be in place before the commit: it posts their cost to the supplier's head,
    // and a line on an uncommitted invoice is refused for payment.
    Commit(invoice);
    SupplierPayment payment = Paying({{first, Amt("300")}, {second, Amt("200")}});
    payment.method.reference = QStringLiteral("TT-5");
    int id = 0;
    ASSERT_TRUE(Pay(payment, &id));
    ASSERT_GT(id, 0);
    // The 500 is 300 + 200 from the lines, since the method itself carried an amount of zero.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierTicketPayment WHERE PaymentID = ? AND TotalAmount = 500 "
                    "AND PaymentNo LIKE 'SP-%' AND Status = 'COMPLETED' AND SupplierPartyID = ?",
                    {id, supplier}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierTicketPaymentItem WHERE PaymentID = ?", {id}), 2);
    // Each line points back to the payment that settled it, which ties a PAID status to its
    // payment record.
    for (int line : {first, second}) {
        EXPECT_EQ(LineField(line, "SupplierPaymentStatus"), QStringLiteral("PAID"));
        EXPECT_EQ(LineField(line, "SupplierPaymentRefID").toInt(), id);
    }
    const QList<Row> rows = Rows(QStringLiteral("SUPP_PAY"), id);
    // Two tickets still give two ledger rows, not four: one debit of 500 on the supplier and one
    // credit of 500 on the bank's head.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].head, HeadOf(supplier));
    EXPECT_EQ(rows[0].party, supplier);
    EXPECT_EQ(rows[0].debit, Amt("500"));
    EXPECT_EQ(rows[1].head, MethodHead(bank));
    EXPECT_EQ(rows[1].credit, Amt("500"));
    EXPECT_EQ(rows[1].ledgerDate, QStringLiteral("2026-03-20"));
    // Ticket numbers are kept without separators, so "176-300" appears in the narration as 176300.
    // The method's reference closes the text.
    EXPECT_TRUE(rows[0].narration.contains(QStringLiteral("176300"))) << rows[0].narration.toStdString();
    EXPECT_TRUE(rows[0].narration.endsWith(QStringLiteral(" | Ref:TT-5"))) << rows[0].narration.toStdString();
    EXPECT_EQ(Balance(HeadOf(supplier)), Currency()); // the cost posted at the sale, paid off
}

TEST_F(SupplierTicketPaymentTest, ALineIsPaidInPartsAndNeverBeyondItsCost)
{
    const int invoice = NewInvoice();
    const int line = CostLine(invoice, "250", "176-250");
    Commit(invoice);
    // Paying 100 of 250 leaves 150 open, which is the figure the next refusal quotes.
    ASSERT_TRUE(Pay(Paying({{line, Amt("100")}})));
    EXPECT_EQ(LineField(line, "SupplierPaymentStatus"), QStringLiteral("PARTIAL"));
    EXPECT_EQ(Amt(LineField(line, "SupplierPaidAmount").toLatin1().constData()), Amt("100"));
    QString message;
    // One cent over the open 150.00 is enough to be refused; there is no tolerance here.
    EXPECT_FALSE(Pay(Paying({{line, Amt("150.01")}}), nullptr, &message));
    EXPECT_EQ(message, QStringLiteral("Amount for ticket 176250 must be between 0 and its open amount 150.00"));
    // Two entries of one line count against its open amount together.
    EXPECT_FALSE(Pay(Paying({{line, Amt("100")}, {line, Amt("100")}}), nullptr, &message));
    EXPECT_EQ(message, QStringLiteral("Amount for ticket 176250 must be between 0 and its open amount 50.00"));
    // The exact remainder is accepted, which also shows that the two refused payments added
    // nothing to the paid amount of 100.
    ASSERT_TRUE(Pay(Paying({{line, Amt("150")}})));
    EXPECT_EQ(LineField(line, "SupplierPaymentStatus"), QStringLiteral("PAID"));
}

// Each kind of unusable line is prepared first, then every case runs against the same unchanged
// data and is compared with one snapshot.
TEST_F(SupplierTicketPaymentTest, RefusalsWriteNothing)
{
    const int invoice = NewInvoice();
    const int open = CostLine(invoice, "300", "176-1");
    const int deleted = CostLine(invoice, "300", "176-2");
    // The flag is set by SQL while the invoice is still a draft, so the commit that follows leaves
    // a deleted line on a committed invoice.
    Exec("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE ItemID = ?", {deleted});
    const int otherSupplier = CostLine(invoice, "300", "176-3");
    // The line sits on the same committed invoice as the payable one and differs only in its
    // supplier, so the supplier alone explains the refusal.
    Exec("UPDATE tbl_TicketItem SET SupplierPartyID = ? WHERE ItemID = ?", {AddParty(QStringLiteral("OTHER SUPPLIER")), otherSupplier});
    Commit(invoice);
    const int draftInvoice = NewInvoice();
    const int onDraft = CostLine(draftInvoice, "300", "176-4");
    const int voidedInvoice = NewInvoice();
    const int onVoided = CostLine(voidedInvoice, "300", "176-5");
    // Only the status is changed, by SQL; the line itself stays undeleted and with the right
    // supplier.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'VOIDED' WHERE InvoiceID = ?", {voidedInvoice});
    // The last argument leaves the method without an account head, as it does for the HEADLESS
    // party below, so the payment has nowhere to post one of its sides.
    const int loose = AddMethod(QStringLiteral("Loose"), QStringLiteral("BANK"), false);
    SupplierPayment noSupplier = Paying({{open, Amt("1")}});
    noSupplier.supplierPartyID = 0;
    SupplierPayment noMethod = Paying({{open, Amt("1")}});
    noMethod.method.methodId = 0;
    SupplierPayment headless = Paying({{open, Amt("1")}});
    headless.supplierPartyID = AddParty(QStringLiteral("HEADLESS"), false);
    // The order of checks shows in two cases. Amounts 5 and -5 add up to 0 and are refused on the
    // total before the negative line is looked at. Amounts 5 and -1 add up to 4, pass that check,
    // and fail on the second entry, whose open amount is already down to 300 - 5 = 295. A valid
    // line placed before a deleted one shows that the payment is refused whole.
    const struct {
        SupplierPayment payment;
        const char* message;
    } cases[] = {
        {noSupplier, "Supplier is required"},
        {noMethod, "Payment method is required"},
        {Paying({}), "Select at least one ticket to pay"},
        {Paying({{open, Amt("5")}, {open, Amt("-5")}}), "Total amount must be greater than zero"},
        {headless, "Supplier HEADLESS has no account head"},
        {Paying({{open, Amt("1")}}, loose), "Payment method has no account head"},
        {Paying({{open, Amt("1")}, {deleted, Amt("1")}}), "Ticket line %1 is not an open line of this supplier"},
        {Paying({{otherSupplier, Amt("1")}}), "Ticket line %1 is not an open line of this supplier"},
        {Paying({{onDraft, Amt("1")}}), "Ticket line %1 is not an open line of this supplier"},
        {Paying({{onVoided, Amt("1")}}), "Ticket line %1 is not an open line of this supplier"},
        {Paying({{open, Amt("5")}, {open, Amt("-1")}}), "Amount for ticket 1761 must be between 0 and its open amount 295.00"},
    };
    // The snapshot has to come after all the setup, otherwise the added parties, methods and lines
    // would count as changes.
    const QString before = Snapshot();
    for (const auto& c : cases) {
        QString message;
        int id = -1;
        EXPECT_FALSE(Pay(c.payment, &id, &message)) << c.message;
        QString expected = QString::fromLatin1(c.message);
        // The id in the message is that of the last line, so a case mixing good and bad lines must
        // put the bad one last.
        if (expected.contains(QStringLiteral("%1")))
            expected = expected.arg(c.payment.lines.last().ticketItemID);
        EXPECT_EQ(message, expected);
        EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SupplierTicketPaymentTest, AFaultAtAnyStatementLeavesNothing)
{
    const int invoice = NewInvoice();
    const int first = CostLine(invoice, "300", "176-300");
    const int second = CostLine(invoice, "200", "176-200");
    Commit(invoice);
    SupplierPayment payment = Paying({{first, Amt("300")}, {second, Amt("50")}}, cheque);
    // The method built by Paying is replaced because a cheque payment also carries its number as a
    // detail.
    payment.method = Payment(cheque, "0", QStringLiteral("CHEQUE"), {{QStringLiteral("CHEQUE_NO"), QStringLiteral("42")}});
    int id = 0;
    QString message;
    // The payment is repeated with a failing statement and the snapshot is the measure of what it
    // left behind. The count must exceed 8, so a sweep that ended after a few statements would not
    // pass.
    EXPECT_GT(FailEachStatementInTurn([&] { return Pay(payment, &id, &message); }, [] { return Snapshot(); }, 60), 8);
    // The id comes from the run that finally succeeded. Exactly one cheque for 300 + 50 = 350 may
    // exist, so no failed run left one of its own.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeType = 'PAYABLE' AND ChequeNo = '42' AND Amount = 350 "
                    "AND PartyID = ? AND SourceType = 'SUPPLIER_PAYMENT' AND SourceID = ?",
                    {supplier, id}),
              1);
}

// One ticket typed with blanks on one invoice and run together on another: kept as one
// number, asked about whatever was typed, found by either, and owed to the supplier once.
TEST_F(SupplierTicketPaymentTest, ATicketTypedTwiceIsOneTicketOwedOnce)
{
    const int first = NewInvoice();
    const int line = CostLine(first, "300", "220 1234567890");
    Commit(first);
    // The blank is dropped when the line is saved, so later comparisons work on the bare digits.
    EXPECT_EQ(LineField(line, "TicketNo"), QStringLiteral("2201234567890"));
    const QString firstNo = ExecScalar("SELECT DocumentNo FROM tbl_TicketInvoice WHERE InvoiceID = ?", {first}).toString();
    // Hyphens, inner blanks and outer blanks are removed from the number asked about as well, so
    // all three spellings find the first invoice.
    for (const char* typed : {"2201234567890", "220-1234567890", " 220 123 456 7890 "})
        EXPECT_EQ(mdlTicketItem::InvoicesIssuing(QString::fromLatin1(typed), 0), firstNo) << typed;

    const int second = NewInvoice();
    const int again = CostLine(second, "300", "2201234567890");
    Commit(second);
    // A number an older program kept with its blanks is kept as compared at the upgrade.
    RunOnceFixture::KeepTicketNumbersAsTyped();
    // The blank is put back by SQL because saving through CostLine would strip it again.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_TicketItem SET TicketNo = '220 1234567890' WHERE ItemID = ?", {line}));
    // The result is 1 though two lines carry the ticket: the second was already stored without
    // blanks and is not counted.
    EXPECT_EQ(mdlStoredTicketNumbers::KeepTicketNumbersAsCompared(), 1);
    EXPECT_EQ(LineField(line, "TicketNo"), QStringLiteral("2201234567890"));
    // Both invoices hold the number now. Passing the second line's id leaves that line out, so
    // only the first invoice is named.
    EXPECT_EQ(mdlTicketItem::InvoicesIssuing(QStringLiteral("2201234567890"), again), firstNo);

    QList<mdlSupplierTicketLines::OpenLine> open;
    QString error;
    ASSERT_TRUE(mdlSupplierTicketLines::LoadOutstandingLines(supplier, &open, &error)) << error.toStdString();
    // Two committed lines of 300 carry the ticket, but only the one on the earlier invoice is
    // offered for payment.
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].itemID, line);
    QString message;
    // Choosing the later line directly is refused as well, so the rule does not depend on the list
    // of open lines.
    EXPECT_FALSE(Pay(Paying({{again, Amt("300")}}), nullptr, &message));
    EXPECT_EQ(message, QStringLiteral("Ticket 2201234567890 is on an earlier invoice too: the supplier is paid for it there"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierTicketPayment"), 0);
    ASSERT_TRUE(Pay(Paying({{line, Amt("300")}})));
    ASSERT_TRUE(mdlSupplierTicketLines::LoadOutstandingLines(supplier, &open, &error));
    EXPECT_TRUE(open.isEmpty()) << "the ticket is paid: its second line is not owed";

    mdlTicketList::Filter filter;
    // The search drops the hyphen and matches part of a number: 22012345 is found in 2201234567890
    // on both invoices, paid or not.
    filter.search = QStringLiteral("220-12345");
    QList<mdlTicketList::Row> found;
    ASSERT_TRUE(mdlTicketList::ListTicketInvoices(filter, &found, &error)) << error.toStdString();
    EXPECT_EQ(found.size(), 2);
}
