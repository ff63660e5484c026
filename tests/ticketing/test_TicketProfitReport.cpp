/*
 * Checks the ticket profit report from stored lines to screen, CSV file and windowed reading,
 * against sums worked out by hand. Each database test inserts invoices and lines through one
 * helper, runs the report over a fixed period and compares its groups as joined text, so name,
 * count, amounts and order are checked at once. The screen tests drive the real form and depend on
 * two helpers that change shared state while they live: a desktop handler for folder links and a
 * hold on the database read. The windowed tests read the same data whole and in pieces, and expect
 * equal rows and labels. The rows must be inserted before a report is opened, since a report shows
 * what was stored when it was read.
 */
#include "RunOnceFixture.h"
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "core/db/mdlDB.h"
#include "reports/mdlTicketGroupWindows.h"
#include "reports/mdlTicketProfitReport.h"
#include "schema/mdlKeptSumTriggers.h"
#include "services/mdlCsvExport.h"
#include "widgets/TextRowsModel.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

using mdlTicketProfitReport::GroupBy;

// Takes the folders the screen opens through the desktop.
class ProfitFolderCatcher : public QObject {
    Q_OBJECT
public:
    // The handler is registered for the whole process and calls the slot by its name as text, so
    // renaming Open or taking it out of the slots breaks it at run time, not at compile time.
    ProfitFolderCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // Without this, a later link to a file would be sent to an object that is already gone.
    ~ProfitFolderCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

// Holds the next read of the tickets' lines until Release(): on SQLite the statement itself
// waits (at most a few seconds), on PostgreSQL another session's lock on the lines does.
class LinesReadHold {
public:
    // A SQLite handle decides which way to hold. The progress handler belongs to the connection,
    // so it delays whatever statement runs there next, not only one that reads lines; create the
    // hold just before the read that is to wait.
    LinesReadHold()
    {
        if (sqlite3* handle = gConn.SqliteHandle()) {
            m_sqlite = handle;
            // An interval of 1 asks for a call about every virtual machine instruction, so even a
            // tiny read over one line reaches the wait.
            sqlite3_progress_handler(handle, 1, &LinesReadHold::Wait, this);
            return;
        }
        // The lock needs a session of its own, because a session is never blocked by its own
        // locks. It lasts as long as the transaction begun here, and the access exclusive mode is
        // the one that makes even a plain SELECT wait.
        EXPECT_TRUE(m_locker.Open(gConn.Settings()));
        m_locker.BeginTrans();
        EXPECT_TRUE(m_locker.Execute(QStringLiteral("LOCK TABLE tbl_TicketItem IN ACCESS EXCLUSIVE MODE")));
    }
    // The handler holds a pointer to this object, so it is removed before the members go. The
    // release then covers a test that leaves early, when the other session would still keep the
    // table locked.
    ~LinesReadHold()
    {
        if (m_sqlite)
            sqlite3_progress_handler(m_sqlite, 0, nullptr, nullptr);
        Release();
    }
    // May be called more than once: the timer calls it and the destructor calls it again. The flag
    // ends the SQLite wait, and the commit, made only while a transaction is open, drops the
    // PostgreSQL lock.
    void Release()
    {
        m_released = true;
        if (m_locker.TransactionDepth() > 0)
            m_locker.CommitTrans();
    }

private:
    // Runs on the thread that executes the statement. It sleeps in steps of 1 ms, at most 3000 of
    // them, so a forgotten release costs some seconds and not a hung test. It returns 0 because
    // any other value would make SQLite interrupt the statement.
    static int Wait(void* self)
    {
        auto* hold = static_cast<LinesReadHold*>(self);
        for (int waited = 0; !hold->m_released && waited < 3000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        hold->m_released = true; // once timed out, the rest of the statement runs unheld
        return 0;
    }

    sqlite3* m_sqlite = nullptr;
    db::Connection m_locker;
    // Atomic because the screen's thread may set it while the reading thread polls it in Wait. It
    // is not set back, so one object holds only once.
    std::atomic<bool> m_released{false};
};

class ProfitReportTest : public TicketScreenTest {
protected:
    void SetUp() override
    {
        TicketScreenTest::SetUp();
        Grant({QStringLiteral("TICKET_REPORT_VIEW")});
        // The report reads the lines as stored, however an older program kept their numbers.
        RunOnceFixture::KeepTicketNumbersAsTyped();
    }

public:
    // Tests fill this both by position and by field name, and named initializers must follow the
    // declared order. Moving a field therefore breaks callers or, between fields of one type,
    // silently swaps their values. Amounts are text, so they reach the database as written and not
    // through a binary fraction.
    struct LineSpec {
        const char* ticketNo; // nullptr: none
        int customer;
        int agent; // 0: none
        const char* selling;
        const char* cost;
        // Stored as given and not derived from selling and cost. Several tests use figures that do
        // not add up, such as 100, 60 and 30, and expect the report to sum the stored profit.
        const char* profit;
        const char* status = "SOLD";
        const char* date = "2026-03-05 18:00:00";
        bool deleted = false;
        int supplierId = 0; // 0: the fixture's
        int airlineId = 0;  // 0: the fixture's
        const char* pax = "DOE"; // nullptr: none
        // When an invoice is given, the customer, status and date of this spec are not used,
        // because they are written only with a new invoice.
        int invoice = 0;         // 0: an invoice of its own, of the date and status above
    };
    // The line's invoice.
    int AddLine(const LineSpec& s) const
    {
        // A new invoice for each line is the default, so a status or date touches that line alone.
        // Passing the id returned by an earlier call puts several lines on one invoice.
        const int invoice = s.invoice ? s.invoice
                                      : Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, DocumentDate, CustomerPartyID, "
                                               "Status) VALUES (?, 'INV', ?, ?, ?)",
                                               {tenant, QString::fromLatin1(s.date), s.customer, QString::fromLatin1(s.status)},
                                               "InvoiceID");
        // The commission is fixed at 1 for every line, so a group's commission equals its number
        // of lines. Missing ticket, passenger or agent is bound as NULL, which differs from an
        // empty text.
        Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, TicketNo, PaxName, SupplierPartyID, AgentPartyID, AirlineID, "
               "SellingPrice, SupplierAmount, AgentCommission, Profit, IsDeleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
               {invoice, tenant, s.ticketNo ? QVariant(QString::fromLatin1(s.ticketNo)) : QVariant(),
                s.pax ? QVariant(QString::fromLatin1(s.pax)) : QVariant(),
                s.supplierId ? s.supplierId : supplier, s.agent ? QVariant(s.agent) : QVariant(),
                s.airlineId ? s.airlineId : airline, QString::fromLatin1(s.selling), QString::fromLatin1(s.cost),
                QString::fromLatin1(s.profit), s.deleted ? 1 : 0},
               "ItemID");
        return invoice;
    }
    // The period is 1 to 5 March 2026, and the default line date of 5 March 18:00 checks that the
    // last day counts in full. On failure the expectation is recorded with the error text and the
    // report is still returned, so the caller's comparisons run too.
    static mdlTicketProfitReport::Report Generate(GroupBy groupBy, const QString& status = QStringLiteral("ACTIVE (SOLD/PAID)"))
    {
        mdlTicketProfitReport::Report report;
        QString error;
        EXPECT_TRUE(mdlTicketProfitReport::Generate({.groupBy = groupBy, .from = QDate(2026, 3, 1), .to = QDate(2026, 3, 5),
                                                     .status = status},
                                                    &report, &error))
            << error.toStdString();
        return report;
    }
    // Writes each group as name, count, selling, profit and margin in the report's own order, so
    // comparing the lists checks the sorting as well. Cost and commission are left out here and
    // need their own checks.
    static QStringList Cells(const mdlTicketProfitReport::Report& report)
    {
        QStringList cells;
        for (const auto& g : report.groups)
            cells << QStringLiteral("%1|%2|%3|%4|%5").arg(g.name).arg(g.count).arg(g.selling.Format(), g.profit.Format(),
                                                                                      g.MarginText());
        return cells;
    }
};

TEST_F(ProfitReportTest, GroupsCarryTheirSumsAndMargins)
{
    const int twin = AddParty(QStringLiteral("ACME TRAVELLER")); // same name: one group
    AddLine({"T-1", customer, agent, "1000", "800", "200"});
    AddLine({"T-2", twin, 0, "250", "250", "0"});
    AddLine({nullptr, customer, 0, "0", "50", "-50"});
    AddLine({"T-3", customer, agent, "200", "225", "-25", "PAID"});
    AddLine({"T-4", customer, agent, "999", "1", "998", "DRAFT"});
    AddLine({"T-5", customer, agent, "999", "1", "998", "SOLD", "2026-03-06 00:00:00"}); // after the period

    const auto byCustomer = Generate(GroupBy::Customer);
    // Four lines count: selling 1000 + 250 + 0 + 200 = 1450 and profit 200 + 0 - 50 - 25 = 125,
    // which gives 8.62%. The draft and the line of 6 March at midnight stay out; either would add
    // 998 to the profit. The label shows the same margin with one decimal.
    EXPECT_EQ(Cells(byCustomer), QStringList{QStringLiteral("ACME TRAVELLER|4|1,450.00|125.00|8.62%")});
    EXPECT_EQ(mdlTicketProfitReport::ProfitText(byCustomer), QStringLiteral("Profit: 125.00 (8.6%)"));
    EXPECT_EQ(mdlTicketProfitReport::RecordsText(byCustomer), QStringLiteral("1 CUSTOMER group(s)"));

    // The agent's lines are T-1 and T-3: 175 of 1200 is 14.58%. Lines without an agent are
    // gathered under a name of their own and not dropped, so the groups still add up to 1450 and
    // 125.
    EXPECT_EQ(Cells(Generate(GroupBy::Agent)),
              (QStringList{QStringLiteral("SUB AGENT|2|1,200.00|175.00|14.58%"), QStringLiteral("(No Agent)|2|250.00|-50.00|-20.00%")}));
    // The line without a ticket number is shown as a dash. Its selling is zero, so no margin can
    // be divided out and the margin is a dash too, although the line lost 50.
    EXPECT_EQ(Cells(Generate(GroupBy::Ticket)),
              (QStringList{QStringLiteral("T-1 - DOE|1|1,000.00|200.00|20.00%"), QStringLiteral("T-2 - DOE|1|250.00|0.00|0.00%"),
                           QStringLiteral("T-3 - DOE|1|200.00|-25.00|-12.50%"), QStringLiteral("-|1|0.00|-50.00|-")}));
}

// Whatever the grouping, every live line of the period and status lands in one group, the groups
// come largest profit first (ties by name, letters' case kept apart), and the number of groups, the
// totals and the CSV lines agree with them.
TEST_F(ProfitReportTest, EveryGroupingSumsTheSameLinesIntoItsGroups)
{
    const int twin = AddParty(QStringLiteral("ACME TRAVELLER"));
    const int second = AddParty(QStringLiteral("SECOND SUPPLIER"));
    const int qatar = AddAirline(QStringLiteral("QATAR"));
    AddLine({"T-1", customer, agent, "1000", "800", "200"});
    AddLine({"T-1", customer, agent, "100", "90", "10"}); // the same ticket: one group
    AddLine({"t-1", customer, 0, "40", "40", "0"});       // another ticket, by its case
    AddLine({"T-2", twin, 0, "250", "250", "0"});
    AddLine({nullptr, customer, 0, "0", "50", "-50"});
    AddLine({nullptr, customer, 0, "10", "5", "5"}); // lines without a ticket make one group
    AddLine({.ticketNo = "T-3", .customer = customer, .agent = agent, .selling = "200", .cost = "225", .profit = "-25",
             .status = "PAID", .supplierId = second, .airlineId = qatar});
    AddLine({"T-4", customer, agent, "999", "1", "998", "DRAFT"});
    AddLine({"T-5", customer, agent, "999", "1", "998", "SOLD", "2026-03-05 10:00:00", true});

    // In all five groupings the groups must add up to seven lines, 1,600.00 selling and 140.00
    // profit. T-2 and t-1 both have a profit of 0.00; T-2 was added later and also comes first by
    // name, so its place here fits either way of breaking the tie.
    const struct {
        GroupBy groupBy;
        QStringList cells; // in the report's order
        const char* records;
    } cases[] = {
        {GroupBy::Ticket,
         {"T-1 - DOE|2|1,100.00|210.00|19.09%", "T-2 - DOE|1|250.00|0.00|0.00%", "t-1 - DOE|1|40.00|0.00|0.00%",
          "T-3 - DOE|1|200.00|-25.00|-12.50%", "-|2|10.00|-45.00|-450.00%"},
         "5 TICKET group(s)"},
        {GroupBy::Customer, {"ACME TRAVELLER|7|1,600.00|140.00|8.75%"}, "1 CUSTOMER group(s)"},
        {GroupBy::Supplier, {"SKY CONSOLIDATOR|6|1,400.00|165.00|11.79%", "SECOND SUPPLIER|1|200.00|-25.00|-12.50%"},
         "2 SUPPLIER group(s)"},
        {GroupBy::Agent, {"SUB AGENT|3|1,300.00|185.00|14.23%", "(No Agent)|4|300.00|-45.00|-15.00%"}, "2 AGENT group(s)"},
        {GroupBy::Airline, {"EMIRATES|6|1,400.00|165.00|11.79%", "QATAR|1|200.00|-25.00|-12.50%"}, "2 AIRLINE group(s)"},
    };
    for (const auto& c : cases) {
        // The enum value is used as an index, so the list of choices must keep the order of the
        // enum for the trace to name the right grouping.
        SCOPED_TRACE(mdlTicketProfitReport::GroupByChoices().at(static_cast<int>(c.groupBy)).toStdString());
        const auto report = Generate(c.groupBy);
        EXPECT_EQ(Cells(report), c.cells);
        EXPECT_EQ(mdlTicketProfitReport::RecordsText(report), QString::fromLatin1(c.records));
        EXPECT_EQ(mdlTicketProfitReport::SellingText(report), QStringLiteral("Selling: 1,600.00"));
        EXPECT_EQ(mdlTicketProfitReport::CostText(report), QStringLiteral("Cost: 1,460.00"));
        // 140 of 1600 is exactly 8.75%, which the groups show with two decimals and this label
        // rounds up to 8.8%.
        EXPECT_EQ(mdlTicketProfitReport::ProfitText(report), QStringLiteral("Profit: 140.00 (8.8%)"));
        const QStringList csv = mdlTicketProfitReport::CsvLines(report);
        // One heading line comes before the groups. This is an assertion because the loop below
        // reads line row + 1 and would run past the end of a shorter list.
        ASSERT_EQ(csv.size(), c.cells.size() + 1);
        // The expected name is the text before the first bar of the cell, passed through the
        // export's own quoting. A group name that itself held a bar would be cut short here.
        for (int row = 0; row < c.cells.size(); ++row)
            EXPECT_TRUE(csv.at(row + 1).startsWith(mdlCsvExport::TextField(c.cells.at(row).section(QLatin1Char('|'), 0, 0))
                                                   + QLatin1Char(',')))
                << csv.at(row + 1).toStdString();
    }
}

// A ticket group is its shown text: pairs of ticket and passenger that read the same are one group
// (a missing passenger reads as an empty one), and groups of equal profit follow newest line first.
TEST_F(ProfitReportTest, TicketGroupsAreTheirShownTextsOrderedByProfitThenNewestLine)
{
    // The cost is always 0 because neither the cells nor the labels compared below contain it. The
    // order of the calls matters: it decides which line is the newest when profits tie.
    const auto line = [this](const char* ticketNo, const char* pax, const char* selling, const char* profit) {
        AddLine({.ticketNo = ticketNo, .customer = customer, .agent = 0, .selling = selling, .cost = "0", .profit = profit,
                 .pax = pax});
    };
    line("x", "", "30", "15");
    line("A - B", "C", "100", "10");
    line(nullptr, "Q", "5", "-1");
    line("X", nullptr, "10", "7");
    line("B", "Z", "40", "20");
    line("A", "B - C", "50", "5");
    line("X", "", "10", "8");
    line(nullptr, "R", "5", "2");

    const auto report = Generate(GroupBy::Ticket);
    // Three groups reach 15.00: X with 7 + 8, whose newest line is the seventh, A - B - C with 10
    // + 5, newest the sixth, and x alone with the first line. So they follow in that order, and x
    // stays apart from X by its case. The two lines without a ticket share the dash though their
    // passengers differ: -1 + 2 = 1.00.
    EXPECT_EQ(Cells(report), (QStringList{QStringLiteral("B - Z|1|40.00|20.00|50.00%"), QStringLiteral("X - |2|20.00|15.00|75.00%"),
                                          QStringLiteral("A - B - C|2|150.00|15.00|10.00%"), QStringLiteral("x - |1|30.00|15.00|50.00%"),
                                          QStringLiteral("-|2|10.00|1.00|10.00%")}));
    EXPECT_EQ(mdlTicketProfitReport::RecordsText(report), QStringLiteral("5 TICKET group(s)"));
    EXPECT_EQ(mdlTicketProfitReport::SellingText(report), QStringLiteral("Selling: 250.00"));
    EXPECT_EQ(mdlTicketProfitReport::ProfitText(report), QStringLiteral("Profit: 66.00 (26.4%)"));
}

// An invoice's lines of other suppliers, agents and airlines, with or without a deleted mark, each
// count in their own group; ids that share a name make one group, and the status is the invoice's.
TEST_F(ProfitReportTest, TheLinesOfOneInvoiceCountEachInTheirOwnGroups)
{
    const int second = AddParty(QStringLiteral("SECOND SUPPLIER"));
    // A second party with the name of the fixture's supplier, so that two different ids must meet
    // in one group.
    const int namesake = AddParty(QStringLiteral("SKY CONSOLIDATOR"));
    const int qatar = AddAirline(QStringLiteral("QATAR"));
    // This id is passed to the next three lines, which makes them share the SOLD invoice. T-5 gets
    // an invoice of its own and is the only voided line.
    const int invoice = AddLine({"T-1", customer, agent, "100", "80", "20"});
    AddLine({.ticketNo = "T-2", .customer = customer, .agent = 0, .selling = "50", .cost = "45", .profit = "5",
             .supplierId = second, .airlineId = qatar, .invoice = invoice});
    AddLine({.ticketNo = "T-3", .customer = customer, .agent = agent, .selling = "30", .cost = "20", .profit = "10",
             .supplierId = namesake, .airlineId = qatar, .invoice = invoice});
    AddLine({.ticketNo = "T-4", .customer = customer, .agent = agent, .selling = "999", .cost = "1", .profit = "998",
             .deleted = true, .supplierId = second, .invoice = invoice});
    AddLine({.ticketNo = "T-5", .customer = customer, .agent = 0, .selling = "70", .cost = "60", .profit = "10",
             .status = "VOIDED", .supplierId = second});
    // The insert helper can only write 0 or 1, so the missing mark is set afterwards. Such a line
    // must count as live.
    Exec("UPDATE tbl_TicketItem SET IsDeleted = NULL WHERE TicketNo = 'T-2'");

    // For active suppliers, T-1 and T-3 join by name: 100 + 30 = 130 and 20 + 10 = 30, or 23.08%.
    // With ALL the voided T-5 joins T-2: 50 + 70 = 120 and 5 + 10 = 15, or 12.50%. The deleted T-4
    // would add 998 of profit and must not show in any case.
    const struct {
        GroupBy groupBy;
        const char* status;
        QStringList cells;
    } cases[] = {
        {GroupBy::Supplier, "ACTIVE (SOLD/PAID)", {"SKY CONSOLIDATOR|2|130.00|30.00|23.08%", "SECOND SUPPLIER|1|50.00|5.00|10.00%"}},
        {GroupBy::Supplier, "ALL", {"SKY CONSOLIDATOR|2|130.00|30.00|23.08%", "SECOND SUPPLIER|2|120.00|15.00|12.50%"}},
        {GroupBy::Supplier, "VOIDED", {"SECOND SUPPLIER|1|70.00|10.00|14.29%"}},
        {GroupBy::Agent, "ACTIVE (SOLD/PAID)", {"SUB AGENT|2|130.00|30.00|23.08%", "(No Agent)|1|50.00|5.00|10.00%"}},
        {GroupBy::Airline, "ACTIVE (SOLD/PAID)", {"EMIRATES|1|100.00|20.00|20.00%", "QATAR|2|80.00|15.00|18.75%"}},
        {GroupBy::Customer, "ALL", {"ACME TRAVELLER|4|250.00|45.00|18.00%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(mdlTicketProfitReport::GroupByChoices().at(static_cast<int>(c.groupBy)).toStdString() + " " + c.status);
        EXPECT_EQ(Cells(Generate(c.groupBy, QString::fromLatin1(c.status))), c.cells);
    }
}

TEST_F(ProfitReportTest, SupplierAndAirlineGroupsNameOnlyTheTenantsOwnAndSharedRows)
{
    Exec("UPDATE tbl_Party SET PartyName = 'AIR SUPPLIER' WHERE PartyID = ?", {supplier});
    // The row belongs to the next tenant id, yet a line of this tenant points at it below. The
    // line must still be counted, but the other tenant's name must not appear.
    const int foreignSupplier = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier) VALUES (?, 'OTHER SUPPLIER', 1)",
                                       {tenant + 1}, "PartyID");
    // An airline without a tenant is shared, so its name may be shown to this one.
    const int shared = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) VALUES (NULL, 'SHARED AIR', 'SH', 1)",
                              {}, "AirlineID");
    const int foreignAirline = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) "
                                      "VALUES (?, 'OTHER AIR', 'OT', 1)",
                                      {tenant + 1}, "AirlineID");
    AddLine({"T-1", customer, 0, "100", "80", "20"});
    AddLine({.ticketNo = "T-2", .customer = customer, .agent = 0, .selling = "50", .cost = "39", .profit = "11",
             .supplierId = foreignSupplier, .airlineId = shared});
    AddLine({.ticketNo = "T-3", .customer = customer, .agent = 0, .selling = "30", .cost = "25", .profit = "5",
             .airlineId = foreignAirline});
    AddLine({.ticketNo = "T-4", .customer = customer, .agent = 0, .selling = "10", .cost = "8", .profit = "2",
             .status = "PAID", .airlineId = foreignAirline});

    // T-1, T-3 and T-4 keep the tenant's own supplier: 140 selling and 27 profit, or 19.29%. T-2
    // goes under a dash, because leaving it out would make the totals too small.
    EXPECT_EQ(Cells(Generate(GroupBy::Supplier)),
              (QStringList{QStringLiteral("AIR SUPPLIER|3|140.00|27.00|19.29%"), QStringLiteral("-|1|50.00|11.00|22.00%")}));
    EXPECT_EQ(Cells(Generate(GroupBy::Airline)),
              (QStringList{QStringLiteral("EMIRATES|1|100.00|20.00|20.00%"), QStringLiteral("SHARED AIR|1|50.00|11.00|22.00%"),
                           QStringLiteral("-|2|40.00|7.00|17.50%")}));
    // With this status only T-4 is left, so the unnamed group is the whole report and does not
    // depend on a named one beside it.
    EXPECT_EQ(Cells(Generate(GroupBy::Airline, QStringLiteral("PAID"))), QStringList{QStringLiteral("-|1|10.00|2.00|20.00%")});
}

TEST_F(ProfitReportTest, DeletedLinesNeverCountWhateverTheStatus)
{
    AddLine({"T-1", customer, 0, "100", "80", "20"});
    AddLine({"T-2", customer, 0, "500", "400", "100", "SOLD", "2026-03-05 10:00:00", true});
    AddLine({"T-3", customer, 0, "700", "600", "100", "DRAFT", "2026-03-05 10:00:00", true});
    // The loop also passes for a status that yields no groups, so the two checks after it pin down
    // one total that must hold the live line and one report that must be empty.
    for (const QString& status : mdlTicketProfitReport::StatusChoices()) {
        const auto report = Generate(GroupBy::Customer, status);
        for (const auto& g : report.groups)
            EXPECT_EQ(g.count, 1) << status.toStdString();
    }
    EXPECT_EQ(Generate(GroupBy::Customer, QStringLiteral("ALL")).selling, Amt("100"));
    EXPECT_TRUE(Generate(GroupBy::Customer, QStringLiteral("REFUNDED")).groups.isEmpty());
}

TEST_F(ProfitReportTest, StatusesMatchWhateverTheirCaseAndLinesWithoutADeletedMarkCount)
{
    // The three statuses are written in mixed case on purpose, while the filters below ask in
    // capitals. The default filter takes T-1 and T-2: 100 + 40 = 140 and 20 + 10 = 30, or 21.43%.
    AddLine({"T-1", customer, 0, "100", "80", "20", "sold"});
    AddLine({"T-2", customer, 0, "40", "30", "10", "Paid"});
    AddLine({"T-3", customer, 0, "7", "5", "2", "voided"});
    Exec("UPDATE tbl_TicketItem SET IsDeleted = NULL WHERE TicketNo = 'T-2'");

    EXPECT_EQ(Cells(Generate(GroupBy::Customer)), QStringList{QStringLiteral("ACME TRAVELLER|2|140.00|30.00|21.43%")});
    EXPECT_EQ(Cells(Generate(GroupBy::Ticket, QStringLiteral("PAID"))), QStringList{QStringLiteral("T-2 - DOE|1|40.00|10.00|25.00%")});
    EXPECT_EQ(Cells(Generate(GroupBy::Ticket, QStringLiteral("VOIDED"))), QStringList{QStringLiteral("T-3 - DOE|1|7.00|2.00|28.57%")});
    EXPECT_EQ(Generate(GroupBy::Supplier, QStringLiteral("ALL")).profit, Amt("32"));
}

TEST_F(ProfitReportTest, TheScreenExportsWhatItShowsAndOpensTheFolderThroughTheDesktop)
{
    // The comma and the quotes in the name force the export to quote the field and double the
    // inner quotes; a plain name would not test either.
    Exec("UPDATE tbl_Party SET PartyName = 'ACME, \"TRAVEL\"' WHERE PartyID = ?", {customer});
    AddLine({"T-1", customer, 0, "1234.5", "1000", "234.5"});
    ASSERT_TRUE(OpenScreen("TICKET_REPORT"));
    ExpectTidyLayout(form);
    // Pressed before any report exists, so the screen has to refuse with a message and write
    // nothing to compare.
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Generate the report first.")});
    Choose("cmbGroupBy", QStringLiteral("BY CUSTOMER"));
    Control<QDateEdit>("dtpFromDate")->setDate(QDate(2026, 3, 1));
    Control<QDateEdit>("dtpToDate")->setDate(QDate(2026, 3, 31));
    Click("cmdGenerate");
    const TextRowsModel* shown = TextRows::ModelOf(Control<QTreeView>("lvwReport"));
    ASSERT_EQ(shown->rowCount(), 1);
    // The seven cells follow the columns of the export. The margin is 234.5 of 1234.5, or 18.995%,
    // shown as 19.00%; the commission of 1.00 is the fixed one of the insert helper.
    EXPECT_EQ(shown->RowAt(0).texts, (QStringList{QStringLiteral("ACME, \"TRAVEL\""), QStringLiteral("1"), QStringLiteral("1,234.50"),
                                                  QStringLiteral("1,000.00"), QStringLiteral("1.00"), QStringLiteral("234.50"),
                                                  QStringLiteral("19.00%")}));
    EXPECT_EQ(Text("lblGrandProfit"), QStringLiteral("Profit: 234.50 (19.0%)"));

    // Must stand before the click, because the folder is opened during it. Otherwise the link
    // would go to the real desktop.
    ProfitFolderCatcher catcher;
    msgs.Clear();
    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].endsWith(QStringLiteral("\r\n\r\nOpen file location?")));
    // The message is split at its line breaks and the second line is taken as the path, so the
    // wording may change but the path must keep a line to itself.
    const QString path = msgs.texts[0].section(QStringLiteral("\r\n"), 1, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The file starts with the three bytes of the UTF-8 mark and ends its lines with CR LF.
    // Amounts have no thousands separator here, 1234.50 against 1,234.50 on the screen, as a comma
    // would split the field.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFGroup,Count,Selling,Cost,AgentComm,Profit,Margin%\r\n"
                                         "\"ACME, \"\"TRAVEL\"\"\",1,1234.50,1000.00,1.00,234.50,19.00%\r\n"));
    ASSERT_EQ(catcher.opened.size(), 1);
    // The link is the folder that holds the file, not the file itself.
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// The read ends only once a timer of the screen's thread has fired: the window paints meanwhile,
// under a note of what it reads, and the figures are the read's.
TEST_F(ProfitReportTest, TheScreenPaintsAndSaysWhatItReadsWhileTheLinesAreSummed)
{
    AddLine({"T-1", customer, 0, "1234.5", "1000", "234.5"});
    ASSERT_TRUE(OpenScreen("TICKET_REPORT"));
    Control<QDateEdit>("dtpFromDate")->setDate(QDate(2026, 3, 1));
    Control<QDateEdit>("dtpToDate")->setDate(QDate(2026, 3, 31));
    msgs.Clear();
    QString noteShown;
    {
        // Created after the screen has opened, so that its opening reads are not held. The inner
        // block ends the hold before the later checks.
        LinesReadHold hold;
        // Half a second leaves time for the note to appear and stays well under the limit of the
        // SQLite wait. The form is the timer's context, so the timer cannot fire once the form is
        // gone. The lambda refers to locals of this block, so the click must not return before it
        // has run.
        QTimer::singleShot(500, form, [&] {
            const auto* note = form->findChild<QProgressDialog*>(QStringLiteral("dlgReadingNote"));
            if (note && note->isVisible())
                noteShown = note->labelText();
            // Released whether or not a note was found; otherwise a missing note would leave the
            // PostgreSQL read waiting and hide the real failure.
            hold.Release();
        });
        Click("cmdGenerate");
        EXPECT_EQ(noteShown, QStringLiteral("Summing the ticket lines of the period..."));
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    // The note has to be deleted, not only hidden, since a hidden dialog would still be found as a
    // child.
    EXPECT_EQ(form->findChild<QProgressDialog*>(QStringLiteral("dlgReadingNote")), nullptr);
    const TextRowsModel* shown = TextRows::ModelOf(Control<QTreeView>("lvwReport"));
    ASSERT_EQ(shown->rowCount(), 1);
    EXPECT_EQ(shown->RowAt(0).texts.at(5), QStringLiteral("234.50"));
    // No grouping was chosen in this test, so this also shows that the screen starts by ticket.
    EXPECT_EQ(Text("lblTotalRecords"), QStringLiteral("1 TICKET group(s)"));
}

// The report by ticket read a window at a time, as the screen reads it over many lines, against
// the same report read whole: every group in the same place with the same figures, and the same
// labels, whatever the window's size and the order the windows are read in.
class TicketWindowsTest : public ProfitReportTest {
public:
    // February is a whole month kept; March 1-5 its odd days, read line by line.
    static mdlTicketProfitReport::Filter Period(const QString& status)
    {
        return {.groupBy = GroupBy::Ticket, .from = QDate(2026, 2, 1), .to = QDate(2026, 3, 5), .status = status};
    }
    static QStringList Labels(const mdlTicketProfitReport::Report& report)
    {
        return {mdlTicketProfitReport::RecordsText(report), mdlTicketProfitReport::SellingText(report),
                mdlTicketProfitReport::CostText(report), mdlTicketProfitReport::ProfitText(report)};
    }
    // Puts each group's text at its own index even when reading from the end. The two directions
    // thus give comparable lists, while the windows behind the groups are asked for in opposite
    // orders. Unlike Cells it includes cost and commission.
    static QStringList Rows(const mdlTicketProfitReport::Report& report, bool lastFirst = false)
    {
        QStringList rows(report.groups.size());
        for (qsizetype i = 0; i < report.groups.size(); ++i) {
            const qsizetype at = lastFirst ? report.groups.size() - 1 - i : i;
            const auto g = report.groups.at(at);
            rows[at] = QStringLiteral("%1|%2|%3|%4|%5|%6").arg(g.name).arg(g.count).arg(g.selling.Format(), g.cost.Format(),
                                                                                          g.agentCommission.Format(), g.profit.Format());
        }
        return rows;
    }
    // Every status and a few window sizes, each read windowed and whole.
    static void ExpectWindowsReadAsWhole()
    {
        // The assertions inside leave only this function, so a test that calls it goes on
        // afterwards. The whole read serves as the reference for each status.
        for (const QString& status : mdlTicketProfitReport::StatusChoices()) {
            mdlTicketProfitReport::Report whole;
            QString error;
            ASSERT_TRUE(mdlTicketProfitReport::Generate(Period(status), &whole, &error)) << error.toStdString();
            // Sizes 1 to 3 place window edges between groups of equal profit, where a wrong tie
            // order would repeat or lose a group. 200 is more than the 18 groups of the cases, so
            // one window holds everything.
            for (const qsizetype window : {1, 2, 3, 200})
                for (const bool lastFirst : {false, true}) {
                    SCOPED_TRACE(status.toStdString() + " window " + std::to_string(window) + (lastFirst ? " last first" : ""));
                    mdlTicketProfitReport::Report windows;
                    bool windowed = false;
                    // A limit of 0 lines makes even this small data open in windows; without it
                    // the comparison could be of two whole reads, which the check on the flag
                    // below would report.
                    ASSERT_TRUE(mdlTicketGroupWindows::Open(Period(status), &windows, &windowed, &error,
                                                            {.wholeReadLines = 0, .window = window}))
                        << error.toStdString();
                    EXPECT_TRUE(windowed);
                    EXPECT_EQ(Labels(windows), Labels(whole));
                    EXPECT_EQ(Rows(windows, lastFirst), Rows(whole));
                }
        }
    }
    // The profits are chosen to be noticed: 70 would lift T-HIGH from 60 to 130, and 500 would put
    // T-OTHER at the top. Supplier, agent and airline stay NULL.
    int AddForeignLine(const char* ticketNo, const char* profit) const
    {
        const int invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, DocumentDate, CustomerPartyID, Status) "
                                   "VALUES (?, 'INV', '2026-03-02 10:00:00', ?, 'SOLD')",
                                   {tenant + 1, customer}, "InvoiceID");
        return Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, TicketNo, PaxName, SellingPrice, SupplierAmount, "
                      "AgentCommission, Profit, IsDeleted) VALUES (?, ?, ?, 'DOE', 500, 100, 0, ?, 0)",
                      {invoice, tenant + 1, QString::fromLatin1(ticketNo), QString::fromLatin1(profit)}, "ItemID");
    }
    // The lines of every case the windows must merge, on invoices of every status, in the kept
    // February and on the odd days of March.
    void AddCases()
    {
        // Selling and cost are the same for each line, so two lines in a group always read 200.00
        // and 120.00 and only the profit tells the groups apart. The invoice id is returned so
        // that a second line can join it.
        const auto line = [this](const char* ticketNo, const char* pax, const char* profit, const char* status, const char* date,
                                 int invoice = 0) {
            return AddLine({.ticketNo = ticketNo, .customer = customer, .agent = agent, .selling = "100", .cost = "60",
                            .profit = profit, .status = status, .date = date, .pax = pax, .invoice = invoice});
        };
        const char* feb = "2026-02-10 09:00:00";
        const char* mar = "2026-03-04 12:00:00";
        // A ticket on two invoices, one in the period and one after it.
        line("T-OUT", "DOE", "40", "SOLD", mar);
        // If a ticket's lines were looked up by number without the period, this one would raise
        // T-OUT from 40 to 940 and make it first.
        line("T-OUT", "DOE", "900", "SOLD", "2026-03-06 00:00:00");
        // Two lines of one ticket on one invoice, summed above single lines of higher profit.
        const int shared = line("T-TWO", "DOE", "30", "PAID", feb);
        line("T-TWO", "DOE", "35", "PAID", feb, shared);
        line("T-HIGH", "DOE", "60", "SOLD", feb);
        // Lines without a ticket number: one group, on both sides of the kept month.
        line(nullptr, "HOTEL", "-5", "SOLD", feb);
        // The dash group needs both lines, -5 + 7 = 2.00. Reading only the kept month or only the
        // odd days would give -5.00 or 7.00.
        line(nullptr, "CAR", "7", "SOLD", mar);
        // Negative profits.
        line("T-LOSS1", "DOE", "-20", "SOLD", mar);
        line("T-LOSS2", "DOE", "-20", "VOIDED", feb);
        // Equal profits, across every small window's edge.
        for (const char* ticket : {"T-EQ1", "T-EQ2", "T-EQ3", "T-EQ4", "T-EQ5"})
            line(ticket, "DOE", "10", "SOLD", mar);
        // Every status, and one written in small letters.
        line("T-DRAFT", "DOE", "10", "DRAFT", feb);
        line("T-REF", "DOE", "12", "REFUNDED", mar);
        line("T-VOID", "DOE", "10", "VOIDED", mar);
        line("T-small", "DOE", "11", "sold", feb);
        // Texts that read the same from other numbers and passengers.
        line("A - B", "C", "8", "SOLD", feb);
        line("A", "B - C", "9", "SOLD", mar);
        line("X", nullptr, "4", "SOLD", mar);
        line("X", "", "3", "PAID", feb);
        // A ticket whose other line was deleted.
        line("T-DEL", "DOE", "15", "SOLD", mar);
        // Keeps T-DEL at 15 with one line; if counted, it would bring the ticket to 1013.
        AddLine({.ticketNo = "T-DEL", .customer = customer, .agent = 0, .selling = "999", .cost = "1", .profit = "998",
                 .status = "SOLD", .date = mar, .deleted = true});
        // Another tenant's lines, one of the same ticket number.
        AddForeignLine("T-HIGH", "70");
        AddForeignLine("T-OTHER", "500");
    }
};

TEST_F(TicketWindowsTest, WindowAfterWindowTheReportReadsAsItsWholeRead)
{
    AddCases();
    // Shows only that both ways agree, so fixed figures follow to catch a mistake that both would
    // share.
    ExpectWindowsReadAsWhole();

    mdlTicketProfitReport::Report report;
    bool windowed = false;
    QString error;
    ASSERT_TRUE(mdlTicketGroupWindows::Open(Period(QStringLiteral("ACTIVE (SOLD/PAID)")), &report, &windowed, &error,
                                            {.wholeReadLines = 0, .window = 2}));
    const QStringList rows = Rows(report);
    // T-TWO leads with 30 + 35 = 65 although neither line alone reaches the 60 of T-HIGH. With
    // windows of two groups, the third row already comes from the second window.
    EXPECT_EQ(rows.mid(0, 3), (QStringList{QStringLiteral("T-TWO - DOE|2|200.00|120.00|2.00|65.00"),
                                           QStringLiteral("T-HIGH - DOE|1|100.00|60.00|1.00|60.00"),
                                           QStringLiteral("T-OUT - DOE|1|100.00|60.00|1.00|40.00")}));
    // Two numbers with different passengers read the same and merge across the kept February and
    // the odd March days: 8 + 9 = 17.00.
    EXPECT_TRUE(rows.contains(QStringLiteral("A - B - C|2|200.00|120.00|2.00|17.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("X - |2|200.00|120.00|2.00|7.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("-|2|200.00|120.00|2.00|2.00")));
    // Equal profits come newest line first.
    EXPECT_LT(rows.indexOf(QStringLiteral("T-EQ5 - DOE|1|100.00|60.00|1.00|10.00")),
              rows.indexOf(QStringLiteral("T-EQ1 - DOE|1|100.00|60.00|1.00|10.00")));
    // The cases make 18 groups over all statuses. T-LOSS2, T-DRAFT, T-REF and T-VOID are not
    // active, which leaves 14.
    EXPECT_EQ(mdlTicketProfitReport::RecordsText(report), QStringLiteral("14 TICKET group(s)"));
}

// Without every trigger of the ticket numbers' counts, the counts are never read: the report finds
// the numbers of more than one line from the lines themselves and stays exact.
TEST_F(TicketWindowsTest, WithoutTheCountsTriggersTheWindowsStillReadAsTheWholeRead)
{
    AddCases();
    // Makes sure the triggers were there to begin with, so that the drop below is really what
    // changes the way the report reads.
    ASSERT_TRUE(mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::TicketNumbers));
    // PostgreSQL needs the table named when a trigger is dropped, while SQLite does not accept
    // that clause.
    Exec(qPrintable(QStringLiteral("DROP TRIGGER TR_TicketItem_NumberDelete")
                    + (gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral(" ON tbl_TicketItem") : QString())));
    // What a desk left while the trigger was missing: counts no longer true.
    Exec("DELETE FROM tbl_TicketNumberLines");
    ExpectWindowsReadAsWhole();
}

// Each change after the pages were read, then every page read again: the figures are the new ones.
TEST_F(TicketWindowsTest, GeneratedAgainTheWindowsShowWhatChangedSinceTheyWereRead)
{
    AddCases();
    // Dated inside the whole kept month, so the later changes must reach the kept sums and not
    // only the days read line by line. Its invoice id is kept for the status changes.
    const int soldFeb = AddLine({.ticketNo = "T-FEB", .customer = customer, .agent = 0, .selling = "300", .cost = "100",
                                 .profit = "200", .status = "SOLD", .date = "2026-02-20 10:00:00"});
    // Opens the report anew at each call and reads all its rows, returning them with the label of
    // the group count. A report opened earlier is not reused.
    const auto read = [](const QString& status) {
        mdlTicketProfitReport::Report report;
        bool windowed = false;
        QString error;
        EXPECT_TRUE(mdlTicketGroupWindows::Open(Period(status), &report, &windowed, &error, {.wholeReadLines = 0, .window = 2}))
            << error.toStdString();
        return std::pair{Rows(report), mdlTicketProfitReport::RecordsText(report)};
    };
    const QString active = QStringLiteral("ACTIVE (SOLD/PAID)");
    ASSERT_EQ(read(active).first.value(0), QStringLiteral("T-FEB - DOE|1|300.00|100.00|1.00|200.00"));
    // The cases build on each other and must keep their order. T-FEB drops from 200 to 5 and
    // leaves the top, with 15 groups still active. Refunded, it stands behind T-REF with 12;
    // voided, it makes the third voided group. By the last case it is no longer active, so
    // deleting T-TWO takes 14 groups to 13.
    const struct {
        const char* change;
        const char* sql;
        const char* status;
        const char* first; // the first row after the change
        const char* records;
    } cases[] = {
        {"a line's profit corrected", "UPDATE tbl_TicketItem SET Profit = 5 WHERE TicketNo = 'T-FEB'", "ACTIVE (SOLD/PAID)",
         "T-TWO - DOE|2|200.00|120.00|2.00|65.00", "15 TICKET group(s)"},
        {"the invoice refunded", "UPDATE tbl_TicketInvoice SET Status = 'REFUNDED' WHERE InvoiceID = ?", "REFUNDED",
         "T-REF - DOE|1|100.00|60.00|1.00|12.00", "2 TICKET group(s)"},
        {"the invoice voided", "UPDATE tbl_TicketInvoice SET Status = 'VOIDED' WHERE InvoiceID = ?", "VOIDED",
         "T-VOID - DOE|1|100.00|60.00|1.00|10.00", "3 TICKET group(s)"},
        {"a line deleted", "UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE TicketNo = 'T-TWO'", "ACTIVE (SOLD/PAID)",
         "T-HIGH - DOE|1|100.00|60.00|1.00|60.00", "13 TICKET group(s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Read immediately before the change and with the same status, so the difference checked
        // below comes from this case and not from an earlier one.
        const auto before = read(QString::fromLatin1(c.status));
        // Only statements with a placeholder get the invoice id; the others must be given no
        // values to bind.
        Exec(c.sql, QString::fromLatin1(c.sql).contains(QLatin1Char('?')) ? QVariantList{soldFeb} : QVariantList{});
        const auto after = read(QString::fromLatin1(c.status));
        EXPECT_NE(after, before);
        // Taking the value with a default gives an empty text when there are no rows, so the check
        // fails plainly and does not read past the end.
        EXPECT_EQ(after.first.value(0), QString::fromLatin1(c.first));
        EXPECT_EQ(after.second, QString::fromLatin1(c.records));
        ExpectWindowsReadAsWhole();
    }
}

// A short period is read whole at once; by ticket over many lines the screen's report is windowed.
TEST_F(TicketWindowsTest, AShortPeriodIsReadWholeAsBefore)
{
    AddCases();
    for (const bool narrow : {true, false}) {
        SCOPED_TRACE(narrow ? "narrow" : "windowed");
        mdlTicketProfitReport::Filter filter = Period(QStringLiteral("ALL"));
        if (narrow)
            filter.from = QDate(2026, 3, 4);
        mdlTicketProfitReport::Report shown;
        mdlTicketProfitReport::Report whole;
        // Starts as true so that the narrow case proves the call sets it to false; the other
        // windowed tests start it as false.
        bool windowed = true;
        QString error;
        // The limits sit right at the edge. From 4 March there are 13 live lines, and a limit of
        // 13 still reads them whole; the whole period has 22, one more than 21, and is windowed.
        // Deleted lines and those of the other tenant are not among them, so adding a case to
        // AddCases means adjusting both numbers.
        ASSERT_TRUE(mdlTicketGroupWindows::Open(filter, &shown, &windowed, &error, {.wholeReadLines = narrow ? 13 : 21}));
        EXPECT_EQ(windowed, !narrow);
        ASSERT_TRUE(mdlTicketProfitReport::Generate(filter, &whole, &error));
        EXPECT_EQ(Rows(shown), Rows(whole));
        EXPECT_EQ(Labels(shown), Labels(whole));
    }
}

// Needs no database or screen, since the label is made from the number of groups alone.
TEST(TicketProfitCounts, CountsTakeThousandsSeparatorsAsTheAmountsBesideThem)
{
    const struct {
        qsizetype groups;
        const char* records;
    } cases[] = {{0, "0 TICKET group(s)"}, {999, "999 TICKET group(s)"}, {1000, "1,000 TICKET group(s)"},
                 {987654, "987,654 TICKET group(s)"}};
    for (const auto& c : cases) {
        mdlTicketProfitReport::Report report{.groupBy = GroupBy::Ticket};
        // The rows are given as a count and a function that makes a row when asked, so 987,654
        // groups can be claimed without storing them. The values 999 and 1000 stand on either side
        // of the first separator.
        report.groups = RowsOnDemand<mdlTicketProfitReport::Group>(c.groups, [](qsizetype) { return mdlTicketProfitReport::Group{}; });
        EXPECT_EQ(mdlTicketProfitReport::RecordsText(report), QString::fromLatin1(c.records));
    }
    // Seven digits need two separators, which the cases above do not reach.
    EXPECT_EQ(mdlTicketProfitReport::CountText(1234567), QStringLiteral("1,234,567"));
}

} // namespace

#include "test_TicketProfitReport.moc"
