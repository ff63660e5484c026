/*
 * Declares the tables of receipts, payments, cheques and shared document services as plain data
 * and hands the list to the schema builder in one call. Each entry holds a table name, its columns
 * and, where given, its indexes; no SQL statement is written here. Tables() can be read without
 * touching the database, while EnsureDocumentServiceTables() passes the same list to
 * db::EnsureTables, so a reader of the list and the builder work from one definition. A new column
 * or index of these tables therefore goes into the list.
 */
#include "mdlDocumentServiceTables.h"
#include "core/db/SchemaBuilder.h"

namespace mdlDocumentServiceTables {

// The list is built anew on every call and returned by value, so a caller may change its copy
// without affecting the next one. The using-directive stays inside the function because db's
// helpers have short names such as Key, Int, Text and Date. Receipts and payments have three
// levels: header, detail and attribute. The lower two carry no TenantID, so a query on them
// reaches the tenant by joining upwards, for example from tbl_ReceiptDetailAttribute to
// tbl_ReceiptDetail by ReceiptDetailID, then to tbl_Receipt by ReceiptID.
QList<db::TableDef> Tables()
{
    using namespace db;
    // Defaults are SQL text, so a string brings its own quotes ('ON_LOGIN' for CheckFrequency)
    // while a number stands bare. Column order in an index matters, because a search uses it from
    // the leftmost column: IX_NumberSeries_Tenant_Branch_Type helps a search by tenant and branch,
    // but not one by DocType alone. Dates without a default, such as RealizeDate or ClearedDate,
    // stay empty until a writer fills them. FXRate starts at 1, which leaves an amount unchanged
    // when multiplied. tbl_TemplateVariable has no TenantID, so its rows are not divided by
    // tenant.
    return {
        {"tbl_Receipt",
         {Key("ReceiptID"), Int("TenantID"), Int("BranchID"), Text("ReceiptNo", 50), DateTime("ReceiptDate"),
          Int("PartyID"), Text("ReferenceType", 100), Int("ReferenceID"), Memo("Remarks"),
          Money("TotalAmount", "0"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Bit("IsCancelled", "0"), Text("CurrencyCode", 10), Dec("FXRate", 18, 6, "1")},
         // The second serves a branch's newest receipts (the accounts dashboard); the third what was
         // received on a document.
         {{.name = "IX_Receipt_Tenant_Date", .columns = {"TenantID", "ReceiptDate"}},
          {.name = "IX_Receipt_Tenant_Branch", .columns = {"TenantID", "BranchID", "ReceiptID"}},
          {.name = "IX_Receipt_Tenant_Reference", .columns = {"TenantID", "ReferenceID", "ReferenceType"}}}},
        {"tbl_ReceiptDetail",
         {Key("ReceiptDetailID"), Int("ReceiptID"), Int("PaymentMethodID"), Money("Amount", "0"),
          Text("ReferenceNo", 100), Money("CardCharge", "0")},
         {{.name = "IX_ReceiptDetail_Receipt", .columns = {"ReceiptID"}}}},
        {"tbl_ReceiptDetailAttribute",
         {Key("AttributeID"), Int("ReceiptDetailID"), Text("AttributeKey", 100), Memo("attributeValue")},
         {{.name = "IX_ReceiptDetailAttribute_Detail", .columns = {"ReceiptDetailID"}}}},
        {"tbl_Cheque",
         {Key("ChequeID"), Int("TenantID"), Int("BranchID"), Int("ReceiptDetailID"), Text("ChequeNo", 100),
          Text("BankName", 200), Date("ChequeDate"), Date("RealizeDate"), Money("Amount", "0"),
          Text("Status", 50), Memo("Remarks"), Text("ChequeType", 20), Int("PartyID"), Date("TxnDate"),
          Date("DepositedDate"), Date("ClearedDate"), Date("ReturnedDate"), Text("SourceType", 50),
          Int("SourceID"), Text("ReturnReason", 500), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Int("ModifiedBy"), DateTime("ModifiedDate"), Int("DepositBankAccountHeadID"),
          Int("BankAccountHeadID")},
         {{.name = "IX_Cheque_Tenant_Source", .columns = {"TenantID", "SourceType", "SourceID"}},
          {.name = "IX_Cheque_ReceiptDetail", .columns = {"ReceiptDetailID"}}}},
        {"tbl_Payment",
         {Key("PaymentID"), Int("TenantID"), Int("BranchID"), Text("PaymentNo", 50), DateTime("PaymentDate"),
          Int("PartyID"), Text("ReferenceType", 100), Int("ReferenceID"), Memo("Remarks"),
          Money("TotalAmount", "0"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Bit("IsCancelled", "0"), Text("CurrencyCode", 10), Dec("FXRate", 18, 6, "1")},
         {{.name = "IX_Payment_Tenant_Date", .columns = {"TenantID", "PaymentDate"}},
          {.name = "IX_Payment_Tenant_Branch", .columns = {"TenantID", "BranchID", "PaymentID"}},
          // What was paid on a document is summed by its reference.
          {.name = "IX_Payment_Tenant_Reference", .columns = {"TenantID", "ReferenceID", "ReferenceType"}}}},
        {"tbl_PaymentDetail",
         {Key("PaymentDetailID"), Int("PaymentID"), Int("PaymentMethodID"), Money("Amount", "0"),
          Text("ReferenceNo", 100), Money("CardCharge", "0")},
         {{.name = "IX_PaymentDetail_Payment", .columns = {"PaymentID"}}}},
        {"tbl_PaymentDetailAttribute",
         {Key("AttributeID"), Int("PaymentDetailID"), Text("AttributeKey", 100), Memo("attributeValue")},
         {{.name = "IX_PaymentDetailAttribute_Detail", .columns = {"PaymentDetailID"}}}},
        {"tbl_NumberSeries",
         {Key("SeriesID"), Int("TenantID"), Int("BranchID"), Text("DocType", 50), Text("Prefix", 20),
          Int("LastNumber", "0"), Int("Padding", "5"), Bit("UseYear", "1"), Bit("IsActive", "1")},
         // A draw finds its series by key: every document's number goes through it.
         {{.name = "IX_NumberSeries_Tenant_Branch_Type", .columns = {"TenantID", "BranchID", "DocType"}}}},
        {"tbl_AuditLog",
         {Key("LogID"), Int("TenantID"), Int("BranchID"), Int("UserID"), Text("TableName", 100),
          Text("Action", 20), Int("OldRefID", "0"), Int("NewRefID", "0"), Memo("Description"),
          DateTime("LogDate", kDefaultNow)}},
        {"tbl_Attachment",
         {Key("AttachmentID"), Int("TenantID"), Int("BranchID"), Text("RefType", 50), Int("RefID"),
          Text("FileName", 500), Text("FilePath", 1000), Text("FileExt", 20), Int("FileSizeKB", "0"),
          Text("Description", 500), Int("UploadedBy"), DateTime("UploadedDate", kDefaultNow)}},
        {"tbl_PrintTemplate",
         {Key("TemplateID"), Int("TenantID"), Text("TemplateName", 200), Text("DocType", 50),
          Text("PrintSize", 20), Int("PaperWidth", "11906"), Int("PaperHeight", "16838"),
          Text("PrinterName", 200), Int("Copies", "1"), Memo("HTMLContent"), Bit("IsDefault", "0"),
          Bit("IsActive", "1"), DateTime("CreatedAt", kDefaultNow)}},
        {"tbl_TemplateVariable",
         {Key("VarID"), Text("DocType", 50), Text("VarKey", 100), Text("VarLabel", 200),
          Text("VarDescription", 500), Int("SortOrder", "0"), Bit("IsActive", "1")}},
        {"tbl_CustomField",
         {Key("FieldID"), Int("TenantID"), Text("ModuleKey", 50), Text("FormName", 100), Text("FieldKey", 100),
          Text("FieldLabel", 200), Text("FieldType", 20), Text("ComboOptions", 1000), Bit("IsRequired", "0"),
          Bit("IsActive", "1"), Int("SortOrder", "0")}},
        {"tbl_CustomFieldValue",
         {Key("ValueID"), Int("TenantID"), Int("FieldID"), Text("RefType", 50), Int("RefID"),
          Memo("FieldValue")}},
        {"tbl_AlertRule",
         {Key("RuleID"), Int("TenantID"), Int("BranchID"), Text("AlertType", 50), Text("AlertName", 200),
          Int("ThresholdValue", "0"), Text("CheckFrequency", 20, "'ON_LOGIN'"), Bit("SmsEnabled", "1"),
          Bit("EmailEnabled", "0"), Bit("NotifyOwner", "1"), Bit("NotifyStaff", "0"), Bit("IsActive", "1"),
          DateTime("LastRunAt")}},
        {"tbl_AlertLog",
         {Key("LogID"), Int("TenantID"), Int("BranchID"), Int("RuleID"), Text("AlertType", 50), Int("RefID"),
          Text("RefType", 50), Memo("Message"), DateTime("SentAt", kDefaultNow), Text("Status", 20)}},
        {"tbl_TenantAsset",
         {Key("AssetID"), Int("TenantID"), Text("AssetType", 50), Text("AssetName", 200), Blob("FileData"),
          Text("FileExt", 10), Int("FileSizeKB"), Bit("IsDefault", "1"), Bit("IsActive", "1")}},
        {"tbl_PrintTemplateOverride",
         {Key("OverrideID"), Int("TenantID"), Int("BranchID"), Text("DocType", 50), Text("PrintSize", 20),
          Int("TemplateID"), Text("PrinterName", 200), Int("Copies", "1"), Bit("AutoPrint", "0"),
          DateTime("CreatedDate", kDefaultNow)}},
    };
}

// One result covers the whole list and does not say which table was concerned. A caller that goes
// on to read or fill these tables should look at it first.
bool EnsureDocumentServiceTables()
{
    return db::EnsureTables(Tables());
}

} // namespace mdlDocumentServiceTables
