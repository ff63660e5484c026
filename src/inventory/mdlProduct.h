#pragma once
// Product records of the signed-in tenant: the save with its checks, the look-ups by id,
// code or barcode, the search, and the delete that deactivates a product in use.
// Saves and deletes are one transaction each (joining the caller's): a refusal or a
// failure leaves nothing written.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QString>
#include <optional>

namespace mdlProduct {

struct ProductRecord {
    int productID = 0; // 0: a new product
    QString productCode;
    QString productName;
    QString description;
    QString category;
    QString subCategory;
    QString manufacturer;
    QString unitOfMeasure;
    Currency purchasePrice;
    Currency salesPrice;
    Currency reorderLevel; // quantities, four places
    Currency minStock;
    Currency maxStock;
    bool isBatchEnabled = false; // "Track Batches": the invoice lines are allocated to batches
    bool isSerialEnabled = false;
    bool hasExpiry = false;
    bool taxApplicable = false;
    Currency taxRate;
    QString taxCode;
    int accountHeadID = 0;
};

// The product's id, or 0 after showing the refusal ("Product Code is required",
// "Product Name is required", "Product Code '...' already exists") or
// "SaveProduct Error: ...". A new product gets an empty stock row in every active branch;
// both get their category, sub-category and unit masters linked and an audit row.
int SaveProduct(const ProductRecord& product);

// A product of the tenant, active or not, other than `excludeProductID` (0: none) has the
// code, compared without regard to case. Nothing when the query failed.
std::optional<bool> ProductCodeExists(const QString& productCode, int excludeProductID);

// Every column of the tenant's product, active or not; empty when there is none.
// Nothing after showing "GetProduct Error: ...".
std::optional<db::Recordset> GetProduct(int productID);
// Active products of the tenant whose code, or one of whose active barcodes or unit barcodes, is
// the text; a unit's barcode gives its unit as ScannedUOMCode and ScannedFactor (NULL otherwise).
std::optional<db::Recordset> GetProductByCode(const QString& code);
// The list columns of the tenant's products by name: the text found literally in code,
// name or category, the category matched whole; blank filters take everything.
std::optional<db::Recordset> SearchProducts(const QString& searchText, const QString& category, bool activeOnly);

// Deactivates a product in use (or whose use cannot be told), else deletes it with its
// stock rows and barcodes. False after showing "DeleteProduct Error: ...".
bool DeleteProduct(int productID);
// Stock-ledger, sales-invoice or purchase-order rows of the tenant name the product.
// Nothing when a query failed.
std::optional<bool> IsProductInUse(int productID);

} // namespace mdlProduct
