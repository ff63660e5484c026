// Round trips of a clerk's actions, from the key to the screen drawn: the statements each action
// sends, counted by the data layer's trace (transaction control and savepoints included), and
// the round trips they take, on a tenant of 3,000 products with stock, 2,006 parties, 3,000
// posted invoices and 30,000 ledger rows. On PostgreSQL a statement waits for its answer, but
// for transaction control and deferred writes, which go with the next one, so over a slow link
// the round trips are what an action costs. Budgets, in round trips (the counter `budget` beside
// `round_trips`): sign-in to the main window drawn 10, a line added 2 with its search, a 20-line
// invoice saved and posted 15 (and a 100-line one the same), a till scan 1, a 5-item cash sale 8
// beside its scans, a 20-line goods receipt through its steps 25, a ticket commit 6, a Village
// Care collection 6. The invoice is also timed through a link of 0, 1, 10 and 30 ms round trips
// (under 1 s at 30 ms once its round trips are few).
#include "BenchInvoices.h"
#include "DelayingProxy.h"
#include "RawEngine.h"
#include "core/base/MsgBox.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlPickSearch.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSCounter.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "purchasing/mdlPurchase.h"
#include "sales/mdlLinePick.h"
#include "sales/mdlSales.h"
#include "schema/mdlSeedInventory.h"
#include "shell/forms/fraMain.h"
#include "shell/mdlAuth.h"
#include "ticketing/mdlTicketCommit.h"
#include "villagecare/mdlVCCollectionPosting.h"
#include "widgets/Workspace.h"
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kProducts = 3000;
constexpr int kCustomers = 2002;
constexpr int kInvoices = 3000;
constexpr int kLedgerRows = 30000;
constexpr int kFamilies = 500;
constexpr int kSaleItems = 5;
constexpr int kReceiptLines = 20;
constexpr int kTickets = 2;
const QString kPassword = QStringLiteral("Round#Trip2026");

using BenchSupport::Exec;

int g_terminal = 0;
int g_vcMethod = 0;
int g_supplier = 0;
int g_ticketCustomer = 0;
int g_ticketSupplier = 0;
int g_ticketAgent = 0;

int Insert(const QString& sql, const QVariantList& params, const QString& key)
{
    return static_cast<int>(gConn.InsertReturningId(sql, params, key));
}

// A party on an account head of its own, as the ticket commit posts to it.
int PartyWithHead(const QString& name, int percent)
{
    const int head = Insert(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (1, ?, 1)"),
                            {name}, QStringLiteral("AccountHeadID"));
    return Insert(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, CommissionPercent, IsActive) "
                                 "VALUES (1, ?, ?, ?, 1)"),
                  {name, head, percent}, QStringLiteral("PartyID"));
}

bool FillCatalogueAndBooks()
{
    const QString n = BenchSupport::NumbersUpTo();
    return Exec(n + QStringLiteral("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, Category, "
                                   "CostPrice, PurchasePrice, SalesPrice, TaxRate, IsActive) "
                                   "SELECT 1, 1, 'RT' || i, 'ROUND TRIP PRODUCT ' || i, 'CAT ' || (i % 40), 4, 4, 10, 0, 1 "
                                   "FROM n"),
                {kProducts})
        && Exec(QStringLiteral("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, "
                               "QuantityAvailable, CostPrice, StockValue, IsActive) SELECT 1, 1, ProductID, 100000000, 0, "
                               "100000000, 4, 400000000, 1 FROM tbl_Product WHERE ProductCode LIKE 'RT%'"))
        && Exec(n + QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) "
                                   "SELECT 1, 'RT CUSTOMER ' || i, 1, 1 FROM n"),
                {kCustomers})
        && Exec(n + QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, CustomerID, InvoiceDate, "
                                   "InvoiceType, Status, Total, AmountPaid, BalanceAmount) SELECT 1, 1, 'RT-' || i, "
                                   "(SELECT MIN(PartyID) FROM tbl_Party WHERE PartyName LIKE 'RT CUSTOMER%') + i % ?, ")
                    + BenchSupport::DayAfter2023(700, false)
                    + QStringLiteral(", 'TAX', 'POSTED', 100, i % 100, 100 - i % 100 FROM n"),
                {kInvoices, kCustomers})
        && Exec(QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, UnitPrice) SELECT "
                               "InvoiceID, (SELECT MIN(ProductID) FROM tbl_Product WHERE ProductCode LIKE 'RT%') + InvoiceID % ?, "
                               "1 + InvoiceID % 5, 20 FROM tbl_SalesInvoice WHERE InvoiceNo LIKE 'RT-%'"),
                {kProducts})
        && Exec(n + QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, "
                                   "RefType, RefID) SELECT 1, 1, ")
                    + BenchSupport::DayAfter2023(700, true)
                    + QStringLiteral(", 1, CASE WHEN i % 2 = 0 THEN 10 ELSE 0 END, CASE WHEN i % 2 = 1 THEN 10 ELSE 0 END, "
                                     "'BENCH', i FROM n"),
                {kLedgerRows});
}

bool FillSociety()
{
    const QString n = BenchSupport::NumbersUpTo();
    g_vcMethod = BenchSupport::AddCashMethod();
    return g_vcMethod > 0
        && Exec(n + QStringLiteral("INSERT INTO tbl_VC_Area (TenantID, AreaName, IsActive) SELECT 1, 'AREA ' || i, 1 FROM n"),
                {20})
        && Exec(n + QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, BranchID, TokenNo, FamilyName, AreaID, MonthlyCharge, "
                                   "IsExempt, Status, IsCancelled) SELECT 1, 1, 'T' || (100000 + i), 'FAMILY ' || i, "
                                   "1 + i % 20, 0, 0, 'ACTIVE', 0 FROM n"),
                {kFamilies})
        && Exec(n + QStringLiteral("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, "
                                   "AmountDue, AmountPaid, Status) SELECT 1, 1 + (i - 1) % %1, 2024, 1 + ((i - 1) / %1) % 12, "
                                   "'2024-01-10', 500, 0, 'PENDING' FROM n")
                        .arg(kFamilies),
                {kFamilies * 12});
}

// The till: a cash method on the cash head, a terminal with its open shift.
bool FillTill()
{
    const QVariant cash = ExecScalar(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = 1 "
                                                    "AND AccountName = 'Cash in Hand' LIMIT 1"));
    if (!Exec(QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                             "VALUES (1, 'CASH', 'CASH', ?, 1)"),
              {cash}))
        return false;
    g_terminal = Insert(QStringLiteral("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, Status) "
                                       "VALUES (1, 1, 'RT', 'CLOSED')"),
                        {}, QStringLiteral("TerminalID"));
    QString error;
    return g_terminal > 0 && mdlPOSShift::OpenShift(g_terminal, 1, Currency::FromUnits(100), &error) > 0;
}

bool Fill()
{
    gTenantID = 1;
    gBranchID = 1;
    if (!mdlSeedInventory::SeedInventoryTenant(1))
        return false;
    db::Transaction tx(gConn);
    const bool filled = FillCatalogueAndBooks() && FillSociety()
        && Exec(QStringLiteral("UPDATE tbl_User SET Password = ? WHERE UserID = 1"), {HashPassword(kPassword)})
        && (g_supplier = Insert(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier, IsActive) "
                                               "VALUES (1, 'RT SUPPLIER', 1, 1)"),
                                {}, QStringLiteral("PartyID")))
               > 0
        && (g_ticketCustomer = PartyWithHead(QStringLiteral("RT TICKET CUSTOMER"), 0)) > 0
        && (g_ticketSupplier = PartyWithHead(QStringLiteral("RT TICKET SUPPLIER"), 0)) > 0
        && (g_ticketAgent = PartyWithHead(QStringLiteral("RT TICKET AGENT"), 3)) > 0;
    return filled && tx.Commit() && FillTill() && BenchSupport::DateLedgerRows() && BenchSupport::Analyze();
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    BenchSupport::SignIn(QStringLiteral("SUPER"));
}

int FirstCustomer()
{
    return ExecScalar(QStringLiteral("SELECT MIN(PartyID) FROM tbl_Party WHERE PartyName LIKE 'RT CUSTOMER%'")).toInt();
}

// Runs `action` once an iteration with the trace on and reports what the last run cost a clerk
// who does it all day: the statements it sent (`statements`) and the round trips they took
// (`round_trips`: on PostgreSQL statements that need no answer before the next go with it; on
// SQLite, in process, each statement is one call) against `budget`, with the first run's beside
// them (`first_statements`: a tenant's first sign-in seeds its templates, a first post reads what
// later posts find kept). `prepare`, when given, runs first, neither timed nor counted.
void CountStatements(benchmark::State& state, int budget, const char* failure, const std::function<bool()>& action,
                     const std::function<bool()>& prepare = {})
{
    std::vector<db::TracedStatement> trace;
    std::vector<size_t> counts;
    quint64 roundTrips = 0;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            const bool ready = prepare();
            state.ResumeTiming();
            if (!ready) {
                BenchSupport::Fail(state, failure);
                return;
            }
        }
        trace.clear();
        gConn.SetTrace(&trace);
        const quint64 tripsBefore = gConn.RoundTrips();
        const bool done = action();
        roundTrips = gConn.RoundTrips() - tripsBefore;
        gConn.SetTrace(nullptr);
        if (!done) {
            BenchSupport::Fail(state, failure);
            return;
        }
        counts.push_back(trace.size());
    }
    state.counters["statements"] = static_cast<double>(counts.back());
    state.counters["round_trips"] = static_cast<double>(roundTrips);
    state.counters["first_statements"] = static_cast<double>(counts.front());
    state.counters["budget"] = budget;
}

// From the sign-in button to the main window drawn: the credentials checked, the session and
// rights filled, the main frame built with its toolbar, status texts and menu, and the landing
// screen (the dashboard, with its figures) shown and painted.
void BM_SignIn(benchmark::State& state)
{
    Prepare();
    CountStatements(state, 10, "the sign-in failed", [] {
        const mdlAuth::SignInResult result =
            mdlAuth::SignIn({mdlAuth::LoginType::Tenant, QStringLiteral("BENCH"), QStringLiteral("BENCH"), kPassword, 1});
        if (!result.ok)
            return false;
        auto* frame = new fraMain;
        frame->show();
        QCoreApplication::processEvents();
        const bool shown = frame->findChild<QTreeWidget*>(QStringLiteral("tvMenu"))->topLevelItemCount() > 0
            && gWorkspaceForm != nullptr;
        frame->close();
        QCoreApplication::processEvents();
        return shown;
    });
    BenchSupport::SignIn(QStringLiteral("SUPER"));
}
BENCHMARK(BM_SignIn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A line as the invoice entry adds it, from the clerk's keys to the line shown: the picker's
// search (once, typing having paused), the product picked (its price for the customer, margin,
// stock and last-sale hints, and what its line is checked against, read at once), Add Line and
// the invoice's totals again.
bool AddLineByProductSearch(mdlSalesDocument::SalesDocument& doc, int number)
{
    const QString code = QStringLiteral("RT%1").arg(number);
    const QList<mdlPickSearch::ProductRow> found = mdlPickSearch::FindProducts(code, {});
    const auto chosen = std::find_if(found.begin(), found.end(), [&code](const auto& row) { return row.code == code; });
    if (chosen == found.end())
        return false;
    const mdlLinePick::Pick pick = mdlLinePick::ReadPick(chosen->id, Currency::FromUnits(1), doc.customerId, true, doc.rules);
    QString offer, error;
    const auto line =
        mdlSalesDocument::ComputeLine(BenchInvoices::EntryOf(chosen->id, chosen->code, chosen->name, QStringLiteral("2")),
                                      pick.facts, doc.rules.Current(mdlSalesDocument::kChannel), &offer, &error);
    if (!pick.found || !line)
        return false;
    mdlSalesDocument::AppendLine(doc.lines, *line);
    if (const auto free = mdlSalesDocument::AutoFreeLine(*line, pick.facts))
        mdlSalesDocument::AppendLine(doc.lines, *free);
    doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId, doc.rules);
    return true;
}

// Argument: the lines added, the budget being two a line.
void BM_AddLinesByProductSearch(benchmark::State& state)
{
    Prepare();
    const int lines = static_cast<int>(state.range(0));
    const int customer = FirstCustomer();
    CountStatements(state, 2 * lines, "a line was not added", [lines, customer] {
        mdlSalesDocument::SalesDocument doc = BenchInvoices::NewInvoice(customer);
        for (int i = 1; i <= lines; ++i)
            if (!AddLineByProductSearch(doc, 1000 + i))
                return false;
        return doc.lines.size() == lines;
    });
}
BENCHMARK(BM_AddLinesByProductSearch)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// An invoice of `lines` lines of products 1 onwards, as the entry builds it; fatal when refused.
mdlSalesDocument::SalesDocument InvoiceOf(int lines)
{
    mdlSalesDocument::SalesDocument doc = BenchInvoices::NewInvoice(FirstCustomer());
    for (int i = 1; i <= lines; ++i)
        AddLineByProductSearch(doc, i);
    if (doc.lines.size() != lines)
        qFatal("the benchmark invoice has %lld lines", static_cast<long long>(doc.lines.size()));
    return doc;
}

void CountSaveAndPost(benchmark::State& state, const mdlSalesDocument::SalesDocument& doc)
{
    CountStatements(state, 15, "the invoice was not saved and posted", [&doc] {
        const int id = mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
        return id > 0 && mdlSales::PostSalesInvoice(id);
    });
}

// Argument: the invoice's lines; the budget stays 15 whatever their number.
void BM_SaveAndPostInvoice(benchmark::State& state)
{
    Prepare();
    CountSaveAndPost(state, InvoiceOf(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SaveAndPostInvoice)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Runs `measure` on PostgreSQL through a proxy that holds each direction back by half of
// `roundTripMs`; SQLite, in process, has no link and runs it directly.
void OverDelayedLink(benchmark::State& state, int roundTripMs, const std::function<void()>& measure)
{
    std::unique_ptr<DelayingProxy> proxy;
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        proxy = std::make_unique<DelayingProxy>(BenchSupport::Database().server, BenchSupport::Database().port);
        proxy->SetRoundTripMs(roundTripMs);
        db::ConnectionSettings overLink = BenchSupport::Database();
        overLink.server = QStringLiteral("127.0.0.1");
        overLink.port = proxy->Port();
        BenchSupport::Reopen(overLink);
        BenchSupport::SignIn(QStringLiteral("SUPER"));
    } else {
        state.SetLabel("in process, no link");
    }
    measure();
    if (proxy) {
        BenchSupport::Reopen(BenchSupport::Database());
        BenchSupport::SignIn(QStringLiteral("SUPER"));
    }
}

// Argument: the link's round trip in milliseconds. The 20-line invoice saved and posted.
void BM_InvoiceOverDelayedLink(benchmark::State& state)
{
    Prepare();
    const mdlSalesDocument::SalesDocument doc = InvoiceOf(20);
    OverDelayedLink(state, static_cast<int>(state.range(0)), [&state, &doc] { CountSaveAndPost(state, doc); });
}
BENCHMARK(BM_InvoiceOverDelayedLink)->Arg(0)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Argument: the link's round trip in milliseconds. A 20-line invoice entered line by line by
// product search, then saved and posted: two round trips a line and the save's 15 (under 3 s at
// 30 ms).
void BM_InvoiceEnteredOverDelayedLink(benchmark::State& state)
{
    Prepare();
    constexpr int kLines = 20;
    const int customer = FirstCustomer();
    OverDelayedLink(state, static_cast<int>(state.range(0)), [&state, customer] {
        CountStatements(state, 2 * kLines + 15, "the invoice was not entered, saved and posted", [customer] {
            mdlSalesDocument::SalesDocument doc = BenchInvoices::NewInvoice(customer);
            for (int i = 1; i <= kLines; ++i)
                if (!AddLineByProductSearch(doc, 1000 + i))
                    return false;
            const int id = mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
            return id > 0 && mdlSales::PostSalesInvoice(id);
        });
    });
}
BENCHMARK(BM_InvoiceEnteredOverDelayedLink)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// A code scanned at the till: found, put in the cart, the cart's figures shown again.
bool Scan(int product)
{
    const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(QStringLiteral("RT%1").arg(product));
    return scan.productID > 0 && mdlPOS::AddToCart(scan.productID, 1)
        && mdlPOSCounter::ComputeCartFigures(0).Shown() > Currency();
}

void BM_TillScan(benchmark::State& state)
{
    Prepare();
    CountStatements(
        state, 1, "the scan failed", [] { return Scan(2000); },
        [] {
            mdlPOS::ClearCart();
            return true;
        });
}
BENCHMARK(BM_TillScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Five codes scanned and the sale completed, paid in cash: a scan each and the completion's 8.
void BM_FiveItemCashSale(benchmark::State& state)
{
    Prepare();
    CountStatements(state, kSaleItems + 8, "the sale was not completed", [] {
        mdlPOS::ClearCart();
        for (int i = 1; i <= kSaleItems; ++i)
            if (!Scan(2000 + i))
                return false;
        POSPaymentLine cash;
        cash.PaymentMethod = QStringLiteral("CASH");
        cash.AmountPaid = Currency::FromUnits(100);
        return mdlPOSSale::CompleteTransaction(g_terminal, 0, {cash}) > 0;
    });
}
BENCHMARK(BM_FiveItemCashSale)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A 20-line receipt through all its steps as the clerk meets them: the order saved and approved,
// then the receipt screen opened, the order picked (its list, then the order's lines), the
// receipt saved (and shown again with its number) and posted, the boxes answered as a clerk
// would (the order first in the list, no supplier payment now).
bool ReceiveOnTheScreen()
{
    const InputBoxHandler picks = SetInputBoxHandler([](const QString&, const QString&, const QString&, bool* accepted) {
        if (accepted)
            *accepted = true;
        return QStringLiteral("1");
    });
    const MsgBoxHandler answers = SetMsgBoxHandler([](const MsgBoxRequest& box) {
        return box.title == QLatin1String("Supplier Payment") ? MsgResult::No : MsgResult::Yes;
    });
    QWidget* screen = OpenWorkspaceForm(QStringLiteral("frmGRN"));
    const auto click = [screen](const char* button) {
        screen->findChild<QPushButton*>(QLatin1String(button))->click();
        QCoreApplication::processEvents();
    };
    bool posted = false;
    if (screen) {
        QCoreApplication::processEvents();
        click("cmdPickPO");
        click("cmdSave");
        click("cmdPost");
        posted = screen->findChild<QLabel*>(QStringLiteral("lblStatus"))->text().contains(QLatin1String("POSTED"));
        CloseWorkspaceForm();
    }
    SetInputBoxHandler(picks);
    SetMsgBoxHandler(answers);
    return posted;
}

void BM_GoodsReceiptSteps(benchmark::State& state)
{
    Prepare();
    const int first = ExecScalar(QStringLiteral("SELECT MIN(ProductID) FROM tbl_Product WHERE ProductCode LIKE 'RT%'")).toInt();
    CountStatements(state, 25, "the receipt was not made", [first] {
        mdlPurchase::PurchaseOrder order;
        order.supplierID = g_supplier;
        order.poDate = order.requiredDate = QDate::currentDate();
        for (int i = 0; i < kReceiptLines; ++i)
            order.lines << mdlPurchase::ComputePOLine(first + 100 + i, {}, {}, 10, Currency::FromUnits(5), 0, 0);
        QString message;
        const int id = mdlPurchase::SaveOrder(order, std::nullopt, &message);
        return id > 0 && mdlPurchase::ApprovePurchaseOrder(id, &message) && ReceiveOnTheScreen();
    });
}
BENCHMARK(BM_GoodsReceiptSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A DRAFT ticket invoice of two tickets as the line saves leave it.
int MakeTicketInvoice()
{
    static int number = 0;
    db::Transaction tx(gConn);
    const int invoice = Insert(QStringLiteral("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, "
                                              "CustomerPartyID, Status, TotalCost, TotalSelling, TotalProfit) "
                                              "VALUES (1, 1, ?, '2026-03-05', ?, 'DRAFT', 1000, 1200, 200)"),
                               {QStringLiteral("RT-T%1").arg(++number), g_ticketCustomer}, QStringLiteral("InvoiceID"));
    for (int line = 1; line <= kTickets && invoice > 0; ++line)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, LineNo1, TicketNo, "
                                          "AirlineID, SupplierPartyID, AgentPartyID, Sector, PaxName, MarketFare, "
                                          "SupplierAmount, SellingPrice, Profit, AgentCommission, Status) "
                                          "VALUES (1, ?, 'TICKET', ?, ?, 1, ?, ?, 'AAA-BBB', 'PAX', 450, 500, 600, 100, ?, 'SOLD')"),
                           {invoice, line, QStringLiteral("176-%1-%2").arg(number).arg(line), g_ticketSupplier,
                            g_ticketAgent, line % 2 ? 12 : 0}))
            return 0;
    return invoice > 0 && tx.Commit() ? invoice : 0;
}

void BM_TicketCommit(benchmark::State& state)
{
    Prepare();
    int invoice = 0;
    CountStatements(
        state, 6, "the ticket invoice was not committed",
        [&invoice] {
            QString message;
            return mdlTicketCommit::CommitTicketInvoice(invoice, message);
        },
        [&invoice] { return (invoice = MakeTicketInvoice()) > 0; });
}
BENCHMARK(BM_TicketCommit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_VillageCareCollection(benchmark::State& state)
{
    Prepare();
    int family = 0;
    CountStatements(state, 6, "the collection was not posted", [&family] {
        QString message;
        return mdlVCCollectionPosting::PostCollection({.familyId = 1 + family++ % kFamilies,
                                                       .date = QDate(2025, 1, 5),
                                                       .methodId = g_vcMethod,
                                                       .amount = Currency::FromUnits(700)},
                                                      [](const QString&, const QString&) { return true; }, &message)
            > 0;
    });
}
BENCHMARK(BM_VillageCareCollection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
