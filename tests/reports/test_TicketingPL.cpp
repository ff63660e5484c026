/*
 * Checks the data behind the printed ticketing profit and loss statement, from ledger postings and
 * invoice lines to the formatted keys and values that fill the page. Tests set up heads, groups
 * and postings, build the statement for a period, often March 2024, and compare chosen keys as
 * readable strings. Ticketing figures are kept apart from other income and expenses, and the tests
 * pin how the totals are made from both. Others make single database statements fail, or change
 * the ledger after month totals have been stored and check that the figures follow.
 */
#include "TicketPLFixture.h"
#include "core/base/Session.h"
#include "reports/mdlTicketingPL.h"
#include <QLocale>

namespace {

using mdlTicketingPL::BuildTicketingPLPrintData;
using mdlTicketingPL::PrintData;

class TicketingPLTest : public TicketPLTest {
public:
    // An empty scope asks for the full statement. EXPECT is used because GoogleTest's ASSERT
    // cannot stand in a function that returns a value, so after a failure the caller goes on with
    // the empty data and its keys are reported as missing.
    PrintData March(const QString& scope = {}) const
    {
        QString error;
        const PrintData data = BuildTicketingPLPrintData(Day("2024-03-01"), Day("2024-03-31"), scope, &error);
        EXPECT_FALSE(data.IsEmpty()) << error.toStdString();
        return data;
    }
    // The values of these keys, "KEY=value" each.
    static QStringList Pick(const PrintData& data, const QStringList& keys)
    {
        // The result has one entry per requested key, in the order asked, so a failed comparison
        // names the key. A key that is absent also reads differently from one whose value is
        // empty.
        QStringList picked;
        for (const QString& key : keys)
            picked << key + QLatin1Char('=') + (data.Contains(key) ? data.Value(key) : QStringLiteral("<missing>"));
        return picked;
    }
};

} // namespace

TEST_F(TicketingPLTest, TheFullStatementIsWhatTheIncomeAndExpenseHeadsAddUpToWithTicketingApart)
{
    MarchBusiness();
    // Deleting first leaves a single COMPANY_NAME for the tenant, whether or not the set-up had
    // written one. The ampersand in the new name serves the escaping check further down.
    Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'COMPANY_NAME'", {tenant});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'COMPANY_NAME', 'Blue & Co')",
         {tenant});
    const PrintData d = March();
    QStringList keys{"FROM_DATE", "TO_DATE", "PRINT_DATE", "COMPANY_NAME", "BRANCH_NAME", "TICKETING_REVENUE",
                     "TICKETING_COST", "TICKETING_PROFIT", "OTHER_INCOME", "TOTAL_INCOME", "GROSS_PROFIT",
                     "OPERATING_EXPENSES", "COMMISSIONS_PAID", "ADM_PENALTIES", "TOTAL_EXPENSES", "NET_PROFIT",
                     "PROFIT_LOSS_LABEL", "PROFIT_COLOR", "OTHER_INCOME_N", "OPEX_N", "COMMISSIONS_N", "ADM_N",
                     "TOTAL_INCOME_N", "TOTAL_EXPENSES_N", "NET_PROFIT_N", "INCOME_BREAKDOWN_ROWS",
                     "EXPENSE_BREAKDOWN_ROWS"};
    // Each kind adds five keys, which makes 47 with the 27 above. A kind has no plain number for
    // its profit.
    for (const char* kind : {"TICKET", "HOTEL", "CAR", "SERVICE"})
        for (const char* figure : {"_SALES", "_COST", "_PROFIT", "_SALES_N", "_COST_N"})
            keys << QString::fromLatin1(kind) + QString::fromLatin1(figure);
    // Both lists are sorted because the order of keys does not matter here. A key added to the
    // statement or dropped from it has to be changed in this list too.
    keys.sort();
    QStringList got = d.Keys();
    got.sort();
    EXPECT_EQ(got, keys) << "every key, and no other";
    // Sales of the four kinds are 1500 + 350 + 200 + 100 = 2150 and their costs 1700, so gross
    // profit is 450 from ticketing alone. Other income of 700 brings total income to 2850. Costs
    // plus 900 operating expenses, 120 commissions and 200 penalties make 2920, and the net is
    // -70.
    EXPECT_EQ(Pick(d, {"TICKET_SALES", "TICKET_COST", "TICKET_PROFIT", "HOTEL_SALES", "HOTEL_COST", "CAR_SALES",
                       "CAR_COST", "SERVICE_SALES", "SERVICE_COST", "SERVICE_PROFIT", "TICKETING_REVENUE",
                       "TICKETING_COST", "TICKETING_PROFIT", "GROSS_PROFIT", "OTHER_INCOME", "TOTAL_INCOME",
                       "OPERATING_EXPENSES", "COMMISSIONS_PAID", "ADM_PENALTIES", "TOTAL_EXPENSES", "NET_PROFIT",
                       "PROFIT_LOSS_LABEL", "PROFIT_COLOR"}),
              (QStringList{"TICKET_SALES=1,500.00", "TICKET_COST=1,200.00", "TICKET_PROFIT=300.00",
                           "HOTEL_SALES=350.00", "HOTEL_COST=290.00", "CAR_SALES=200.00", "CAR_COST=150.00",
                           "SERVICE_SALES=100.00", "SERVICE_COST=60.00", "SERVICE_PROFIT=40.00",
                           "TICKETING_REVENUE=2,150.00", "TICKETING_COST=1,700.00", "TICKETING_PROFIT=450.00",
                           "GROSS_PROFIT=450.00", "OTHER_INCOME=700.00", "TOTAL_INCOME=2,850.00",
                           "OPERATING_EXPENSES=900.00", "COMMISSIONS_PAID=120.00", "ADM_PENALTIES=200.00",
                           "TOTAL_EXPENSES=2,920.00", "NET_PROFIT=-70.00", "PROFIT_LOSS_LABEL=LOSS",
                           "PROFIT_COLOR=#CC0000"}));
    // Keys ending in _N hold the same amounts as plain numbers, without thousands separators or
    // padded decimals.
    EXPECT_EQ(Pick(d, {"TICKET_SALES_N", "HOTEL_COST_N", "OTHER_INCOME_N", "OPEX_N", "COMMISSIONS_N", "ADM_N",
                       "TOTAL_INCOME_N", "TOTAL_EXPENSES_N", "NET_PROFIT_N"}),
              (QStringList{"TICKET_SALES_N=1500", "HOTEL_COST_N=290", "OTHER_INCOME_N=700", "OPEX_N=900",
                           "COMMISSIONS_N=120", "ADM_N=200", "TOTAL_INCOME_N=2850", "TOTAL_EXPENSES_N=2920",
                           "NET_PROFIT_N=-70"}));
    EXPECT_EQ(mdlTicketingPL::NumberOf(d, "NET_PROFIT_N"), Money("-70"));
    // These values are finished table rows, so the names in them are already escaped, unlike
    // COMPANY_NAME. The amounts add up to the totals above, 470 + 230 = 700 and 620 + 280 = 900,
    // with the larger group first.
    EXPECT_EQ(d.Value("INCOME_BREAKDOWN_ROWS"),
              "<tr><td>Visa &amp; Tours</td><td class='r'>470.00</td></tr>"
              "<tr><td>Sundry</td><td class='r'>230.00</td></tr>");
    EXPECT_EQ(d.Value("EXPENSE_BREAKDOWN_ROWS"),
              "<tr><td>Rent</td><td class='r'>620.00</td></tr>"
              "<tr><td>Office Costs</td><td class='r'>280.00</td></tr>");
    EXPECT_EQ(Pick(d, {"FROM_DATE", "TO_DATE", "COMPANY_NAME", "BRANCH_NAME"}),
              (QStringList{"FROM_DATE=01-Mar-2024", "TO_DATE=31-Mar-2024", "COMPANY_NAME=Blue & Co",
                           "BRANCH_NAME=MAIN BRANCH"}));
    // The values are plain text, escaped once where the page is filled.
    EXPECT_EQ(mdlPrintEngine::FillTemplatePlaceholders("<h1>{{COMPANY_NAME}}</h1>", mdlTicketingPL::kDocType, d),
              "<h1>Blue &amp; Co</h1>");
    // Only the start is compared, which leaves room for more text after the date. The English
    // locale keeps the month name independent of the machine's settings.
    EXPECT_TRUE(d.Value("PRINT_DATE").startsWith(QLocale(QLocale::English).toString(QDate::currentDate(), "dd-MMM-yyyy")));
}

// In this scope other income and operating expenses are 0, while commissions and penalties stay
// in: 2150 - (1700 + 120 + 200) = 130, so the loss of the full statement turns into a profit. The
// scope is matched in any letter case.
TEST_F(TicketingPLTest, TheTicketingScopeLeavesOutTheLedgerFiguresButKeepsItsBreakdowns)
{
    MarchBusiness();
    const PrintData full = March();
    for (const char* scope : {"TICKETING", "ticketing", "Ticketing"}) {
        const PrintData d = March(QString::fromLatin1(scope));
        EXPECT_EQ(Pick(d, {"OTHER_INCOME", "OPERATING_EXPENSES", "TOTAL_INCOME", "TOTAL_EXPENSES", "NET_PROFIT",
                           "PROFIT_LOSS_LABEL", "PROFIT_COLOR", "OPEX_N", "OTHER_INCOME_N"}),
                  (QStringList{"OTHER_INCOME=0.00", "OPERATING_EXPENSES=0.00", "TOTAL_INCOME=2,150.00",
                               "TOTAL_EXPENSES=2,020.00", "NET_PROFIT=130.00", "PROFIT_LOSS_LABEL=PROFIT",
                               "PROFIT_COLOR=#006633", "OPEX_N=0", "OTHER_INCOME_N=0"}))
            << scope;
        // The breakdowns still list the groups behind the 700 and 900, although the totals next to
        // them show 0.00.
        EXPECT_EQ(d.Value("INCOME_BREAKDOWN_ROWS"), full.Value("INCOME_BREAKDOWN_ROWS"));
        EXPECT_EQ(d.Value("EXPENSE_BREAKDOWN_ROWS"), full.Value("EXPENSE_BREAKDOWN_ROWS"));
    }
    EXPECT_EQ(March(QStringLiteral("TICKETS")).Value("OTHER_INCOME"), "700.00") << "any other scope is the full one";
}

// The second pair of dates is reversed and encloses the March postings, yet it gives the same
// zeroes as May, which has none. A net of zero is labelled PROFIT, and branch 0 reads as All
// Branches.
TEST_F(TicketingPLTest, AnEmptyPeriodIsAllZeroAndALossKeepsItsSign)
{
    MarchBusiness();
    gBranchID = 0;
    for (const auto& [from, to] : {std::pair{"2024-05-01", "2024-05-31"}, std::pair{"2024-03-31", "2024-03-01"}}) {
        const PrintData d = BuildTicketingPLPrintData(Day(from), Day(to), {});
        EXPECT_EQ(Pick(d, {"TICKET_SALES", "TOTAL_INCOME", "TOTAL_EXPENSES", "NET_PROFIT", "NET_PROFIT_N",
                           "TOTAL_INCOME_N", "PROFIT_LOSS_LABEL", "PROFIT_COLOR", "INCOME_BREAKDOWN_ROWS",
                           "EXPENSE_BREAKDOWN_ROWS", "BRANCH_NAME"}),
                  (QStringList{"TICKET_SALES=0.00", "TOTAL_INCOME=0.00", "TOTAL_EXPENSES=0.00", "NET_PROFIT=0.00",
                               "NET_PROFIT_N=0", "TOTAL_INCOME_N=0", "PROFIT_LOSS_LABEL=PROFIT",
                               "PROFIT_COLOR=#006633", "INCOME_BREAKDOWN_ROWS=", "EXPENSE_BREAKDOWN_ROWS=",
                               "BRANCH_NAME=All Branches"}))
            << from << " .. " << to;
    }

    // With no income in June this expense is the whole result. The formatted value keeps two
    // decimals, while the plain number drops the trailing zero.
    Post({office, "2024-06-10 10:00:00", "2345.50", "0", "VOUCHER_EXPENSE"});
    const PrintData loss = BuildTicketingPLPrintData(Day("2024-06-01"), Day("2024-06-30"), {});
    EXPECT_EQ(Pick(loss, {"NET_PROFIT", "NET_PROFIT_N", "PROFIT_LOSS_LABEL", "PROFIT_COLOR"}),
              (QStringList{"NET_PROFIT=-2,345.50", "NET_PROFIT_N=-2345.5", "PROFIT_LOSS_LABEL=LOSS",
                           "PROFIT_COLOR=#CC0000"}));
}

// Two separate groups are both named Services, and their heads share one row: 150 + 250 + 900 =
// 1300. With 700 + 70 = 770 for Fares, other income is 2070.
TEST_F(TicketingPLTest, HeadsOfOneGroupNameAddUpAndEveryRowOfAHeadCounts)
{
    const int visas = AddHead(QStringLiteral("Visas"), AddTypedGroup(QStringLiteral("Services"), "INCOME"));
    const int tours = AddHead(QStringLiteral("Tours"), AddTypedGroup(QStringLiteral("Services"), "INCOME"));
    const int fares = AddHead(QStringLiteral("Fares"), AddTypedGroup(QStringLiteral("Fares"), "INCOME"));
    const int travel = AddHead(QStringLiteral("Travel"), AddTypedGroup(QStringLiteral("Travel"), "EXPENSE"));
    Post({visas, "2024-03-02 09:00:00", "0", "150", "VOUCHER_INCOME"});
    Post({tours, "2024-03-03 09:00:00", "0", "250", "VOUCHER_INCOME"});
    Post({tours, "2024-03-04 09:00:00", "0", "900", "TICKET_INV"});
    Post({fares, "2024-03-05 09:00:00", "0", "700", "TICKET_INV"});
    Post({fares, "2024-03-06 09:00:00", "0", "70", "TICKET_SETTLE"});
    // A credit lowers an expense, so with nothing debited the row comes out as -40.00.
    Post({travel, "2024-03-07 09:00:00", "0", "40", "JOURNAL"}); // a credit to an expense only
    const PrintData d = March();
    // Ticket postings to heads that are not the ticketing heads are those heads' income.
    EXPECT_EQ(d.Value("INCOME_BREAKDOWN_ROWS"),
              "<tr><td>Services</td><td class='r'>1,300.00</td></tr><tr><td>Fares</td><td class='r'>770.00</td></tr>");
    EXPECT_EQ(d.Value("EXPENSE_BREAKDOWN_ROWS"), "<tr><td>Travel</td><td class='r'>-40.00</td></tr>");
    EXPECT_EQ(d.Value("OTHER_INCOME"), "2,070.00");
}

// A statement that fails leaves the answer empty with its error, or, where it only asked after the
// months kept, reads the figures from the rows alone: never a part of the answer.
TEST_F(TicketingPLTest, AFailingQueryGivesAnEmptyAnswerNeverAPartOne)
{
    MarchBusiness();
    PrintData whole = March();
    // PRINT_DATE comes from the clock, so it is blanked on both sides; otherwise a statement built
    // a moment later might differ from the first.
    whole.Add(QStringLiteral("PRINT_DATE"), QString());
    int emptied = 0;
    // Each pass lets a different statement fail. The answer must then be empty with an error text,
    // or equal the complete one key by key; a figure that is missing or too small fails the
    // comparison. Three of the six passes end empty.
    for (int statement = 1; statement <= 6; ++statement) {
        gConn.FailNthStatement(statement);
        QString error;
        PrintData d = BuildTicketingPLPrintData(Day("2024-03-01"), Day("2024-03-31"), {}, &error);
        // The failure is switched off right after the build, so it cannot strike a query outside
        // the one under test.
        gConn.FailNthStatement(0);
        if (d.IsEmpty()) {
            ++emptied;
            EXPECT_FALSE(error.isEmpty()) << "statement " << statement;
            continue;
        }
        d.Add(QStringLiteral("PRINT_DATE"), QString());
        EXPECT_EQ(Pick(d, whole.Keys()), Pick(whole, whole.Keys())) << "statement " << statement;
    }
    EXPECT_EQ(emptied, 3) << "the branch, the heads' figures and the lines";
    // Failures come back through the error text only, with no message shown. The build after this
    // line shows that they do not block a later one.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_FALSE(March().IsEmpty());
}

// Each line counts once however often its invoice was posted in March, so HOTEL sales are 300 + 40
// = 340 and not three times that. The CAR line without a supplier and the SERVICE line with a cost
// of -5 both add 0 to the costs.
TEST_F(TicketingPLTest, ALineCountsOnceForItsInvoicesTicketPostingsInThePeriodAndItsCostOnlyWithASupplier)
{
    const int sales = AddCodedHead(QStringLiteral("Ticket Sales"), "INCOME", "TKT_SALES");
    const int posted = AddInvoice("2024-03-05 10:00:00");
    AddLine(posted, QStringLiteral("HOTEL"), "300", "250");
    AddLine(posted, QStringLiteral("HOTEL"), "40", "0");     // no cost paid
    AddLine(posted, QStringLiteral("CAR"), "200", "150");
    // This touches every CAR line present, so it has to run before the April invoice gets its own.
    // That line keeps its cost of 1900, which would show if it were counted.
    Exec("UPDATE tbl_TicketItem SET SupplierPartyID = NULL WHERE ItemType = 'CAR'"); // no supplier, no cost
    AddLine(posted, QStringLiteral("SERVICE"), "70", "-5"); // a negative cost counts none
    AddLine(posted, QStringLiteral("SERVICE"), "600", "500", false, AddTenant("OTHER"));
    // Posted three times in March: each line once.
    for (const char* at : {"2024-03-05 10:00:00", "2024-03-06 10:00:00", "2024-03-31 23:00:00"})
        Post({sales, at, "0", "100", "TICKET_INV", posted});
    const int voucher = AddInvoice("2024-03-05 10:00:00"); // its number is only a voucher's reference
    AddLine(voucher, QStringLiteral("HOTEL"), "1000", "900");
    // The credit of 10 still counts as ticketing revenue because of its head, but a posting of
    // this type does not bring in the invoice's lines.
    Post({sales, "2024-03-07 10:00:00", "0", "10", "VOUCHER_INCOME", voucher});
    const int later = AddInvoice("2024-03-05 10:00:00"); // posted in April
    AddLine(later, QStringLiteral("CAR"), "2000", "1900");
    Post({sales, "2024-04-01 00:00:00", "0", "10", "TICKET_INV", later});
    // Revenue comes from the head's March credits, 3 x 100 + 10 = 310. Ticket sales are what
    // remains after the other kinds, 310 - (340 + 200 + 70) = -300, so they can be negative when
    // lines exceed the postings.
    EXPECT_EQ(Pick(March(), {"HOTEL_SALES", "HOTEL_COST", "CAR_SALES", "CAR_COST", "SERVICE_SALES", "SERVICE_COST",
                             "TICKET_SALES", "TICKETING_REVENUE"}),
              (QStringList{"HOTEL_SALES=340.00", "HOTEL_COST=250.00", "CAR_SALES=200.00", "CAR_COST=0.00",
                           "SERVICE_SALES=70.00", "SERVICE_COST=0.00", "TICKET_SALES=-300.00",
                           "TICKETING_REVENUE=310.00"}));
}

// A long period is read from the months kept and the rows of its first and last months' days
// within it: the figures are the rows', and follow a posting back-dated into a month already kept,
// its change and its removal.
TEST_F(TicketingPLTest, ALongPeriodFromTheMonthsKeptIsWhatItsRowsAddUpTo)
{
    // The period runs from 15 January 2023 to 10 March 2024, so its first and last months are cut.
    // Ticketing gives 100 + 250 - 20 = 330, Tours 400 + 60 = 460 and Rent 300 + 200 = 500, which
    // leaves 290. The 5000 and the 7000 lie one second outside either end.
    const int sales = AddCodedHead(QStringLiteral("Ticket Sales"), "INCOME", "TKT_SALES");
    const int tours = AddHead(QStringLiteral("Tours"), AddTypedGroup(QStringLiteral("Visa & Tours"), "INCOME"));
    const int rent = AddHead(QStringLiteral("Rent"), AddTypedGroup(QStringLiteral("Rent"), "EXPENSE"));
    Post({sales, "2023-01-14 23:59:59", "0", "5000", "TICKET_INV"}); // the day before the period
    Post({sales, "2023-01-15 00:00:00", "0", "100", "TICKET_INV"});
    Post({sales, "2023-07-10 10:00:00", "0", "250", "TICKET_INV"});
    // A debit on an income head lowers it, here by 20.
    Post({sales, "2023-11-30 10:00:00", "20", "0", "JOURNAL"});
    Post({tours, "2023-02-01 10:00:00", "0", "400", "VOUCHER_INCOME"});
    Post({tours, "2024-03-10 23:59:59", "0", "60", "VOUCHER_INCOME"});
    Post({tours, "2024-03-11 00:00:00", "0", "7000", "VOUCHER_INCOME"}); // the day after
    Post({rent, "2023-12-01 00:00:00", "300", "0", "VOUCHER_EXPENSE"});
    Post({rent, "2024-02-29 10:00:00", "200", "0", "VOUCHER_EXPENSE"});
    // Each call builds the statement anew, so the checks below see the ledger as it stands at that
    // moment. Ticketing revenue comes first in the list, which is why they read index 0.
    const auto figures = [this] {
        QString error;
        const PrintData d = BuildTicketingPLPrintData(Day("2023-01-15"), Day("2024-03-10"), {}, &error);
        EXPECT_FALSE(d.IsEmpty()) << error.toStdString();
        return Pick(d, {"TICKETING_REVENUE", "OTHER_INCOME", "OPERATING_EXPENSES", "NET_PROFIT", "INCOME_BREAKDOWN_ROWS"});
    };
    EXPECT_EQ(figures(), (QStringList{"TICKETING_REVENUE=330.00", "OTHER_INCOME=460.00", "OPERATING_EXPENSES=500.00",
                                      "NET_PROFIT=290.00",
                                      "INCOME_BREAKDOWN_ROWS=<tr><td>Visa &amp; Tours</td><td class='r'>460.00</td></tr>"}));
    // July 2023 must already be stored at this point. Without that, the steps below would not show
    // that a stored month follows its rows.
    EXPECT_GT(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ? AND MonthStart = '2023-07-01'"),
                         {tenant})
                  .toInt(),
              0)
        << "the months were kept";

    // The posting falls in the stored July and raises 330 to 375. Changing its credit to 5 gives
    // 335, and removing it leads back to 330.
    const int late = Post({sales, "2023-07-20 10:00:00", "0", "45", "TICKET_INV"});
    EXPECT_EQ(figures().at(0), QStringLiteral("TICKETING_REVENUE=375.00"));
    // The change goes straight to the table, and the test makes no call to refresh the stored
    // month, so the next build has to reflect it without help.
    Exec("UPDATE tbl_Ledger SET Credit = 5 WHERE LedgerID = ?", {late});
    EXPECT_EQ(figures().at(0), QStringLiteral("TICKETING_REVENUE=335.00"));
    Exec("DELETE FROM tbl_Ledger WHERE LedgerID = ?", {late});
    EXPECT_EQ(figures().at(0), QStringLiteral("TICKETING_REVENUE=330.00"));
}
