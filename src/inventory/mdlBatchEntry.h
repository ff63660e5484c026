#pragma once
// Batches registered by hand: the batch found or made through the batch service, its
// manufacture date and notes, and an opening quantity put on the batch balance of the
// login branch. Needs STOCK_IN; the batch and its balance are written together.
#include <QDate>
#include <QString>

namespace mdlBatchEntry {

struct Entry {
    int productID = 0;
    QString code; // empty: the next BATCH_NO code, unless numbering is MANUAL
    QDate expiry; // invalid: none
    QDate manufactured; // invalid: none
    QString unitCost, initialQty; // as typed
    int supplierID = 0;
    QString notes;
};

enum class Field { None, Product, Code, Quantity };

// False with `message` and the field to go back to. A generated code goes into `entry`
// even when a later check refuses, so the next save uses it.
bool SaveBatch(Entry* entry, Field* field, QString* message);

} // namespace mdlBatchEntry
