#pragma once
// The names an import file gives (customers, suppliers, agents, airlines), looked up together
// once the file is read: a few statements for the whole file rather than one for each name.
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace mdlTicketImportNames {

enum class Kind { Customer, Supplier, Agent, Airline };

class Lookups {
public:
    // Notes `name` for the next LookUp; a name is looked up once whatever its letter case.
    void Want(Kind kind, const QString& name);
    // Reads the signed-in tenant's ids of the names wanted since the last call.
    void LookUp();
    // The first party of the kind with the name, or the airline of the code or name (the tenant's
    // own before one kept for every tenant); 0 when there is none, or it was not looked up or read.
    int Id(Kind kind, const QString& name) const;

private:
    // A kind's names: each name, as written and upper-cased as the columns compare, leads to its
    // place in `ids`, so a name the file writes again the same way is found without a copy.
    struct Names {
        QHash<QString, qsizetype> written;
        QHash<QString, qsizetype> upper;
        QList<int> ids;
        QStringList wanted; // not yet looked up, as first written
    };
    QMap<Kind, Names> m_names;
};

} // namespace mdlTicketImportNames
