#pragma once
// A signed-in tenant with ticket invoices and their lines made directly.
#include "TravelFixture.h"
#include "core/db/Currency.h"

class TicketInvoiceTest : public TravelTest {
public:
    // An amount as written in a test: "127.5".
    static Currency Amt(const char* text);
    // One column of the invoice row, as text ("<none>" without the row).
    static QString InvoiceField(int invoiceId, const char* column);

protected:
    // An invoice of the tenant (another tenant when given) in `status`.
    int AddInvoice(const QString& status = QStringLiteral("DRAFT"), int tenantId = 0);
    // A line of the invoice with its three stored amounts.
    void AddLine(int invoiceId, const char* cost, const char* selling, const char* profit, bool deleted = false,
                 const QString& status = QStringLiteral("SOLD"));
    // A party of the tenant with an account head of its own (none when asked) and an
    // agent's commission percentage.
    int AddParty(const QString& name, bool withHead = true, const char* commissionPercent = "0");
    // The party's account head; 0 when none.
    static int HeadOf(int partyId);
    // One column of the line row, as text ("<none>" without the row).
    static QString LineField(int itemId, const char* column);
};
