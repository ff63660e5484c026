/*
 * Holds the tables that tie dispatch keys to what they open, as plain data without any opening
 * logic. The small builders at the top each make one kind of action or row, and the three lists
 * below are written in terms of them. FormDispatch indexes each list once by key and performs the
 * action it finds there. Adding a screen therefore usually means adding one row, with keys in
 * upper case and not yet used in the same list, and registering its target with FormRegistry.
 */
#include "FormDispatchTable.h"
#include <QWidget>

namespace FormDispatchTable {

namespace {

// The base of every action that opens a workspace form. Members not named in the braces keep their
// defaults, and WithMember and Then start from this action and fill in one thing more.
Action Workspace(const char* form)
{
    return {.kind = Kind::Workspace, .target = QString::fromLatin1(form)};
}

// A plain workspace form reached by its own name in upper case.
Row Form(const char* form)
{
    // For example "frmGRN" gives the key FRMGRN and the target frmGRN. The key must be in upper
    // case because the dispatcher upper-cases what it is asked for before looking it up, while the
    // target keeps its spelling, as that is the name passed to FormRegistry.
    return {{QString::fromLatin1(form).toUpper()}, Workspace(form)};
}

// A workspace form reached by the keys listed and no others: its own name is not added for it. So
// frmProductImport answers to PRODUCT_IMPORT but not to FRMPRODUCTIMPORT, while frmUnit answers to
// both FRMUNIT and INV_UNIT because both are written out. The keys are stored as given, without
// upper-casing, so a key typed here in lower case would not be found.
Row Form(const char* form, QStringList keys)
{
    // The list was taken by value, so moving it into the row saves a copy.
    return {std::move(keys), Workspace(form)};
}

// A workspace form with one named value set in its state before it opens. This lets one form serve
// several keys: QUOTATION_LIST and SALES_ORDER_LIST both open frmQuotationList and differ only in
// the value put under mDocType. The variable name has to match the one the form reads, and nothing
// here checks that it does.
Action WithMember(const char* form, const char* variable, const char* value)
{
    Action a = Workspace(form);
    a.variable = QString::fromLatin1(variable);
    // An empty value is still set, because ShowWorkspace tests the variable name and not the
    // value; the ScopeFilter row relies on this to put an empty text in place of whatever was
    // there.
    a.value = QString::fromLatin1(value);
    return a;
}

// A workspace form followed by a call on its widget. ShowWorkspace makes the call after the form
// has been opened, and skips it when opening gives no widget. Use this where the form must exist
// before it can be told something, and WithMember where a value must be in place beforehand.
Action Then(const char* form, FormCall call)
{
    Action a = Workspace(form);
    a.after = std::move(call);
    return a;
}

// A dialog shown through FormRegistry::ShowDialog, which is handed the prepare call along with the
// name. Most rows leave prepare out, and it is then an empty function; frmSubCategorySearch is the
// one that passes a call. Such a call belongs in prepare and not in after, since Perform uses
// after for workspace forms alone.
Action Modal(const char* form, FormCall prepare = {})
{
    return {.kind = Kind::Modal, .target = QString::fromLatin1(form), .prepare = std::move(prepare)};
}

// A named operation run through FormRegistry::RunOperation in place of a form. The argument lets
// one operation serve several rows, as ShowHelpTopic does with a topic for each HELP_ key. Rows
// without an argument pass an empty text, so the operation is called in the same way in both
// cases.
Action Operation(const char* name, const char* argument = "")
{
    return {.kind = Kind::Operation, .target = QString::fromLatin1(name), .argument = QString::fromLatin1(argument)};
}

// An operation kept for logins of the SUPER scope. Perform checks the flag before it looks at the
// kind of action, so for anyone else the operation is not started and a message is shown. Build a
// row that needs this limit with this function; the plain Operation leaves the flag alone.
Action SystemOperation(const char* name)
{
    Action a = Operation(name);
    a.superOnly = true;
    return a;
}

// A row that opens nothing and shows a message. The text travels in target, the member that holds
// a form or operation name in the other kinds, so it is shown to the user as written and is not
// looked up in the registry.
Action Hint(const char* text)
{
    return {.kind = Kind::Hint, .target = QString::fromLatin1(text)};
}

// Makes the call that tells an opened invoice form which type to start with. With it QUOTATION and
// SALES_ORDER lead to the same frmSalesInvoice, while the key FRMSALESINVOICE opens that form
// without any preset.
FormCall PresetType(const char* type)
{
    // The text is captured by value, since the function runs long after this one has returned. The
    // method is found by name at run time, so this file needs no header of the form, but the form
    // must declare it as a slot or invokable taking a QString. A renamed method would still
    // compile here and the call would simply not happen. The direct connection runs it before the
    // lambda returns.
    return [type = QString::fromLatin1(type)](QWidget* form) {
        QMetaObject::invokeMethod(form, "PresetInvoiceType", Qt::DirectConnection, Q_ARG(QString, type));
    };
}

// Makes the call that has a search dialog load its entries for one parent. It is used as a prepare
// step, and its one row passes 0.
FormCall LoadForParent(int parentId)
{
    // The same rule holds as for PresetType: the method name and its int argument must match the
    // form's declaration exactly, because the compiler cannot check them.
    return [parentId](QWidget* form) {
        QMetaObject::invokeMethod(form, "LoadForParent", Qt::DirectConnection, Q_ARG(int, parentId));
    };
}

} // namespace

// Rows looked up by the key of the menu entry and not by its form name. OpenMenuRow asks this list
// first, so a row here overrides the form the menu entry names. It is the place for two menu
// entries that name the same form but should open different ones: FRMSALESREGISTER still leads to
// frmSalesRegister through MenuRows.
const QList<Row>& MenuKeyRows()
{
    // The Sales menu's register lists the shop's sales; the ticketing menu's keeps the tickets.
    static const QList<Row> rows = {{{QStringLiteral("SALES_REGISTER")}, Workspace("frmTradeSalesRegister")}};
    return rows;
}

// The main table, reached from the tree menu and, for keys the toolbar does not claim, from the
// toolbar too. The order of the rows has no effect on the look-up, and the groups serve the
// reader. A form may stand in several rows as long as their keys differ: frmSalesAgingReport has
// one row for its own name and another for FRMSALESAGING and SALES_AGING. A key must not stand in
// two rows, which BuildIndex asserts when the index is first built.
const QList<Row>& MenuRows()
{
    // Built on the first call and kept until the program ends. MenuIndex stores pointers to the
    // actions inside this list, so it has to stay const and in place; a list rebuilt on each call
    // would leave those pointers without their rows.
    static const QList<Row> rows = {
        // Application core
        Form("frmToolbarConfig"),
        Form("frmMenuConfig"),
        // Security and tenant administration
        Form("frmBranch"),
        Form("frmUser"),
        Form("frmRole"),
        Form("frmActionPermission"),
        Form("frmTenant"),
        Form("frmSystemAuditLog"),
        Form("frmActionKey"),
        Form("frmTenantDataExport"),
        Form("frmSystemModule", {"FRMSYSTEMMODULES"}),
        // Settings and shared services
        Form("frmSettings"),
        Form("frmNumberSeries"),
        Form("frmCurrency"),
        Form("frmAuditLog"),
        Form("frmAlertRules"),
        Form("frmCustomFieldDef"),
        Form("frmNumberingSettings", {"FRMNUMBERINGSETTINGS", "NUMBERING_SETTINGS"}),
        // Ledger, chart of accounts, parties, receipts and payments
        Form("frmPaymentList"),
        Form("frmParty"),
        Form("frmAccountGroup"),
        Form("frmAccountHead"),
        Form("frmPaymentMethod"),
        Form("frmReceipt"),
        Form("frmReceiptList"),
        Form("frmPayment"),
        // Accounting transactions and books
        Form("frmIncomeExpense"),
        Form("frmJournalVoucher"),
        Form("frmVoucherList"),
        Form("frmChequeRegister"),
        Form("frmBankBook"),
        Form("frmOpeningBalance"),
        Form("frmBankReconciliation"),
        Form("frmPeriodClose"),
        Form("frmFixedAsset"),
        Form("frmRecurringJournal"),
        Form("frmAuditTrail"),
        Form("frmFXRate"),
        Form("frmOpeningCheque"),
        Form("frmOpeningPartyBal"),
        // Financial statements, dashboards and account reports
        Form("frmDashboard"),
        Form("frmAccountsDashboard"),
        Form("frmBalanceSheet"),
        Form("frmProfitSharing"),
        Form("frmCashFlow"),
        Form("frmComparativePL"),
        Form("frmBudgetActual"),
        Form("frmTrialBalance"),
        Form("frmLedgerStatement"),
        Form("frmSupplierStatement", {"SUPPLIER_STMT"}),
        Form("frmGLHealthCheck", {"GL_HEALTH_CHECK"}),
        Form("frmCustomerStatement", {"CUSTOMER_STMT"}),
        Form("frmSalesAgingV557", {"SALES_AGING_V557"}),
        // Document printing
        Form("frmPrintSettings"),
        Form("frmPrintTemplate"),
        // Notifications
        Form("frmNotificationSettings"),
        Form("frmNotificationTemplate"),
        Form("frmNotificationGateway"),
        Form("frmNotificationLog"),
        Form("frmNotificationAction"),
        // Travel reference masters
        Form("frmHotel"),
        Form("frmVehicleType"),
        Form("frmServiceType"),
        Form("frmCountry"),
        Form("frmAirline"),
        Form("frmCity"),
        Form("frmAirport"),
        Form("frmFlightSchedule"),
        Form("frmRoute"),
        // Air-ticket invoice entry
        Form("frmTicketRefund"),
        Form("frmTicketBulkImport"),
        Form("frmCreditNote"),
        Form("frmSettlementStandalone"),
        Form("frmTicketInvoice"),
        Form("frmTicketList"),
        // Ticket suppliers, ADM/ACM and aging
        Form("frmTicketADM"),
        Form("frmTicketReport"),
        Form("frmSupplierTicketPayment"),
        Form("frmTicketADMPayment"),
        Form("frmCustomerAgingReport"),
        Form("frmSupplierAgingReport"),
        // Ticketing dashboards, booking lists and reports
        Form("frmTicketingDashboard"),
        Form("frmPartyTicketDashboard"),
        Form("frmHotelBookingList"),
        Form("frmCarBookingList"),
        Form("frmServiceBookingList"),
        Form("frmSalesRegister"),
        Form("frmProfitReport"),
        Form("frmRefundReport"),
        Form("frmCommissionReport"),
        Form("frmADMReport"),
        // Party self-service portal and party administration
        Form("frmPartyDashboard"),
        Form("frmPartyStatement"),
        Form("frmPartyTransactions"),
        Form("frmPartyPayment"),
        Form("frmPartyRequest"),
        Form("frmPartyRequestList"),
        Form("frmPartyProfile"),
        Form("frmPartyUser"),
        Form("frmPartyRole"),
        Form("frmPartyPermission"),
        Form("frmIncomingRequests"),
        Form("frmCommission"),
        Form("frmPartyTickets"),
        // Stock core and inventory-to-ledger posting
        Form("frmStock"),
        Form("frmProductLedger", {"FRMPRODUCTLEDGER", "PRODUCT_LEDGER"}),
        Form("frmReorderAlerts", {"REORDER_ALERTS"}),
        Form("frmStockAging", {"STOCK_AGING"}),
        Form("frmAdjustReason", {"ADJUST_REASON"}),
        Form("frmOpeningStockEntry", {"OPENING_STOCK_ENTRY"}),
        Form("frmStockAdjust", {"FRMSTOCKADJUST", "INV_STOCK_ADJUST", "STOCK_ADJUST"}),
        // Product catalogue
        Form("frmProduct"),
        Form("frmProductList"),
        Form("frmCategory", {"FRMCATEGORY", "INV_CATEGORY"}),
        Form("frmSubCategory", {"FRMSUBCATEGORY", "INV_SUBCATEGORY"}),
        Form("frmUnit", {"FRMUNIT", "INV_UNIT"}),
        Form("frmFindAnything", {"FRMFINDANYTHING", "FIND_ANYTHING", "GLOBAL_SEARCH"}),
        Form("frmProductPriceSettingsManager",
             {"FRMPRODUCTPRICESETTINGS", "PRODUCT_PRICE_SETTINGS", "PRODUCT_PRICE_SETTINGS_MGR"}),
        Form("frmProductImport", {"PRODUCT_IMPORT"}),
        Form("frmProductMarginManager", {"PRODUCT_MARGIN_MGR"}),
        Form("frmBarcode", {"FRMBARCODE", "INV_BARCODE", "BARCODE_VIEW"}),
        // Pricing, policy and loyalty engines
        Form("frmPriceGroup", {"FRMPRICEGROUP", "PRICE_GROUP", "PRICE_GROUPS"}),
        Form("frmPriceCode", {"FRMPRICECODE", "PRICE_CODE"}),
        Form("frmGlobalPolicy", {"FRMGLOBALPOLICY", "GLOBAL_POLICY"}),
        Form("frmLoyaltyAdmin", {"FRMLOYALTYADMIN", "LOYALTY_ADMIN"}),
        Form("frmLoyaltyBalance", {"FRMLOYALTYBALANCE", "LOYALTY_BALANCE"}),
        // Sales rules
        Form("frmChargeRules", {"FRMCHARGERULES", "CHARGE_RULES"}),
        Form("frmInvoiceDiscountRules", {"FRMINVOICEDISCOUNTRULES", "INVOICE_DISCOUNT_RULES"}),
        Form("frmItemOffers", {"FRMITEMOFFERS", "ITEM_OFFERS"}),
        Form("frmItemCharges", {"ITEM_CHARGES"}),
        Form("frmSalesPolicySettings", {"SALES_POLICY_SETTINGS"}),
        Form("frmCommissionRules", {"SALES_COMM_RULES"}),
        Form("frmCommissionSetup"),
        // Sales documents
        Form("frmSalesInvoice"),
        Form("frmSalesInvoiceList"),
        Form("frmSalesAgingReport"),
        Form("frmSalesAgingReport", {"FRMSALESAGING", "SALES_AGING"}),
        Form("frmSalesHistory", {"FRMSALESHISTORY", "SALES_HISTORY"}),
        Form("frmSalesItemReport", {"FRMSALESITEMREPORT", "SALES_ITEM_REPORT"}),
        Form("frmCreditNoteEntry", {"CREDITNOTE_ENTRY"}),
        // Purchasing
        Form("frmPurchaseOrder"),
        Form("frmPurchaseOrderList"),
        Form("frmSupplierInvoice"),
        Form("frmGRN"),
        Form("frmPurchaseReturn", {"FRMPURCHASERETURN", "PURCHASE_RETURN"}),
        Form("frmPendingPOTracker", {"PENDING_PO_TRACKER"}),
        Form("frmPOApproval", {"PO_APPROVAL"}),
        Form("frmPurchaseRegister", {"FRMPURCHASEREGISTER", "PURCHASE_REGISTER"}),
        Form("frmPurchaseAgingReport", {"FRMPURCHASEAGING", "FRMPURCHASEAGINGREPORT", "PURCHASE_AGING"}),
        Form("frmLandedCost", {"LANDED_COST"}),
        Form("frmPurchaseItemReport", {"FRMPURCHASEITEMREPORT", "PURCHASE_ITEM_REPORT"}),
        Form("frmPurchaseHistory", {"FRMPURCHASEHISTORY", "PURCHASE_HISTORY"}),
        // Stock movements
        Form("frmStockTransfer"),
        Form("frmBatchList", {"FRMBATCHLIST", "BATCH_LIST"}),
        Form("frmStockTake", {"FRMSTOCKTAKE", "INV_STOCKTAKE", "STOCKTAKE_VIEW"}),
        Form("frmWarehouse", {"FRMWAREHOUSE", "INV_WAREHOUSE", "WAREHOUSE_VIEW"}),
        // Point of sale
        Form("frmPOSMain"),
        Form("frmPOSTerminal", {"FRMPOSTERMINAL", "POS_TERMINAL"}),
        Form("frmPOSXReport", {"FRMPOSXREPORT", "X_REPORT", "POS_X_REPORT"}),
        Form("frmPOSZReport", {"FRMPOSZREPORT", "Z_REPORT", "POS_Z_REPORT"}),
        Form("frmPOSDashboard", {"POS_DASHBOARD"}),
        // Product views, search dialogs and inventory reports
        Form("frmInventoryReports"),
        Form("frmReorderReport",
             {"FRMREORDERREPORT", "FRMREORDER", "REORDER_REPORT", "REORDER", "FRMREORDERSUGGESTION",
              "REORDER_SUGGESTION"}),
        Form("frmProductInfo", {"FRMPRODUCTINFO", "PRODUCT_INFO"}),
        Form("frmInventoryGLDiag", {"FRMINVENTORYGLDIAG", "INVENTORY_GL_DIAG", "GL_DIAG"}),
        Form("frmStockValuationReport", {"FRMSTOCKVALUATIONREPORT", "STOCK_VALUATION", "STOCK_VALUATION_REPORT"}),
        Form("frmTopSellingReport", {"FRMTOPSELLINGREPORT", "TOP_SELLING", "TOP_SELLING_REPORT"}),
        Form("frmAllProductData", {"FRMALLPRODUCTDATA", "PRODUCT_DATA_BROWSER", "ALL_PRODUCT_DATA"}),
        // Village Care register
        Form("frmVCArea"),
        Form("frmVCStreet"),
        Form("frmVCFamily"),
        Form("frmVCFamilyList"),
        Form("frmVCMemberTransfer"),
        Form("frmVCAsset"),
        Form("frmVCMemberFilter"),
        Form("frmVCLifeEvent"),
        Form("frmVCWelfareStatus"),
        // Village Care collections, donations, pledges and relief
        Form("frmVCCollectionConfig"),
        Form("frmVCChargeGenerate"),
        Form("frmVCCollection"),
        Form("frmVCPendingList"),
        Form("frmVCCollectionReport"),
        Form("frmVCFamilyStatement"),
        Form("frmVCDonationCampaign"),
        Form("frmVCDonation"),
        Form("frmVCPledge"),
        Form("frmVCPledgeList"),
        Form("frmVCReliefCampaign"),
        Form("frmVCReliefDistribution"),
        Form("frmVCCampaignReport"),
        // Village Care calculators, certificates and family portal logins
        Form("frmVCCertificate"),
        Form("frmVCIDCard"),
        Form("frmVCZakat"),
        Form("frmVCLoan"),
        Form("frmVCLoanList"),
        Form("frmVCUluhiya"),
        Form("frmVCFaraid"),
        Form("frmVCFamilyPortalAdmin"),
        // Village Care alerts, messaging, dashboards and reports
        Form("frmVCDashboard"),
        Form("frmVCAlertList"),
        Form("frmVCAlertRule"),
        Form("frmVCNotificationLog"),
        Form("frmVCNotificationPreference"),
        Form("frmVCPartyDashboard"),
        Form("frmVCPartyDashboardGeneral"),
        Form("frmVCPartyList"),
        Form("frmVCAnalytics"),
        Form("frmVCReports"),
        Form("frmVCBroadcast"),
        // Help, support and auto-update
        Form("frmHelp"),
        // Forms opened with something set before or after
        {{"FRMQUOTATIONLIST", "QUOTATION_LIST"}, WithMember("frmQuotationList", "mDocType", "QUOTATION")},
        {{"FRMSALESORDERLIST", "SALES_ORDER_LIST"}, WithMember("frmQuotationList", "mDocType", "SALES_ORDER")},
        {{"FRMQUOTATION", "QUOTATION", "SALES_QUOTATION"}, Then("frmSalesInvoice", PresetType("QUOTATION"))},
        {{"FRMSALESORDER", "SALES_ORDER"}, Then("frmSalesInvoice", PresetType("SALES_ORDER"))},
        {{"FRMPROFITLOSSSTATEMENT"}, WithMember("frmProfitLossStatement", "ScopeFilter", "")},
        // Dialogs
        {{"FRMCATEGORYSEARCH"}, Modal("frmCategorySearch")},
        {{"FRMSUBCATEGORYSEARCH"}, Modal("frmSubCategorySearch", LoadForParent(0))},
        {{"FRMUNITSEARCH"}, Modal("frmUnitSearch")},
        {{"FRMCUSTOMERPRICEGROUP", "ASSIGN_PRICEGROUP"}, Modal("frmCustomerPriceGroup")},
        {{"FRMWELCOMETOUR"}, Modal("frmWelcomeTour")},
        {{"FRMADMINPASSWORD"}, Modal("frmAdminPassword")},
        // Operations of other areas
        {{"FRMTICKETINGPL"}, Operation("OpenTicketingPnL")},
        {{"HELP_WELCOME"}, Operation("ShowHelpTopic", "WELCOME")},
        {{"HELP_ACCOUNTS"}, Operation("ShowHelpTopic", "ACCOUNTS")},
        {{"HELP_TICKETING"}, Operation("ShowHelpTopic", "TICKETING")},
        {{"HELP_VILLAGECARE"}, Operation("ShowHelpTopic", "VILLAGECARE")},
        {{"HELP_INVENTORY"}, Operation("ShowHelpTopic", "INVENTORY")},
        {{"HELP_SALES"}, Operation("ShowHelpTopic", "SALES")},
        {{"HELP_PURCHASE"}, Operation("ShowHelpTopic", "PURCHASE")},
        {{"HELP_POS"}, Operation("ShowHelpTopic", "POS")},
        {{"HELP_ADMIN"}, Operation("ShowHelpTopic", "ADMIN")},
        {{"FRMSCHEMAREPAIR", "SCHEMA_REPAIR"}, SystemOperation("ConfirmSchemaRepair")},
        {{"PRODUCT_MARGIN"}, Operation("OpenProductMarginManager")},
        {{"PRODUCT_LOYALTY", "PRODUCT_LOYALTY_MGR"}, Operation("OpenProductLoyaltyManager")},
        {{"VARIANT_MANAGER", "LAUNCH_VARIANTS"}, Operation("LaunchVariants")},
        {{"UOM_MANAGER", "LAUNCH_UOM"}, Operation("LaunchUOM")},
        {{"CUSTPRICE_MANAGER", "LAUNCH_CUSTPRICE"}, Operation("LaunchCustPrice")},
        {{"FREEISSUE_MANAGER", "LAUNCH_FREEISSUE"}, Operation("LaunchFreeIssue")},
        {{"SUBSTITUTE_MANAGER", "LAUNCH_SUBSTITUTE"}, Operation("LaunchSubstitute")},
        {{"PRODUCTPOLICY_MANAGER", "LAUNCH_PRODUCTPOLICY"}, Operation("LaunchProductPolicy")},
        {{"LOGOUT_SYSTEM"}, Operation("cmdLogout_Click")},
        // Screens reached from another form: only a hint where to find them
        {{"FRMPRODUCTVARIANT", "PRODUCT_VARIANT"}, Hint("Variants open via F11 on the Product form.")},
        {{"FRMPRODUCTPRICING", "PRODUCT_PRICING"}, Hint("Pricing rules open via F12 on the Product form.")},
        {{"FRMOPENINGSTOCK", "OPENING_STOCK"}, Hint("Opening Stock opens from the Product form (F12 menu).")},
        {{"FRMSALESLINEOPTIONS", "SALES_LINE_OPTIONS"},
         Hint("Line Options dialog is opened from Sales Invoice (F12) when a product is selected.")},
        {{"FRMPRODUCTUOM"}, Hint("Product UOMs open via F7 on the Product form.")},
    };
    // The same list goes out on every call, by reference, so asking again costs nothing.
    return rows;
}

// Keys that NavigateToForm tries before those of the tree menu. A key may therefore stand both
// here and in MenuRows, and the toolbar then takes the row from here. FRMGRNLIST and FRMBATCHENTRY
// are found in this list alone, so OpenFormByName answers them with the "not registered" message,
// while the toolbar opens frmGRN for the first and frmBatchEntry for the second.
const QList<Row>& ToolbarRows()
{
    // ToolbarIndex points into this list as MenuIndex does into the menu's, and the same lifetime
    // rule applies.
    static const QList<Row> rows = {
        Form("frmGRN", {"FRMGRNLIST"}),
        Form("frmBatchEntry"),
    };
    return rows;
}

} // namespace FormDispatchTable
