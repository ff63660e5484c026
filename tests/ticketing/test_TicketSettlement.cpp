/*
 * Settles sold ticket invoices with one or more payment lines and checks the rows that result, or
 * that none result when the settlement is refused. An accepted settlement writes one settlement
 * row for each line with its attributes, a debit on the method's account and a credit on the
 * customer's, and then the invoice is PAID. Each refusal is checked by its exact message, and
 * groups of refusals by comparing Snapshot() from before and after. The last test makes statements
 * fail one after another to show that a settlement is written whole or not at all.
 */
#include "FaultSweep.h"
#include "services/mdlPermission.h"
#include "TicketMoneyFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketSettlement.h"

namespace {

using mdlPaymentLine::PaymentLine;
using mdlPaymentLine::PaymentLines;

// Wraps the settlement call and reads back what it stored. The two readers sort their rows, so a
// test can rely on positions.
class TicketSettlementTest : public TicketMoneyTest {
protected:
    bool Settle(int invoice, const PaymentLines& lines, QString* message = nullptr)
    {
        // The text is always collected here, so callers that need only the result can leave
        // message out.
        QString text;
        return Outcome(mdlTicketSettlement::SettleTicketInvoice(invoice, lines, text), text, message);
    }
    // Gives the pairs as one line in the order of their ids, such as "CHEQUE_NO=6 BANK_NAME=". A
    // key stored without a value still shows, which lets tests tell an empty value from a missing
    // row.
    static QString Attributes(int settlementId)
    {
        QStringList pairs;
        auto rs = OpenRS(QStringLiteral("SELECT AttributeKey, AttributeValue FROM tbl_PaymentAttribute WHERE SourceType = "
                                        "'SETTLEMENT' AND SourceID = ? ORDER BY AttributeID"),
                         {settlementId});
        // A recordset that could not be opened ends the loop at once and gives an empty text.
        for (; rs && !rs->Eof(); rs->MoveNext())
            pairs << rs->Text(QStringLiteral("AttributeKey")) + QLatin1Char('=') + rs->Text(QStringLiteral("AttributeValue"));
        return pairs.join(QLatin1Char(' '));
    }
    // Sorted by line number, so ids[0] belongs to the first payment passed to Settle, ids[1] to
    // the second, and so on.
    static QList<int> SettlementIds(int invoice)
    {
        QList<int> ids;
        auto rs = OpenRS(QStringLiteral("SELECT SettlementID FROM tbl_TicketSettlement WHERE InvoiceID = ? ORDER BY LineNo1"),
                         {invoice});
        for (; rs && !rs->Eof(); rs->MoveNext())
            ids << rs->Int(QStringLiteral("SettlementID"));
        return ids;
    }
};

} // namespace

TEST_F(TicketSettlementTest, TwoPaymentsGiveTwoRowsTheirPairsAndAPaidInvoice)
{
    const int invoice = SoldInvoice();
    PaymentLine transfer = Payment(bank, "250", QStringLiteral("BANK"));
    transfer.reference = QStringLiteral("TRF-9");
    // 1000 + 250 meets the invoice total of 1250 exactly, which a settlement requires.
    ASSERT_TRUE(Settle(invoice, {Payment(cash, "1000"), transfer}));

    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("PAID"));
    // Each half of the OR describes one expected row, so a count of 2 means both are there with
    // their own line number, amount and details.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketSettlement WHERE InvoiceID = ? AND ((LineNo1 = 1 AND Amount = 1000 "
                    "AND AccountHeadID = ?) OR (LineNo1 = 2 AND Amount = 250 AND ReferenceNo = 'TRF-9'))",
                    {invoice, MethodHead(cash)}),
              2);
    const QList<Row> rows = Rows(QStringLiteral("TICKET_SETTLE"), invoice);
    ASSERT_EQ(rows.size(), 4);
    // Two ledger rows for each payment, in payment order: a debit on the method's account without
    // a party, then a credit on the customer's account with the party set. Payments are not merged
    // into a single customer row.
    const struct {
        int head;
        int party;
        const char* debit;
        const char* credit;
    } expected[] = {{MethodHead(cash), 0, "1000", "0"},
                    {HeadOf(customer), customer, "0", "1000"},
                    {MethodHead(bank), 0, "250", "0"},
                    {HeadOf(customer), customer, "0", "250"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].head, expected[i].head) << i;
        EXPECT_EQ(rows[i].party, expected[i].party) << i;
        EXPECT_EQ(rows[i].debit, Amt(expected[i].debit)) << i;
        EXPECT_EQ(rows[i].credit, Amt(expected[i].credit)) << i;
        EXPECT_EQ(rows[i].ledgerDate, db::DateText(QDate::currentDate())) << i; // the day the money was taken
        EXPECT_EQ(rows[i].refNo, InvoiceField(invoice, "DocumentNo")) << i;
        EXPECT_EQ(rows[i].narration, rows[i].description) << i;
    }
    EXPECT_TRUE(rows[2].narration.contains(QStringLiteral("Bank Transfer"))) << rows[2].narration.toStdString();
    // The sale's 1250 less the credits of 1000 and 250 leaves the customer at zero.
    EXPECT_EQ(Balance(HeadOf(customer)), Currency());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_TicketSettlement' AND Action = 'INSERT' "
                    "AND NewRefID = ? AND Description = 'Settled invoice with 2 payment method(s)'",
                    {invoice}),
              1);
}

TEST_F(TicketSettlementTest, TheSumMustMatchTheTotalToTheCent)
{
    // An empty message marks the accepted case. Amounts count to the cent: 1000 + 250.004 is taken
    // as 1,250.00 and passes, while 249.994 becomes 249.99 and leaves the sum a cent short. One
    // cent too much is refused as well.
    const struct {
        const char* second;
        const char* message;
    } cases[] = {
        {"250.004", ""},
        {"249.994", "Settlement total 1,249.99 does not match invoice total 1,250.00"},
        {"250.01", "Settlement total 1,250.01 does not match invoice total 1,250.00"},
    };
    for (const auto& c : cases) {
        // Each case needs its own invoice, because the accepted one leaves its invoice PAID.
        const int invoice = SoldInvoice();
        QString message;
        // Success is expected exactly when the case carries no message.
        EXPECT_EQ(Settle(invoice, {Payment(cash, "1000"), Payment(bank, c.second, QStringLiteral("BANK"))}, &message),
                  *c.message == 0)
            << c.second;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.second;
        EXPECT_EQ(InvoiceField(invoice, "Status"), QString::fromLatin1(*c.message ? "SOLD" : "PAID")) << c.second;
    }
    // What the rows keep is what the ledger carries.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TICKET_SETTLE' AND Debit = 250"), 1);
}

TEST_F(TicketSettlementTest, ChequeAndCardDetailsAreKeptWithTheirRow)
{
    // The three payments add up to the total: 600 + 100 + 550 = 1250.
    const int invoice = SoldInvoice();
    const PaymentLine withCheque = Payment(cheque, "600", QStringLiteral("CHEQUE"),
                                           {{QStringLiteral("CHEQUE_NO"), QStringLiteral("000123")},
                                            {QStringLiteral("CHEQUE_DATE"), QStringLiteral("2026-04-01")},
                                            {QStringLiteral("BANK_NAME"), QStringLiteral("CITY BANK")}});
    // Has no cheque number, to show that such a payment is accepted and keeps its row but puts
    // nothing into the cheque register.
    const PaymentLine withoutNumber = Payment(cheque, "100", QStringLiteral("CHEQUE"));
    const PaymentLine byCard = Payment(card, "550", QStringLiteral("CARD"),
                                       {{QStringLiteral("CARD_TYPE"), QStringLiteral("VISA")},
                                        {QStringLiteral("CARD_NO"), QStringLiteral("4111 1111 1111 1234")},
                                        {QStringLiteral("APPROVAL_NO"), QStringLiteral("A1")}});
    ASSERT_TRUE(Settle(invoice, {withCheque, withoutNumber, byCard}));
    const QList<int> ids = SettlementIds(invoice);
    ASSERT_EQ(ids.size(), 3);
    // Every key of the payment type is stored, also those not given: they follow as empty text, or
    // as 0 for the card charge. Of the card number only the last four digits are kept.
    EXPECT_EQ(Attributes(ids[0]),
              QStringLiteral("CHEQUE_NO=000123 CHEQUE_DATE=2026-04-01 BANK_NAME=CITY BANK CHEQUE_REMARKS="));
    EXPECT_EQ(Attributes(ids[1]), QStringLiteral("CHEQUE_NO= CHEQUE_DATE= BANK_NAME= CHEQUE_REMARKS="));
    EXPECT_EQ(Attributes(ids[2]), QStringLiteral("CARD_TYPE=VISA CARD_NO=1234 APPROVAL_NO=A1 BANK_NAME= CARD_CHARGE=0 "
                                                 "CARD_REMARKS="));
    // Two cheque payments were made, but just the one with a number is registered.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque"), 1);
    // SourceID ties the registered cheque to its own settlement row, ids[0], not to the invoice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Cheque WHERE ChequeType = 'RECEIVABLE' AND ChequeNo = '000123' AND Amount = 600 "
                    "AND PartyID = ? AND Status = 'IN_HAND' AND SourceType = 'SETTLEMENT' AND SourceID = ? "
                    "AND ChequeDate = '2026-04-01'",
                    {customer, ids[0]}),
              1);
}

TEST_F(TicketSettlementTest, ASettledInvoiceIsRefusedAndKeepsWhatWasPosted)
{
    const int invoice = SoldInvoice();
    PaymentLine transfer = Payment(bank, "1250", QStringLiteral("BANK"));
    transfer.reference = QStringLiteral("TRF-1");
    ASSERT_TRUE(Settle(invoice, {transfer}));
    // Paid whole without a settlement (by credit or receipts): not settled again either.
    const int paidOtherwise = SoldInvoice();
    // Only the status is set, so there is no settlement row behind it; the refusal has to come
    // from the invoice's state.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'PAID' WHERE InvoiceID = ?", {paidOtherwise});
    const QString before = Snapshot();

    for (const int settled : {invoice, paidOtherwise}) {
        QString message;
        EXPECT_FALSE(Settle(settled, {Payment(cash, "1250")}, &message));
        EXPECT_EQ(message, QStringLiteral("Invoice %1 is already settled").arg(InvoiceField(settled, "DocumentNo")));
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketSettlement WHERE InvoiceID = ? AND ReferenceNo = 'TRF-1'", {invoice}), 1);
    // A single payment gives two ledger rows, so a second settlement slipping through would raise
    // this to four.
    EXPECT_EQ(Rows(QStringLiteral("TICKET_SETTLE"), invoice).size(), 2);
}

TEST_F(TicketSettlementTest, RefusalsWriteNothing)
{
    const int sold = SoldInvoice();
    const int draft = NewInvoice();
    const int voided = AddInvoice(QStringLiteral("VOIDED"));
    // The false leaves the method without an account head, so there is no account its debit could
    // go to.
    const int noHeadMethod = AddMethod(QStringLiteral("Loose"), QStringLiteral("CASH"), false);
    const int stranger = AddParty(QStringLiteral("NO HEAD"), false);
    const int headless = SoldInvoice();
    // The sale is made with a proper customer first and the party without an account is put in
    // afterwards, so the invoice is SOLD and only the missing account stands in the way.
    Exec("UPDATE tbl_TicketInvoice SET CustomerPartyID = ? WHERE InvoiceID = ?", {stranger, headless});
    // Each entry is meant to fail for one reason. 1300 and -50 add up to the correct 1250, so the
    // sum check would let them pass and only the check on negative amounts can refuse them.
    const struct {
        int invoice;
        PaymentLines lines;
        const char* message;
    } cases[] = {
        {sold, {}, "Invalid settlement data"},
        {0, {Payment(cash, "1250")}, "Invalid settlement data"},
        {999999, {Payment(cash, "1250")}, "Invoice not found"},
        {draft, {Payment(cash, "0")}, "Cannot settle a DRAFT invoice"},
        {voided, {Payment(cash, "0")}, "Cannot settle a VOIDED invoice"},
        {sold, {Payment(cash, "1300"), Payment(bank, "-50")}, "Settlement amounts cannot be negative"},
        {sold, {Payment(noHeadMethod, "1250")}, "Payment method has no account head"},
        {headless, {Payment(cash, "1250")}, "Customer NO HEAD has no account head"},
    };
    // Taken after the set-up above, which writes rows of its own.
    const QString before = Snapshot();
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(Settle(c.invoice, c.lines, &message)) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(Snapshot(), before);

    // Comes last because the cases above need the right. The invoice and the payment are valid
    // here, so the missing right alone causes the refusal.
    RevokeAll();
    QString message;
    EXPECT_FALSE(Settle(sold, {Payment(cash, "1250")}, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Edit, "TICKET_SETTLEMENT"));
}

TEST_F(TicketSettlementTest, AFaultAtAnyStatementLeavesNothing)
{
    const int invoice = SoldInvoice();
    // A cheque and a card are used so that the sweep also reaches the statements for attributes
    // and the cheque register. 1000 + 250 = 1250 makes the settlement valid, so nothing but the
    // forced fault stops it.
    const PaymentLines again{Payment(cheque, "1000", QStringLiteral("CHEQUE"), {{QStringLiteral("CHEQUE_NO"), QStringLiteral("6")}}),
                             Payment(card, "250", QStringLiteral("CARD"))};
    QString message;
    // The settlement is called directly and the snapshot serves as the state that must not change.
    // Requiring more than 10 keeps the test from passing when the sweep covers only a few
    // statements.
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlTicketSettlement::SettleTicketInvoice(invoice, again, message); },
                                      [] { return Snapshot(); }, 80),
              10);
}
