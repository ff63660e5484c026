/*
 * Lists, saves and removes a product's variants for the session's tenant, and converts price and
 * cost overrides between database, edit box and list. An absent override travels as an empty
 * optional and is stored as NULL, so it stays distinct from 0 all the way. SaveVariant trims and
 * checks first, then Write inserts or updates the row, marks the product and adds the audit row
 * before it commits. Removal goes through the shared mdlProductEditing::Deactivate.
 */
#include "inventory/mdlProductVariantEditor.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlListRows.h"
#include "inventory/mdlProductEditing.h"
#include "services/mdlAuditLog.h"

namespace mdlProductVariantEditor {

namespace {

const QString kSaveError = QStringLiteral("Save error: ");

// Tests for NULL before reading the amount, because an empty override and a stored 0 mean
// different things to the editor.
std::optional<Currency> StoredOverride(const db::Recordset& rs, const QString& column)
{
    if (rs.IsNull(column))
        return std::nullopt;
    return rs.Money(column);
}

// The reverse of StoredOverride: an invalid QVariant is bound as NULL, so clearing the box clears
// the stored override.
QVariant Bound(const std::optional<Currency>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// An id of 0 or below inserts, any other updates. `*id` receives the row's id in both cases, but
// before the commit, so a caller may rely on it only when true comes back.
bool Write(int productId, const Variant& v, int* id, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    const QVariantList values{v.code, v.name, v.size, v.color, v.other, v.barcode, Bound(v.priceOverride),
                              Bound(v.costOverride)};
    if (v.id <= 0) {
        *id = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_ProductVariant (VariantCode, VariantName, AttrSize, AttrColor, AttrOther, "
                           "Barcode, PriceOverride, CostOverride, TenantID, ProductID, IsActive, CreatedDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
            values + QVariantList{gTenantID, productId, db::NowText()}, QStringLiteral("VariantID"), error));
        if (*id <= 0)
            return false;
    } else {
        int changed = 0;
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_ProductVariant SET VariantCode = ?, VariantName = ?, AttrSize = ?, "
                                          "AttrColor = ?, AttrOther = ?, Barcode = ?, PriceOverride = ?, "
                                          "CostOverride = ? WHERE VariantID = ? AND TenantID = ? AND ProductID = ?"),
                           values + QVariantList{v.id, gTenantID, productId}, error, &changed))
            return false;
        // The statement itself succeeded but no row matched the variant, tenant and product
        // together, for instance because the id belongs to another product. Without this check
        // such a save would pass as done.
        if (changed == 0) {
            *error = QStringLiteral("The variant no longer exists.");
            return false;
        }
        *id = v.id;
    }
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Product SET HasVariants = 1 WHERE ProductID = ? AND TenantID = ?"),
                       {productId, gTenantID}, error))
        return false;
    // Written before Commit so that it belongs to the same transaction. The old id is given as 0
    // for an insert, as there was no row before.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_ProductVariant"),
                               v.id <= 0 ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), v.id <= 0 ? 0 : *id,
                               *id, QStringLiteral("Variant %1 of product %2 saved").arg(v.code).arg(productId));
    return tx.Commit();
}

} // namespace

bool ListVariants(int productId, QList<Variant>* variants, QString* error)
{
    // Emptied first, so after a failed read the caller holds no variants of a previously shown
    // product.
    variants->clear();
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT VariantID, VariantCode, VariantName, AttrSize, AttrColor, AttrOther, Barcode, "
                       "PriceOverride, CostOverride FROM tbl_ProductVariant WHERE TenantID = ? AND ProductID = ? "
                       "AND IsActive = 1 ORDER BY AttrSize, AttrColor, VariantCode, VariantID"),
        {gTenantID, productId}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        variants->append({r.Int(QStringLiteral("VariantID")), r.Text(QStringLiteral("VariantCode")),
                          r.Text(QStringLiteral("VariantName")), r.Text(QStringLiteral("AttrSize")),
                          r.Text(QStringLiteral("AttrColor")), r.Text(QStringLiteral("AttrOther")),
                          r.Text(QStringLiteral("Barcode")), StoredOverride(r, QStringLiteral("PriceOverride")),
                          StoredOverride(r, QStringLiteral("CostOverride"))});
    return true;
}

// Blank is tested first so that an emptied box means "no override" and never reaches the number
// reader.
std::optional<Currency> ReadOverride(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    return TypedAmount::Leading(typed);
}

QString OverrideText(const std::optional<Currency>& value)
{
    return value ? mdlListRows::Plain(*value) : QString();
}

// Display only: none and 0 both show as "-", so the text cannot be read back into an override.
// OverrideText is the one that keeps them apart.
QString ListedOverride(const std::optional<Currency>& value)
{
    return value && *value > Currency() ? value->ToString(2) : QStringLiteral("-");
}

bool SaveVariant(int productId, Variant variant, int* id, QString* message)
{
    // Works on the by-value copy, so the caller's variant keeps its blanks. It has to precede the
    // code check, or a code of spaces would pass as filled.
    for (QString* text : {&variant.code, &variant.name, &variant.size, &variant.color, &variant.other, &variant.barcode})
        *text = text->trimmed();
    if (variant.code.isEmpty()) {
        *message = QStringLiteral("Code is required");
        return false;
    }
    // Whether the variant is new decides which right is asked for, by the same test on the id that
    // Write uses to choose between insert and update.
    if (!mdlProductEditing::MayWrite(variant.id <= 0, message))
        return false;
    if (!mdlProductEditing::IsTenantProduct(productId))
        return mdlProductEditing::Failed(kSaveError, QStringLiteral("The product no longer exists."), message);
    QString error;
    return Write(productId, variant, id, &error) || mdlProductEditing::Failed(kSaveError, error, message);
}

// Takes no product id: the variant is addressed by its own key alone, which serves both as the
// bound value and as the id handed on separately.
bool RemoveVariant(int variantId, QString* message)
{
    return mdlProductEditing::Deactivate(QStringLiteral("tbl_ProductVariant"), QStringLiteral("VariantID = ?"), {variantId},
                                         variantId, QStringLiteral("Variant removed"), message);
}

} // namespace mdlProductVariantEditor
