#pragma once
// The read-only detail panels of the product master: a product's units, variants,
// customer prices, quantity breaks, barcodes, stock rows and batches, as rows of text.
// Every panel reads only rows of the signed-in tenant.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlProductPanels {

struct Column {
    QString title;
    int twips = 1000;
    bool right = false;
};

struct Panel {
    QList<Column> columns;
    QList<QStringList> rows;
    QString status; // the count text, or the panel's error prefix and the error
};

// The keys of the tab buttons, in their order: "UOMS", "VARIANTS", "CUSTPRICE",
// "QTYBREAK", "BARCODES", "STOCK", "BATCHES".
const QStringList& TabKeys();

// The panel of `tabKey` for the product; an unknown key gives an empty panel.
Panel LoadPanel(const QString& tabKey, int productID);

} // namespace mdlProductPanels
