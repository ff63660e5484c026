/*
 * Writes sales and purchase documents straight into their tables, runs a document report over them
 * and hands back the shown cells as texts. A test inserts its headers first, since the insert
 * helpers for them return the new key that the lines and payments refer to, then calls Run with a
 * design and a Period, and reads the result with Shown or Column. Nothing is posted or
 * recalculated on the way: apart from the balance, which is total less paid, a row holds what the
 * test gave. A tenantId of 0 stands for the signed-in tenant throughout.
 */
#pragma once
// Shared by the sales and purchase document report tests: the signed-in tenant's sales
// invoices, supplier invoices, goods receipt notes with their order lines, and payments,
// inserted as the document screens leave them, and the report rows read back as texts.
#include "PartyDocsFixture.h"
#include "reports/mdlDocReport.h"

class DocReportTest : public PartyDocsTest {
public: // the cases of a table drive the fixture too
    // Used for supplier invoices too. The QVariant fields can be given a null to store NULL, and a
    // party of 0 is stored as NULL. payStatus stays UNPAID unless it is set, whatever `paid` says.
    struct SalesDoc {
        const char* number;
        QString at;
        int party = 0;
        QVariant type = QStringLiteral("TAX");
        QVariant status = QStringLiteral("POSTED");
        const char* total = "0";
        const char* paid = "0";
        QVariant payStatus = QStringLiteral("UNPAID");
        QVariant due = {};
        int tenantId = 0;
        const char* discount = "0";
    };
    // Returns the new InvoiceID, for SaleLine. The branch is the fixture's own even when the row
    // goes to another tenant.
    int Sale(const SalesDoc& d) const
    {
        const Currency total = Currency::FromString(QString::fromLatin1(d.total));
        const Currency paid = Currency::FromString(QString::fromLatin1(d.paid));
        // The balance is worked out here, so it always agrees with the other two amounts: a total
        // of 500 with 120 paid stores 380.
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceDate, CustomerID, InvoiceType, "
                      "Status, Total, AmountPaid, BalanceAmount, PaymentStatus, DueDate, DiscountAmount) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {TenantOf(d.tenantId), branch, d.number, d.at, PartyOrNull(d.party), d.type, d.status,
                       QVariant::fromValue(total), QVariant::fromValue(paid), QVariant::fromValue(total - paid),
                       d.payStatus, d.due, Money(d.discount)},
                      "InvoiceID");
    }
    // Takes the same struct as Sale, but type, due and discount are not written, so setting them
    // has no effect here.
    int SupplierDoc(const SalesDoc& d) const
    {
        const Currency total = Currency::FromString(QString::fromLatin1(d.total));
        const Currency paid = Currency::FromString(QString::fromLatin1(d.paid));
        return Insert("INSERT INTO tbl_SupplierInvoice (TenantID, BranchID, SupplierInvoiceNo, InvoiceDate, SupplierID, "
                      "Status, Total, AmountPaid, BalanceAmount, PaymentStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {TenantOf(d.tenantId), branch, d.number, d.at, PartyOrNull(d.party), d.status,
                       QVariant::fromValue(total), QVariant::fromValue(paid), QVariant::fromValue(total - paid),
                       d.payStatus},
                      "SupplierInvoiceID");
    }
    // The amount is stored as given, not worked out from quantity, price, discount and tax; a test
    // that wants them to agree must give matching numbers.
    struct Line {
        int product;
        const char* quantity;
        const char* unitPrice;
        const char* amount;
        const char* discount = "0";
        const char* tax = "0";
    };
    // Adds the line only; the invoice's own total is not changed to match.
    void SaleLine(int invoice, const Line& l) const
    {
        Exec("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, UnitPrice, DiscountAmount, TaxAmount, "
             "LineAmount) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {invoice, l.product, Money(l.quantity), Money(l.unitPrice), Money(l.discount), Money(l.tax), Money(l.amount)});
    }
    void SupplierLine(int invoice, const Line& l) const
    {
        Exec("INSERT INTO tbl_SupplierInvoiceLine (SupplierInvoiceID, ProductID, Quantity, UnitPrice, DiscountAmount, "
             "TaxAmount, LineAmount) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {invoice, l.product, Money(l.quantity), Money(l.unitPrice), Money(l.discount), Money(l.tax), Money(l.amount)});
    }
    // The cost is a QVariant so that a product can be stored without one, as NULL; the sales price
    // is always a number.
    int Product(const QString& code, const QString& name, const QVariant& cost, const char* price = "0",
                int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, PurchasePrice, SalesPrice) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {TenantOf(tenantId), code, name, cost, Money(price)}, "ProductID");
    }

    // A goods receipt note of one order: each line accepts `quantity` at the order line's `price`.
    struct Receipt {
        const char* number;
        QString at;
        int supplier;
        const char* status = "POSTED";
        QList<std::pair<const char*, const char*>> lines = {}; // price, accepted quantity
        int tenantId = 0;
    };
    // Returns the GRNID, which PayOn takes.
    int Grn(const Receipt& r) const
    {
        // The order comes first, because the note and the order lines both need its key. It is
        // always APPROVED, whatever the status of the note.
        const int order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, SupplierID, Status) "
                                 "VALUES (?, ?, ?, ?, 'APPROVED')",
                                 {TenantOf(r.tenantId), branch, QStringLiteral("PO-") + r.number, r.supplier},
                                 "PurchaseOrderID");
        const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, PurchaseOrderID, SupplierID, "
                               "ReceiptDate, Status) VALUES (?, ?, ?, ?, ?, ?, ?)",
                               {TenantOf(r.tenantId), branch, r.number, order, r.supplier, r.at, r.status}, "GRNID");
        for (const auto& [price, accepted] : r.lines) {
            // One order line for each note line. The price is kept only on the order line and the
            // accepted quantity only on the note line, so a value needs both: {"10", "3"} and
            // {"4", "5"} make 10 x 3 + 4 x 5 = 50.
            const int poLine = Insert("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, UnitPrice) VALUES (?, ?)",
                                      {order, Money(price)}, "POLineID");
            Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, QuantityAccepted) VALUES (?, ?, ?)",
                 {grn, poLine, Money(accepted)});
        }
        return grn;
    }
    // The caller names the reference type stored beside the note's key. Neither a party, a number
    // nor a date is set, and no ledger row is written.
    void PayOn(int grn, const char* type, const char* amount, bool cancelled = false, int tenantId = 0) const
    {
        Exec("INSERT INTO tbl_Payment (TenantID, BranchID, ReferenceType, ReferenceID, TotalAmount, IsCancelled) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {TenantOf(tenantId), branch, type, grn, Money(amount), cancelled ? 1 : 0});
    }

    // A row of the party's ledger on its business day `day` (yyyy-mm-dd).
    void PartyRow(int party, const char* day, const char* debit, const char* credit, int tenantId = 0) const
    {
        // EntryDate gets a time of day while LedgerDate holds the bare day, so both columns fall
        // on the same date.
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, PartyID, Debit, Credit, RefType) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 'TEST')",
             {TenantOf(tenantId), branch, QString::fromLatin1(day) + QStringLiteral(" 10:00:00"), day, party,
              Money(debit), Money(credit)});
    }

    static mdlDocReport::Report Run(const mdlDocReport::Design& design, const mdlDocReport::Filter& filter)
    {
        mdlDocReport::Report report;
        QString error;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. After a failure the error is reported and the report is returned as it stands.
        EXPECT_TRUE(mdlDocReport::Run(design, filter, &report, &error)) << error.toStdString();
        return report;
    }
    // All rows with all their cells, in the report's order.
    static QList<QStringList> Shown(const mdlDocReport::Report& report)
    {
        QList<QStringList> rows;
        for (const mdlDocReport::Row& row : report.rows)
            rows.append(row.shown);
        return rows;
    }
    // The column counts from 0 and must exist in each row, as at() does not allow an index out of
    // range.
    static QStringList Column(const mdlDocReport::Report& report, int column)
    {
        QStringList cells;
        for (const mdlDocReport::Row& row : report.rows)
            cells << row.shown.at(column);
        return cells;
    }
    // Both days are written yyyy-MM-dd; the filter's other fields keep their defaults.
    static mdlDocReport::Filter Period(const char* from, const char* to)
    {
        mdlDocReport::Filter filter;
        filter.from = Day(from);
        filter.to = Day(to);
        return filter;
    }

private:
    // The base fixture has the same helper, but it is private there and cannot be called from this
    // class.
    int TenantOf(int tenantId) const { return tenantId ? tenantId : tenant; }
    static QVariant PartyOrNull(int party) { return party ? QVariant(party) : QVariant(); }
};
