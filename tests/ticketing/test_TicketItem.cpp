/*
 * Tests the saving of ticket lines: defaults, the amounts worked out from the fare block,
 * refusals, rights, numbering and rollback. A line goes in as a map of field names to values and
 * an item id, where 0 adds a line and another id rewrites one. Each save also recounts the totals
 * of the invoice, so many tests read both the line and its invoice. The last test goes past the
 * save and writes by SQL, to show that the database itself refuses impossible amounts.
 */
#include "TicketInvoiceFixture.h"
#include "core/base/Versions.h"
#include "services/mdlPermission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlTicketLineRefusals.h"
#include "ticketing/mdlTicketItem.h"

namespace {

class TicketItemTest : public TicketInvoiceTest {
protected:
    void SetUp() override
    {
        TicketInvoiceTest::SetUp();
        Grant({QStringLiteral("TICKET_INVOICE_CREATE"), QStringLiteral("TICKET_INVOICE_EDIT")});
        // The lines need a parent that accepts them, and an invoice added without a status does.
        // The airline and the supplier below complete the fields a line cannot do without.
        invoice = AddInvoice();
        airline = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) "
                         "VALUES (?, 'SKY AIR', 'SK', 1)",
                         {tenant}, "AirlineID");
        lineSupplier = AddParty(QStringLiteral("SKY CONSOLIDATOR"));
    }
    // Builds a line with just the four required fields, then lays the extra ones over them.
    // Inserting one map into another replaces values under equal keys, so passing an empty
    // TicketNo blanks that field and leaves the other three valid.
    QVariantMap Ticket(QVariantMap extra = {}) const
    {
        QVariantMap fields{{QStringLiteral("TicketNo"), QStringLiteral("176-1234567890")},
                           {QStringLiteral("AirlineID"), airline},
                           {QStringLiteral("SupplierPartyID"), lineSupplier},
                           {QStringLiteral("PaxName"), QStringLiteral("DOE/JOHN MR")}};
        fields.insert(extra);
        return fields;
    }
    // Saves; the message of a refusal is checked by the caller.
    bool Save(int& itemId, const QVariantMap& fields, QString* message = nullptr, int invoiceId = 0)
    {
        QString text;
        const bool saved = mdlTicketItem::SaveTicketItem(itemId, invoiceId ? invoiceId : invoice, fields, text);
        if (message)
            *message = text;
        else
            EXPECT_TRUE(saved) << text.toStdString();
        return saved;
    }
    // Reads the column as money, so that amounts are compared by value and not by the way the
    // database writes them.
    static Currency LineMoney(int itemId, const char* column)
    {
        return Currency::FromString(LineField(itemId, column));
    }
    static Currency Total(int invoiceId, const char* column)
    {
        return Currency::FromString(InvoiceField(invoiceId, column));
    }
    static int Lines() { return Count("SELECT COUNT(*) FROM tbl_TicketItem"); }
    int invoice = 0;
    int airline = 0;
    int lineSupplier = 0;
};

} // namespace

TEST_F(TicketItemTest, MinimalLineTakesTheDefaults)
{
    int item = 0;
    Save(item, Ticket());
    ASSERT_GT(item, 0);
    EXPECT_EQ(LineField(item, "StockType"), QStringLiteral("LCC"));
    EXPECT_EQ(LineField(item, "GDS"), QStringLiteral("Manual"));
    EXPECT_EQ(LineField(item, "ItemType"), QStringLiteral("TICKET"));
    EXPECT_EQ(LineField(item, "Status"), QStringLiteral("SOLD"));
    EXPECT_EQ(LineField(item, "LineNo1").toInt(), 1);
    EXPECT_EQ(LineField(item, "BookingStaffID").toInt(), user);
    EXPECT_EQ(LineField(item, "TicketingStaffID").toInt(), user);
    EXPECT_EQ(LineField(item, "TravelDate"), QString());
    EXPECT_EQ(LineField(item, "OriginalTicketNo"), QString());
    for (const char* amount : {"MarketFare", "SupplierAmount", "SellingPrice", "Profit"})
        EXPECT_EQ(LineMoney(item, amount), Currency()) << amount;
    // An empty text is a value.
    int second = 0;
    // GDS is present but empty here, and is stored so. The default "Manual" is for a key that is
    // absent, as in the first line.
    Save(second, Ticket({{QStringLiteral("GDS"), QString()}}));
    EXPECT_EQ(LineField(second, "GDS"), QString());
    EXPECT_EQ(LineField(second, "LineNo1").toInt(), 2);
}

TEST_F(TicketItemTest, FareBlockGivesAmountsAndTotals)
{
    int item = 0;
    // The values come as whole number, text and floating number, and all are taken. Supplier
    // amount: 500 + 120 - 25 = 595. Selling price: 595 + 30 = 625. Profit is the fee of 30. The
    // travel date is given day first and stored as 2026-05-20.
    Save(item, Ticket({{QStringLiteral("MarketFare"), 500}, {QStringLiteral("TaxAmount"), QStringLiteral("120")},
                       {QStringLiteral("STDCommissionAmt"), 25.0}, {QStringLiteral("ServiceFeeAmt"), 30},
                       {QStringLiteral("TravelDate"), QStringLiteral("20/05/2026")},
                       {QStringLiteral("PNRNo"), QStringLiteral("ABC123")}}));
    EXPECT_EQ(LineMoney(item, "SupplierAmount"), Amt("595"));
    EXPECT_EQ(LineMoney(item, "SellingPrice"), Amt("625"));
    EXPECT_EQ(LineMoney(item, "Profit"), Amt("30"));
    EXPECT_EQ(LineField(item, "TravelDate").left(10), QStringLiteral("2026-05-20"));
    EXPECT_EQ(Total(invoice, "TotalSelling"), Amt("625"));

    // A rewrite recomputes the fare block but keeps what only the insert writes.
    const int saved = item;
    // Supplier amount: 100 + 20 - 5 + 2 = 117. Selling price: 117 + 10 + 3 + 1.5 - 4 = 127.5.
    // Profit: 127.5 - 117 - 6 = 4.5, so the agent's commission lowers the profit and not the
    // price. PNRNo and TravelDate are passed too, to show that a rewrite ignores them.
    Save(item, Ticket({{QStringLiteral("MarketFare"), QStringLiteral("100")}, {QStringLiteral("TaxAmount"), 20},
                       {QStringLiteral("STDCommissionAmt"), 5}, {QStringLiteral("ADMACMExp"), 2},
                       {QStringLiteral("ServiceFeeAmt"), 10}, {QStringLiteral("ExtraEarningAmt"), 3},
                       {QStringLiteral("CCChargesAmt"), 1.5}, {QStringLiteral("Discount"), 4},
                       {QStringLiteral("AgentCommission"), 6}, {QStringLiteral("PNRNo"), QStringLiteral("NEW")},
                       {QStringLiteral("TravelDate"), QStringLiteral("2027-01-01")}}));
    EXPECT_EQ(item, saved);
    EXPECT_EQ(LineMoney(item, "SupplierAmount"), Amt("117"));
    EXPECT_EQ(LineMoney(item, "SellingPrice"), Amt("127.5"));
    EXPECT_EQ(LineMoney(item, "Profit"), Amt("4.5"));
    EXPECT_EQ(LineField(item, "PNRNo"), QStringLiteral("ABC123"));
    EXPECT_EQ(LineField(item, "TravelDate").left(10), QStringLiteral("2026-05-20"));
    // The invoice has this one line, so its cost is now 117: the rewrite replaced the earlier 595
    // and did not add to it.
    EXPECT_EQ(Total(invoice, "TotalCost"), Amt("117"));
    EXPECT_EQ(Total(invoice, "TotalProfit"), Amt("4.5"));

    // Each stored amount is rounded half away from zero on its own.
    int rounded = 0;
    // Passed as text because 10.005 has no exact binary form; as a floating number it lies
    // slightly below the half and could round down to 10.00.
    Save(rounded, Ticket({{QStringLiteral("MarketFare"), QStringLiteral("10.005")}}));
    EXPECT_EQ(LineMoney(rounded, "MarketFare"), Amt("10.01"));
    EXPECT_EQ(LineMoney(rounded, "SellingPrice"), Amt("10.01"));
}

TEST_F(TicketItemTest, RefusedLineWritesNothing)
{
    // Messages for a value that cannot be read or stored carry the prefix "Save item error: ",
    // while broken ticket rules are told without it. The last case has a valid fare and a valid
    // commission, but 500 - 600 gives a supplier amount of -100, so the result is checked as well
    // as the input.
    const struct {
        QVariantMap fields;
        const char* message;
    } cases[] = {
        {Ticket({{QStringLiteral("TicketNo"), QString()}}), "Ticket number is required"},
        {Ticket({{QStringLiteral("AirlineID"), 0}}), "Airline is required"},
        {Ticket({{QStringLiteral("SupplierPartyID"), QVariant()}}), "Supplier is required"},
        {Ticket({{QStringLiteral("PaxName"), QString()}}), "Passenger name is required"},
        {Ticket({{QStringLiteral("MarketFare"), QStringLiteral("twelve")}}),
         "Save item error: MarketFare \"twelve\" is not a number"},
        {Ticket({{QStringLiteral("AgentPartyID"), QStringLiteral("x1")}}),
         "Save item error: AgentPartyID \"x1\" is not a whole number"},
        {Ticket({{QStringLiteral("TicketNo"), QString(51, QLatin1Char('7'))}}),
         "Save item error: TicketNo is longer than 50 characters"},
        {Ticket({{QStringLiteral("Remarks"), QString(501, QLatin1Char('r'))}}),
         "Save item error: Remarks is longer than 500 characters"},
        // A number that is not one, and a fare, tax or cost below zero, are no ticket.
        {Ticket({{QStringLiteral("TicketNo"), QStringLiteral("220-ABC4567890")}}),
         "Ticket number \"220-ABC4567890\" is not a ticket number: it is written in digits only (blanks and dashes "
         "between them aside)."},
        {Ticket({{QStringLiteral("OriginalTicketNo"), QStringLiteral("176 12345678X")}}),
         "Original ticket number \"176 12345678X\" is not a ticket number: it is written in digits only (blanks and "
         "dashes between them aside)."},
        {Ticket({{QStringLiteral("MarketFare"), QStringLiteral("-500")}, {QStringLiteral("TaxAmount"), QStringLiteral("50")},
                 {QStringLiteral("ServiceFeeAmt"), QStringLiteral("30")}}),
         "Market Fare cannot be below 0 (-500.00 was typed); a refund or an ADM takes money back."},
        {Ticket({{QStringLiteral("MarketFare"), QStringLiteral("500")}, {QStringLiteral("TaxAmount"), QStringLiteral("-1")}}),
         "Tax cannot be below 0 (-1.00 was typed); a refund or an ADM takes money back."},
        {Ticket({{QStringLiteral("MarketFare"), QStringLiteral("500")}, {QStringLiteral("STDCommissionAmt"), QStringLiteral("600")}}),
         "The supplier amount comes to -100.00: the commission and ADM/ACM cannot take more than the fare and tax."},
    };
    for (const auto& c : cases) {
        int item = 0;
        QString message;
        EXPECT_FALSE(Save(item, c.fields, &message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(item, 0);
    }
    int item = 0;
    QString message;
    // Called directly, because the Save helper would turn the invoice id 0 into the fixture's
    // invoice.
    EXPECT_FALSE(mdlTicketItem::SaveTicketItem(item, 0, Ticket(), message));
    EXPECT_EQ(message, QStringLiteral("Invalid invoice"));
    EXPECT_EQ(Lines(), 0);
}

TEST_F(TicketItemTest, LinesChangeOnlyOnDraftOrSoldInvoicesOfTheTenant)
{
    int onDraft = 0;
    // Saved while the invoice is still a draft; this line is used again below as the one that must
    // keep its fare of 100.
    Save(onDraft, Ticket({{QStringLiteral("MarketFare"), 100}}));
    // A sold invoice's posting follows its lines, so its parties need their account heads.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'SOLD', CustomerPartyID = ? WHERE InvoiceID = ?",
         {AddParty(QStringLiteral("CUSTOMER")), invoice});
    const int supplier = AddParty(QStringLiteral("SUPPLIER"));
    // No WHERE is needed, as the draft line is the only line so far. It gets the same supplier as
    // the one added next.
    Exec("UPDATE tbl_TicketItem SET SupplierPartyID = ?", {supplier});
    int onSold = 0;
    Save(onSold, Ticket({{QStringLiteral("MarketFare"), 50}, {QStringLiteral("SupplierPartyID"), supplier}}));
    // 100 from the draft line and 50 from the new one: saving on a sold invoice recounts its
    // totals too.
    EXPECT_EQ(Total(invoice, "TotalCost"), Amt("150"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TICKET_INV' AND RefID = ?", {invoice}), 6);

    // Together with foreign + 100 below, this covers an invoice of another tenant and one that
    // does not exist; both are told as not found.
    const int foreign = AddInvoice(QStringLiteral("DRAFT"), AddTenant("OTHER"));
    const struct {
        int invoiceId;
        const char* message;
    } cases[] = {
        {AddInvoice(QStringLiteral("PAID")), "Lines can be changed only on a DRAFT or SOLD invoice"},
        {AddInvoice(QStringLiteral("VOIDED")), "Lines can be changed only on a DRAFT or SOLD invoice"},
        {foreign, "Invoice not found"},
        {foreign + 100, "Invoice not found"},
    };
    for (const auto& c : cases) {
        // Each invoice is tried with a new line and with a rewrite. The stored line belongs to
        // none of these invoices, yet the message is about the invoice, so that is checked before
        // the line is looked up.
        for (int item : {0, onDraft}) {
            QString message;
            EXPECT_FALSE(Save(item, Ticket({{QStringLiteral("MarketFare"), 999}}), &message, c.invoiceId));
            EXPECT_EQ(message, QString::fromLatin1(c.message));
        }
    }
    // A line is rewritten only through its own invoice.
    int moved = onDraft;
    QString message;
    EXPECT_FALSE(Save(moved, Ticket(), &message, AddInvoice()));
    EXPECT_EQ(message, QStringLiteral("Line not found"));
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(LineMoney(onDraft, "MarketFare"), Amt("100"));
}

TEST_F(TicketItemTest, RightsDecideNewAndChangedLines)
{
    int item = 0;
    // Saved while both rights are held, to leave a line for the edit attempt.
    Save(item, Ticket());
    RevokeAll();
    int fresh = 0;
    QString message;
    EXPECT_FALSE(Save(fresh, Ticket(), &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "TICKET_INVOICE_CREATE"));
    // Only the right to create comes back, which shows that it does not cover changing a line that
    // exists.
    Grant({QStringLiteral("TICKET_INVOICE_CREATE")});
    EXPECT_FALSE(Save(item, Ticket({{QStringLiteral("MarketFare"), 5}}), &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Edit, "TICKET_INVOICE_EDIT"));
    EXPECT_EQ(Lines(), 1);
    // The line was saved without a fare, so 0 here means the refused 5 was not written.
    EXPECT_EQ(LineMoney(item, "MarketFare"), Currency());
}

TEST_F(TicketItemTest, NumbersFollowEveryLineEverAdded)
{
    for (int i = 0; i < 3; ++i) {
        int item = 0;
        Save(item, Ticket());
    }
    // Deletes the line with the highest number. If numbering looked at live lines only, the next
    // one would get 3 a second time; it must get 4.
    Exec("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE LineNo1 = 3");
    int item = 0;
    Save(item, Ticket({{QStringLiteral("MarketFare"), 10}}));
    EXPECT_EQ(LineField(item, "LineNo1").toInt(), 4);
    // The three earlier lines have no fare, so the whole cost of 10 comes from the new line.
    EXPECT_EQ(Total(invoice, "TotalCost"), Amt("10"));
}

TEST_F(TicketItemTest, FailedStatementKeepsNothing)
{
    int failures = 0;
    // The failure moves one statement further each round. Rounds that outlast the save's
    // statements succeed and add a line, so the line count and the total are read again at the
    // start of each round.
    for (int failing = 1; failing <= 8; ++failing) {
        const int before = Lines();
        const QString totalBefore = InvoiceField(invoice, "TotalCost");
        gConn.FailNthStatement(failing);
        int item = 0;
        QString message;
        // The message pointer matters here: without it the helper would report each intended
        // failure as a test failure.
        const bool saved = Save(item, Ticket({{QStringLiteral("MarketFare"), 40}}), &message);
        gConn.FailNthStatement(0);
        if (saved)
            continue;
        ++failures;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Save item error: "))) << message.toStdString();
        EXPECT_EQ(Lines(), before) << failing;
        // The total is checked besides the line count, because a line undone without its recount
        // would leave the invoice with a cost that no line explains.
        EXPECT_EQ(InvoiceField(invoice, "TotalCost"), totalBefore) << failing;
    }
    EXPECT_GE(failures, 2);
}

// A desk of the previous release writes a line at a fare below zero (posted without its cost
// row); the database refuses it naming the release it needs.
TEST_F(TicketItemTest, AnOlderDesksLineThatCannotBeIsRefusedNamingTheRelease)
{
    // Writes the row straight through the connection, so no check of SaveTicketItem takes part.
    // The tax is fixed at 50, and the cost is used for both the supplier amount and the selling
    // price.
    const auto writeAsOf5_25_10 = [&](const char* ticket, const char* fare, const char* cost, QString* error) {
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, Status, LineNo1, "
                                            "TicketNo, AirlineID, SupplierPartyID, PaxName, MarketFare, TaxAmount, "
                                            "SupplierAmount, SellingPrice) VALUES (?, ?, 'TICKET', 'SOLD', 1, ?, ?, ?, "
                                            "'DOE/JOHN MR', ?, 50, ?, ?)"),
                             {invoice, tenant, QString::fromLatin1(ticket), airline, lineSupplier,
                              QString::fromLatin1(fare), QString::fromLatin1(cost), QString::fromLatin1(cost)},
                             error);
    };
    // The first row adds up (-500 + 50 = -450) but has a negative fare; the second has a good fare
    // and a negative cost. Each of the two amounts is thus refused on its own.
    const struct {
        const char* ticket;
        const char* fare;
        const char* cost;
    } refused[] = {{"1761234567890", "-500", "-450"}, {"1761234567891", "500", "-1"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.ticket);
        QString error;
        EXPECT_FALSE(writeAsOf5_25_10(r.ticket, r.fare, r.cost, &error));
        // The text has to name both the refusal and the running version, since this message is
        // what the older desk gets back.
        EXPECT_TRUE(error.contains(mdlTicketLineRefusals::LineRefusal())) << error.toStdString();
        EXPECT_TRUE(error.contains(kAppVersion)) << error.toStdString();
    }
    EXPECT_EQ(Lines(), 0);
    QString error;
    // Uses the ticket number refused first, now with 500 + 50 = 550. Its success shows that the
    // amounts caused the refusal, and it leaves a row for the update below.
    ASSERT_TRUE(writeAsOf5_25_10("1761234567890", "500", "550", &error)) << error.toStdString();
    // Nor may it change a stored line's fare below zero.
    EXPECT_FALSE(gConn.Execute(QStringLiteral("UPDATE tbl_TicketItem SET MarketFare = -500, SupplierAmount = -450 "
                                              "WHERE TenantID = ?"),
                               {tenant}, &error));
    EXPECT_TRUE(error.contains(mdlTicketLineRefusals::LineRefusal())) << error.toStdString();
    // The fare of 500 is still stored, so the refused update changed nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE MarketFare = 500"), 1);
}
