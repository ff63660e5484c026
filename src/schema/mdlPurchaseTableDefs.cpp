/*
 * Describes the purchasing tables as data: orders, goods receipts, supplier invoices, returns and
 * the payments set against bills, with their columns and indexes. Tables() assembles the whole
 * list, taking shared line columns from the sales definitions, the receipt's value column from
 * mdlReceiptValue and a few groups from the local helpers. EnsureApprovalColumns() passes that
 * same list to the schema builder. Documents and their lines are tied by plain Int columns such as
 * PurchaseOrderID and GRNID; no foreign key is declared here, so the code that writes or deletes
 * rows has to keep them matched.
 */
#include "mdlPurchaseTableDefs.h"
#include "mdlReceiptValue.h"
#include "mdlSalesTableDefs.h"
#include "core/db/SchemaBuilder.h"

namespace mdlPurchaseTableDefs {

namespace {

// The request and rejection side of an order's approval, appended to the order's own columns.
// ApprovedBy and ApprovedDate already stand in that main list, so repeating them here would define
// them twice.
QList<db::Column> OrderApprovalColumns()
{
    using namespace db;
    // The receipt line has a RejectionReason of its own with a length of 200, so a text that fits
    // here may be too long there.
    return {Int("RequestedBy"), Int("RejectedBy"), DateTime("RejectedDate"), Text("RejectionReason", 500)};
}

// Who voided a purchase return, when and why, added after its creation and posting columns. The
// return's Status is a separate column, so filling these does not change it.
QList<db::Column> ReturnVoidColumns()
{
    using namespace db;
    return {Int("VoidedBy"), DateTime("VoidedDate"), Text("VoidReason", 500)};
}

// Each order line's running total of the landed costs spread onto it.
db::Column LandedCostColumn()
{
    // The zero default gives the running total a number to start from: 0 + 12.50 + 7.50 makes
    // 20.00, whereas in SQL adding to NULL stays NULL.
    return db::Money("AllocatedLandedCost", "0");
}

} // namespace

// Covers more than its name says: every table of this module goes to the builder, not just the
// approval columns.
void EnsureApprovalColumns()
{
    // The list is built afresh on each call, so a column or index added to Tables() reaches the
    // builder with no change here.
    db::EnsureTables(Tables());
}

// Defaults are SQL text, hence the inner quotes in 'DRAFT' and the bare 0. A pair of old and new
// names is two separate columns: an order saved with Total 500 but no GrandTotal reads 0 under the
// newer name. The explicit QList<Column> is needed where a helper's list is added, as a bare
// braced list cannot stand before +. An include list must hold whatever its query reads beyond the
// key columns, or the table itself is read again. PostgreSQL uses the posted-notes index only for
// queries whose condition implies its COALESCE test, so keep both worded alike.
QList<db::TableDef> Tables()
{
    using namespace db;
    using mdlSalesTableDefs::PricedLineColumns;
    // The last columns of several tables repeat earlier ones under the newer names
    // (PONumber for PONo, GrandTotal for Total, POID for PurchaseOrderID, ...); writers
    // fill both.
    return {
        {"tbl_PurchaseOrder",
         QList<Column>{Key("PurchaseOrderID"), Int("TenantID"), Int("BranchID"), Text("PONo", 50),
          Int("SupplierID"), DateTime("PODate", kDefaultNow), DateTime("RequiredDate"),
          Text("Status", 30, "'DRAFT'"), Text("ShippingAddress", 500), Text("DeliveryTerms", 100),
          Text("PaymentTerms", 100), Money("SubTotal", "0"), Money("DiscountAmount", "0"),
          Money("TaxAmount", "0"), Money("ShippingCharge", "0"), Money("Total", "0"),
          Int("ApprovedBy"), DateTime("ApprovedDate"), Text("Notes", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("ModifiedBy"), DateTime("ModifiedDate"),
          Text("PONumber", 50), Money("GrandTotal", "0")}
             + OrderApprovalColumns(),
         {{.name = "IX_PO_Tenant_Date", .columns = {"TenantID", "PODate"}}}},
        {"tbl_PurchaseOrderLine",
         PricedLineColumns("POLineID", "PurchaseOrderID",
                           {Dec("QuantityOrdered", 18, 4, "1"), Dec("QuantityReceived", 18, 4, "0")})
             << Dec("Quantity", 18, 4) << Int("POID") << Money("LineTotal", "0") << LandedCostColumn()
             << Int("VariantID") << Text("UOMCode", 20) << Dec("UOMQuantity", 18, 4),
         // A receipt's value prices its lines from its order's lines: on PostgreSQL from the index alone.
         {{.name = "IX_POLine_Order_Price",
           .columns = {"PurchaseOrderID", "LineNumber"},
           .include = {"POLineID", "UnitPrice"}}}},
        {"tbl_GoodsReceiptNote",
         {Key("GRNID"), Int("TenantID"), Int("BranchID"), Text("GRNNo", 50), Int("PurchaseOrderID"),
          Int("SupplierID"), DateTime("ReceiptDate", kDefaultNow), Text("Status", 30, "'RECEIVED'"),
          Bit("QCApproved", "0"), Text("QCNotes", 500), Text("Notes", 500), Int("ReceivedBy"),
          Int("VerifiedBy"), DateTime("VerifiedDate"), DateTime("CreatedDate", kDefaultNow),
          Text("GRNNumber", 50), Int("POID"), mdlReceiptValue::Column()},
         {{.name = "IX_GRN_Tenant_No", .columns = {"TenantID", "GRNNo"}},
          {.name = "IX_GRN_Order", .columns = {"PurchaseOrderID"}},
          // The register and the aging read a period of the tenant's notes.
          {.name = "IX_GRN_Tenant_Date", .columns = {"TenantID", "ReceiptDate"}},
          // The supplier aging reads every posted note by it, under its own condition.
          {.name = "IX_GRN_Posted_Tenant_Date",
           .columns = {"TenantID", "ReceiptDate"},
           .include = {"GRNID", "SupplierID", "PurchaseOrderID"},
           .where = "COALESCE(Status, '') = 'POSTED'"}}},
        {"tbl_GoodsReceiptNoteLine",
         {Key("GRNLineID"), Int("GRNID"), Int("POLineID"), Int("ProductID"),
          Dec("QuantityReceived", 18, 4, "0"), Dec("QuantityAccepted", 18, 4, "0"),
          Dec("QuantityRejected", 18, 4, "0"), Text("RejectionReason", 200), Text("BatchCode", 50),
          DateTime("ExpiryDate"), Text("BinLocation", 100), Dec("Accepted", 18, 4), Int("BatchID"),
          Money("UnitCost", "0")},
         // A note's value is read from the index alone.
         {{.name = "IX_GRNLine_GRN_Value", .columns = {"GRNID", "POLineID", "QuantityAccepted"}}}},
        {"tbl_SupplierInvoice",
         {Key("SupplierInvoiceID"), Int("TenantID"), Int("BranchID"), Text("SupplierInvoiceNo", 50),
          Int("SupplierID"), DateTime("InvoiceDate", kDefaultNow), DateTime("DueDate"),
          Text("POIDs", 500), Text("GRNIDs", 500), Text("Status", 30, "'RECEIVED'"),
          Money("SubTotal", "0"), Money("DiscountAmount", "0"), Money("TaxAmount", "0"),
          Money("Total", "0"), Money("AmountPaid", "0"), Money("BalanceAmount", "0"),
          Text("PaymentStatus", 30, "'UNPAID'"), Text("Notes", 500), Int("PostedBy"),
          DateTime("PostedDate"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Text("InvoiceNumber", 50), Money("GrandTotal", "0")},
         {{.name = "IX_SupplierInvoice_Tenant_GRNs", .columns = {"TenantID", "GRNIDs"}},
          {.name = "IX_SupplierInvoice_Tenant_Date", .columns = {"TenantID", "InvoiceDate"}}}},
        {"tbl_SupplierInvoiceLine",
         PricedLineColumns("SupplierInvoiceLineID", "SupplierInvoiceID", {Dec("Quantity", 18, 4, "1")})
             << Int("InvoiceID") << Money("LineTotal", "0"),
         {{.name = "IX_SupplierInvoiceLine_Invoice", .columns = {"SupplierInvoiceID"}},
          // A period's lines in the item report, read from the index alone on PostgreSQL.
          {.name = "IX_SupplierInvoiceLine_Invoice_Line",
           .columns = {"SupplierInvoiceID", "SupplierInvoiceLineID"},
           .include = {"ProductID", "Quantity", "UnitPrice", "DiscountAmount", "TaxAmount", "LineAmount"}}}},
        {"tbl_PurchaseReturn",
         QList<Column>{Key("PurchaseReturnID"), Int("TenantID"), Int("BranchID"), Text("ReturnNo", 50),
          Int("SupplierInvoiceID"), Int("SupplierID"), DateTime("ReturnDate", kDefaultNow),
          Text("ReasonCode", 50), Text("Status", 30, "'PENDING'"), Money("SubTotal", "0"),
          Money("TaxAmount", "0"), Money("Total", "0"), Text("Notes", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Int("PostedBy"), DateTime("PostedDate")}
             + ReturnVoidColumns(),
         {}},
        {"tbl_PurchaseReturnLine",
         {Key("ReturnLineID"), Int("PurchaseReturnID"), Int("ProductID"),
          Dec("QuantityReturned", 18, 4, "1"), Money("UnitPrice", "0"), Money("LineAmount", "0"),
          Text("BatchCode", 50)},
         {}},
        // What a supplier payment paid of each bill it names.
        {"tbl_SupplierBillPayment",
         {Key("BillPaymentID"), Int("TenantID"), Int("PaymentID"), Int("SupplierInvoiceID"), Money("Amount", "0")},
         {{.name = "IX_SupplierBillPayment_Tenant_Invoice", .columns = {"TenantID", "SupplierInvoiceID"}},
          {.name = "IX_SupplierBillPayment_Payment", .columns = {"PaymentID"}}}},
    };
}

} // namespace mdlPurchaseTableDefs
