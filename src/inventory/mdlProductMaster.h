#pragma once
// What the product master screen asks of the product records: the save of what was
// typed (rights, numbers, code numbering, the active-code test), the delete under its
// right and the summary line of the header.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDate>
#include <QString>
#include <optional>

namespace mdlProductMaster {

// The record as typed into the screen's boxes.
struct TypedProduct {
    int productID = 0; // 0: a new product
    QString productCode;
    QString productName;
    QString description;
    QString category;
    QString subCategory;
    QString manufacturer;
    QString unitOfMeasure;
    QString purchasePrice;
    QString salesPrice;
    QString reorderLevel;
    QString minStock;
    QString maxStock;
    QString taxRate;
    bool isBatchEnabled = false;
    bool isSerialEnabled = false;
    bool hasExpiry = false;
    QString imagePath;      // the stored picture path ("" for none)
    QString newPictureFile; // a file chosen to become the picture; copied on save

    bool operator==(const TypedProduct&) const = default;
};

enum class Problem { None, NoRight, BadNumber, CodeRequired, CodeInUse, NotSaved };

struct SaveOutcome {
    int productID = 0;
    Problem problem = Problem::None;
    QString message; // empty when the product service has shown its own
    QString productCode; // the code saved or refused, a drawn number included
    QString imagePath;   // the picture path stored
};

// Saves the typed record. A blank code becomes the next product code unless numbering
// is MANUAL; a code another active product of the tenant has is refused. The product
// and its picture path are one transaction: a path that cannot be stored fails the save.
// A change of a stored product's selling price needs QUOTATION_APPROVE (the key of a
// customer's own price; refused naming it) and goes into the price history with the save.
SaveOutcome SaveTypedProduct(const TypedProduct& typed);

// What the product screen says of an amount below zero: "<field> cannot be below zero".
QString BelowZeroText(const char* field);
// A stored product's new selling price is the manager's (QUOTATION_APPROVE): empty when the login
// may change it, else the refusal naming the right.
QString PriceChangeRefusal();
// The change of a product's selling price as a MANUAL row of its price history, in the caller's
// transaction.
bool RecordPriceChange(int productID, const Currency& before, const Currency& after, QString* error);

// `columns` of the tenant's active products (IsActive NULL counts) whose text in one of
// the search columns contains `search` literally and that meet `filter` (none when
// empty), by name, at most 500: what the product lists share. Nothing, with `error`
// set, when the query failed.
std::optional<db::Recordset> ActiveProductRows(const QString& columns, const QStringList& searchColumns,
                                               const QString& search, const QString& filter, QString* error);

// The tenant's active products whose code or name contains the text literally, by
// name, at most 500; nothing with `error` set when the query failed.
std::optional<db::Recordset> ListProducts(const QString& searchText, QString* error);
// The id of a product of the tenant, active or not, with the code; 0 for none.
int ProductIdByCode(const QString& productCode);

// A product's cost is the books' money: read only by a role that may see margins (SHOW_MARGIN).
// A save by any other role keeps the stored purchase price of a product it edits.
bool MayReadCost();

bool MayDelete();

// The Products screen's commands a role is offered, each by the right it needs: the editors
// of a product's units, variants, barcodes, prices and fields by PRODUCT_EDIT.
struct Commands {
    bool add = false;
    bool edit = false;
    bool remove = false;
    bool openingStock = false; // STOCK_EDIT
    bool batches = false;      // STOCK_IN
};
Commands OfferedCommands();
// False after showing why (no right, or the product service's error); true once the
// product is deleted or deactivated.
bool DeleteProduct(int productID);

QString KeyLegend();
// The legend, and for a saved product its category, stock, units, batches and the
// earliest batch expiry as seen on `today`.
QString SummaryLine(int productID, const QDate& today);

} // namespace mdlProductMaster
