#pragma once
// Shared by the ticketing profit and loss tests: ticket invoices and their lines, paid
// commissions and airline memos of the signed-in tenant, made on demand.
#include "ReportFixture.h"

class TicketPLTest : public ReportTest {
public:
    int AddInvoice(const char* date, bool cancelled = false, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, IsCancelled) "
                      "VALUES (?, ?, 'TI', ?, ?)",
                      {tenantId ? tenantId : tenant, branch, QString::fromLatin1(date), cancelled ? 1 : 0},
                      "InvoiceID");
    }
    // A null `itemType` stores no kind at all.
    void AddLine(int invoiceId, const QVariant& itemType, const char* selling, const char* supplier,
                 bool deleted = false, int tenantId = 0) const
    {
        Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, SellingPrice, SupplierAmount, IsDeleted) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {invoiceId, tenantId ? tenantId : tenant, itemType, QVariant::fromValue(Money(selling)),
                QVariant::fromValue(Money(supplier)), deleted ? 1 : 0},
               "ItemID");
    }
    void AddCommission(const char* amount, const char* status, const char* paidDate) const
    {
        Insert("INSERT INTO tbl_Commission (TenantID, CommissionAmount, Status, PaidDate) VALUES (?, ?, ?, ?)",
               {tenant, QVariant::fromValue(Money(amount)), QString::fromLatin1(status), QString::fromLatin1(paidDate)},
               "CommissionID");
    }
    void AddMemo(const char* type, const char* amount, const char* status, const char* date) const
    {
        Insert("INSERT INTO tbl_TicketADM (TenantID, ADMType, Amount, Status, ADMDate) VALUES (?, ?, ?, ?, ?)",
               {tenant, QString::fromLatin1(type), QVariant::fromValue(Money(amount)), QString::fromLatin1(status),
                QString::fromLatin1(date)},
               "ADMID");
    }

    // March 2024: ticket revenue 2,150.00 at a cost of 1,700.00; other income 700.00 in two
    // income groups; operating expenses 900.00 in two expense groups; commissions 120.00;
    // net memos 200.00. Full statement: a loss of 70.00; ticketing alone: a profit of 130.00.
    void MarchBusiness()
    {
        const int march = AddInvoice("2024-03-05 10:00:00");
        AddLine(march, QStringLiteral("TICKET"), "1000", "800");
        AddLine(march, QVariant(), "500", "400");              // no kind: a ticket
        AddLine(march, QStringLiteral("hotel"), "300", "250");
        AddLine(march, QStringLiteral("CAR"), "200", "150");
        AddLine(march, QStringLiteral("SERVICE"), "100", "60");
        AddLine(march, QStringLiteral("VISA"), "999", "1");    // a kind of its own counts nowhere
        AddLine(march, QStringLiteral("TICKET"), "777", "700", true);
        AddLine(AddInvoice("2024-03-10 10:00:00", true), QStringLiteral("TICKET"), "5000", "4000");
        AddLine(AddInvoice("2024-03-31 23:59:59"), QStringLiteral("HOTEL"), "50", "40");
        AddLine(AddInvoice("2024-04-01 00:00:00"), QStringLiteral("TICKET"), "9999", "1");
        const int other = AddTenant("OTHER");
        AddLine(AddInvoice("2024-03-05 10:00:00", false, other), QStringLiteral("TICKET"), "8888", "1", false, other);

        const int tours = AddHead(QStringLiteral("Tour Packages"), AddTypedGroup(QStringLiteral("Visa & Tours"), "INCOME"));
        const int ticketSales = AddHead(QStringLiteral("Ticket Sales"), AddTypedGroup(QStringLiteral("Ticket Sales"), "INCOME"));
        const int stationery = AddHead(QStringLiteral("Stationery"), AddTypedGroup(QStringLiteral("Office Costs"), "EXPENSE"));
        const int rent = AddHead(QStringLiteral("Rent"), AddTypedGroup(QStringLiteral("Rent"), "EXPENSE"));
        Post({tours, "2024-03-02 09:00:00", "0", "400", "VOUCHER_INCOME"});
        Post({tours, "2024-03-31 23:59:59", "0", "100", ""});             // no reference type counts
        Post({tours, "2024-03-03 09:00:00", "30", "0", "JOURNAL"});       // debits to income are not netted
        Post({tours, "2024-04-01 00:00:00", "0", "5000", "VOUCHER_INCOME"});
        Post({tours, "2024-03-02 09:00:00", "0", "4000", "VOUCHER_INCOME", 1, {}, other});
        Post({ticketSales, "2024-03-05 10:00:00", "0", "2150", "TICKET_INV"});
        Post({ticketSales, "2024-03-06 10:00:00", "0", "50", "TICKET_SETTLE"});
        Post({ticketSales, "2024-03-07 10:00:00", "0", "200", "RECEIPT"});
        Post({stationery, "2024-03-08 10:00:00", "300", "0", "VOUCHER_EXPENSE"});
        Post({stationery, "2024-03-09 10:00:00", "0", "20", "JOURNAL"});  // credits to expenses are not netted
        Post({rent, "2024-03-01 00:00:00", "600", "0", "VOUCHER_EXPENSE"});
        Post({suspense, "2024-03-10 10:00:00", "0", "1000", "VOUCHER_INCOME"}); // a group of no nature
        Post({cash, "2024-03-10 10:00:00", "1000", "0", "VOUCHER_INCOME"});

        AddCommission("120", "PAID", "2024-03-15 00:00:00");
        AddCommission("50", "PAID", "2024-02-29 23:59:59");
        AddCommission("80", "PENDING", "2024-03-15 00:00:00");
        AddMemo("ADM", "300", "PAID", "2024-03-20 10:00:00");
        AddMemo("ACM", "100", "PAID", "2024-03-21 10:00:00");
        AddMemo("ADM", "500", "OPEN", "2024-03-22 10:00:00");
    }
};
