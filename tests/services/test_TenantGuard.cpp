// Tenant B's session handed tenant A's ids, or ids of no row: every service refuses with its
// message and writes nothing, and B's lists and loaders show nothing of A.
#include "admin/mdlPartyUser.h"
#include "AdminFixture.h"
#include "books/mdlRecurringJournal.h"
#include "books/mdlVoucher.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlOpeningStock.h"
#include "inventory/mdlPickSearch.h"
#include "inventory/mdlStockReservation.h"
#include "portal/mdlPartyAuth.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSHeldBill.h"
#include "pos/mdlPOSSale.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlLastPurchaseHint.h"
#include "purchasing/mdlRecentDocumentPickers.h"
#include "purchasing/mdlPurchase.h"
#include "purchasing/mdlOrderApproval.h"
#include "purchasing/mdlSupplierInvoice.h"
#include "reports/mdlProfitSharing.h"
#include "sales/mdlSales.h"
#include "villagecare/mdlVCCertificate.h"
#include <functional>

// Named, so its helpers share no name with the other files of a unity batch.
namespace tenant_guard {

// Far above the ids the inserts here hand out, so it names no row. The refusal loop also compares
// against it to label its trace.
constexpr int kNoRow = 987654;
// Returned by the helpers when a service went through. No refusal text equals it, so a service
// that lets a foreign id pass fails the comparison with "(done)" on one side.
const QString kDone = QStringLiteral("(done)");

// One row of each kind a service takes an id of.
struct TenantIds {
    int branch = 0;
    int product = 0;
    // One row serves as customer, supplier and plain party, which is why the same id is refused
    // with three different messages in kCases.
    int party = 0;
    int head = 0;
    int partyRole = 0;
    int terminal = 0;
    int order = 0;
    // The insert gives the line no TenantID. Whose it is can be told only through its order.
    int orderLine = 0;
    int grn = 0;
    int recurring = 0;
    int partner = 0;
    int family = 0;
    // Like the order line, a member belongs to a tenant only through its parent, here the family.
    int member = 0;
};

// Holds two sets of rows of the same shape. The session belongs to B, so an id from `a` exists and
// is complete, and only its tenant speaks against it.
class TenantGuardTest : public AdminFormTest {
protected:
    // The base set-up runs first, since the inherited tenant and branch are read below. Tenant A
    // must exist before its branch, and the branch before Fill writes rows that name it.
    void SetUp() override
    {
        AdminFormTest::SetUp();
        tenantA = AddTenant("TENANT_A");
        // The tag starts the names and numbers, giving "A PRODUCT", "A PARTY" and "A-PO". The list
        // test searches for these texts, so a changed tag or suffix would let its checks pass
        // without testing anything.
        a = Fill(tenantA, AddBranch(QStringLiteral("A BRANCH"), true, tenantA), QStringLiteral("A"));
        // The calls in kCases pass no tenant, so these are the rows that count as the session's
        // own.
        b = Fill(tenant, branch, QStringLiteral("B"));
        // With the rights in hand, a refusal for want of a right cannot take the place of the
        // guard's message, which the cases compare word for word. A new case whose service asks
        // for another right needs it added.
        Grant({QStringLiteral("SALESINVOICE_ADD"), QStringLiteral("PURCHASEORDER_ADD"),
               QStringLiteral("SUPPLIERINVOICE_ADD"), QStringLiteral("STOCK_EDIT"), QStringLiteral("GRN_ADD"),
               QStringLiteral("RECURRING_JOURNAL_SAVE"), QStringLiteral("RECURRING_JOURNAL_GENERATE"),
               QStringLiteral("PROFIT_PARTNER_DELETE"), mdlVCCertificate::kIssueKey});
        // The rights the services test beside the guard.
        Grant({QStringLiteral("JOURNAL_VOUCHER_CREATE"), QStringLiteral("INCOME_EXPENSE_CREATE"),
               QStringLiteral("POSSALE_ADD"), QStringLiteral("POSSALE_PAYMENT"), QStringLiteral("POSSALE_HOLD"),
               QStringLiteral("STOCK_TRANSFER"), QStringLiteral("STOCKTAKE_APPROVE"), QStringLiteral("SALESINVOICE_POST"),
               QStringLiteral("PARTYUSER_MANAGE")});
    }

    // The cart is a global outside the fixture and the database, so a line left by FillCart would
    // still be there for the next test.
    void TearDown() override
    {
        mdlPOS::ClearCart();
        AdminFormTest::TearDown();
    }

public:
    // Runs once for each tenant. Parents are inserted first because later rows bind the ids
    // returned by earlier ones: product and party before the order, the order before its line and
    // receipt, the family before its member.
    static TenantIds Fill(int tenantId, int branchId, const QString& tag)
    {
        TenantIds ids;
        ids.branch = branchId;
        ids.product = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, CostPrice, "
                             "IsActive) VALUES (?, ?, ?, 10, 4, 1)",
                             {tenantId, tag + QStringLiteral("-P"), tag + QStringLiteral(" PRODUCT")}, "ProductID");
        // Five on hand and none reserved leaves five available, worth 5 x 4 = 20. Cases that move
        // one unit of B's product therefore have enough of it.
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, "
             "QuantityAvailable, CostPrice, StockValue, IsActive) VALUES (?, ?, ?, 5, 0, 5, 4, 20, 1)",
             {tenantId, branchId, ids.product});
        ids.party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsActive) VALUES (?, ?, 1)",
                           {tenantId, tag + QStringLiteral(" PARTY")}, "PartyID");
        // A local, as no case hands in a group. It exists because the head has to name one.
        const int group = Insert("INSERT INTO tbl_AccountGroup (TenantID, GroupName, MainType, GroupType, IsActive) "
                                 "VALUES (?, 'EXPENSES', 'EXPENSE', 'EXPENSE', 1)",
                                 {tenantId}, "AccountGroupID");
        ids.head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountCode, AccountName, IsActive) "
                          "VALUES (?, ?, ?, ?, 1)",
                          {tenantId, group, tag + QStringLiteral("-H"), tag + QStringLiteral(" HEAD")}, "AccountHeadID");
        ids.partyRole = Insert("INSERT INTO tbl_PartyRole (TenantID, RoleName, IsActive) VALUES (?, 'CUSTOMER', 1)",
                               {tenantId}, "PartyRoleID");
        // Both tenants get the same number and name, so only the id and the TenantID tell the two
        // terminals apart.
        ids.terminal = Insert("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, TerminalName, IsActive) "
                              "VALUES (?, ?, 'T1', 'TILL', 1)",
                              {tenantId, branchId}, "TerminalID");
        ids.order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, SupplierID, Status) "
                           "VALUES (?, ?, ?, ?, 'APPROVED')",
                           {tenantId, branchId, tag + QStringLiteral("-PO"), ids.party}, "PurchaseOrderID");
        // Three are ordered and the receipt line cases receive one, which stays within the order.
        ids.orderLine = Insert("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, LineNumber, ProductID, "
                               "QuantityOrdered, UnitPrice) VALUES (?, 1, ?, 3, 4)",
                               {ids.order, ids.product}, "POLineID");
        ids.grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, PurchaseOrderID, SupplierID, "
                         "Status) VALUES (?, ?, ?, ?, ?, 'POSTED')",
                         {tenantId, branchId, tag + QStringLiteral("-GRN"), ids.order, ids.party}, "GRNID");
        // The 2099 date keeps this template out of GenerateDue for today. Otherwise it would turn
        // up beside the DUE template, and that case's expected text, which counts none posted,
        // would not match.
        ids.recurring = Insert("INSERT INTO tbl_RecurringJournal (TenantID, TemplateName, Frequency, NextDueDate, "
                               "PostedCount, IsActive) VALUES (?, 'RENT', 'MONTHLY', '2099-01-01', 0, 1)",
                               {tenantId}, "RecurringID");
        ids.partner = Insert("INSERT INTO tbl_ProfitPartner (TenantID, PartnerName, SharePercent, IsActive) "
                             "VALUES (?, 'PARTNER', 50, 1)",
                             {tenantId}, "PartnerID");
        ids.family = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, Status) "
                            "VALUES (?, ?, ?, 'ACTIVE')",
                            {tenantId, tag + QStringLiteral("-1"), tag + QStringLiteral(" FAMILY")}, "FamilyID");
        ids.member = Insert("INSERT INTO tbl_VC_Member (FamilyID, FullName, IsActive) VALUES (?, ?, 1)",
                            {ids.family, tag + QStringLiteral(" MEMBER")}, "MemberID");
        return ids;
    }

    // Every row of the tables the guarded services write, and the active rows of the two
    // that are switched off, over both tenants.
    static QList<int> Written()
    {
        // A table name cannot be bound as a parameter, so the loop puts these fixed literals into
        // the SQL text. A case for a service that writes another table needs that table added, or
        // a write there goes unnoticed. The counts have no tenant filter, so a row written for A
        // shows as well.
        static const char* const tables[] = {
            "tbl_Stock", "tbl_StockLedger", "tbl_StockReservation", "tbl_SalesInvoice", "tbl_SalesInvoiceLine",
            "tbl_PurchaseOrder", "tbl_PurchaseOrderLine", "tbl_GoodsReceiptNoteLine", "tbl_SupplierInvoice",
            "tbl_SupplierInvoiceLine", "tbl_Voucher", "tbl_VoucherDetail", "tbl_Ledger", "tbl_RecurringJournal",
            "tbl_RecurringJournalDetail", "tbl_POSTransaction", "tbl_POSHoldBill", "tbl_VC_Certificate",
            "tbl_PartyUser", "tbl_OpeningStockBatch", "tbl_OpeningStockLine", "tbl_AuditLog"};
        // Filled in the same order each time, so two snapshots compare place by place and the
        // index of a differing entry leads to its table.
        QList<int> counts;
        for (const char* table : tables)
            counts << Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)).toLatin1().constData());
        // These three see changes that leave the row counts alone. Switching off a template
        // updates it in place: COUNT(*) stays as it was while the active count falls by one. A
        // changed quantity moves the stock sum, to which Fill adds 5 + 5 = 10.
        counts << Count("SELECT COUNT(*) FROM tbl_RecurringJournal WHERE IsActive = 1")
               << Count("SELECT COUNT(*) FROM tbl_ProfitPartner WHERE IsActive = 1")
               << Count("SELECT COALESCE(SUM(QuantityOnHand), 0) FROM tbl_Stock");
        return counts;
    }

    // What a service that shows its refusal answered: the box's text, or (done).
    QString Shown(bool done) const { return done ? kDone : msgs.texts.value(msgs.texts.size() - 1); }
    // For services that hand their message back through a pointer. It needs no fixture, so lambdas
    // can call it as T::Told, while Shown reads msgs and needs the instance.
    static QString Told(bool done, const QString& message) { return done ? kDone : message; }

    // Kept after SetUp because two tests ask the guard about tenant A by number while the session
    // stays B's.
    int tenantA = 0;
    TenantIds a; // tenant A's rows
    TenantIds b; // the signed-in tenant's
};

// One refusal to check. It is tried with A's id and with kNoRow, and both must give the same text,
// so the answer does not tell a foreign row from no row.
struct GuardCase {
    const char* service;
    // A pointer to a member and not an id, because kCases is built before any fixture has inserted
    // rows. With &I::product, a.*foreign reads a.product once SetUp has filled it.
    int TenantIds::*foreign;  // the id of tenant A handed in, else kNoRow
    QString refusal;
    // The int is the foreign id, or what prepare returned when the case has that step. The result
    // is kDone or the refusal text.
    std::function<QString(TenantGuardTest&, int id)> call;
    // Rows of B the call stands on, made before the count (e.g. B's draft naming the id).
    std::function<int(TenantGuardTest&, int id)> prepare = {};
};

// Quantities as well as money are Currency in many of these calls, so Q(1) can be one unit of
// stock and Q(10) a price.
Currency Q(int units)
{
    return Currency::FromUnits(units);
}

// In order apart from the ids passed in: one line of 1 x 10 = 10, with totals of 10 to match. Each
// caller varies one id and passes B's own for the other, so the message must be about the varied
// one.
mdlSalesDocument::SalesDocument SalesDoc(int customer, int product)
{
    mdlSalesDocument::SalesDocument doc;
    doc.customerId = customer;
    doc.invoiceDate = QDate::currentDate();
    doc.dueDate = doc.invoiceDate;
    mdlSalesDocument::SalesLine line;
    line.productId = product;
    line.quantity = Q(1);
    line.price = Q(10);
    line.lineTotal = Q(10);
    doc.lines = {line};
    doc.totals.subTotal = doc.totals.total = Q(10);
    return doc;
}

mdlPurchase::PurchaseOrder Order(int supplier, int product)
{
    mdlPurchase::PurchaseOrder order;
    order.supplierID = supplier;
    order.poDate = QDate::currentDate();
    // The module's own ComputePOLine works out the amounts for two units at 4, so the line agrees
    // with the module's arithmetic.
    order.lines = {mdlPurchase::ComputePOLine(product, QStringLiteral("P"), QStringLiteral("P"), 2, Q(4), 0, 0)};
    return order;
}

mdlSupplierInvoice::Invoice SupplierBill(int supplier, int grn, int product)
{
    mdlSupplierInvoice::Invoice invoice;
    invoice.supplierID = supplier;
    invoice.grnID = grn;
    // This struct holds its dates as ISO text, unlike the QDate fields of the sales document and
    // the purchase order.
    invoice.invoiceDate = invoice.dueDate = QDate::currentDate().toString(Qt::ISODate);
    invoice.lines = {mdlSupplierInvoice::ComputeLine(product, QStringLiteral("P"), QStringLiteral("EA"), Q(3), Q(3),
                                                     Q(4), Currency())};
    return invoice;
}

// Brings services that answer with a Result to the same kDone-or-message form as the others.
QString BookResult(const mdlBookResult::Result& r)
{
    return r.IsDone() ? kDone : r.message;
}

QString Voucher(int debitHead, int creditHead, int party = 0)
{
    QString error;
    const int id = mdlVoucher::SaveJournalVoucher(QDateTime::currentDateTime(), {}, QStringLiteral("JV"),
                                                  {{debitHead, party, Q(10), Currency(), {}},
                                                   {creditHead, 0, Currency(), Q(10), {}}},
                                                  &error);
    return id > 0 ? kDone : error;
}

// Family and member are passed separately, so a foreign member can be tried with B's own family
// and a foreign family with B's own member.
QString Certificate(int family, int member)
{
    mdlVCCertificate::NewCertificate cert;
    cert.certType = QStringLiteral("CHARACTER");
    cert.familyId = family;
    cert.memberId = member;
    QString message;
    return mdlVCCertificate::IssueCertificate(cert, {}, &message) > 0 ? kDone : message;
}

// Replaces the whole cart, so repeated calls still leave one line of 1 x 10, which the CASH tender
// of 10 in the sale cases covers exactly.
void FillCart()
{
    POSCartLine line;
    line.Quantity = 1;
    line.UnitPrice = line.LineAmount = Q(10);
    mdlPOS::gPOSCart = {line};
}

// These stand above kCases because globals of one source file are initialised from top to bottom,
// and kCases copies them and appends kHead to a prefix while it is being built.
const QString kProduct = QStringLiteral("Product not found");
const QString kBranch = QStringLiteral("Branch not found");
const QString kCustomer = QStringLiteral("Customer not found");
const QString kSupplier = QStringLiteral("Supplier not found");
const QString kHead = QStringLiteral("Account head not found");

using T = TenantGuardTest;
using I = TenantIds;

// Each entry puts the varied id in one place and B's rows in the other checked ones, so the
// expected message can belong to that id alone. The entries share one database within the test and
// rely on the earlier ones having written nothing but their prepared rows.
const GuardCase kCases[] = {
    {"StockIn product", &I::product, kProduct,
     [](T& t, int id) { return t.Shown(mdlInventory::StockIn(id, Q(1), Q(4), "MANUAL_IN", 0, "X", t.b.branch)); }},
    {"StockIn branch", &I::branch, kBranch,
     [](T& t, int id) { return t.Shown(mdlInventory::StockIn(t.b.product, Q(1), Q(4), "MANUAL_IN", 0, "X", id)); }},
    {"StockOut product", &I::product, kProduct,
     [](T& t, int id) { return t.Shown(mdlInventory::StockOut(id, Q(1), "MANUAL_OUT", 0, "X", t.b.branch)); }},
    {"TransferStock to a foreign branch", &I::branch, kBranch,
     [](T& t, int id) { return t.Shown(mdlInventory::TransferStock(t.b.product, Q(1), t.b.branch, id, "X")); }},
    {"TransferStock from a foreign branch", &I::branch, kBranch,
     [](T& t, int id) { return t.Shown(mdlInventory::TransferStock(t.b.product, Q(1), id, t.b.branch, "X")); }},
    {"AdjustStock product", &I::product, kProduct,
     [](T& t, int id) { return t.Shown(mdlInventory::AdjustStock(id, Q(1), "Count", t.b.branch)); }},
    {"ReserveStock product", &I::product, kProduct,
     [](T& t, int id) {
         // ReserveStock answers with an id, and the comparison turns it into the flag Shown takes.
         return t.Shown(mdlStockReservation::ReserveStock(id, t.b.branch, Q(1), "QUOTATION", 1) > 0);
     }},
    {"ReserveStock branch", &I::branch, kBranch,
     [](T& t, int id) {
         return t.Shown(mdlStockReservation::ReserveStock(t.b.product, id, Q(1), "QUOTATION", 1) > 0);
     }},
    {"Opening stock branch", &I::branch, kBranch,
     [](T& t, int id) {
         mdlOpeningStock::Batch batch{0, id, mdlOpeningStock::kDraft, {{t.b.product, {}, {}, Q(1), Q(4)}}};
         QString message;
         return T::Told(mdlOpeningStock::SaveDraft(&batch, &message), message);
     }},
    {"Opening stock product", &I::product, kProduct,
     [](T& t, int id) {
         // The branch is B's own and the foreign id sits in the single line, so the check has to
         // reach into the lines.
         mdlOpeningStock::Batch batch{0, t.b.branch, mdlOpeningStock::kDraft, {{id, {}, {}, Q(1), Q(4)}}};
         QString message;
         return T::Told(mdlOpeningStock::SaveDraft(&batch, &message), message);
     }},
    {"SaveSalesDocument customer", &I::party, kCustomer,
     [](T& t, int id) {
         // The callback answers false to whatever it is asked and writes no text, so the expected
         // message has to come from SaveSalesDocument itself.
         return t.Shown(mdlSales::SaveSalesDocument(SalesDoc(id, t.b.product), [](const QString&, QString*) {
                            return false;
                        }) > 0);
     }},
    {"SaveSalesDocument line product", &I::product, kProduct,
     [](T& t, int id) {
         return t.Shown(mdlSales::SaveSalesDocument(SalesDoc(t.b.party, id), [](const QString&, QString*) {
                            return false;
                        }) > 0);
     }},
    {"PostSalesInvoice customer", &I::party, kCustomer,
     [](T& t, int invoice) { return t.Shown(mdlSales::PostSalesInvoice(invoice)); },
     [](T& t, int id) {
         // Written with SQL because SaveSalesDocument refuses such a customer. The returned
         // invoice id becomes the argument of call, so posting is given B's own draft and must
         // find the foreign customer inside it.
         return T::Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceType, CustomerID, "
                          "Status, SubTotal, Total, GrandTotal) VALUES (?, ?, 'INV-X', 'TAX', ?, 'DRAFT', 10, 10, 10)",
                          {t.tenant, t.b.branch, id}, "InvoiceID");
     }},
    // With a line, the customer is checked beside the line's product.
    {"PostSalesInvoice customer of an invoice with a line", &I::party, kCustomer,
     [](T& t, int invoice) { return t.Shown(mdlSales::PostSalesInvoice(invoice)); },
     [](T& t, int id) {
         const int invoice = T::Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceType, "
                                       "CustomerID, Status, SubTotal, Total, GrandTotal) "
                                       "VALUES (?, ?, 'INV-Y', 'TAX', ?, 'DRAFT', 10, 10, 10)",
                                       {t.tenant, t.b.branch, id}, "InvoiceID");
         // B's own product at 1 x 10, matching the header's 10, so the customer is the one bad id
         // in the draft.
         T::Insert("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount, "
                   "LineTotal) VALUES (?, 1, ?, 1, 10, 10, 10)",
                   {invoice, t.b.product}, "InvoiceLineID");
         // The invoice and not the line, since PostSalesInvoice takes the invoice id.
         return invoice;
     }},
    {"SaveOrder supplier", &I::party, kSupplier,
     [](T& t, int id) {
         QString message;
         return T::Told(mdlPurchase::SaveOrder(Order(id, t.b.product), std::nullopt, &message) > 0, message);
     }},
    {"SaveOrder line product", &I::product, kProduct,
     [](T& t, int id) {
         QString message;
         return T::Told(mdlPurchase::SaveOrder(Order(t.b.party, id), std::nullopt, &message) > 0, message);
     }},
    {"GRN line order line", &I::orderLine, QStringLiteral("Purchase order line not found"),
     [](T& t, int id) {
         QString error;
         return T::Told(mdlGoodsReceipt::AddGRNLine(t.b.grn, id, t.b.product, 1, 1, 0, {}, {}, {}, {}, &error) > 0,
                        error);
     }},
    {"GRN line of a foreign note", &I::grn, QStringLiteral("GRN not found"),
     [](T& t, int id) {
         // The order line and product are B's and the note is not. If this went through, a line
         // would be added to A's receipt.
         QString error;
         return T::Told(mdlGoodsReceipt::AddGRNLine(id, t.b.orderLine, t.b.product, 1, 1, 0, {}, {}, {}, {}, &error)
                            > 0,
                        error);
     }},
    {"GRN line product", &I::product, kProduct,
     [](T& t, int id) {
         QString error;
         return T::Told(mdlGoodsReceipt::AddGRNLine(t.b.grn, t.b.orderLine, id, 1, 1, 0, {}, {}, {}, {}, &error) > 0,
                        error);
     }},
    {"Supplier invoice supplier", &I::party, kSupplier,
     [](T& t, int id) {
         mdlSupplierInvoice::Invoice bill = SupplierBill(id, t.b.grn, t.b.product);
         QString message;
         return T::Told(mdlSupplierInvoice::SaveInvoice(&bill, &message), message);
     }},
    {"Supplier invoice GRN", &I::grn, QStringLiteral("GRN not found"),
     [](T& t, int id) {
         mdlSupplierInvoice::Invoice bill = SupplierBill(t.b.party, id, t.b.product);
         QString message;
         return T::Told(mdlSupplierInvoice::SaveInvoice(&bill, &message), message);
     }},
    {"SaveJournalVoucher head", &I::head, QStringLiteral("Line 1: ") + kHead,
     [](T& t, int id) { return Voucher(id, t.b.head); }},
    {"SaveJournalVoucher party", &I::party, QStringLiteral("Line 1: Party not found"),
     [](T& t, int id) { return Voucher(t.b.head, t.b.head, id); }},
    {"SaveIncomeExpense category", &I::head, QStringLiteral("Line 1: ") + kHead,
     [](T& t, int id) {
         QString error;
         return T::Told(mdlVoucher::SaveIncomeExpense(mdlVoucher::kExpense, QDateTime::currentDateTime(), id, t.b.head,
                                                      Q(10), {}, QStringLiteral("X"), &error)
                            > 0,
                        error);
     }},
    {"Recurring SaveTemplate head", &I::head, kHead,
     [](T& t, int id) {
         // Both sides are 10, so the template balances, and the foreign head is on the second
         // side. Here the expected text has no line prefix.
         return BookResult(mdlRecurringJournal::SaveTemplate(
             {QStringLiteral("RENT"), QStringLiteral("MONTHLY"), QDate::currentDate(), {}, t.b.head, Q(10), id, Q(10)}));
     }},
    {"Recurring GenerateDue head", &I::head,
     mdlRecurringJournal::PostedText(0) + QStringLiteral("\n\nNot posted:\nDUE (due 01/01/2020): ") + kHead,
     [](T&, int) { return BookResult(mdlRecurringJournal::GenerateDue(QDate::currentDate())); },
     [](T& t, int id) {
         // A refused template waits for the next run: only this case's own is due.
         T::Exec("DELETE FROM tbl_RecurringJournalDetail WHERE RecurringID IN "
                 "(SELECT RecurringID FROM tbl_RecurringJournal WHERE TemplateName = 'DUE')");
         // The template goes after its detail rows because the delete above finds those through
         // the template's name. With the template gone first, that subquery would match nothing.
         T::Exec("DELETE FROM tbl_RecurringJournal WHERE TemplateName = 'DUE'");
         // A date in the past makes the template due today, and it reappears as "due 01/01/2020"
         // in the expected message.
         const int due = T::Insert("INSERT INTO tbl_RecurringJournal (TenantID, TemplateName, Frequency, NextDueDate, "
                                   "PostedCount, IsActive) VALUES (?, 'DUE', 'MONTHLY', '2020-01-01', 0, 1)",
                                   {t.tenant}, "RecurringID");
         // B's head on the debit and the foreign one on the credit, 10 each. Inserted directly, as
         // SaveTemplate refuses this head.
         T::Exec("INSERT INTO tbl_RecurringJournalDetail (RecurringID, AccountHeadID, Debit, Credit) VALUES "
                 "(?, ?, 10, 0), (?, ?, 0, 10)",
                 {due, t.b.head, due, id});
         // GenerateDue takes a date and no template, so call ignores this value.
         return due;
     }},
    {"Recurring DeactivateTemplate", &I::recurring, QStringLiteral("Recurring journal not found"),
     [](T&, int id) { return BookResult(mdlRecurringJournal::DeactivateTemplate(id)); }},
    {"DeletePartner", &I::partner, QStringLiteral("Partner not found"),
     [](T&, int id) { return BookResult(mdlProfitSharing::DeletePartner(id)); }},
    {"POS CompleteTransaction terminal", &I::terminal, QStringLiteral("Terminal not found"),
     [](T& t, int id) {
         // Filled on each pass, because the loop empties the cart after each call.
         FillCart();
         return t.Shown(mdlPOSSale::CompleteTransaction(id, 0, {{QStringLiteral("CASH"), Q(10)}}) > 0);
     }},
    {"POS CompleteTransaction customer", &I::party, kCustomer,
     [](T& t, int id) {
         FillCart();
         return t.Shown(mdlPOSSale::CompleteTransaction(t.b.terminal, id, {{QStringLiteral("CASH"), Q(10)}}) > 0);
     }},
    {"POS HoldBill terminal", &I::terminal, QStringLiteral("Terminal not found"),
     [](T& t, int id) {
         FillCart();
         return t.Shown(mdlPOSHeldBill::HoldBill(id, {}) > 0);
     }},
    {"IssueCertificate family", &I::family, QStringLiteral("Family not found."),
     [](T& t, int id) { return Certificate(id, t.b.member); }},
    {"IssueCertificate member", &I::member, QStringLiteral("Member not found."),
     [](T& t, int id) { return Certificate(t.b.family, id); }},
    {"CreateLogin party", &I::party, QStringLiteral("Party not found"),
     [](T&, int id) {
         // Both login cases use one user name on both passes. It stays free because no pass may
         // leave a row in tbl_PartyUser, which Written counts.
         QString message;
         return T::Told(mdlPartyUser::CreateLogin(id, QStringLiteral("visitor"), QStringLiteral("Secret#123"), 0, false, &message)
                            > 0,
                        message);
     }},
    {"CreateLogin role", &I::partyRole, QStringLiteral("Party role not found"),
     [](T& t, int id) {
         QString message;
         return T::Told(mdlPartyUser::CreateLogin(t.b.party, QStringLiteral("visitor"), QStringLiteral("Secret#123"), id, false, &message)
                            > 0,
                        message);
     }},
};

// The steps must keep this order: prepare, snapshot, clear the messages, call, compare. The text
// shows that the service refused for the right reason, the snapshot that no row was added, an
// audit row included. EXPECT lets the remaining cases run after a failure.
TEST_F(TenantGuardTest, ServicesRefuseIdsOfAnotherTenantOrOfNoRowAndWriteNothing)
{
    for (const GuardCase& c : kCases) {
        for (const int id : {a.*c.foreign, kNoRow}) {
            SCOPED_TRACE(std::string(c.service) + (id == kNoRow ? " / no row" : " / tenant A"));
            // With a prepare step the service gets the id of the prepared row, such as the draft
            // invoice, and not the foreign id itself.
            const int argument = c.prepare ? c.prepare(*this, id) : id;
            // Taken after prepare, or the rows it inserts would look like the service's writes.
            const QList<int> before = Written();
            // Shown reads the last box. On the emptied list a service that shows none yields
            // value(-1), an empty string, which matches no refusal; without the clear it could
            // pick up the previous case's text and pass.
            msgs.Clear();
            EXPECT_EQ(c.call(*this, argument).toStdString(), c.refusal.toStdString());
            EXPECT_EQ(Written(), before);
            mdlPOS::ClearCart();
        }
    }
}

TEST_F(TenantGuardTest, GuardAnswersForTheTenantAndInThePortalForTheParty)
{
    using db::TenantRow;
    // PurchaseOrderLine and VCMember are the two whose inserts in Fill name no tenant, so for them
    // the guard has to go by the parent row.
    const std::pair<TenantRow, int TenantIds::*> tables[] = {
        {TenantRow::Product, &I::product},     {TenantRow::Branch, &I::branch},
        {TenantRow::Party, &I::party},         {TenantRow::AccountHead, &I::head},
        {TenantRow::PartyRole, &I::partyRole}, {TenantRow::PosTerminal, &I::terminal},
        {TenantRow::PurchaseOrderLine, &I::orderLine}, {TenantRow::GoodsReceipt, &I::grn},
        {TenantRow::RecurringJournal, &I::recurring}, {TenantRow::ProfitPartner, &I::partner},
        {TenantRow::VCFamily, &I::family},     {TenantRow::VCMember, &I::member}};
    for (const auto& [table, field] : tables) {
        SCOPED_TRACE(db::TenantRowNotFound(table).toStdString());
        EXPECT_TRUE(db::IsTenantRow(table, b.*field));
        EXPECT_FALSE(db::IsTenantRow(table, a.*field));
        EXPECT_FALSE(db::IsTenantRow(table, kNoRow));
        // A plain zero is refused too. A caller for whom zero means none given says so with
        // OptionalRow, as the next test does.
        EXPECT_FALSE(db::IsTenantRow(table, 0));
        // With the tenant passed explicitly A's row is accepted, so the false answer above is due
        // to the session's tenant and not to the row.
        EXPECT_TRUE(db::IsTenantRow(gConn, tenantA, table, a.*field));
    }
    // A party signed in to the portal owns its own party row only.
    const int other = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsActive) VALUES (?, 'OTHER', 1)", {tenant},
                             "PartyID");
    // Set after the loop, so the answers above are given without the party scope. `other` is a row
    // of tenant B as well, so only the party can be the reason to refuse it.
    gLoginScope = QStringLiteral("PARTY");
    gPartyID = b.party;
    EXPECT_TRUE(db::IsTenantRow(TenantRow::Party, b.party));
    EXPECT_FALSE(db::IsTenantRow(TenantRow::Party, other));
    // The scope narrows the party table; a product of the tenant still counts as the session's.
    EXPECT_TRUE(db::IsTenantRow(TenantRow::Product, b.product));
}

// A document's ids go to the guard together: one statement whatever their number and tables,
// refused at the first, in the order given, that is not the tenant's.
TEST_F(TenantGuardTest, ASetOfIdsIsCheckedInOneStatementAndRefusedAtItsFirstForeignId)
{
    using db::RowId;
    using db::RowsOf;
    using db::TenantRow;
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    // Five ids over four tables, with one product given twice and an optional party left at zero.
    // None is foreign, so the answer is empty.
    const QString mine = db::ForeignRowRefusal(RowsOf(TenantRow::Product, {b.product, b.product})
                                               + RowsOf(TenantRow::VCMember, {b.member})
                                               + QList<RowId>{{TenantRow::Branch, b.branch},
                                                              db::OptionalRow(TenantRow::Party, 0)});
    // Detached before the checks below send more statements and before the vector goes out of
    // scope, as the connection holds a pointer to it.
    gConn.SetTrace(nullptr);
    EXPECT_EQ(mine, QString());
    EXPECT_EQ(trace.size(), 1u);
    struct Case {
        QList<RowId> rows;
        QString refusal;
    };
    // The first three put a good product ahead of a foreign, an unknown and a zero id, so the
    // check must go past the first. Where branch and product are both foreign, the branch is named
    // because it was given first.
    const Case cases[] = {
        {RowsOf(TenantRow::Product, {b.product, a.product}), QStringLiteral("Product not found")},
        {RowsOf(TenantRow::Product, {b.product, kNoRow}), QStringLiteral("Product not found")},
        {RowsOf(TenantRow::Product, {b.product, 0}), QStringLiteral("Product not found")},
        {RowsOf(TenantRow::Product, {b.product}) + RowsOf(TenantRow::Branch, {a.branch}),
         QStringLiteral("Branch not found")},
        {RowsOf(TenantRow::Branch, {a.branch}) + RowsOf(TenantRow::Product, {a.product}),
         QStringLiteral("Branch not found")},
        {RowsOf(TenantRow::VCMember, {b.member, a.member}), QStringLiteral("Member not found.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::ForeignRowRefusal(c.rows), c.refusal);
    EXPECT_EQ(db::ForeignRowRefusal(gConn, tenantA, RowsOf(TenantRow::Product, {a.product})
                                                        + RowsOf(TenantRow::Branch, {a.branch})),
              QString());
}

// The rows are inserted directly because the services refuse them. B's own documents must still
// open, with A's names left out. The size and own-name checks matter as much as noneOfA, which a
// loader returning nothing would satisfy.
TEST_F(TenantGuardTest, ListsAndLoadersShowNothingOfAnotherTenant)
{
    // B's documents naming A's supplier and product, as written before the services refused them.
    const int order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, SupplierID, Status, PODate) "
                             "VALUES (?, ?, 'B-PO-X', ?, 'APPROVED', '2030-01-01')",
                             {tenant, b.branch, a.party}, "PurchaseOrderID");
    const int line = Insert("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, LineNumber, ProductID, "
                            "QuantityOrdered, UnitPrice) VALUES (?, 1, ?, 2, 4)",
                            {order, a.product}, "POLineID");
    // B's own product on an order from A's supplier. It lets the loader show one name it must
    // fill, and gives this product a purchase from a foreign supplier for the hint check below.
    Exec("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, LineNumber, ProductID, QuantityOrdered, UnitPrice) "
         "VALUES (?, 2, ?, 2, 4)",
         {order, b.product});
    // Two foreign names on one row: the supplier, and a requester who is a user of tenant A.
    Insert("INSERT INTO tbl_PurchaseOrder (TenantID, PONo, SupplierID, Status, RequestedBy) "
           "VALUES (?, 'B-PO-WAIT', ?, 'PENDING_APPROVAL', ?)",
           {tenant, a.party, AddUser(QStringLiteral("A CLERK"), AddRole(QStringLiteral("A ROLE"), tenantA), tenantA)},
           "PurchaseOrderID");
    // Names A's order as well as A's supplier, so the loader has an order number to withhold too.
    const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, PurchaseOrderID, SupplierID, "
                           "Status) VALUES (?, ?, 'B-GRN-X', ?, ?, 'POSTED')",
                           {tenant, b.branch, a.order, a.party}, "GRNID");
    Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, ProductID, QuantityReceived, QuantityAccepted) "
         "VALUES (?, ?, ?, 1, 1)",
         {grn, line, a.product});
    // A's stock row on B's product.
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, QuantityAvailable, "
         "CostPrice, StockValue, IsActive) VALUES (?, ?, ?, 100, 0, 100, 4, 400, 1)",
         {tenantA, a.branch, b.product});

    // Looks for the names given to A's rows, not for A's document numbers, which are checked
    // separately below.
    const auto noneOfA = [](const QString& text) {
        EXPECT_FALSE(text.contains(QLatin1String("A PARTY")) || text.contains(QLatin1String("A PRODUCT"))
                     || text.contains(QLatin1String("A CLERK")))
            << text.toStdString();
    };
    QString message;
    mdlPurchase::PurchaseOrder loaded;
    ASSERT_TRUE(mdlPurchase::LoadPO(order, &loaded, &message)) << message.toStdString();
    noneOfA(loaded.supplierName);
    // A foreign product must cost the line its name, not its place. The size is asserted before
    // the lines are indexed.
    ASSERT_EQ(loaded.lines.size(), 2);
    noneOfA(loaded.lines[0].name);
    EXPECT_EQ(loaded.lines[1].name, QStringLiteral("B PRODUCT"));
    mdlGoodsReceipt::GoodsReceipt proposed;
    ASSERT_TRUE(mdlGoodsReceipt::LoadFromPO(order, &proposed, &message)) << message.toStdString();
    noneOfA(proposed.supplierName);
    for (const mdlGoodsReceipt::ReceiptLine& proposedLine : proposed.lines)
        noneOfA(proposedLine.name);
    // A null result and an empty one both stop here, since without a row the name check would have
    // nothing to look at.
    auto waiting = mdlOrderApproval::GetPOsPendingApproval();
    ASSERT_TRUE(waiting && !waiting->Eof());
    noneOfA(waiting->Text(QStringLiteral("SupplierName")) + waiting->Text(QStringLiteral("RequestedByName")));
    noneOfA(mdlLastPurchaseHint::GetLastPurchaseHint(b.product, 0));

    mdlGoodsReceipt::GoodsReceipt receipt;
    ASSERT_TRUE(mdlGoodsReceipt::LoadGRN(grn, &receipt, &message)) << message.toStdString();
    noneOfA(receipt.supplierName);
    // The receipt names a.order, whose number is "A-PO". noneOfA does not search for that text.
    EXPECT_TRUE(receipt.poNo.isEmpty()) << receipt.poNo.toStdString();
    ASSERT_EQ(receipt.lines.size(), 1);
    noneOfA(receipt.lines[0].name);

    // The pickers get it as their output, but it is not read; what counts is the prompt text
    // recorded in msgs.
    QString number;
    mdlRecentDocumentPickers::PickPendingPurchaseOrder(0, &number);
    mdlRecentDocumentPickers::PickPendingGrn(0, &number);
    ASSERT_EQ(msgs.prompts.size(), 2);
    noneOfA(msgs.prompts.join(QLatin1Char('\n')));
    EXPECT_FALSE(msgs.prompts.join(QLatin1Char('\n')).contains(QLatin1String("A-PO")));

    // "PRODUCT" occurs in the names of both tenants, so a single hit shows that the search keeps
    // to the session's tenant.
    const QList<mdlPickSearch::ProductRow> found = mdlPickSearch::FindProducts(QStringLiteral("PRODUCT"), {});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].name, QStringLiteral("B PRODUCT"));
    // Fill gave B five, and the row added above gives A 100 of the same product. A sum that
    // ignored the tenant would show 105.
    EXPECT_EQ(found[0].stock, Q(5));
}

} // namespace tenant_guard
