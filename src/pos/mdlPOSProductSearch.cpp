/*
 * Reads the tenant's products for the counter and the categories they can be narrowed by. Both
 * queries count a product with no IsActive value as active, so the categories come from the same
 * products the search covers. Each clears the caller's list only after its query succeeded, so a
 * failure leaves the earlier content standing.
 */
#include "pos/mdlPOSProductSearch.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"

namespace mdlPOSProductSearch {

bool SearchPOSProducts(const QString& search, const QString& category, int maxRows, QList<Found>* rows, QString* error)
{
    mdlListQuery::Conditions c;
    c.where << QStringLiteral("TenantID = ?") << QStringLiteral("COALESCE(IsActive, 1) = 1");
    c.params << gTenantID;
    c.AddIndexedSearch(mdlSearchIndexes::Products(), {}, search.trimmed());
    if (!category.trimmed().isEmpty()) {
        // The ? marks are filled by position, so a condition and its value have to be added
        // together and in the same order.
        c.where << QStringLiteral("Category = ?");
        c.params << category.trimmed();
    }
    // The limit is an int formatted into the text and so takes no parameter after those of the
    // conditions.
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID, ProductCode, ProductName, COALESCE(SalesPrice, 0) AS Price, "
                                         "COALESCE(TaxRate, 0) AS TaxR, COALESCE(Category, '') AS Cat FROM tbl_Product")
                              + c.Sql() + QStringLiteral(" ORDER BY ProductName LIMIT %1").arg(maxRows > 0 ? maxRows : 50),
                          c.params, error);
    if (!rs)
        return false;
    rows->clear();
    // The values fill Found by position, in the order of its members.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("ProductID")), rs->Text(QStringLiteral("ProductCode")),
                      rs->Text(QStringLiteral("ProductName")), rs->Money(QStringLiteral("Price")),
                      rs->Dbl(QStringLiteral("TaxR")), rs->Text(QStringLiteral("Cat"))});
    return true;
}

bool GetPOSProductCategories(QStringList* categories, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT DISTINCT Category FROM tbl_Product WHERE TenantID = ? AND "
                                         "COALESCE(IsActive, 1) = 1 AND COALESCE(Category, '') <> '' ORDER BY Category"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    categories->clear();
    for (; !rs->Eof(); rs->MoveNext())
        categories->append(rs->Text(QStringLiteral("Category")));
    return true;
}

} // namespace mdlPOSProductSearch
