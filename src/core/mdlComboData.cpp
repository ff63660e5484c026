/*
 * Describes each drop-down list as a Source and turns it into one SELECT. The catalogue functions
 * only put together names and filters, and ReadItems checks the names, binds the values and runs
 * the statement on gConn. Tenant lists copy gTenantID when they are built, so a Source should be
 * built for the read and not kept across a change of tenant.
 */
#include "mdlComboData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/mdlPartyKind.h"

namespace mdlComboData {

namespace {

// The current tenant's active rows.
Source TenantRows(const char* table, const char* idColumn, const char* textColumn)
{
    return {QString::fromLatin1(table),
            QString::fromLatin1(idColumn),
            QString::fromLatin1(textColumn),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1}}};
}

// A blank value adds no filter; any other is bound untrimmed, exactly as passed.
Source NarrowedByText(Source source, const char* column, const QString& value)
{
    if (!value.trimmed().isEmpty())
        source.filters.append({QString::fromLatin1(column), value});
    return source;
}

// Cities(0) therefore lists the tenant's active cities of every country.
Source NarrowedById(Source source, const char* column, int id)
{
    if (id > 0)
        source.filters.append({QString::fromLatin1(column), id});
    return source;
}

} // namespace

bool ReadItems(const Source& source, Items* items, QString* error)
{
    // Cleared first, so a call that returns false leaves an empty list and not the previous rows.
    items->clear();
    // Names cannot be bound as parameters, so they are checked before they become part of the SQL
    // text.
    bool safe = db::IsSafeIdentifier(source.table) && db::IsSafeIdentifier(source.idColumn)
        && db::IsSafeIdentifier(source.textColumn);
    QStringList conditions;
    QVariantList params;
    for (const Filter& f : source.filters) {
        safe = safe && db::IsSafeIdentifier(f.column);
        // arg fills both %1 marks, giving (IsActive = ? OR IsActive IS NULL) with a single
        // parameter; the value is added in the same pass to keep params in the order of the
        // question marks.
        conditions << (f.orNull ? QStringLiteral("(%1 = ? OR %1 IS NULL)") : QStringLiteral("%1 = ?")).arg(f.column);
        params << f.value;
    }
    if (!source.condition.isEmpty())
        conditions << source.condition;
    if (!safe) {
        *error = QStringLiteral("Invalid table or column name");
        return false;
    }
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(source.idColumn, source.textColumn, source.table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The id breaks ties, so rows with equal texts keep a fixed order.
    sql += QStringLiteral(" ORDER BY %1, %2").arg(source.textColumn, source.idColumn);

    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Value(0).toInt(), rs->Value(1).toString()});
    return true;
}

Source Parties(const QString& partyType)
{
    Source parties = TenantRows("tbl_Party", "PartyID", "PartyName");
    // Only a kind's own name selects by role; C is compared with PartyType, and a blank text lists
    // every active party.
    const std::optional<mdlPartyKind::Kind> kind = mdlPartyKind::KindNamed(partyType);
    if (!kind)
        return NarrowedByText(parties, "PartyType", partyType);
    parties.condition = mdlPartyKind::Condition(*kind);
    return parties;
}

Source Airlines()
{
    return TenantRows("tbl_Airline", "AirlineID", "AirlineName");
}

Source Airports(int cityId)
{
    return NarrowedById(TenantRows("tbl_Airport", "AirportID", "AirportName"), "CityID", cityId);
}

Source Countries()
{
    return {QStringLiteral("tbl_Country"), QStringLiteral("CountryID"), QStringLiteral("CountryName"),
            {{QStringLiteral("IsActive"), 1}}};
}

Source Cities(int countryId)
{
    return NarrowedById(TenantRows("tbl_City", "CityID", "CityName"), "CountryID", countryId);
}

Source PaymentMethods(const QString& methodType)
{
    return NarrowedByText(TenantRows("tbl_PaymentMethod", "PaymentMethodID", "MethodName"), "MethodType",
                          methodType);
}

Source AccountHeads()
{
    return TenantRows("tbl_AccountHead", "AccountHeadID", "AccountName");
}

Source Branches()
{
    return TenantRows("tbl_Branch", "BranchID", "BranchName");
}

Source Modules()
{
    return {QStringLiteral("tbl_SystemModule"), QStringLiteral("ModuleID"), QStringLiteral("ModuleName"),
            {{QStringLiteral("IsActive"), 1, true}}};
}

} // namespace mdlComboData
