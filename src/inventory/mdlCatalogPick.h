#pragma once
// What the category, sub-category and unit search dialogs list, and their quick add.
#include "inventory/mdlCatalogMaster.h"
#include <QList>
#include <QString>

namespace mdlCatalogPick {

using mdlCatalogMaster::Kind;

// One row of a search dialog: the record's id and code, then the texts it shows after
// the code (category: name, active sub-category count; sub-category: name, parent;
// unit: name, symbol, type).
struct PickRow {
    int id = 0;
    QString code;
    QStringList texts;
};

// The tenant's active records whose name or code (units: or symbol) contains `filter`
// as typed (a blank filter takes all). Sub-categories only under an existing category,
// of `parentID` when it is above 0. Nothing is shown on failure.
bool ListPickRows(Kind kind, const QString& filter, int parentID, QList<PickRow>* rows);

// The name of the tenant's category ("" when there is none).
QString CategoryName(int categoryID);

// The id of the tenant's active record of that name (units: of that code or name),
// made when there is none and the user may add products (PRODUCT_ADD), with an audit
// row. 0 with `message` set when only an inactive record has it or the right is
// missing; 0 with an empty message when the record could not be made.
int QuickAdd(Kind kind, int parentID, const QString& name, const QString& code, QString* message);

} // namespace mdlCatalogPick
