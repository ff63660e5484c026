/*
 * Declares the sales documents as data: nothing here runs SQL, and the table definitions are
 * handed to whoever calls for them. Each document is a header table followed by its line table,
 * and a line names its header through a plain integer column such as QuotationID. Quotation, order
 * and invoice lines share one set of priced columns from PricedLineColumns and append their own
 * extras after it. Credit note lines are spelled out separately, as they carry no discount or tax
 * of their own but point back to the invoice line they credit.
 */
#include "mdlSalesTableDefs.h"

namespace mdlSalesTableDefs {

// Builds the columns in a fixed order around the caller's quantities, and returns a new list, so
// the caller may append more with <<. The quotation, order and invoice lines are all built on it:
// a column added, renamed or removed here changes the three tables together.
QList<db::Column> PricedLineColumns(const QString& key, const QString& header,
                                    const QList<db::Column>& quantities)
{
    using namespace db;
    // For tbl_SalesInvoiceLine this gives 4 leading columns, the 2 quantities passed in (Quantity,
    // QuantityDelivered) and 6 pricing columns, 12 in all; the 9 appended by the caller bring the
    // table to 21. A quotation line passes one quantity, so it has 11 and its Narration.
    return QList<Column>{Key(key), Int(header), Int("LineNumber", "1"), Int("ProductID")} + quantities
        + QList<Column>{Money("UnitPrice", "0"), Dec("DiscountPercent", 5, 2, "0"),
                        Money("DiscountAmount", "0"), Dec("TaxRate", 5, 2, "0"),
                        Money("TaxAmount", "0"), Money("LineAmount", "0")};
}

// Builds the whole list afresh at each call. A header stands before its lines, and the links
// between them are ordinary Int columns with no constraint declared, so keeping a line's header id
// valid is left to the code that writes it.
QList<db::TableDef> Tables()
{
    using namespace db;
    // An entry is the table's name, its columns, then its indexes; {} means none are declared
    // here. Text defaults carry their own SQL quotes ("'DRAFT'"), while numbers are given bare
    // ("0"). Quotations, orders and invoices start as DRAFT, a credit note as ISSUED. A credit
    // note's DiscountAmount has no default, unlike its other amounts, so a note that never
    // recorded it can be told from one that took back 0.
    return {
        {"tbl_Quotation",
         {Key("QuotationID"), Int("TenantID"), Int("BranchID"), Text("QuotationNo", 50),
          Int("CustomerID"), DateTime("QuotationDate", kDefaultNow), DateTime("ValidityDate"),
          DateTime("ExpiryDate"), Text("Status", 30, "'DRAFT'"), Money("SubTotal", "0"),
          Money("DiscountAmount", "0"), Money("TaxAmount", "0"), Money("Total", "0"),
          Text("Notes", 500), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Int("ModifiedBy"), DateTime("ModifiedDate")},
         {}},
        {"tbl_QuotationLine",
         PricedLineColumns("QuotationLineID", "QuotationID", {Dec("Quantity", 18, 4, "1")})
             << Text("Narration", 200),
         {}},
        {"tbl_SalesOrder",
         {Key("SalesOrderID"), Int("TenantID"), Int("BranchID"), Text("SalesOrderNo", 50),
          Int("CustomerID"), Int("SalesmanID"), Int("QuotationID"), DateTime("OrderDate", kDefaultNow),
          DateTime("RequiredDeliveryDate"), Text("Status", 30, "'DRAFT'"),
          Text("ShippingAddress", 500), Text("BillingAddress", 500), Text("DeliveryTerms", 100),
          Text("PaymentTerms", 100), Money("SubTotal", "0"), Money("DiscountAmount", "0"),
          Money("TaxAmount", "0"), Money("ShippingCharge", "0"), Money("Total", "0"),
          Int("ApprovedBy"), DateTime("ApprovedDate"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("ModifiedBy"), DateTime("ModifiedDate")},
         {}},
        {"tbl_SalesOrderLine",
         PricedLineColumns("SalesOrderLineID", "SalesOrderID", {Dec("Quantity", 18, 4, "1")})
             << Text("Narration", 200),
         {}},
        // InvoiceNumber, GrandTotal and PaidAmount repeat InvoiceNo, Total and AmountPaid
        // under the newer names; writers fill both.
        {"tbl_SalesInvoice",
         {Key("InvoiceID"), Int("TenantID"), Int("BranchID"), Text("InvoiceNo", 50),
          Text("InvoiceType", 30, "'TAX'"), Int("CustomerID"), Int("SalesmanID"),
          Text("PONumber", 50), Int("SalesOrderID"), DateTime("InvoiceDate", kDefaultNow),
          DateTime("DueDate"), Text("Status", 30, "'DRAFT'"), Money("SubTotal", "0"),
          Money("DiscountAmount", "0"), Money("TaxableAmount", "0"), Money("TaxAmount", "0"),
          Money("RoundOff", "0"), Money("Total", "0"), Money("AmountPaid", "0"),
          Money("BalanceAmount", "0"), Text("PaymentStatus", 30, "'UNPAID'"), Text("Notes", 500),
          Text("VoidReason", 200), Int("ApprovedBy"), DateTime("ApprovedDate"), Int("PostedBy"),
          DateTime("PostedDate"), Int("VoidedBy"), DateTime("VoidedDate"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("ModifiedBy"), DateTime("ModifiedDate"),
          Text("InvoiceNumber", 50), Money("GrandTotal", "0"), Money("PaidAmount", "0"), Money("ServiceCharge", "0"),
          Money("TransportCharge", "0"), Money("InvoiceDiscount", "0"), Money("LoyaltyDiscount", "0")},
         {}},
        {"tbl_SalesInvoiceLine",
         PricedLineColumns("InvoiceLineID", "InvoiceID",
                           {Dec("Quantity", 18, 4, "1"), Dec("QuantityDelivered", 18, 4, "0")})
             << Text("Narration", 200) << Money("LineTotal", "0") << Int("VariantID") << Text("SerialNumber", 100)
             << Bit("IsFreeIssue", "0") << Int("BatchID") << Text("UOMCode", 20) << Dec("UOMQuantity", 18, 4)
             << Int("SalesmanID"),
         {{.name = "IX_SalesInvoiceLine_Invoice", .columns = {"InvoiceID"}},
          // A period's lines in the item report, read from the index alone on PostgreSQL.
          {.name = "IX_SalesInvoiceLine_Invoice_Line",
           .columns = {"InvoiceID", "InvoiceLineID"},
           .include = {"ProductID", "Quantity", "UnitPrice", "LineAmount"}}}},
        // Sales and ticket credit notes share this table under two sets of names for the
        // same facts (CustomerID/CustomerPartyID, InvoiceID/OriginalInvoiceID,
        // CreditDate/IssueDate, Total/Amount, AmountUsed/UsedAmount, ReasonCode/Reason).
        {"tbl_CreditNote",
         {Key("CreditNoteID"), Int("TenantID"), Int("BranchID"), Text("CreditNoteNo", 50),
          Int("InvoiceID"), Int("CustomerID"), Text("ReasonCode", 50),
          DateTime("CreditDate", kDefaultNow), DateTime("ExpiryDate"), Text("Status", 30, "'ISSUED'"),
          Money("SubTotal", "0"), Money("TaxAmount", "0"), Money("Total", "0"),
          Money("AmountUsed", "0"), Text("NotesDescription", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("CustomerPartyID"), Int("OriginalInvoiceID"),
          DateTime("IssueDate"), Money("Amount", "0"), Money("UsedAmount", "0"),
          Money("BalanceAmount", "0"), Text("Reason", 500), Bit("IsGoodwill", "0"), Bit("RefundedToStock", "1"),
          // The lines' discount a note took back; unset by the desks of before.
          Money("DiscountAmount")},
         {}},
        {"tbl_CreditNoteLine",
         {Key("CreditNoteLineID"), Int("CreditNoteID"), Int("LineNumber", "1"), Int("ProductID"),
          Dec("Quantity", 18, 4, "1"), Money("UnitPrice", "0"), Money("LineAmount", "0"), Int("InvoiceLineID")},
         {}},
    };
}

} // namespace mdlSalesTableDefs
