#pragma once
// Supplier invoices of the signed-in tenant, one per posted goods receipt note: its lines
// are the note's accepted quantities at the order's prices, matched against the order.
// The automatic DRAFT the receipt post made is the invoice the entry fills.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlSupplierInvoice {

inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kPosted = QStringLiteral("POSTED");

// One line as shown and stored, billed as the goods receipt posts it (mdlPurchaseBill):
// the order's discount off, tax at the order's rate, each in cents; the line total with its tax.
struct InvoiceLine {
    int productID = 0;
    QString productName;
    QString unit;
    Currency poQuantity;
    Currency grnQuantity; // also the invoiced quantity
    Currency unitPrice;   // the supplier's price on the bill
    Currency taxRate;
    Currency taxAmount;
    Currency lineTotal;
    Currency discountPercent;
    Currency discountAmount;
    Currency orderPrice; // the order line's price
    // Goods the order holds, billed at its price. A receipt short of the order is a split
    // delivery, not a variance.
    bool Matches() const { return poQuantity > Currency() && unitPrice == orderPrice; }
};

// The line billed at the order's price.
InvoiceLine ComputeLine(int productID, const QString& name, const QString& unit, Currency poQuantity,
                        Currency grnQuantity, Currency unitPrice, Currency taxRate, Currency discountPercent = {});
// The same line billed at the supplier's own price, by the same rule.
InvoiceLine AtSupplierPrice(const InvoiceLine& line, Currency price);

struct Totals {
    Currency subTotal; // line totals less their tax
    Currency discount;
    Currency tax;
    Currency total;
};
Totals SumLines(const QList<InvoiceLine>& lines);
// "no lines", "FULL MATCH (PO=GRN=INV)" or "<n> line(s) with variance".
QString MatchSummary(const QList<InvoiceLine>& lines);

// The note's accepted lines in line order, each against its own order line and at its
// terms (a product the order does not hold: quantity, price and rates 0). False with `message` on a failed read.
bool LoadGRNLines(int grnID, int* purchaseOrderID, QList<InvoiceLine>* lines, QString* message);
// The supplier of the note's order, with its name; 0 when there is none.
int SupplierOfGRN(int grnID, QString* supplierName);

struct Invoice {
    int invoiceID = 0; // 0: not saved yet
    QString invoiceNo; // empty: the automatic draft's number, else the next of the series
    QString supplierBillNo;
    QString invoiceDate; // yyyy-mm-dd or dd/mm/yyyy
    QString dueDate;
    int supplierID = 0;
    int grnID = 0;
    int purchaseOrderID = 0;
    QString notes;
    QList<InvoiceLine> lines;
};

// A stored invoice of the tenant as the entry shows it again: its header, its note's lines
// billed at the prices it holds, the supplier's name, the note's number and its status.
struct StoredInvoice {
    Invoice invoice;
    QString supplierName;
    QString grnNo;
    QString status;
};
// Nothing with `message` when the tenant has no such invoice or the read failed.
std::optional<StoredInvoice> LoadInvoice(int invoiceID, QString* message);
// The id of the tenant's invoice whose number or supplier's bill number is `number`
// (trimmed, any case); 0 when there is none.
int FindInvoice(const QString& number);

// Saves the invoice with its lines in one transaction (needs SUPPLIERINVOICE_ADD). A new
// invoice fills the note's automatic draft; a note already invoiced otherwise is refused,
// and so is a posted invoice, a supplier or note not the tenant's ("Supplier not found",
// "GRN not found"), and a supplier bill number another invoice of the supplier carries
// (naming that invoice). The payments made on the note count as paid on it. Sets `invoiceID`
// and `invoiceNo`; false with `message` when nothing was saved.
bool SaveInvoice(Invoice* invoice, QString* message);

// DRAFT to POSTED with its audit row (needs SUPPLIERINVOICE_POST); once only. A bill whose
// total differs from what its receipt posted (the supplier's own prices) is refused while
// the setting PURCH_THREE_WAY_MATCH requires the match; otherwise the difference is posted
// in the same transaction: the net to "Purchase Price Difference", the tax to the purchase
// tax head, the total to the supplier.
bool PostInvoice(int invoiceID, QString* message);

} // namespace mdlSupplierInvoice
