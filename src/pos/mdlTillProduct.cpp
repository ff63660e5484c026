#include "pos/mdlTillProduct.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlPriceResolution.h"
#include "inventory/mdlProductHints.h"

namespace mdlTillProduct {

namespace {

struct Kept {
    int tenantID = 0;
    TillProduct product;
};
std::optional<Kept> g_kept;

// The product rows that `where` picks, with every column the till needs.
std::optional<TillProduct> Read(const QString& function, const QString& where, const QVariantList& whereParams,
                                bool* failed)
{
    QVariantList params;
    QString columns = QStringLiteral("p.ProductID, p.ProductCode, p.ProductName, p.Category, p.SalesPrice, p.PurchasePrice, "
                                     "p.TaxRate, p.PriceCode, %1 AS Variants, ")
                          .arg(mdlProductHints::VariantCountColumn(QStringLiteral("p.ProductID"), &params));
    params << gTenantID << gBranchID;
    columns += QStringLiteral("(SELECT SUM(s.QuantityAvailable) FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                              "AND s.ProductID = p.ProductID) AS BranchAvailable, ");
    columns += mdlInventoryPolicy::IssueFactsColumns(QStringLiteral("p.ProductID"), gBranchID, &params);
    columns += QStringLiteral(", ") + mdlPriceResolution::WalkInColumns(&params);
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_Product p WHERE %2 ORDER BY p.ProductID LIMIT 1")
                                    .arg(columns, where),
                                params + whereParams, &error);
    *failed = !rs;
    if (!rs) {
        MsgBox(function + QStringLiteral(" Error: ") + error);
        return std::nullopt;
    }
    if (rs->Eof())
        return std::nullopt;
    TillProduct p;
    p.id = rs->Int(QStringLiteral("ProductID"));
    p.code = rs->Text(QStringLiteral("ProductCode"));
    p.name = rs->Text(QStringLiteral("ProductName"));
    p.category = rs->Text(QStringLiteral("Category"));
    p.salesPrice = rs->Money(QStringLiteral("SalesPrice"));
    p.purchasePrice = rs->Money(QStringLiteral("PurchasePrice"));
    p.taxRate = rs->Dbl(QStringLiteral("TaxRate"));
    p.variants = rs->Int(QStringLiteral("Variants"));
    p.available = Currency::FromVariant(rs->Value(QStringLiteral("BranchAvailable")));
    p.issue = mdlInventoryPolicy::IssueFactsOf(*rs);
    p.walkInPrice = mdlPriceResolution::WalkInPrice(*rs);
    p.hasFreeIssue = mdlPriceResolution::HasFreeIssue(*rs);
    return p;
}

} // namespace

std::optional<TillProduct> ReadByCode(const QString& code, bool* failed)
{
    // The code and the barcode each through their own index: an OR of the two read every product.
    return Read(QStringLiteral("GetProductByCode"),
                QStringLiteral("p.TenantID = ? AND p.IsActive = 1 AND p.ProductID IN (SELECT ProductID FROM tbl_Product "
                               "WHERE TenantID = ? AND ProductCode = ? UNION ALL SELECT ProductID FROM tbl_Barcode "
                               "WHERE TenantID = ? AND BarcodeValue = ? AND IsActive = 1)"),
                {gTenantID, gTenantID, code, gTenantID, code}, failed);
}

std::optional<TillProduct> ReadById(int productID, bool* failed)
{
    return Read(QStringLiteral("GetProduct"), QStringLiteral("p.ProductID = ? AND p.TenantID = ?"), {productID, gTenantID},
                failed);
}

void Keep(const TillProduct& product)
{
    g_kept = Kept{gTenantID, product};
}

std::optional<TillProduct> TakeKept(int productID)
{
    std::optional<TillProduct> kept;
    if (g_kept && g_kept->tenantID == gTenantID && g_kept->product.id == productID)
        kept = g_kept->product;
    g_kept.reset();
    return kept;
}

} // namespace mdlTillProduct
