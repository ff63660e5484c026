#include "mdlSchemaUpgrade.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "mdlAdminLogTables.h"
#include "mdlAssetTables.h"
#include "mdlPortalTables.h"
#include "mdlSearchIndexes.h"
#include "mdlTicketSupplierTables.h"
#include "mdlTravelInvoiceTables.h"
#include "mdlVcAlertTables.h"
#include "mdlVcCertificateTables.h"
#include "mdlVcCollectionTables.h"
#include "mdlVcRegisterTables.h"
#include "mdlVoucherTables.h"
#include <QHash>

namespace mdlSchemaUpgrade {

namespace {

// The order in which the later areas arrived. Each table is ensured whole (created,
// missing columns added, then its indexes), so every addition and index follows its
// table. The later columns of the base tables are declared with those tables and added
// by the table step that runs just before this one.
constexpr const char* kOrder[] = {
    "tbl_TenantSettings", "tbl_CustomFieldDef",
    // party portal and commissions
    "tbl_PartyUser", "tbl_PartyRole", "tbl_PartyPermission", "tbl_PartyRequest", "tbl_PartyRequestDetail",
    "tbl_PartyRequestNote", "tbl_Commission", "tbl_PaymentTransaction",
    // exchange rates and administration logs
    "tbl_FXRate", "tbl_SystemAuditLog", "tbl_PasswordResetToken", "tbl_DataExportLog",
    // travel invoices and vouchers
    "tbl_TicketInvoice", "tbl_TicketItem", "tbl_TicketNumberLines", "tbl_TicketMonth", "tbl_TicketSettlement", "tbl_TicketADM", "tbl_TicketTaxBreakdown",
    "tbl_Voucher", "tbl_VoucherDetail", "tbl_PaymentAttribute",
    // periods, fixed assets, recurring journals, budgets, profit sharing
    "tbl_FiscalYear", "tbl_PeriodLock",
    "tbl_FixedAsset", "tbl_DepreciationSchedule", "tbl_RecurringJournal", "tbl_RecurringJournalDetail",
    "tbl_Budget", "tbl_BudgetLine",
    "tbl_ProfitPartner", "tbl_ProfitDistribution", "tbl_ProfitDistributionDetail",
    // supplier ticket payments, credit-note usage, travel masters
    "tbl_SupplierTicketPayment", "tbl_SupplierTicketPaymentItem",
    "tbl_CreditNoteUsage", "tbl_TicketReceiptApply", "tbl_Hotel", "tbl_VehicleType", "tbl_ServiceType",
    // Village Care
    "tbl_VC_Area", "tbl_VC_Street", "tbl_VC_Family", "tbl_VC_Member", "tbl_VC_MemberTransfer",
    "tbl_VC_CollectionConfig", "tbl_VC_ChargeSchedule", "tbl_VC_CollectionPayment",
    "tbl_VC_FamilyAdvance",
    "tbl_VC_DonationCampaign", "tbl_VC_Pledge", "tbl_VC_Donation", "tbl_VC_ReliefCampaign",
    "tbl_VC_ReliefDistribution",
    "tbl_VC_AlertRule", "tbl_VC_Alert", "tbl_VC_NotificationLog", "tbl_VC_NotificationPreference",
    "tbl_VC_MemberAsset", "tbl_VC_LifeEvent", "tbl_VC_ForeignWork", "tbl_VC_BulkImportLog",
    "tbl_VC_Certificate", "tbl_VC_CertCounter",
    "tbl_VC_ZakatHeader", "tbl_VC_ZakatDetail", "tbl_VC_Loan", "tbl_VC_LoanRepayment", "tbl_VC_LoanCounter",
    "tbl_VC_Uluhiya",
    "tbl_VC_UluhiyaShare", "tbl_VC_UluhiyaDistribution", "tbl_VC_Broadcast", "tbl_VC_FamilyLogin",
    "tbl_VC_Faraid", "tbl_VC_FaraidHeir",
};

QHash<QString, db::TableDef> DeclaredTables()
{
    QHash<QString, db::TableDef> byName;
    for (const auto& area : {mdlAdminLogTables::Tables(), mdlPortalTables::Tables(), mdlVoucherTables::Tables(),
                             mdlAssetTables::Tables(), mdlTravelInvoiceTables::Tables(),
                             mdlTicketSupplierTables::Tables(), mdlVcRegisterTables::Tables(),
                             mdlVcCollectionTables::Tables(), mdlVcCertificateTables::Tables(),
                             mdlVcAlertTables::Tables()})
        for (const db::TableDef& table : area)
            byName.insert(table.name, table);
    return byName;
}

} // namespace

void UpgradeSchema()
{
    const QHash<QString, db::TableDef> tables = DeclaredTables();
    for (const char* name : kOrder) {
        const auto it = tables.constFind(QString::fromLatin1(name));
        if (it != tables.cend())
            db::EnsureTable(*it); // a failed statement is skipped; the rest still run
    }
    // Superseded by indexes that lead with the same columns (IX_TicketItem_Tenant_Invoice_Figures,
    // IX_TicketInvoice_Tenant_Status_Date, IX_Ledger_Tenant_Account_Day_Ref, IX_Commission_Tenant_SourceID,
    // IX_GRNLine_GRN_Value, IX_POLine_Order_Price, IX_LedgerMonth_Tenant_Head_Month_Sums) or by the open
    // charges' own IX_VCSchedule_OpenDue, or by one that covers more (IX_TicketItem_Tenant_Invoice_AgentCommission,
    // IX_StockLedger_Product_Movement).
    for (const QString& retired : {
             QStringLiteral("IX_TicketItem_Tenant_Invoice_Deleted"),
             QStringLiteral("IX_TicketInvoice_Tenant_Status"),
             QStringLiteral("IX_Ledger_Tenant_Account_Date"),
             QStringLiteral("IX_Ledger_Tenant_Account_Date_Ref"),
             QStringLiteral("IX_Commission_Tenant_Source"),
             QStringLiteral("IX_GRNLine_GRN"),
             QStringLiteral("IX_VCSchedule_Open"),
             QStringLiteral("IX_TicketItem_Tenant_Invoice_Commission"),
             QStringLiteral("IX_StockLedger_Product_Balance"),
             QStringLiteral("IX_POLine_Order"),
             QStringLiteral("IX_LedgerMonth_Tenant_Head_Month"),
         })
        if (db::IndexExists(retired))
            gConn.Execute(QStringLiteral("DROP INDEX ") + retired);
    mdlSearchIndexes::EnsureSearchIndexes();
}

} // namespace mdlSchemaUpgrade
