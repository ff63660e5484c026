/*
 * Builds and runs one SELECT per lookup for parties, products and product categories, each bound
 * to gTenantID. The search helpers return SQL text and put their values into the caller's
 * parameter list, so the pieces must be built in the order of the question marks in the finished
 * statement. Party and product rows are capped in an inner SELECT, and the balance or stock is
 * summed outside it. A failed query gives an empty list.
 */
#include "inventory/mdlPickSearch.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"

namespace mdlPickSearch {

namespace {

// " AND (...)" through the table's text index; nothing for a blank text.
QString SearchCondition(const mdlSearchIndexes::TextIndex& index, const QString& alias, const QString& text,
                        QVariantList* params)
{
    // Blank text must leave params untouched as well as return no SQL, or the statement would get
    // more values than question marks. The trim serves this test only; the text is passed on with
    // its spaces.
    if (text.trimmed().isEmpty())
        return {};
    return QStringLiteral(" AND ") + mdlListQuery::IndexedContains(index, alias, text, params);
}

// Plain SQL without question marks, so it can stand before the search condition without shifting a
// value. Each role is its own flag column, so a party with two flags set is listed under both
// types.
QString RoleCondition(PartyType type)
{
    switch (type) {
    case PartyType::Customer:
        return QStringLiteral(" AND p.IsCustomer = 1");
    case PartyType::Supplier:
        return QStringLiteral(" AND p.IsSupplier = 1");
    case PartyType::Salesman:
        return QStringLiteral(" AND p.IsStaff = 1");
    case PartyType::Agent:
        return QStringLiteral(" AND p.IsAgent = 1");
    case PartyType::Any:
        break;
    }
    return {};
}

} // namespace

// The text is not trimmed: " customer" with a leading space becomes Any, which puts no role filter
// on the list.
PartyType PartyTypeOf(const QString& typeText)
{
    const QString type = typeText.toUpper();
    if (type == QLatin1String("CUSTOMER"))
        return PartyType::Customer;
    if (type == QLatin1String("SUPPLIER"))
        return PartyType::Supplier;
    if (type == QLatin1String("SALESMAN"))
        return PartyType::Salesman;
    if (type == QLatin1String("AGENT"))
        return PartyType::Agent;
    return PartyType::Any;
}

QList<PartyRow> FindParties(PartyType type, const QString& text)
{
    // The tenant goes in first because its question mark precedes those of the search;
    // SearchCondition adds its values while the statement is put together, before Query reads the
    // list.
    QVariantList params{gTenantID};
    // The balance is read in the same statement, through the ledger's (tenant, head) index,
    // for the 200 rows only.
    const QString sql =
        QStringLiteral("SELECT p.PartyID, p.PartyName, p.Phone, p.Email, p.Address, p.PartyCode, "
                       "(SELECT COALESCE(SUM(l.Debit), 0) - COALESCE(SUM(l.Credit), 0) FROM tbl_Ledger l "
                       "WHERE l.TenantID = p.TenantID AND l.AccountHeadID = p.AccountHeadID) AS Balance "
                       "FROM (SELECT * FROM tbl_Party p WHERE p.TenantID = ? AND p.IsActive = 1")
        + RoleCondition(type)
        + SearchCondition(mdlSearchIndexes::Parties(), QStringLiteral("p"), text, &params)
        + QStringLiteral(" ORDER BY p.PartyName LIMIT %1) p ORDER BY p.PartyName").arg(kMaxRows);
    QList<PartyRow> rows;
    const auto rs = gConn.Query(sql, params);
    if (!rs)
        return rows;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows.append({r.Int(QStringLiteral("PartyID")), r.Text(QStringLiteral("PartyName")),
                     r.Text(QStringLiteral("Phone")), r.Text(QStringLiteral("Email")), r.Text(QStringLiteral("Address")),
                     r.Text(QStringLiteral("PartyCode")), r.Money(QStringLiteral("Balance"))});
    return rows;
}

QList<ProductRow> FindProducts(const QString& text, const QString& category)
{
    QVariantList params{gTenantID};
    QString where = QStringLiteral("p.TenantID = ? AND p.IsActive = 1");
    if (!category.isEmpty()) {
        where += QStringLiteral(" AND p.Category = ?");
        params << category;
    }
    if (!text.trimmed().isEmpty()) {
        // Barcodes are reached through the tenant's product, whatever their own flags. The code
        // and name, and the barcodes, are each found through their own index.
        const QString named = mdlListQuery::IndexedContains(mdlSearchIndexes::Products(), QStringLiteral("t"), text, &params);
        // Built after the name search because its values must follow: %1 with the names stands
        // before %2 with the barcodes in the UNION.
        const QString barcoded = mdlListQuery::IndexedContains(mdlSearchIndexes::Barcodes(), QStringLiteral("b"), text, &params);
        where += QStringLiteral(" AND p.ProductID IN (SELECT t.ProductID FROM tbl_Product t WHERE %1 "
                                "UNION SELECT b.ProductID FROM tbl_Barcode b WHERE %2)")
                     .arg(named, barcoded);
    }
    // The signed-in branch's own stock, which is what its documents can move.
    const QString branch = gBranchID > 0 ? QStringLiteral(" AND s.BranchID = ?") : QString();
    // The branch's question mark stands in the select list, ahead of the WHERE values, so it goes
    // to the front: branch 3, tenant 7 and category Tea bind as 3, 7, Tea.
    if (gBranchID > 0)
        params.prepend(gBranchID);
    // The markers are filled by number, so %3 takes the branch text although it comes first. The
    // inner LIMIT picks the rows by name before stock is summed; the outer ORDER BY is needed
    // because a derived table's order is not guaranteed to survive.
    const QString sql =
        QStringLiteral("SELECT p.ProductID, p.ProductCode, p.ProductName, p.Category, p.UnitOfMeasure, p.SalesPrice, "
                       "p.TaxRate, (SELECT COALESCE(SUM(s.QuantityAvailable), 0) FROM tbl_Stock s "
                       "WHERE s.ProductID = p.ProductID AND s.TenantID = p.TenantID%3) AS Stock "
                       "FROM (SELECT * FROM tbl_Product p WHERE %1 ORDER BY p.ProductName LIMIT %2) p "
                       "ORDER BY p.ProductName")
            .arg(where)
            .arg(kMaxRows)
            .arg(branch);
    QList<ProductRow> rows;
    const auto rs = gConn.Query(sql, params);
    if (!rs)
        return rows;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows.append({r.Int(QStringLiteral("ProductID")), r.Text(QStringLiteral("ProductCode")),
                     r.Text(QStringLiteral("ProductName")), r.Text(QStringLiteral("Category")),
                     r.Text(QStringLiteral("UnitOfMeasure")), r.Money(QStringLiteral("SalesPrice")),
                     r.Value(QStringLiteral("TaxRate")).toDouble(), r.Money(QStringLiteral("Stock"))});
    return rows;
}

QStringList ProductCategories()
{
    // Names come back as stored, so one can be handed to FindProducts, which compares the category
    // for equality.
    QStringList categories;
    const auto rs = gConn.Query(QStringLiteral("SELECT DISTINCT Category FROM tbl_Product WHERE TenantID = ? "
                                               "AND IsActive = 1 AND Category IS NOT NULL AND Category <> '' "
                                               "ORDER BY Category"),
                                {gTenantID});
    if (rs)
        for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
            categories << r.Text(QStringLiteral("Category"));
    return categories;
}

} // namespace mdlPickSearch
