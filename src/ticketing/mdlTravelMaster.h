#pragma once
// What the code-and-name reference masters of the travel business (countries, airlines,
// cities, airports) share: the code test, the save and the delete, each with the rights
// tested first and exactly one message shown for the outcome.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace db {
class Recordset;
}

namespace mdlTravelMaster {

struct Master {
    QString table;      // "tbl_Airline"
    QString idColumn;   // "AirlineID"
    QString codeColumn; // "AirlineCode"
    // "Airline": "Airline Code already exists", "SaveAirline Error: ", "Delete Airline?" ...
    QString entity;
    // False for the one list of every tenant, which only the system administrator changes.
    bool perTenant = true;
    QString addKey;
    QString editKey;
    QString deleteKey;
    // A new row leaves an audit row "<entity> saved | By: <user>".
    bool auditInsert = false;
};

// How a master's rows are read: `select` names the master's table as `alias` (e.g. "a")
// and may join others; `searchColumns` are the name and code the search box looks in.
struct Query {
    QString select;
    QString alias;
    QStringList searchColumns;
};

// The tenant's rows whose name or code contains `search`, of the status "All", "Active"
// or "Inactive", ordered by `order`, each handed to `add`. False with `error` set when
// they cannot be read.
bool ReadList(const Master& master, const Query& query, const QString& search, const QString& status,
              const QString& order, const std::function<void(const db::Recordset&)>& add, QString* error);
// The row of the tenant with that id; none when it is not there.
std::optional<db::Recordset> ReadById(const Master& master, const Query& query, int id);

// True when another row (not `excludedId`; 0 excludes none) of the tenant, active or
// not, has the code. A failed read fills `error`.
bool CodeExists(const Master& master, const QString& code, int excludedId, QString* error);

// Inserts (id 0; with TenantID and BranchID for a tenant's master) or updates the row:
// the add or edit right first, then the code test, then the write. `columns` name
// `values`. Shows the one message of the outcome; true when written.
bool Save(const Master& master, int id, const QString& code, const QStringList& columns, const QVariantList& values);

// The delete right, the question "Delete <entity>?", then the row goes. Shows the
// outcome; true when deleted. A row already gone is told, not counted as deleted.
bool Delete(const Master& master, int id);

} // namespace mdlTravelMaster
