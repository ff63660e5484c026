/*
 * Describes seven tables as plain data and runs no SQL itself. A supplier payment is a header and
 * its items, joined by PaymentID; usage and receipt rows each tie an amount to an invoice by id.
 * TenantID stands in every table, the item rows included, so a tenant's rows can be picked out
 * without going through a header.
 */
#include "mdlTicketSupplierTables.h"

namespace mdlTicketSupplierTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    // An entry is the table's name, its columns and, where it has them, its indexes; here
    // tbl_TicketReceiptApply alone has some, both led by TenantID so that a search by invoice or
    // by receipt stays within one tenant. Defaults are SQL text: 'COMPLETED' carries its own
    // quotes inside the string, while the amounts' 0 needs none.
    return {
        {"tbl_SupplierTicketPayment",
         {Key("PaymentID"), Int("TenantID"), Int("BranchID"), Text("PaymentNo", 50),
          DateTime("PaymentDate", kDefaultNow), Int("SupplierPartyID"), Int("PaymentMethodID"),
          Text("ReferenceNo", 100), Dec("TotalAmount", 18, 2, "0"), Text("Notes", 500), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Text("Status", 20, "'COMPLETED'")}},
        {"tbl_SupplierTicketPaymentItem",
         {Key("PaymentItemID"), Int("PaymentID"), Int("TenantID"), Int("TicketItemID"),
          Dec("Amount", 18, 2, "0")}},
        {"tbl_CreditNoteUsage",
         {Key("UsageID"), Int("CreditNoteID"), Int("TenantID"), Int("AppliedInvoiceID"),
          DateTime("AppliedDate", kDefaultNow), Dec("Amount", 18, 2, "0"), Int("CreatedBy")}},
        // What part of a receipt pays which ticket invoice: the money moved with the receipt.
        {"tbl_TicketReceiptApply",
         {Key("ApplyID"), Int("TenantID"), Int("ReceiptID"), Int("InvoiceID"), Dec("Amount", 18, 2, "0"),
          DateTime("AppliedDate", kDefaultNow), Int("CreatedBy")},
         {{.name = "IX_TicketReceiptApply_Invoice", .columns = {"TenantID", "InvoiceID"}},
          {.name = "IX_TicketReceiptApply_Receipt", .columns = {"TenantID", "ReceiptID"}}}},
        {"tbl_Hotel",
         {Key("HotelID"), Int("TenantID"), Text("HotelCode", 50), Text("HotelName", 200), Text("Address", 500),
          Text("City", 100), Text("Country", 100), Int("StarRating"), Text("ContactPhone", 50),
          Text("ContactEmail", 150), Int("DefaultSupplierPartyID"), Memo("Notes"), Bit("IsActive", "1"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("ModifiedBy"), DateTime("ModifiedDate")}},
        {"tbl_VehicleType",
         {Key("VehicleTypeID"), Int("TenantID"), Text("TypeCode", 50), Text("TypeName", 150),
          Text("Description", 500), Dec("DefaultDailyRate", 18, 2, "0"), Int("Seats"), Bit("IsActive", "1"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)}},
        {"tbl_ServiceType",
         {Key("ServiceTypeID"), Int("TenantID"), Text("TypeCode", 50), Text("TypeName", 150),
          Text("Category", 100), Text("Description", 500), Dec("DefaultPrice", 18, 2, "0"),
          Bit("IsActive", "1"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)}},
    };
}

} // namespace mdlTicketSupplierTables
