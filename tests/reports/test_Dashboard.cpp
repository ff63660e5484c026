/*
 * Checks the figures the dashboards load for one fixed day, and the text made from them. Tests
 * write rows that must count beside rows that must not, such as another tenant's, then call a
 * loader and compare its result with totals worked out by hand. The loaders take tenant, branch,
 * user and role from the session's globals, so a test sets these, or signs in a role, before it
 * loads. What LoadLandingFigures returns is then passed to QuickInfoText, which turns it into the
 * landing screen's text. Messages shown on the way gather in `msgs`, which is checked where a load
 * must stay silent or must report a failure.
 */
#include "DashboardFixture.h"
#include "core/base/Session.h"
#include "receipts/mdlCheque.h"

namespace {

namespace dash = mdlDashboard;
using dash::DocKind;

// A day in the middle of a month, so that yesterday and tomorrow fall in the same month and the
// day's total differs from the month's.
const QDate kDashboardDay(2026, 3, 15);

// Puts amount and count into one string, such as `7.00 x1`, so that one comparison checks both and
// a failure prints both.
QString TotalText(const dash::DocTotal& t)
{
    return QStringLiteral("%1 x%2").arg(t.amount.Format()).arg(t.count);
}

} // namespace

// The same documents are entered as receipts and as payments, then a few ledger rows are added by
// hand, so the totals prove which rows count by date, tenant, branch and account head.
TEST_F(DashboardTest, DayAndMonthAreWhatTheCashAndBankHeadsMovedUpToToday)
{
    // Amounts differ from row to row so that a wrong total points to the row behind it. A row that
    // gives no amount has the fixture's default, which the totals below show to be 100.00.
    const struct {
        Doc doc;
        bool today;
        bool month;
        const char* note;
    } cases[] = {
        {{.date = "2026-03-15 00:00:00", .amount = "1000"}, true, true, "the day's first moment"},
        {{.date = "2026-03-15 23:59:59", .amount = "200.50"}, true, true, "late in the evening"},
        {{.date = "2026-03-15", .amount = "4"}, true, true, "a date without time"},
        {{.date = "2026-03-15 10:00:00", .cancelled = true}, false, false, "cancelled: its rows are gone"},
        {{.date = "2026-03-01 00:00:00", .amount = "30"}, false, true, "the month's first moment"},
        {{.date = "2026-03-14 18:00:00", .amount = "7"}, false, true, "yesterday"},
        {{.date = "2026-02-28 23:59:59"}, false, false, "the month before"},
        {{.date = "2026-03-16 00:00:00"}, false, false, "tomorrow: not yet in the month to date"},
        {{.date = "2026-04-02 09:00:00"}, false, false, "a later month"},
        {{.date = "2026-03-15 10:00:00", .branchId = annex}, true, true, "another branch: the same cash"},
        {{.date = "2026-03-15 10:00:00", .tenantId = other}, false, false, "another tenant"},
        {{.date = QVariant()}, false, false, "undated"},
    };
    for (const DocKind kind : {DocKind::Receipt, DocKind::Payment}) {
        for (const auto& c : cases)
            AddDoc(kind, c.doc);
    }
    // Money moved by other documents counts as the ledger holds it; other heads' rows do not.
    const int customerHead = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'ACME', 1)",
                                    {tenant}, "AccountHeadID");
    // Each movement is a pair: one row on the cash head and an opposite one of the same amount on
    // the customer's head. Only the first may count; if the second did too, 1,250 would appear
    // among the payments as well.
    AddMove(true, "2026-03-15 12:00:00", "1250", CashHead(), 0, kLoginBranch, "TICKET_SETTLE");
    AddMove(false, "2026-03-15 12:00:00", "1250", customerHead, 0, kLoginBranch, "TICKET_SETTLE");
    AddMove(false, "2026-03-15 13:00:00", "75", CashHead(), 0, kLoginBranch, "SUPP_PAY");
    AddMove(true, "2026-03-15 13:00:00", "75", customerHead, 0, kLoginBranch, "SUPP_PAY");

    // 1,000 + 200.50 + 4 + 100 from the other branch + 1,250 settled = 2,554.50, from five
    // movements.
    EXPECT_EQ(TotalText(dash::DayTotal(DocKind::Receipt, kDashboardDay)), "2,554.50 x5");
    // The same four documents make 1,304.50, and the 75 paid to a supplier brings it to 1,379.50.
    EXPECT_EQ(TotalText(dash::DayTotal(DocKind::Payment, kDashboardDay)), "1,379.50 x5");
    // The month adds the 30 of the 1st and the 7 of the 14th to the day's total: 2,554.50 + 37 =
    // 2,591.50. Tomorrow's 100 stays out although it is in the same month.
    EXPECT_EQ(dash::MonthToDate(DocKind::Receipt, kDashboardDay).Format(), "2,591.50");
    EXPECT_EQ(dash::MonthToDate(DocKind::Payment, kDashboardDay).Format(), "1,416.50");
    // The landing screen reads them with its counts and branch at once, to the same figures.
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    const dash::LandingFigures landing = dash::LoadLandingFigures(kDashboardDay);
    // Tracing stops before the checks, so the trace holds the statements of this one load and no
    // pointer to the local vector stays behind.
    gConn.SetTrace(nullptr);
    // A single statement reads all the landing figures; a figure loaded by a query of its own
    // would raise this count.
    EXPECT_EQ(trace.size(), 1u);
    // An assertion that ends the test, because the lines below dereference the optional.
    ASSERT_TRUE(landing.business);
    EXPECT_TRUE(landing.ownWork.isEmpty());
    EXPECT_EQ(TotalText(landing.business->cash.todayReceipts), "2,554.50 x5");
    EXPECT_EQ(TotalText(landing.business->cash.todayPayments), "1,379.50 x5");
    EXPECT_EQ(landing.business->cash.mtdReceipts.Format(), "2,591.50");
    EXPECT_EQ(landing.business->cash.mtdPayments.Format(), "1,416.50");
    EXPECT_EQ(landing.branchName, dash::LoginBranchName());
    for (const DocKind kind : {DocKind::Receipt, DocKind::Payment}) {
        SCOPED_TRACE(kind == DocKind::Receipt ? "in" : "out");
        // Another day gives that day's own total: the 14th holds just the movement of 7.
        EXPECT_EQ(TotalText(dash::DayTotal(kind, kDashboardDay.addDays(-1))), "7.00 x1");
        EXPECT_EQ(TotalText(dash::DayTotal(kind, QDate(2026, 3, 10))), "0.00 x0");
        // On the 1st, the month to date is that one day: the 30 counts, and the last second of
        // February does not.
        EXPECT_EQ(dash::MonthToDate(kind, QDate(2026, 3, 1)).Format(), "30.00");
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

// A cheque counts by its status, in whatever letter case, and by its tenant; its branch and the
// login's branch make no difference.
TEST_F(DashboardTest, PendingChequesAreThoseInHandOrDepositedAcrossTheTenant)
{
    AddCheque(mdlCheque::kInHand, "100");
    AddCheque(mdlCheque::kDeposited, "250.25");
    // The status in small letters counts like the constant; its 5 is part of the total below.
    AddCheque(QStringLiteral("in_hand"), "5");
    AddCheque(mdlCheque::kInHand, "40", 0, annex);
    // Cheques of 1,000 each, far above the others, so that one wrongly counted stands out. A null
    // status and an unknown one count as little as the settled ones.
    for (const QVariant& settled : {QVariant(mdlCheque::kCleared), QVariant(mdlCheque::kReturned),
                                    QVariant(mdlCheque::kCancelled), QVariant(QStringLiteral("PENDING")), QVariant()})
        AddCheque(settled, "1000");
    AddCheque(mdlCheque::kInHand, "1000", other);
    gBranchID = 0; // the cheques of every branch whatever the login's

    const dash::ChequeTotal pending = dash::PendingCheques();
    // Four cheques: 100 + 250.25 + 5 + 40 = 395.25.
    EXPECT_EQ(pending.count, 4);
    EXPECT_EQ(pending.amount.Format(), "395.25");
    // Both dashboards show the same cheques.
    EXPECT_EQ(dash::LoadLandingFigures(kDashboardDay).business->cash.pendingCheques.count, 4);
    EXPECT_EQ(dash::LoadAccountsFigures(kDashboardDay)->cash.pendingCheques.amount.Format(), "395.25");
}

// Each name says why its row counts or not: the wrong tenant, inactive, or a party that is
// customer, supplier, both or neither.
TEST_F(DashboardTest, CountsActivePartiesUsersAndBranchesOfTheTenant)
{
    AddParty("BUYER", "C");
    AddParty("SELLER", "S");
    AddParty("BOTH", "CS");
    AddParty("NEITHER", "");
    AddParty("GONE", "CS", false);
    AddParty("ALIEN", "CS", true, other);
    AddUser(QStringLiteral("CLERK"), role);
    Exec("INSERT INTO tbl_User (TenantID, Username, IsActive) VALUES (?, 'LEFT', 0)", {tenant});
    AddUser(QStringLiteral("ALIEN"), role, other);
    AddBranch(QStringLiteral("CLOSED"), false);
    AddBranch(QStringLiteral("ALIEN"), true, other);
    gBranchID = annex; // counts never depend on the login branch

    const dash::BusinessFigures landing = *dash::LoadLandingFigures(kDashboardDay).business;
    // BUYER, SELLER, BOTH and NEITHER: a party counts as active without being a customer or a
    // supplier.
    EXPECT_EQ(landing.activeParties, 4);
    EXPECT_EQ(landing.activeUsers, 2);    // BOSS and CLERK
    EXPECT_EQ(landing.activeBranches, 2); // MAIN BRANCH and ANNEX
    const dash::AccountsFigures accounts = *dash::LoadAccountsFigures(kDashboardDay);
    // BOTH counts once as a customer and once as a supplier, so these two add up to 4 although
    // only three parties are behind them.
    EXPECT_EQ(accounts.activeCustomers, 2);
    EXPECT_EQ(accounts.activeSuppliers, 2);
}

// Checks first the net of a day with more paid than received, then that an unreadable cheque table
// costs the cheque figure and no other.
TEST_F(DashboardTest, CashFiguresNetTheDayAndAFailedFigureLeavesTheOthers)
{
    AddDoc(DocKind::Receipt, {.date = "2026-03-15 09:00:00", .amount = "100"});
    AddDoc(DocKind::Payment, {.date = "2026-03-15 09:00:00", .amount = "350"});
    AddCheque(mdlCheque::kInHand, "75");
    dash::CashFigures f = dash::LoadCashFigures(kDashboardDay);
    // 100 received less 350 paid: the net may be negative and keeps its sign.
    EXPECT_EQ(f.NetCashFlow().Format(), "-250.00");
    EXPECT_EQ(f.mtdPayments.Format(), "350.00");

    // The cheques cannot be read: the figures read at once fail, then each is read on its own.
    Exec("ALTER TABLE tbl_Cheque RENAME TO tbl_ChequeAway");
    for (const bool landing : {false, true}) {
        SCOPED_TRACE(landing ? "landing" : "cash");
        // Cleared for each round, since the check below expects exactly one message from each
        // load.
        msgs.Clear();
        f = landing ? dash::LoadLandingFigures(kDashboardDay).business->cash : dash::LoadCashFigures(kDashboardDay);
        // The figure that could not be read stays at zero.
        EXPECT_EQ(f.pendingCheques.count, 0);
        // One message in all, although the cheques are tried twice: with the other figures and
        // then alone.
        EXPECT_EQ(msgs.texts.size(), 1);
        EXPECT_TRUE(msgs.texts.value(0).startsWith("OpenRS Error : ")) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(TotalText(f.todayReceipts), "100.00 x1");
        EXPECT_EQ(TotalText(f.todayPayments), "350.00 x1");
        EXPECT_EQ(f.mtdReceipts.Format(), "100.00");
    }
    // The table gets its name back so that the schema is whole when the test ends.
    Exec("ALTER TABLE tbl_ChequeAway RENAME TO tbl_Cheque");
}

// The list follows the order of entry, not the document date, and stops at the number asked for.
// More documents are entered than fit, so both its top and its cut are checked.
TEST_F(DashboardTest, RecentDocumentsAreTheBranchsNewestLiveOnesByEntry)
{
    const int party = AddParty("ACME", "C");
    const int alien = AddParty("ALIEN", "C", true, other);
    for (const DocKind kind : {DocKind::Receipt, DocKind::Payment}) {
        SCOPED_TRACE(kind == DocKind::Receipt ? "receipts" : "payments");
        QList<int> live;
        // Prepending keeps the newest first, so `live.first()` is the id of N-24. The text behind
        // qPrintable lives until the end of the whole statement, long enough for AddDoc to use it.
        for (int i = 1; i <= 24; ++i)
            live.prepend(AddDoc(kind, {.date = "2026-03-10 10:00:00", .partyId = party,
                                       .number = qPrintable(QStringLiteral("N-%1").arg(i))}));
        // These three are entered after the live ones, so if one of them were listed it would push
        // N-24 out of its place.
        AddDoc(kind, {.date = "2026-03-15 10:00:00", .cancelled = true});
        AddDoc(kind, {.date = "2026-03-15 10:00:00", .branchId = annex});
        AddDoc(kind, {.date = "2026-03-15 10:00:00", .tenantId = other});
        // Entered late with an old date and a party of another tenant: it must be listed near the
        // top, with the party's name left blank.
        const int backDated = AddDoc(kind, {.date = "2025-01-02 08:00:00", .amount = "1234567.5", .partyId = alien,
                                            .number = "OLD"});
        const int undated = AddDoc(kind, {.date = QVariant(), .number = ""});

        const QList<dash::RecentDoc> rows = dash::LoadRecent(kind, 20);
        // Ends the test on a shorter list, as the rows are read by index below.
        ASSERT_EQ(rows.size(), 20);
        // Entered last, listed first, whatever their dates.
        EXPECT_FALSE(rows[0].date.isValid());
        EXPECT_EQ(rows[0].number, "");
        EXPECT_EQ(rows[0].partyName, "");
        EXPECT_EQ(rows[1].date, QDate(2025, 1, 2));
        EXPECT_EQ(rows[1].number, "OLD");
        EXPECT_EQ(rows[1].partyName, "") << "another tenant's party is never named";
        EXPECT_EQ(rows[1].amount.Format(), "1,234,567.50");
        EXPECT_EQ(rows[2].number, "N-24");
        EXPECT_EQ(rows[2].partyName, "ACME");
        // Two later entries take rows 0 and 1, so row i holds N-(26 - i): row 2 is N-24 and row 19
        // is N-7.
        EXPECT_EQ(rows[19].number, "N-7");
        // Ids must grow with entry, which is what makes "newest" mean "entered last" here.
        EXPECT_GT(backDated, live.first());
        EXPECT_GT(undated, backDated);
    }
}

// The figures are filled in by hand, with no rows behind them, so this checks the wording,
// plurals, dates and net alone.
TEST_F(DashboardTest, QuickInfoTellsWhatTheTilesCover)
{
    dash::LandingFigures f;
    // `business` is empty until emplace() creates it; the reference then points into `f` and is
    // valid as long as `f` keeps that value.
    dash::CashFigures& cash = f.business.emplace().cash;
    cash.todayReceipts = {Currency::FromUnits(1500), 3};
    cash.todayPayments = {Currency::FromUnits(2000), 1};
    // The count comes first here, while the two totals above begin with the amount.
    cash.pendingCheques = {4, Currency::FromUnits(2300)};
    cash.mtdReceipts = Currency::FromUnits(12000);
    cash.mtdPayments = Currency::FromUnits(5000);
    // The net is worked out from the two totals, 1,500 - 2,000 = -500.00, and the month's range
    // starts on the 1st and ends on the day passed in.
    EXPECT_EQ(dash::QuickInfoText(f, kDashboardDay, QStringLiteral("MAIN BRANCH"), QTime(14, 5, 9)),
              "Branch: MAIN BRANCH - money in and out of the cash and bank accounts, parties, cheques, users and "
              "branches of the whole business.\n"
              "Today, 15-Mar-2026: 3 movements in for 1,500.00 and 1 out for 2,000.00; net cash flow -500.00.\n"
              "This month, 01-Mar-2026 to 15-Mar-2026: receipts 12,000.00, payments 5,000.00.\n"
              "Pending cheques (in hand or deposited): 4 for 2,300.00.\n"
              "Last refreshed at 14:05:09. Press F5 or REFRESH to update.");
    // An empty branch name is shown as `(Not Set)` and does not leave a gap.
    EXPECT_TRUE(dash::QuickInfoText(f, kDashboardDay, {}, QTime(9, 0)).startsWith("Branch: (Not Set) - "));

    EXPECT_EQ(dash::LoginBranchName(), "MAIN BRANCH");
    gTenantID = other; // the branch id belongs to another tenant
    EXPECT_EQ(dash::LoginBranchName(), "");
}

// The manager sees on the landing screen how many messages failed and were not sent since; a
// message sent after its failure no longer counts, nor one older than the week.
TEST_F(DashboardTest, QuickInfoCountsTheMessagesThatFailedAndWereNotSentSince)
{
    // Adds one log row; key, reference and time vary, while channel and address stay the same so
    // that they cannot tell two messages apart.
    const auto log = [this](const char* key, int ref, const char* status, const char* at) {
        Exec("INSERT INTO tbl_NotificationLog (TenantID, ActionKey, RefID, Channel, RecipientAddress, Status, SentAt) "
             "VALUES (?, ?, ?, 'SMS', '0711', ?, ?)",
             {tenant, QString::fromLatin1(key), ref, QString::fromLatin1(status), QString::fromLatin1(at)});
    };
    log("OUTSTANDING_REMINDER", 1, "FAILED", "2026-03-14 09:00:00");
    log("OUTSTANDING_REMINDER", 1, "FAILED", "2026-03-14 10:00:00"); // the same message tried again
    log("OUTSTANDING_REMINDER", 2, "FAILED", "2026-03-13 09:00:00");
    log("OUTSTANDING_REMINDER", 2, "SENT", "2026-03-13 10:00:00");   // sent after all
    log("STOCK_LOW", 7, "FAILED", "2026-03-08 23:00:00");            // before the week
    log("STOCK_LOW", 8, "FAILED", "2026-03-15 08:00:00");
    // Without the permission to view the log the count is absent, which differs from a count of
    // zero.
    EXPECT_FALSE(dash::LoadLandingFigures(kDashboardDay).unsentMessages.has_value());
    Grant({QStringLiteral("NOTIFICATIONLOG_VIEW")});
    const dash::LandingFigures landing = dash::LoadLandingFigures(kDashboardDay);
    // Reference 1 counts once for its two failures, and stock message 8 counts; reference 2 was
    // sent later and message 7 is too old.
    EXPECT_EQ(landing.unsentMessages, 2);
    EXPECT_TRUE(dash::QuickInfoText(landing, kDashboardDay, landing.branchName, QTime(9, 0))
                    .contains("\nMessages not sent in the last 7 days: 2. See System > Notification Log, status FAILED.\n"));
}

// For each seeded role, checks both what the loaders return and which tables they read, so a
// figure that is read and then hidden fails too.
TEST_F(DashboardTest, OnlyTheRolesHoldingTheBooksViewReadTheBusinesssMoney)
{
    AddDoc(DocKind::Receipt, {.date = "2026-03-15 09:00:00", .amount = "100"});
    AddCheque(mdlCheque::kInHand, "75");
    const struct {
        const char* role;
        bool books;
    } roles[] = {{"Administrator", true}, {"Manager", true},        {"Accountant", true},
                 {"Accounts User", true}, {"Sales User", false},    {"Inventory User", false},
                 {"Cashier", false},      {"Ticketing User", false}, {"VC User", false}};
    for (const auto& r : roles) {
        SCOPED_TRACE(r.role);
        SignInSeededRole(r.role);
        std::vector<db::TracedStatement> trace;
        // One trace spans all three loaders, so the table check below covers the landing figures,
        // the accounts figures and the recent documents.
        gConn.SetTrace(&trace);
        const dash::LandingFigures landing = dash::LoadLandingFigures(kDashboardDay);
        const std::optional<dash::AccountsFigures> accounts = dash::LoadAccountsFigures(kDashboardDay);
        const QList<dash::RecentDoc> recent = dash::LoadRecent(DocKind::Receipt, 20);
        gConn.SetTrace(nullptr);
        EXPECT_EQ(landing.branchName, "MAIN BRANCH");
        // Must hold before going on: the branch for roles with the books view dereferences
        // `business`.
        ASSERT_EQ(landing.business.has_value(), r.books);
        EXPECT_EQ(accounts.has_value(), r.books);
        // One receipt exists, so a role with the books view gets a list of one and any other role
        // an empty list.
        EXPECT_EQ(recent.size(), r.books ? 1 : 0);
        if (r.books) {
            // As it always was.
            EXPECT_EQ(TotalText(landing.business->cash.todayReceipts), "100.00 x1");
            EXPECT_EQ(landing.business->cash.pendingCheques.count, 1);
            EXPECT_EQ(landing.business->activeUsers, 1);
            EXPECT_TRUE(landing.ownWork.isEmpty());
            continue;
        }
        EXPECT_FALSE(landing.ownWork.isEmpty()) << "every seeded job enters documents";
        // The blank after `tbl_User` keeps the name from matching a longer table name that begins
        // the same way. `TotalAmount` is a column: a query may count documents without reading
        // their sums.
        for (const db::TracedStatement& s : trace)
            for (const char* table : {"tbl_Ledger", "tbl_Cheque", "tbl_User ", "tbl_Payment", "TotalAmount"})
                EXPECT_FALSE(s.sql.contains(QLatin1String(table))) << table << " read: " << s.sql.toStdString();
        const QString info = dash::QuickInfoText(landing, kDashboardDay, landing.branchName, QTime(9, 0));
        // The text is searched as well; `.00` would show up in any formatted whole amount.
        EXPECT_FALSE(info.contains("money") || info.contains("cheques") || info.contains(".00")) << info.toStdString();
    }
}

// Enters the same pattern of rows for each kind of document, then signs in two jobs in turn. Each
// must see its own kinds first, with the same counts, and the other job's kinds after them.
TEST_F(DashboardTest, OwnWorkCountsTheDocumentsTheUserEnteredByItsJob)
{
    const int colleague = AddUser(QStringLiteral("COLLEAGUE"), role);
    int terminal = 0;
    // Rows of the kind entered by `who` of `tenantId` at `at`, straight into the table.
    const auto add = [&](const char* table, const char* at, const char* by, const QVariant& when, int who,
                         const char* status, int tenantId) {
        // Till tables need a branch and a terminal, and opening stock a branch; the flags add
        // those columns, placeholders and values together, so the three must stay in step.
        const bool till = QByteArray(table).startsWith("tbl_POS");
        const bool opening = QByteArray(table) == "tbl_OpeningStockBatch";
        // Table and column names are put into the text because placeholders can stand only for
        // values; the values themselves are bound.
        Exec(qPrintable(QStringLiteral("INSERT INTO %1 (TenantID, %2, %3, Status%4) VALUES (?, ?, ?, ?%5)")
                            .arg(QLatin1String(table), QLatin1String(at), QLatin1String(by),
                                 till ? QStringLiteral(", BranchID, TerminalID")
                                      : opening ? QStringLiteral(", BranchID") : QString(),
                                 till ? QStringLiteral(", ?, ?") : opening ? QStringLiteral(", ?") : QString())),
             QVariantList{tenantId, when, who, QString::fromLatin1(status)}
                 + (till ? QVariantList{branch, ++terminal} : opening ? QVariantList{branch} : QVariantList{}));
    };
    // Describes a kind by its table, the columns for time and user, and two statuses, so that one
    // routine can fill them all. Till sales have no waiting step: both statuses are the same and
    // the expected text has no second line.
    const struct Kind {
        const char* title;
        const char* table;
        const char* at;
        const char* by;
        const char* waiting; // the status of a row waiting on another's step
        const char* done;
        const char* sub;
    } storekeeper[] = {
        {"STOCK COUNTS TODAY", "tbl_StockTake", "CreatedDate", "CreatedBy", "COUNTING", "APPROVED",
         "3 this month\n3 awaiting approval"},
        {"STOCK TRANSFERS TODAY", "tbl_StockTransfer", "CreatedDate", "CreatedBy", "DRAFT", "POSTED",
         "3 this month\n3 awaiting approval"},
        {"OPENING STOCK TODAY", "tbl_OpeningStockBatch", "CreatedDate", "CreatedBy", "DRAFT", "POSTED",
         "3 this month\n3 awaiting approval"},
        {"GOODS RECEIVED TODAY", "tbl_GoodsReceiptNote", "CreatedDate", "ReceivedBy", "RECEIVED", "POSTED",
         "3 this month\n3 awaiting posting"},
        {"PURCHASE ORDERS TODAY", "tbl_PurchaseOrder", "CreatedDate", "CreatedBy", "PENDING_APPROVAL", "APPROVED",
         "3 this month\n3 awaiting approval"},
    },
      cashier[] = {
          {"SHIFTS OPENED TODAY", "tbl_POSShift", "OpenedDate", "CashierUserID", "OPEN", "CLOSED",
           "3 this month\n3 open now"},
          {"TILL SALES TODAY", "tbl_POSTransaction", "CreatedDate", "CreatedBy", "COMPLETED", "COMPLETED",
           "3 this month"},
      };
    // Gives each kind 2 today (the first two rows), 3 this month (with the one of the 1st) and 3
    // waiting. The wait has no date limit, so February's row still counts there though not in the
    // month. The last two rows belong to a colleague and to another tenant.
    const auto fill = [&](const Kind& k) {
        add(k.table, k.at, k.by, "2026-03-15 09:00:00", user, k.waiting, tenant);  // today, waiting
        add(k.table, k.at, k.by, "2026-03-15 23:30:00", user, k.done, tenant);     // today, done
        add(k.table, k.at, k.by, "2026-03-01 00:00:00", user, k.waiting, tenant);  // this month, waiting
        add(k.table, k.at, k.by, "2026-02-28 23:59:59", user, k.waiting, tenant);  // waits still
        add(k.table, k.at, k.by, "2026-03-16 08:00:00", user, k.done, tenant);     // tomorrow
        add(k.table, k.at, k.by, "2026-03-15 10:00:00", colleague, k.waiting, tenant);
        add(k.table, k.at, k.by, "2026-03-15 10:00:00", user, k.waiting, other);
    };
    for (const Kind& k : storekeeper)
        fill(k);
    for (const Kind& k : cashier)
        fill(k);
    // A refund and a voided sale are no sales.
    Exec("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CreatedDate, CreatedBy, Status, "
         "IsRefund) VALUES (?, ?, 1, 'R-1', '2026-03-15 11:00:00', ?, 'COMPLETED', 1), "
         "(?, ?, 1, 'S-9', '2026-03-15 11:00:00', ?, 'VOID', 0)",
         {tenant, branch, user, tenant, branch, user});

    // An array passed as a pointer loses its length, so each list of kinds travels with its count.
    const struct {
        const char* role;
        const Kind* kinds;
        int count;
        const Kind* before; // the other job's kinds, which this user entered too
        int beforeCount;
    } jobs[] = {{"Inventory User", storekeeper, 5, cashier, 2}, {"Cashier", cashier, 2, storekeeper, 5}};
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.role);
        SignInSeededRole(job.role);
        const QList<mdlDashboardWork::WorkCount> work = mdlDashboardWork::LoadOwnWork(kDashboardDay);
        // The job's kinds first; the user's own rows of the kinds the role no longer enters after them.
        ASSERT_EQ(work.size(), std::min(job.count + job.beforeCount, mdlDashboardWork::kMaxKinds));
        for (int i = job.count; i < work.size(); ++i) {
            // A kind the role no longer enters is still listed for the rows the user made, but is
            // marked as such.
            EXPECT_FALSE(work[i].enters) << work[i].title.toStdString();
            EXPECT_EQ(work[i].title, job.before[i - job.count].title);
        }
        for (int i = 0; i < job.count; ++i) {
            EXPECT_TRUE(work[i].enters);
            SCOPED_TRACE(job.kinds[i].title);
            EXPECT_EQ(work[i].title, job.kinds[i].title);
            EXPECT_EQ(work[i].today, 2);
            EXPECT_EQ(work[i].month, 3);
            EXPECT_EQ(mdlDashboardWork::SubText(work[i]), job.kinds[i].sub);
        }
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

// Follows the same few rows through several roles: an agent sees his own, an overseer his team's,
// and an approver also what waits for his step.
TEST_F(DashboardTest, WhoOverseesAKindCountsHisTeamsRowsAndWhatWaitsForHim)
{
    const int agent = AddUser(QStringLiteral("AGENT"), role);
    const int storekeeper = AddUser(QStringLiteral("STOREKEEPER"), role);
    // The agent is listed twice, so two of the three invoices are his and one is the
    // storekeeper's; the totals of 2 and 3 below rest on this.
    for (const int who : {agent, agent, storekeeper})
        Exec("INSERT INTO tbl_TicketInvoice (TenantID, Status, CreatedBy, CreatedDate) VALUES (?, 'ISSUED', ?, ?)",
             {tenant, who, "2026-03-15 10:00:00"});
    Exec("INSERT INTO tbl_TicketInvoice (TenantID, Status, CreatedBy, CreatedDate) VALUES (?, 'ISSUED', ?, ?)",
         {other, agent, "2026-03-15 10:00:00"});
    for (const char* status : {"DRAFT", "DRAFT", "POSTED"})
        Exec("INSERT INTO tbl_OpeningStockBatch (TenantID, BranchID, Status, CreatedBy, CreatedDate) "
             "VALUES (?, ?, ?, ?, '2026-03-15 09:00:00')",
             {tenant, branch, QString::fromLatin1(status), storekeeper});
    const auto find = [](const QList<mdlDashboardWork::WorkCount>& work, const char* title) {
        for (const mdlDashboardWork::WorkCount& w : work)
            if (w.title == QLatin1String(title))
                return w;
        // Marks the test as failed without leaving the lambda, which must return a value; the
        // empty count then lets the remaining checks run.
        ADD_FAILURE() << title << " not shown";
        return mdlDashboardWork::WorkCount{};
    };

    SignInSeededRole("Ticketing User"); // an agent's own page: none of these are his
    EXPECT_EQ(find(mdlDashboardWork::LoadOwnWork(kDashboardDay), "TICKET INVOICES TODAY").today, 0);

    SignInSeededRole("Ticketing Manager");
    const mdlDashboardWork::WorkCount tickets =
        find(mdlDashboardWork::LoadOwnWork(kDashboardDay), "TICKET INVOICES TODAY");
    EXPECT_TRUE(tickets.team);
    EXPECT_EQ(tickets.today, 3) << "his agents' invoices of the day, not another tenant's";

    // The storekeeper's page counts none of his own drafts as the approver's; the approver's does.
    SignInSeededRole("Inventory User");
    // The drafts are the storekeeper's and this role has no right to approve them yet, so nothing
    // waits for the signed-in user.
    EXPECT_EQ(find(mdlDashboardWork::LoadOwnWork(kDashboardDay), "OPENING STOCK TODAY").waiting, 0);
    Grant({"STOCKTAKE_APPROVE"}, gRoleID);
    // The role's permissions are loaded again after the grant, so that the next load works with
    // the new right.
    mdlPermission::LoadActionPermissions(gRoleID);
    const dash::LandingFigures landing = dash::LoadLandingFigures(kDashboardDay);
    const mdlDashboardWork::WorkCount opening = find(landing.ownWork, "OPENING STOCK TODAY");
    // The two drafts wait and the posted batch does not, though all three count for the month.
    EXPECT_EQ(opening.waiting, 2);
    EXPECT_EQ(mdlDashboardWork::SubText(opening), "3 this month\n2 awaiting approval");
    EXPECT_TRUE(dash::QuickInfoText(landing, kDashboardDay, landing.branchName, QTime(9, 0))
                    .contains("Opening stock batches (your team's): 3 today, 3 this month, 2 awaiting approval."));

    // The manager lands on the business's figures: the opening stock waiting for him is there too.
    SignInSeededRole("Manager");
    const dash::LandingFigures managers = dash::LoadLandingFigures(kDashboardDay);
    ASSERT_TRUE(managers.business.has_value());
    // For the manager this comes from `waiting`, a list beside the business figures, and not from
    // `ownWork`.
    EXPECT_EQ(find(managers.waiting, "OPENING STOCK TODAY").waiting, 2);
    EXPECT_TRUE(dash::QuickInfoText(managers, kDashboardDay, managers.branchName, QTime(9, 0))
                    .contains("Waiting for you: Opening stock batches (your team's), 2 awaiting approval."));

    // An agent whose invoice rights were taken still sees the invoices he made today, said so.
    SignInSeededRole("Ticketing User");
    // Set after the sign-in, so the session has the seeded role but is the agent who entered two
    // of the invoices.
    gUserID = agent;
    Exec("UPDATE tbl_ActionPermission SET IsAllowed = 0 WHERE TenantID = ? AND RoleID = ? "
         "AND ActionKey = 'TICKET_INVOICE_CREATE'",
         {tenant, gRoleID});
    mdlPermission::LoadActionPermissions(gRoleID);
    const dash::LandingFigures agents = dash::LoadLandingFigures(kDashboardDay);
    const mdlDashboardWork::WorkCount own = find(agents.ownWork, "TICKET INVOICES TODAY");
    EXPECT_FALSE(own.enters);
    // His two invoices of this tenant; the one entered under his id in the other tenant stays out.
    EXPECT_EQ(own.today, 2);
    const QString info = dash::QuickInfoText(agents, kDashboardDay, agents.branchName, QTime(9, 0));
    EXPECT_TRUE(info.contains("Ticket invoices (your own, which your role no longer enters): 2 today, 2 this month"))
        << info.toStdString();
    // Having earlier work to show, the page must not also say that the role enters nothing.
    EXPECT_FALSE(info.contains("Your role enters none")) << info.toStdString();
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}
