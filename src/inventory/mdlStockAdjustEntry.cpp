#include "inventory/mdlStockAdjustEntry.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"

namespace mdlStockAdjustEntry {

namespace {

const QStringList kAdjustReasons{QStringLiteral("Stock Count Variance (+)"), QStringLiteral("Stock Count Variance (-)"),
                                 QStringLiteral("Damage Write-off"), QStringLiteral("Inventory Correction"),
                                 QStringLiteral("Other")};

QString RightOf(Mode mode)
{
    switch (mode) {
    case Mode::In:
        return QStringLiteral("STOCK_IN");
    case Mode::Out:
        return QStringLiteral("STOCK_OUT");
    case Mode::Adjust:
        break;
    }
    return QStringLiteral("STOCK_ADJUST");
}

// A receipt or an issue under a STOCKADJUSTMENT number, its value journalled like an
// adjustment: the draw is given back when the stock core refuses.
bool MoveUnderNumber(const Entry& entry, Currency quantity, Currency unitCost, const QString& narration)
{
    db::Transaction tx(gConn);
    QString error;
    if (!tx.Active() || !mdlInventory::LockStock({{entry.productID, 0}}, &error))
        return false;
    const QString number = mdlNumberSeries::GetNextNumber(QStringLiteral("STOCKADJUSTMENT"), 0, &error);
    if (number.isEmpty())
        return false;
    Currency issued;
    const bool moved = entry.mode == Mode::In
        ? mdlInventory::StockIn(entry.productID, quantity, unitCost, QStringLiteral("MANUAL_IN"), 0, number, 0, {}, {},
                                narration)
        : mdlInventory::StockOut(entry.productID, quantity, QStringLiteral("MANUAL_OUT"), 0, number, 0, {}, narration,
                                 false, &issued);
    const Currency value = entry.mode == Mode::In ? mdlStockMovement::MovementValue(quantity, unitCost) : -issued;
    return moved
        && mdlInventory::PostAdjustmentJournal(value, number + QStringLiteral(" - ") + narration,
                                               QStringLiteral("STOCKADJ"), 0, QDate::currentDate(), &error)
        && tx.Commit();
}

} // namespace

Mode ModeOf(const QString& text, bool* generic)
{
    const QString mode = text.trimmed().toUpper();
    *generic = false;
    if (mode == QLatin1String("OUT"))
        return Mode::Out;
    if (mode == QLatin1String("ADJUST"))
        return Mode::Adjust;
    *generic = mode != QLatin1String("IN");
    return Mode::In;
}

QStringList Reasons(Mode mode, bool generic)
{
    if (generic)
        return {};
    if (mode == Mode::Adjust)
        return kAdjustReasons;
    const std::optional<db::Recordset> rs =
        gConn.Query(QStringLiteral("SELECT ReasonName FROM tbl_AdjustReason WHERE TenantID = ? "
                                   "AND COALESCE(IsActive, 1) <> 0 AND DirectionType IN ('BOTH', ?) ORDER BY ReasonName"),
                    {gTenantID, mode == Mode::In ? QStringLiteral("IN") : QStringLiteral("OUT")});
    QStringList names;
    for (db::Recordset r = rs.value_or(db::Recordset()); !r.Eof(); r.MoveNext())
        names << r.Text(QStringLiteral("ReasonName"));
    if (names.isEmpty())
        names << QStringLiteral("Other");
    return names;
}

std::optional<ProductInfo> LoadProduct(int productID)
{
    const std::optional<db::Recordset> rs = mdlProduct::GetProduct(productID);
    if (!rs || rs->Eof())
        return std::nullopt;
    return ProductInfo{productID, rs->Text(QStringLiteral("ProductCode")), rs->Text(QStringLiteral("ProductName")),
                       rs->Money(QStringLiteral("CostPrice")), mdlInventory::GetAvailableQuantity(productID, 0)};
}

int FindProduct(const QString& codeOrBarcode)
{
    const std::optional<db::Recordset> rs = mdlProduct::GetProductByCode(codeOrBarcode.trimmed());
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("ProductID")) : 0;
}

QString Narration(const QString& reason, const QString& notes)
{
    const QString trimmed = notes.trimmed();
    return trimmed.isEmpty() ? reason : reason + QStringLiteral(" - ") + trimmed;
}

bool Record(const Entry& entry, QString* refusal)
{
    refusal->clear();
    if (entry.productID <= 0) {
        *refusal = QStringLiteral("Select a product");
        return false;
    }
    const std::optional<Currency> quantity = TypedAmount::Whole(entry.quantityText, TypedAmount::Sign::AboveZero);
    if (!quantity || quantity->Round(0) != *quantity) {
        *refusal = QStringLiteral("Enter quantity");
        return false;
    }
    const std::optional<Currency> unitCost = TypedAmount::Whole(entry.unitCostText);
    if (entry.mode == Mode::In && (!unitCost || entry.unitCostText.trimmed().isEmpty())) {
        *refusal = QStringLiteral("Please enter a valid number.");
        return false;
    }
    if (!mdlPermission::IsActionAllowed(RightOf(entry.mode))) {
        *refusal = QStringLiteral("No permission");
        return false;
    }
    const QString narration = Narration(entry.reason, entry.notes);
    if (entry.mode != Mode::Adjust)
        return db::RetryOnConflict(
            gConn, [&] { return MoveUnderNumber(entry, *quantity, unitCost.value_or(Currency()), narration); });
    const bool gain = entry.reason.contains(QStringLiteral("(+)"));
    return mdlInventory::AdjustStock(entry.productID, gain ? *quantity : -*quantity, narration, 0);
}

} // namespace mdlStockAdjustEntry
