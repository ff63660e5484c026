#pragma once
// Purchase orders of the signed-in tenant: the line arithmetic of the entry form, the
// order save (header and lines together), the direct approval of a draft and the reads
// the order and receipt forms fill themselves from.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlPurchase {

inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kPendingApproval = QStringLiteral("PENDING_APPROVAL");
inline const QString kApproved = QStringLiteral("APPROVED");
inline const QString kRejected = QStringLiteral("REJECTED");
// Received in part, and in full: the pickers of receipts and landed costs offer the first only.
inline const QString kPartReceived = QStringLiteral("PARTIAL");
inline const QString kFullyReceived = QStringLiteral("RECEIVED");

// One order line as used: the amounts follow from quantity, cost and the two rates;
// they are shown at two decimals but kept and stored as computed.
struct POLine {
    int productID = 0;
    QString code;
    QString name;
    int quantity = 0;
    Currency unitPrice;
    double discountPercent = 0;
    double taxRate = 0;
    Currency discountAmount;
    Currency taxAmount;
    Currency lineAmount;
    Currency Gross() const { return unitPrice * quantity; }
};

// A line's discount, tax and amount: discount on its gross (quantity times cost), tax on what
// is left, each rounded half to even at four decimals.
struct LineSums {
    Currency discount;
    Currency tax;
    Currency amount;
};
LineSums PriceGross(const Currency& gross, double discountPercent, double taxRate);

// The line priced by PriceGross.
POLine ComputePOLine(int productID, const QString& code, const QString& name, int quantity, Currency unitPrice,
                     double discountPercent, double taxRate);

struct POTotals {
    Currency subTotal; // before discounts
    Currency discount;
    Currency tax;
    Currency total;
};
POTotals SumPOLines(const QList<POLine>& lines);

struct PurchaseOrder {
    int purchaseOrderID = 0; // 0: not saved yet
    int supplierID = 0;
    QString supplierName;
    QString poNo;
    QDate poDate;
    QDate requiredDate;
    QString deliveryTerms;
    QString paymentTerms;
    QString notes;
    QString status;
    QList<POLine> lines;
};

// Saves the order with its lines in one transaction: a new order takes the next
// PURCHASEORDER number, replaced by `manualNumber` when one is given (manual numbering:
// required, and no other order of the tenant may carry it), and starts DRAFT; a
// stored one must still be DRAFT and gets its lines replaced. Needs PURCHASEORDER_ADD or
// PURCHASEORDER_EDIT. The supplier and each line's product must be the tenant's ("Supplier
// not found", "Product not found"); a line already stored keeps a product deleted since.
// Returns the order's id, 0 with `message` filled when nothing was saved.
int SaveOrder(const PurchaseOrder& order, const std::optional<QString>& manualNumber, QString* message);

// Moves a DRAFT order of the tenant to APPROVED, with its audit row; needs
// PURCHASEORDER_APPROVE. False with `message` when nothing changed.
bool ApprovePurchaseOrder(int purchaseOrderID, QString* message);

// The tenant's order with its supplier's name, and its lines in line order, products
// since deleted included (their code and name empty). False when there is no such order
// or a query failed (`message` then filled).
bool LoadPO(int purchaseOrderID, PurchaseOrder* order, QString* message);

// The stored status of the tenant's order; empty when there is none.
QString OrderStatus(int purchaseOrderID);

// Whether an order of this status takes goods: approved, or received in part.
bool TakesReceipts(const QString& status);

// A quantity column read as the whole number the screens show.
int WholeQuantity(const db::Recordset& rs, const QString& field);

} // namespace mdlPurchase
