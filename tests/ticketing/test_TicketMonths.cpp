/*
 * Checks that the kept monthly ticket sums and the kept line counts per ticket number stay equal
 * to what the rows of tbl_TicketItem add up to. The month tests write rows, see which month marks
 * went away, run the two reports and compare their groups with totals added up here in C++.
 * Running a report is itself a step, since it puts missing marks back, so the order of mark check,
 * part read, full read and second mark check matters. The number tests compare two queries as
 * sorted text after each write. Steps of one test share a database, so later ones build on rows
 * and ids left by earlier ones.
 */
#include "RunOnceFixture.h"
#include "TicketCommitFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlProfitReport.h"
#include "reports/mdlTicketProfitReport.h"
#include "schema/mdlKeptSumTriggers.h"
#include <QHash>
#include <QMap>
#include <functional>

namespace {

using mdlTicketProfitReport::GroupBy;

// Both ends fall on the edge of a month, so the period is four whole months and each can carry a
// mark. MonthsNotKept steps from kFirst by whole months and needs it to be the first day of one.
const QDate kFirst(2026, 1, 1);
const QDate kLast(2026, 4, 30);

// Holds both ways of counting a group, since the two reports differ. Two lines of one invoice in
// the same group make count 2 but invoices.size() 1.
struct Sums {
    int count = 0;
    QSet<int> invoices;
    Currency selling;
    Currency profit;
};

// The profit reports over whole months read the kept months and the lines of the other days; the
// figures checked here are summed from the lines themselves, as any desk left them.
class TicketMonthsTest : public TicketCommitTest {
public:
    // A customerId or tenantId of 0 means the fixture's own. Each invoice gets the same number
    // 'INV', so tests tell them apart by the returned InvoiceID.
    int Invoice(const char* date, const char* status = "SOLD", int customerId = 0, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, DocumentDate, CustomerPartyID, Status) "
                      "VALUES (?, 'INV', ?, ?, ?)",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(date), customerId ? customerId : customer,
                       QString::fromLatin1(status)},
                      "InvoiceID");
    }
    // A line as the previous release's line save writes it.
    int Line(int invoice, const char* selling, const char* profit, int supplierId = 0, int airlineId = 0,
             int agentId = 0, int tenantId = 0) const
    {
        // Supplier and airline fall back to the fixture's when 0, but an agent of 0 is written as
        // NULL, which gives the agent grouping lines without an agent. Amounts are bound as text,
        // so 70.50 does not pass through a floating-point value here.
        return Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, TicketNo, PaxName, SupplierPartyID, AgentPartyID, "
                      "AirlineID, SellingPrice, SupplierAmount, AgentCommission, Profit, IsDeleted) "
                      "VALUES (?, ?, 'T', 'DOE', ?, ?, ?, ?, 0, 0, ?, 0)",
                      {invoice, tenantId ? tenantId : tenant, supplierId ? supplierId : supplier,
                       agentId ? QVariant(agentId) : QVariant(), airlineId ? airlineId : airline,
                       QString::fromLatin1(selling), QString::fromLatin1(profit)},
                      "ItemID");
    }

    // The whole months of the period without their mark, as yyyy-MM.
    QStringList MonthsNotKept() const
    {
        // A month counts as kept when it has exactly one row of GroupKind 0 at its first day. The
        // loop ends after 2026-04-01, because the next step, 2026-05-01, is past kLast.
        QStringList missing;
        for (QDate m = kFirst; m <= kLast; m = m.addMonths(1))
            if (Count("SELECT COUNT(*) FROM tbl_TicketMonth WHERE TenantID = ? AND GroupKind = 0 AND MonthStart = ?",
                      {tenant, db::DateText(m)})
                != 1)
                missing << m.toString(QStringLiteral("yyyy-MM"));
        return missing;
    }

    // The live lines of the period's invoices summed by the grouping's name, as "name|count|selling|profit"
    // sorted by name; `byInvoices` counts each invoice once a name and leaves out cancelled invoices.
    QStringList FromTheLines(const QDate& from, const QDate& to, const char* idColumn, const QString& status,
                             bool byInvoices) const
    {
        // Party and airline ids come from different tables and may be equal, so airlines are
        // stored negated: party 3 sits under 3 and airline 3 under -3 in the same hash.
        QHash<int, QString> names;
        auto named = gConn.Query(QStringLiteral("SELECT PartyID AS Id, PartyName AS Name FROM tbl_Party WHERE TenantID = ? "
                                                "UNION ALL SELECT -AirlineID, AirlineName FROM tbl_Airline WHERE TenantID = ?"),
                                 {tenant, tenant});
        for (; named && !named->Eof(); named->MoveNext())
            names.insert(named->Int(QStringLiteral("Id")), named->Text(QStringLiteral("Name")));
        // Decides the sign used when a group's id is looked up in names.
        const bool airlines = QByteArray(idColumn) == "AirlineID";
        // The customer is a column of the invoice and the other groupings are columns of the line,
        // hence the two prefixes. The upper bound is the day after `to`, exclusive, so an invoice
        // of 2026-04-30 18:00:00 is still inside a period that ends on 30 April.
        auto rs = gConn.Query(QStringLiteral("SELECT v.InvoiceID, v.Status, COALESCE(v.IsCancelled, 0) AS Cancelled, "
                                             "%1 AS GroupId, i.SellingPrice, i.Profit FROM tbl_TicketItem i "
                                             "JOIN tbl_TicketInvoice v ON v.InvoiceID = i.InvoiceID WHERE v.TenantID = ? "
                                             "AND i.TenantID = ? AND COALESCE(i.IsDeleted, 0) = 0 AND v.DocumentDate >= ? "
                                             "AND v.DocumentDate < ?")
                                  .arg(QLatin1String(idColumn) == QLatin1String("CustomerPartyID")
                                           ? QStringLiteral("v.CustomerPartyID")
                                           : QStringLiteral("i.") + QLatin1String(idColumn)),
                              {tenant, tenant, db::DateText(from), db::DateText(to.addDays(1))});
        // Keyed by name rather than id, so ids that have no name fall together into one group.
        QMap<QString, Sums> groups;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            // Statuses are compared in upper case, so an invoice stored as 'sold' counts as SOLD.
            // The active choice takes SOLD and PAID, "ALL" takes drafts and voided invoices too,
            // and another value must match exactly.
            const QString s = rs->Text(QStringLiteral("Status")).toUpper();
            const bool chosen = status == QLatin1String("ALL")
                || (status == QLatin1String("ACTIVE (SOLD/PAID)") ? s == QLatin1String("SOLD") || s == QLatin1String("PAID")
                                                                  : s == status);
            // Cancelled invoices drop out only when counting by invoice. The ticket profit report
            // is expected to keep their lines, so the step that cancels the February invoice must
            // change one report and not the other.
            if (!chosen || (byInvoices && rs->Int(QStringLiteral("Cancelled")) != 0))
                continue;
            const int id = rs->Int(QStringLiteral("GroupId"));
            // The two reports label a missing name differently, so the fallback follows
            // byInvoices: "(none)" for the profit report and "-" for the ticket profit report.
            Sums& g = groups[names.value(airlines ? -id : id, byInvoices ? QStringLiteral("(none)") : QStringLiteral("-"))];
            ++g.count;
            g.invoices.insert(rs->Int(QStringLiteral("InvoiceID")));
            g.selling += rs->Money(QStringLiteral("SellingPrice"));
            g.profit += rs->Money(QStringLiteral("Profit"));
        }
        QStringList rows;
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(it.key())
                        .arg(byInvoices ? it->invoices.size() : it->count)
                        .arg(it->selling.Format(), it->profit.Format());
        return rows;
    }

    // Puts a report's rows in the same order as the expected ones, so that only their content is
    // compared. The list is taken by value and the caller's copy keeps its order.
    static QStringList Sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

    // Every grouping by an id of the ticket profit report, and the profit report by airline, over
    // `from`..`to` agree with the lines.
    void ExpectTheLinesFigures(const QDate& from, const QDate& to) const
    {
        // Pairs each grouping with the column that FromTheLines must group by. The two have to
        // match, or a correct report would be compared with the wrong totals.
        const std::pair<GroupBy, const char*> groupings[] = {{GroupBy::Customer, "CustomerPartyID"},
                                                             {GroupBy::Supplier, "SupplierPartyID"},
                                                             {GroupBy::Agent, "AgentPartyID"},
                                                             {GroupBy::Airline, "AirlineID"}};
        for (const auto& [groupBy, column] : groupings)
            for (const QString& status : {QStringLiteral("ACTIVE (SOLD/PAID)"), QStringLiteral("ALL"), QStringLiteral("PAID")}) {
                SCOPED_TRACE((QLatin1String(column) + QLatin1Char(' ') + status).toStdString());
                mdlTicketProfitReport::Report report;
                QString error;
                // A failed ASSERT returns from this function only: the remaining groupings and
                // statuses of this call are skipped, while the calling test goes on to its next
                // statement.
                ASSERT_TRUE(mdlTicketProfitReport::Generate({.groupBy = groupBy, .from = from, .to = to, .status = status},
                                                            &report, &error))
                    << error.toStdString();
                // Rebuilds the report's groups in the text form of FromTheLines. The report's "(No
                // Agent)" is turned into "-" for the agent grouping alone, because that is the
                // expected side's name for lines without an agent.
                QStringList shown;
                for (const auto& g : report.groups)
                    shown << QStringLiteral("%1|%2|%3|%4")
                                 .arg(groupBy == GroupBy::Agent && g.name == QLatin1String("(No Agent)") ? QStringLiteral("-")
                                                                                                          : g.name)
                                 .arg(g.count)
                                 .arg(g.selling.Format(), g.profit.Format());
                EXPECT_EQ(Sorted(shown), FromTheLines(from, to, column, status, false));
            }
        // This report counts invoices instead of lines and covers all statuses, so it is compared
        // with status "ALL" and byInvoices set.
        mdlTicketReport::Result byAirline;
        QString error;
        ASSERT_TRUE(mdlTicketReport::Run(mdlProfitReport::Design(), {from, to, 0, 1, QStringLiteral("Airline")}, &byAirline,
                                         &error))
            << error.toStdString();
        QStringList shown;
        for (qsizetype at = 0; at < byAirline.rows.size(); ++at) {
            const QStringList cells = byAirline.rows.at(at).shown;
            // Cells 0, 1, 2 and 4 line up with name, count, selling and profit; cell 3 has no
            // counterpart in FromTheLines and is left out.
            shown << QStringList{cells.at(0), cells.at(1), cells.at(2), cells.at(4)}.join(QLatin1Char('|'));
        }
        EXPECT_EQ(Sorted(shown), FromTheLines(from, to, "AirlineID", QStringLiteral("ALL"), true)) << "profit by airline";
    }
};

} // namespace

// The kept months are a cache of the lines: whatever a desk of this release or the previous one
// does to a line or an invoice, the reports read what the lines sum to, and only the months of
// what changed are summed again.
TEST_F(TicketMonthsTest, TheProfitReportsReadTheLinesSumsWhateverTheirWritersDo)
{
    // Most steps write plain SQL, so the marks can only go away if the triggers are in place.
    // Without them the later failures would say little about the cause, so the test stops here.
    ASSERT_TRUE(mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::TicketMonths));
    const int second = AddParty(QStringLiteral("SECOND SUPPLIER"));
    const int other = AddParty(QStringLiteral("OTHER CUSTOMER"));
    const int qatar = AddAirline(QStringLiteral("QATAR"));
    const int otherTenant = AddTenant("OTHERCO");
    const QString today = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 09:00:00");
    // Filled in by the first step and read by the later ones. The lambdas capture them by
    // reference and build their parameters when run, so they see the real ids and not these zeros.
    int jan = 0;
    int feb = 0;
    int mar = 0;
    int janLine = 0;
    int febLine = 0;
    // notKeptAfter names the months whose mark must be gone straight after the write, before a
    // report is run. A month too many fails the step just as a missing one does.
    struct Step {
        const char* what;
        std::function<void()> write;
        QStringList notKeptAfter;
    };
    // The order is part of the test. For example, the January invoice moves to 1 March, so later
    // changes to its line are expected to unmark March and no longer January.
    const Step steps[] = {
        {"invoices over four months",
         [&] {
             // The last second of January and, below, the first second of February sit on either
             // side of a month's edge, so a sum that cuts the month wrongly puts an amount in the
             // neighbouring month.
             jan = Invoice("2026-01-31 23:59:59");
             janLine = Line(jan, "100", "20");
             Line(jan, "50", "5", second, qatar, agent);
             feb = Invoice("2026-02-01 00:00:00", "PAID", other);
             febLine = Line(feb, "70.50", "7.25", second);
             Line(feb, "30", "-4", 0, qatar);
             mar = Invoice("2026-03-15 10:00:00", "DRAFT");
             Line(mar, "200", "40", 0, 0, agent);
             // A voided invoice may show under "ALL" but not under the active or paid choice, and
             // its time on the last day tests the end of the period.
             Line(Invoice("2026-04-30 18:00:00", "VOIDED", other), "10", "1", second);
             // The amounts of this line are far from the others so that it stands out if a deleted
             // line is ever summed.
             const int deleted = Line(Invoice("2026-04-02 09:00:00", "sold"), "999", "99");
             Exec("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE ItemID = ?", {deleted});
         },
         {"2026-01", "2026-02", "2026-03", "2026-04"}},
        {"a line added to a past invoice", [&] { Line(feb, "12", "2", 0, qatar); }, {"2026-02"}},
        {"a line's amounts changed",
         [&] { Exec("UPDATE tbl_TicketItem SET SellingPrice = 110, Profit = 30 WHERE ItemID = ?", {janLine}); },
         {"2026-01"}},
        {"a draft sold", [&] { Exec("UPDATE tbl_TicketInvoice SET Status = 'SOLD' WHERE InvoiceID = ?", {mar}); }, {"2026-03"}},
        {"a draft of March and its line made through the invoice's own saves", [&] { SaveLine(NewInvoice()); }, {"2026-03"}},
        {"an invoice paid", [&] { Exec("UPDATE tbl_TicketInvoice SET Status = 'PAID' WHERE InvoiceID = ?", {jan}); }, {"2026-01"}},
        {"an invoice moved to another month",
         [&] { Exec("UPDATE tbl_TicketInvoice SET DocumentDate = '2026-03-01 00:00:00' WHERE InvoiceID = ?", {jan}); },
         {"2026-01", "2026-03"}},
        {"an invoice's customer changed",
         [&] { Exec("UPDATE tbl_TicketInvoice SET CustomerPartyID = ? WHERE InvoiceID = ?", {other, mar}); },
         {"2026-03"}},
        {"a line moved to another invoice",
         [&] { Exec("UPDATE tbl_TicketItem SET InvoiceID = ? WHERE ItemID = ?", {mar, febLine}); },
         {"2026-02", "2026-03"}},
        {"a line's supplier and airline changed",
         [&] { Exec("UPDATE tbl_TicketItem SET SupplierPartyID = ?, AirlineID = ? WHERE ItemID = ?", {second, qatar, janLine}); },
         {"2026-03"}},
        {"a line marked deleted",
         [&] { Exec("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE ItemID = ?", {janLine}); },
         {"2026-03"}},
        {"an invoice cancelled", [&] { Exec("UPDATE tbl_TicketInvoice SET IsCancelled = 1 WHERE InvoiceID = ?", {feb}); },
         {"2026-02"}},
        {"a line removed", [&] { Exec("DELETE FROM tbl_TicketItem WHERE InvoiceID = ? AND AirlineID = ?", {feb, qatar}); },
         {"2026-02"}},
        {"an invoice removed with its lines",
         [&] {
             // The invoice holds its own line of 200 and the line of 70.50 moved in from February,
             // and both go before it. March still has the moved January invoice's line of 50, so
             // its sums must shrink and not vanish.
             Exec("DELETE FROM tbl_TicketItem WHERE InvoiceID = ?", {mar});
             Exec("DELETE FROM tbl_TicketInvoice WHERE InvoiceID = ?", {mar});
         },
         {"2026-03"}},
        {"an invoice of today", [&] { Line(Invoice(today.toLatin1().constData()), "5", "1"); }, {}},
        {"another tenant's back-dated invoice",
         [&] { Line(Invoice("2026-02-10 10:00:00", "SOLD", 0, otherTenant), "4444", "444", 0, 0, 0, otherTenant); },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        // Checked before a report runs, since reading would put the marks back. The previous step
        // ended with every month marked, so what is missing now comes from this write alone.
        EXPECT_EQ(MonthsNotKept(), step.notKeptAfter);
        // Runs before the full period, while changed months may still be unmarked. January from
        // the 10th and March up to the 20th are partial, so both ends must come from the lines
        // with February between them.
        ExpectTheLinesFigures(QDate(2026, 1, 10), QDate(2026, 3, 20)); // keeps February alone
        ExpectTheLinesFigures(kFirst, kLast);
        // Holds for a month without lines as well: once its QATAR lines are removed February has
        // none left, yet it must be marked, as a month that was summed to nothing.
        EXPECT_EQ(MonthsNotKept(), QStringList()); // the first whole read kept every month again
    }
}

// A desk's invoice line still open while a report is read: the month is not summed past it (the
// read waits its turn, then leaves it to a later read), and the next read after it commits holds it.
TEST_F(TicketMonthsTest, ADesksOpenLineIsNeverSummedAroundOnTheServer)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite lets one writer in at a time";
    // The committed line of 100 is what the report must show while the desk's 40 is open; after
    // the commit it must show 140.
    Line(Invoice("2026-01-10 10:00:00"), "100", "10");
    const int feb = Invoice("2026-02-10 10:00:00");
    // A second connection with the same settings plays the other desk, so its transaction is
    // separate from gConn's.
    db::Connection desk;
    QString error;
    ASSERT_TRUE(desk.Open(gConn.Settings(), &error)) << error.toStdString();
    ASSERT_TRUE(desk.Execute(QStringLiteral("BEGIN")));
    // Runs inside the transaction begun above, so other connections cannot see the line until
    // COMMIT.
    ASSERT_TRUE(desk.Execute(QStringLiteral("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, SupplierPartyID, SellingPrice, "
                                            "Profit, IsDeleted) VALUES (?, ?, ?, 40, 4, 0)"),
                             {feb, tenant, supplier}));
    // Both passes read the same way. If the first had marked February as kept without the open
    // line, the second would still show 100 and fail.
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "open");
        mdlTicketProfitReport::Report report;
        ASSERT_TRUE(mdlTicketProfitReport::Generate(
            {.groupBy = GroupBy::Supplier, .from = kFirst, .to = kLast, .status = QStringLiteral("ALL")}, &report, &error))
            << error.toStdString();
        // Both lines have the same supplier, so one group is expected; the assertion also protects
        // the call to first() below.
        ASSERT_EQ(report.groups.size(), 1);
        EXPECT_EQ(report.groups.first().selling, Amt(committed ? "140" : "100"));
        if (!committed) {
            // Committed at the end of the first pass, which makes the report of the second pass
            // the first read after it.
            ASSERT_TRUE(desk.Execute(QStringLiteral("COMMIT")));
        }
    }
}

namespace {

// The kept count of every ticket number's lines, and the count of the lines themselves.
QString KeptCounts()
{
    // Column names and order match those of LinesCounted, as the two results are compared as whole
    // texts.
    return RunOnceFixture::SortedRows(QStringLiteral("SELECT TenantID, TicketNo, Lines FROM tbl_TicketNumberLines"));
}
QString LinesCounted()
{
    // Grouping gives no row for a number without lines, so equality also demands that the kept
    // table holds no leftover row with a count of 0. Lines without a tenant or a number are not
    // counted.
    return RunOnceFixture::SortedRows(QStringLiteral("SELECT TenantID, TicketNo, COUNT(*) AS Lines FROM tbl_TicketItem WHERE "
                                                     "TenantID IS NOT NULL AND TicketNo IS NOT NULL GROUP BY TenantID, TicketNo"));
}

} // namespace

// Whoever writes the lines (the program, a desk's plain statements, an older desk typing numbers
// with blanks), the database keeps how many lines carry each number: deleted and draft lines too.
TEST_F(TicketMonthsTest, TheTicketNumbersLinesAreCountedWhoeverWritesTheLines)
{
    ASSERT_TRUE(mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::TicketNumbers));
    const int otherTenant = AddTenant("OTHERCO");
    const int inv = Invoice("2026-02-10 10:00:00");
    // A null ticket is written as SQL NULL. The invoice stays the same even for another tenant's
    // line, so the counts have to follow the line's own TenantID.
    const auto line = [&](const char* ticket, int tenantId = 0) {
        return Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, TicketNo, PaxName, Profit) VALUES (?, ?, ?, 'DOE', 1)",
                      {inv, tenantId ? tenantId : tenant, ticket ? QVariant(QString::fromLatin1(ticket)) : QVariant()}, "ItemID");
    };
    int first = 0;
    int second = 0;
    const struct {
        const char* what;
        std::function<void()> write;
    } steps[] = {
        {"lines of one number, another and none, and another tenant's of the same number",
         [&] {
             // After this step the fixture's tenant has T1 twice and T2 once, the other tenant has
             // T1 once, and the line without a number adds nothing.
             first = line("T1");
             second = line("T1");
             line("T2");
             line(nullptr);
             line("T1", otherTenant);
         }},
        {"a line saved by the program", [&] { SaveLine(NewInvoice()); }},
        {"a number typed with blanks and dashes, kept as compared", [&] { line("t 3-3"); }},
        {"a line marked deleted still counts", [&] { Exec("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE ItemID = ?", {first}); }},
        {"a line renumbered", [&] { Exec("UPDATE tbl_TicketItem SET TicketNo = 'T2' WHERE ItemID = ?", {first}); }},
        {"a line's number taken away and given back",
         [&] {
             Exec("UPDATE tbl_TicketItem SET TicketNo = NULL WHERE ItemID = ?", {second});
             // Two lines of the invoice have no number by now, the one just cleared and the one
             // inserted without, so a single statement must raise T9 by two.
             Exec("UPDATE tbl_TicketItem SET TicketNo = 'T9' WHERE TicketNo IS NULL AND InvoiceID = ?", {inv});
         }},
        {"a line's other figures changed", [&] { Exec("UPDATE tbl_TicketItem SET Profit = 7 WHERE ItemID = ?", {first}); }},
        {"the last line of a number removed", [&] { Exec("DELETE FROM tbl_TicketItem WHERE TicketNo = 'T1' AND TenantID = ?", {tenant}); }},
        {"every line of an invoice removed", [&] { Exec("DELETE FROM tbl_TicketItem WHERE InvoiceID = ?", {inv}); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        // Compares the full tables, so a step that disturbs the count of some other number or
        // tenant fails too.
        EXPECT_EQ(KeptCounts(), LinesCounted());
    }
}

// Lines written while a trigger of the counts was missing: nothing kept is trusted until the
// triggers are made again, and then the counts are made whole from the lines.
TEST_F(TicketMonthsTest, TheTicketNumbersAreCountedAgainWhenTheirTriggersAreMadeAgain)
{
    const int inv = Invoice("2026-02-10 10:00:00");
    Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, TicketNo, Profit) VALUES (?, ?, 'T1', 1)", {inv, tenant}, "ItemID");
    // PostgreSQL requires the table's name in DROP TRIGGER, while SQLite's syntax does not accept
    // it.
    const QString on = gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral(" ON tbl_TicketItem") : QString();
    Exec(qPrintable(QStringLiteral("DROP TRIGGER TR_TicketItem_NumberInsert") + on));
    // Only the insert trigger was dropped: one missing trigger is enough for the whole set to
    // count as not standing.
    EXPECT_FALSE(mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::TicketNumbers));
    // Written with no insert trigger to count it, so T1 now has two lines against a kept count of
    // one.
    Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, TicketNo, Profit) VALUES (?, ?, 'T1', 2)", {inv, tenant}, "ItemID");
    // Proves that the counts really went apart. If they were still equal, the comparison after
    // EnsureTriggers would show nothing.
    ASSERT_NE(KeptCounts(), LinesCounted());
    // Making the trigger again would only count lines written from now on, so this call must also
    // recount the existing ones.
    mdlKeptSumTriggers::EnsureTriggers();
    EXPECT_TRUE(mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::TicketNumbers));
    EXPECT_EQ(KeptCounts(), LinesCounted());
    // A fixed figure, because the comparison above would also hold if both sides were empty.
    EXPECT_EQ(Count("SELECT Lines FROM tbl_TicketNumberLines WHERE TenantID = ? AND TicketNo = 'T1'", {tenant}), 2);
}
