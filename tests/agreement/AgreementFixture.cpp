/*
 * Builds the shared ground for the agreement tests: one customer and one supplier with ledger
 * heads of their own, cash and cheque methods, and helpers that push documents through the sales,
 * receipt and purchasing services. The ids made in SetUp are the state that the helpers read.
 * Purchasing runs as a chain, where the id from ReceiveGoods goes into BillReceipt. HeadBalance
 * and GroupTypeNet then sum tbl_Ledger directly with SQL, so a report's figure can be held against
 * one that did not pass through the report's code.
 */
#include "AgreementFixture.h"
#include "SalesRows.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlPurchase.h"
#include "receipts/mdlReceipt.h"
#include "sales/mdlSales.h"
#include "schema/mdlSeedBookKeys.h"

void AgreementTest::SetUp()
{
    LedgerTest::SetUp();
    Grant({"SALESINVOICE_VIEW", "SALESINVOICE_ADD", "SALESINVOICE_EDIT", "SALESINVOICE_POST", "SALESINVOICE_VOID",
           "CREDITNOTE_ADD", "PRODUCT_VIEW", "PARTY_VIEW", "PURCHASEORDER_VIEW", "PURCHASEORDER_ADD",
           "PURCHASEORDER_EDIT", "PURCHASEORDER_APPROVE", "GRN_VIEW", "GRN_ADD", "GRN_POST", "SUPPLIERINVOICE_VIEW",
           "SUPPLIERINVOICE_ADD", "SUPPLIERINVOICE_POST", "RECEIPT_ADD", "RECEIPT_VIEW", "PAYMENT_ADD",
           "CHEQUE_VIEW", "CHEQUE_EDIT", "ASSET_VIEW", "ASSET_EDIT", "ASSET_DEPRECIATE"});
    Grant({mdlSeedBookKeys::kChequeDeposit, mdlSeedBookKeys::kChequeClear, mdlSeedBookKeys::kChequeReturn});
    // Each head is added before the party or method that uses it, because its id is passed on to
    // AddParty or AddMethod.
    customerHead = AddHead(QStringLiteral("CUSTOMER ONE"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
    customer = AddParty(QStringLiteral("CUSTOMER ONE"), customerHead);
    supplierHead = AddHead(QStringLiteral("SUPPLIER ONE"), GroupId(QStringLiteral("PARTY PAYABLE")));
    supplier = AddParty(QStringLiteral("SUPPLIER ONE"), supplierHead);
    // AddParty takes no party kind, so the supplier's role is set here by hand: the customer flag
    // goes off and the supplier flag on.
    Exec("UPDATE tbl_Party SET IsCustomer = 0, IsSupplier = 1 WHERE PartyID = ?", {supplier});
    cashHead = AddHead(QStringLiteral("TILL CASH"), GroupId(QStringLiteral("Cash & Bank")));
    chequeHead = AddHead(QStringLiteral("Cheques in Hand"), GroupId(QStringLiteral("Cash & Bank")));
    cash = AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"), cashHead);
    cheque = AddMethod(QStringLiteral("Cheque"), QStringLiteral("CHEQUE"), chequeHead);
}

int AgreementTest::AddProduct(const char* code, const char* price, const char* onHand, const char* cost)
{
    return SalesRows::AddStockedProduct(tenant, branch, code, price, onHand, cost, "0");
}

mdlSalesDocument::SalesLine AgreementTest::Line(int product, const char* qty, const char* price, const char* disc,
                                                const char* tax) const
{
    return SalesRows::ComputedLine(product, qty, price, disc, tax);
}

int AgreementTest::PostInvoice(const QList<mdlSalesDocument::SalesLine>& lines, const QDate& day, int customerId)
{
    mdlSalesDocument::SalesDocument doc;
    // A customerId of 0 stands for the fixture's own customer.
    doc.customerId = customerId ? customerId : customer;
    doc.invoiceType = mdlSalesDocument::kTax;
    doc.typedNumber = QStringLiteral("AUTO");
    doc.invoiceDate = day;
    doc.dueDate = day.addDays(30);
    for (const auto& line : lines)
        mdlSalesDocument::AppendLine(doc.lines, line);
    // Totals are computed from doc.lines, so this has to follow the loop that appends them.
    doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId);
    // The callback answers false to whatever the service asks and leaves its QString pointer
    // untouched. The checks below are EXPECT, not ASSERT, since a fatal assertion cannot be used
    // in a function that returns a value; a failed save therefore still goes on to the posting
    // call.
    const int id = mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
    EXPECT_GT(id, 0);
    EXPECT_TRUE(mdlSales::PostSalesInvoice(id));
    return id;
}

int AgreementTest::Receive(const Currency& amount, const QDate& day, int invoice, const QString& chequeNo)
{
    // The cheque number alone picks the method: empty means cash with no details, anything else
    // means cheque with its number and bank attached.
    mdlPaymentLine::PaymentLine line{.methodId = chequeNo.isEmpty() ? cash : cheque, .amount = amount};
    if (!chequeNo.isEmpty())
        line.details = {{QStringLiteral("CHEQUE_NO"), chequeNo},
                        {QStringLiteral("BANK_NAME"), QStringLiteral("City Bank")}};
    // The party is fixed to the fixture's customer, so an invoice passed in should be one posted
    // for that customer.
    mdlReceipt::Header header{.date = QDateTime(day, QTime(10, 0)), .partyId = customer};
    if (invoice > 0) {
        header.referenceType = mdlSales::kDocKind;
        header.referenceId = invoice;
    }
    const int id = mdlReceipt::SaveReceipt(header, {line});
    EXPECT_GT(id, 0);
    // The invoice's paid amount is raised as a step of its own after the receipt is saved; a
    // receipt without an invoice has nothing to raise.
    if (invoice > 0) {
        EXPECT_TRUE(SalesRows::RaisePaid(invoice, amount));
    }
    return id;
}

int AgreementTest::ReceiveGoods(int product, int quantity, const char* price, double discountPercent, double taxRate,
                                const QDate& day)
{
    mdlPurchase::PurchaseOrder order;
    order.supplierID = supplier;
    order.poDate = day;
    order.requiredDate = day;
    order.lines << mdlPurchase::ComputePOLine(product, {}, {}, quantity, Q(price), discountPercent, taxRate);
    const int orderId = mdlPurchase::SaveOrder(order, std::nullopt, &message);
    EXPECT_GT(orderId, 0) << message.toStdString();
    // The order goes through approval before the receipt is loaded from it. All these calls share
    // the message member, so each failure text has to be printed at its own check.
    EXPECT_TRUE(mdlPurchase::ApprovePurchaseOrder(orderId, &message)) << message.toStdString();
    mdlGoodsReceipt::GoodsReceipt receipt;
    EXPECT_TRUE(mdlGoodsReceipt::LoadFromPO(orderId, &receipt, &message));
    // The date is set after LoadFromPO, which fills the same receipt object.
    receipt.receiptDate = day;
    const int grn = mdlGoodsReceipt::SaveGRN(receipt, std::nullopt, &message);
    EXPECT_GT(grn, 0) << message.toStdString();
    EXPECT_TRUE(mdlGoodsReceiptPost::PostGRN(grn, &message)) << message.toStdString();
    return grn;
}

mdlSupplierInvoice::Invoice AgreementTest::BillReceipt(int grn, const QDate& day)
{
    // The bill number is derived from the receipt id, so receipt 5 gives B-5 and two receipts
    // never share a number.
    mdlSupplierInvoice::Invoice bill{.supplierBillNo = QStringLiteral("B-%1").arg(grn),
                                     .invoiceDate = day.toString(Qt::ISODate),
                                     .dueDate = day.addDays(30).toString(Qt::ISODate),
                                     .supplierID = supplier,
                                     .grnID = grn};
    // Loading fills in the order id and the lines, both of which must be there before the save.
    EXPECT_TRUE(mdlSupplierInvoice::LoadGRNLines(grn, &bill.purchaseOrderID, &bill.lines, &message));
    EXPECT_TRUE(mdlSupplierInvoice::SaveInvoice(&bill, &message)) << message.toStdString();
    // The invoiceID used here is not set in this function; it comes from SaveInvoice, which takes
    // the bill by pointer. Posting receives only the id, so the returned bill holds the values as
    // they stood after saving.
    EXPECT_TRUE(mdlSupplierInvoice::PostInvoice(bill.invoiceID, &message)) << message.toStdString();
    return bill;
}

Currency AgreementTest::HeadBalance(int head, const QDate& upTo) const
{
    QString sql = QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE TenantID = ? "
                                 "AND AccountHeadID = ?");
    QVariantList params{tenant, head};
    if (upTo.isValid()) {
        sql += QStringLiteral(" AND LedgerDate < ?"); // the business day, as every report counts it
        // The bound is the next day with a strict less-than, so rows carrying a time on the last
        // day still count: 31 March becomes everything before 1 April.
        params << db::DateText(upTo.addDays(1));
    }
    return Currency::FromVariant(ExecScalar(sql, params));
}

Currency AgreementTest::GroupTypeNet(const QString& groupType, const QDate& from, const QDate& to) const
{
    // Credits less debits makes income positive and expense negative, so adding the two nets gives
    // the profit. The group type is compared in upper case, so callers must pass it in capitals.
    return Currency::FromVariant(ExecScalar(
        QStringLiteral("SELECT SUM(l.Credit) - SUM(l.Debit) FROM tbl_Ledger l JOIN tbl_AccountHead h "
                       "ON h.AccountHeadID = l.AccountHeadID "
                       "JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                       "WHERE l.TenantID = ? AND UPPER(g.GroupType) = ? AND l.EntryDate >= ? AND l.EntryDate < ?"),
        {tenant, groupType, db::DateText(from), db::DateText(to.addDays(1))}));
}
