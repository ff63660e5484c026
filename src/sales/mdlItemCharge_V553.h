#pragma once
// Automatic per-line add-on charges (bag, packaging, service fees): the tenant's rules by
// product, category or all products, fixed per unit or a percentage of the line, by sales
// channel and validity window, optionally sparing wholesale parties.
#include "core/db/Currency.h"
#include <QList>
#include <QString>

namespace mdlItemCharge_V553 {

struct ChargeLine {
    int productId = 0;
    Currency quantity;
    Currency lineAmount;
};

struct LineCharge {
    Currency total;      // never negative
    QString description; // "Bag fee: 7.50, Service: 4.50"; empty when nothing applies
};

// The charges of every line of one document. The party, the rules in force for the channel
// ("SALES", "POS"; case-blind) and the products' categories are each read once, however many
// lines there are. A failed read leaves the charges it would have fed at 0.
QList<LineCharge> CalcDocumentCharges(const QList<ChargeLine>& lines, int partyId, const QString& channel);

// One line on its own; `description` gets its text.
Currency CalcItemCharges(int productId, const Currency& quantity, const Currency& lineAmount, int partyId,
                         const QString& channel, QString* description);

} // namespace mdlItemCharge_V553
