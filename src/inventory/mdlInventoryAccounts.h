#pragma once
// The account heads the inventory documents post to, resolved per role for the current
// tenant, and the ledger pairs those documents write. A role whose head is missing gets
// the tenant's standard inventory groups and heads made first. Nothing is cached.
#include "core/db/Currency.h"
#include "mdlPurchaseBill.h"
#include "ledger/mdlLedger.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <map>
#include <optional>

namespace mdlInventoryAccounts {

// Adds the standard inventory groups and heads the tenant lacks (by name; existing ones
// keep their group, code and state), all together or none; a failure is written to the
// audit log as ENSURE_INV. Nothing without a current tenant. True when the heads are there.
bool EnsureInventoryAccounts();

// While one lives, a role whose head is missing resolves to 0 and nothing is made: the
// diagnostic reports what is there without writing.
class LookupOnly {
public:
    LookupOnly();
    ~LookupOnly();
    LookupOnly(const LookupOnly&) = delete;
    LookupOnly& operator=(const LookupOnly&) = delete;
};

// Role lookups: an active head of the current tenant, or 0 when there is none (also when
// a query failed; the connection counts the error). A pattern step never lands on a head
// made for another role (returns, discounts, adjustments).
int GetSalesAccountID();
int GetCOGSAccountID();
int GetInventoryAccountID();
int GetSalesTaxAccountID();
// Where the tax of goods received is debited.
int GetPurchaseTaxAccountID();
int GetPayablesAccountID();
int GetReceivablesAccountID();
int GetCashAccountID();
// Where line and invoice discounts of sales are debited.
int GetDiscountAllowedAccountID();
// The other side of a stock gain or loss (adjustments, counts).
int GetStockAdjustmentAccountID();
// Where landed costs received with goods are owed until they are billed.
int GetLandedCostAccountID();
// Where goods leave at another value than the one they are charged back at (purchase returns).
int GetPriceDifferenceAccountID();
// Where shipped goods are held between two branches until they are received.
int GetGoodsInTransitAccountID();

// The roles above, for resolving several together.
enum class Role {
    Sales,
    COGS,
    Inventory,
    SalesTax,
    PurchaseTax,
    Payables,
    Receivables,
    Cash,
    DiscountAllowed,
    StockAdjustment,
    LandedCost,
    PriceDifference,
    GoodsInTransit,
};
// Each role's head as its lookup above resolves it, all in one read; with a party above 0 the
// same read gives that party's own head of the current tenant (0 when it has none) in `partyHead`,
// and a missing receivables or payables head, which that one stands in for, is not made then.
std::map<Role, int> ResolveRoles(const QList<Role>& roles, int partyId = 0, int* partyHead = nullptr);

// The party's own head when the party (of the current tenant) has one, else the
// receivables (customer) or payables (supplier) head.
int GetCustomerAccountID(int partyId);
int GetSupplierAccountID(int partyId);

// Ledger reference types of the postings.
inline const QString kCogsRef = QStringLiteral("SALESINVOICE_COGS");
inline const QString kGrnRef = QStringLiteral("GRN");
inline const QString kPurchaseReturnRef = QStringLiteral("PURCHASE_RETURN");
inline const QString kReceiptRef = QStringLiteral("RECEIPT");
inline const QString kPaymentRef = QStringLiteral("PAYMENT");

// A line's cost of goods as the ledger holds it: quantity times the unit cost, in cents.
Currency LineCost(const Currency& unitCost, const Currency& quantity);
// The cost of the current tenant's invoice: the value its issues took out of stock, to the
// cent; 0 when it moved no stock or the query failed.
Currency GetInvoiceCostTotal(int invoiceId);
// What the supplier bills for the receipt's accepted lines (mdlPurchaseBill); 0 when the
// receipt is not the current tenant's or the query failed.
Currency GetGrnValue(int grnId);

// Each posting writes its debit row, then its credit row, inside the caller's transaction
// (or one of its own): both rows or none. False with `error` filled when the document is not
// the current tenant's, a head is missing or a row failed; the caller then fails its document.
// A cost or value of 0 or less posts nothing and is no failure; a receipt or payment amount of
// 0 or less is refused.
bool PostInvoiceCOGS(int invoiceId, const QDateTime& entryDate, const QString& invoiceNo, QString* error);
// The rows of that posting for an invoice of the current tenant whose issue has just taken
// `cost` out of stock (rounded to the cent here), on the COGS and Inventory heads of `heads` (as
// ResolveRoles gave them), for the caller to post with its own; none for a cost of 0 or less.
// Nothing, with `error` filled, when a head is missing.
std::optional<QList<mdlLedger::DocumentRow>> InvoiceCOGSRows(int invoiceId, const QString& invoiceNo,
                                                             const Currency& cost, const std::map<Role, int>& heads,
                                                             QString* error);
// A goods receipt posts the goods' net cost to inventory and the order's tax to purchase tax,
// the supplier credited with both.
bool PostGRNToGL(int grnId, QString* error);
// The same for a receipt whose figures its post holds already, read nothing again, inside the
// post's transaction (which a false fails).
struct GrnAmounts {
    int grnId = 0;
    QString grnNo;
    QDateTime receiptDate;
    int supplierId = 0;
    mdlPurchaseBill::Bill bill;
    Currency stocked; // what stock took in; 0 when it moved none
};
bool PostGRNAmountsToGL(const GrnAmounts& grn, QString* error);
bool PostPurchaseReturnToGL(int purchaseReturnId, QString* error);
bool PostReceiptToGL(int receiptId, int customerPartyId, const Currency& amount, const QString& receiptNo,
                     QString* error);
bool PostPaymentToGL(int paymentId, int supplierPartyId, const Currency& amount, const QString& paymentNo,
                     QString* error);

// The debit row, then the credit row, of one amount; an empty date is now.
bool PostPair(const QDateTime& date, int debitHead, int creditHead, const Currency& amount, const QString& refType,
              int refId, const QString& narration, QString* error);

} // namespace mdlInventoryAccounts
