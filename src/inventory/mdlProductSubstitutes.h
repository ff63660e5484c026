#pragma once
// The alternative products offered for one product when it is out of stock: listed with
// their price and stock, added and removed under the product rights with an audit row.
#include "core/db/Currency.h"
#include <QList>
#include <QString>

namespace mdlProductSubstitutes {

struct Substitute {
    int id = 0;
    int priority = 1;
    QString code;
    QString name;
    Currency salesPrice;
    Currency onHand; // over every branch and warehouse
    QString notes;
};

// The product's active substitutes of the tenant by priority. False with `error` filled
// when they cannot be read.
bool ListSubstitutes(int productId, QList<Substitute>* rows, QString* error);

// Refusals, in this order: "Load a product first.", "Pick a substitute product.",
// "Substitute cannot be the same as the product.", the right, "This substitute is already
// added."; "Add error: " with the reason. A priority that is no number is 1; one is
// rounded half to even.
bool AddSubstitute(int productId, int substituteProductId, const QString& priority, const QString& notes,
                   QString* message);
bool RemoveSubstitute(int substituteId, QString* message);

} // namespace mdlProductSubstitutes
