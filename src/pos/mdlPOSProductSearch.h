#pragma once
// Finding products at the counter: by part of the code or name (any letter case, % and _
// taken literally), narrowed to a category, among the tenant's active products.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPOSProductSearch {

struct Found {
    int productID = 0;
    QString code;
    QString name;
    Currency price; // SalesPrice, 0 when empty
    double taxRate = 0;
    QString category;
};

// The first `maxRows` (50 when 0 or less) by name; false with `error` on a failed query.
bool SearchPOSProducts(const QString& search, const QString& category, int maxRows, QList<Found>* rows, QString* error);

// The categories in use, by name; false on a failed query.
bool GetPOSProductCategories(QStringList* categories, QString* error);

} // namespace mdlPOSProductSearch
