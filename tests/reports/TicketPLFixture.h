#pragma once
// Shared by the ticketing profit and loss tests: ticket invoices and their lines and the
// ledger rows of the signed-in tenant, made on demand.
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
        Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, SellingPrice, SupplierAmount, IsDeleted, "
               "SupplierPartyID) VALUES (?, ?, ?, ?, ?, ?, 1)",
               {invoiceId, tenantId ? tenantId : tenant, itemType, QVariant::fromValue(Money(selling)),
                QVariant::fromValue(Money(supplier)), deleted ? 1 : 0},
               "ItemID");
    }
    // A head of its own group, with the code the ticketing postings give theirs.
    int AddCodedHead(const QString& name, const char* groupType, const char* code)
    {
        const int head = AddHead(name, AddTypedGroup(name, groupType));
        Exec("UPDATE tbl_AccountHead SET AccountCode = ? WHERE AccountHeadID = ?", {QString::fromLatin1(code), head});
        return head;
    }

    // March 2024 in the ledger: ticket revenue 2,150.00 at a cost of 1,700.00 (the invoices
    // posted in March; their hotel, car and service lines 650.00 at 500.00); other income
    // 700.00 in two income groups (a debit netted); operating expenses 900.00 in two expense
    // groups (a credit netted); agent commissions 120.00; airline memos 300.00 less 100.00.
    // Full statement: a loss of 70.00, the heads' own result; ticketing alone: a profit of 130.00.
    void MarchBusiness()
    {
        const int march = AddInvoice("2024-03-05 10:00:00");
        AddLine(march, QStringLiteral("TICKET"), "1000", "800");
        AddLine(march, QVariant(), "500", "400");              // no kind: a ticket
        AddLine(march, QStringLiteral("hotel"), "300", "250");
        AddLine(march, QStringLiteral("CAR"), "200", "150");
        AddLine(march, QStringLiteral("SERVICE"), "100", "60");
        AddLine(march, QStringLiteral("TICKET"), "777", "700", true);
        const int lastDay = AddInvoice("2024-02-28 10:00:00"); // dated earlier, posted on the last day
        AddLine(lastDay, QStringLiteral("HOTEL"), "50", "40");
        const int cancelled = AddInvoice("2024-03-10 10:00:00", true);
        AddLine(cancelled, QStringLiteral("HOTEL"), "5000", "4000");
        const int april = AddInvoice("2024-03-30 10:00:00");   // dated in March, posted in April
        AddLine(april, QStringLiteral("HOTEL"), "9999", "1");
        const int other = AddTenant("OTHER");

        const int ticketSales = AddCodedHead(QStringLiteral("Ticket Sales"), "INCOME", "TKT_SALES");
        const int ticketCost = AddCodedHead(QStringLiteral("Cost of Ticket Sales"), "EXPENSE", "TKT_COST");
        const int commission = AddCodedHead(QStringLiteral("Agent Commission Expense"), "EXPENSE", "TKT_AGENT_COMM");
        const int adm = AddCodedHead(QStringLiteral("ADM Expense"), "EXPENSE", "TKT_ADM_EXP");
        const int acm = AddCodedHead(QStringLiteral("ACM Income"), "INCOME", "TKT_ACM_INC");
        Post({ticketSales, "2024-03-05 10:00:00", "0", "2100", "TICKET_INV", march});
        Post({ticketCost, "2024-03-05 10:00:00", "1660", "0", "TICKET_INV", march});
        Post({ticketSales, "2024-03-31 23:59:59", "0", "50", "TICKET_INV", lastDay});
        Post({ticketCost, "2024-03-31 23:59:59", "40", "0", "TICKET_INV", lastDay});
        Post({ticketSales, "2024-04-01 00:00:00", "0", "9999", "TICKET_INV", april});
        Post({ticketSales, "2024-03-05 10:00:00", "0", "8888", "TICKET_INV", march, {}, other});
        Post({commission, "2024-03-15 00:00:00", "120", "0", "TICKET_INV", march});
        Post({commission, "2024-02-29 23:59:59", "50", "0", "TICKET_INV", march});
        Post({adm, "2024-03-20 10:00:00", "300", "0", "TICKET_ADM"});
        Post({acm, "2024-03-21 10:00:00", "0", "100", "TICKET_ADM"});

        const int tours = AddHead(QStringLiteral("Tour Packages"), AddTypedGroup(QStringLiteral("Visa & Tours"), "INCOME"));
        const int sundry = AddHead(QStringLiteral("Sundry Income"), AddTypedGroup(QStringLiteral("Sundry"), "INCOME"));
        const int stationery = AddHead(QStringLiteral("Stationery"), AddTypedGroup(QStringLiteral("Office Costs"), "EXPENSE"));
        const int rent = AddHead(QStringLiteral("Rent"), AddTypedGroup(QStringLiteral("Rent"), "EXPENSE"));
        Post({tours, "2024-03-02 09:00:00", "0", "400", "VOUCHER_INCOME"});
        Post({tours, "2024-03-31 23:59:59", "0", "100", ""});             // no reference type counts
        Post({tours, "2024-03-03 09:00:00", "30", "0", "JOURNAL"});       // a refund: debits to income are netted
        Post({tours, "2024-04-01 00:00:00", "0", "5000", "VOUCHER_INCOME"});
        Post({tours, "2024-03-02 09:00:00", "0", "4000", "VOUCHER_INCOME", 1, {}, other});
        Post({sundry, "2024-03-07 10:00:00", "0", "230", "RECEIPT"});
        Post({stationery, "2024-03-08 10:00:00", "300", "0", "VOUCHER_EXPENSE"});
        Post({stationery, "2024-03-09 10:00:00", "0", "20", "JOURNAL"});  // credits to expenses are netted
        Post({rent, "2024-03-01 00:00:00", "620", "0", "VOUCHER_EXPENSE"});
        Post({suspense, "2024-03-10 10:00:00", "0", "1000", "VOUCHER_INCOME"}); // a group of no nature
        Post({cash, "2024-03-10 10:00:00", "1000", "0", "VOUCHER_INCOME"});
    }
};
