#pragma once
// The id/text lists behind the forms' drop-down boxes: the current tenant's active
// master rows, described as data so one place builds and binds the statement.
#include <QList>
#include <QString>
#include <QVariant>

namespace mdlComboData {

struct Item {
    int id = 0;
    QString text;
};
using Items = QList<Item>;

// column = value (bound); `orNull` also takes the rows where the column is NULL.
struct Filter {
    QString column;
    QVariant value;
    bool orNull = false;
};

// The rows of `table` that pass every filter and `condition` (the program's own SQL, never
// typed text), as `idColumn` and `textColumn`, ordered by the text.
struct Source {
    QString table;
    QString idColumn;
    QString textColumn;
    QList<Filter> filters;
    QString condition = {};
};

// NULL texts read as empty, NULL ids as 0. False with `error` set when a name is not a
// plain identifier or the rows cannot be read.
bool ReadItems(const Source& source, Items* items, QString* error);

// The catalogue lists. A type narrows the list only when it is not blank, an id only
// when it is above 0. A party type (CUSTOMER, SUPPLIER, AGENT, STAFF) takes the parties
// that play that role (`mdlPartyKind`); another text, those whose PartyType is that text.
Source Parties(const QString& partyType);
Source Airlines();
Source Airports(int cityId);
Source Countries(); // shared by every tenant
Source Cities(int countryId);
Source PaymentMethods(const QString& methodType);
Source AccountHeads();
Source Branches();
Source Modules(); // a module whose IsActive is NULL counts as active

} // namespace mdlComboData
