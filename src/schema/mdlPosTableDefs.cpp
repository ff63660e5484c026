#include "mdlPosTableDefs.h"
#include "mdlSalesTableDefs.h"

namespace mdlPosTableDefs {

QList<db::TableDef> Tables()
{
    using namespace db;
    return {
        {"tbl_POSTerminal",
         {Key("TerminalID"), Int("TenantID"), Int("BranchID"), Text("TerminalNo", 50),
          Text("TerminalName", 100), Text("TerminalType", 30, "'STANDARD'"), Text("Resolution", 30),
          Bit("IsOnline", "1"), Bit("IsActive", "1"), Money("OpeningBalance", "0"),
          Money("CurrentBalance", "0"), Money("ClosingBalance", "0"), Text("Status", 30, "'CLOSED'"),
          DateTime("LastClosedDate"), Int("OpenedBy"), DateTime("OpenedDate"), Int("ClosedBy"),
          DateTime("ClosedDate")},
         {}},
        {"tbl_POSTransaction",
         {Key("TransactionID"), Int("TenantID"), Int("BranchID"), Int("TerminalID"),
          Text("TransactionNo", 50), Int("CustomerID"), DateTime("TransactionDate", kDefaultNow),
          Text("Status", 30, "'OPEN'"), Money("SubTotal", "0"), Money("DiscountAmount", "0"),
          Money("TaxAmount", "0"), Money("TotalAmount", "0"), Text("VoidReason", 200),
          Bit("SyncedToServer", "0"), Text("OfflineTransactionID", 100), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), Bit("IsRefund", "0"), Int("OriginalTransactionID"),
          Int("ShiftID"),
          // Who let the money move: the manager who approved a refund, none without one.
          Int("ApprovedBy")},
         {}},
        {"tbl_POSTransactionLine",
         mdlSalesTableDefs::PricedLineColumns("TransactionLineID", "TransactionID",
                                              {Dec("Quantity", 18, 4, "1")})
             // A refund line names the sale line it returns, so no line is refunded twice over.
             << Int("OriginalLineID")
             // The cost of goods the sale booked for the line (a refund line: what it reverses).
             << Money("CostAmount")
             // The unit the line was sold in (a strip, a box) and its base units as sold, the quantity
             // still in base units; empty: the base unit.
             << Text("UOMCode", 20) << Int("UOMFactor"),
         {}},
        {"tbl_POSPayment",
         {Key("PaymentID"), Int("TransactionID"), Int("PaymentMethodID"), Text("PaymentMethod", 30),
          Money("AmountPaid", "0"), Text("ReferenceNumber", 100),
          Text("PaymentStatus", 30, "'APPROVED'"), Text("AuthCode", 50), Text("CardLast4", 4),
          DateTime("CreatedDate", kDefaultNow)},
         {}},
        {"tbl_POSTerminalReport",
         {Key("ReportID"), Int("TenantID"), Int("BranchID"), Int("TerminalID"), Text("ReportType", 30),
          DateTime("ReportDate", kDefaultNow), DateTime("StartTime"), DateTime("EndTime"),
          Money("OpeningBalance", "0"), Money("CashSales", "0"), Money("CardSales", "0"),
          Money("OtherSales", "0"), Money("TotalSales", "0"), Money("TaxCollected", "0"),
          Money("Discounts", "0"), Money("CashDrawn", "0"), Money("ExpectedBalance", "0"),
          Money("ActualBalance", "0"), Money("Variance", "0"), Int("GeneratedBy"),
          DateTime("GeneratedDate", kDefaultNow), Money("CashPaidIn"), Text("VarianceReason", 500),
          Int("VarianceApprovedBy"), Int("ShiftID"), Money("OnAccountSales", "0")},
         {}},
        {"tbl_POSHoldBill",
         {Key("HoldBillID"), Int("TenantID"), Int("TerminalID"), Text("BillCode", 50),
          Text("CustomerInfo", 200), Memo("BillData"), DateTime("CreatedDate", kDefaultNow),
          DateTime("ExpiryDate"), Bit("IsResumed", "0")},
         {}},
    };
}

} // namespace mdlPosTableDefs
