/*
 * Describes the tables for cashier shifts, cash counts, cash movements and POS settings, creates
 * them and seeds the settings. EnsurePOSShiftSchema hands LaterSchema::Ensure the tables together
 * with the indexes from LookupIndexes, which go on the sale tables and not on the ones described
 * here. The seeding functions run apart from that and give a tenant its settings row once
 * tbl_POSConfig exists.
 */
#include "mdlPosShiftTables.h"
#include "LaterSchema.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventory.h"

namespace mdlPosShiftTables {

namespace {

using LaterSchema::PlainIndex;

// The shift close and the day's figures read a shift's or a terminal's sales with their
// payments; refunds are looked up by the sale they return and by number.
QList<std::pair<const char*, db::Index>> LookupIndexes()
{
    // The filter limits uniqueness to refunds: two refunds of a tenant cannot share a number,
    // while sales are not held to it. As this index holds refunds alone, the plain index on the
    // same columns below serves searches over all transactions.
    db::Index refundNo = PlainIndex("UX_POSTransaction_RefundNo", {"TenantID", "TransactionNo"});
    refundNo.unique = true;
    refundNo.where = QStringLiteral("IsRefund = 1");
    return {
        {"tbl_POSTransaction", PlainIndex("IX_POSTransaction_Shift", {"TenantID", "ShiftID"})},
        {"tbl_POSTransaction", PlainIndex("IX_POSTransaction_Terminal_Date", {"TenantID", "TerminalID", "TransactionDate"})},
        {"tbl_POSTransaction", PlainIndex("IX_POSTransaction_Original", {"TenantID", "OriginalTransactionID"})},
        {"tbl_POSTransaction", PlainIndex("IX_POSTransaction_No", {"TenantID", "TransactionNo"})},
        {"tbl_POSTransaction", refundNo},
        {"tbl_POSTransactionLine", PlainIndex("IX_POSTransactionLine_Txn", {"TransactionID"})},
        {"tbl_POSTransactionLine", PlainIndex("IX_POSTransactionLine_Original", {"OriginalLineID"})},
        {"tbl_POSPayment", PlainIndex("IX_POSPayment_Txn", {"TransactionID"})},
    };
}

// A second OPEN shift of a terminal cannot be stored, whatever the workstations do.
db::Index OneOpenShift()
{
    // Only open shifts enter the index, so a terminal may have many closed shifts beside its one
    // open shift. An insert or update that would make a second one fails in the database.
    db::Index index = PlainIndex("UX_POSShift_Open", {"TenantID", "TerminalID"});
    index.unique = true;
    index.where = QStringLiteral("Status = 'OPEN'");
    return index;
}

} // namespace

QList<db::TableDef> Tables()
{
    using namespace db;
    // Defaults are SQL text, so a word brings its own quotes, as in "'OPEN'", and a number does
    // not. The status default must stay the word OneOpenShift filters on, or a shift stored
    // without a status would escape the one-open rule.
    return {
        {"tbl_POSShift",
         {Key("ShiftID"), Int("TenantID").NotNull(), Int("BranchID").NotNull(), Int("TerminalID").NotNull(),
          Int("CashierUserID").NotNull(), DateTime("OpenedDate", kDefaultNow), DateTime("ClosedDate"),
          Money("OpeningCash", "0"), Money("DeclaredClosingCash", "0"), Money("ExpectedClosingCash", "0"),
          Money("Variance", "0"), Text("VarianceReason", 500), Int("ApprovedByUserID"), Text("Status", 20, "'OPEN'"),
          Money("TotalCashSales", "0"), Money("TotalCardSales", "0"), Money("TotalOtherSales", "0"),
          Money("TotalRefunds", "0"), Int("TransactionCount", "0")},
         {PlainIndex("IX_POSShift_Terminal_Status", {"TenantID", "TerminalID", "Status"}), OneOpenShift()}},
        {"tbl_POSShiftDenomination",
         {Key("DenomID"), Int("ShiftID").NotNull(), Text("CountType", 20, "'CLOSING'"), Money("Denomination").NotNull(),
          Int("Quantity", "0"), Money("Subtotal", "0")},
         {}},
        {"tbl_POSConfig",
         {Key("ConfigID"), Int("TenantID").NotNull(), Money("MaxVarianceWithoutApproval", "500"),
          Bit("RequireOpeningCashCount", "1"), Bit("AllowBlindRefund", "1")},
         {PlainIndex("IX_POSConfig_Tenant", {"TenantID"})}},
        {"tbl_POSDenomCount",
         {Key("DenomCountID"), Int("TenantID").NotNull(), Int("ShiftID").NotNull(), Text("CountType", 20).NotNull(),
          Dec("Denomination", 18, 2).NotNull(), Int("Quantity", "0").NotNull(), Dec("Subtotal", 18, 2, "0").NotNull(),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow)},
         {}},
        {"tbl_POSCashFlow",
         {Key("CashFlowID"), Int("TenantID").NotNull(), Int("ShiftID"), Int("TerminalID"),
          Text("FlowType", 30).NotNull(), Dec("Amount", 18, 2, "0").NotNull(), Text("Reason", 500), Int("RefID"),
          Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("ApprovedBy")},
         {PlainIndex("IX_POSCashFlow_Shift", {"TenantID", "ShiftID"}),
          PlainIndex("IX_POSCashFlow_Terminal", {"TenantID", "TerminalID", "CreatedDate"})}},
    };
}

bool EnsurePOSShiftSchema()
{
    return LaterSchema::Ensure(Tables(), LookupIndexes());
}

// Can be called again at will: a tenant that has a settings row keeps its values.
bool SeedPOSConfig(int tenantId)
{
    // Before the version batch made the table, the batch seeds every tenant.
    if (tenantId <= 0 || !db::TableExists(QStringLiteral("tbl_POSConfig")))
        return true;
    // An empty optional means the count could not be read, which is a failure; a count of 0 means
    // the row is still to be written.
    const std::optional<int> rows =
        mdlSeedInventory::FirstInt(QStringLiteral("SELECT COUNT(*) FROM tbl_POSConfig WHERE TenantID = ?"), {tenantId});
    if (!rows)
        return false;
    // The insert runs only when the count is 0. Its values 500, 1 and 1 repeat the column defaults
    // in Tables, so a change to one belongs in both.
    return *rows > 0
        || gConn.Execute(QStringLiteral("INSERT INTO tbl_POSConfig (TenantID, MaxVarianceWithoutApproval, "
                                        "RequireOpeningCashCount, AllowBlindRefund) VALUES (?, 500, 1, 1)"),
                         {tenantId});
}

bool SeedPOSConfigAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedPOSConfig);
}

} // namespace mdlPosShiftTables
