/*
 * Runs the profit, refund, commission, memo and sales register reports against invoices, lines and
 * memos written straight to the database, and compares the shown rows, the total figures and the
 * CSV text. Each report supplies a Design, which the shared mdlTicketReport::Run turns into a
 * Result for one Filter of dates, party and option. A test first inserts its data, with decoys
 * that must stay out, such as deleted lines, other tenants and dates just past the period. It then
 * runs the design and reads the rows through Shown. Expected figures are worked out by hand from
 * the inserted amounts, so changing one amount means reworking the rows, margins and totals that
 * include it.
 */
#include "TicketFiguresFixture.h"
#include "core/base/Session.h"
#include "reports/mdlADMReport.h"
#include "reports/mdlCommissionReport.h"
#include "reports/mdlProfitReport.h"
#include "reports/mdlRefundReport.h"
#include "reports/mdlSalesRegister.h"

namespace {

class TicketReportTest : public TicketFiguresTest {
public:
    using Design = mdlTicketReport::Design;
    using Filter = mdlTicketReport::Filter;
    using Result = mdlTicketReport::Result;

    // Both days belong to the period, the last one up to 23:59:59. A partyId of 0 sets no party
    // filter. The option's index and text travel together and must name the same choice, as in 3
    // with "VOIDED".
    static Filter March(int optionIndex = 0, const QString& optionText = {}, int partyId = 0)
    {
        return {QDate(2024, 3, 1), QDate(2024, 3, 31), partyId, optionIndex, optionText};
    }
    // Hides the free function of the same name, hence the qualified call inside. A failed run is
    // recorded with its error text but doesn't stop the test, which goes on with whatever the
    // result holds.
    Result Run(const Design& design, const Filter& filter) const
    {
        Result result;
        QString error;
        EXPECT_TRUE(mdlTicketReport::Run(design, filter, &result, &error)) << error.toStdString();
        return result;
    }
    // Takes only the display texts of the rows, so that a whole report can be compared with one
    // nested list, order included.
    static QList<QStringList> Shown(const Result& result)
    {
        QList<QStringList> rows;
        for (const auto& row : result.rows)
            rows << row.shown;
        return rows;
    }
    // Inserts a new row at each call, so calling it twice with one name gives two airlines with
    // different ids. The tests on merged names rely on that.
    int Airline(const char* name) const
    {
        return Insert("INSERT INTO tbl_Airline (TenantID, AirlineName) VALUES (?, ?)", {tenant, QString::fromLatin1(name)},
                      "AirlineID");
    }
    // Tests fill this with designated initializers, which must follow the order of declaration:
    // deleted comes before agent, and agent before commission. Moving a field breaks those calls
    // at compile time.
    struct Line {
        int invoice = 0;
        int airline = 0;
        const char* selling = "0";
        const char* cost = "0";
        const char* profit = "0";
        bool deleted = false;
        int agent = 0;
        const char* commission = "0";
        const char* ticket = "";
        const char* sector = "";
    };
    // An airline of 0 is stored as NULL, while an agent of 0 is stored as 0. The invoice's own
    // amounts aren't touched, so a test that needs header and lines to agree must set both.
    int AddLine(const Line& l) const
    {
        return Insert("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, AirlineID, SellingPrice, SupplierAmount, Profit, "
                      "IsDeleted, AgentPartyID, AgentCommission, TicketNo, Sector) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {tenant, l.invoice, l.airline ? QVariant(l.airline) : QVariant(), Amount(l.selling),
                       Amount(l.cost), Amount(l.profit), l.deleted ? 1 : 0, l.agent, Amount(l.commission),
                       QString::fromLatin1(l.ticket), QString::fromLatin1(l.sector)},
                      "ItemID");
    }
};

} // namespace

TEST(TicketReportMargin, IsProfitOverRevenueToATenthOrADashWithoutRevenue)
{
    struct Case {
        const char* revenue;
        const char* profit;
        const char* margin;
    };
    // The rounding takes halves away from zero: 0.5 of 1000 is 0.05% and shows as 0.1%. Zero and
    // negative revenue both give the dash, so no division by zero or margin with a misleading sign
    // is shown.
    for (const Case& c : {Case{"200", "25", "12.5%"}, Case{"200", "-25", "-12.5%"}, Case{"3", "1", "33.3%"},
                          Case{"1000", "0.5", "0.1%"}, Case{"0", "10", "-"}, Case{"-5", "1", "-"}})
        EXPECT_EQ(mdlProfitReport::Margin(Currency::FromString(QString::fromLatin1(c.revenue)),
                                          Currency::FromString(QString::fromLatin1(c.profit))),
                  c.margin)
            << c.revenue << " " << c.profit;
}

// Customer and month rows count each invoice once, while airline rows are built from its lines.
// Rows are ordered by profit, highest first: 25.00, 0.00, then -20.00.
TEST_F(TicketReportTest, ProfitGroupsLiveInvoicesByCustomerAirlineAndMonth)
{
    const int acme = Party(QStringLiteral("ACME"), {.customer = true});
    const int beta = Party(QStringLiteral("BETA"), {.customer = true});
    const int ek = Airline("EMIRATES");
    const int qr = Airline("QATAR");
    const int sold = AddInvoice({.at = "2024-03-01 00:00:00", .customer = acme, .selling = "200", .cost = "175",
                                 .profit = "25"});
    AddLine({.invoice = sold, .airline = ek, .selling = "120", .cost = "100", .profit = "20"});
    AddLine({.invoice = sold, .airline = qr, .selling = "80", .cost = "75", .profit = "5"});
    // The large profit of 998 makes a deleted line that slips into the sums easy to notice.
    AddLine({.invoice = sold, .airline = ek, .selling = "999", .cost = "1", .profit = "998", .deleted = true});
    const int draft = AddInvoice({.at = "2024-03-31 23:59:59", .customer = beta, .selling = "1100", .cost = "1120",
                                  .profit = "-20", .status = "DRAFT"});
    AddLine({.invoice = draft, .selling = "1100", .cost = "1120", .profit = "-20"});
    // An invoice whose cancelled flag is NULL counts as live. This one has no customer and no
    // lines, so it forms the "(none)" row by customer but is absent by airline.
    AddInvoice({.at = "2024-03-12 10:00:00", .cancelled = QVariant()});
    AddInvoice({.at = "2024-04-01 00:00:00", .customer = acme, .selling = "5000", .profit = "500"});
    // A cancelled invoice with a live line: neither the customer rows nor the airline rows may
    // take it.
    AddLine({.invoice = AddInvoice({.customer = acme, .selling = "700", .profit = "70", .cancelled = 1}), .airline = ek,
             .selling = "700", .profit = "70"});
    const int other = AddTenant("OTHER");
    AddInvoice({.customer = acme, .selling = "800", .profit = "80", .tenantId = other});

    const Design& design = mdlProfitReport::Design();
    Result byCustomer = Run(design, March(0, "Customer"));
    EXPECT_EQ(Shown(byCustomer), (QList<QStringList>{{"ACME", "1", "200.00", "175.00", "25.00", "12.5%"},
                                                     {"(none)", "1", "0.00", "0.00", "0.00", "-"},
                                                     {"BETA", "1", "1,100.00", "1,120.00", "-20.00", "-1.8%"}}));
    EXPECT_EQ(byCustomer.figures.Shown(), (QStringList{"3", "1,300.00", "1,295.00", "5.00"}));
    // The CSV writes amounts without thousands separators, 1100.00 where the screen has 1,100.00.
    // Texts are quoted, the margin among them, and the total line leaves the margin empty.
    EXPECT_EQ(mdlTicketReport::CsvLines(design, byCustomer),
              (QStringList{"Group,Invoices,Revenue,Cost,Profit,Margin %", "\"ACME\",1,200.00,175.00,25.00,\"12.5%\"",
                           "\"(none)\",1,0.00,0.00,0.00,\"-\"", "\"BETA\",1,1100.00,1120.00,-20.00,\"-1.8%\"",
                           "TOTAL,3,1300.00,1295.00,5.00,"}));

    // An invoice with two airlines counts under each; one without a live line under none.
    const Result byAirline = Run(design, March(1, "Airline"));
    EXPECT_EQ(Shown(byAirline), (QList<QStringList>{{"EMIRATES", "1", "120.00", "100.00", "20.00", "16.7%"},
                                                    {"QATAR", "1", "80.00", "75.00", "5.00", "6.3%"},
                                                    {"(none)", "1", "1,100.00", "1,120.00", "-20.00", "-1.8%"}}));
    // This is the sum of the row counts, not of distinct invoices: the ACME invoice counts under
    // both airlines and the draft under "(none)", 2 + 1 = 3.
    EXPECT_EQ(byAirline.figures.count, 3);

    EXPECT_EQ(Shown(Run(design, March(2, "Month"))),
              (QList<QStringList>{{"2024-03", "3", "1,300.00", "1,295.00", "5.00", "0.4%"}}));
    EXPECT_EQ(Shown(Run(design, March(0, "Customer", beta))).size(), 1);

    // A period that ends before it starts is no error: the run succeeds with no rows and zero
    // totals.
    Filter backwards = March();
    std::swap(backwards.from, backwards.to);
    const Result none = Run(design, backwards);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.figures.Shown(), (QStringList{"0", "0.00", "0.00", "0.00"}));
}

// Grouping goes by airline name and not by id, so the two EMIRATES rows must merge without
// counting their shared invoice twice.
TEST_F(TicketReportTest, AirlinesOfOneNameMakeOneRowThatCountsEachInvoiceOnce)
{
    const int ek = Airline("EMIRATES");
    const int ekAgain = Airline("EMIRATES");
    const int qr = Airline("QATAR");
    const int other = AddTenant("OTHER");
    const int foreign = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName) VALUES (?, 'FOREIGN')", {other},
                               "AirlineID");
    // The header's 60 differs on purpose from the lines' 10 + 20 + 30 + 1 + 2 = 63. The airline
    // rows must add up to the lines.
    const int both = AddInvoice({.selling = "60"});
    AddLine({.invoice = both, .airline = ek, .selling = "10", .cost = "8", .profit = "2"});
    AddLine({.invoice = both, .airline = ekAgain, .selling = "20", .cost = "15", .profit = "5"});
    // No airline, an airline of another tenant and one that is gone all fall under "(none)".
    AddLine({.invoice = both, .selling = "30", .cost = "20", .profit = "10"});
    AddLine({.invoice = both, .airline = foreign, .selling = "1", .cost = "1"});
    AddLine({.invoice = both, .airline = 999999, .selling = "2", .cost = "1", .profit = "1"});
    const int one = AddInvoice({.at = "2024-03-20 10:00:00", .selling = "40"});
    AddLine({.invoice = one, .airline = ekAgain, .selling = "40", .cost = "30", .profit = "10"});
    AddLine({.invoice = one, .airline = qr, .selling = "5", .cost = "5"});
    AddLine({.invoice = AddInvoice({.at = "2024-03-21 10:00:00", .cancelled = QVariant()}), .airline = qr,
             .selling = "7", .cost = "4", .profit = "3"});
    AddLine({.invoice = AddInvoice({.at = "2024-04-01 10:00:00"}), .airline = ek, .selling = "9", .profit = "9"});

    const Result byAirline = Run(mdlProfitReport::Design(), March(1, "Airline"));
    // EMIRATES is 10 + 20 + 40 = 70.00 over two invoices. "(none)" gathers 30 + 1 + 2 = 33.00 from
    // a single invoice, so its three lines count as one.
    EXPECT_EQ(Shown(byAirline), (QList<QStringList>{{"EMIRATES", "2", "70.00", "53.00", "17.00", "24.3%"},
                                                    {"(none)", "1", "33.00", "22.00", "11.00", "33.3%"},
                                                    {"QATAR", "2", "12.00", "9.00", "3.00", "25.0%"}}));
    // The count is again the sum over the rows, 2 + 1 + 2 = 5, although only three invoices are in
    // the period.
    EXPECT_EQ(byAirline.figures.Shown(), (QStringList{"5", "115.00", "84.00", "31.00"}));
}

// Every live line of the chosen invoices counts once in its airline's name, from the first moment
// of From to the last second of To, and each invoice once in each name it holds; equal profits
// follow by name.
TEST_F(TicketReportTest, AirlineRowsTakeEachChosenLineOnceWhateverThePeriodAndCustomer)
{
    const int ek = Airline("EMIRATES");
    const int ekAgain = Airline("EMIRATES");
    const int qr = Airline("QATAR");
    const int fz = Airline("FLYDUBAI");
    // An airline that exists but has a NULL name; its line joins the lines without an airline
    // under "(none)".
    const int nameless = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName) VALUES (?, NULL)", {tenant}, "AirlineID");
    const int first = Party(QStringLiteral("FIRST CUSTOMER"), {.customer = true});
    const int second = Party(QStringLiteral("SECOND CUSTOMER"), {.customer = true});
    // Dated at the first second of March and still a draft; both must be included. The closing
    // invoice below does the same for the last second of the month.
    const int opening = AddInvoice({.at = "2024-03-01 00:00:00", .customer = first, .status = "DRAFT"});
    AddLine({.invoice = opening, .airline = ek, .selling = "100", .cost = "80", .profit = "20"});
    AddLine({.invoice = opening, .airline = ekAgain, .selling = "50", .cost = "40", .profit = "10"});
    AddLine({.invoice = opening, .airline = ek, .selling = "999", .cost = "1", .profit = "998", .deleted = true});
    AddLine({.invoice = opening, .airline = qr, .selling = "30", .cost = "20", .profit = "10"});
    AddLine({.invoice = opening, .airline = nameless, .selling = "5", .cost = "5"});
    const int closing = AddInvoice({.at = "2024-03-31 23:59:59", .customer = second, .status = "PAID"});
    AddLine({.invoice = closing, .airline = qr, .selling = "30", .cost = "10", .profit = "20"});
    AddLine({.invoice = closing, .airline = fz, .selling = "40", .cost = "20", .profit = "20"});
    // Outside March by one second, yet it is the only invoice of the "day after" case, which also
    // shows that a period of a single day works.
    AddLine({.invoice = AddInvoice({.at = "2024-04-01 00:00:00"}), .airline = ek, .selling = "1000", .cost = "900",
             .profit = "100"});
    // The last second of February, 29 days long in 2024, so a start taken too early would add
    // 70.00 to QATAR.
    AddLine({.invoice = AddInvoice({.at = "2024-02-29 23:59:59"}), .airline = qr, .selling = "70", .profit = "70"});
    AddLine({.invoice = AddInvoice({.at = "2024-03-15 10:00:00", .cancelled = 1}), .airline = ek, .selling = "80",
             .profit = "80"});
    // The only line is deleted, so this invoice adds neither to FLYDUBAI's amounts nor to its
    // count.
    AddLine({.invoice = AddInvoice({.customer = first}), .airline = fz, .selling = "60", .profit = "60", .deleted = true});
    AddLine({.invoice = AddInvoice({.customer = first}), .selling = "10", .cost = "4", .profit = "6"});

    // All cases read the same data, and only the filter changes. In March EMIRATES and QATAR tie
    // at 30.00 profit and follow by name, as FLYDUBAI and QATAR do at 20.00 for the second
    // customer.
    const struct {
        const char* label;
        Filter filter;
        QList<QStringList> rows;
        QStringList figures;
    } cases[] = {
        {"March",
         March(1, "Airline"),
         {{"EMIRATES", "1", "150.00", "120.00", "30.00", "20.0%"},
          {"QATAR", "2", "60.00", "30.00", "30.00", "50.0%"},
          {"FLYDUBAI", "1", "40.00", "20.00", "20.00", "50.0%"},
          {"(none)", "2", "15.00", "9.00", "6.00", "40.0%"}},
         {"6", "265.00", "179.00", "86.00"}},
        {"March, one customer",
         March(1, "Airline", second),
         {{"FLYDUBAI", "1", "40.00", "20.00", "20.00", "50.0%"}, {"QATAR", "1", "30.00", "10.00", "20.00", "66.7%"}},
         {"2", "70.00", "30.00", "40.00"}},
        {"the day after",
         {QDate(2024, 4, 1), QDate(2024, 4, 1), 0, 1, "Airline"},
         {{"EMIRATES", "1", "1,000.00", "900.00", "100.00", "10.0%"}},
         {"1", "1,000.00", "900.00", "100.00"}},
        {"no invoices", {QDate(2024, 5, 1), QDate(2024, 5, 31), 0, 1, "Airline"}, {}, {"0", "0.00", "0.00", "0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Result result = Run(mdlProfitReport::Design(), c.filter);
        EXPECT_EQ(Shown(result), c.rows);
        EXPECT_EQ(result.figures.Shown(), c.figures);
    }
}

// Two customers called ACME share one row: 100 + 50 = 150.00 over two invoices, with a margin of
// 25 / 150 = 16.7%.
TEST_F(TicketReportTest, CustomersOfOneNameMakeOneRow)
{
    const int acme = Party(QStringLiteral("ACME"), {.customer = true});
    const int acmeAgain = Party(QStringLiteral("ACME"), {.customer = true});
    const int other = AddTenant("OTHER");
    const int foreign = Party(QStringLiteral("FOREIGN"), {.customer = true}, other);
    AddInvoice({.customer = acme, .selling = "100", .cost = "80", .profit = "20"});
    AddInvoice({.customer = acmeAgain, .selling = "50", .cost = "45", .profit = "5"});
    // This invoice belongs to the test's tenant but points at a customer of another one. The name
    // must not show, so the invoice joins the one without a customer: 30 + 10 = 40.00 under
    // "(none)".
    AddInvoice({.customer = foreign, .selling = "30", .cost = "20", .profit = "10"});
    AddInvoice({.selling = "10", .cost = "9", .profit = "1"});

    const Result byCustomer = Run(mdlProfitReport::Design(), March(0, "Customer"));
    EXPECT_EQ(Shown(byCustomer), (QList<QStringList>{{"ACME", "2", "150.00", "125.00", "25.00", "16.7%"},
                                                     {"(none)", "2", "40.00", "29.00", "11.00", "27.5%"}}));
    EXPECT_EQ(byCustomer.figures.Shown(), (QStringList{"4", "190.00", "154.00", "36.00"}));
}

// A refund belongs to the period of its refund date, or of its invoice date while it has none. The
// rows follow the same date, newest first.
TEST_F(TicketReportTest, RefundsShowTheirPayoutModeAndTotalOnlyWhatWasPaidBack)
{
    const int acme = Party(QStringLiteral("ACME \"GOLD\""), {.customer = true});
    // Inserts the cancelled invoice first and then fills in its refund columns. A method or credit
    // note of 0 and a null reference are stored as NULL, which is how a refund without a payout is
    // set up.
    const auto refund = [&](const char* number, const char* at, const char* status, const char* amount,
                            const QVariant& refundedAt, int method, int creditNote, const char* reference) {
        const int id = AddInvoice({.at = QString::fromLatin1(at), .customer = acme, .selling = amount,
                                   .status = QString::fromLatin1(status), .cancelled = 1,
                                   .number = QString::fromLatin1(number)});
        Exec("UPDATE tbl_TicketInvoice SET RefundedAmount = ?, RefundedDate = ?, RefundPaymentMethodID = ?, "
             "CreditNoteID = ?, RefundReferenceNo = ? WHERE InvoiceID = ?",
             {Amount(amount), refundedAt, method ? QVariant(method) : QVariant(),
              creditNote ? QVariant(creditNote) : QVariant(), reference ? QVariant(reference) : QVariant(), id});
    };
    const int transfer = Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, IsActive) "
                                "VALUES (?, 'Bank Transfer', 'Bank', 1)",
                                {tenant}, "PaymentMethodID");
    // Sold in February but refunded in March, so it is listed in March. R5 is the reverse: sold in
    // March, refunded in April.
    refund("R1", "2024-02-10 09:00:00", "REFUNDED", "1500", "2024-03-20 11:00:00", transfer, 0, "BANK-7");
    refund("R2", "2024-03-01 09:00:00", "VOIDED", "300", "2024-03-15 11:00:00", 0, 5, nullptr);
    refund("R3", "2024-03-02 09:00:00", "VOIDED", "0", "2024-03-18 11:00:00", 0, 0, nullptr);
    // With no amount and no refund date, the row shows 0.00 and an empty date and is placed by its
    // invoice date, 5 March.
    refund("R4", "2024-03-05 09:00:00", "VOIDED", nullptr, QVariant(), 0, 0, nullptr);
    refund("R5", "2024-03-01 09:00:00", "REFUNDED", "900", "2024-04-02 11:00:00", 999999, 0, nullptr);
    refund("R6", "2024-03-08 09:00:00", "REFUND_REQUESTED", "0", QVariant(), 0, 0, nullptr);
    // An ordinary invoice that was never cancelled or refunded; the report must not list it.
    AddInvoice({.at = "2024-03-09 09:00:00", .customer = acme, .selling = "50"});

    const Design& design = mdlRefundReport::Design();
    const Result all = Run(design, March());
    const QString customer = QStringLiteral("ACME \"GOLD\"");
    EXPECT_EQ(Shown(all),
              (QList<QStringList>{{"R1", "10/02/2024", customer, "1,500.00", "20/03/2024", "BANK", "BANK-7", "REFUNDED"},
                                  {"R3", "02/03/2024", customer, "0.00", "18/03/2024", "NONE", "", "VOIDED"},
                                  {"R2", "01/03/2024", customer, "300.00", "15/03/2024", "CREDIT NOTE", "", "VOIDED"},
                                  {"R6", "08/03/2024", customer, "0.00", "", "NONE", "", "REFUND_REQUESTED"},
                                  {"R4", "05/03/2024", customer, "0.00", "", "NONE", "", "VOIDED"}}));
    // The total of 1,800.00 splits into R1's 1,500.00, paid by bank, and R2's 300.00, given as a
    // credit note. The other three rows raise the count but add 0.00.
    EXPECT_EQ(all.figures.Shown(), (QStringList{"5", "1,800.00", "1,500.00", "300.00"}));
    const QStringList csv = mdlTicketReport::CsvLines(design, all);
    EXPECT_EQ(csv.first(), "Doc No,Date,Customer,Refund Amt,Refund Date,Mode,Reference,Status");
    // Index 0 is the header, so R1 is at 1. Quotes inside a name are doubled, and the amount stays
    // unquoted.
    EXPECT_EQ(csv.at(1), "\"R1\",\"10/02/2024\",\"ACME \"\"GOLD\"\"\",1500.00,\"20/03/2024\",\"BANK\",\"BANK-7\","
                         "\"REFUNDED\"");
    EXPECT_EQ(csv.at(4), "\"R6\",\"08/03/2024\",\"ACME \"\"GOLD\"\"\",0.00,\"\",\"NONE\",\"\",\"REFUND_REQUESTED\"");
    EXPECT_EQ(csv.last(), ",,TOTAL,1800.00,,,,");

    EXPECT_EQ(Run(design, March(3, "VOIDED")).rows.size(), 3);
    EXPECT_EQ(Run(design, March(2, "REFUND_REQUESTED")).rows.size(), 1);
    // R5 alone. Its payment method id matches no method made here, and the 900.00 still counts in
    // the same figure as R1's bank payout.
    EXPECT_EQ(Run(design, {QDate(2024, 4, 1), QDate(2024, 4, 30)}).figures.Shown(),
              (QStringList{"1", "900.00", "900.00", "0.00"}));
}

// A commission is listed when its line is live, has an agent and an amount other than 0, and its
// invoice isn't cancelled. Draft invoices count too.
TEST_F(TicketReportTest, CommissionsOfLiveLinesCarryTheirRegisterStatus)
{
    const int agent = Party(QStringLiteral("AGENT A"), {.agent = true});
    const int sold = AddInvoice({.at = "2024-03-10 10:00:00", .number = "TI-C1"});
    // The register row is written with an amount of 0 while the report shows 1,250.00 for T1, so
    // the amount comes from the ticket line and only the status from the register.
    const auto commission = [&](int item, const char* status) {
        Insert("INSERT INTO tbl_Commission (TenantID, PartyID, SourceType, SourceID, CommissionAmount, Status) "
               "VALUES (?, ?, 'TICKET_ITEM', ?, 0, ?)",
               {tenant, agent, item, QString::fromLatin1(status)}, "CommissionID");
    };
    commission(AddLine({.invoice = sold, .agent = agent, .commission = "1250", .ticket = "T1", .sector = "DXB-LHR"}),
               "paid");
    // No register row is made for this line, and the report then gives its status as PENDING.
    AddLine({.invoice = sold, .agent = agent, .commission = "50", .ticket = "T2"});
    commission(AddLine({.invoice = sold, .agent = agent, .commission = "30", .ticket = "T3"}), "CANCELLED");
    AddLine({.invoice = sold, .commission = "100", .ticket = "NO AGENT"});
    AddLine({.invoice = sold, .agent = agent, .commission = "0", .ticket = "NO COMMISSION"});
    AddLine({.invoice = sold, .deleted = true, .agent = agent, .commission = "70"});
    const int draft = AddInvoice({.at = "2024-03-12 10:00:00", .status = "DRAFT", .number = "TI-C2"});
    // The agent id matches no party made here. The line is kept, with an empty agent name.
    AddLine({.invoice = draft, .agent = 999999, .commission = "20", .ticket = "T9"});
    AddLine({.invoice = AddInvoice({.at = "2024-03-11 10:00:00", .cancelled = 1}), .agent = agent,
             .commission = "500"});

    const Design& design = mdlCommissionReport::Design();
    const Result all = Run(design, March());
    // The newer invoice comes first, and the lines of one invoice keep the order in which they
    // were added. The status stored as "paid" is shown in capitals.
    EXPECT_EQ(Shown(all), (QList<QStringList>{{"TI-C2", "12/03/2024", "", "T9", "", "20.00", "PENDING"},
                                              {"TI-C1", "10/03/2024", "AGENT A", "T1", "DXB-LHR", "1,250.00", "PAID"},
                                              {"TI-C1", "10/03/2024", "AGENT A", "T2", "", "50.00", "PENDING"},
                                              {"TI-C1", "10/03/2024", "AGENT A", "T3", "", "30.00", "CANCELLED"}}));
    // The third figure is whatever isn't paid, 20 + 50 + 30 = 100.00, so it includes the cancelled
    // T3. With the paid 1,250.00 it makes up the total of 1,350.00.
    EXPECT_EQ(all.figures.Shown(), (QStringList{"4", "1,350.00", "100.00", "1,250.00"}));
    const QStringList csv = mdlTicketReport::CsvLines(design, all);
    EXPECT_EQ(csv.at(2), "\"TI-C1\",\"10/03/2024\",\"AGENT A\",\"T1\",\"DXB-LHR\",1250.00,\"PAID\"");
    EXPECT_EQ(csv.last(), ",,,,TOTAL,1350.00,");

    // The filter matches the single status: T9 and T2 are found, while the cancelled T3 is not.
    EXPECT_EQ(Run(design, March(1, "PENDING")).rows.size(), 2);
    EXPECT_EQ(Run(design, March(2, "PAID")).figures.Shown(), (QStringList{"1", "1,250.00", "0.00", "1,250.00"}));
    EXPECT_EQ(Run(design, March(0, {}, agent)).rows.size(), 3);
}

TEST_F(TicketReportTest, MemosTotalByTypeWithTheNetDebit)
{
    const int supplier = Party(QStringLiteral("GSA"), {.supplier = true});
    const int ek = Airline("EMIRATES");
    const int sold = AddInvoice({});
    const int item = AddLine({.invoice = sold, .ticket = "1761"});
    // The reference is built from the date, so each memo needs a date of its own to be told apart.
    // An unlinked memo has NULL for airline, supplier and ticket, and must still be listed, with
    // blanks.
    const auto memo = [&](const QVariant& type, const char* amount, const char* status, const char* date, bool linked) {
        Insert("INSERT INTO tbl_TicketADM (TenantID, ADMType, RefNumber, Amount, Status, ADMDate, AirlineID, "
               "SupplierPartyID, TicketItemID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {tenant, type, QStringLiteral("M-%1").arg(QString::fromLatin1(date)), Amount(amount),
                QString::fromLatin1(status), QString::fromLatin1(date), linked ? QVariant(ek) : QVariant(),
                linked ? QVariant(supplier) : QVariant(), linked ? QVariant(item) : QVariant()},
               "ADMID");
    };
    memo(QStringLiteral("ADM"), "1300", "PAID", "2024-03-31", true);
    memo(QStringLiteral("ACM"), "1500", "OPEN", "2024-03-20", false);
    // A memo with a NULL type is shown as ADM and counted among the debits.
    memo(QVariant(), "100", "OPEN", "2024-03-10", false);
    memo(QString(""), "40", "OPEN", "2024-03-09", false);
    memo(QStringLiteral("XYZ"), "10", "OPEN", "2024-03-08", false);
    memo(QStringLiteral("ADM"), "999", "OPEN", "2024-04-01", true);

    const Design& design = mdlADMReport::Design();
    const Result all = Run(design, March());
    EXPECT_EQ(Shown(all),
              (QList<QStringList>{{"M-2024-03-31", "31/03/2024", "ADM", "EMIRATES", "GSA", "1761", "1,300.00", "PAID"},
                                  {"M-2024-03-20", "20/03/2024", "ACM", "", "", "", "1,500.00", "OPEN"},
                                  {"M-2024-03-10", "10/03/2024", "ADM", "", "", "", "100.00", "OPEN"},
                                  {"M-2024-03-09", "09/03/2024", "", "", "", "", "40.00", "OPEN"},
                                  {"M-2024-03-08", "08/03/2024", "XYZ", "", "", "", "10.00", "OPEN"}}));
    // Debits are 1300 + 100 = 1,400.00. Every memo not taken as ADM goes to the credits, 1500 + 40
    // + 10 = 1,550.00, and the net is debits less credits, -150.00.
    EXPECT_EQ(all.figures.Shown(), (QStringList{"5", "1,400.00", "1,550.00", "-150.00"}));
    const QStringList csv = mdlTicketReport::CsvLines(design, all);
    EXPECT_EQ(csv.at(1), "\"M-2024-03-31\",\"31/03/2024\",\"ADM\",\"EMIRATES\",\"GSA\",\"1761\",1300.00,\"PAID\"");
    // The amount on the total line is the debit total, not the sum of the column above it.
    EXPECT_EQ(csv.last(), ",,,,,TOTAL,1400.00,");

    EXPECT_EQ(Run(design, March(2, "ACM")).figures.Shown(), (QStringList{"1", "0.00", "1,500.00", "-1,500.00"}));
    // The filter compares the stored type, so the memo with a NULL type isn't found here although
    // its row shows ADM.
    EXPECT_EQ(Run(design, March(1, "ADM")).rows.size(), 1);
    EXPECT_EQ(Run(design, March(0, {}, supplier)).rows.size(), 1);
}

TEST_F(TicketReportTest, SalesRegisterListsInvoicesNewestFirstWithTheirLiveLines)
{
    const int acme = Party(QStringLiteral("ACME"), {.customer = true});
    const int sold = AddInvoice({.at = "2024-03-10 10:00:00", .customer = acme, .selling = "200", .cost = "150",
                                 .profit = "50", .number = "TI-1"});
    AddLine({.invoice = sold});
    AddLine({.invoice = sold});
    AddLine({.invoice = sold, .deleted = true});
    // Same date and time as TI-1, so the order of the two rests on the tie rule: the invoice added
    // later comes first.
    AddInvoice({.at = "2024-03-10 10:00:00", .selling = "80", .cost = "90", .profit = "-10", .status = "DRAFT",
                .number = "TI-2"});
    AddLine({.invoice = AddInvoice({.at = "2024-03-05 09:00:00", .customer = acme, .selling = "300", .cost = "250",
                                    .profit = "50", .status = "REFUNDED", .cancelled = 1, .number = "TI-3"})});
    // Has a NULL cancelled flag, no lines and no revenue: it is listed with 0 lines and a dash for
    // the margin.
    AddInvoice({.at = "2024-03-31 23:59:59", .customer = acme, .selling = "0", .status = "PAID",
                .cancelled = QVariant(), .number = "TI-4"});
    AddInvoice({.at = "2024-04-01 00:00:00", .selling = "999", .number = "TI-5"});
    AddInvoice({.selling = "999", .number = "TI-6", .tenantId = AddTenant("OTHER")});

    const Design& design = mdlSalesRegister::Design();
    const Result all = Run(design, March(0, "-- All Status --"));
    // Every invoice is listed; the totals are the sales that stand, as the profit report's.
    EXPECT_EQ(Shown(all),
              (QList<QStringList>{{"TI-4", "31/03/2024", "ACME", "0", "0.00", "0.00", "0.00", "-", "PAID"},
                                  {"TI-2", "10/03/2024", "", "0", "80.00", "90.00", "-10.00", "-12.5%", "DRAFT"},
                                  {"TI-1", "10/03/2024", "ACME", "2", "200.00", "150.00", "50.00", "25.0%", "SOLD"},
                                  {"TI-3", "05/03/2024", "ACME", "1", "300.00", "250.00", "50.00", "16.7%", "REFUNDED"}}));
    // The count covers all four listed invoices, but the amounts are TI-1's alone: the draft TI-2
    // and the cancelled TI-3 are left out, and TI-4 adds zero.
    EXPECT_EQ(all.figures.Shown(), (QStringList{"4", "200.00", "150.00", "50.00"}));
    // The 4 on the total line is the number of invoices; the line counts above it add up to 3.
    EXPECT_EQ(mdlTicketReport::CsvLines(design, all).last(), ",,TOTAL,4,200.00,150.00,50.00,,");

    // The cancelled statuses show their cancelled invoices; the others leave them out.
    EXPECT_EQ(Shown(Run(design, March(4, "REFUNDED"))),
              (QList<QStringList>{{"TI-3", "05/03/2024", "ACME", "1", "300.00", "250.00", "50.00", "16.7%", "REFUNDED"}}));
    EXPECT_TRUE(Run(design, March(5, "VOIDED")).rows.isEmpty());
    EXPECT_EQ(Run(design, March(2, "SOLD")).figures.Shown(), (QStringList{"1", "200.00", "150.00", "50.00"}));
    // The customer filter keeps TI-4, TI-1 and TI-3, and the cancelled TI-3 again counts as a row
    // without adding to the amounts.
    EXPECT_EQ(Run(design, March(0, "-- All Status --", acme)).figures.Shown(),
              (QStringList{"3", "200.00", "150.00", "50.00"}));
}

// More rows than a screen's first read: every row comes once, in order, with totals of them all.
TEST_F(TicketReportTest, LongRegistersShowEveryRowInOrder)
{
    const int agent = Party(QStringLiteral("AGENT A"), {.agent = true});
    constexpr int kInvoices = 260;
    // Spreads the invoices over days 1 to 28, so they stay inside March and each day gets nine or
    // ten of them. Many rows then share a date, which puts the tie rule to work.
    const auto day = [](int n) { return 1 + n % 28; };
    QList<int> order;
    for (int n = 0; n < kInvoices; ++n) {
        const int invoice = AddInvoice({.at = Stamp(QDate(2024, 3, day(n))), .selling = "10", .cost = "7", .profit = "3",
                                        .number = QStringLiteral("TI-%1").arg(n)});
        AddLine({.invoice = invoice, .agent = agent, .commission = "2", .ticket = "T"});
        AddLine({.invoice = invoice, .agent = agent, .commission = "1", .ticket = "U"});
        order << n;
    }
    // The newest day first, and within a day the later invoice first.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return day(a) != day(b) ? day(a) > day(b) : a > b; });
    QStringList expected;
    for (int n : order)
        expected << QStringLiteral("TI-%1").arg(n);

    const Result sales = Run(mdlSalesRegister::Design(), March(0, "-- All Status --"));
    // Keep this ahead of the loop, which reads the rows from the top. The last row is TI-0, the
    // earliest invoice of 1 March, while the first is TI-251 of 28 March.
    EXPECT_EQ(sales.rows.at(kInvoices - 1).shown.first(), expected.last()); // read before the rows above it
    QStringList shownNumbers;
    for (const auto& row : sales.rows)
        shownNumbers << row.shown.first();
    EXPECT_EQ(shownNumbers, expected);
    // The totals cover all 260 invoices: 260 x 10, 260 x 7 and 260 x 3.
    EXPECT_EQ(sales.figures.Shown(), (QStringList{"260", "2,600.00", "1,820.00", "780.00"}));

    const Result commissions = Run(mdlCommissionReport::Design(), March());
    QStringList commissionRows;
    for (const auto& row : commissions.rows)
        commissionRows << row.shown.at(0) + row.shown.at(3);
    QStringList expectedCommissions;
    // Invoices run from newest to oldest, but inside each one ticket T stays ahead of U, as the
    // lines were added.
    for (const QString& number : expected)
        expectedCommissions << number + QStringLiteral("T") << number + QStringLiteral("U");
    EXPECT_EQ(commissionRows, expectedCommissions);
    // Two lines for each invoice make 520 rows, and 260 x (2 + 1) = 780.00. None has a register
    // row, so all of it is unpaid.
    EXPECT_EQ(commissions.figures.Shown(), (QStringList{"520", "780.00", "780.00", "0.00"}));
}
