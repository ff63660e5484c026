/*
 * Pins the exact wording of ticket narrations and of the short descriptions of an invoice's or a
 * payment's contents. The builders are given plain values and compared with whole strings, while
 * the describers read rows that the test inserts first. The second test grows a single invoice
 * step by step, so each expected text depends on the rows added before it.
 */
#include "TicketInvoiceFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketNarration.h"

using namespace mdlTicketNarration;

namespace {

using TicketNarrationTest = TicketInvoiceTest;

} // namespace

TEST(TicketNarration, BuildersAddOnlyWhatIsGiven)
{
    // One decimal and four whole digits, so the text must both fill up to two decimals and group
    // thousands: 1,234.50.
    const Currency amount = Currency::FromString(QStringLiteral("1234.5"));
    // Zero counts and empty or blank texts drop their part together with its separator. Two cases
    // differ: an empty invoice number still leaves "INV" and its space, and a ticket text that is
    // not blank keeps its own spacing.
    const struct {
        QString built;
        const char* expected;
    } cases[] = {
        {NarrateTicketSale("A1", "CUST", 0, "", amount), "INV A1 | Sale to CUST | Amt 1,234.50"},
        {NarrateTicketSale("A1", "CUST", 0, "1 HTL", amount), "INV A1 | Sale to CUST (1 HTL) | Amt 1,234.50"},
        {NarrateTicketSale("A1", "CUST", 3, "", amount), "INV A1 | Sale to CUST (3 PAX) | Amt 1,234.50"},
        {NarrateTicketSale("", "CUST", 2, "2 TKT", amount), "INV  | Sale to CUST (2 PAX | 2 TKT) | Amt 1,234.50"},
        {NarrateTicketCost("A1", "SUP", "   ", amount), "INV A1 | Cost to SUP | Amt 1,234.50"},
        {NarrateTicketCost("A1", "SUP", "HOTEL  X ", amount), "INV A1 | Cost to SUP | TKT HOTEL  X  | Amt 1,234.50"},
        {NarrateAgentCommission("A1", "AG", "T1", amount), "INV A1 | Agent commission for AG | TKT T1 | Amt 1,234.50"},
        {NarrateSupplierPayment("P1", "SUP", 2, " ", amount), "SP P1 | Pay to SUP | 2 item(s) | Amt 1,234.50"},
        {NarrateSupplierPaymentTickets("P1", "SUP", "T1, T2", "BANK", amount),
         "SP P1 | Pay to SUP for [T1, T2] via BANK | Amt 1,234.50"},
        {NarrateTicketRefund("R1", "CUST", "A1", 0, amount), "REF R1 | Refund to CUST against INV A1 | Amt 1,234.50"},
        {NarrateTicketADM("ADM", "M1", "", "", "", amount), "ADM M1 | Amt 1,234.50"},
        {NarrateTicketADM("ACM", "M2", "AIR", "T1", "late", amount), "ACM M2 | AIR | TKT T1 | late | Amt 1,234.50"},
        {NarrateTicketSettlement("S1", "CUST", "A1", "CASH", amount),
         "STL S1 | Settled by CUST against INV A1 via CASH | Amt 1,234.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, QString::fromUtf8(c.expected));
}

TEST_F(TicketNarrationTest, DescribersCountLiveLinesAndListTickets)
{
    const int invoice = AddInvoice();
    for (const char* type : {"HOTEL", "CAR", "CAR"})
        Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType) VALUES (?, ?, ?)", {tenant, invoice, QString::fromLatin1(type)});
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int tickets = -1;
    QString contents;
    DescribeInvoiceContents(invoice, tickets, contents);
    EXPECT_EQ(tickets, 0);
    EXPECT_EQ(contents, QStringLiteral("1 HTL + 2 CAR"));

    // Six tickets, but the sector list drops the repeated AAA-BBB and the empty one and is sorted,
    // leaving three.
    for (const char* sector : {"DDD-AAA", "BBB-CCC", "AAA-BBB", "CCC-DDD", "AAA-BBB", ""})
        Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, Sector) VALUES (?, ?, 'TICKET', ?)",
             {tenant, invoice, QString::fromLatin1(sector)});
    // If deleted lines were read, this one would raise the count to 7 and put AAA-AAA first.
    Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, Sector, IsDeleted) VALUES (?, ?, 'TICKET', 'AAA-AAA', 1)",
         {tenant, invoice});
    DescribeInvoiceContents(invoice, tickets, contents);
    EXPECT_EQ(tickets, 6);
    EXPECT_EQ(contents, QStringLiteral("6 TKT + 1 HTL + 2 CAR AAA-BBB/BBB-CCC/CCC-DDD"));

    const int payment = Insert("INSERT INTO tbl_SupplierTicketPayment (TenantID, PaymentNo) VALUES (?, 'SP-1')", {tenant},
                               "PaymentID");
    const auto addItem = [&](int item) {
        Exec("INSERT INTO tbl_SupplierTicketPaymentItem (PaymentID, TenantID, TicketItemID) VALUES (?, ?, ?)",
             {payment, tenant, item});
    };
    EXPECT_EQ(DescribeSupplierPaymentTickets(payment), QString());
    // The lowest id is the hotel line inserted first, which has no ticket number; it is listed as
    // INV-X instead.
    const int lineWithoutTicket = Count("SELECT MIN(ItemID) FROM tbl_TicketItem");
    addItem(lineWithoutTicket);
    addItem(lineWithoutTicket + 1000); // gone: counted, not listed
    // These lines are marked deleted and are still listed. With them the payment has six items:
    // five are named and the missing one makes "+1 more".
    for (int i = 1; i <= 4; ++i) {
        const int line = Insert("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, TicketNo, IsDeleted) VALUES (?, ?, ?, 1)",
                                {tenant, invoice, QStringLiteral("T%1").arg(i)}, "ItemID");
        addItem(line);
    }
    EXPECT_EQ(DescribeSupplierPaymentTickets(payment), QStringLiteral("INV-X, T1, T2, T3, T4 +1 more"));
}
