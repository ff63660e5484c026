/*
 * Prepares the parties and the airline a ticket sale needs, and drives the sale through the real
 * services: NewInvoice saves a header, SaveLine adds a line to it and Commit posts it. Rows then
 * reads back the ledger entries of one reference for checking. The three steps go in that order,
 * each taking the invoice id the first one returned.
 */
#include "TicketCommitFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketCommit.h"
#include "ticketing/mdlTicketInvoice.h"
#include "ticketing/mdlTicketItem.h"

void TicketCommitTest::SetUp()
{
    TicketInvoiceTest::SetUp();
    Grant({QStringLiteral("TICKET_INVOICE_CREATE"), QStringLiteral("TICKET_INVOICE_EDIT")});
    // AddParty gives each of the three an account head of its own by default, so ledger rows can
    // be told apart by head.
    customer = AddParty(QStringLiteral("ACME TRAVELLER"));
    supplier = AddParty(QStringLiteral("SKY CONSOLIDATOR"));
    agent = AddParty(QStringLiteral("SUB AGENT"));
    airline = Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) VALUES (?, 'SKY AIR', 'SK', 1)",
                     {tenant}, "AirlineID");
}

int TicketCommitTest::NewInvoice()
{
    int id = 0;
    QString message;
    // The id goes in as 0 and is returned as the save left it. A failed save is recorded as a test
    // failure but does not stop the test here.
    EXPECT_TRUE(mdlTicketInvoice::SaveTicketInvoiceHeader(
        id, {.customerPartyID = customer, .documentDate = QDate(2026, 3, 5)}, message))
        << message.toStdString();
    return id;
}

int TicketCommitTest::SaveLine(int invoiceId, const QVariantMap& changes)
{
    // The amounts reach the 127.50 named in the header as 100 + 20 - 5 + 2 + 10 + 3 + 1.5 - 4.
    QVariantMap fields{{QStringLiteral("TicketNo"), QStringLiteral("176-1000000001")},
                       {QStringLiteral("AirlineID"), airline},
                       {QStringLiteral("SupplierPartyID"), supplier},
                       {QStringLiteral("PaxName"), QStringLiteral("DOE/JOHN MR")},
                       {QStringLiteral("Sector"), QStringLiteral("AAA-BBB")},
                       {QStringLiteral("MarketFare"), 100},
                       {QStringLiteral("TaxAmount"), 20},
                       {QStringLiteral("STDCommissionAmt"), 5},
                       {QStringLiteral("ADMACMExp"), 2},
                       {QStringLiteral("ServiceFeeAmt"), 10},
                       {QStringLiteral("ExtraEarningAmt"), 3},
                       {QStringLiteral("CCChargesAmt"), QStringLiteral("1.5")},
                       {QStringLiteral("Discount"), 4}};
    // Inserting a map replaces the values of keys already present, so a caller names only the
    // fields that differ: {"Discount", 0} changes the discount and leaves the other defaults.
    fields.insert(changes);
    int item = 0;
    QString message;
    EXPECT_TRUE(mdlTicketItem::SaveTicketItem(item, invoiceId, fields, message)) << message.toStdString();
    return item;
}

bool TicketCommitTest::Commit(int invoiceId, QString* message)
{
    QString text;
    const bool committed = mdlTicketCommit::CommitTicketInvoice(invoiceId, text);
    // A caller that passes `message` expects to judge the result itself, so a refusal is no
    // failure then; without it the commit has to succeed.
    if (message)
        *message = text;
    else
        EXPECT_TRUE(committed) << text.toStdString();
    return committed;
}

QList<TicketCommitTest::Row> TicketCommitTest::Rows(const QString& refType, int refId) const
{
    QList<Row> rows;
    auto rs = gConn.Query("SELECT AccountHeadID, PartyID, Debit, Credit, LedgerDate, RefNo, Description, Narration "
                          "FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ? ORDER BY LedgerID",
                          {tenant, refType, refId});
    // A query that gave no recordset yields an empty list. The ledger date is cut to its first ten
    // characters, so "2026-03-05 00:00:00" compares as "2026-03-05".
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int("AccountHeadID"), rs->Int("PartyID"), rs->Money("Debit"), rs->Money("Credit"),
                     rs->Text("LedgerDate").left(10), rs->Text("RefNo"), rs->Text("Description"), rs->Text("Narration")});
    return rows;
}
