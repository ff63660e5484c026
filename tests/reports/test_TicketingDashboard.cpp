/*
 * Checks the figures and lists of the ticketing dashboard against rows the tests write straight
 * into the database. A test inserts invoices, settlements, memos, credit notes or ledger lines
 * through the fixture, calls the dashboard functions and compares the answers with sums worked out
 * beforehand. Rows are placed on both sides of a limit, such as the last second before a period or
 * a status that does not count. Rows of a second tenant show that the figures stay within the
 * fixture's own tenant.
 */
#include "TicketFiguresFixture.h"
#include "core/base/Session.h"
#include "reports/mdlTicketingDashboard.h"
#include <algorithm>


namespace {

// Each helper writes one row per call. A tenantId of 0 stands for the fixture's own tenant, so a
// test passes an id only when the row has to belong to another one.
class TicketingDashboardTest : public TicketFiguresTest {
public:
    // GoogleTest builds a new fixture object for each test, so this is read once per test, and its
    // rows and queries agree on the day even if midnight passes while it runs.
    const QDate today = QDate::currentDate();

    void Settle(int invoiceId, const char* amount, int tenantId = 0) const
    {
        Insert("INSERT INTO tbl_TicketSettlement (TenantID, InvoiceID, Amount) VALUES (?, ?, ?)",
               {tenantId ? tenantId : tenant, invoiceId, Amount(amount)}, "SettlementID");
    }
    // The amount is fixed at 100 and the date at today, which is enough because memos are only
    // counted here. An empty QVariant as status stands for a memo without one.
    void Memo(const char* type, const QVariant& status, int tenantId = 0) const
    {
        Insert("INSERT INTO tbl_TicketADM (TenantID, ADMType, Amount, Status, ADMDate) VALUES (?, ?, 100, ?, ?)",
               {tenantId ? tenantId : tenant, QString::fromLatin1(type), status, db::DateText(today)}, "ADMID");
    }
    // Every note gets the same number, so notes differ only by status, balance and tenant.
    void CreditNote(const char* balance, const QVariant& status, int tenantId = 0) const
    {
        Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, Status, BalanceAmount) VALUES (?, 'CN', ?, ?)",
               {tenantId ? tenantId : tenant, status, Amount(balance)}, "CreditNoteID");
    }
    // The line is dated 2020, long before the days the tests ask about, so a balance that includes
    // it covers the older ledger too and not just the current month.
    void PartyLine(int party, const char* debit, const char* credit, int tenantId = 0) const
    {
        Insert("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, PartyID) "
               "VALUES (?, ?, '2020-01-01 00:00:00', ?, ?, ?, 'TEST', ?)",
               {tenantId ? tenantId : tenant, branch, receivable, Amount(debit), Amount(credit), party}, "LedgerID");
    }
};

} // namespace

// The other tenant's rows would change the sales, refund, memo and credit note figures if one of
// those queries ignored the tenant. The last check adds that an empty result is no reason to show
// a message.
TEST_F(TicketingDashboardTest, ATenantWithNothingShowsZeroesAndEmptyLists)
{
    const int other = AddTenant("OTHER");
    AddInvoice({.at = Stamp(today), .selling = "900", .profit = "90", .status = "REFUND_REQUESTED", .tenantId = other});
    Memo("ADM", "OPEN", other);
    CreditNote("50", "ACTIVE", other);

    EXPECT_EQ(mdlTicketingDashboard::GetTodayTicketInvoiceCount(today), 0);
    EXPECT_EQ(mdlTicketingDashboard::GetTodayTicketSales(today), Currency());
    EXPECT_EQ(mdlTicketingDashboard::GetMonthTicketProfit(today), Currency());
    EXPECT_EQ(mdlTicketingDashboard::GetUnsettledSoldInvoiceCount(), 0);
    EXPECT_EQ(mdlTicketingDashboard::GetCustomerReceivables(), Currency());
    EXPECT_EQ(mdlTicketingDashboard::GetSupplierPayables(), Currency());
    EXPECT_EQ(mdlTicketingDashboard::GetOpenADMCount(), 0);
    EXPECT_EQ(mdlTicketingDashboard::GetRefundRequestCount(), 0);
    EXPECT_EQ(mdlTicketingDashboard::GetActiveCreditNoteBalance(), Currency());
    EXPECT_TRUE(mdlTicketingDashboard::LoadTopTicketCustomers(today.addDays(-40), today).isEmpty());
    EXPECT_TRUE(mdlTicketingDashboard::LoadDailyTicketSales(30, today).isEmpty());
    EXPECT_TRUE(mdlTicketingDashboard::LoadRecentTicketInvoices().isEmpty());
    EXPECT_TRUE(msgs.texts.isEmpty());
}

// The live rows of the month are 100, 200, 1000 and 3000, which gives 4 invoices and 4300 in
// sales. An empty cancelled flag counts as live and so does a DRAFT, while a cancelled, an undated
// and another tenant's invoice stay out.
TEST_F(TicketingDashboardTest, TodayAndMonthCountLiveInvoicesByTheProgramsDate)
{
    const QDate first(today.year(), today.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    AddInvoice({.at = Stamp(today, "00:00:00"), .selling = "100", .profit = "10"});
    AddInvoice({.at = Stamp(today, "23:59:59"), .selling = "200", .profit = "20", .cancelled = QVariant()});
    AddInvoice({.at = Stamp(today), .selling = "400", .profit = "40", .cancelled = 1});
    AddInvoice({.at = Stamp(first, "00:00:00"), .selling = "1000", .profit = "100", .status = "DRAFT"});
    AddInvoice({.at = Stamp(last, "23:59:59"), .selling = "3000", .profit = "300"});
    // On the first of a month this row is yesterday's only invoice, and on the second the DRAFT
    // row is. That is why the last check of this test expects 1 on those two days and 0 on others.
    AddInvoice({.at = Stamp(first.addDays(-1), "23:59:59"), .selling = "7000", .profit = "700"});
    AddInvoice({.at = QString(), .selling = "5", .profit = "5"});
    AddInvoice({.at = Stamp(today), .selling = "8000", .profit = "800", .tenantId = AddTenant("OTHER")});

    // The rows for the month's first and last day fall on today when the test runs on such a day,
    // so the expected sales of 300 become 1300 on the first and 3300 on the last. The two flags
    // cannot both be true, as no month has a single day.
    const bool todayIsFirst = today == first;
    const bool todayIsLast = today == last;
    EXPECT_EQ(mdlTicketingDashboard::GetTodayTicketInvoiceCount(today), 2 + int(todayIsFirst) + int(todayIsLast));
    EXPECT_EQ(mdlTicketingDashboard::GetTodayTicketSales(today), Money(todayIsFirst ? "1300" : todayIsLast ? "3300" : "300"));
    EXPECT_EQ(mdlTicketingDashboard::GetTodayTicketProfit(today), Money(todayIsFirst ? "130" : todayIsLast ? "330" : "30"));
    EXPECT_EQ(mdlTicketingDashboard::GetMonthTicketInvoiceCount(today), 4);
    EXPECT_EQ(mdlTicketingDashboard::GetMonthTicketSales(today), Money("4300"));
    EXPECT_EQ(mdlTicketingDashboard::GetMonthTicketProfit(today), Money("430"));
    // The workstation's date is the one clock: a day later, yesterday's invoices are not today's.
    EXPECT_EQ(mdlTicketingDashboard::GetTodayTicketInvoiceCount(today.addDays(-1)), today == first || today.addDays(-1) == first ? 1 : 0);
}

// An invoice is pending when it is not cancelled, its status is SOLD in either letter case, and
// its settlements add up to less than its selling amount, with no settlement counting as 0.
// Payments of 200 and 299.99 make 499.99 and leave 500 pending; 200 and 300 close it.
TEST_F(TicketingDashboardTest, PendingSettlementsAreLiveSoldInvoicesSettledBelowTheirTotal)
{
    struct Case {
        const char* status;
        const char* selling;
        QList<const char*> settlements;
        QVariant cancelled;
        bool pending;
    };
    // Amounts at or below zero pin the comparison: 0 with nothing settled is not pending, 0 with
    // -10 settled is, and -5 with 5 settled is not. A row without a selling amount is not pending,
    // whether or not something was paid on it.
    const QList<Case> cases{
        {"SOLD", "500", {}, 0, true},
        {"SOLD", "500", {"100"}, QVariant(), true},
        {"SOLD", "500", {"100", "400"}, QVariant(), false},
        {"sold", "500", {"100"}, 0, true},
        {nullptr, "500", {}, 0, false},
        {"SOLD", "500", {"200", "299.99"}, 0, true},
        {"SOLD", "500", {"200", "300"}, 0, false},
        {"SOLD", "500", {"600"}, 0, false},
        {"SOLD", nullptr, {}, 0, false},
        {"SOLD", nullptr, {"10"}, 0, false},
        {"SOLD", "0", {}, 0, false},
        {"SOLD", "0", {"-10"}, 0, true},
        {"SOLD", "-5", {"5"}, 0, false},
        {"SOLD", "500", {}, 1, false},
        {"PAID", "500", {}, 0, false},
        {"DRAFT", "500", {}, 0, false},
    };
    QList<int> ids;
    for (const Case& c : cases) {
        ids.append(AddInvoice({.selling = c.selling, .status = QString::fromLatin1(c.status), .cancelled = c.cancelled}));
        for (const char* amount : c.settlements)
            Settle(ids.last(), amount);
    }
    // The first case is an unsettled 500, so counting this payment would close it and give 4
    // pending invoices instead of 5.
    Settle(ids.first(), "500", AddTenant("OTHER")); // another tenant's settlement pays nothing here
    // The expected number is taken from the table, so a new case needs only its own row.
    const int pending = int(std::count_if(cases.begin(), cases.end(), [](const Case& c) { return c.pending; }));
    EXPECT_EQ(mdlTicketingDashboard::GetUnsettledSoldInvoiceCount(), pending);
    EXPECT_EQ(mdlTicketingDashboard::LoadFigures(today).unsettledSold, pending);
}

// Receivables are debit minus credit over parties flagged as customers: BOTH WAYS has 500 - 200 =
// 300 and OVERPAID has -1000, together -700. Payables are credit minus debit over suppliers, so
// the same 300 appears as -300. A party with both flags enters both figures, and STAFF, with
// neither, enters none.
TEST_F(TicketingDashboardTest, PartyBalancesAdoptTheLedgerOfTheTenantsFlaggedParties)
{
    const int both = Party(QStringLiteral("BOTH WAYS"), {.customer = true, .supplier = true});
    PartyLine(both, "500", "0");
    PartyLine(both, "0", "200");
    const int customer = Party(QStringLiteral("OVERPAID"), {.customer = true});
    PartyLine(customer, "0", "1000");
    const int neither = Party(QStringLiteral("STAFF"), {});
    PartyLine(neither, "70", "0");
    const int other = AddTenant("OTHER");
    const int foreign = Party(QStringLiteral("FOREIGN"), {.customer = true, .supplier = true}, other);
    PartyLine(foreign, "9000", "0");        // a line of another tenant
    PartyLine(foreign, "4000", "0", tenant); // a party of another tenant on this tenant's line

    EXPECT_EQ(mdlTicketingDashboard::GetCustomerReceivables(), Money("-700"));
    EXPECT_EQ(mdlTicketingDashboard::GetSupplierPayables(), Money("-300"));
    // OVERPAID keeps its customer flag but loses its only line, which leaves the 300 of BOTH WAYS.
    Exec("DELETE FROM tbl_Ledger WHERE PartyID = ?", {customer});
    EXPECT_EQ(mdlTicketingDashboard::GetCustomerReceivables(), Money("300"));
}

// A missing status counts as OPEN for a memo and as ACTIVE for a credit note, which gives 2 memos
// and 100 + 50.25 = 150.25. A PARTIAL memo is no longer open, and an ACM is not counted even when
// it is.
TEST_F(TicketingDashboardTest, OpenMemosRefundRequestsAndCreditNotesCountByTheirStatus)
{
    Memo("ADM", "OPEN");
    Memo("ADM", QVariant());
    Memo("ADM", "PARTIAL");
    Memo("ADM", "PAID");
    Memo("ACM", "OPEN");
    AddInvoice({.status = "REFUND_REQUESTED"});
    // A refund request counts by its status alone, even when the invoice is cancelled and has no
    // date.
    AddInvoice({.at = QString(), .status = "REFUND_REQUESTED", .cancelled = 1});
    AddInvoice({.status = "REFUNDED", .cancelled = 1});
    CreditNote("100", "ACTIVE");
    CreditNote("50.25", QVariant());
    CreditNote("70", "USED");
    CreditNote("30", "ISSUED");

    EXPECT_EQ(mdlTicketingDashboard::GetOpenADMCount(), 2);
    EXPECT_EQ(mdlTicketingDashboard::GetRefundRequestCount(), 2);
    EXPECT_EQ(mdlTicketingDashboard::GetActiveCreditNoteBalance(), Money("150.25"));
}

// The combined read is compared with the single functions first. The fixed amounts at the end are
// needed as well, because two readings that agree could both be wrong.
TEST_F(TicketingDashboardTest, AllTwelveFiguresReadTogetherAgreeWithEachFigure)
{
    const int customer = Party(QStringLiteral("CUSTOMER"), {.customer = true, .supplier = true});
    AddInvoice({.at = Stamp(today), .customer = customer, .selling = "300", .profit = "30"});
    AddInvoice({.at = Stamp(QDate(today.year(), today.month(), 1)), .selling = "200", .profit = "-20", .status = "DRAFT"});
    // Being cancelled, this invoice stays out of the month's count of 2 and its sales of 500, yet
    // it is the one refund request.
    AddInvoice({.at = Stamp(today), .selling = "50", .status = "REFUND_REQUESTED", .cancelled = 1});
    PartyLine(customer, "120", "20");
    Memo("ADM", "OPEN");
    CreditNote("75", "ACTIVE");

    namespace dash = mdlTicketingDashboard;
    const dash::Figures f = dash::LoadFigures(today);
    // The outer parentheses keep each list a single macro argument, since the preprocessor splits
    // at commas inside braces.
    EXPECT_EQ((QList<int>{f.todayCount, f.monthCount, f.unsettledSold, f.openADMs, f.refundRequests}),
              (QList<int>{dash::GetTodayTicketInvoiceCount(today), dash::GetMonthTicketInvoiceCount(today),
                          dash::GetUnsettledSoldInvoiceCount(), dash::GetOpenADMCount(), dash::GetRefundRequestCount()}));
    EXPECT_EQ((QList<Currency>{f.todaySales, f.todayProfit, f.monthSales, f.monthProfit, f.receivables, f.payables,
                               f.creditNoteBalance}),
              (QList<Currency>{dash::GetTodayTicketSales(today), dash::GetTodayTicketProfit(today),
                               dash::GetMonthTicketSales(today), dash::GetMonthTicketProfit(today),
                               dash::GetCustomerReceivables(), dash::GetSupplierPayables(),
                               dash::GetActiveCreditNoteBalance()}));
    EXPECT_EQ(f.monthCount, 2);
    EXPECT_EQ(f.monthSales, Money("500"));
    EXPECT_EQ(f.receivables, Money("100"));
    EXPECT_EQ(f.payables, Money("-100"));
    EXPECT_EQ(f.refundRequests, 1);
}

// Thirty days ending today start at today minus 29. The row 30 days back at 23:59:59 misses that
// start by one second, and tomorrow's at 00:00:00 lies just past the end. A day without live
// invoices gets no entry, so 3 entries remain, oldest first.
TEST_F(TicketingDashboardTest, DailySalesCoverThirtyDaysEndingToday)
{
    for (int back : {30, 29, 29, 1, 0, 0, -1})
        AddInvoice({.at = Stamp(today.addDays(-back), back == 30 ? "23:59:59" : "00:00:00"), .selling = "10",
                    .profit = "1"});
    AddInvoice({.at = Stamp(today), .selling = "99", .cancelled = 1});
    // An invoice without amounts still counts as a booking but adds nothing, so today shows 3
    // bookings and 10 + 10 = 20 in revenue.
    AddInvoice({.at = Stamp(today), .selling = nullptr, .profit = nullptr});

    const QList<mdlTicketingDashboard::DailySale> days = mdlTicketingDashboard::LoadDailyTicketSales(30, today);
    // ASSERT ends the test on a wrong size, because at() must not be called with an index past the
    // end.
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days.at(0).saleDate, today.addDays(-29));
    EXPECT_EQ(days.at(0).bookings, 2);
    EXPECT_EQ(days.at(0).revenue, Money("20"));
    EXPECT_EQ(days.at(1).saleDate, today.addDays(-1));
    EXPECT_EQ(days.at(2).saleDate, today);
    EXPECT_EQ(days.at(2).bookings, 3);
    EXPECT_EQ(days.at(2).revenue, Money("20"));
    EXPECT_EQ(days.at(2).profit, Money("2"));
}

TEST_F(TicketingDashboardTest, TopCustomersGroupByNameAndRecentInvoicesShowAnyLiveStatus)
{
    const int acme = Party(QStringLiteral("ACME"), {.customer = true});
    const int acmeToo = Party(QStringLiteral("ACME"), {.customer = true});
    const int nameless = Party(QString(), {.customer = true});
    const int small = Party(QStringLiteral("SMALL"), {.customer = true});
    const int foreign = Party(QStringLiteral("FOREIGN"), {.customer = true}, AddTenant("OTHER"));
    AddInvoice({.at = Stamp(today, "00:00:00"), .customer = acme, .selling = "100", .profit = "10", .number = "A"});
    AddInvoice({.at = Stamp(today, "23:59:59"), .customer = acmeToo, .selling = "150", .profit = "15", .number = "B"});
    AddInvoice({.at = Stamp(today), .customer = nameless, .selling = "60", .profit = "6", .status = "DRAFT",
                .number = "C"});
    AddInvoice({.at = Stamp(today), .customer = foreign, .selling = "70", .profit = "7", .number = "D"});
    AddInvoice({.at = Stamp(today), .selling = "80", .profit = "8", .number = "E"});
    // SMALL has only this cancelled invoice and one dated tomorrow, so it is absent from today's
    // top customers.
    AddInvoice({.at = Stamp(today), .customer = small, .selling = "5", .profit = "1", .cancelled = 1, .number = "F"});
    AddInvoice({.at = Stamp(today.addDays(1), "00:00:00"), .customer = small, .selling = "9999", .number = "G"});

    // The two parties named ACME become one entry with 2 invoices and 100 + 150 = 250 in revenue.
    // It stands ahead of the unknown entry, which has 3 invoices but only 60 + 70 + 80 = 210, so
    // the order does not go by invoice count.
    const QList<mdlTicketingDashboard::TopCustomer> top = mdlTicketingDashboard::LoadTopTicketCustomers(today, today);
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top.at(0).partyName, "ACME");
    EXPECT_EQ(top.at(0).invoiceCount, 2);
    EXPECT_EQ(top.at(0).profit, Money("25"));
    // No party, a nameless one and another tenant's party are all unknown.
    EXPECT_EQ(top.at(1).partyName, "(unknown)");
    EXPECT_EQ(top.at(1).invoiceCount, 3);
    EXPECT_EQ(top.at(1).revenue, Money("210"));

    // These undated drafts are entered last and take all 10 places, from N9 down to N0. Even G,
    // dated tomorrow, drops out, so the list goes by order of entry and not by date.
    for (int i = 0; i < 10; ++i)
        AddInvoice({.at = QString(), .customer = small, .status = "DRAFT", .number = QStringLiteral("N%1").arg(i)});
    const QList<mdlTicketingDashboard::RecentInvoice> recent = mdlTicketingDashboard::LoadRecentTicketInvoices();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.first().documentNo, "N9");
    EXPECT_EQ(recent.first().customerName, "SMALL");
    EXPECT_EQ(recent.first().status, "DRAFT");
    EXPECT_FALSE(recent.first().documentDate.isValid());
    EXPECT_EQ(recent.last().documentNo, "N0");
}
