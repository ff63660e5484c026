// The Sales menu's register lists the shop's own sales: posted invoices and till sales, each
// kind on its own or together; the ticketing menu's register keeps the tickets.
#include "TicketFiguresFixture.h"
#include "ScreenChecks.h"
#include "FakePartySearch.h"
#include "widgets/TextRowsModel.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace {

// Seeds the trade tables and reads the register back column by column, so position n in each list
// belongs to the same row. AddInvoice here hides the ticket fixture's method of that name, which
// has to be called with its class name.
class TradeSalesRegisterTest : public TicketFiguresTest {
protected:
    // The tests fill this by position, so the order of the members matters. A tenantId of 0 means
    // the fixture's own tenant.
    struct Sale {
        const char* number;
        const char* status;
        const char* total;
        const char* tax = "0";
        int customer = 0;
        int tenantId = 0;
    };
    void AddInvoice(const Sale& s) const
    {
        // The total goes into SubTotal as well, tax included. The expected net therefore comes out
        // only as Total less TaxAmount: 115 less 15 is 100, not 115.
        Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceDate, CustomerID, Status, "
               "SubTotal, TaxAmount, Total) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {s.tenantId ? s.tenantId : tenant, branch, s.number, Stamp(QDate::currentDate()), s.customer, s.status,
                Amount(s.total), Amount(s.tax), Amount(s.total)},
               "InvoiceID");
    }
    void AddTillSale(const Sale& s, int refund = 0) const
    {
        // A refund is stored with a positive amount and marked by IsRefund alone, so the minus
        // sign in the list is the register's work. tenantId is not used here: till sales go to the
        // fixture's tenant.
        Insert("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CustomerID, "
               "TransactionDate, Status, SubTotal, DiscountAmount, TaxAmount, TotalAmount, IsRefund) "
               "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
               {tenant, branch, s.number, s.customer, Stamp(QDate::currentDate(), "11:00:00"), s.status,
                Amount(s.total), Amount(s.tax), Amount(s.total), refund},
               "TransactionID");
    }
    TextRowsModel* Rows() const { return TextRows::ModelOf(Control<QTreeView>("lvwList")); }
    QStringList Column(int column) const
    {
        QStringList cells;
        for (int r = 0; r < Rows()->rowCount(); ++r)
            cells << Rows()->index(r, column).data().toString();
        return cells;
    }
    // The labels hold the count, net, tax and total in that order on this register, whatever their
    // names say: lblSumCost shows the tax.
    QStringList Figures() const
    {
        QStringList shown;
        for (const char* label : {"lblSumInvoices", "lblSumRevenue", "lblSumCost", "lblSumProfit"})
            shown << Control<QLabel>(label)->text();
        return shown;
    }
};

} // namespace

TEST_F(TradeSalesRegisterTest, TheSalesMenusRegisterListsPostedInvoicesAndTillSales)
{
    const int acme = Party(QStringLiteral("ACME TRADING"), {.customer = true});
    AddInvoice({"INV-1", "POSTED", "115", "15", acme});
    // From here on each row that must stay out has one reason for it: INV-2 is a draft, INV-3 and
    // CN-2 are void, INV-9 is another tenant's and POS-3 is only held.
    AddInvoice({"INV-2", "DRAFT", "50"});
    AddInvoice({"INV-3", "VOID", "70", "0", acme});
    AddInvoice({"INV-9", "POSTED", "900", "0", 0, AddTenant("OTHER")});
    AddTillSale({"POS-1", "COMPLETED", "23", "3"});
    AddTillSale({"POS-2", "COMPLETED", "10"}, 1); // a refund takes back what was sold
    AddTillSale({"POS-3", "HELD", "40"});
    for (const auto& [number, status] : {std::pair{"CN-1", "ISSUED"}, std::pair{"CN-2", "VOID"}})
        Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerID, CreditDate, Status, SubTotal, TaxAmount, "
               "Total) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {tenant, QString::fromLatin1(number), acme, Stamp(QDate::currentDate(), "12:00:00"),
                QString::fromLatin1(status), Amount("20"), Amount("3"), Amount("23")},
               "CreditNoteID");
    Grant({"SALES_REGISTER"});

    ASSERT_NE(OpenMenuRow("SALES_REGISTER"), nullptr);
    EXPECT_EQ(form->windowTitle(), " Sales Register");
    // The note stamped 12:00 comes first, then the two till sales of 11:00, then the invoice.
    EXPECT_EQ(Column(0), (QStringList{"CN-1", "POS-1", "POS-2", "INV-1"}));
    EXPECT_EQ(Column(2), (QStringList{"ACME TRADING", "Walk-in Customer", "Walk-in Customer", "ACME TRADING"}));
    EXPECT_EQ(Column(3), (QStringList{"Credit Note", "Till", "Refund", "Invoice"}));
    EXPECT_EQ(Column(6), (QStringList{"-23.00", "23.00", "-10.00", "115.00"}));
    // Total: 115 + 23 - 10 - 23 = 105. Tax: 15 + 3 - 3 = 15, the credit note giving its tax back.
    // Net: 105 - 15 = 90.
    EXPECT_EQ(Figures(), (QStringList{"4", "90.00", "15.00", "105.00"}));
    ExpectTidyLayout(form);

    auto* kind = Control<QComboBox>("cmbStatus");
    // Index 2 keeps till sales and their refunds. Index 1 keeps invoices together with the credit
    // notes against them, giving 115 - 23 = 92 with 15 - 3 = 12 of tax.
    kind->setCurrentIndex(2);
    Click("cmdRun");
    EXPECT_EQ(Column(0), (QStringList{"POS-1", "POS-2"}));
    kind->setCurrentIndex(1);
    Click("cmdRun");
    EXPECT_EQ(Column(0), (QStringList{"CN-1", "INV-1"}));
    EXPECT_EQ(Figures(), (QStringList{"2", "80.00", "12.00", "92.00"}));

    // A customer is found by the party search, never by a list of every customer.
    kind->setCurrentIndex(0);
    // Keeps the factory that the fake replaces. Restore has to put it back at the end, or later
    // users of the party search would still get the fake.
    const FormRegistry::Factory search = FakePartySearch::Register();
    FakePartySearch::chosenId = acme;
    FakePartySearch::chosenName = QStringLiteral("ACME TRADING");
    Click("cmdSelectCustomer");
    EXPECT_EQ(FakePartySearch::askedType, "CUSTOMER");
    EXPECT_EQ(Control<QLineEdit>("txtCustomer")->text(), "ACME TRADING");
    Click("cmdRun");
    // The till sales were seeded without a customer, so choosing one drops both.
    EXPECT_EQ(Column(0), (QStringList{"CN-1", "INV-1"}));
    Click("cmdClearFilter");
    Click("cmdRun");
    EXPECT_EQ(Column(0), (QStringList{"CN-1", "POS-1", "POS-2", "INV-1"}));
    FakePartySearch::Restore(search);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(TradeSalesRegisterTest, TheTicketingMenusRegisterStillListsTickets)
{
    AddInvoice({"INV-1", "POSTED", "115"});
    // The qualified call writes a ticket invoice, while the line above writes a trade invoice.
    // Only the ticket may appear.
    TicketFiguresTest::AddInvoice({.at = Stamp(QDate::currentDate()), .selling = "300", .number = "TKT-1"});
    Grant({"SALES_REGISTER_VIEW"});
    ASSERT_NE(OpenMenuRow("TKT_SALES_REGISTER"), nullptr);
    EXPECT_EQ(form->windowTitle(), " Ticket Sales Register");
    EXPECT_EQ(Column(0), (QStringList{"TKT-1"}));
}
