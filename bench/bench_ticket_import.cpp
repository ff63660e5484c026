// The bulk ticket import and the ticket invoice list. Budgets: the preview of a
// 100,000-row file under half a second (its parse is the program's own work, shown apart
// from its statements); a flat import cost per invoice (the 1,000th within 1.2 times
// the first); the list over 100,000 invoices within 1.5 times the raw engine's same query.
#include "RawEngine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketImport.h"
#include "ticketing/mdlTicketImportFile.h"
#include "ticketing/mdlTicketList.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomers = 1000;
constexpr int kInvoices = 100000;
int g_firstCustomer = 0;
int g_supplier = 0;
int g_airline = 0;

using BenchSupport::Exec;

int Insert(const QString& sql, const QVariantList& params, const QString& key)
{
    return static_cast<int>(gConn.InsertReturningId(sql, params, key));
}

int Party(const QString& name, const char* flag)
{
    const int head = Insert(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (1, ?, 1)"),
                            {name}, QStringLiteral("AccountHeadID"));
    return Insert(QStringLiteral("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, %1, IsActive) VALUES (1, ?, ?, 1, 1)")
                      .arg(QLatin1String(flag)),
                  {name, head}, QStringLiteral("PartyID"));
}

bool Fill()
{
    db::Transaction tx(gConn);
    for (int i = 1; i <= kCustomers; ++i) {
        const int id = Party(QStringLiteral("CUSTOMER %1").arg(i), "IsCustomer");
        if (id <= 0)
            return false;
        if (i == 1)
            g_firstCustomer = id;
    }
    g_supplier = Party(QStringLiteral("BENCH SUPPLIER"), "IsSupplier");
    g_airline = Insert(QStringLiteral("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) "
                                      "VALUES (1, 'Northwind Air', 'XX', 1)"),
                       {}, QStringLiteral("AirlineID"));
    const bool made =
        g_supplier > 0 && g_airline > 0
        && Exec(QStringLiteral("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, CustomerPartyID, "
                               "Status, TotalCost, TotalSelling, TotalProfit, ReferenceNo) ")
                    + BenchSupport::NumbersUpTo()
                    + QStringLiteral("SELECT 1, 1, 'LIST-' || i, '2025-06-15', ?, 'SOLD', 800, 1000, 200, 'REF' || i FROM n"),
                {kInvoices, g_firstCustomer})
        && Exec(QStringLiteral("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, ItemType, TicketNo, PaxName, IsDeleted) "
                               "SELECT TenantID, InvoiceID, 'TICKET', 'T' || InvoiceID, 'PAX', 0 FROM tbl_TicketInvoice"))
        // Sold invoices have their postings: a ledger that starts empty is planned as empty by
        // PostgreSQL for as long as the run lasts, and its look-ups by reference become scans.
        && Exec(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, PartyID, "
                               "Debit, Credit, RefType, RefNo, RefID) "
                               "SELECT v.TenantID, 1, v.DocumentDate, v.DocumentDate, p.AccountHeadID, p.PartyID, "
                               "v.TotalSelling, 0, 'TICKET_INV', v.DocumentNo, v.InvoiceID "
                               "FROM tbl_TicketInvoice v JOIN tbl_Party p ON p.PartyID = v.CustomerPartyID"));
    return made && tx.Commit() && BenchSupport::Analyze();
}

void PrepareDatabase()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
    // Rights are not what is measured.
    gLoginScope = QStringLiteral("SUPER");
}

QString Row(int customer, int ticket)
{
    return QStringLiteral("CUSTOMER %1,T%2,XX,BENCH SUPPLIER,,PAX %2,CMB-DXB,15/05/2026,20/05/2026,Y,ABC123,50000,5000,1500,"
                          "500,0,0")
        .arg(customer)
        .arg(ticket);
}

void BM_PreviewRows(benchmark::State& state)
{
    PrepareDatabase();
    const int rows = static_cast<int>(state.range(0));
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("tickets.csv"));
    QStringList lines{mdlTicketImportFile::kHeader};
    for (int i = 1; i <= rows; ++i)
        lines << Row(1 + i % kCustomers, i);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join(QStringLiteral("\r\n")).toUtf8()) < 0) {
        state.SkipWithError("the file was not written");
        return;
    }
    file.close();
    RawEngine::CompareOwnWork(state, "the preview failed",
                              [&] { return mdlTicketImport::PreviewFile(path).valid.size() == rows; });
}
// Several runs even of the longest file, so its few milliseconds of statements are not timed only once.
BENCHMARK(BM_PreviewRows)->Arg(10000)->Arg(100000)->MinTime(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 invoices imported one after the other, each of its own customer.
void BM_ImportThousandInvoices(benchmark::State& state)
{
    PrepareDatabase();
    BenchSupport::TimeFirstAndLast(state, kCustomers, 100, "an invoice was not imported", [](int i) {
        mdlTicketImport::TicketRow row{.rowNo = i + 1, .customer = QStringLiteral("CUSTOMER %1").arg(i + 1),
                                       .customerID = g_firstCustomer + i, .ticketNo = QStringLiteral("176-%1").arg(1000000 + i),
                                       .airlineID = g_airline, .supplierID = g_supplier,
                                       .paxName = QStringLiteral("PAX"), .travelClass = QStringLiteral("Y")};
        row.marketFare = Currency::FromUnits(500);
        row.tax = Currency::FromUnits(50);
        return mdlTicketImport::ImportTickets({row}).invoices == 1;
    });
}
BENCHMARK(BM_ImportThousandInvoices)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_TicketListHundredThousand(benchmark::State& state)
{
    PrepareDatabase();
    RawEngine::Compare(state, "the list failed", [] {
        QList<mdlTicketList::Row> rows;
        QString error;
        return mdlTicketList::ListTicketInvoices({.from = QDate(2025, 1, 1), .to = QDate(2025, 12, 31)}, &rows, &error)
               && rows.size() == kInvoices;
    });
}
BENCHMARK(BM_TicketListHundredThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
