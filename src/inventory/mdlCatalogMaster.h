#pragma once
// The signed-in tenant's product categories, sub-categories and units of measure: the
// master lists, the stored record, the save and the deactivation.
//
// Saves and deactivations test PRODUCT_ADD, PRODUCT_EDIT or PRODUCT_DELETE, and are one
// transaction with their audit row. Renaming a master renames the texts the tenant's
// products keep of it in the same transaction, so a later product save finds the
// master again instead of making one under the old name. Refusals and errors come
// back in `message` as the form shows them.
#include "core/mdlComboData.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace mdlCatalogMaster {

enum class Kind { Category, SubCategory, Unit };

struct MasterRecord {
    int id = 0; // 0: a new record
    QString code;
    QString name;
    bool active = true;
    // Categories and sub-categories.
    QString description;
    int displayOrder = 0;
    // Sub-categories: the parent category, its name and whether it is an active one.
    int parentID = 0;
    QString parentName;
    bool parentActive = false;
    // Units.
    QString symbol;
    QString unitType;
    QString factor = QStringLiteral("1"); // the stored factor, up to six decimals
};

// The tenant's rows, active and inactive, whose name or code (units: or symbol)
// contains `search` (LIKE patterns keep their meaning; blank: every row). Categories
// by display order and name; sub-categories by parent name, display order and name,
// of one parent when `categoryFilter` is above 0; units by name.
bool ListMasters(Kind kind, const QString& search, int categoryFilter, QList<MasterRecord>* rows, QString* error);

// The stored record of the tenant; nothing when there is none or it cannot be read.
std::optional<MasterRecord> LoadMaster(Kind kind, int id);

// The tenant's active categories by name (the parent and filter choices).
bool ActiveCategories(mdlComboData::Items* items, QString* error);
mdlComboData::Source ActiveCategorySource();
// The tenant's active units by code.
mdlComboData::Source ActiveUnitSource();

// A sort order as typed: its leading number rounded half to even ("2.5" is 2, "12AB"
// is 12, letters 0); nothing when it does not fit a whole-number column.
std::optional<int> ReadSortOrder(const QString& typed);
// A factor as typed: the whole text one number above 0, kept to six decimals;
// nothing otherwise.
std::optional<QString> ReadFactor(const QString& typed);

// A factor held as millionths, as text without trailing zeros: 2500000 is "2.5".
QString FactorText(qint64 millionths);
// A stored factor column as that text; NULL is "1".
QString StoredFactor(const QVariant& stored);

// The messages of the input checks.
QString FactorRefusal(); // "Factor must be a number greater than 0"

// Trims the texts, checks the right and the input, writes. `newId` gets the record's id.
bool SaveMaster(Kind kind, const MasterRecord& record, int* newId, QString* message);
// Marks the tenant's record inactive; nothing else changes.
bool DeactivateMaster(Kind kind, int id, QString* message);

} // namespace mdlCatalogMaster
