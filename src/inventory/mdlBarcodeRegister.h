#pragma once
// The barcode screen's side of the tenant's barcodes: the list across all products,
// one row for editing, the save of a new or edited barcode and the deactivation.
// Saves test BARCODE_ADD, deactivations BARCODE_DELETE; each is one transaction with
// its audit row. A value may not equal another active barcode, unit barcode or product code of
// the tenant (`mdlBarcodeHolder`).
#include <QList>
#include <QString>
#include <optional>

namespace mdlBarcodeRegister {

struct BarcodeRow {
    int barcodeID = 0;
    int productID = 0;
    QString productCode; // "" when the product is gone
    QString productName;
    QString value;
    QString type = QStringLiteral("EAN13");
    bool active = true;  // NULL reads as active
    QString created;     // yyyy-MM-dd
};

// Every barcode of the tenant, active or not, whose value, product code or product
// name contains `search` (blank: all), by product name and value.
bool ListBarcodes(const QString& search, QList<BarcodeRow>* rows, QString* error);
// One barcode of the tenant; nothing when there is none.
std::optional<BarcodeRow> LoadBarcode(int barcodeID);

struct BarcodeEntry {
    int barcodeID = 0; // 0: a new barcode
    int productID = 0;
    QString value;
    QString type;
    bool active = true;
};

// Refusals: "Pick a product first.", "Barcode value is required.", "Barcode '<value>'
// already exists.", the missing right; errors: "Save error: " and the text.
bool SaveBarcode(const BarcodeEntry& entry, int* barcodeID, QString* message);
bool DeactivateBarcode(int barcodeID, QString* message);

} // namespace mdlBarcodeRegister
