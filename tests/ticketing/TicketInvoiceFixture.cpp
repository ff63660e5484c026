/*
 * Inserts invoices, lines and parties straight into their tables, past the services, so a test can
 * set up any stored state. The field readers fetch one column back as text for comparison. Ids
 * returned by the Add methods link the rows: a line needs its invoice's id, and a party holds that
 * of its account head.
 */
#include "TicketInvoiceFixture.h"
#include "core/db/mdlDB.h"

namespace {

// Wraps the amount as a Currency for binding to a statement; it is parsed from text, so the helper
// brings in no floating point value.
QVariant Money(const char* amount)
{
    return QVariant::fromValue(Currency::FromString(QString::fromLatin1(amount)));
}

} // namespace

Currency TicketInvoiceTest::Amt(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

int TicketInvoiceTest::AddInvoice(const QString& status, int tenantId)
{
    // A tenantId of 0 stands for the signed-in tenant. Each invoice made here has the number INV-X
    // and customer 1, so tests have to tell them apart by the returned id.
    return Insert("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, CustomerPartyID, Status) "
                  "VALUES (?, ?, 'INV-X', 1, ?)",
                  {tenantId ? tenantId : tenant, branch, status}, "InvoiceID");
}

// The three amounts are stored as given and profit is not worked out from the other two, so a
// caller has to keep them consistent where that matters.
void TicketInvoiceTest::AddLine(int invoiceId, const char* cost, const char* selling, const char* profit,
                                bool deleted, const QString& status)
{
    Exec("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, SupplierAmount, SellingPrice, Profit, IsDeleted, Status) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)",
         {tenant, invoiceId, Money(cost), Money(selling), Money(profit), deleted ? 1 : 0, status});
}

QString TicketInvoiceTest::InvoiceField(int invoiceId, const char* column)
{
    // A column name cannot be a bound parameter, so it is placed in the statement text; the id is
    // bound.
    auto rs = OpenRS(QStringLiteral("SELECT %1 AS v FROM tbl_TicketInvoice WHERE InvoiceID = ?").arg(QString::fromLatin1(column)),
                     {invoiceId});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("v")) : QStringLiteral("<none>");
}

int TicketInvoiceTest::AddParty(const QString& name, bool withHead, const char* commissionPercent)
{
    const int head = withHead ? Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, ?, 1)",
                                       {tenant, name}, "AccountHeadID")
                              : 0;
    // A party without a head gets NULL in AccountHeadID, not 0, since 0 is no account head's id.
    return Insert("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, CommissionPercent, IsActive) "
                  "VALUES (?, ?, ?, ?, 1)",
                  {tenant, name, head ? QVariant(head) : QVariant(), Money(commissionPercent)}, "PartyID");
}

int TicketInvoiceTest::HeadOf(int partyId)
{
    // A NULL head or a missing party converts to 0.
    return ExecScalar(QStringLiteral("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ?"), {partyId}).toInt();
}

QString TicketInvoiceTest::LineField(int itemId, const char* column)
{
    auto rs = OpenRS(QStringLiteral("SELECT %1 AS v FROM tbl_TicketItem WHERE ItemID = ?").arg(QString::fromLatin1(column)),
                     {itemId});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("v")) : QStringLiteral("<none>");
}
