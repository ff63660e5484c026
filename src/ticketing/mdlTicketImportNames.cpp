/*
 * Gathers an import's names in memory, resolves them in batched statements, then answers from
 * memory. Want gives each new name a place in its kind's id list, holding 0; LookUp overwrites
 * that 0 with the id the database finds; Id only reads. Names must therefore pass through Want
 * before LookUp, and LookUp must run before Id, which otherwise answers 0.
 */
#include "mdlTicketImportNames.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include <QStringList>

namespace mdlTicketImportNames {

namespace {

// Names a statement looks up: well within the parameters both databases take.
constexpr qsizetype kNamesPerStatement = 1000;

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
    // DESC NULLS LAST puts the tenant's own airline ahead of a shared one, whose TenantID is null;
    // PostgreSQL would otherwise sort the nulls first.
    return QStringLiteral("SELECT AirlineID FROM tbl_Airline WHERE (TenantID = ? OR TenantID IS NULL) "
                          "AND (AirlineCode = CAST(v.column1 AS CITEXT) OR AirlineName = CAST(v.column1 AS CITEXT)) "
                          "ORDER BY TenantID DESC NULLS LAST, AirlineID LIMIT 1");
}

} // namespace

void Lookups::Want(Kind kind, const QString& name)
{
    Names& names = m_names[kind];
    if (names.written.contains(name))
        return;
    const QString upper = name.toUpper();
    qsizetype place = names.upper.value(upper, -1);
    // A second spelling shares the first one's place: after "Acme" takes place 0, "ACME" adds an
    // entry to `written` leading to 0, but no new id and nothing more to look up.
    if (place < 0) {
        place = names.ids.size();
        names.ids.append(0);
        names.upper.insert(upper, place);
        names.wanted << name;
    }
    names.written.insert(name, place);
}

void Lookups::LookUp()
{
    for (auto kind = m_names.begin(); kind != m_names.end(); ++kind) {
        Names& names = kind.value();
        for (qsizetype first = 0; first < names.wanted.size(); first += kNamesPerStatement) {
            const QStringList batch = names.wanted.mid(first, kNamesPerStatement);
            // The tenant comes first because its placeholder, in the id subquery, stands before
            // the VALUES list.
            QVariantList params{gTenantID};
            for (const QString& name : batch)
                params << name;
            auto rs = gConn.Query(QStringLiteral("SELECT v.column1, (%1) FROM (VALUES %2) AS v")
                                      .arg(IdOfName(kind.key()), db::ValueRows(batch.size(), 1)),
                                  params);
            // Rows are matched by upper-cased name, so their order does not matter; a failed batch
            // leaves its ids at 0.
            for (; rs && !rs->Eof(); rs->MoveNext())
                if (const qsizetype place = names.upper.value(rs->Value(0).toString().toUpper(), -1); place >= 0)
                    names.ids[place] = rs->Value(1).toInt();
        }
        names.wanted.clear();
    }
}

int Lookups::Id(Kind kind, const QString& name) const
{
    const auto names = m_names.constFind(kind);
    if (names == m_names.cend())
        return 0;
    // Upper-casing is needed only for a spelling that Want never saw.
    qsizetype place = names->written.value(name, -1);
    if (place < 0)
        place = names->upper.value(name.toUpper(), -1);
    return place < 0 ? 0 : names->ids.at(place);
}

} // namespace mdlTicketImportNames
