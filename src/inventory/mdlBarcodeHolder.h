#pragma once
// Who holds a scanned value in the tenant: a barcode of the Barcodes list, the barcode of a
// product's unit, or a product's code. The till and the invoices find a value through all
// three, so a value is held by one of them at most.
#include <QString>
#include <optional>

namespace mdlBarcodeHolder {

// The row being saved, which does not count as holding its own value.
struct Own {
    int barcodeID = 0;   // a Barcodes list row
    int unitProductID = 0; // with `unitCode`: a product's unit
    QString unitCode;
    int productID = 0; // a product's code
};

// Whether another active holder has the value; nothing when the read failed (`error` set).
std::optional<bool> Taken(const QString& value, const Own& own, QString* error);

} // namespace mdlBarcodeHolder
