#include "mdlTicketImportNames.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include <QStringList>

namespace mdlTicketImportNames {

namespace {

// Names a statement looks up: well within the parameters both databases take.
constexpr qsizetype kNamesPerStatement = 1000;

// Keyed by the kind and the upper-cased name, as the columns compare.
QString Key(Kind kind, const QString& name)
{
    return QString::number(static_cast<int>(kind)) + QLatin1Char('\x1f') + name.toUpper();
}

// The id of the name `v.column1` stands for. The name is cast to the type of the name columns on
// PostgreSQL, which compares without letter case as SQLite's columns do (SQLite reads it as text).
QString IdOfName(Kind kind)
{
    const auto party = [](const char* flag) {
        return QStringLiteral("SELECT PartyID FROM tbl_Party WHERE TenantID = ? AND %1 = 1 "
                              "AND PartyName = CAST(v.column1 AS CITEXT) ORDER BY PartyID LIMIT 1")
            .arg(QLatin1String(flag));
    };
    switch (kind) {
    case Kind::Customer:
        return party("IsCustomer");
    case Kind::Supplier:
        return party("IsSupplier");
    case Kind::Agent:
        return party("IsAgent");
    case Kind::Airline:
        break;
    }
    return QStringLiteral("SELECT AirlineID FROM tbl_Airline WHERE (TenantID = ? OR TenantID IS NULL) "
                          "AND (AirlineCode = CAST(v.column1 AS CITEXT) OR AirlineName = CAST(v.column1 AS CITEXT)) "
                          "ORDER BY TenantID DESC NULLS LAST, AirlineID LIMIT 1");
}

} // namespace

void Lookups::Want(Kind kind, const QString& name)
{
    const QString key = Key(kind, name);
    if (m_ids.contains(key))
        return;
    m_ids.insert(key, 0);
    m_wanted[kind] << name;
}

void Lookups::LookUp()
{
    for (auto kind = m_wanted.cbegin(); kind != m_wanted.cend(); ++kind)
        for (qsizetype first = 0; first < kind.value().size(); first += kNamesPerStatement) {
            const QStringList names = kind.value().mid(first, kNamesPerStatement);
            QVariantList params{gTenantID};
            for (const QString& name : names)
                params << name;
            auto rs = gConn.Query(QStringLiteral("SELECT v.column1, (%1) FROM (VALUES %2) AS v")
                                      .arg(IdOfName(kind.key()), db::ValueRows(names.size(), 1)),
                                  params);
            for (; rs && !rs->Eof(); rs->MoveNext())
                m_ids.insert(Key(kind.key(), rs->Value(0).toString()), rs->Value(1).toInt());
        }
    m_wanted.clear();
}

int Lookups::Id(Kind kind, const QString& name) const
{
    return m_ids.value(Key(kind, name));
}

} // namespace mdlTicketImportNames
