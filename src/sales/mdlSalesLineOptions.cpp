/*
 * Answers what a line can be sold as for one product of the tenant: which option flags are set,
 * which units, variants and serials can be picked, and how a unit converts to base units. The
 * three pick lists share one reader, which runs their SQL and lets each turn a row into its text,
 * and the numbers shown go through one formatter. Every query is bound to the tenant of the
 * session. A failed read looks the same as one that finds nothing: cleared flags, an empty list or
 * a unit of factor 1.
 */
#include "sales/mdlSalesLineOptions.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QLocale>
#include <functional>

namespace mdlSalesLineOptions {

namespace {

// Up to `decimals` places, trailing zeros dropped; with thousands separators when asked.
QString Trimmed(double value, int decimals, bool grouped)
{
    // The English locale keeps the point as decimal mark, which the trimming below relies on; it
    // also groups thousands unless told not to.
    QLocale english(QLocale::English);
    if (!grouped)
        english.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = english.toString(value, 'f', decimals);
    // Zeros are cut only behind a decimal point, so 12.500 becomes 12.5 and 12.000 becomes 12,
    // while a text of 100 without a point keeps its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value rounds to -0.000 and is trimmed to "-0", which is shown as plain 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The SQL must name its key column `id` and hold two placeholders, the product first and the
// tenant second.
QList<Choice> Read(const QString& sql, int productId, const std::function<QString(const db::Recordset&)>& text)
{
    QList<Choice> choices;
    auto rs = gConn.Query(sql, {productId, gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        choices.append({rs->Int(QStringLiteral("id")), text(*rs)});
    return choices;
}

} // namespace

ProductFlags ReadFlags(int productId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT IsMultiUOM, HasVariants, IsSerialTracked FROM tbl_Product "
                                         "WHERE ProductID = ? AND TenantID = ?"),
                          {productId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    return {rs->Int(QStringLiteral("IsMultiUOM")) == 1, rs->Int(QStringLiteral("HasVariants")) == 1,
            rs->Int(QStringLiteral("IsSerialTracked")) == 1};
}

// The three tenant ids fill the placeholders in the order they stand, so the caller must append
// its other values in the order of its own SQL. `productColumn` becomes part of the SQL text. A
// base unit alone is no choice, and units and serials count only when the product's flag is set;
// variants count by their active rows.
QString ChoicesColumn(const QString& productColumn, QVariantList* params)
{
    *params << gTenantID << gTenantID << gTenantID;
    return QStringLiteral("(CASE WHEN COALESCE(p.IsMultiUOM, 0) = 1 AND EXISTS (SELECT 1 FROM tbl_ProductUOM u "
                          "WHERE u.TenantID = ? AND u.ProductID = %1 AND COALESCE(u.IsActive, 1) = 1 "
                          "AND COALESCE(u.IsBase, 0) = 0) THEN 1 "
                          "WHEN EXISTS (SELECT 1 FROM tbl_ProductVariant v WHERE v.TenantID = ? AND v.ProductID = %1 "
                          "AND COALESCE(v.IsActive, 1) = 1) THEN 1 "
                          "WHEN COALESCE(p.IsSerialTracked, 0) = 1 AND EXISTS (SELECT 1 FROM tbl_Serial s "
                          "WHERE s.TenantID = ? AND s.ProductID = %1 AND COALESCE(s.Status, 'AVAILABLE') = 'AVAILABLE') "
                          "THEN 1 ELSE 0 END)")
        .arg(productColumn);
}

QList<Choice> Units(int productId)
{
    return Read(QStringLiteral("SELECT ProductUOMID AS id, UOMCode, ConversionFactor FROM tbl_ProductUOM "
                               "WHERE ProductID = ? AND TenantID = ? AND COALESCE(IsActive, 1) = 1 "
                               "ORDER BY COALESCE(IsBase, 0) DESC, UOMCode"),
                productId, [](const db::Recordset& rs) {
                    // A unit stored without a factor counts as one base unit; a stored 0 stays 0.
                    const double factor = rs.IsNull(QStringLiteral("ConversionFactor"))
                        ? 1.0
                        : rs.Dbl(QStringLiteral("ConversionFactor"));
                    return rs.Text(QStringLiteral("UOMCode")) + QStringLiteral("  (x") + Trimmed(factor, 3, false)
                        + QStringLiteral(" base units)");
                });
}

QList<Choice> Variants(int productId)
{
    // The attributes joined make the value text the list shows and sorts by.
    return Read(QStringLiteral("SELECT VariantID AS id, VariantCode, VariantName, AttrSize, AttrColor, AttrOther "
                               "FROM tbl_ProductVariant WHERE ProductID = ? AND TenantID = ? "
                               "AND COALESCE(IsActive, 1) = 1 ORDER BY VariantName, AttrSize, AttrColor, AttrOther"),
                productId, [](const db::Recordset& rs) {
                    QStringList values;
                    // Blank attributes are skipped so that no empty place shows between slashes:
                    // Large, blank and extra give "Large / extra".
                    for (const char* column : {"AttrSize", "AttrColor", "AttrOther"})
                        if (const QString v = rs.Text(QString::fromLatin1(column)).trimmed(); !v.isEmpty())
                            values << v;
                    return rs.Text(QStringLiteral("VariantCode")) + QStringLiteral(" - ")
                        + rs.Text(QStringLiteral("VariantName")) + QStringLiteral(": ")
                        + values.join(QStringLiteral(" / "));
                });
}

QList<Choice> Serials(int productId)
{
    return Read(QStringLiteral("SELECT SerialID AS id, SerialNumber FROM tbl_Serial WHERE ProductID = ? AND TenantID = ? "
                               "AND COALESCE(Status, 'AVAILABLE') = 'AVAILABLE' ORDER BY SerialNumber"),
                productId, [](const db::Recordset& rs) { return rs.Text(QStringLiteral("SerialNumber")); });
}

// Looks the row up whether it is active or not, so a unit no longer offered by the list still
// resolves.
Unit ReadUnit(int productUomId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT UOMCode, ConversionFactor FROM tbl_ProductUOM WHERE ProductUOMID = ? "
                                         "AND TenantID = ?"),
                          {productUomId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    return {rs->Text(QStringLiteral("UOMCode")), rs->IsNull(QStringLiteral("ConversionFactor"))
                                                     ? 1.0
                                                     : rs->Dbl(QStringLiteral("ConversionFactor"))};
}

// Only the product is grouped and rounded to 2 places: 100 at 12.5 reads "100 unit(s) at x12.5 =
// 1,250 base units".
QString ConversionText(double quantity, double factor)
{
    return ShortNumber(quantity) + QStringLiteral(" unit(s) at x") + Trimmed(factor, 3, false) + QStringLiteral(" = ")
        + Trimmed(quantity * factor, 2, true) + QStringLiteral(" base units");
}

QString ShortNumber(double value)
{
    // Six places at most, ungrouped: 1234.5 stays "1234.5" and 0.0000001 becomes "0".
    return Trimmed(value, 6, false);
}

} // namespace mdlSalesLineOptions
