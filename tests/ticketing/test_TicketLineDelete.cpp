/*
 * Tests the soft deletion of a ticket line: the row stays and is marked with who, when and why,
 * the totals are recounted from the live lines, and one audit row is written. Refusals and failed
 * statements must leave all of that untouched. Each test starts from a draft invoice with two
 * lines.
 */
#include "TicketInvoiceFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketLineDelete.h"

using mdlTicketLineDelete::DeleteTicketItem;

namespace {

class TicketLineDeleteTest : public TicketInvoiceTest {
protected:
    void SetUp() override
    {
        TicketInvoiceTest::SetUp();
        Grant({QStringLiteral("TICKET_LINE_DELETE")});
        invoice = AddInvoice();
        // Cost 100, selling price 120 and profit 20. The lines go in without changing the
        // invoice's totals, which stay at 0 until a delete recounts them.
        AddLine(invoice, "100", "120", "20");
        AddLine(invoice, "50", "55", "5");
        // Gives the lines different numbers by reusing their ids, and the type HOTEL, which the
        // audit text is expected to repeat.
        Exec("UPDATE tbl_TicketItem SET LineNo1 = ItemID, ItemType = 'HOTEL'");
        // The two lines were inserted one after the other, so the tests reach the second as first
        // + 1.
        first = Count("SELECT MIN(ItemID) FROM tbl_TicketItem");
    }
    static int Deleted() { return Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE IsDeleted = 1"); }
    int invoice = 0;
    int first = 0;
};

} // namespace

TEST_F(TicketLineDeleteTest, MarksTheLineAndRecountsTheTotals)
{
    QString message;
    ASSERT_TRUE(DeleteTicketItem(first, QStringLiteral("duplicate"), message)) << message.toStdString();
    EXPECT_EQ(LineField(first, "IsDeleted").toInt(), 1);
    EXPECT_EQ(LineField(first, "DeletedBy").toInt(), user);
    EXPECT_EQ(LineField(first, "DeleteReason"), QStringLiteral("duplicate"));
    EXPECT_NE(LineField(first, "DeletedDate"), QString());
    // Of 120 and 55 only the second line's price is left.
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalSelling")), Amt("55"));
    // The audit row refers to the line as the old id and to its invoice as the new one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'SOFT_DELETE' AND OldRefID = ? AND NewRefID = ? "
                    "AND Description = ?",
                    {first, invoice, QStringLiteral("Deleted HOTEL line %1 from INV-X - duplicate").arg(first)}),
              1);

    // Twice: refused, nothing more written.
    EXPECT_FALSE(DeleteTicketItem(first, QString(), message));
    EXPECT_EQ(message, QStringLiteral("Line item is already deleted"));
    // An empty reason is accepted; the last live line leaves totals of 0.
    ASSERT_TRUE(DeleteTicketItem(first + 1, QString(), message));
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalCost")), Currency());
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketItem"), QStringLiteral("SOFT_DELETE")), 2);
}

TEST_F(TicketLineDeleteTest, RefusalsChangeNothing)
{
    // The status is stored in lower case, yet the refusal shows 'SOLD': case does not matter when
    // it is judged.
    const int sold = AddInvoice(QStringLiteral("sold"));
    AddLine(sold, "1", "1", "0");
    const int soldLine = Count("SELECT MAX(ItemID) FROM tbl_TicketItem");
    const int foreign = AddInvoice(QStringLiteral("DRAFT"), AddTenant("OTHER"));
    // The line takes its tenant from its invoice, so it really is another tenant's and must look
    // as if it did not exist.
    Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID) VALUES ((SELECT TenantID FROM tbl_TicketInvoice "
         "WHERE InvoiceID = ?), ?)",
         {foreign, foreign});
    const int foreignLine = Count("SELECT MAX(ItemID) FROM tbl_TicketItem");
    const struct {
        int item;
        const char* message;
    } cases[] = {
        {0, "Invalid item ID"},
        {foreignLine, "Item not found"},
        {foreignLine + 100, "Item not found"},
        {soldLine, "Cannot delete line from invoice with status 'SOLD'. Only DRAFT invoices allow line deletion. \r\n\r\n"
                   "To remove a line from a posted invoice, you must VOID the invoice and create a new one."},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(DeleteTicketItem(c.item, QStringLiteral("x"), message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    // Only now, as the cases above need the right to get as far as their own refusals.
    RevokeAll();
    QString message;
    EXPECT_FALSE(DeleteTicketItem(first, QStringLiteral("x"), message));
    EXPECT_EQ(message, QStringLiteral("You don't have permission to delete line items"));
    EXPECT_EQ(Deleted(), 0);
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketItem"), QStringLiteral("SOFT_DELETE")), 0);
}

TEST_F(TicketLineDeleteTest, AnInvoiceWithoutStatusCountsAsDraft)
{
    Exec("UPDATE tbl_TicketInvoice SET Status = NULL");
    QString message;
    EXPECT_TRUE(DeleteTicketItem(first, QString(), message)) << message.toStdString();
}

TEST_F(TicketLineDeleteTest, AFailedStatementKeepsNothing)
{
    int failures = 0;
    for (int failing = 1; failing <= 6; ++failing) {
        gConn.FailNthStatement(failing);
        QString message;
        const bool deleted = DeleteTicketItem(first, QStringLiteral("x"), message);
        gConn.FailNthStatement(0);
        // Stops at the first success, because the line is then deleted and another try would be
        // refused for that reason.
        if (deleted)
            break;
        ++failures;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Delete error: "))) << message.toStdString();
        EXPECT_EQ(Deleted(), 0);
        // 0 is the total from before any recount; 55 would mean that the recount outlived the
        // failed delete.
        EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalSelling")), Amt("0"));
    }
    EXPECT_GE(failures, 3);
}
