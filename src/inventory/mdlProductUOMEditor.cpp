/*
 * Lists, saves and removes the units of a product, with factors handled as text. SaveUnit
 * validates the input, asks HasCode whether the unit exists, checks the right, and then tests the
 * barcode, stores the unit and writes the audit entry before it commits. The answer of HasCode
 * decides both which right is needed and whether the audit entry says UPDATE or INSERT.
 */
#include "inventory/mdlProductUOMEditor.h"
#include "inventory/mdlBarcodeHolder.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlCatalogMaster.h"
#include "inventory/mdlListRows.h"
#include "mdlProductUnits.h"
#include "inventory/mdlProductEditing.h"
#include "services/mdlAuditLog.h"

namespace mdlProductUOMEditor {

namespace {

// The scale passed to LeadingScaled, which makes its result millionths; FactorText is given that
// same scale, so the two belong together.
constexpr int kFactorDecimals = 6;

bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// Whether the product has a unit of that code, active or not.
std::optional<bool> HasCode(int productId, const QString& code)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_ProductUOM WHERE TenantID = ? AND ProductID = ? "
                                               "AND UOMCode = ?"),
                                {gTenantID, productId, code});
    // A failed query stays distinct from "no such code"; otherwise SaveUnit would treat an
    // existing unit as new.
    if (!rs)
        return std::nullopt;
    return !rs->Eof();
}

} // namespace

bool ListUnits(int productId, QList<Unit>* units, QString* error)
{
    units->clear();
    const std::optional<db::Recordset> rs = mdlProductUnits::GetProductUOMs(gTenantID, productId);
    // The unit query hands back no error text of its own, so it is taken from the connection right
    // away, before another statement can replace it.
    if (!rs) {
        *error = gConn.LastError();
        return false;
    }
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        units->append({r.Text(QStringLiteral("UOMCode")), r.Text(QStringLiteral("UOMName")),
                       mdlCatalogMaster::StoredFactor(r.Value(QStringLiteral("ConversionFactor"))),
                       r.Bool(QStringLiteral("IsBase")), r.Bool(QStringLiteral("IsPurchaseDefault")),
                       r.Bool(QStringLiteral("IsSaleDefault")), r.Text(QStringLiteral("Barcode"))});
    }
    return true;
}

std::optional<QString> ReadFactor(const QString& typed)
{
    const std::optional<qint64> millionths = TypedAmount::LeadingScaled(typed, kFactorDecimals);
    // Text without a number, zero and negative factors all end in the same refusal. A typed 1.5
    // arrives as 1500000 and passes.
    if (!millionths || *millionths <= 0)
        return std::nullopt;
    return mdlCatalogMaster::FactorText(*millionths);
}

QString ListedFactor(const QString& factor)
{
    // Meant for display: Currency holds four decimals, fewer than the six ReadFactor works with,
    // so this text should not be saved back as the factor.
    return mdlListRows::Plain(Currency::FromString(factor));
}

// The unit is taken by value, so trimming it leaves the caller's copy as typed.
bool SaveUnit(int productId, Unit unit, QString* message)
{
    unit.code = unit.code.trimmed();
    unit.name = unit.name.trimmed();
    unit.barcode = unit.barcode.trimmed();
    // Tested after trimming, so a code of spaces is refused too.
    if (unit.code.isEmpty())
        return Refuse(QStringLiteral("Please enter UOM Code"), message);
    const std::optional<QString> factor = ReadFactor(unit.factor);
    if (!factor)
        return Refuse(QStringLiteral("Factor must be > 0"), message);
    const std::optional<bool> known = HasCode(productId, unit.code);
    if (!known)
        return mdlProductEditing::Failed(QStringLiteral("Error: "), {}, message);
    if (!mdlProductEditing::MayWrite(!*known, message))
        return false;
    // Refuses a product id that is not a row of the tenant before anything is written under it.
    if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::Product, productId}}); !refusal.isEmpty())
        return Refuse(refusal, message);
    db::Transaction tx(gConn);
    // The till finds a unit by its barcode: no other unit, barcode or product code may share it.
    QString error;
    // A unit without a barcode has nothing to clash with. The product and code name the unit being
    // saved, so that saving it again with its own barcode is no conflict. An inactive transaction
    // also passes here, and then ends in "Save failed." through the id of 0 below.
    const std::optional<bool> taken = unit.barcode.isEmpty() || !tx.Active()
        ? std::optional<bool>(false)
        : mdlBarcodeHolder::Taken(unit.barcode, {.unitProductID = productId, .unitCode = unit.code}, &error);
    if (!taken)
        return mdlProductEditing::Failed(QStringLiteral("Error: "), error, message);
    if (*taken)
        return Refuse(QStringLiteral("Barcode '%1' already exists.").arg(unit.barcode), message);
    const int id = tx.Active() ? mdlProductUnits::SaveProductUOM(gTenantID, productId, unit.code, unit.name,
                                                                  factor->toDouble(), unit.isBase,
                                                                  unit.isPurchaseDefault, unit.isSaleDefault,
                                                                  unit.barcode)
                               : 0;
    if (id <= 0)
        return Refuse(QStringLiteral("Save failed."), message);
    // Written once an id has come back and before the commit; a new unit passes 0 where an
    // existing one passes its id.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_ProductUOM"), *known ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"),
                               *known ? id : 0, id,
                               QStringLiteral("Unit %1 of product %2 saved").arg(unit.code).arg(productId));
    return tx.Commit() || Refuse(QStringLiteral("Save failed."), message);
}

bool RemoveUnit(int productId, const QString& code, QString* message)
{
    // A unit is found by product and code rather than by its own id, so the two values must follow
    // the placeholders in that order.
    return mdlProductEditing::Deactivate(QStringLiteral("tbl_ProductUOM"), QStringLiteral("ProductID = ? AND UOMCode = ?"),
                                         {productId, code}, productId,
                                         QStringLiteral("Unit %1 of product %2 removed").arg(code).arg(productId), message);
}

} // namespace mdlProductUOMEditor
