/*
 * Tests the ticket invoice list as a query and as a screen: filters, totals, tickets found on more
 * than one invoice, opening an invoice and the view right. The setup spreads invoices around the
 * current month and adds one of another tenant, so each filter has something to leave out. The
 * query tests call the list functions directly; the screen tests open the form and read its labels
 * and columns. The totals are also held against the profit report and the sales register, which
 * must agree.
 */
#include "RunOnceFixture.h"
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "ticketing/forms/frmTicketInvoice.h"
#include "reports/mdlSalesRegister.h"
#include "reports/mdlTicketProfitReport.h"
#include "schema/mdlStoredTicketNumbers.h"
#include "ticketing/mdlTicketList.h"
#include "ticketing/mdlTicketRefund.h"
#include "ticketing/mdlTicketSettlement.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class TicketListTest : public TicketScreenTest {
public:
    void SetUp() override
    {
        TicketScreenTest::SetUp();
        Grant({"TICKET_LIST_VIEW"});
        const QDate first(today.year(), today.month(), 1);
        gone = AddParty(QStringLiteral("GONE TRAVELS"));
        // Inactive but still the customer of an invoice: the list has to show and filter by such a
        // party, while the customer box leaves it out.
        Exec("UPDATE tbl_Party SET IsCustomer = 1, IsActive = 0 WHERE PartyID = ?", {gone});
        sold = AddListed("INV-001", first, customer, "SOLD", "100", "80", "20", "REF O'NEIL");
        AddItem(sold, "TICKET", "DOE/JOHN", false);
        AddItem(sold, "HOTEL", "DOE/JANE", false);
        // Its only line is deleted. That gives a line count of 0, while a search for the passenger
        // still finds the invoice.
        refunded = AddListed("INV-002", today.addDays(0), gone, "REFUNDED", "50.25", "40", "10.25", "");
        AddItem(refunded, "TICKET", "SMITH/ANNA", true);
        // No party has this id, so the customer column has nothing to show but a dash. The time
        // just before midnight tests that the To date covers its whole day.
        lateToday = AddListed("INV-003", today, 99999, "VOIDED", "10", "5", "5", "", QStringLiteral(" 23:59:30"));
        // One day before the month. Its 999 would stand out in the totals if the From date were
        // not kept.
        AddListed("INV-OLD", first.addDays(-1), customer, "SOLD", "999", "1", "998", "");
        AddListed("INV-OTHER", today, customer, "SOLD", "777", "1", "776", "", {}, AddTenant("OTHER"));
    }
    // Writes an invoice with its totals given directly, so they need not match any lines. An empty
    // ref is stored as NULL, and a tenantId of 0 means the test's own tenant.
    int AddListed(const char* number, const QDate& date, int party, const char* status, const char* selling,
                  const char* cost, const char* profit, const char* ref, const QString& time = QStringLiteral(" 10:00:00"),
                  int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, CustomerPartyID, Status, "
                      "TotalSelling, TotalCost, TotalProfit, ReferenceNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, branch, number, date.toString(Qt::ISODate) + time, party, status,
                       Amt(selling).ToString(), Amt(cost).ToString(), Amt(profit).ToString(),
                       *ref ? QVariant(QString::fromLatin1(ref)) : QVariant()},
                      "InvoiceID");
    }
    void AddItem(int invoice, const char* type, const char* pax, bool deleted)
    {
        Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, PaxName, IsDeleted) VALUES (?, ?, ?, ?, ?)",
             {tenant, invoice, type, pax, deleted ? 1 : 0});
    }
    // Runs the query and keeps the document numbers in the order returned, so comparing the result
    // checks the sorting too.
    QStringList Numbers(const mdlTicketList::Filter& filter) const
    {
        QList<mdlTicketList::Row> rows;
        QString error;
        EXPECT_TRUE(mdlTicketList::ListTicketInvoices(filter, &rows, &error)) << error.toStdString();
        QStringList numbers;
        for (const auto& row : rows)
            numbers << row.documentNo;
        return numbers;
    }
    mdlTicketList::Filter ThisMonth() const { return {.from = QDate(today.year(), today.month(), 1), .to = today}; }

    // Read once when the test object is made, before SetUp uses it, so the dates stored and the
    // dates asked for agree even if midnight passes during the test.
    const QDate today = QDate::currentDate();
    int gone = 0;
    int sold = 0;
    int refunded = 0;
    int lateToday = 0;
};

} // namespace

TEST_F(TicketListTest, FiltersNarrowTheTenantsInvoicesOfThePeriod)
{
    // Each check starts from a fresh filter for this month and changes one thing, so no condition
    // carries over from the check before.
    const auto with = [this](auto change) {
        mdlTicketList::Filter filter = ThisMonth();
        change(filter);
        return Numbers(filter);
    };
    const QStringList all{"INV-003", "INV-002", "INV-001"};
    EXPECT_EQ(Numbers(ThisMonth()), all) << "newest first; a To date counts its whole day";
    EXPECT_EQ(with([](auto& f) { f.status = QStringLiteral("ALL"); }), all);
    EXPECT_EQ(with([](auto& f) { f.status = QStringLiteral("REFUNDED"); }), QStringList{"INV-002"});
    EXPECT_EQ(with([this](auto& f) { f.customerID = gone; }), QStringList{"INV-002"});
    // Lower case finds SMITH/ANNA, so the search ignores case.
    EXPECT_EQ(with([](auto& f) { f.search = QStringLiteral("smith"); }), QStringList{"INV-002"}) << "deleted lines are searched";
    EXPECT_EQ(with([](auto& f) { f.search = QStringLiteral("HOTEL"); }), QStringList{"INV-001"});
    // The blanks around the text are trimmed, and the apostrophe is matched as a plain character
    // instead of ending the SQL text.
    EXPECT_EQ(with([](auto& f) { f.search = QStringLiteral(" O'NEIL "); }), QStringList{"INV-001"});
    EXPECT_EQ(with([](auto& f) { f.search = QStringLiteral("INV-00"); }), all);
    // An empty From date sets no lower limit, which brings in INV-OLD. The other tenant's invoice
    // still stays out.
    EXPECT_EQ(with([](auto& f) { f.from = {}; }), QStringList({"INV-003", "INV-002", "INV-001", "INV-OLD"}));
}

TEST_F(TicketListTest, TheScreenListsEveryInvoiceAndSumsTheSalesThatStand)
{
    ASSERT_NE(OpenScreen("TICKET_LIST"), nullptr);
    ExpectTidyLayout(form);
    listName = "lvwInvoices";
    EXPECT_EQ(ColumnTexts(1), QStringList({"INV-003", "INV-002", "INV-001"}));
    EXPECT_EQ(Text("lblCount"), "Records: 3");
    // The refunded and the voided invoice are listed, not counted: the profit report's figures.
    EXPECT_EQ(Text("lblTotalSelling"), "Selling: 100.00");
    EXPECT_EQ(Text("lblTotalCost"), "Cost: 80.00");
    EXPECT_EQ(Text("lblTotalProfit"), "Profit: 20.00");
    EXPECT_EQ(AdminFormTest::Row("INV-003", 1)->text(3), "-") << "a customer that is gone";
    EXPECT_EQ(AdminFormTest::Row("INV-002", 1)->text(4), "0") << "deleted lines are not counted";
    EXPECT_EQ(AdminFormTest::Row("INV-001", 1)->text(4), "2");
    EXPECT_EQ(AdminFormTest::Row("INV-001", 1)->text(9), "REF O'NEIL");
    EXPECT_EQ(Control<QComboBox>("cmbCustomer")->findText("GONE TRAVELS"), -1) << "inactive customers are not offered";

    Choose("cmbStatus", QStringLiteral("SOLD"));
    EXPECT_EQ(Text("lblCount"), "Records: 3") << "a filter alone does not reload";
    Click("cmdApply");
    EXPECT_EQ(ColumnTexts(1), QStringList{"INV-001"});

    Choose("cmbStatus", QStringLiteral("ALL"));
    // The key press has to reach the search box, so it gets the focus first.
    Control<QLineEdit>("txtSearch")->setFocus();
    Type("txtSearch", QStringLiteral("smith"));
    Key(Qt::Key_Return);
    EXPECT_EQ(ColumnTexts(1), QStringList{"INV-002"}) << "Enter in the search box searches";
    // Enter must not close the form, as it can in a dialog with a default button.
    EXPECT_TRUE(form && form->isVisible());
}

// A ticket stored on two lines before numbers were kept without blanks or dashes is told on
// the list of a period holding either line, and its link lists every invoice carrying it;
// voided invoices, deleted lines and another tenant's lines carry none.
TEST_F(TicketListTest, ATicketStoredTwiceIsToldAndItsInvoicesListed)
{
    const int early = AddListed("INV-EARLY", today.addMonths(-3), customer, "SOLD", "100", "80", "20", "");
    const int other = AddTenant("ELSEWHERE");
    const int elsewhere = AddListed("INV-ELSE", today, customer, "SOLD", "1", "1", "0", "", QStringLiteral(" 10:00:00"), other);
    // Without blanks and dashes there are three numbers. 2201234567890 is on two live lines of
    // this tenant and on one of another; 176555 is on a refunded and a voided invoice; 9991 is on
    // a deleted and a live line. Only the first is a repeat to be told.
    const struct {
        int tenant, invoice;
        const char* ticketNo;
        bool deleted;
    } lines[] = {
        {tenant, early, "220 1234567890", false}, {tenant, sold, "2201234567890", false},
        {other, elsewhere, "220-1234567890", false},     {tenant, refunded, "176-555", false},
        {tenant, lateToday, "176555", false},    {tenant, sold, "999 1", true},
        {tenant, refunded, "9991", false},
    };
    // Has to come before the inserts, so that the numbers go in with their blanks and dashes as
    // older data had them.
    RunOnceFixture::KeepTicketNumbersAsTyped();
    for (const auto& line : lines)
        Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, TicketNo, IsDeleted) VALUES (?, ?, 'TICKET', ?, ?)",
             {line.tenant, line.invoice, line.ticketNo, line.deleted ? 1 : 0});
    // Four of the seven numbers hold a blank or a dash. The deleted line and the other tenant's
    // line are among them, so the rewrite passes over neither.
    EXPECT_EQ(mdlStoredTicketNumbers::KeepTicketNumbersAsCompared(), 4) << "kept as compared at the upgrade";
    QString error;
    const QDate monthStart(today.year(), today.month(), 1);
    const auto repeated = mdlTicketList::ListRepeatedTickets(monthStart, today, &error);
    ASSERT_TRUE(repeated.has_value()) << error.toStdString();
    // A period of one day, holding only the earlier invoice.
    const auto early3 = mdlTicketList::ListRepeatedTickets(today.addMonths(-3), today.addMonths(-3), &error);
    ASSERT_TRUE(early3.has_value());
    EXPECT_EQ(early3->size(), 1) << "told from either invoice's period";
    // Runs from two months ago to the end of last month, which falls between the two invoices'
    // dates.
    const auto between = mdlTicketList::ListRepeatedTickets(today.addMonths(-2), monthStart.addDays(-1), &error);
    ASSERT_TRUE(between.has_value());
    EXPECT_TRUE(between->isEmpty()) << "a period holding neither line tells none";
    ASSERT_EQ(repeated->size(), 1);
    EXPECT_EQ(repeated->at(0).ticketNo, "2201234567890");
    EXPECT_EQ(repeated->at(0).invoices, QStringList({"INV-EARLY", "INV-001"}));
    // The period asked for starts this month, yet the first date is three months back: the period
    // decides which tickets are told, not which of their invoices are named.
    EXPECT_EQ(repeated->at(0).first, today.addMonths(-3));
    EXPECT_EQ(repeated->at(0).last, QDate(today.year(), today.month(), 1));

    ASSERT_NE(OpenScreen("TICKET_LIST"), nullptr);
    ExpectTidyLayout(form);
    auto* told = Control<QLabel>("lblRepeated");
    EXPECT_FALSE(told->isHidden());
    EXPECT_EQ(told->textFormat(), Qt::RichText) << "the ticket is a link";
    EXPECT_EQ(told->text(), "Tickets on more than one invoice line: <a href=\"2201234567890\">2201234567890</a> "
                            "(INV-EARLY, INV-001)");
    listName = "lvwInvoices";
    EXPECT_FALSE(ColumnTexts(1).contains("INV-EARLY")) << "outside the month shown";
    // Sends the label's signal in place of a mouse click on the link. The list then shows both
    // invoices whatever the dates on the screen say, and INV-ELSE stays out because it is another
    // tenant's.
    emit told->linkActivated(QStringLiteral("2201234567890"));
    EXPECT_EQ(ColumnTexts(1), QStringList({"INV-001", "INV-EARLY"}));

    // With the earlier invoice voided, INV-001 alone carries the ticket, so there is no repeat
    // left to tell.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'VOIDED' WHERE InvoiceID = ?", {early});
    Click("cmdRefresh");
    EXPECT_TRUE(told->isHidden()) << "a void leaves the ticket once";
}

TEST_F(TicketListTest, ListAndRegisterTotalsAreTheProfitReportsAfterARefund)
{
    PaidInvoice();
    // This local hides the fixture's member of the same name; the refund below is for this paid
    // invoice.
    const int refunded = PaidInvoice();
    SoldInvoice();
    QString message;
    int creditNote = 0;
    ASSERT_TRUE(mdlTicketRefund::RefundTicketInvoice({.invoiceID = refunded, .newStatus = QStringLiteral("REFUNDED"),
                                                      .reason = QStringLiteral("CHANGE OF PLAN"),
                                                      .payoutMode = QStringLiteral("CASH_BANK"), .payout = Payment(bank, "0")},
                                                     creditNote, message))
        << message.toStdString();
    mdlTicketProfitReport::Report profit;
    ASSERT_TRUE(mdlTicketProfitReport::Generate({.from = QDate(2026, 3, 1), .to = QDate(2026, 3, 31)}, &profit, &message));
    // Pins the report to a known figure first, so the comparisons below cannot agree merely
    // because everything is 0.
    EXPECT_EQ(profit.selling, Amt("2500"));

    ASSERT_NE(OpenScreen("TICKET_LIST"), nullptr);
    // The invoices made in this test are dated in March 2026, so the screen's period is set to
    // match the report's.
    Control<QDateEdit>("dtpFromDate")->setDate(QDate(2026, 3, 1));
    Control<QDateEdit>("dtpToDate")->setDate(QDate(2026, 3, 31));
    Click("cmdApply");
    // All three are listed, while the totals below leave out the refunded one, as the report does.
    EXPECT_EQ(Text("lblCount"), "Records: 3");
    EXPECT_EQ(Text("lblTotalSelling"), QStringLiteral("Selling: ") + profit.selling.Format());
    EXPECT_EQ(Text("lblTotalCost"), QStringLiteral("Cost: ") + profit.cost.Format());
    EXPECT_EQ(Text("lblTotalProfit"), QStringLiteral("Profit: ") + profit.profit.Format());

    mdlTicketReport::Result sales;
    ASSERT_TRUE(mdlTicketReport::Run(mdlSalesRegister::Design(), {QDate(2026, 3, 1), QDate(2026, 3, 31), 0, 0,
                                                                  QStringLiteral("-- All Status --")},
                                     &sales, &message));
    // The register shows the same split: a count of 3 that includes the refunded invoice, then
    // money totals without it.
    EXPECT_EQ(sales.figures.Shown(),
              (QStringList{"3", profit.selling.Format(), profit.cost.Format(), profit.profit.Format()}));
}

TEST_F(TicketListTest, EnterOrOpenSelectedShowsTheInvoiceInItsForm)
{
    ASSERT_NE(OpenScreen("TICKET_LIST"), nullptr);
    listName = "lvwInvoices";
    // Clears the current row so that the button is tried with no selection; the list must then
    // remain the form in the workspace.
    List()->setCurrentItem(nullptr);
    Click("cmdOpenSelected");
    EXPECT_EQ(gWorkspaceForm.data(), form.data()) << "nothing selected: nothing opens";
    List()->setCurrentItem(AdminFormTest::Row("INV-001", 1));
    List()->setFocus();
    Key(Qt::Key_Return);
    // The cast gives null if the workspace still holds the list or another form, and the assertion
    // then ends the test before the pointer is used.
    auto* invoice = qobject_cast<frmTicketInvoice*>(gWorkspaceForm.data());
    ASSERT_NE(invoice, nullptr);
    // The helpers read controls from form, so it has to point to the invoice before txtDocNo can
    // be found.
    form = invoice;
    EXPECT_EQ(Text("txtDocNo"), "INV-001");
}

TEST_F(TicketListTest, TheListNeedsItsViewRight)
{
    // SetUp granted the view right, so it has to be taken away before the menu row is tried. No
    // form may come back, and the refusal must be the only message shown.
    RevokeAll();
    EXPECT_EQ(OpenMenuRow("TICKET_LIST"), nullptr);
    EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString();
}
