#include "mdlTravelInvoiceTables.h"

namespace mdlTravelInvoiceTables {

namespace {

db::TableDef TicketItem()
{
    using namespace db;
    return {"tbl_TicketItem",
            {Key("ItemID"), Int("InvoiceID"), Int("TenantID"), Text("ItemType", 20, "'TICKET'"), Int("LineNo1"),
             Text("StockType", 20), Text("TicketNo", 50), Text("OriginalTicketNo", 50), Int("AirlineID"),
             Int("SupplierPartyID"), Int("AgentPartyID"), Text("Sector", 100), Text("PaxName", 200),
             Text("TravelerID", 50), DateTime("IssueDate"), DateTime("TravelDate"), DateTime("ReturnDate"),
             Text("TravelClass", 20), Text("ReturnClass", 20), Text("TicketType", 20), Text("PNRNo", 20),
             Text("TourCode", 50), Text("LPONo", 50), Int("BookingStaffID"), Int("TicketingStaffID"),
             Text("GDS", 50), Text("Remarks", 500),
             // fare build-up
             Dec("PublishedFare", 18, 2, "0"), Dec("MarketFare", 18, 2, "0"), Dec("TaxAmount", 18, 2, "0"),
             Dec("STDCommissionPct", 10, 4, "0"), Dec("STDCommissionAmt", 18, 2, "0"),
             Dec("ADMACMExp", 18, 2, "0"), Dec("SupplierAmount", 18, 2, "0"), Dec("ServiceFeePct", 10, 4, "0"),
             Dec("ServiceFeeAmt", 18, 2, "0"), Dec("ExtraEarningPct", 10, 4, "0"),
             Dec("ExtraEarningAmt", 18, 2, "0"), Dec("CCChargesPct", 10, 4, "0"), Dec("CCChargesAmt", 18, 2, "0"),
             Dec("Discount", 18, 2, "0"), Dec("SellingPrice", 18, 2, "0"), Dec("Profit", 18, 2, "0"),
             Dec("AgentCommission", 18, 2, "0"), Dec("CustomerBonus", 18, 2, "0"), Text("Status", 20, "'SOLD'"),
             // tour lines
             DateTime("TourStartDate"), DateTime("TourEndDate"), Text("TourDestination", 200), Int("TourPaxCount"),
             Text("TourGuideName", 200),
             // supplier payment
             Dec("SupplierPaidAmount", 18, 2, "0"), Text("SupplierPaymentStatus", 20, "'UNPAID'"),
             DateTime("SupplierPaymentDate"), Int("SupplierPaymentRefID"),
             // hotel lines
             Int("HotelID"), Text("RoomType", 50), Int("NumberOfRooms"), Int("NumberOfNights"),
             DateTime("CheckInDate"), DateTime("CheckOutDate"), Dec("RatePerNight", 18, 2),
             // car lines
             Int("VehicleTypeID"), DateTime("PickupDate"), DateTime("ReturnDate2"), Int("NumberOfDays"),
             Dec("RatePerDay", 18, 2), Text("PickupLocation", 200), Text("ReturnLocation", 200),
             // service lines
             Int("ServiceTypeID"), Text("ServiceDescription", 500), DateTime("ValidityFrom"),
             DateTime("ValidityTo"),
             // deletion marks
             Bit("IsDeleted", "0"), Int("DeletedBy"), DateTime("DeletedDate"), Text("DeleteReason", 500)},
            // An invoice's lines are read at every save, commit and posting.
            {{.name = "IX_TicketItem_Tenant_Invoice", .columns = {"TenantID", "InvoiceID"}},
             // The sales register counts each invoice's live lines, and the profit report sums
             // them by party or airline, from the index alone (all key columns, as SQLite has no
             // covering ones); the booking lists find the lines of one type.
             {.name = "IX_TicketItem_Tenant_Invoice_Figures",
              .columns = {"TenantID", "InvoiceID", "IsDeleted", "SupplierPartyID", "AgentPartyID", "AirlineID",
                          "SellingPrice", "SupplierAmount", "AgentCommission", "Profit"}},
             {.name = "IX_TicketItem_Tenant_Type", .columns = {"TenantID", "ItemType", "InvoiceID"}},
             // The profit report by ticket walks the lines largest profit first, newest line first
             // among equal profits, a window at a time.
             {.name = "IX_TicketItem_Tenant_Profit", .columns = {"TenantID", "Profit", "ItemID"}},
             // A ticket is one number however it was typed: the "already issued" question, the
             // supplier's lines to pay and the tickets stored twice find it by the kept number; the
             // profit report finds the tickets of more than one line from it alone.
             {.name = "IX_TicketItem_Tenant_TicketNo", .columns = {"TenantID", "TicketNo"}},
             // The few ticket numbers whose text ("A - B" with "C") could read as another's ("A" with
             // "B - C"): the profit report sums their groups first. Its condition word for word.
             {.name = "IX_TicketItem_Tenant_TicketNo_Dash",
              .columns = {"TenantID", "TicketNo"},
              .where = "TicketNo LIKE '% -%'"},
             // A supplier's lines to pay are read among its own.
             {.name = "IX_TicketItem_Tenant_Supplier", .columns = {"TenantID", "SupplierPartyID"}},
             // The commission report's lines (an agent and a commission, not deleted), its condition word
             // for word; a quarter of the lines or fewer. Its figures from the index alone; the condition
             // in plain comparisons, which PostgreSQL can size from the columns' statistics.
             {.name = "IX_TicketItem_Tenant_Invoice_AgentCommission",
              .columns = {"TenantID", "InvoiceID", "AgentCommission", "ItemID"},
              .where = "AgentPartyID > 0 AND AgentCommission > 0 AND (IsDeleted = 0 OR IsDeleted IS NULL)"}}};
}

} // namespace

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        {"tbl_TicketInvoice",
         {Key("InvoiceID"), Int("TenantID"), Int("BranchID"), Text("DocumentNo", 50),
          DateTime("DocumentDate", kDefaultNow), Int("CustomerPartyID"), Text("AgainstDocNo", 50),
          Text("ReferenceNo", 100), Text("Narration", 500), Text("InvoiceFootnote", 500),
          Dec("TotalCost", 18, 2, "0"), Dec("TotalProfit", 18, 2, "0"), Dec("TotalSelling", 18, 2, "0"),
          Bit("PrePrinted", "0"), Text("Status", 20, "'DRAFT'"), Int("ApprovedBy"), DateTime("ApprovedAt"),
          Bit("IsCancelled", "0"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("ModifiedBy"),
          DateTime("ModifiedDate"), Text("CurrencyCode", 10), Dec("FXRate", 18, 6, "1"),
          Dec("RefundedAmount", 18, 2, "0"), DateTime("RefundedDate"), Int("RefundPaymentMethodID"),
          Text("RefundReferenceNo", 100), Int("CreditNoteID"), Text("RefundReason", 500)},
         // The dashboard and the reports read a tenant's invoices by date or by status.
         {{.name = "IX_TicketInvoice_Tenant_Date", .columns = {"TenantID", "DocumentDate"}},
          // The profit report's chosen invoices (a status, a period) from the index alone.
          {.name = "IX_TicketInvoice_Tenant_Status_Date",
           .columns = {"TenantID", "Status", "DocumentDate"},
           .include = {"InvoiceID"}},
          // The dashboard's day, month and daily figures, and its status figures, from the index alone.
          {.name = "IX_TicketInvoice_Tenant_Date_Amounts",
           .columns = {"TenantID", "DocumentDate", "IsCancelled", "TotalSelling", "TotalProfit", "CustomerPartyID"}},
          {.name = "IX_TicketInvoice_Tenant_Status_Amounts",
           .columns = {"TenantID", "Status", "IsCancelled", "TotalSelling", "InvoiceID"}},
          // The dashboard's unsettled count merges the live SOLD invoices with their settlements in
          // invoice order; its condition is the dashboard's own.
          {.name = "IX_TicketInvoice_Sold_Live",
           .columns = {"TenantID", "InvoiceID", "TotalSelling"},
           .where = "Status = 'SOLD' AND (IsCancelled = 0 OR IsCancelled IS NULL)"}}},
        TicketItem(),
        // How many lines carry each of a tenant's ticket numbers, kept by the ticket lines' triggers
        // (schema/mdlKeptSumTriggers) whoever writes them: every line counts, deleted or not, on any
        // invoice. The profit report by ticket sums the numbers of more than one line first.
        {"tbl_TicketNumberLines",
         {Int("TenantID").NotNull(), Text("TicketNo", 50).NotNull(), Int("Lines", "0").NotNull()},
         {{.name = "UX_TicketNumberLines_Tenant_TicketNo", .columns = {"TenantID", "TicketNo"}, .unique = true},
          // Those of more than one line; its condition word for word.
          {.name = "IX_TicketNumberLines_Tenant_Multi", .columns = {"TenantID", "TicketNo"}, .where = "Lines > 1"}}},
        // The sums of the live lines of each whole month's invoices before the current one, kept for
        // the profit reports (reports/mdlTicketMonths) by the invoice's status and cancelled mark and
        // one grouping's id; kind 0 marks a month summed whole. The ticket tables' triggers unmark the
        // month of a line or invoice written, changed or removed.
        {"tbl_TicketMonth",
         {Int("TenantID").NotNull(), Date("MonthStart").NotNull(), Int("GroupKind").NotNull(), Text("Status", 20),
          Int("IsCancelled").NotNull(), Int("GroupKey"), Int("Lines", "0"), Int("Invoices", "0"),
          Money("Selling"), Money("Cost"), Money("AgentComm"), Money("Profit")},
         // Read from the index alone; the months are built one writer at a time (holding the ticket tables).
         {{.name = "IX_TicketMonth_Tenant_Kind_Month",
           .columns = {"TenantID", "GroupKind", "MonthStart", "Status", "IsCancelled", "GroupKey", "Lines", "Invoices",
                       "Selling", "Cost", "AgentComm", "Profit"}}}},
        {"tbl_TicketSettlement",
         {Key("SettlementID"), Int("InvoiceID"), Int("TenantID"), Int("LineNo1"), Int("PaymentMethodID"),
          Int("AccountHeadID"), Text("ReferenceNo", 100), Dec("Amount", 18, 2, "0"),
          DateTime("SettleDate", kDefaultNow), Text("Notes", 500)},
         // What an invoice was settled with, from the index alone.
         {{.name = "IX_TicketSettlement_Tenant_Invoice", .columns = {"TenantID", "InvoiceID", "Amount"}}}},
        {"tbl_TicketADM",
         {Key("ADMID"), Int("TenantID"), Int("TicketItemID"), Text("ADMType", 10), Text("RefNumber", 50),
          DateTime("ADMDate", kDefaultNow), Dec("Amount", 18, 2, "0"), Int("AirlineID"), Int("SupplierPartyID"),
          Text("Reason", 500), Text("Status", 20, "'OPEN'"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Dec("PaidAmount", 18, 2, "0"), DateTime("PaidDate"), Int("PaidPaymentMethodID"),
          Text("PaidReferenceNo", 100)},
         // The dashboard counts the open ADMs from the index alone.
         {{.name = "IX_TicketADM_Tenant_Date", .columns = {"TenantID", "ADMDate"}},
          {.name = "IX_TicketADM_Tenant_Type_Status", .columns = {"TenantID", "ADMType", "Status"}}}},
        {"tbl_TicketTaxBreakdown",
         {Key("TaxBreakdownID"), Int("TicketItemID"), Int("TenantID"), Text("TaxCode", 20),
          Dec("TaxAmount", 18, 2, "0")}},
    };
}

} // namespace mdlTravelInvoiceTables
