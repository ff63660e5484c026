/*
 * Tells whether a form, given by its name, is on a fixed list. The list is a hash set filled on
 * the first call and only read after that, so LoadsWithStyle needs no setup, keeps no other state
 * and costs one hash lookup however long the list grows. The group headings inside it serve the
 * reader alone: a set has no order, and a name entered twice counts once. The answer rests on the
 * name only; no form is created or inspected to get it.
 */
#include "FormLook.h"
#include <QSet>

namespace FormLook {

// The screens that draw their own colours and sizes (header bands, tiles, coloured
// frames) and load with the light style; every other workspace form takes the theme.
bool LoadsWithStyle(const QString& formName)
{
    // Being a local static, the set is built once, and the language guarantees that this happens a
    // single time even if two threads make the first call together. Each entry must be spelled
    // exactly as the form name that callers pass, because string comparison is case-sensitive:
    // "frmProduct" is found, "frmproduct" is not. Names that look related are independent, so
    // "frmCreditNote" and "frmCreditNoteEntry" each need their own entry, and removing one leaves
    // the other in force.
    static const QSet<QString> styled = {
        // inventory
        QStringLiteral("frmAdjustReason"), QStringLiteral("frmAllProductData"), QStringLiteral("frmBarcode"),
        QStringLiteral("frmBatchList"), QStringLiteral("frmCategory"), QStringLiteral("frmFindAnything"),
        QStringLiteral("frmOpeningStockEntry"), QStringLiteral("frmProduct"), QStringLiteral("frmProductImport"),
        QStringLiteral("frmProductInfo"), QStringLiteral("frmProductLedger"), QStringLiteral("frmProductList"),
        QStringLiteral("frmProductMarginManager"), QStringLiteral("frmProductPriceSettingsManager"),
        QStringLiteral("frmReorderAlerts"), QStringLiteral("frmStock"), QStringLiteral("frmStockAging"),
        QStringLiteral("frmStockTake"), QStringLiteral("frmStockTransfer"), QStringLiteral("frmSubCategory"),
        QStringLiteral("frmUnit"), QStringLiteral("frmWarehouse"),
        // pricing, policy and loyalty
        QStringLiteral("frmGlobalPolicy"), QStringLiteral("frmLoyaltyAdmin"), QStringLiteral("frmLoyaltyBalance"),
        QStringLiteral("frmPriceCode"), QStringLiteral("frmPriceGroup"), QStringLiteral("frmProductLoyalty"),
        // sales
        QStringLiteral("frmChargeRules"), QStringLiteral("frmCommissionRules"), QStringLiteral("frmCommissionSetup"),
        QStringLiteral("frmCreditNoteEntry"), QStringLiteral("frmInvoiceDiscountRules"),
        QStringLiteral("frmItemCharges"), QStringLiteral("frmItemOffers"), QStringLiteral("frmQuotationList"),
        QStringLiteral("frmSalesAgingReport"), QStringLiteral("frmSalesHistory"), QStringLiteral("frmSalesInvoice"),
        QStringLiteral("frmSalesInvoiceList"), QStringLiteral("frmSalesItemReport"),
        QStringLiteral("frmSalesPolicySettings"),
        // purchasing
        QStringLiteral("frmGRN"), QStringLiteral("frmLandedCost"), QStringLiteral("frmPOApproval"),
        QStringLiteral("frmPendingPOTracker"), QStringLiteral("frmPurchaseAgingReport"),
        QStringLiteral("frmPurchaseHistory"), QStringLiteral("frmPurchaseItemReport"),
        QStringLiteral("frmPurchaseOrder"), QStringLiteral("frmPurchaseOrderList"),
        QStringLiteral("frmPurchaseRegister"), QStringLiteral("frmPurchaseReturn"),
        QStringLiteral("frmSupplierInvoice"),
        // point of sale
        QStringLiteral("frmPOSDashboard"), QStringLiteral("frmPOSMain"), QStringLiteral("frmPOSTerminal"),
        // reports and dashboards
        QStringLiteral("frmAccountsDashboard"), QStringLiteral("frmCustomerAgingReport"),
        QStringLiteral("frmCustomerStatement"), QStringLiteral("frmDashboard"), QStringLiteral("frmGLHealthCheck"),
        QStringLiteral("frmIncomeExpense"), QStringLiteral("frmInventoryGLDiag"),
        QStringLiteral("frmInventoryReports"), QStringLiteral("frmJournalVoucher"),
        QStringLiteral("frmReorderReport"), QStringLiteral("frmSalesAgingV557"), QStringLiteral("frmSalesRegister"),
        QStringLiteral("frmStockValuationReport"), QStringLiteral("frmSupplierAgingReport"),
        QStringLiteral("frmTradeSalesRegister"),
        QStringLiteral("frmSupplierStatement"), QStringLiteral("frmTopSellingReport"),
        QStringLiteral("frmVoucherList"),
        // ticketing
        QStringLiteral("frmADMReport"), QStringLiteral("frmCarBookingList"), QStringLiteral("frmCommissionReport"),
        QStringLiteral("frmCreditNote"), QStringLiteral("frmHotel"), QStringLiteral("frmHotelBookingList"),
        QStringLiteral("frmPartyTicketDashboard"), QStringLiteral("frmPartyTickets"),
        QStringLiteral("frmProfitReport"), QStringLiteral("frmRefundReport"),
        QStringLiteral("frmServiceBookingList"), QStringLiteral("frmServiceType"),
        QStringLiteral("frmSupplierTicketPayment"), QStringLiteral("frmTicketADM"),
        QStringLiteral("frmTicketADMPayment"), QStringLiteral("frmTicketBulkImport"),
        QStringLiteral("frmTicketInvoice"), QStringLiteral("frmTicketList"), QStringLiteral("frmTicketRefund"),
        QStringLiteral("frmTicketReport"), QStringLiteral("frmTicketingDashboard"),
        QStringLiteral("frmVehicleType"),
        // administration and printing
        QStringLiteral("frmPrintSettings"), QStringLiteral("frmTenantDataExport"),
        // Village Care
        QStringLiteral("frmVCAnalytics"), QStringLiteral("frmVCDashboard"), QStringLiteral("frmVCFamily"),
    };
    // The whole name has to match, not a beginning: "frmSales" gives false although several
    // entries start with it. A name that is not listed gives false without any warning, so
    // renaming a form means renaming its entry too, or it drops to the theme.
    return styled.contains(formName);
}

} // namespace FormLook
