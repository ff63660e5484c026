/*
 * Fills a database with rows of one tenant and drives modal dialogs without a user. FillTenantData
 * is the centre: it writes parents first, keeps their generated ids in local variables and passes
 * them to the child rows, so its statements cannot be freely reordered. The small Add methods give
 * single rows to it or to a test, and TenantRows counts what a tenant holds in a table. WhileModal
 * stands apart from the data and runs a test's code inside a dialog that blocks its caller.
 */
#include "TenantFixture.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSalesEngineTables.h"
#include "schema/mdlSalesRulesTables.h"
#include <QApplication>
#include <QDialog>
#include <QTimer>

int TenantTest::AddTenantRow(const QString& code, const QString& name, int active)
{
    // A negative `active` is stored as NULL through an empty QVariant, so a test can have a tenant
    // whose flag was never set; 0 and 1 go in as they are.
    return Insert("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) VALUES (?, ?, ?)",
                  {name, code, active < 0 ? QVariant() : QVariant(active)}, "TenantID");
}

int TenantTest::AddParty(const QString& name, int tenantId, const QString& email, const QString& phone)
{
    // The opening balance is the same 1500.50 for every party made here, so a test can expect that
    // figure without passing it.
    return Insert("INSERT INTO tbl_Party (TenantID, PartyName, Email, Phone, OpeningBalance, IsActive) "
                  "VALUES (?, ?, ?, ?, 1500.50, 1)",
                  {tenantId, name, email, phone}, "PartyID");
}

int TenantTest::AddPartyUser(const QString& username, int partyId, int tenantId, const QString& passwordHash)
{
    // passwordHash is stored as given; nothing is hashed on the way.
    return Insert(
        "INSERT INTO tbl_PartyUser (TenantID, PartyID, Username, PasswordHash, IsActive) VALUES (?, ?, ?, ?, 1)",
        {tenantId, partyId, username, passwordHash}, "PartyUserID");
}

int TenantTest::AddMailGateway(int tenantId, int port)
{
    // The host is fixed to this machine and SmtpSSL is 0, so `port` should be one that a local
    // server listens on, such as SmtpStub's Port(). BranchID is 0 and not the id of a branch.
    return Insert("INSERT INTO tbl_NotificationGateway (TenantID, BranchID, GatewayType, ProviderName, SenderID, "
                  "SmtpHost, SmtpPort, SmtpSSL, IsActive) VALUES (?, 0, 'EMAIL', 'SMTP', 'desk@vorn.test', "
                  "'127.0.0.1', ?, 0, 1)",
                  {tenantId, port}, "GatewayID");
}

// Writes no tbl_Tenant row; the caller brings the id. Codes such as 'PO-1' and 'MAIN' are fixed,
// so two tenants filled this way hold equal codes and differ in TenantID and generated ids. Look
// rows up by tenant, not by code alone. A new table that belongs to a tenant needs its row here,
// or tests that rely on this data will not cover it.
void TenantTest::FillTenantData(int tenantId)
{
    const int branchId = Insert("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (?, 'MAIN', 1)",
                                {tenantId}, "BranchID");
    const int roleId = AddRole(QStringLiteral("CLERK"), tenantId);
    const int userId = AddUser(QStringLiteral("CLERK1"), roleId, tenantId);
    // This row is given no TenantID; only the user and branch ids lead back to the tenant.
    Exec("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (?, ?)", {userId, branchId});
    // One party serves in every role below: payer, supplier and customer. Rows with SupplierID,
    // CustomerPartyID or CustomerID filled from partyId all point to it.
    const int partyId = AddParty(QStringLiteral("Tools & Parts"), tenantId);
    AddPartyUser(QStringLiteral("portal1"), partyId, tenantId);
    // A chain of three levels in which only the receipt is given the tenant. The detail is reached
    // through ReceiptID and the attribute through ReceiptDetailID, so code that removes a tenant's
    // rows has to take the attribute first, while its parents can still be found.
    const int receipt = Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReceiptDate, PartyID, TotalAmount) "
                               "VALUES (?, 'RCT-1', '2024-05-01', ?, 1500.50)",
                               {tenantId, partyId}, "ReceiptID");
    const int receiptLine
        = Insert("INSERT INTO tbl_ReceiptDetail (ReceiptID, Amount) VALUES (?, 1500.50)", {receipt}, "ReceiptDetailID");
    Exec("INSERT INTO tbl_ReceiptDetailAttribute (ReceiptDetailID, AttributeKey) VALUES (?, 'CHEQUE_NO')",
         {receiptLine});
    // Same three levels as the receipt, with 20 as the amount on both header and line.
    const int payment = Insert("INSERT INTO tbl_Payment (TenantID, PaymentNo, PaymentDate, PartyID, TotalAmount) "
                               "VALUES (?, 'PAY-1', '2024-05-02', ?, 20)",
                               {tenantId, partyId}, "PaymentID");
    const int paymentLine
        = Insert("INSERT INTO tbl_PaymentDetail (PaymentID, Amount) VALUES (?, 20)", {payment}, "PaymentDetailID");
    Exec("INSERT INTO tbl_PaymentDetailAttribute (PaymentDetailID, AttributeKey) VALUES (?, 'REF')", {paymentLine});
    // AccountHeadID 1 is a plain number here and in the rows below; this method inserts no account
    // head. The entry has a debit of 1500.50 and no credit beside it.
    Exec("INSERT INTO tbl_Ledger (TenantID, LedgerDate, AccountHeadID, Debit, Credit, RefType) "
         "VALUES (?, '2024-05-01', 1, 1500.50, 0, 'RECEIPT')",
         {tenantId});
    // Start of the purchase chain: the goods receipt note holds the order's id and the supplier
    // invoice holds the note's id, so the invoice reaches the order only by way of the note.
    const int order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, PONo, SupplierID, Status) VALUES (?, 'PO-1', ?, "
                             "'APPROVED')",
                             {tenantId, partyId}, "PurchaseOrderID");
    // ProductID is the number 1 in the purchase lines, because the product row is inserted further
    // down and its id is not known yet.
    Exec("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, ProductID, QuantityOrdered) VALUES (?, 1, 2)", {order});
    const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, GRNNo, PurchaseOrderID, Status) VALUES (?, "
                           "'GRN-1', ?, 'POSTED')",
                           {tenantId, order}, "GRNID");
    Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, ProductID, QuantityAccepted) VALUES (?, 1, 2)", {grn});
    const int supplierInvoice = Insert("INSERT INTO tbl_SupplierInvoice (TenantID, SupplierInvoiceNo, GRNID) "
                                       "VALUES (?, 'SI-GRN-1', ?)",
                                       {tenantId, grn}, "SupplierInvoiceID");
    Exec("INSERT INTO tbl_SupplierInvoiceLine (SupplierInvoiceID, ProductID, Quantity) VALUES (?, 1, 2)",
         {supplierInvoice});
    // The return names the supplier directly and holds no link to the order or the note.
    const int purchaseReturn = Insert("INSERT INTO tbl_PurchaseReturn (TenantID, ReturnNo, SupplierID, Status) "
                                      "VALUES (?, 'PR-1', ?, 'POSTED')",
                                      {tenantId, partyId}, "PurchaseReturnID");
    Exec("INSERT INTO tbl_PurchaseReturnLine (PurchaseReturnID, ProductID, QuantityReturned) VALUES (?, 1, 1)",
         {purchaseReturn});
    const int voucher = Insert("INSERT INTO tbl_Voucher (TenantID, VoucherNo, VoucherType, VoucherDate, TotalAmount) "
                               "VALUES (?, 'JV-00001', 'JOURNAL', '2024-05-03', 75)",
                               {tenantId}, "VoucherID");
    // Parameters follow the column list, which here starts with VoucherID, so the tenant comes
    // second. Both are int, and a swap would compile without complaint. The budget line below has
    // the same order.
    Exec("INSERT INTO tbl_VoucherDetail (VoucherID, TenantID, LineNo1, AccountHeadID, DrAmount) VALUES (?, ?, 1, 1, 75)",
         {voucher, tenantId});
    Exec("INSERT INTO tbl_Cheque (TenantID, ChequeType, ChequeNo, ChequeDate, Amount, Status) "
         "VALUES (?, 'RECEIVABLE', '123456', '2024-05-04', 300, 'IN_HAND')",
         {tenantId});
    // The lock ends on 2024-03-31 and the fiscal year starts the next day. The dated documents of
    // this method, from 2024-05-01 to 2024-05-04, therefore fall inside the year and after the
    // lock; keep new dates there unless a locked row is wanted.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason) VALUES (?, '2024-03-31', 'YEAR END')", {tenantId});
    Exec("INSERT INTO tbl_FiscalYear (TenantID, FYCode, StartDate, EndDate) VALUES (?, 'FY2024-25', '2024-04-01', "
         "'2025-03-31')",
         {tenantId});
    const int asset = Insert("INSERT INTO tbl_FixedAsset (TenantID, AssetName, PurchaseCost) VALUES (?, 'VAN', 9000)",
                             {tenantId}, "AssetID");
    // The schedule needs the asset's id. Its 150 for May 2024 is one sixtieth of the cost of 9000.
    Exec("INSERT INTO tbl_DepreciationSchedule (TenantID, AssetID, PeriodMonth, PeriodYear, DepreciationAmount) "
         "VALUES (?, ?, 5, 2024, 150)",
         {tenantId, asset});
    const int recurring = Insert("INSERT INTO tbl_RecurringJournal (TenantID, TemplateName, NextDueDate) "
                                 "VALUES (?, 'RENT', '2024-05-31')",
                                 {tenantId}, "RecurringID");
    // Given no TenantID: the template's id is the only way back to the tenant.
    Exec("INSERT INTO tbl_RecurringJournalDetail (RecurringID, AccountHeadID, Debit) VALUES (?, 1, 500)", {recurring});
    Exec("INSERT INTO tbl_FXRate (TenantID, FromCurrency, ToCurrency, Rate) VALUES (?, 'USD', 'LKR', 300)", {tenantId});
    const int budget = Insert("INSERT INTO tbl_Budget (TenantID, BudgetName) VALUES (?, 'FY2024-25')", {tenantId},
                              "BudgetID");
    Exec("INSERT INTO tbl_BudgetLine (BudgetID, TenantID, AccountHeadID, Amount01) VALUES (?, ?, 1, 100)",
         {budget, tenantId});
    const int partner = Insert("INSERT INTO tbl_ProfitPartner (TenantID, PartnerName, SharePercent) "
                               "VALUES (?, 'ANN', 100)",
                               {tenantId}, "PartnerID");
    // The figures agree: one partner with 100 percent gets 900 of the total profit of 900. Change
    // the profit, the percentage and the share together.
    const int distribution = Insert("INSERT INTO tbl_ProfitDistribution (TenantID, PeriodFrom, PeriodTo, TotalProfit) "
                                    "VALUES (?, '2024-04-01', '2024-04-30', 900)",
                                    {tenantId}, "DistributionID");
    Exec("INSERT INTO tbl_ProfitDistributionDetail (DistributionID, PartnerID, SharePercent, ShareAmount) "
         "VALUES (?, ?, 100, 900)",
         {distribution, partner});
    const int request = Insert("INSERT INTO tbl_PartyRequest (TenantID, PartyID, Subject) VALUES (?, ?, 'Need a visa')",
                               {tenantId, partyId}, "RequestID");
    // The note carries the request and the party but no tenant, so it is found through either of
    // them.
    Exec("INSERT INTO tbl_PartyRequestNote (RequestID, PartyID, NoteText) VALUES (?, ?, 'soon')", {request, partyId});
    Exec("INSERT INTO tbl_AuditLog (TenantID, UserID, TableName, Action, Description) VALUES (?, ?, 'tbl_Party', "
         "'INSERT', 'added')",
         {tenantId, userId});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'COMPANY_NAME', 'X')",
         {tenantId});
    Exec("INSERT INTO tbl_CustomField (TenantID, FormName, FieldKey, FieldLabel) VALUES (?, 'frmParty', 'F1', 'F1')",
         {tenantId});
    Exec("INSERT INTO tbl_CustomFieldDef (TenantID, FormName, FieldName) VALUES (?, 'frmParty', 'F2')", {tenantId});
    // RefType 'PARTY' says what RefID refers to, hence the party's id. FieldID is the number 1,
    // not an id taken from the two custom field rows above.
    Exec("INSERT INTO tbl_CustomFieldValue (TenantID, FieldID, RefType, RefID, FieldValue) VALUES (?, 1, 'PARTY', ?, "
         "'v')",
         {tenantId, partyId});
    Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, 'PARTY_VIEW', 1)",
         {tenantId, roleId});
    Exec("INSERT INTO tbl_Currency (TenantID, CurrencyCode, CurrencyName) VALUES (?, 'USD', 'US Dollar')", {tenantId});
    Exec("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType) VALUES (?, 'Cash', 'CASH')", {tenantId});
    Exec("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode) VALUES (?, 'SKY LINES', 'SK')", {tenantId});
    // The city comes first because the airport stores its id. Both have the code 'CMB', each in
    // its own table.
    const int city = Insert("INSERT INTO tbl_City (TenantID, CityName, CityCode) VALUES (?, 'COLOMBO', 'CMB')",
                            {tenantId}, "CityID");
    Exec("INSERT INTO tbl_Airport (TenantID, CityID, AirportName, AirportCode) VALUES (?, ?, 'BANDARANAIKE', 'CMB')",
         {tenantId, city});
    // This id is used by the two loops below and by the opening stock, transfer and stock take
    // lines.
    const int product = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName) VALUES (?, 'P1', 'Bolt')",
                               {tenantId}, "ProductID");
    // The five statements share one parameter list, so their placeholders must stay in the order
    // tenant, branch, product. The stock, stock ledger and batch movement rows all say 4, so the
    // quantities agree. BatchID is the number 1, since tbl_Batch gets its row only in the next
    // loop.
    for (const char* sql :
         {"INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand) VALUES (?, ?, ?, 4)",
          "INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, QuantityMoved) VALUES (?, ?, ?, 4)",
          "INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID) VALUES (?, ?, ?, 1)",
          "INSERT INTO tbl_BatchMovement (TenantID, BranchID, ProductID, BatchID, MovementType, Quantity) "
          "VALUES (?, ?, ?, 1, 'IN', 4)",
          "INSERT INTO tbl_StockReservation (TenantID, BranchID, ProductID, Quantity) VALUES (?, ?, ?, 1)"})
        Exec(sql, {tenantId, branchId, product});
    // Each statement takes the tenant and then the product's id. In tbl_LandedCost and
    // tbl_LoyaltyTransaction the second placeholder fills PurchaseOrderID and CustomerID, so there
    // the id is just a number and no link to the order or party made above. Other ids in this list
    // are written as 1.
    for (const char* sql : {"INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue) VALUES (?, ?, '2000000000015')",
                            "INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode) VALUES (?, ?, 'L1')",
                            "INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode) VALUES (?, ?, 'BOX')",
                            "INSERT INTO tbl_LandedCost (TenantID, PurchaseOrderID, CostType) VALUES (?, ?, 'FREIGHT')",
                            "INSERT INTO tbl_PriceChangeHistory (TenantID, ProductID, FieldName) VALUES (?, ?, 'AverageCost')",
                            "INSERT INTO tbl_ProductVariant (TenantID, ProductID, VariantCode) VALUES (?, ?, 'RED')",
                            "INSERT INTO tbl_CustomerPricing (TenantID, CustomerID, ProductID) VALUES (?, 1, ?)",
                            "INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity) VALUES (?, ?, 10)",
                            "INSERT INTO tbl_PriceGroupRule (TenantID, GroupID, ProductID) VALUES (?, 1, ?)",
                            "INSERT INTO tbl_ReorderSuggestion (TenantID, BranchID, ProductID) VALUES (?, 1, ?)",
                            "INSERT INTO tbl_Serial (TenantID, ProductID, SerialNumber) VALUES (?, ?, 'SN1')",
                            "INSERT INTO tbl_ProductSubstitute (TenantID, ProductID, SubstituteProductID) VALUES (?, ?, 1)",
                            "INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty) VALUES (?, ?, 6, 1)",
                            "INSERT INTO tbl_ProductPolicy (TenantID, ProductID, PolicyKey) VALUES (?, ?, 'ZERO_PRICE')",
                            "INSERT INTO tbl_PolicyOverride (TenantID, ProductID, PolicyKey) VALUES (?, ?, 'ZERO_PRICE')",
                            "INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points) "
                            "VALUES (?, ?, 'ADJUST', 5)"})
        Exec(sql, {tenantId, product});
    Exec("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName) VALUES (?, 'VIP', 'Very Important')", {tenantId});
    Exec("INSERT INTO tbl_AdjustReason (TenantID, ReasonCode, ReasonName) VALUES (?, 'DMG', 'Damaged')", {tenantId});
    // This BatchID is the key of the opening stock batch and has nothing to do with the batch 'L1'
    // in tbl_Batch.
    const int opening = Insert("INSERT INTO tbl_OpeningStockBatch (TenantID, BranchID) VALUES (?, ?)",
                               {tenantId, branchId}, "BatchID");
    Exec("INSERT INTO tbl_OpeningStockLine (BatchID, ProductID, Quantity) VALUES (?, ?, 4)", {opening, product});
    Exec("INSERT INTO tbl_Warehouse (TenantID, BranchID, WarehouseName) VALUES (?, ?, 'Main')", {tenantId, branchId});
    // Only the sending branch is set. The line below hangs on TransferID and is given no tenant.
    const int transfer = Insert("INSERT INTO tbl_StockTransfer (TenantID, TransferNumber, FromBranchID) VALUES (?, 'T-1', ?)",
                                {tenantId, branchId}, "TransferID");
    Exec("INSERT INTO tbl_StockTransferLine (TransferID, ProductID, Quantity) VALUES (?, ?, 2)", {transfer, product});
    const int take = Insert("INSERT INTO tbl_StockTake (TenantID, BranchID, StockTakeNo) VALUES (?, ?, 'ST-1')",
                            {tenantId, branchId}, "StockTakeID");
    // The system quantity of 3 is written by hand and not read from tbl_Stock, where the same
    // product has 4.
    Exec("INSERT INTO tbl_StockTakeLine (StockTakeID, ProductID, SystemQuantity) VALUES (?, ?, 3)", {take, product});
    // These rows need nothing but the tenant, so a statement added here must have exactly one
    // placeholder.
    for (const char* sql : {"INSERT INTO tbl_PriceCode (TenantID, Code, Price) VALUES (?, 'A1', 5)",
                            "INSERT INTO tbl_GlobalPolicy (TenantID, PolicyKey) VALUES (?, 'OVER_SELL')",
                            "INSERT INTO tbl_ChargeRule (TenantID, ChargeName) VALUES (?, 'Delivery')",
                            "INSERT INTO tbl_InvoiceDiscountRule (TenantID, RuleName) VALUES (?, 'Weekend')",
                            "INSERT INTO tbl_ItemOffer (TenantID, OfferName) VALUES (?, 'Promo')",
                            "INSERT INTO tbl_ItemCharge (TenantID, ChargeName) VALUES (?, 'Bag fee')",
                            "INSERT INTO tbl_CommissionRule (TenantID, RuleName) VALUES (?, 'Base')"})
        Exec(sql, {tenantId});
    // The rows of these two calls come from the schema modules' own seeding, so how many there are
    // depends on that code and not on this method.
    mdlSalesEngineTables::SeedLoyaltyDefaults(tenantId);
    mdlSalesRulesTables::SeedSalesPolicy(tenantId);
    const int category = Insert("INSERT INTO tbl_Category (TenantID, CategoryName) VALUES (?, 'TOOLS')", {tenantId},
                                "CategoryID");
    Exec("INSERT INTO tbl_SubCategory (TenantID, CategoryID, SubCategoryName) VALUES (?, ?, 'BOLTS')",
         {tenantId, category});
    Exec("INSERT INTO tbl_Unit (TenantID, UnitCode, UnitName) VALUES (?, 'PCS', 'PIECES')", {tenantId});
    // Start of the ticket chain. The invoice id is used by the item, the settlement, the credit
    // note usage and the receipt application.
    const int invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, CustomerPartyID, Status) "
                               "VALUES (?, 'INV-1', ?, 'SOLD')",
                               {tenantId, partyId}, "InvoiceID");
    // The item id is used by the tax, ADM, supplier payment and commission rows, so the item has
    // to be inserted before them.
    const int item = Insert("INSERT INTO tbl_TicketItem (TenantID, InvoiceID, TicketNo) VALUES (?, ?, '176-1')",
                            {tenantId, invoice}, "ItemID");
    Exec("INSERT INTO tbl_TicketTaxBreakdown (TenantID, TicketItemID, TaxCode) VALUES (?, ?, 'YQ')", {tenantId, item});
    Exec("INSERT INTO tbl_TicketSettlement (TenantID, InvoiceID, Amount) VALUES (?, ?, 10)", {tenantId, invoice});
    Exec("INSERT INTO tbl_TicketADM (TenantID, TicketItemID, ADMType) VALUES (?, ?, 'ADM')", {tenantId, item});
    // The key column is named PaymentID as in tbl_Payment, but it numbers another table;
    // supplierPayment and payment must not be exchanged.
    const int supplierPayment = Insert("INSERT INTO tbl_SupplierTicketPayment (TenantID, PaymentNo) VALUES (?, 'SP-1')",
                                       {tenantId}, "PaymentID");
    Exec("INSERT INTO tbl_SupplierTicketPaymentItem (TenantID, PaymentID, TicketItemID) VALUES (?, ?, ?)",
         {tenantId, supplierPayment, item});
    const int creditNote = Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerPartyID, Amount) "
                                  "VALUES (?, 'CN-1', ?, 5)",
                                  {tenantId, partyId}, "CreditNoteID");
    // Ties the credit note to the ticket invoice, so both must exist by now.
    Exec("INSERT INTO tbl_CreditNoteUsage (TenantID, CreditNoteID, AppliedInvoiceID) VALUES (?, ?, ?)",
         {tenantId, creditNote, invoice});
    // ReceiptID is 0 and not the id held in `receipt`, so the row leads to the invoice but not to
    // 'RCT-1'.
    Exec("INSERT INTO tbl_TicketReceiptApply (TenantID, ReceiptID, InvoiceID, Amount) VALUES (?, 0, ?, 5)",
         {tenantId, invoice});
    // SourceType tells which table SourceID belongs to; 'TICKET_ITEM' goes with the item's id.
    Exec("INSERT INTO tbl_Commission (TenantID, PartyID, SourceType, SourceID) VALUES (?, ?, 'TICKET_ITEM', ?)",
         {tenantId, partyId, item});
    // A second table whose key is called InvoiceID. Its id is kept in a variable of its own, apart
    // from the ticket invoice. One line with an amount of 10 makes up the total of 10.
    const int salesInvoice = Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, CustomerID, Total) "
                                    "VALUES (?, 'SI-1', ?, 10)",
                                    {tenantId, partyId}, "InvoiceID");
    Exec("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, LineNumber, Quantity, LineAmount) VALUES (?, 1, 1, 10)",
         {salesInvoice});
}

int TenantTest::TenantRows(const char* table, int tenantId)
{
    // A placeholder cannot stand for a table name, so the name is put into the text and should be
    // a literal from the test. The table must have a TenantID column; rows that are tied only to a
    // parent have to be counted through that parent.
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = ?").arg(QLatin1String(table)),
                      {tenantId})
        .toInt();
}

void TenantTest::WhileModal(const std::function<void()>& open, const std::function<void(QWidget* dialog)>& inside)
{
    // Set up before open(), which blocks while the dialog is shown. The timer of 0 fires once the
    // dialog's own event loop runs, and by then the dialog is the active modal widget. `inside` is
    // copied into the lambda, so the call does not depend on this function's parameter.
    QTimer::singleShot(0, [inside] {
        QWidget* dialog = QApplication::activeModalWidget();
        EXPECT_NE(dialog, nullptr) << "no modal dialog";
        // EXPECT_NE records the failure but does not stop, so this check keeps `inside` from being
        // handed a null pointer.
        if (!dialog)
            return;
        inside(dialog);
        // Closes a dialog that `inside` left open, as open() would otherwise never return. One
        // that was already accepted or closed is no longer visible and keeps its result. `inside`
        // may finish the dialog but must not delete it, because it is looked at again here.
        if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible())
            d->reject();
    });
    open();
}
