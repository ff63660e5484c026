/*
 * Runs CSV ticket files through preview and import against a test database, checking both the
 * messages shown and the rows that reach the invoice, ticket and ledger tables. PreviewFile lists
 * the rows with an issue text and collects the valid ones separately; ImportTickets takes that
 * valid list and stores one invoice per customer. Rows it could not store come back in left, which
 * can be passed to it again. Parties must be set up before the preview, which turns names into
 * IDs, while data is broken after it where the import itself has to fail.
 */
#include "FaultSweep.h"
#include "services/mdlPermission.h"
#include "TicketImportFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketImport.h"
#include "ticketing/mdlTicketImportFile.h"

using namespace mdlTicketImport;

namespace {

// Adds shortcuts to the shared import fixture. GoogleTest builds a fresh object for each test, so
// no member value passes from one test to the next.
class TicketImportModuleTest : public TicketImportTest {
public:
    // Goes through a real file so that decoding, line splitting and the header check take part as
    // well; the caller passes the data rows alone.
    Preview Read(const QStringList& rows) const { return PreviewFile(CsvFile(rows)); }
    // The issue of the only row of a file.
    QString IssueOf(const QString& row) const
    {
        const Preview preview = Read({row});
        // EXPECT is used because ASSERT works only in functions that return void, so the return
        // below has to guard against an empty list itself.
        EXPECT_EQ(preview.rows.size(), 1) << row.toStdString();
        return preview.rows.isEmpty() ? QString() : preview.rows.first().issue;
    }
    static QString Tickets()
    {
        QStringList numbers;
        auto rs = gConn.Query(QStringLiteral("SELECT TicketNo FROM tbl_TicketItem ORDER BY TicketNo"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            numbers << rs->Text(QStringLiteral("TicketNo"));
        return numbers.join(QLatin1Char(' '));
    }
};

} // namespace

TEST_F(TicketImportModuleTest, TheTemplateReadsBackAndImportsAsTwoSoldPostedInvoices)
{
    // The agent has to exist before the file is read. An unknown agent name is no error, so
    // without this party the rows would still pass and just the agentID check would fail.
    const int agent1 = AddParty(QStringLiteral("AGENT1"));
    Exec("UPDATE tbl_Party SET IsAgent = 1 WHERE PartyID = ?", {agent1});
    const Preview preview = Read(SampleRows());
    ASSERT_TRUE(preview.refusal.isEmpty()) << preview.refusal.toStdString();
    EXPECT_EQ(preview.StatusText(), "Loaded 3 rows. Valid: 3, Errors: 0");
    ASSERT_EQ(preview.rows.size(), 3);
    const char* selling[] = {"54000", "54000", "159000"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(preview.rows.at(i).selling, Amt(selling[i])) << i;
        EXPECT_EQ(preview.rows.at(i).issue, "OK");
    }
    EXPECT_EQ(preview.valid.at(2).airlineID, airlineYY) << "an airline kept for every tenant is found by its code";
    EXPECT_EQ(preview.valid.at(2).agentID, agent1);

    const ImportResult result = ImportTickets(preview.valid);
    EXPECT_EQ(result.SummaryText(), "Bulk import complete!\r\n\r\nCreated 2 invoice(s) with 3 ticket(s).");
    EXPECT_TRUE(result.left.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketInvoice WHERE Status = 'SOLD' AND ReferenceNo = 'BULK_IMPORT'"), 2);
    // Two of the three tickets belong to orbital, so they share one invoice and harbour's ticket
    // gets the second.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem i JOIN tbl_TicketInvoice v ON v.InvoiceID = i.InvoiceID "
                    "WHERE v.CustomerPartyID = ? AND i.StockType = 'LCC' AND i.GDS = 'BulkImport'",
                    {orbital}),
              2);
    const int second = Count("SELECT InvoiceID FROM tbl_TicketInvoice WHERE CustomerPartyID = ?", {harbour});
    EXPECT_EQ(InvoiceField(second, "TotalSelling").toDouble(), 159000.0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'TICKET_INV' AND RefID = ?", {second}) % 2, 0);
    // Debits count as positive here: the customer owes 159000, while the 3000 owed to the agent
    // shows as a negative balance.
    EXPECT_EQ(Balance(HeadOf(harbour)), Amt("159000"));
    EXPECT_EQ(Balance(HeadOf(agent1)), -Amt("3000")) << "the agent commission reaches the ledger";
    const QString line = QString::number(Count("SELECT ItemID FROM tbl_TicketItem WHERE TicketNo = '1761000000003'"));
    EXPECT_EQ(LineField(line.toInt(), "TravelClass"), "J");
    EXPECT_TRUE(LineField(line.toInt(), "IssueDate").startsWith("2026-05-18"));
    EXPECT_TRUE(LineField(line.toInt(), "TravelDate").startsWith("2026-05-22"));
}

// Rows with several faults fix the order of the checks: the fare comes before missing texts,
// missing texts before look-ups, and customer before supplier before airline. An all-empty row
// therefore reports its fare, and NOBODY without a passenger reports the passenger.
TEST_F(TicketImportModuleTest, EachRowReportsItsFirstProblem)
{
    // Starts with the comma that closes the agent field and ends with the one before the fare, so
    // five leading fields, this text and 100 make twelve columns.
    const QString tail = QStringLiteral(",PAX,CMB-DXB,15/05/2026,20/05/2026,Y,ABC123,");
    // Limits are tested on both sides: 51 characters of TicketNo are refused while 50 pass, and
    // the last row fills four texts to their limits at once. Empty columns past the seventeenth
    // are ignored, but text in the eighteenth is an error. An unknown agent is accepted.
    const struct {
        QString row;
        const char* issue;
    } cases[] = {
        {",T1,XX,," + tail + "100", "No supplier"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,,S,,,Y,P,0", "Market fare must be > 0"},
        {"NOBODY,T1,ZZ,BLUESKY CONSOLIDATORS," + tail + "100", "Customer not found"},
        {"ORBITAL TRADERS,T1,ZZ,NOBODY," + tail + "100", "Supplier not found"},
        {"ORBITAL TRADERS,T1,ZZ,BLUESKY CONSOLIDATORS," + tail + "100", "Airline not found"},
        {"NOBODY,T1,XX,BLUESKY CONSOLIDATORS,,,S,,,Y,P,100", "No passenger"},
        {",,,,,,,,,,,", "Market fare must be > 0"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,S,,,Y,P", "Too few columns"},
        {"orbital traders,T1,northwind air,bluesky consolidators,NO AGENT" + tail + "100", "OK"},
        {"ORBITAL TRADERS,T1,xx,BLUESKY CONSOLIDATORS," + tail + "100,1,2,3,4,5,,,", "OK"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS," + tail + "100,1,2,3,4,5,EXTRA", "Too many columns"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS," + tail + "100,12345678901234567890", "Amount too large"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS," + tail + "123456789012345", "Amount too large"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS," + tail + "\"1.250,50\"",
         "The amount \"1.250,50\" has a comma that does not separate thousands."},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,CMB-DXB,15-05-2026,,Y,P,100",
         "Issue date \"15-05-2026\" is not a date: write dd/mm/yyyy or yyyy-mm-dd, from 1900 on"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,CMB-DXB,,31/02/2026,Y,P,100",
         "Travel date \"31/02/2026\" is not a date: write dd/mm/yyyy or yyyy-mm-dd, from 1900 on"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,CMB-DXB,-2026-05-18,,Y,P,100",
         "Issue date \"-2026-05-18\" is not a date: write dd/mm/yyyy or yyyy-mm-dd, from 1900 on"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,CMB-DXB,0026-05-18,,Y,P,100",
         "Issue date \"0026-05-18\" is not a date: write dd/mm/yyyy or yyyy-mm-dd, from 1900 on"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,CMB-DXB,,1/1/0099,Y,P,100",
         "Travel date \"1/1/0099\" is not a date: write dd/mm/yyyy or yyyy-mm-dd, from 1900 on"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,CMB-DXB,,,Y,P,100", "OK"},
        {"\"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS," + tail + "100", "Unbalanced quotes"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PA" + QString(QChar(0)) + "X,S,,,Y,P,100", "Invalid characters"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,," + QString(100000, QLatin1Char('P')) + ",S,,,Y,P,100",
         "PaxName is longer than 200 characters"},
        {"ORBITAL TRADERS," + QString(51, QLatin1Char('T')) + ",XX,BLUESKY CONSOLIDATORS,,PAX,S,,,Y,P,100",
         "TicketNo is longer than 50 characters"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX," + QString(101, QLatin1Char('S')) + ",,,Y,P,100",
         "Sector is longer than 100 characters"},
        {"ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX,S,,,Y," + QString(21, QLatin1Char('P')) + ",100",
         "PNRNo is longer than 20 characters"},
        {"ORBITAL TRADERS," + QString(50, QLatin1Char('T')) + ",XX,BLUESKY CONSOLIDATORS,," + QString(200, QLatin1Char('P'))
             + "," + QString(100, QLatin1Char('S')) + ",,,Y," + QString(20, QLatin1Char('P')) + ",100",
         "OK"},
    };
    // One row holds 100000 characters, so the failure note shows just its first 80.
    for (const auto& c : cases)
        EXPECT_EQ(IssueOf(c.row), c.issue) << c.row.left(80).toStdString();
}

// More customers than one look-up reads, in any letter case and order, each row finding the first
// party of its name in the tenant: none of another tenant's.
TEST_F(TicketImportModuleTest, EveryRowOfALargeFileFindsItsOwnCustomer)
{
    constexpr int kClients = 1500;
    // The recursive query counts from 1 to kClients, so one statement inserts CLIENT 1 to CLIENT
    // 1500.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
         "INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) SELECT ?, 'CLIENT ' || i, 1, 1 FROM n",
         {kClients, tenant});
    // The second CLIENT 7 is added later, and rows with that name must still find the first one.
    // ELSEWHERE belongs to another tenant and must stay unknown.
    Exec("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) VALUES (?, 'CLIENT 7', 1, 1), "
         "(?, 'ELSEWHERE', 1, 1)",
         {tenant, AddTenant("OTHER")});
    QHash<QString, int> first;
    // Descending IDs make the lowest one the last insert, and QHash::insert replaces an earlier
    // value. For CLIENT 7 the map therefore ends with the original party.
    auto rs = OpenRS("SELECT PartyName, PartyID FROM tbl_Party WHERE TenantID = ? ORDER BY PartyID DESC", {tenant});
    for (; rs && !rs->Eof(); rs->MoveNext())
        first.insert(rs->Text(QStringLiteral("PartyName")), rs->Int(QStringLiteral("PartyID")));
    QStringList rows;
    // Names run backwards from 1500 and every third is in lower case, so neither matching by
    // position nor by exact letters would pass.
    for (int i = kClients; i >= 1; --i)
        rows << (i % 3 == 0 ? QStringLiteral("client %1") : QStringLiteral("CLIENT %1")).arg(i)
                    + QStringLiteral(",T%1,XX,BLUESKY CONSOLIDATORS,,PAX,S,,,Y,P,100").arg(i);
    // At index 100 this becomes row 101 of the file. The valid list skips it, so index 100 of that
    // list holds the row numbered 102.
    rows.insert(100, QStringLiteral("ELSEWHERE,T0,XX,BLUESKY CONSOLIDATORS,,PAX,S,,,Y,P,100"));

    const Preview preview = Read(rows);
    EXPECT_EQ(preview.StatusText(), "Loaded 1501 rows. Valid: 1500, Errors: 1");
    ASSERT_EQ(preview.rows.size(), 1501);
    EXPECT_EQ(preview.rows.at(100).issue, "Customer not found");
    ASSERT_EQ(preview.valid.size(), kClients);
    for (const TicketRow& row : preview.valid)
        ASSERT_EQ(row.customerID, first.value(row.customer.toUpper())) << row.customer.toStdString();
    EXPECT_EQ(preview.valid.at(100).rowNo, 102) << "the valid rows keep the file's order";
}

// A 20-digit tax makes its row an error and nothing of it is imported; the other rows go in.
TEST_F(TicketImportModuleTest, ARowWithATwentyDigitTaxIsRefusedNotImportedAsZero)
{
    QStringList rows = SampleRows();
    QStringList fields = rows[1].split(QLatin1Char(','));
    // Index 12 is the thirteenth column, the tax. The size is asserted first because assigning
    // past the end of the list would be out of range.
    ASSERT_GT(fields.size(), 12);
    fields[12] = QStringLiteral("12345678901234567890");
    rows[1] = fields.join(QLatin1Char(','));
    const Preview preview = Read(rows);
    EXPECT_EQ(preview.StatusText(), "Loaded 3 rows. Valid: 2, Errors: 1");
    ASSERT_EQ(preview.rows.size(), 3);
    EXPECT_EQ(preview.rows.at(1).issue, "Amount too large");
    ASSERT_EQ(preview.valid.size(), 2);

    const ImportResult result = ImportTickets(preview.valid);
    EXPECT_EQ(result.tickets, 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE TicketNo = ?", {fields[1]}), 0);
    EXPECT_EQ(Tickets(), "1761000000001 1761000000003");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE TicketNo = '1761000000001' AND TaxAmount = 5000"), 1);
    auto rs = OpenRS("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE TenantID = ?", {tenant});
    EXPECT_EQ(Currency::FromVariant(rs->Value(0)), Currency()) << "what went in is posted balanced";
}

TEST_F(TicketImportModuleTest, QuotedCommasLfLinesBlankLinesAndEncodingsAreRead)
{
    // The stored names get a comma and an umlaut, so the rows are valid only if quoting and
    // decoding give back exactly these texts.
    Exec("UPDATE tbl_Party SET PartyName = 'ORBITAL TRADERS, LTD' WHERE PartyID = ?", {orbital});
    Exec("UPDATE tbl_Party SET PartyName = ? WHERE PartyID = ?", {QStringLiteral("H\u00C4RBOUR"), harbour});
    // The byte C4 is an A with umlaut in Latin-1, and followed by R it cannot be UTF-8, which
    // forces the fallback. The header has twelve columns, the fewest accepted, so the amounts
    // after the fare are absent.
    const QByteArray rows = "Customer,TicketNo,Airline,Supplier,Agent,PaxName,Sector,IssueDate,TravelDate,TravelClass,PNR,Fare\n"
                            "\"ORBITAL TRADERS, LTD\",T1,XX,BLUESKY CONSOLIDATORS,,\"DOE, \"\"JJ\"\"\",A-B,2026-05-15,,Economy,P,"
                            "\"1,250.50\"\n"
                            "   \n"
                            "H\xC4RBOUR,T2,XX,BLUESKY CONSOLIDATORS,,PAX,A-B,,,Y,P,100\n";
    const Preview latin1 = PreviewFile(WriteFile(QStringLiteral("latin1.csv"), rows));
    EXPECT_EQ(latin1.StatusText(), "Loaded 2 rows. Valid: 2, Errors: 0") << latin1.rows.first().issue.toStdString();
    ASSERT_EQ(latin1.valid.size(), 2);
    EXPECT_EQ(latin1.valid.first().paxName, "DOE, \"JJ\"");
    EXPECT_EQ(latin1.valid.first().marketFare, Amt("1250.50"));
    EXPECT_EQ(latin1.valid.first().travelClass, "E");
    EXPECT_EQ(latin1.valid.at(1).rowNo, 2) << "a line of blanks is no row";

    const QByteArray utf8 = "\xEF\xBB\xBF" + QString::fromLatin1(rows).toUtf8();
    const Preview withMark = PreviewFile(WriteFile(QStringLiteral("utf8.csv"), utf8));
    EXPECT_EQ(withMark.StatusText(), "Loaded 2 rows. Valid: 2, Errors: 0");
}

// Rows of one file that repeat a column, change it, write a name in another letter case or
// quote it keep each its own text and amounts, whatever the row before held and however its line ends.
TEST_F(TicketImportModuleTest, EachRowKeepsItsOwnTextsWhateverTheRowBeforeHeld)
{
    // Lines end in CRLF, LF, a lone CR and, for the last, in nothing. Row 2 has an empty sector
    // and no amounts after the fare, so leftovers from row 1 would show up there. Row 5 stops
    // after eight columns, so row 6 tests what follows a failed row.
    const QByteArray rows =
        "ORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,PAX ONE,CMB-DXB,15/05/2026,20/05/2026,Economy,ABC123,100,10,1,2,3,4\r\n"
        "orbital traders,T2,xx,bluesky consolidators,,PAX TWO,,1/2/2026,,Y,ABC123,200\n"
        "\"ORBITAL TRADERS\",T3,XX,\"BLUESKY CONSOLIDATORS\",,\"DOE, \"\"JJ\"\"\",CMB-DXB,15/05/2026,,J,ABC123,\"1,250.50\", ,,,\" \",\r\n"
        "HARBOUR LINE EXPORTS,T4,YY,FARWIND TRAVEL SUPPLY,,PAX FOUR,CMB-DOH,2026-05-18,22/05/2026,J,PLM456,300,,,,0,\r"
        "ORBITAL TRADERS,T5,XX,BLUESKY CONSOLIDATORS,,PAX FIVE,CMB-DXB,15/05/2026\r\n"
        "ORBITAL TRADERS,T6,XX,BLUESKY CONSOLIDATORS,,PAX SIX,CMB-DXB,15/05/2026,20/05/2026,Y,ABC123,100";
    const Preview preview = PreviewFile(WriteFile(QStringLiteral("mixed.csv"), mdlTicketImportFile::kHeader.toUtf8() + "\r\n" + rows));
    EXPECT_EQ(preview.StatusText(), "Loaded 6 rows. Valid: 5, Errors: 1");
    ASSERT_EQ(preview.rows.size(), 6);
    // Row 1 sells at 107: 100 fare plus 10 tax less 1 commission gives a cost of 109, then 2 fee
    // is added and 4 discount taken off. The agent's 3 does not touch the price. Row 5 has too few
    // columns and is listed with blank texts and 0.
    const struct {
        const char *customer, *airline, *supplier, *pax, *selling;
    } shown[] = {{"ORBITAL TRADERS", "XX", "BLUESKY CONSOLIDATORS", "PAX ONE", "107"},
                 {"orbital traders", "xx", "bluesky consolidators", "PAX TWO", "200"},
                 {"ORBITAL TRADERS", "XX", "BLUESKY CONSOLIDATORS", "DOE, \"JJ\"", "1250.50"},
                 {"HARBOUR LINE EXPORTS", "YY", "FARWIND TRAVEL SUPPLY", "PAX FOUR", "300"},
                 {"", "", "", "", "0"},
                 {"ORBITAL TRADERS", "XX", "BLUESKY CONSOLIDATORS", "PAX SIX", "100"}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const PreviewRow& row = preview.rows.at(i);
        EXPECT_EQ(row.rowNo, i + 1);
        EXPECT_EQ(row.customer, shown[i].customer);
        EXPECT_EQ(row.ticketNo, i == 4 ? QString() : QStringLiteral("T%1").arg(i + 1));
        EXPECT_EQ(row.airline, shown[i].airline);
        EXPECT_EQ(row.supplier, shown[i].supplier);
        EXPECT_EQ(row.paxName, shown[i].pax);
        EXPECT_EQ(row.selling, Amt(shown[i].selling));
        EXPECT_EQ(row.issue, i == 4 ? "Too few columns" : "OK");
    }

    // A null agentComm means that the file gives no value, which differs from a written 0: row 3
    // has a quoted blank there and gives none, row 4 has 0 and keeps it. Blank tax, stdComm,
    // serviceFee and discount read as 0. Dates stay as the text in the file.
    const struct {
        int customerID, airlineID, supplierID;
        const char *sector, *issued, *travel, *travelClass, *pnr, *fare, *tax, *stdComm, *fee, *agentComm, *discount;
    } valid[] = {{orbital, airlineXX, bluesky, "CMB-DXB", "15/05/2026", "20/05/2026", "E", "ABC123", "100", "10", "1", "2", "3", "4"},
                 {orbital, airlineXX, bluesky, "", "1/2/2026", "", "Y", "ABC123", "200", "0", "0", "0", nullptr, "0"},
                 {orbital, airlineXX, bluesky, "CMB-DXB", "15/05/2026", "", "J", "ABC123", "1250.50", "0", "0", "0", nullptr, "0"},
                 {harbour, airlineYY, farwind, "CMB-DOH", "2026-05-18", "22/05/2026", "J", "PLM456", "300", "0", "0", "0", "0", "0"},
                 {orbital, airlineXX, bluesky, "CMB-DXB", "15/05/2026", "20/05/2026", "Y", "ABC123", "100", "0", "0", "0", nullptr, "0"}};
    ASSERT_EQ(preview.valid.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const TicketRow& row = preview.valid.at(i);
        SCOPED_TRACE(row.rowNo);
        EXPECT_EQ(row.customer, preview.rows.at(row.rowNo - 1).customer);
        EXPECT_EQ(row.customerID, valid[i].customerID);
        EXPECT_EQ(row.airlineID, valid[i].airlineID);
        EXPECT_EQ(row.supplierID, valid[i].supplierID);
        EXPECT_EQ(row.sector, valid[i].sector);
        EXPECT_EQ(row.issueDate, valid[i].issued);
        EXPECT_EQ(row.travelDate, valid[i].travel);
        EXPECT_EQ(row.travelClass, valid[i].travelClass);
        EXPECT_EQ(row.pnr, valid[i].pnr);
        EXPECT_EQ(row.marketFare, Amt(valid[i].fare));
        EXPECT_EQ(row.tax, Amt(valid[i].tax));
        EXPECT_EQ(row.stdComm, Amt(valid[i].stdComm));
        EXPECT_EQ(row.serviceFee, Amt(valid[i].fee));
        EXPECT_EQ(row.agentComm, valid[i].agentComm ? std::optional<Currency>(Amt(valid[i].agentComm)) : std::nullopt)
            << "an empty or blank agent commission leaves the agent's rate";
        EXPECT_EQ(row.discount, Amt(valid[i].discount));
    }
}

TEST_F(TicketImportModuleTest, BrokenFilesAreRefusedWholeOrRowByRow)
{
    const QString shortHeader = QStringLiteral("CSV must have at least 12 columns. Use Save Template to get the format.");
    const QByteArray header = mdlTicketImportFile::kHeader.toUtf8();
    const struct {
        const char* name;
        // The bytes of junk.bin begin with a zero, so their length of 13 is given explicitly;
        // without it the array would be empty.
        QByteArray bytes;
        // Used as a flag: any text here, such as short, means that shortHeader is expected, and
        // null means no refusal.
        const char* refusal;
        // Null skips the status check. The junk rows count as three because a line break inside
        // quotes still ends the row, so the two halves become two faulty rows.
        const char* status;
    } cases[] = {
        {"empty.csv", "", "short", nullptr},
        {"header11.csv", "a,b,c,d,e,f,g,h,i,j,k\nORBITAL TRADERS,T1,XX,BLUESKY CONSOLIDATORS,,P,S,,,Y,P,100,0,0,0,0,0",
         "short", nullptr},
        {"junk.bin", QByteArray("\x00\xFF\x13\x89PNG\r\n\x1A\n\x00\x00", 13), "short", nullptr},
        {"headeronly.csv", header, nullptr, "Loaded 0 rows. Valid: 0, Errors: 0"},
        {"junkrows.csv",
         header + "\n\x01\x02,\xFF\xFE,,,,,,,,,,5\n\"a\nb\",c,,,,,,,,,,1\n",
         nullptr, "Loaded 3 rows. Valid: 0, Errors: 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preview preview = PreviewFile(WriteFile(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(preview.refusal, c.refusal ? shortHeader : QString());
        if (c.status) {
            EXPECT_EQ(preview.StatusText(), c.status);
        }
        EXPECT_TRUE(preview.valid.isEmpty());
    }
    EXPECT_EQ(PreviewFile(QStringLiteral("  ")).refusal, "Select a CSV file first");
    const QString missing = folder.filePath(QStringLiteral("missing.csv"));
    EXPECT_EQ(PreviewFile(missing).refusal, "File not found: " + missing);
    EXPECT_EQ(Invoices(), 0);
}

TEST_F(TicketImportModuleTest, AFailedCustomerKeepsItsRowsAndAReimportAddsNoDuplicates)
{
    // The preview runs while harbour still has its account, so all three rows are valid and the
    // failure arises in the import.
    const Preview preview = Read(SampleRows());
    ASSERT_EQ(preview.valid.size(), 3);
    Exec("UPDATE tbl_Party SET AccountHeadID = NULL WHERE PartyID = ?", {harbour});
    Exec("DELETE FROM tbl_AccountHead WHERE AccountName = 'HARBOUR LINE EXPORTS'");
    const ImportResult first = ImportTickets(preview.valid);
    EXPECT_EQ(first.invoices, 1);
    EXPECT_EQ(first.tickets, 2);
    // One customer's failure does not undo another's: orbital's invoice stays. The message names
    // row 3 of the file so that the user can find the line.
    ASSERT_EQ(first.failures.size(), 1);
    EXPECT_TRUE(first.failures.first().startsWith("Failed to commit invoice for HARBOUR LINE EXPORTS: "))
        << first.failures.first().toStdString();
    EXPECT_TRUE(first.failures.first().endsWith(" - rows 3 not imported"));
    EXPECT_TRUE(first.SummaryText().contains("Created 1 invoice(s) with 2 ticket(s).\r\n\r\nNot imported:\r\nFailed"));
    ASSERT_EQ(first.left.size(), 1);
    EXPECT_EQ(InvoicesOf(harbour), 0) << "nothing of the failed invoice stays";
    EXPECT_EQ(Tickets(), "1761000000001 1761000000002");

    const int head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'HARBOUR', 1)",
                            {tenant}, "AccountHeadID");
    Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {head, harbour});
    // Passing first.left rather than preview.valid is what prevents duplicates: it holds just the
    // failed row, so the two stored tickets are not sent again.
    const ImportResult again = ImportTickets(first.left);
    EXPECT_EQ(again.invoices, 1);
    EXPECT_TRUE(again.left.isEmpty());
    EXPECT_EQ(Tickets(), "1761000000001 1761000000002 1761000000003");
    EXPECT_EQ(Invoices(), 2);
}

TEST_F(TicketImportModuleTest, ACustomersInvoiceIsWhollyStoredOrNotAtAll)
{
    const Preview preview = Read(SampleRows().mid(0, 2));
    ASSERT_EQ(preview.valid.size(), 2);
    // LastNumber and the sum of debits are included so that a failed attempt which used up a
    // number or left a posting would show even if the invoice counts agree.
    const auto snapshot = [] {
        return SnapshotOf({"SELECT COUNT(*) FROM tbl_TicketInvoice", "SELECT COUNT(*) FROM tbl_TicketItem",
                           "SELECT COUNT(*), SUM(Debit) FROM tbl_Ledger", "SELECT LastNumber FROM tbl_NumberSeries"});
    };
    // An attempt counts as successful when it reports one invoice. The lower bound guards against
    // a sweep that ended early and tested next to nothing.
    EXPECT_GT(FailEachStatementInTurn([&] { return ImportTickets(preview.valid).invoices == 1; }, snapshot, 300), 20)
        << "every statement of the header, the lines and the commit was made to fail";
    EXPECT_EQ(Invoices(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 2);
}

TEST_F(TicketImportModuleTest, AStoppedImportKeepsWhatItStoredAndLeavesTheRestToImport)
{
    const Preview preview = Read(SampleRows());
    ASSERT_EQ(preview.valid.size(), 3);
    QList<int> seen;
    // The callback gets customers done and customers in all, not tickets: three tickets of two
    // customers give 1 and 2. Returning false stops the import before the next customer.
    const ImportResult first = ImportTickets(preview.valid, [&seen](int done, int total) {
        seen << done << total;
        return false;
    });
    EXPECT_EQ(seen, (QList<int>{1, 2})) << "asked once, after the first customer's invoice";
    EXPECT_EQ(first.invoices, 1);
    EXPECT_EQ(first.tickets, 2);
    EXPECT_TRUE(first.failures.isEmpty());
    EXPECT_EQ(first.notReached, 1);
    EXPECT_EQ(first.SummaryText(), "Bulk import stopped.\r\n\r\nCreated 1 invoice(s) with 2 ticket(s).\r\n\r\n"
                                   "1 ticket(s) were not reached. Click IMPORT NOW to import them.");
    EXPECT_EQ(Tickets(), "1761000000001 1761000000002");

    // Answers false as well, but after the last customer. Nothing is left then, so the summary
    // says complete and not stopped.
    const ImportResult again = ImportTickets(first.left, [](int, int) { return false; });
    EXPECT_EQ(again.invoices, 1);
    EXPECT_EQ(again.notReached, 0) << "stopped after the last customer, nothing was left out";
    EXPECT_EQ(again.SummaryText(), "Bulk import complete!\r\n\r\nCreated 1 invoice(s) with 1 ticket(s).");
    EXPECT_EQ(Tickets(), "1761000000001 1761000000002 1761000000003");
}

TEST_F(TicketImportModuleTest, AStoppedPreviewListsNoRows)
{
    QStringList rows;
    for (int i = 0; i < 600; ++i)
        rows << SampleRows().first();
    const QString path = CsvFile(rows);
    int asked = 0;
    // For 600 rows the callback is asked once, with a total of 601 because the header line counts
    // too. Any other total would stop the preview and leave no rows.
    const Preview whole = PreviewFile(path, [&asked](int, int total) {
        ++asked;
        return total == 601;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(whole.rows.size(), 600);
    const Preview stopped = PreviewFile(path, [](int, int) { return false; });
    EXPECT_EQ(stopped.refusal, "Preview stopped. Click Preview / Validate to read the file again.");
    // The file was read before the stop, so opened stays true; the rows are dropped so that a
    // partial list cannot be imported.
    EXPECT_TRUE(stopped.opened);
    EXPECT_TRUE(stopped.rows.isEmpty());
    EXPECT_TRUE(stopped.valid.isEmpty());
}

TEST_F(TicketImportModuleTest, ImportNeedsItsRight)
{
    const Preview preview = Read(SampleRows());
    // The right is withdrawn after the preview, so valid rows are at hand and ImportTickets itself
    // has to refuse them.
    RevokeAll();
    const ImportResult result = ImportTickets(preview.valid);
    EXPECT_EQ(result.refusal, mdlPermission::DeniedText(mdlPermission::Right::Add, "TICKET_BULK_IMPORT"));
    EXPECT_EQ(Invoices(), 0);
}
