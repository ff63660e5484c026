#pragma once
// The find-anything search over the signed-in tenant's active products, customers,
// suppliers, categories, sub-categories, units and price groups: one query per kind,
// at most 50 products and 50 parties of each kind and 30 of every other kind, each
// kind by name. Customers and suppliers are searched only for logins allowed
// PARTY_VIEW, since their rows carry contact details.
#include <QList>
#include <QString>

namespace mdlFindAnything {

// The kinds, in the order they are searched and listed.
enum class Kind { Product, Customer, Supplier, Category, SubCategory, Unit, PriceGroup };
QList<Kind> AllKinds();

struct Hit {
    Kind kind = Kind::Product;
    int id = 0;
    QString code;
    QString name;
    QString details;
    QString extra;
};

// The type text of a kind ("Product", "Customer", ..., "Sub-Cat", "Price Group") and its
// tag word ("PRODUCT", ..., "SUBCATEGORY", "PRICEGROUP").
QString TypeText(Kind kind);
QString TagWord(Kind kind);

// Appends the hits of one kind whose texts contain `text` (as typed: LIKE patterns keep
// their meaning) and returns how many; a kind that cannot be read adds none.
int FindKind(Kind kind, const QString& text, QList<Hit>* hits);

} // namespace mdlFindAnything
