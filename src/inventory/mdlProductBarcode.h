#pragma once
// Barcodes of the signed-in tenant's products, and the in-store barcodes the tenant
// numbers itself: valid EAN-13 codes "2", an 11-digit counter and the check digit.
#include <QString>

namespace mdlProductBarcode {

// Needs PRODUCT_EDIT ("Edit Permission Denied"). The new BarcodeID, or 0 after showing
// "Barcode already exists" (another active barcode of the tenant has the value), "Product
// not found" (not a product of the tenant) or "SaveBarcode Error: ...".
int SaveBarcode(int productID, const QString& barcodeValue, const QString& barcodeType);

// The next in-store barcode, one above the highest counter among the tenant's 13-digit
// barcodes that begin with "2"; proposed only, nothing is stored. "" when the counter is
// used up or the barcodes cannot be read.
QString GetNextInternalBarcode();

// The EAN-13 check digit of 12 digits.
int Ean13CheckDigit(const QString& twelveDigits);

} // namespace mdlProductBarcode
