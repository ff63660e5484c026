#pragma once
// One manual stock movement of a product at the login branch, as the stock adjustment
// dialog records it: a receipt at a typed cost, an issue (of a chosen batch or first expiry
// first), or a signed adjustment by reason that is journalled too; the batch register moves
// with the stock rows. A refused or failed movement takes no number.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlStockAdjustEntry {

enum class Mode { In, Out, Adjust };

// "IN", "OUT", "ADJUST"; anything else is the generic movement, recorded as "IN".
Mode ModeOf(const QString& text, bool* generic);

// What the reason list offers: the tenant's active reasons of the direction (or BOTH)
// by name, else "Other"; the fixed list for adjustments; nothing for the generic mode.
QStringList Reasons(Mode mode, bool generic);

struct ProductInfo {
    int productID = 0;
    QString code, name;
    Currency cost;      // the product master's
    Currency available; // at the login branch
};
std::optional<ProductInfo> LoadProduct(int productID);
// A product of the tenant by its code or an active barcode; 0 when none.
int FindProduct(const QString& codeOrBarcode);

// A batch of the product at the login branch that an issue can name.
struct BatchChoice {
    QString code;
    QDate expiry; // invalid: none
    Currency onHand;
    Currency cost;
    bool expired = false;
};
// The product's batches holding stock at the login branch, first expiry first; for a
// write-off as "Expired" the expired batches come first.
QList<BatchChoice> Batches(int productID, const QString& reason);
// True for the reason of a write-off of expired goods.
bool IsExpiryReason(const QString& reason);

struct Entry {
    Mode mode = Mode::In;
    int productID = 0;
    QString quantityText; // a whole number above 0
    QString unitCostText; // receipts only
    QString reason;
    QString notes;
    QString batchCode; // issues: the batch written off, at its cost; empty: first expiry first
};

// The reason, then " - " and the notes when there are any (" - notes" without a reason).
QString Narration(const QString& reason, const QString& notes);

// Checks the input and the right, then moves the stock. False with `refusal` filled when
// it refused before moving; false with `refusal` empty when the stock core refused or
// failed (it has told the user).
bool Record(const Entry& entry, QString* refusal);

} // namespace mdlStockAdjustEntry
