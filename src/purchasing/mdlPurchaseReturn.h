#pragma once
// Purchase returns of the signed-in tenant: goods sent back to a supplier, saved DRAFT
// and posted out of stock of the return's own branch with the supplier's credit in the
// ledger. Quantities keep their fraction; line totals are kept at the two decimals shown.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlPurchaseReturn {

inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kPosted = QStringLiteral("POSTED");
inline const QString kVoid = QStringLiteral("VOID");
inline const QString kRef = QStringLiteral("PURCHASE_RETURN");
inline constexpr int kReasonLength = 50;

struct ReturnLine {
    int productID = 0;
    QString code;
    QString name;
    Currency quantity;
    Currency unitCost;
    QString batchCode; // empty: the stock's first expiry first
    // Quantity times cost at two decimals, halves away from zero.
    Currency LineTotal() const;
};
Currency SumLines(const QList<ReturnLine>& lines);

struct PurchaseReturn {
    int returnID = 0; // 0: not saved yet
    QString returnNo; // empty: "PR-" and the time, yyyyMMddhhmmss
    QDate returnDate;
    int supplierID = 0;
    QString reason;
    QList<ReturnLine> lines;
    QString billNo; // the supplier's bill the goods came on (its paid state counts the posted return); empty: none
    Currency tax;   // set by a save: the purchase tax the lines took back
};

// A stored return of the tenant as its screen shows it again.
struct StoredReturn {
    PurchaseReturn document; // its lines with their products' codes and names
    QString supplierName;
    QString status;
};
// Nothing with `message` when the tenant has no such return or the read failed.
std::optional<StoredReturn> LoadReturn(int returnID, QString* message);
// The id of the tenant's return of this number (trimmed); 0 when there is none.
int FindReturn(const QString& returnNo);

// The product's last purchase price, its purchase price when that is empty; 0 without either.
Currency DefaultUnitCost(int productID);
// The stored status of the tenant's return; empty when there is none.
QString ReturnStatus(int returnID);

// Saves the return with its lines in one transaction (needs PURCHASERETURN_ADD); only a
// DRAFT is saved again. A bill number must name a live bill of the supplier. The return takes
// back the purchase tax of what it returns: each line's total at the rate its product carries
// on the named bill (the product's own rate without one), to the cent, in TaxAmount; Total is
// the lines and that tax. Sets `returnID`, `returnNo` and `tax`; false with `message` when
// nothing was saved.
bool SaveReturn(PurchaseReturn* purchaseReturn, QString* message);

// Takes every stored line out of the return's branch at its average cost (a line naming a batch
// from that batch's row), moves the batch register with what each took, posts the
// supplier's credit (its tax back off purchase tax; a draft stored with its Total alone, as
// before returns took back their tax, is given its lines' tax first) and marks the return
// POSTED, all or nothing (needs PURCHASERETURN_APPROVE, a refusal naming it); a line beyond
// stock, or a return that is not DRAFT, is refused.
bool PostReturn(int returnID, QString* message);

} // namespace mdlPurchaseReturn
