/*
 * Turns the dialog's typed entry into one stock movement and supplies the choices the dialog
 * offers. Record checks the texts, then the right, and only then moves stock: receipts and issues
 * go through MoveUnderNumber, adjustments straight to mdlInventory::AdjustStock. Mode ties the
 * parts together, picking the reasons offered, the right needed and the route taken. The reason is
 * more than a label, since its wording orders the batches and gives an adjustment its sign. Tenant
 * and branch come from the session globals, so results follow the current login.
 */
#include "inventory/mdlStockAdjustEntry.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"

namespace mdlStockAdjustEntry {

namespace {

// Record reads the direction from these texts: the entry with "(+)" adds stock and the other four
// take it out, so rewording one can change its sign.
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
    // Each return before Commit leaves the transaction to be undone, which takes back the number,
    // the stock rows and the batch register together.
    db::Transaction tx(gConn);
    QString error;
    // The stock is locked before the number is drawn, so a refused lock ends the run without
    // touching the series.
    if (!tx.Active() || !mdlInventory::LockStock({{entry.productID, 0}}, &error))
        return false;
    const QString number = mdlNumberSeries::GetNextNumber(QStringLiteral("STOCKADJUSTMENT"), 0, &error);
    if (number.isEmpty())
        return false;
    mdlStockMovement::Result issued;
    const QString code = entry.mode == Mode::In ? QStringLiteral("MANUAL_IN") : QStringLiteral("MANUAL_OUT");
    // Register needs the draws that StockOut puts into `issued`, so it runs second and only after
    // a successful issue.
    const bool moved = entry.mode == Mode::In
        ? mdlInventory::StockIn(entry.productID, quantity, unitCost, code, 0, number, 0, {}, {}, narration)
        : mdlInventory::StockOut(entry.productID, quantity, code, 0, number, 0, entry.batchCode.trimmed(), narration,
                                 false, &issued)
            && mdlBatchDraws::Register(entry.productID, gBranchID, issued.draws, -1, code, 0, 0, &error);
    // The sign carries the direction into the journal: an issue whose draws were worth 25 is
    // posted as -25, a receipt as a positive value. An issue's value is known only once StockOut
    // has picked its batches.
    const Currency value = entry.mode == Mode::In ? mdlStockMovement::MovementValue(quantity, unitCost) : -issued.value;
    return moved
        && mdlInventory::PostAdjustmentJournal(value, number + QStringLiteral(" - ") + narration,
                                               QStringLiteral("STOCKADJ"), 0, QDate::currentDate(), &error)
        && tx.Commit();
}

} // namespace

bool IsExpiryReason(const QString& reason)
{
    return reason.contains(QStringLiteral("expired"), Qt::CaseInsensitive);
}

QList<BatchChoice> Batches(int productID, const QString& reason)
{
    // A failed query gives an empty list, the same as a product without batches. The StockID order
    // matters later, as the stable sort keeps it between equals.
    const std::optional<db::Recordset> rs =
        gConn.Query(QStringLiteral("SELECT BatchCode, ExpiryDate, QuantityOnHand, CostPrice FROM tbl_Stock WHERE TenantID = ? "
                                   "AND BranchID = ? AND ProductID = ? AND COALESCE(BatchCode, '') <> '' "
                                   "AND QuantityOnHand > 0 ORDER BY StockID"),
                    {gTenantID, gBranchID, productID});
    QList<BatchChoice> batches;
    const QDate today = QDate::currentDate();
    for (db::Recordset r = rs.value_or(db::Recordset()); !r.Eof(); r.MoveNext()) {
        const QDate expiry = r.Date(QStringLiteral("ExpiryDate"));
        // A batch that expires today still counts as unexpired; it turns expired tomorrow.
        batches.append({r.Text(QStringLiteral("BatchCode")), expiry, r.Money(QStringLiteral("QuantityOnHand")),
                        r.Money(QStringLiteral("CostPrice")), expiry.isValid() && expiry < today});
    }
    // First expiry first: unexpired by expiry, then none, then expired; "Expired" puts those first.
    const bool expiredFirst = IsExpiryReason(reason);
    // With today 10 June, batches of 5 June, 20 June and no expiry rank 3, 1, 2 and list as 20
    // June, none, 5 June. For an expiry reason the first ranks 0 and leads.
    const auto rank = [&](const BatchChoice& b) {
        if (b.expired)
            return expiredFirst ? 0 : 3;
        return b.expiry.isValid() ? 1 : 2;
    };
    std::stable_sort(batches.begin(), batches.end(), [&](const BatchChoice& a, const BatchChoice& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // Two batches without a date compare as equal here, which keeps the ordering consistent
        // for the sort.
        return a.expiry.isValid() && b.expiry.isValid() && a.expiry < b.expiry;
    });
    return batches;
}

Mode ModeOf(const QString& text, bool* generic)
{
    // Blanks and case are ignored, so " out " is an issue; an empty text ends as the generic
    // receipt.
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
    // Tested before the mode, because ModeOf reports the generic movement as Mode::In and it would
    // otherwise get the receipt reasons.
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
    // Also reached when the query failed, so the list still has an entry to pick.
    if (names.isEmpty())
        names << QStringLiteral("Other");
    return names;
}

std::optional<ProductInfo> LoadProduct(int productID)
{
    const std::optional<db::Recordset> rs = mdlProduct::GetProduct(productID);
    // A failed read and an unknown id both come back as no product.
    if (!rs || rs->Eof())
        return std::nullopt;
    return ProductInfo{productID, rs->Text(QStringLiteral("ProductCode")), rs->Text(QStringLiteral("ProductName")),
                       rs->Money(QStringLiteral("CostPrice")), mdlInventory::GetAvailableQuantity(productID, 0)};
}

int FindProduct(const QString& codeOrBarcode)
{
    const std::optional<db::Recordset> rs = mdlProduct::GetProductByCode(codeOrBarcode.trimmed());
    // A failed look-up gives 0 too, an id that Record refuses.
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("ProductID")) : 0;
}

QString Narration(const QString& reason, const QString& notes)
{
    // Notes of blanks only count as none, leaving no dangling " - " after the reason.
    const QString trimmed = notes.trimmed();
    return trimmed.isEmpty() ? reason : reason + QStringLiteral(" - ") + trimmed;
}

bool Record(const Entry& entry, QString* refusal)
{
    // Cleared first because an empty refusal beside false tells the caller that the stock core
    // failed, not the checks.
    refusal->clear();
    if (entry.productID <= 0) {
        *refusal = QStringLiteral("Select a product");
        return false;
    }
    const std::optional<Currency> quantity = TypedAmount::Whole(entry.quantityText, TypedAmount::Sign::AboveZero);
    // Rounding to 0 decimals must change nothing: 3 passes, 2.5 becomes a different amount and is
    // refused.
    if (!quantity || quantity->Round(0) != *quantity) {
        *refusal = QStringLiteral("Enter quantity");
        return false;
    }
    const std::optional<Currency> unitCost = TypedAmount::Whole(entry.unitCostText);
    // Only a receipt insists on a cost. Blank text is tested on its own, so it is refused whatever
    // the parser makes of it; an issue goes on with a zero cost that it does not use.
    if (entry.mode == Mode::In && (!unitCost || entry.unitCostText.trimmed().isEmpty())) {
        *refusal = QStringLiteral("Please enter a valid number.");
        return false;
    }
    if (!mdlPermission::IsActionAllowed(RightOf(entry.mode))) {
        *refusal = mdlPermission::RefusedWithRight(QStringLiteral("No permission"), RightOf(entry.mode));
        return false;
    }
    const QString narration = Narration(entry.reason, entry.notes);
    // A retry runs MoveUnderNumber from the start in a new transaction, so an abandoned attempt
    // leaves neither number nor movement behind.
    if (entry.mode != Mode::Adjust)
        return db::RetryOnConflict(
            gConn, [&] { return MoveUnderNumber(entry, *quantity, unitCost.value_or(Currency()), narration); });
    // The typed quantity is above 0, so the sign comes from the reason alone: 5 under "Damage
    // Write-off" is passed as -5.
    const bool gain = entry.reason.contains(QStringLiteral("(+)"));
    return mdlInventory::AdjustStock(entry.productID, gain ? *quantity : -*quantity, narration, 0);
}

} // namespace mdlStockAdjustEntry
