/*
 * Sets up customers, suppliers and airlines for the bulk import and writes the files it reads.
 * CsvFile puts the template header before the given rows and passes the bytes to WriteFile, which
 * returns the full path for the import. SampleRows supplies rows that CsvFile can take as they
 * are.
 */
#include "TicketImportFixture.h"
#include "ticketing/mdlTicketImportFile.h"
#include <QFile>

void TicketImportTest::SetUp()
{
    TicketScreenTest::SetUp();
    Grant({"TICKET_BULK_IMPORT"});
    orbital = AddParty(QStringLiteral("ORBITAL TRADERS"));
    harbour = AddParty(QStringLiteral("HARBOUR LINE EXPORTS"));
    bluesky = AddParty(QStringLiteral("BLUESKY CONSOLIDATORS"));
    farwind = AddParty(QStringLiteral("FARWIND TRAVEL SUPPLY"));
    // AddParty sets neither the customer nor the supplier flag, so both are set here by id.
    Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID IN (?, ?)", {orbital, harbour});
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID IN (?, ?)", {bluesky, farwind});
    airlineXX = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) VALUES (?, ?, ?, 1)",
                       {tenant, QStringLiteral("Northwind Air"), QStringLiteral("XX")}, "AirlineID");
    // A NULL tenant makes this airline shared, in contrast to airlineXX, which belongs to the
    // test's tenant.
    airlineYY = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) VALUES (NULL, ?, ?, 1)",
                       {QStringLiteral("Southgate Airways"), QStringLiteral("YY")}, "AirlineID");
}

QString TicketImportTest::WriteFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // Truncate lets a test write the same name twice without remains of a longer earlier file. The
    // file is closed when `file` goes out of scope, so its content is written out before the
    // caller uses the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    return path;
}

QString TicketImportTest::CsvFile(const QStringList& rows, const QString& name) const
{
    // The separator stands between lines only: the last row has no line end, and an empty `rows`
    // gives the header alone.
    return WriteFile(name, (QStringList{mdlTicketImportFile::kHeader} + rows).join(QStringLiteral("\r\n")).toUtf8());
}

QStringList TicketImportTest::SampleRows()
{
    // The first template line is left out because CsvFile adds the header itself.
    return mdlTicketImportFile::TemplateLines().mid(1);
}

int TicketImportTest::InvoicesOf(int customerId)
{
    return Count("SELECT COUNT(*) FROM tbl_TicketInvoice WHERE CustomerPartyID = ?", {customerId});
}
