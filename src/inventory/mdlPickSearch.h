#pragma once
// What the party and product search dialogs list: the signed-in tenant's active rows
// whose search columns contain the typed text (LIKE keeps % and _ as wildcards), by name,
// at most 200. A failed query lists nothing and shows nothing.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPickSearch {

constexpr int kMaxRows = 200;

enum class PartyType { Customer, Supplier, Salesman, Agent, Any };
// CUSTOMER, SUPPLIER, SALESMAN, AGENT in any case; anything else is Any.
PartyType PartyTypeOf(const QString& typeText);

struct PartyRow {
    int id = 0;
    QString name, phone, email, address, code;
    Currency balance; // debits minus credits on the party's own account head
};

// Name, phone, code, e-mail or address contain `text`; a blank text takes all.
QList<PartyRow> FindParties(PartyType type, const QString& text);

struct ProductRow {
    int id = 0;
    QString code, name, category, unit;
    Currency salesPrice;
    double taxRate = 0;
    Currency stock; // available in the signed-in branch (every branch when it has none)
};

// Code, name or a barcode of the product contain `text`; `category` empty: any.
QList<ProductRow> FindProducts(const QString& text, const QString& category);
// The categories the tenant's active products carry, ascending.
QStringList ProductCategories();

} // namespace mdlPickSearch
