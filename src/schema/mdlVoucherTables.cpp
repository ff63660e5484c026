/*
 * Describes the accounting tables as data for the caller to create, with columns only and no
 * indexes listed. A voucher is one tbl_Voucher row and its tbl_VoucherDetail rows, joined by
 * VoucherID; the other tables stand beside them.
 */
#include "mdlVoucherTables.h"

namespace mdlVoucherTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    // Amounts keep two decimals and rates six. DrAmount and CrAmount both default to 0, so a line
    // that sets one side holds 0, not null, on the other and sums need no null handling for it.
    // FXRate defaults to 1, which leaves an amount unchanged when multiplied.
    return {
        {"tbl_Voucher",
         {Key("VoucherID"), Int("TenantID"), Int("BranchID"), Text("VoucherNo", 50), Text("VoucherType", 20),
          DateTime("VoucherDate", kDefaultNow), Text("ReferenceNo", 100), Text("Narration", 500),
          Dec("TotalAmount", 18, 2, "0"), Text("Status", 20, "'POSTED'"), Bit("IsCancelled", "0"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("ModifiedBy"), DateTime("ModifiedDate"),
          Text("CurrencyCode", 10), Dec("FXRate", 18, 6, "1")}},
        {"tbl_VoucherDetail",
         {Key("VoucherDetailID"), Int("VoucherID"), Int("TenantID"), Int("LineNo1"), Int("AccountHeadID"),
          Int("PartyID"), Dec("DrAmount", 18, 2, "0"), Dec("CrAmount", 18, 2, "0"), Text("Narration", 500)}},
        {"tbl_PeriodLock",
         {Key("LockID"), Int("TenantID"), Date("LockUpToDate"), Text("Reason", 500), Int("LockedBy"),
          DateTime("LockedDate", kDefaultNow)}},
        {"tbl_FiscalYear",
         {Key("FiscalYearID"), Int("TenantID"), Text("FYCode", 20), Date("StartDate"), Date("EndDate"),
          Bit("IsClosed", "0"), Int("ClosedBy"), DateTime("ClosedDate"), Bit("IsActive", "1"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)}},
        {"tbl_FXRate",
         {Key("FXRateID"), Text("FromCurrency", 10), Text("ToCurrency", 10), Dec("Rate", 18, 6),
          DateTime("EffectiveDate", kDefaultNow), Text("Source", 50), Bit("IsActive", "1"), Int("TenantID")}},
        {"tbl_PaymentAttribute",
         {Key("AttributeID"), Int("TenantID"), Text("SourceType", 50), Int("SourceID"),
          Text("AttributeKey", 100), Memo("AttributeValue"), DateTime("CreatedDate", kDefaultNow)}},
    };
}

} // namespace mdlVoucherTables
