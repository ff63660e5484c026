/*
 * Shows one product's stock branch by branch and sets a branch's opening quantity. SetOpening
 * checks rights and input, then applies the stock movement and posts its journal entry in one
 * transaction. It does not ask before replacing stock: ExistingQuantity and ReplaceQuestion give
 * its caller what is needed for that.
 */
#include "inventory/mdlBranchOpening.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlOpeningStockJournal.h"
#include "inventory/mdlStockMovement.h"
#include "ledger/mdlLedgerLookup.h"
#include "services/mdlPermission.h"

namespace mdlBranchOpening {

std::optional<mdlListRows::Table> ListBranches(int productID, QString* error)
{
    // The stock conditions stand in the ON clause, not in WHERE, so a branch without stock of the
    // product still gets its row, with zeros. The product id is bound first because ON precedes
    // WHERE in the text.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT b.BranchID, b.BranchName, SUM(COALESCE(s.QuantityOnHand, 0)) AS OnHand, "
                       "SUM(COALESCE(s.QuantityOnHand, 0) * COALESCE(s.CostPrice, 0)) AS Worth, "
                       "SUM(CASE WHEN COALESCE(s.QuantityOnHand, 0) <> 0 THEN s.QuantityOnHand ELSE 0 END) AS Divisor "
                       "FROM tbl_Branch b LEFT JOIN tbl_Stock s ON s.BranchID = b.BranchID AND s.TenantID = b.TenantID "
                       "AND s.ProductID = ? AND COALESCE(s.IsActive, 1) = 1 WHERE b.TenantID = ? "
                       "AND COALESCE(b.IsActive, 1) = 1 GROUP BY b.BranchID, b.BranchName ORDER BY b.BranchName, b.BranchID"),
        {productID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("Branch"), false, 3500},
                     {QStringLiteral("Current OnHand"), true, 1800},
                     {QStringLiteral("Avg Cost"), true, 1500},
                     {QStringLiteral("Stock Value"), true, 1700}};
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const Currency onHand = r.Money(QStringLiteral("OnHand"));
        const Currency divisor = r.Money(QStringLiteral("Divisor"));
        // Raw() counts ten-thousandths, hence the 10000. 10 units at 2.00 and 30 at 4.00 give a
        // worth of 140 and a divisor of 40, so an average of 3.50. No stock, or quantities that
        // cancel out, makes the divisor zero, and the average is then zero.
        const Currency average =
            divisor.IsZero() ? Currency() : r.Money(QStringLiteral("Worth")).MulDiv(10000, divisor.Raw());
        table.rows.append({{r.Text(QStringLiteral("BranchName")), mdlListRows::Money(onHand), mdlListRows::Money(average),
                            mdlListRows::Money(onHand.MulDiv(average.Raw(), 10000))},
                           mdlListRows::Colour::Normal,
                           r.Int(QStringLiteral("BranchID"))});
    }
    return table;
}

std::optional<Currency> ExistingQuantity(int productID, int branchID, QString* error)
{
    // Inactive stock rows count here, unlike in ListBranches, so the two figures can differ. SUM
    // returns one row even when no stock row matches.
    const auto rs = gConn.Query(QStringLiteral("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? "
                                               "AND BranchID = ? AND ProductID = ?"),
                                {gTenantID, branchID, productID}, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : Currency::FromVariant(rs->Value(0));
}

QString ReplaceQuestion(Currency existing)
{
    return QStringLiteral("This product already has %1 units in this branch.\nSetting opening will REPLACE current "
                          "stock.\n\nContinue?")
        .arg(mdlListRows::Money(existing));
}

bool SetOpening(const Opening& o, QString* message)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("STOCK_ADJUST"))) {
        *message = mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("STOCK_ADJUST"));
        return false;
    }
    // Set at once, with no approval step after it: the approver's right.
    if (!mdlPermission::IsActionAllowed(mdlInventory::kApproveRight)) {
        *message = mdlPermission::MissingRightAndWhoMay(QStringLiteral("Setting opening stock"),
                                                        mdlInventory::kApproveRight);
        return false;
    }
    if (o.branchID < 1) {
        *message = QStringLiteral("Pick a branch first (double-click a row).");
        return false;
    }
    // Zero is accepted and sets the opening to nothing.
    if (o.quantity < Currency()) {
        *message = QStringLiteral("Quantity cannot be negative.");
        return false;
    }
    QString error;
    // Opened before the first read, so that the check of branch and product, the stock and the
    // journal belong to one transaction.
    db::Transaction tx(gConn);
    // A row comes back only when the branch is active and both it and the product are the
    // tenant's. `known` stays empty when the transaction did not start or the query failed; that
    // is carried through `result` to the end.
    const auto known = tx.Active()
        ? gConn.Query(QStringLiteral("SELECT p.ProductCode FROM tbl_Branch b JOIN tbl_Product p ON p.TenantID = b.TenantID "
                                     "AND p.ProductID = ? WHERE b.BranchID = ? AND b.TenantID = ? "
                                     "AND COALESCE(b.IsActive, 1) = 1"),
                      {o.productID, o.branchID, gTenantID}, &error)
        : std::nullopt;
    if (known && known->Eof()) {
        *message = QStringLiteral("Pick a branch first (double-click a row).");
        return false;
    }
    if (const QString refusal = known ? mdlOpeningStockJournal::BatchRefusal(o.productID, o.batchCode, o.expiry)
                                      : QString();
        !refusal.isEmpty()) {
        *message = refusal;
        return false;
    }
    mdlStockMovement::Movement m;
    m.productId = o.productID;
    m.branchId = o.branchID;
    m.quantity = o.quantity;
    m.unitCost = o.unitCost;
    m.batchCode = o.batchCode.trimmed();
    m.expiryDate = o.expiry;
    m.code = QStringLiteral("OPENING_STOCK");
    m.narration = QStringLiteral("Opening stock entry");
    // Without `known` nothing is applied and a Result with just the error text stands in. Its
    // outcome keeps the default, which must not be Done, since `known` is dereferenced below after
    // Done.
    const mdlStockMovement::Result result =
        known ? mdlOpeningStockJournal::ApplyLine(m, QStringLiteral("MANUAL_OPENING"), o.productID)
              : mdlStockMovement::Result{.message = error.isEmpty() ? gConn.LastError() : error};
    // The order matters: the journal takes result.change, which only the applied movement can
    // give, and Commit comes last so that a failed posting leaves no stock change either.
    if (result.outcome == mdlStockMovement::Outcome::Done
        && mdlOpeningStockJournal::Post({.day = mdlLedgerLookup::OpeningDay(o.day),
                                         .value = result.change, .refId = o.productID,
                                         .refNo = known->Text(QStringLiteral("ProductCode")),
                                         .narration = m.narration},
                                        &error)
        && tx.Commit())
        return true;
    *message = QStringLiteral("Apply error: ")
        + (result.outcome != mdlStockMovement::Outcome::Done ? result.message
                                                              : (error.isEmpty() ? gConn.LastError() : error));
    return false;
}

} // namespace mdlBranchOpening
