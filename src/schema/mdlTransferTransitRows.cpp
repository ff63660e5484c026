/*
 * Builds the SQL that journals a transfer's goods into transit and back, and installs it as
 * triggers. OutsideTheBooksSql sums the shipped lines of a transfer that have no value yet,
 * PairsSql turns such a row into a debit and a credit, and BookShipmentSql adds the update that
 * stores ShippedValue. That column is the state the parts share: null lets a line be journalled,
 * and the receipt trigger sums it to know what to bring back. The SQL pieces rely on the aliases t
 * for the transfer and l for its lines.
 */
#include "mdlTransferTransitRows.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlLedgerDay.h"
#include <QStringList>

namespace mdlTransferTransitRows {

namespace {

const QString kShipTrigger = QStringLiteral("TR_StockTransferLine_TransitBooks");
const QString kReceiptTrigger = QStringLiteral("TR_StockTransfer_ReceiptBooks");
const QString kRowsTrigger = QStringLiteral("TR_Ledger_TransferReceiptRows");

// The tenant's active head the first of `steps` finds (lowest id first), as the inventory
// accounts find a role's head: each step a condition over the head's upper-cased name.
QString RoleHeadSql(const QStringList& steps)
{
    QStringList found;
    for (const QString& step : steps)
        found << QStringLiteral("(SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h WHERE h.TenantID = t.TenantID "
                                "AND COALESCE(h.IsActive, 1) = 1 AND %1)")
                     .arg(step.arg(QStringLiteral("UPPER(h.AccountName)")));
    // A single step is returned bare, because SQLite's COALESCE takes no fewer than two arguments.
    return found.size() == 1 ? found.first() : QStringLiteral("COALESCE(%1)").arg(found.join(QStringLiteral(", ")));
}

QString InventoryHeadSql()
{
    // The exact name goes first: with Inventory Transit as head 4 and Inventory as head 9, head 9
    // is taken although its id is higher.
    return RoleHeadSql({QStringLiteral("%1 = 'INVENTORY'"), QStringLiteral("%1 LIKE 'INVENTORY%'"),
                        QStringLiteral("%1 LIKE 'STOCK%' AND %1 NOT LIKE '%ADJUSTMENT%'")});
}

QString TransitHeadSql()
{
    // Only this name will do; a tenant without such a head gets NULL here, which Bookable turns
    // into no journal at all.
    return RoleHeadSql({QStringLiteral("%1 = 'GOODS IN TRANSIT'")});
}

// The rows of `values` (TenantID, BranchID, TransferID, Day, EntryDate, Amount, Narration,
// AddedBy, TransitHead, StockHead) in the books, two each: into transit out of stock, or back.
QString PairsSql(const QString& values, bool intoTransit)
{
    const QString debit = intoTransit ? QStringLiteral("m.TransitHead") : QStringLiteral("m.StockHead");
    const QString credit = intoTransit ? QStringLiteral("m.StockHead") : QStringLiteral("m.TransitHead");
    // The cross join doubles each row of values: Side 1 is the debit, Side 0 the credit. 120.00
    // into transit debits TransitHead 120.00 and credits StockHead 120.00; on the way back the
    // heads change places. Both rows come from one amount, so a pair balances, and an amount of
    // zero or null writes neither.
    return QStringLiteral(
               "INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, Debit, Credit, RefType, "
               "RefID, Description, Narration, AddedBy) "
               "SELECT m.TenantID, m.BranchID, m.Day, m.EntryDate, CASE WHEN x.Side = 1 THEN %1 ELSE %2 END, "
               "CASE WHEN x.Side = 1 THEN m.Amount ELSE 0 END, CASE WHEN x.Side = 0 THEN m.Amount ELSE 0 END, '%3', "
               "m.TransferID, '%4', m.Narration, m.AddedBy "
               "FROM (%5) m CROSS JOIN (SELECT 1 AS Side UNION ALL SELECT 0) x WHERE m.Amount > 0")
        .arg(debit, credit, kLedgerRef, intoTransit ? kShipmentRows : kReceiptRows, values);
}

// The heads and the day's lock as columns and a condition of a transfer t on `day`.
QString Bookable(const QString& day)
{
    // A missing head, one head found for both roles or a locked day leaves the transfer out. A
    // lock up to the 10th stops the 10th and passes the 11th; a tenant with no lock passes. The
    // three texts go in with one arg call, so the percent signs of their LIKE patterns are not
    // searched for markers.
    return QStringLiteral("%1 IS NOT NULL AND %2 IS NOT NULL AND %1 <> %2 AND NOT EXISTS (SELECT 1 FROM tbl_PeriodLock k "
                          "WHERE k.TenantID = t.TenantID AND k.LockUpToDate >= %3)")
        .arg(TransitHeadSql(), InventoryHeadSql(), day);
}

QString ShipDaySql()
{
    return mdlLedgerDay::DaySql(QStringLiteral("COALESCE(t.InTransitDate, t.TransferDate)"));
}

// The lines of `condition` an older writer shipped: on their way, costed, with no value kept.
QString ShippedSql(const QString& condition)
{
    // The test for a null ShippedValue keeps a line from being journalled twice. The brackets hold
    // an OR inside the caller's condition together, so it cannot get round the other tests.
    return QStringLiteral("t.TransferID = l.TransferID AND t.Status = 'IN_TRANSIT' AND l.ShippedValue IS NULL "
                          "AND l.UnitCost IS NOT NULL AND (%1) AND %2")
        .arg(condition, Bookable(ShipDaySql()));
}

} // namespace

QString OutsideTheBooksSql(const QString& condition)
{
    // Rounded line by line before the sum, as BookShipmentSql stores it, so the ledger and the
    // lines agree: two lines of 1 at 0.333 give 0.33 + 0.33 = 0.66, where rounding their sum would
    // give 0.67.
    const QString value = QStringLiteral("ROUND(l.Quantity * l.UnitCost, 2)");
    return QStringLiteral("SELECT t.TenantID, t.FromBranchID AS BranchID, t.TransferID, %1 AS Day, t.InTransitDate AS EntryDate, "
                          "SUM(%2) AS Amount, t.TransferNumber || ' - Goods in transit' AS Narration, "
                          "COALESCE(t.ApprovedBy, t.CreatedBy) AS AddedBy, %3 AS TransitHead, %4 AS StockHead "
                          "FROM tbl_StockTransfer t JOIN tbl_StockTransferLine l ON %5 "
                          "GROUP BY t.TenantID, t.FromBranchID, t.TransferID, t.InTransitDate, t.TransferDate, t.TransferNumber, "
                          "t.ApprovedBy, t.CreatedBy")
        .arg(ShipDaySql(), value, TransitHeadSql(), InventoryHeadSql(), ShippedSql(condition));
}

QStringList BookShipmentSql(const QString& condition)
{
    // The insert has to run first: it finds its lines by their null ShippedValue, and after the
    // update there would be none left to journal.
    return {PairsSql(OutsideTheBooksSql(condition), true),
            QStringLiteral("UPDATE tbl_StockTransferLine SET ShippedValue = ROUND(Quantity * UnitCost, 2) "
                           "WHERE TransferLineID IN (SELECT l.TransferLineID FROM tbl_StockTransferLine l "
                           "JOIN tbl_StockTransfer t ON %1)")
                .arg(ShippedSql(condition))};
}

void EnsureTriggers()
{
    using mdlBothTriggers::TriggerExists;
    if (!db::TableExists(QStringLiteral("tbl_StockTransferLine")) || !db::TableExists(QStringLiteral("tbl_PeriodLock"))
        || !db::ColumnExists(QStringLiteral("tbl_StockTransferLine"), QStringLiteral("ShippedValue")))
        return;
    // The condition names one line, so each line costed gets its own pair of ledger rows. The
    // statement's own update sets ShippedValue and not UnitCost, so it does not fire this trigger
    // again.
    if (!TriggerExists(kShipTrigger)) {
        // Today's ship keeps the value with the cost; an older one writes the cost alone.
        mdlBothTriggers::CreateAfterTrigger(
            kShipTrigger, QStringLiteral("fn_stocktransferline_transitbooks"),
            QStringLiteral("UPDATE OF UnitCost ON tbl_StockTransferLine"), QStringLiteral("NEW.ShippedValue IS NULL"),
            BookShipmentSql(QStringLiteral("l.TransferLineID = NEW.TransferLineID")).join(QStringLiteral("; "))
                + QLatin1Char(';'));
    }
    if (!TriggerExists(kRowsTrigger)) {
        // Picks out a transfer row some other writer posts. The database's own two descriptions
        // are left out, or its receipt rows would set off the delete meant to replace them;
        // COALESCE lets a row with no description count as another writer's, since NULL NOT IN is
        // not true.
        const QString own = QStringLiteral("NEW.RefType = '%1' AND COALESCE(NEW.Description, '') NOT IN ('%2', '%3')")
                                .arg(kLedgerRef, kShipmentRows, kReceiptRows);
        // Takes away the receipt rows alone; the database's shipment rows stay, as they hold the
        // move into transit that the receipt reverses.
        const QString replace = QStringLiteral("DELETE FROM tbl_Ledger WHERE TenantID = NEW.TenantID AND RefType = '%1' "
                                               "AND RefID = NEW.RefID AND Description = '%2';")
                                    .arg(kLedgerRef, kReceiptRows);
        mdlBothTriggers::CreateReplacingTrigger(kRowsTrigger, QStringLiteral("fn_ledger_transferreceiptrows"), own, replace);
    }
    // This return ends the method, so a step that does not depend on the receipt trigger belongs
    // above it.
    if (TriggerExists(kReceiptTrigger))
        return;
    // What the books hold in transit of the transfer comes back into stock as it is received.
    const QString day = mdlLedgerDay::DaySql(QStringLiteral("COALESCE(t.ReceivedDate, t.TransferDate)"));
    // Lines with no value count as zero: 100.00, null and 25.50 bring back 125.50, and the goods
    // of the null line are still in the inventory head. If all are null the sum is 0 and PairsSql
    // writes nothing. These rows go to the receiving branch, those of the shipment to the sending
    // one.
    const QString values =
        QStringLiteral("SELECT t.TenantID, t.ToBranchID AS BranchID, t.TransferID, %1 AS Day, t.ReceivedDate AS EntryDate, "
                       "SUM(COALESCE(l.ShippedValue, 0)) AS Amount, t.TransferNumber || ' - Goods received' AS Narration, "
                       "t.ReceivedBy AS AddedBy, %2 AS TransitHead, %3 AS StockHead "
                       "FROM tbl_StockTransfer t JOIN tbl_StockTransferLine l ON l.TransferID = t.TransferID "
                       "WHERE t.TransferID = NEW.TransferID AND %4 "
                       "GROUP BY t.TenantID, t.ToBranchID, t.TransferID, t.ReceivedDate, t.TransferDate, t.TransferNumber, "
                       "t.ReceivedBy")
            .arg(day, TransitHeadSql(), InventoryHeadSql(), Bookable(day));
    // Asking for the old status as well limits this to the step from IN_TRANSIT to RECEIVED;
    // saving a received transfer again does not journal it a second time.
    mdlBothTriggers::CreateAfterTrigger(kReceiptTrigger, QStringLiteral("fn_stocktransfer_receiptbooks"),
                                        QStringLiteral("UPDATE OF Status ON tbl_StockTransfer"),
                                        QStringLiteral("NEW.Status = 'RECEIVED' AND OLD.Status = 'IN_TRANSIT'"),
                                        PairsSql(values, false) + QLatin1Char(';'));
}

} // namespace mdlTransferTransitRows
