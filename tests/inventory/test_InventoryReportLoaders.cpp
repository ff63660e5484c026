/*
 * Loads the inventory reports through one entry point, Load, and compares rows, colour marks and
 * captions with stock and movements written by the fixture's helpers. Small reports are flattened
 * to text by Run and compared whole. Large ones are read through the report's row list, which
 * fetches a window at a time, so those tests read from both ends and across the window edges.
 * Totals are worked out again here from the same quantities and prices. The slow-moving tests date
 * their movements back from today, while the movement tests use fixed days in March 2026.
 */
#include "InventoryReportFixture.h"
#include "reports/mdlInventoryReportLoaders.h"

namespace {

namespace loaders = mdlInventoryReportLoaders;

// Run flattens a report to strings, so one comparison covers order, marks, cells and captions
// together.
class ReportLoadersTest : public InventoryReportTest {
protected:
    // "mark:cell|cell|..." per row, then the two captions.
    QStringList Run(loaders::ReportType type, const loaders::Filter& filter = {}) const
    {
        loaders::Report report;
        QString error;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one. After a failed load the text is still built from
        // whatever the report holds.
        EXPECT_TRUE(loaders::Load(type, filter, &report, &error)) << error.toStdString();
        QStringList text;
        for (const auto& row : report.rows)
            text << QStringLiteral("%1:%2").arg(static_cast<int>(row.mark)).arg(row.cells.join(QLatin1Char('|')));
        // The captions are always the last two entries, so the list is two longer than the number
        // of rows: a size of 3 means one row.
        text << report.countCaption << report.totalCaption;
        return text;
    }
    // Steps back by calendar days from the local date and sets the time of day separately.
    // DaysAgo(90, "23:59:00") is therefore 90 days ago by date even when fewer than 90 x 24 hours
    // have passed.
    static QString DaysAgo(int days, const char* time = "10:00:00")
    {
        return QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    }
};

// The numbers that the loaders' mark values cast to, as Run prints them. They have to follow the
// order of that enum.
constexpr int kUnmarked = 0, kMarkedGrey = 1, kMarkedRed = 2, kMarkedGreen = 3;

} // namespace

// Four products cover the cases: BOLT with stock in two branches, NUT below zero, GONE without a
// stock row, and OFF, which is inactive and appears in none of the reports despite its 9 in stock.
TEST_F(ReportLoadersTest, ProductReportsListTheirRowsMarksAndTotals)
{
    const int bolt = AddProduct(QStringLiteral("BOLT"), "2.5");
    const int nut = AddProduct(QStringLiteral("NUT"), "1");
    const int gone = AddProduct(QStringLiteral("GONE"), "1");
    const int off = AddProduct(QStringLiteral("OFF"), "1");
    SetProduct(bolt, {{QStringLiteral("SalesPrice"), 4}, {QStringLiteral("Category"), QStringLiteral("Hardware")},
                      {QStringLiteral("UnitOfMeasure"), QStringLiteral("PCS")}, {QStringLiteral("MaxStock"), 20}});
    SetProduct(nut, {{QStringLiteral("SalesPrice"), 2}, {QStringLiteral("MaxStock"), 0}});
    SetProduct(gone, {{QStringLiteral("MaxStock"), 5}});
    SetProduct(off, {{QStringLiteral("IsActive"), 0}});
    SetReorder(bolt, "10");
    SetReorder(nut, "1");
    SetReorder(gone, "0");
    AddStock(bolt, "4", "2.5");
    // Together with the 4 above this makes 6.00, the one figure the reports show for the product
    // over both branches.
    AddStock(bolt, "2", "2.5", "0", {}, north);
    AddStock(nut, "-2", "1");
    AddStock(off, "9", "1");
    const int supplier = AddSupplier(QStringLiteral("V"));
    // Two orders for the same product, of which the reorder report shows the later date,
    // 2026-02-07. Their draft status does not keep them out.
    for (const char* day : {"2026-01-05 00:00:00", "2026-02-07 00:00:00"}) {
        const int order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, SupplierID, PODate, Status) "
                                 "VALUES (?, ?, ?, 'DRAFT')",
                                 {tenant, supplier, QString::fromLatin1(day)}, "PurchaseOrderID");
        Exec("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, ProductID) VALUES (?, ?)", {order, bolt});
    }

    // BOLT is 6 x 2.50 = 15.00 at cost and 6 x 4.00 = 24.00 at sales price. NUT's negative stock
    // lowers the total: 15.00 + 0.00 - 2.00 = 13.00. GONE shows a cost of 0.00 because it has no
    // stock row to take one from. Rows with nothing in stock or less are grey.
    EXPECT_EQ(Run(loaders::ReportType::Valuation),
              (QStringList{QStringLiteral("%1:BOLT|BOLT NAME|Hardware|PCS|6.00|2.50|15.00|4.00|24.00").arg(kUnmarked),
                           QStringLiteral("%1:GONE|GONE NAME|||0.00|0.00|0.00|0.00|0.00").arg(kMarkedGrey),
                           QStringLiteral("%1:NUT|NUT NAME|||-2.00|1.00|-2.00|2.00|-4.00").arg(kMarkedGrey),
                           QStringLiteral("Showing: 3 products"), QStringLiteral("Total Stock Value: 13.00")}));
    // The rows stand by shortfall, not by name: 10 - 6 = 4, then 1 - (-2) = 3, then 0. The amount
    // before the order date is the maximum less the stock: 20 - 6 = 14, 0 - (-2) = 2 and 5 - 0 =
    // 5. A level of 0 with no stock still counts as reached.
    EXPECT_EQ(Run(loaders::ReportType::ReorderAlerts),
              (QStringList{QStringLiteral("%1:BOLT|BOLT NAME|Hardware|6.00|10.00|2.00|14.00|2026-02-07").arg(kUnmarked),
                           QStringLiteral("%1:NUT|NUT NAME||-2.00|1.00|2.00|2.00|").arg(kMarkedRed),
                           QStringLiteral("%1:GONE|GONE NAME||0.00|0.00|2.00|5.00|").arg(kMarkedRed),
                           QStringLiteral("Showing: 3 items at/below reorder level"),
                           QStringLiteral("Action required")}));
    // A product without any stock row counts as zero, so GONE is listed beside the negative NUT.
    EXPECT_EQ(Run(loaders::ReportType::ZeroStock),
              (QStringList{QStringLiteral("%1:GONE|GONE NAME|||0.00|0.00").arg(kMarkedRed),
                           QStringLiteral("%1:NUT|NUT NAME|||2.00|1.00").arg(kMarkedRed),
                           QStringLiteral("Showing: 2 items with zero/negative stock"),
                           QStringLiteral("Need to restock")}));

    // The product and the category (by the product's category text) narrow the four reports.
    const int hardware = Insert("INSERT INTO tbl_Category (TenantID, CategoryName, IsActive) VALUES (?, 'HARDWARE', 1)",
                                {tenant}, "CategoryID");
    // One row and two captions: BOLT alone. Its category text "Hardware" matches the category
    // named "HARDWARE", so case does not matter.
    EXPECT_EQ(Run(loaders::ReportType::Valuation, {0, hardware, {}, {}}).size(), 3);
    EXPECT_EQ(Run(loaders::ReportType::ZeroStock, {nut, 0, {}, {}}).size(), 3);
    // The only product in the category has 6 in stock, so no row is left. The captions stay, with
    // a count of 0.
    EXPECT_EQ(Run(loaders::ReportType::ZeroStock, {0, hardware, {}, {}}),
              (QStringList{QStringLiteral("Showing: 0 items with zero/negative stock"),
                           QStringLiteral("Need to restock")}));
}

// Uses the zero stock report because products without stock appear there with no further setup.
TEST_F(ReportLoadersTest, NamesSortWithoutRegardToCase)
{
    for (const char* code : {"b", "A", "c", "B2"}) {
        const int product = AddProduct(QString::fromLatin1(code), "1");
        // Code A is given the name "apple" and the others are named after their code. Sorting by
        // plain character codes would put "B2" ahead of "apple" and "b".
        SetProduct(product, {{QStringLiteral("ProductName"), QString::fromLatin1(code).toLower() == "a"
                                                                 ? QStringLiteral("apple") : QString::fromLatin1(code)}});
    }
    QStringList names;
    // Section 0 holds the mark and the code, section 1 the product name.
    for (const QString& row : Run(loaders::ReportType::ZeroStock))
        names << row.section(QLatin1Char('|'), 1, 1);
    // Just the four products are compared; the caption entries behind them have no separator and
    // would give empty names.
    EXPECT_EQ(names.mid(0, 4), (QStringList{"apple", "b", "B2", "c"}));
}

// The rows are placed on both sides of the period's edges, to the second, and one of them fills
// the newer columns instead of the older.
TEST_F(ReportLoadersTest, MovementsOfThePeriodNewestFirstWithEitherColumnSet)
{
    const int bolt = AddProduct(QStringLiteral("BOLT"));
    const int other = AddProduct(QStringLiteral("OTHER"));
    // The older column set only: listed by its transaction date.
    AddLedger(bolt, "5", QStringLiteral("2026-03-01 00:00:00"), QStringLiteral("IN"));
    // The last second of the closing day still belongs to the period. The next two rows, one
    // second past the end and one second before the start, do not.
    AddLedger(bolt, "-2", QStringLiteral("2026-03-31 23:59:59"), QStringLiteral("OUT"), north);
    AddLedger(bolt, "9", QStringLiteral("2026-04-01 00:00:00"), QStringLiteral("IN"));
    AddLedger(other, "1", QStringLiteral("2026-02-28 23:59:59"), QStringLiteral("IN"));
    // Only the newer columns are filled, so date, type and quantity have to come from them. This
    // row also carries a note and a user, which fill the last two cells.
    Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, MovementDate, MovementType, Quantity, "
         "ReferenceType, Notes, CreatedBy) VALUES (?, ?, ?, '2026-03-15 14:30:00', 'ADJUST', -0.5, 'ADJ', 'count', ?)",
         {tenant, branch, other, user});
    const QString userName = Rows("SELECT Username FROM tbl_User WHERE UserID = ?", {user}).value(0);

    // The closing date is given as day/month/year and the opening one as year-month-day; both
    // forms are read. The net is -2.00 - 0.50 + 5.00 = 2.50, and the adjustment carries no colour.
    EXPECT_EQ(Run(loaders::ReportType::Movements, {0, 0, QStringLiteral("2026-03-01"), QStringLiteral("31/03/2026")}),
              (QStringList{QStringLiteral("%1:2026-03-31 23:59|BOLT NAME|OUT|-2.00|TEST|NORTH||").arg(kMarkedRed),
                           QStringLiteral("%1:2026-03-15 14:30|OTHER NAME|ADJUST|-0.50|ADJ|%2|count|%3")
                               .arg(kUnmarked)
                               .arg(Rows("SELECT BranchName FROM tbl_Branch WHERE BranchID = ?", {branch}).value(0),
                                    userName),
                           QStringLiteral("%1:2026-03-01 00:00|BOLT NAME|IN|5.00|TEST|%2||")
                               .arg(kMarkedGreen)
                               .arg(Rows("SELECT BranchName FROM tbl_Branch WHERE BranchID = ?", {branch}).value(0)),
                           QStringLiteral("Showing: 3 movements"), QStringLiteral("Net Movement: 2.50")}));
    // One row and two captions: the product's other movement is from 28 February, outside the
    // period.
    EXPECT_EQ(Run(loaders::ReportType::Movements, {other, 0, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")})
                  .size(),
              3);
    // A period that ends before it starts is no error; it simply holds nothing.
    EXPECT_EQ(Run(loaders::ReportType::Movements, {0, 0, QStringLiteral("2026-04-02"), QStringLiteral("2026-03-01")}),
              (QStringList{QStringLiteral("Showing: 0 movements"), QStringLiteral("Net Movement: 0.00")}));

    // Both are reused for every bad date, so a load that fails must also leave no rows in a report
    // used before.
    loaders::Report report;
    QString error;
    // A day the calendar does not have, a word, and no date at all. Each is refused with a
    // message.
    for (const char* bad : {"2026-02-30", "yesterday", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(loaders::Load(loaders::ReportType::Movements, {0, 0, QString::fromLatin1(bad), QStringLiteral("2026-03-31")},
                                   &report, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(report.columns.size(), 8); // the columns stand, no rows
        EXPECT_TRUE(report.rows.isEmpty());
    }
    // The other reports ignore the dates.
    EXPECT_TRUE(loaders::Load(loaders::ReportType::Valuation, {0, 0, QStringLiteral("x"), {}}, &report, &error));
}

// Past the first windows the two kinds still come merged newest first, none twice and none left
// out: the newer rows all after the older, so a window takes most of its rows from one kind.
TEST_F(ReportLoadersTest, MovementsOfEitherColumnSetMergeAcrossWindows)
{
    const int bolt = AddProduct(QStringLiteral("BOLT"));
    const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
    // Minutes after 08:00. Each row gets a minute of its own, so the expected order has no ties.
    const auto at = [&start](int minute) { return start.addSecs(60 * minute); };
    constexpr int kEach = 260; // the rows run into the third window
    // The older column set fills minutes 0 to 259 and the newer one 260 to 519, so the two kinds
    // do not interleave in time.
    for (int i = 0; i < kEach; ++i) {
        AddLedger(bolt, "1", at(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, MovementDate, MovementType, Quantity) "
             "VALUES (?, ?, ?, ?, 'OUT', -2)",
             {tenant, branch, bolt, at(kEach + i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    }
    loaders::Report report;
    QString error;
    ASSERT_TRUE(loaders::Load(loaders::ReportType::Movements, {0, 0, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")},
                              &report, &error))
        << error.toStdString();
    // Stops the test if rows are missing, since the loop below reads fixed positions up to the
    // last one.
    ASSERT_EQ(report.rows.size(), 2 * kEach);
    // 260 x 1 - 260 x 2 = -260, taken over all the rows and not just the first window.
    EXPECT_EQ(report.totalCaption, QStringLiteral("Net Movement: -260.00"));
    // Read from the last row back to the first, over each window's edges.
    for (int row : {2 * kEach - 1, 400, 399, 260, 259, 200, 199, 0}) {
        SCOPED_TRACE(row);
        // Newest first, so row 0 is minute 519 and row 519 is minute 0.
        const int minute = 2 * kEach - 1 - row;
        const bool newer = minute >= kEach;
        EXPECT_EQ(report.rows.at(row).cells.mid(0, 4),
                  (QStringList{at(minute).toString(QStringLiteral("yyyy-MM-dd HH:mm")), QStringLiteral("BOLT NAME"),
                               newer ? QStringLiteral("OUT") : QStringLiteral("IN"),
                               newer ? QStringLiteral("-2.00") : QStringLiteral("1.00")}));
    }
}

// A movement whose product row is gone is still listed, and counted in the net, with no name.
TEST_F(ReportLoadersTest, AMovementOfAProductGoneIsListedAndCounted)
{
    const int bolt = AddProduct(QStringLiteral("BOLT"));
    AddLedger(bolt, "4", QStringLiteral("2026-03-02 09:00:00"));
    // An id well past the product just added, so no product row belongs to it.
    AddLedger(bolt + 1000, "-1", QStringLiteral("2026-03-03 09:00:00"), QStringLiteral("OUT"));
    const QStringList shown = Run(loaders::ReportType::Movements, {0, 0, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")});
    // Two movements and two captions; it has to hold before the entries are read by position.
    ASSERT_EQ(shown.size(), 4);
    // The two separators in a row are the empty name cell. An inner join to the products would
    // have dropped this row and shown a net of 4.00.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("%1:2026-03-03 09:00||OUT|-1.00|").arg(kMarkedRed))) << shown[0].toStdString();
    EXPECT_EQ(shown.mid(2), (QStringList{QStringLiteral("Showing: 2 movements"), QStringLiteral("Net Movement: 3.00")}));
}

// A product is listed when it has stock above zero and its latest issue lies 90 days back or more,
// or there is none. EMPTY and NEG fail on the stock, D89 on the days.
TEST_F(ReportLoadersTest, SlowMovingItemsHaveNotGoneOutForNinetyDays)
{
    const struct {
        const char* code;
        int daysSinceOut; // -1: never went out
        const char* stock;
        bool listed;
    } cases[] = {
        {"D90", 90, "3", true}, {"D89", 89, "3", false}, {"NEVER", -1, "2", true}, {"EMPTY", -1, "0", false},
        {"NEG", 200, "-1", false},
    };
    for (const auto& c : cases) {
        const int product = AddProduct(QString::fromLatin1(c.code), "1.5");
        AddStock(product, c.stock, "1.5");
        AddLedger(product, "9", DaysAgo(1), QStringLiteral("IN")); // receipts never count
        // Late in the evening on purpose: days are counted by date, so D90 is listed at any hour
        // of today although 90 full days may not have passed.
        if (c.daysSinceOut >= 0)
            AddLedger(product, "-1", DaysAgo(c.daysSinceOut, "23:59:00"), QStringLiteral("OUT"));
    }
    // The newer column set wins over the older one wherever it is filled.
    const auto addNewer = [this](int product, const char* movementType, const QVariant& movedAt, int transactedAgo) {
        // Fills both column sets in one row, with TransactionType always OUT, so a case can set
        // the newer columns against the older ones.
        Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, TransactionType, MovementType, QuantityMoved, "
             "Quantity, TransactionDate, MovementDate) VALUES (?, ?, ?, 'OUT', ?, -1, -1, ?, ?)",
             {tenant, branch, product, QString::fromLatin1(movementType), DaysAgo(transactedAgo), movedAt});
    };
    // NEW100 counts from its movement date and not from yesterday's transaction date. NEWIN is a
    // receipt by its movement type, so the product never went out. NODATE has no movement date and
    // falls back to the transaction date, 95 days ago. MIXED has an old issue here and a recent
    // one added below.
    const struct {
        const char* code;
        const char* movementType;
        int movedAgo; // -1: no movement date
        int transactedAgo;
    } newer[] = {
        {"NEW100", "OUT", 100, 1}, {"NEWIN", "IN", 1, 1}, {"NODATE", "OUT", -1, 95}, {"MIXED", "OUT", 120, 120},
    };
    for (const auto& c : newer) {
        const int product = AddProduct(QString::fromLatin1(c.code), "1.5");
        AddStock(product, "3", "1.5");
        // An invalid QVariant is bound as NULL, which leaves the movement date empty.
        addNewer(product, c.movementType, c.movedAgo < 0 ? QVariant() : QVariant(DaysAgo(c.movedAgo)), c.transactedAgo);
        if (QLatin1String(c.code) == QLatin1String("MIXED")) // an older row's issue 10 days ago counts too
            AddLedger(product, "-1", DaysAgo(10), QStringLiteral("OUT"));
    }
    // MIXED is missing because its latest issue, 10 days ago, decides. The total is four rows of 3
    // x 1.5 = 4.50 and one of 2 x 1.5 = 3.00, together 21.00.
    EXPECT_EQ(Run(loaders::ReportType::SlowMoving),
              (QStringList{QStringLiteral("%1:D90|D90 NAME||3.00|90|4.50").arg(kUnmarked),
                           QStringLiteral("%1:NEVER|NEVER NAME||2.00|Never|3.00").arg(kMarkedRed),
                           QStringLiteral("%1:NEW100|NEW100 NAME||3.00|100|4.50").arg(kUnmarked),
                           QStringLiteral("%1:NEWIN|NEWIN NAME||3.00|Never|4.50").arg(kMarkedRed),
                           QStringLiteral("%1:NODATE|NODATE NAME||3.00|95|4.50").arg(kUnmarked),
                           QStringLiteral("Showing: 5 slow-moving items"), QStringLiteral("Stuck Capital: 21.00")}));
}

// The movement type is compared without regard to case in either column, and the newer column
// again goes before the older one.
TEST_F(ReportLoadersTest, SlowMovingTakesAnIssueInAnyCaseAndListsNamesCaseBlind)
{
    const struct {
        const char* code;
        const char* name;
        const char* stock; // null: no stock row at all
        const char* olderType; // TransactionType of the one movement, MovementType left empty
        const char* newerType; // MovementType over an 'IN' TransactionType; null: not written
        int daysAgo;
    } cases[] = {
        {"LOW", "delta", "2", "out", nullptr, 5},      // a recent issue in lower case: not slow
        {"MIX", "Charlie", "2", "IN", "Out", 5},       // and in mixed case in the newer column
        {"OLD", "bravo", "2", "oUT", nullptr, 120},    // an old one counts its days
        {"NEWOLD", "ALPHA", "2", "IN", "oUt", 100},
        {"INONLY", "echo", "2", "in", nullptr, 200},   // never issued
        {"NOROW", "foxtrot", nullptr, "IN", nullptr, 200}, // no stock row: no quantity
    };
    for (const auto& c : cases) {
        const int product = AddProduct(QString::fromLatin1(c.code), "1");
        // The names sort differently from the codes, so the expected order cannot come from
        // sorting by code.
        SetProduct(product, {{QStringLiteral("ProductName"), QString::fromLatin1(c.name)}});
        if (c.stock)
            AddStock(product, c.stock, "1");
        // The newer type and its date are written together or both left NULL. The transaction date
        // is filled in either case.
        Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, TransactionType, MovementType, QuantityMoved, "
             "TransactionDate, MovementDate) VALUES (?, ?, ?, ?, ?, -1, ?, ?)",
             {tenant, branch, product, QString::fromLatin1(c.olderType),
              c.newerType ? QVariant(QString::fromLatin1(c.newerType)) : QVariant(), DaysAgo(c.daysAgo),
              c.newerType ? QVariant(DaysAgo(c.daysAgo)) : QVariant()});
    }
    // LOW and MIX went out 5 days ago and drop out, and NOROW has no quantity to be stuck. The
    // other three are worth 2 x 1 each, 6.00 in all.
    EXPECT_EQ(Run(loaders::ReportType::SlowMoving),
              (QStringList{QStringLiteral("%1:NEWOLD|ALPHA||2.00|100|2.00").arg(kUnmarked),
                           QStringLiteral("%1:OLD|bravo||2.00|120|2.00").arg(kUnmarked),
                           QStringLiteral("%1:INONLY|echo||2.00|Never|2.00").arg(kMarkedRed),
                           QStringLiteral("Showing: 3 slow-moving items"), QStringLiteral("Stuck Capital: 6.00")}));
}

// QUIET must stay listed despite another tenant's recent issue, and BUSY must stay out because of
// a recent issue in another branch.
TEST_F(ReportLoadersTest, SlowMovingCountsTheTenantsIssuesOfEveryBranchAndKeepsToTheProductAsked)
{
    const int stranger = AddTenant("OTHER23");
    const int quiet = AddProduct(QStringLiteral("QUIET"), "2");
    AddStock(quiet, "3", "2");
    AddLedger(quiet, "-1", DaysAgo(100), QStringLiteral("OUT"));
    // Taking this row into account would put the product's last issue at yesterday and drop it
    // from the list.
    Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, TransactionType, QuantityMoved, TransactionDate) "
         "VALUES (?, ?, ?, 'OUT', -1, ?)",
         {stranger, branch, quiet, DaysAgo(1)}); // another tenant's issue of the same id
    const int busy = AddProduct(QStringLiteral("BUSY"), "2");
    AddStock(busy, "3", "2", "0", {}, north);
    AddLedger(busy, "-1", DaysAgo(200), QStringLiteral("OUT"));
    // The latest issue over all branches counts: 5 days ago here, although the other branch last
    // issued 200 days ago.
    AddLedger(busy, "-1", DaysAgo(5), QStringLiteral("OUT"), north);
    const int idle = AddProduct(QStringLiteral("IDLE"), "2");
    AddStock(idle, "1", "2");

    const QString quietRow = QStringLiteral("%1:QUIET|QUIET NAME||3.00|100|6.00").arg(kUnmarked);
    EXPECT_EQ(Run(loaders::ReportType::SlowMoving),
              (QStringList{QStringLiteral("%1:IDLE|IDLE NAME||1.00|Never|2.00").arg(kMarkedRed), quietRow,
                           QStringLiteral("Showing: 2 slow-moving items"), QStringLiteral("Stuck Capital: 8.00")}));
    // The count and the stuck capital follow the product filter: 3 x 2 = 6.00, without IDLE's
    // 2.00.
    EXPECT_EQ(Run(loaders::ReportType::SlowMoving, {quiet, 0, {}, {}}),
              (QStringList{quietRow, QStringLiteral("Showing: 1 slow-moving items"),
                           QStringLiteral("Stuck Capital: 6.00")}));
}

// A shown amount ("1,234.50") back as currency.
static Currency Shown(const QString& cell)
{
    return Currency::FromString(QString(cell).remove(QLatin1Char(',')));
}

// Hundreds of products, read past the first windows from either end: each row in name order
// (case-blind, a product without a name first), none twice or left out, the count and total
// equal to the rows' own (their values before each is shown to the cent). Stock in two
// branches, none, zero and below zero; issues recent, old and none.
TEST_F(ReportLoadersTest, ProductReportsReadAWindowAtATimeAsTheirCountAndTotalSay)
{
    constexpr int kProducts = 450; // into the third window
    // What the report should show for one product, recorded while the data is written and later
    // sorted the way the report sorts.
    struct Expected {
        QString name;
        Currency quantity;
        int issuedAgo; // -1: never
    };
    QList<Expected> products;
    const int unnamed = AddProduct(QStringLiteral("UNNAMED"), "1.25");
    // Set afterwards by SQL, so that the name is NULL and not just an empty text.
    Exec("UPDATE tbl_Product SET ProductName = NULL WHERE ProductID = ?", {unnamed});
    AddStock(unnamed, "1", "1.25");
    products.append({QString(), Q("1"), -1});
    for (int i = 0; i < kProducts; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        const int product = AddProduct(code, "1.25");
        // Names that sort apart from their codes, in either case.
        const QString name =
            QString::fromLatin1(i % 2 ? "item %1" : "ITEM %1").arg((i * 7) % kProducts, 3, 10, QLatin1Char('0'));
        // 7 and 450 share no factor, so (i * 7) % 450 gives each number once and no two names tie.
        // P001 becomes "item 007" and P065 "item 005", so the higher code comes first.
        SetProduct(product, {{QStringLiteral("ProductName"), name}});
        Currency quantity;
        if (i % 4 != 3) { // every fourth product has no stock row
            // Runs from -2 to 4, which covers stock below, at and above zero. The array is kept in
            // a variable because constData points into it.
            const QByteArray main = QByteArray::number(i % 7 - 2);
            AddStock(product, main.constData(), "1.25");
            quantity = Q(main.constData());
        }
        // Falls on products with and without a main stock row: P000 has -2 + 1.5 = -0.5, while
        // P003 has only the 1.5 of the second branch.
        if (i % 3 == 0) {
            AddStock(product, "1.5", "1.25", "0", {}, north);
            quantity += Q("1.5");
        }
        // In each group of five products one was issued 10 days ago, one 100 days ago and three
        // never.
        const int issuedAgo = i % 5 == 0 ? 10 : i % 5 == 1 ? 100 : -1;
        if (issuedAgo >= 0)
            AddLedger(product, "-1", DaysAgo(issuedAgo), QStringLiteral("OUT"), i % 2 ? north : 0);
        products.append({name, quantity, issuedAgo});
    }
    // An empty name compares below all others, which puts the unnamed product first.
    std::stable_sort(products.begin(), products.end(), [](const Expected& a, const Expected& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });

    const struct {
        loaders::ReportType type;
        int valueColumn;
        const char* totalPrefix;
        bool slowOnly;
    } reports[] = {
        {loaders::ReportType::Valuation, 6, "Total Stock Value: ", false},
        {loaders::ReportType::SlowMoving, 5, "Stuck Capital: ", true},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(static_cast<int>(r.type));
        QList<Expected> listed;
        // The slow-moving report keeps products with stock above zero that were not issued 10 days
        // ago; those issued 100 days ago and those never issued remain. The valuation keeps all
        // 451.
        for (const Expected& e : products)
            if (!r.slowOnly || (e.quantity > Currency() && e.issuedAgo != 10))
                listed.append(e);
        loaders::Report report;
        QString error;
        ASSERT_TRUE(loaders::Load(r.type, {}, &report, &error)) << error.toStdString();
        // Stops here on a mismatch, since the loops below use one index for the report and the
        // expected list.
        ASSERT_EQ(report.rows.size(), listed.size());
        EXPECT_EQ(report.countCaption,
                  loaders::CountCaption(listed.size(), r.slowOnly ? "slow-moving items" : "products"));
        // From the last row back, then forward again: both ends' windows give the same rows.
        QList<loaders::Row> backward;
        // Starting at the last row makes the report fetch its final window before the ones in
        // front of it.
        for (qsizetype row = report.rows.size() - 1; row >= 0; --row)
            backward.prepend(report.rows.at(row));
        Currency total;
        for (qsizetype row = 0; row < report.rows.size(); ++row) {
            SCOPED_TRACE(row);
            const loaders::Row shown = report.rows.at(row);
            ASSERT_EQ(shown.cells, backward.at(row).cells);
            // The unnamed product's expected name is a null QString, which Qt treats as equal to
            // an empty one.
            EXPECT_EQ(shown.cells.at(1), listed.at(row).name);
            const Currency quantity = Shown(shown.cells.at(r.slowOnly ? 3 : 4));
            EXPECT_EQ(quantity, listed.at(row).quantity);
            // Raw holds the quantity in units of 0.0001, so dividing by 10000 undoes the scaling:
            // 1.5 is 15000, and 1.25 x 15000 / 10000 = 1.875.
            const Currency value = Q("1.25").MulDiv(quantity.Raw(), 10000);
            EXPECT_EQ(shown.cells.at(r.valueColumn), value.Format());
            // Products issued 10 days ago were filtered out above, so 100 is the only age that can
            // still appear.
            if (r.slowOnly)
                EXPECT_EQ(shown.cells.at(4), listed.at(row).issuedAgo < 0 ? QStringLiteral("Never") : QStringLiteral("100"));
            else
                EXPECT_EQ(shown.mark, quantity <= Currency() ? loaders::Mark::Grey : loaders::Mark::None);
            // Adds the value with its four decimals, 1.875 and not the cents shown in the cell.
            // Adding up the shown cells could drift from the report's total.
            total += value;
        }
        EXPECT_EQ(report.totalCaption, QLatin1String(r.totalPrefix) + total.Format());
    }
}

// Each row's stuck value is taken as currency, a half to the even unit, before the total adds it:
// 0.0001 x 0.5 is 0.0000, so the total stays 0.0149 and shows 0.01, not 0.02.
TEST_F(ReportLoadersTest, SlowMovingTotalsEachRowsValueAsTheRowTakesIt)
{
    // Added up before rounding, the two values make 0.01495, which rounds to 0.0150 and would show
    // as 0.02.
    const struct {
        const char* code;
        const char* price;
        const char* stock;
        const char* shown;
    } cases[] = {{"HALF", "0.0001", "0.5", "0.00"}, {"ODD", "0.0149", "1", "0.01"}};
    QStringList expected;
    for (const auto& c : cases) {
        const int product = AddProduct(QString::fromLatin1(c.code), c.price);
        AddStock(product, c.stock, c.price);
        // The mark is filled in first, then the three texts in one call, so no text put in can be
        // taken for a later placeholder. The product's name is its code followed by NAME, hence %2
        // twice.
        expected << QStringLiteral("%1:%2|%2 NAME||%3|Never|%4")
                        .arg(kMarkedRed)
                        .arg(QString::fromLatin1(c.code), Q(c.stock).Format(), QString::fromLatin1(c.shown));
    }
    expected << QStringLiteral("Showing: 2 slow-moving items") << QStringLiteral("Stuck Capital: 0.01");
    EXPECT_EQ(Run(loaders::ReportType::SlowMoving), expected);
}

// Needs no fixture or database, since CountCaption works on its arguments alone.
TEST(InventoryReportCaptions, CountsTakeThousandsSeparatorsAsTheAmountsBesideThem)
{
    // 999 and 1,000 stand on either side of the first separator. The last count does not fit in 32
    // bits, so a narrower integer on the way would show up as a wrong number.
    const struct {
        qsizetype count;
        const char* caption;
    } cases[] = {{0, "Showing: 0 movements"},
                 {999, "Showing: 999 movements"},
                 {1000, "Showing: 1,000 movements"},
                 {1000000, "Showing: 1,000,000 movements"},
                 {12345678901, "Showing: 12,345,678,901 movements"}};
    for (const auto& c : cases)
        EXPECT_EQ(mdlInventoryReportLoaders::CountCaption(c.count, "movements"), QString::fromLatin1(c.caption)) << c.count;
}
