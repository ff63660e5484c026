/*
 * Keeps tbl_Product.UnitOfMeasure equal to the code of the active base unit. Two triggers on
 * tbl_ProductUOM do it for rows written from now on, and KeepStoredUnits does it for rows already
 * stored. EnsureTriggers tells its caller by true that the triggers are new and the stored
 * products still need that pass.
 */
#include "mdlBaseUnitRows.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlBaseUnitRows {

namespace {

const QString kTrigger = QStringLiteral("TR_ProductUOM_BaseUnit");

// The product's unit made the written unit's code, where it is the active base unit.
const QString kBaseUnit = QStringLiteral("NEW.IsBase = 1 AND COALESCE(NEW.IsActive, 1) = 1");
// The last test spares a product that already has the code a needless write. A NULL UOMCode makes
// the test unknown, so the product then keeps its unit.
const QString kFollow = QStringLiteral("UPDATE tbl_Product SET UnitOfMeasure = NEW.UOMCode WHERE ProductID = NEW.ProductID "
                                       "AND TenantID = NEW.TenantID AND COALESCE(UnitOfMeasure, '') <> NEW.UOMCode;");

} // namespace

std::optional<bool> EnsureTriggers()
{
    if (!db::TableExists(QStringLiteral("tbl_ProductUOM")))
        return std::nullopt;
    // Made last, so its presence says the pair is complete.
    const QString updated = kTrigger + QStringLiteral("_Update");
    // Also true when the catalogue could not be read, so false means "nothing made", not proof
    // that the triggers exist.
    if (mdlBothTriggers::TriggerExists(updated))
        return false;
    mdlBothTriggers::CreateAfterTrigger(kTrigger + QStringLiteral("_Insert"), QStringLiteral("fn_productuom_baseunit_insert"),
                                        QStringLiteral("INSERT ON tbl_ProductUOM"), kBaseUnit, kFollow);
    mdlBothTriggers::CreateAfterTrigger(updated, QStringLiteral("fn_productuom_baseunit_update"),
                                        QStringLiteral("UPDATE ON tbl_ProductUOM"), kBaseUnit, kFollow);
    return true;
}

void KeepStoredUnits(const QString& products)
{
    // MIN settles on one code should a product have several active base units; with none it gives
    // NULL and the product is left alone.
    const QString base = QStringLiteral("(SELECT MIN(u.UOMCode) FROM tbl_ProductUOM u WHERE u.TenantID = tbl_Product.TenantID "
                                        "AND u.ProductID = tbl_Product.ProductID AND u.IsBase = 1 AND COALESCE(u.IsActive, 1) = 1)");
    gConn.Execute(QStringLiteral("UPDATE tbl_Product SET UnitOfMeasure = %1 WHERE %1 IS NOT NULL "
                                 "AND COALESCE(UnitOfMeasure, '') <> %1 AND ProductID IN (SELECT p.ProductID FROM tbl_Product p "
                                 "WHERE %2)")
                      .arg(base, products));
}

} // namespace mdlBaseUnitRows
