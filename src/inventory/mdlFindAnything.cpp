/*
 * Searches one kind of record at a time for a typed text and turns the matches into uniform hits.
 * FindKind takes the kind's SELECT, searched columns, order and limit from QueryOf, binds the
 * tenant and the patterns, and lets Describe fill in the two descriptive texts of a hit. QueryOf
 * and Describe are tied by column names: what Describe reads for a kind has to be selected there.
 * AllKinds, TypeText and TagWord give the kinds and their names.
 */
#include "inventory/mdlFindAnything.h"
#include "core/base/Session.h"
#include "core/db/Currency.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "core/mdlPartyKind.h"
#include "services/mdlPermission.h"

namespace mdlFindAnything {

namespace {

// The wide limit applies to products, customers and suppliers, the narrow one to the remaining
// kinds.
constexpr int kWideLimit = 50;
constexpr int kNarrowLimit = 30;
constexpr int kDetailsLength = 80;

// FindKind appends " AND " and the search condition straight after `select`, so that text must not
// carry an ORDER BY or LIMIT. A query that names no limit gets the narrow one.
struct KindQuery {
    QString select; // ends with its WHERE and the tenant's condition
    QStringList searched;
    QString order;
    int limit = kNarrowLimit;
};

// Customers and suppliers share tbl_Party and differ by the condition added at the end. The party
// code is shown but not searched, whereas phone and email are.
KindQuery PartyQuery(mdlPartyKind::Kind kind)
{
    return {QStringLiteral("SELECT PartyID AS ID, PartyCode AS Code, PartyName AS Name, Phone, Email, Address "
                           "FROM tbl_Party WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 AND ")
                + mdlPartyKind::Condition(kind),
            {QStringLiteral("PartyName"), QStringLiteral("Phone"), QStringLiteral("Email")},
            QStringLiteral("PartyName"),
            kWideLimit};
}

KindQuery QueryOf(Kind kind)
{
    switch (kind) {
    case Kind::Product:
        return {QStringLiteral("SELECT ProductID AS ID, ProductCode AS Code, ProductName AS Name, Description, "
                               "SalesPrice FROM tbl_Product WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1"),
                {QStringLiteral("ProductCode"), QStringLiteral("ProductName"), QStringLiteral("Description")},
                QStringLiteral("ProductName"),
                kWideLimit};
    case Kind::Customer:
        return PartyQuery(mdlPartyKind::Kind::Customer);
    case Kind::Supplier:
        return PartyQuery(mdlPartyKind::Kind::Supplier);
    case Kind::Category:
        return {QStringLiteral("SELECT CategoryID AS ID, CategoryCode AS Code, CategoryName AS Name FROM tbl_Category "
                               "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1"),
                {QStringLiteral("CategoryName"), QStringLiteral("CategoryCode")},
                QStringLiteral("CategoryName")};
    case Kind::SubCategory:
        // The left join keeps a sub-category whose parent cannot be found for the tenant; its
        // Parent column is then NULL. Both tables have CategoryID and TenantID, so the columns
        // need their prefixes.
        return {QStringLiteral("SELECT s.SubCategoryID AS ID, s.SubCategoryCode AS Code, s.SubCategoryName AS Name, "
                               "c.CategoryName AS Parent FROM tbl_SubCategory s LEFT JOIN tbl_Category c "
                               "ON c.CategoryID = s.CategoryID AND c.TenantID = s.TenantID "
                               "WHERE s.TenantID = ? AND COALESCE(s.IsActive, 1) = 1"),
                {QStringLiteral("s.SubCategoryName"), QStringLiteral("s.SubCategoryCode")},
                QStringLiteral("s.SubCategoryName")};
    case Kind::Unit:
        return {QStringLiteral("SELECT UnitID AS ID, UnitCode AS Code, UnitName AS Name, UnitSymbol, UnitType "
                               "FROM tbl_Unit WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1"),
                {QStringLiteral("UnitName"), QStringLiteral("UnitCode"), QStringLiteral("UnitSymbol")},
                QStringLiteral("UnitName")};
    case Kind::PriceGroup:
        // Leaves the switch for the return below, which is the price group's query.
        break;
    }
    return {QStringLiteral("SELECT GroupID AS ID, GroupCode AS Code, GroupName AS Name, DefaultDiscountPct "
                           "FROM tbl_PriceGroup WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1"),
            {QStringLiteral("GroupName"), QStringLiteral("GroupCode")},
            QStringLiteral("GroupName")};
}

// A missing phone or email leaves out its label as well.
QString PartyDetails(const db::Recordset& rs)
{
    const QString phone = rs.Text(QStringLiteral("Phone"));
    const QString email = rs.Text(QStringLiteral("Email"));
    QString details = phone.isEmpty() ? QString() : QStringLiteral("Ph: ") + phone;
    if (!email.isEmpty())
        details += QStringLiteral("  Email: ") + email;
    return details;
}

// Reads columns by the names QueryOf selected for the same kind, so a change to one switch needs
// the matching change in the other.
void Describe(Kind kind, const db::Recordset& rs, Hit* hit)
{
    switch (kind) {
    case Kind::Product:
        // Cut to 80 characters so a long description does not fill the result list.
        hit->details = rs.Text(QStringLiteral("Description")).left(kDetailsLength);
        hit->extra = QStringLiteral("Price: ") + Currency::FromVariant(rs.Value(QStringLiteral("SalesPrice"))).Format();
        break;
    case Kind::Customer:
    case Kind::Supplier:
        hit->details = PartyDetails(rs);
        hit->extra = rs.Text(QStringLiteral("Address"));
        break;
    // Nothing is selected beyond id, code and name, so both texts stay empty.
    case Kind::Category:
        break;
    case Kind::SubCategory:
        hit->details = QStringLiteral("Parent: ") + rs.Text(QStringLiteral("Parent"));
        break;
    case Kind::Unit:
        hit->details = QStringLiteral("Symbol: ") + rs.Text(QStringLiteral("UnitSymbol")) + QStringLiteral("  Type: ")
            + rs.Text(QStringLiteral("UnitType"));
        break;
    case Kind::PriceGroup:
        hit->details = QStringLiteral("Default discount: ")
            + Currency::FromVariant(rs.Value(QStringLiteral("DefaultDiscountPct"))).ToString(2) + QLatin1Char('%');
        break;
    }
}

} // namespace

QList<Kind> AllKinds()
{
    // A kind left out here is not offered to callers that go through this list, even if the other
    // functions handle it.
    return {Kind::Product, Kind::Customer, Kind::Supplier, Kind::Category, Kind::SubCategory, Kind::Unit,
            Kind::PriceGroup};
}

QString TypeText(Kind kind)
{
    // Indexed by the enum's numeric value, so the texts must stand in the order Kind declares its
    // values. A new kind needs an entry at its own position here and in TagWord, as at() requires
    // a valid index.
    static const QStringList texts{"Product", "Customer", "Supplier", "Category", "Sub-Cat", "Unit", "Price Group"};
    return texts.at(static_cast<int>(kind));
}

QString TagWord(Kind kind)
{
    // One word per kind, without the blank or hyphen of the display text: "PRICEGROUP" beside
    // "Price Group".
    static const QStringList words{"PRODUCT", "CUSTOMER", "SUPPLIER", "CATEGORY", "SUBCATEGORY", "UNIT", "PRICEGROUP"};
    return words.at(static_cast<int>(kind));
}

// Appends to `hits` without clearing it, so a caller can gather several kinds in one list. The
// result counts the rows added by this call, capped by the kind's limit, and is not the total
// number of matches.
int FindKind(Kind kind, const QString& text, QList<Hit>* hits)
{
    // Without the right to view parties these kinds look as if nothing matched; no message tells
    // the caller why. A failed read below ends the same way.
    if ((kind == Kind::Customer || kind == Kind::Supplier) && !mdlPermission::IsActionAllowed(QStringLiteral("PARTY_VIEW")))
        return 0;
    const KindQuery q = QueryOf(kind);
    // The tenant's placeholder sits in the base SELECT, ahead of the search condition, so it is
    // bound first, followed by one pattern per searched column.
    QVariantList params{gTenantID};
    for (int i = 0; i < q.searched.size(); ++i)
        params << db::ContainsPattern(text);
    // The first arg call fills %1 to %3 in one pass and the second puts the limit into %4. The
    // typed text is bound instead of inserted, so a % in it cannot be mistaken for a marker.
    const QString sql = QStringLiteral("%1 AND %2 ORDER BY %3 LIMIT %4")
                            .arg(q.select, db::AnyColumnLike(q.searched), q.order)
                            .arg(q.limit);
    const auto rs = gConn.Query(sql, params);
    if (!rs)
        return 0;
    int added = 0;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext(), ++added) {
        // The two empty texts at the end are the details and extra that Describe sets where the
        // kind has them.
        Hit hit{kind, r.Int(QStringLiteral("ID")), r.Text(QStringLiteral("Code")), r.Text(QStringLiteral("Name")), {}, {}};
        Describe(kind, r, &hit);
        hits->append(hit);
    }
    return added;
}

} // namespace mdlFindAnything
