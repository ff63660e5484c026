/*
 * Runs a stock count from its header row to the stock correction. SaveCycle writes the header,
 * LoadStock fills the lines from tbl_Stock, ApplyCount stores what was counted, and Approve
 * recomputes the variances against the current books before handing them to the stock movement,
 * batch register and journal code. The lines in tbl_StockTakeLine are the state these steps share,
 * so each step relies on what the one before left there. Methods that change data return false
 * with a text in `message`; the listing and loading ones return nothing and leave the reason in
 * `error`.
 */
#include "inventory/mdlStockTake.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlPermission.h"
#include <QDateTime>

namespace mdlStockTake {

namespace {

// ApplyVariances receives this as the document code and JournalVariances searches tbl_StockLedger
// by it, so both must use the same text or the journal would find no amounts.
const QString kStockTakeRef = QStringLiteral("STOCKTAKE");

const QString kAlreadyApproved = QStringLiteral("This stock take is already approved.");

// A stock row's batch as a count's line names it, case-blind; '' for a plain row.
const QString kBatchKey = QStringLiteral("UPPER(COALESCE(s.BatchCode, ''))");

// Guards saving, loading and counting. Approve does not come through here: it asks for
// mdlInventory::kApproveRight instead, so the two rights can be held by different users.
bool MayCount(QString* message)
{
    if (mdlPermission::IsActionAllowed(QStringLiteral("STOCKTAKE_ADD")))
        return true;
    *message = mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("STOCKTAKE_ADD"));
    return false;
}

// The header as the database holds it, not as the screen shows it. Approve and LoadStock take the
// branch from here rather than from gBranchID, because ListOpen offers cycles of every branch and
// the login may be in another one.
struct Stored {
    int branchID = 0;
    int warehouseID = 0;
    QString status;
    QString number;
    QDate date;
};

// The tenant's cycle, read inside the caller's transaction.
std::optional<Stored> ReadCycle(int stockTakeID, QString* message, QString* error)
{
    // Nothing is returned in three cases. A failed query leaves `message` empty and the reason in
    // `error`; a cycle the tenant does not have and one already approved set `message` instead.
    // Callers pass both texts to Finish, which sorts them out.
    const auto rs = gConn.Query(QStringLiteral("SELECT BranchID, WarehouseID, Status, StockTakeNo, StockTakeDate FROM tbl_StockTake "
                                               "WHERE StockTakeID = ? AND TenantID = ?"),
                                {stockTakeID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    if (rs->Eof()) {
        *message = QStringLiteral("Save the cycle first (Ctrl+S).");
        return std::nullopt;
    }
    Stored s{rs->Int(QStringLiteral("BranchID")), rs->Int(QStringLiteral("WarehouseID")), rs->Text(QStringLiteral("Status")),
             rs->Text(QStringLiteral("StockTakeNo")), rs->Date(QStringLiteral("StockTakeDate"))};
    if (s.status.compare(kApproved, Qt::CaseInsensitive) == 0) {
        *message = kAlreadyApproved;
        return std::nullopt;
    }
    return s;
}

// "ST-" and the moment, with "-2", "-3" ... when the tenant has that number already.
std::optional<QString> NewNumber(QString* error)
{
    // The base changes once a second, so two cycles numbered within the same second need the
    // suffix. With the base and its "-2" form both taken, the third pass returns the "-3" form.
    // The loop ends only on a free number or a failed query.
    const QString base = QStringLiteral("ST-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int n = 1;; ++n) {
        const QString number = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        const auto rs = gConn.Query(QStringLiteral("SELECT StockTakeID FROM tbl_StockTake WHERE TenantID = ? AND "
                                                   "StockTakeNo = ?"),
                                    {gTenantID, number}, error);
        if (!rs)
            return std::nullopt;
        if (rs->Eof())
            return number;
    }
}

// A cycle over all warehouses is stored as NULL, not 0. The join in ListOpen then finds no
// warehouse name and shows "(All Warehouses)".
QVariant WarehouseValue(int warehouseID)
{
    return warehouseID > 0 ? QVariant(warehouseID) : QVariant();
}

// Picks the text for a failure in order of precision: a refusal already in `message` stays, then
// `error`, then the connection's last error. The last is needed for tx.Commit() and an inactive
// transaction, which put nothing into `error`. `label` goes only before the technical reasons, not
// before a refusal.
bool Finish(bool done, const QString& label, const QString& error, QString* message)
{
    if (!done && message->isEmpty())
        *message = label + (error.isEmpty() ? gConn.LastError() : error);
    return done;
}

// The value the count's variances moved, gains and losses each journalled like an adjustment,
// on the count's date.
bool JournalVariances(int stockTakeID, const Stored& cycle, QString* error)
{
    // Works from the ledger amounts filed under this cycle, so it must run after ApplyVariances.
    // Gains and losses are summed apart and not netted: amounts of 30, -10 and -5 give a Gain of
    // 30 and a Loss of -15, posted as two journals rather than one of 15. The aggregate yields one
    // row even for a cycle without ledger rows, both sums then being 0.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Amount > 0 THEN Amount ELSE 0 END), 0) AS Gain, "
                                         "COALESCE(SUM(CASE WHEN Amount < 0 THEN Amount ELSE 0 END), 0) AS Loss "
                                         "FROM tbl_StockLedger WHERE TenantID = ? AND ReferenceDocType = ? "
                                         "AND ReferenceDocID = ?"),
                          {gTenantID, kStockTakeRef, stockTakeID}, error);
    if (!rs)
        return false;
    const QString narration = cycle.number + QStringLiteral(" - Stock take variance");
    const QDate date = cycle.date.isValid() ? cycle.date : QDate::currentDate();
    return mdlInventory::PostAdjustmentJournal(rs->Money(QStringLiteral("Gain")), narration, kStockTakeRef, stockTakeID,
                                               date, error)
        && mdlInventory::PostAdjustmentJournal(rs->Money(QStringLiteral("Loss")), narration, kStockTakeRef, stockTakeID,
                                               date, error);
}

// The book quantity of every counted line as it stands now, under the lock of the rows the
// variances go on, so that a sale or receipt since Load Stock stays: the variance is what
// was counted less what the books hold when the count is approved (a batch's line, what its
// batch's rows hold; '' the plain rows). A line never counted (nothing typed against a book
// quantity) keeps its variance of 0.
bool RecountBook(int stockTakeID, const Stored& cycle, QString* error)
{
    // This fragment is the FROM and WHERE of the lock and of the three updates, so they all see
    // the same stock rows. Its marks are tenant, branch and, for a cycle of one warehouse, the
    // warehouse; `params` must grow in step with it.
    QString rows = QStringLiteral("FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? AND COALESCE(s.IsActive, 1) = 1");
    QVariantList params{gTenantID, cycle.branchID};
    if (cycle.warehouseID > 0) {
        rows += QStringLiteral(" AND s.WarehouseID = ?");
        params << cycle.warehouseID;
    }
    // Only PostgreSQL takes row locks here; on another backend the step counts as done without a
    // query. The fixed ORDER BY makes approvals that overlap lock shared rows in the same
    // sequence, so they wait in turn rather than deadlock. has_value() asks whether the query ran,
    // so a cycle whose products have no stock rows passes too.
    const bool locked = gConn.GetBackend() != db::Backend::PostgreSQL
        || gConn.Query(QStringLiteral("SELECT s.StockID %1 AND s.ProductID IN (SELECT l.ProductID FROM tbl_StockTakeLine l "
                                      "WHERE l.StockTakeID = ?) ORDER BY s.ProductID, s.BranchID, s.StockID FOR UPDATE")
                           .arg(rows),
                       params + QVariantList{stockTakeID}, error)
               .has_value();
    // Summed once per product (or product and batch), then joined; a line left with no row is held at 0.
    const QString counted = QStringLiteral("StockTakeID = ? AND (PhysicalQuantity <> 0 OR Variance <> 0)");
    // The updates split the counted lines between them: lines with no stock row, lines for a whole
    // product (BatchCode NULL), and lines for one batch or the plain rows. Example: 10 loaded, 3
    // sold, 7 counted. The stored variance is 7 - 10 = -3, but the books now hold 7, so it becomes
    // 0 and the sale is not taken off twice. In the first update the cycle id is bound before
    // `params`, in the other two after, because `counted` and `rows` change places in the text.
    return locked
        && gConn.Execute(QStringLiteral("UPDATE tbl_StockTakeLine SET SystemQuantity = 0, Variance = PhysicalQuantity "
                                        "WHERE %1 AND NOT EXISTS (SELECT 1 %2 AND s.ProductID = tbl_StockTakeLine.ProductID "
                                        "AND (tbl_StockTakeLine.BatchCode IS NULL OR %3 = tbl_StockTakeLine.BatchCode))")
                             .arg(counted, rows, kBatchKey),
                         QVariantList{stockTakeID} + params, error)
        && gConn.Execute(QStringLiteral("UPDATE tbl_StockTakeLine SET SystemQuantity = b.Book, Variance = PhysicalQuantity - "
                                        "b.Book FROM (SELECT s.ProductID, SUM(s.QuantityOnHand) AS Book %1 GROUP BY "
                                        "s.ProductID) b WHERE b.ProductID = tbl_StockTakeLine.ProductID "
                                        "AND tbl_StockTakeLine.BatchCode IS NULL AND %2")
                             .arg(rows, counted),
                         params + QVariantList{stockTakeID}, error)
        && gConn.Execute(QStringLiteral("UPDATE tbl_StockTakeLine SET SystemQuantity = b.Book, Variance = PhysicalQuantity - "
                                        "b.Book FROM (SELECT s.ProductID, %3 AS Batch, SUM(s.QuantityOnHand) AS Book %1 "
                                        "GROUP BY s.ProductID, %3) b WHERE b.ProductID = tbl_StockTakeLine.ProductID "
                                        "AND b.Batch = UPPER(tbl_StockTakeLine.BatchCode) AND %2")
                             .arg(rows, counted, kBatchKey),
                         params + QVariantList{stockTakeID}, error);
}

// The register of each counted batch made what the shelf holds: a count of the whole branch
// sets its balance to the count, one of a warehouse moves it by the warehouse's variance.
bool RecountRegister(int stockTakeID, const Stored& cycle, QString* error)
{
    // Must follow RecountBook, whose fresh Variance it reads. Lines with a NULL or '' BatchCode
    // are left out, as they name no batch. The left joins keep a counted batch that has no
    // tbl_Batch row or no balance yet: its Register is then 0 and its code comes from the line.
    // Matching UPPER(b.BatchCode) to the bare line code relies on LoadStock having stored the code
    // in upper case.
    auto rs = gConn.Query(QStringLiteral("SELECT l.StockTakeLineID, l.ProductID, COALESCE(b.BatchCode, l.BatchCode) AS BatchCode, "
                                         "l.PhysicalQuantity, l.Variance, "
                                         "b.ExpiryDate, COALESCE(bb.QuantityOnHand, 0) AS Register FROM tbl_StockTakeLine l "
                                         "LEFT JOIN tbl_Batch b ON b.TenantID = ? AND b.ProductID = l.ProductID "
                                         "AND UPPER(b.BatchCode) = l.BatchCode LEFT JOIN tbl_StockBatchBalance bb "
                                         "ON bb.TenantID = b.TenantID AND bb.BranchID = ? AND bb.BatchID = b.BatchID "
                                         "WHERE l.StockTakeID = ? AND COALESCE(l.BatchCode, '') <> '' "
                                         "AND (l.PhysicalQuantity <> 0 OR l.Variance <> 0) ORDER BY l.StockTakeLineID"),
                          {gTenantID, cycle.branchID, stockTakeID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // With 12 counted and 10 in the register, a whole-branch count moves the batch by +2. A
        // warehouse count cannot be compared with the balance, which covers the branch, so a
        // variance of -3 there simply moves it by -3.
        const Currency move = cycle.warehouseID > 0
            ? rs->Money(QStringLiteral("Variance"))
            : rs->Money(QStringLiteral("PhysicalQuantity")) - rs->Money(QStringLiteral("Register"));
        if (move.IsZero())
            continue;
        // The draw carries the size of the move and the sign goes separately: a move of -3 is
        // passed as quantity 3 with -1.
        const QList<mdlStockMovement::Draw> batch{{rs->Text(QStringLiteral("BatchCode")),
                                                   rs->Date(QStringLiteral("ExpiryDate")),
                                                   move < Currency() ? -move : move, {}}};
        if (!mdlBatchDraws::Register(rs->Int(QStringLiteral("ProductID")), cycle.branchID, batch, move < Currency() ? -1 : 1,
                                     kStockTakeRef, stockTakeID, rs->Int(QStringLiteral("StockTakeLineID")), error))
            return false;
    }
    return true;
}

// A line's batch as the list names it: a batch-kept product's plain rows are "(no batch)".
QString BatchShown(const db::Recordset& r)
{
    // NULL and '' mean different things here: NULL is a line for the whole product and shows
    // nothing, while '' is the plain rows of a batch-kept product.
    if (r.IsNull(QStringLiteral("BatchCode")))
        return {};
    const QString code = r.Text(QStringLiteral("BatchCode"));
    return code.isEmpty() ? QStringLiteral("(no batch)") : code;
}

} // namespace

QStringList Statuses()
{
    return {QStringLiteral("DRAFT"), QStringLiteral("COUNTING"), QStringLiteral("REVIEWED"), kApproved};
}

mdlComboData::Source Warehouses()
{
    return {QStringLiteral("tbl_Warehouse"), QStringLiteral("WarehouseID"), QStringLiteral("WarehouseName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

bool SaveCycle(Cycle* cycle, QString* message)
{
    message->clear();
    if (!MayCount(message))
        return false;
    // The list includes APPROVED, so that status passes this check and meets its own message in
    // the next one.
    if (!Statuses().contains(cycle->status.toUpper())) {
        *message = QStringLiteral("Select a status.");
        return false;
    }
    // Setting the status by hand would close the cycle without its variances reaching the stock,
    // the register or the journal; Approve is the one place that writes APPROVED.
    if (cycle->status.compare(kApproved, Qt::CaseInsensitive) == 0) {
        *message = QStringLiteral("Use 'Approve + Adjust Stock' to approve a stock take.");
        return false;
    }
    if (!cycle->date.isValid()) {
        *message = QStringLiteral("Enter a valid date.");
        return false;
    }
    QString error;
    db::Transaction tx(gConn);
    // A blank number is filled in for an existing cycle as well as for a new one. If none could be
    // made, `number` stays empty, which stops the save further down with the reason in `error`.
    QString number = cycle->number.trimmed();
    if (number.isEmpty())
        number = NewNumber(&error).value_or(QString());
    // Shared by the INSERT and the UPDATE, so both statements must name these five columns first
    // and in this order; each then appends its own values.
    const QVariantList fields{number, db::DateText(cycle->date), WarehouseValue(cycle->warehouseID),
                              cycle->status.toUpper(), cycle->notes.trimmed()};
    int id = cycle->stockTakeID;
    bool done = tx.Active() && !number.isEmpty();
    if (done && id == 0) {
        id = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_StockTake (StockTakeNo, StockTakeDate, WarehouseID, Status, Notes, TenantID, "
                           "BranchID, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            fields + QVariantList{gTenantID, gBranchID, gUserID, db::NowText()}, QStringLiteral("StockTakeID"), &error));
        done = id > 0;
    } else if (done && ReadCycle(id, message, &error)) {
        // ReadCycle has already turned away a missing or approved cycle with a fitting message.
        // The status is tested again inside the UPDATE because an approval may commit between the
        // two statements; then no row changes and the save is refused.
        int changed = 0;
        done = gConn.Execute(QStringLiteral("UPDATE tbl_StockTake SET StockTakeNo = ?, StockTakeDate = ?, WarehouseID = ?, "
                                            "Status = ?, Notes = ? WHERE StockTakeID = ? AND TenantID = ? AND Status <> ?"),
                             fields + QVariantList{id, gTenantID, kApproved}, &error, &changed);
        if (done && changed == 0) {
            *message = kAlreadyApproved;
            done = false;
        }
    } else {
        done = false;
    }
    if (!Finish(done && tx.Commit(), QStringLiteral("Save error: "), error, message))
        return false;
    // The caller's cycle is touched only after the commit, so a failed save leaves it without an
    // id or number that the database does not hold.
    cycle->stockTakeID = id;
    cycle->number = number;
    return true;
}

bool LoadStock(int stockTakeID, int warehouseID, QString* message)
{
    message->clear();
    if (!MayCount(message))
        return false;
    QString error;
    db::Transaction tx(gConn);
    const std::optional<Stored> cycle = tx.Active() ? ReadCycle(stockTakeID, message, &error) : std::nullopt;
    // A batch-kept product has a line per batch and one for its plain rows; any other product one line.
    const QString batch = QStringLiteral("CASE WHEN COALESCE(p.IsBatchEnabled, 0) = 1 THEN %1 END").arg(kBatchKey);
    // The CASE has no ELSE, so a product not kept by batch gets NULL and falls into one group. A
    // batch-kept product with 5 in "a1", 3 in "A1" and 2 in plain rows gets two lines: "A1" with 8
    // and '' with 2. The GROUP BY must repeat the same expression as the SELECT.
    QString select = QStringLiteral("INSERT INTO tbl_StockTakeLine (StockTakeID, ProductID, BatchCode, SystemQuantity, "
                                    "PhysicalQuantity, Variance) SELECT ?, s.ProductID, %1, SUM(COALESCE(s.QuantityOnHand, 0)), "
                                    "0, 0 FROM tbl_Stock s JOIN tbl_Product p ON p.ProductID = s.ProductID AND p.TenantID = ? "
                                    "WHERE s.TenantID = ? AND s.BranchID = ? AND COALESCE(s.IsActive, 1) = 1 "
                                    "AND COALESCE(p.IsActive, 1) = 1")
                         .arg(batch);
    QVariantList params;
    // The SQL text can be built without a cycle, but the values need its branch, so they are
    // filled only when ReadCycle found one. Without a cycle the chain below stops before `params`
    // is used.
    if (cycle) {
        params = {stockTakeID, gTenantID, gTenantID, cycle->branchID};
        if (warehouseID > 0) {
            select += QStringLiteral(" AND s.WarehouseID = ?");
            params << warehouseID;
        }
    }
    select += QStringLiteral(" GROUP BY s.ProductID, ") + batch;
    // The lines are deleted and inserted by cycle id alone; that the cycle belongs to the tenant
    // was settled by ReadCycle. Loading again throws away every quantity typed so far, since new
    // lines start with a count and variance of 0. The commit is reached only when all three
    // statements succeeded.
    const bool done = cycle
        && gConn.Execute(QStringLiteral("UPDATE tbl_StockTake SET WarehouseID = ? WHERE StockTakeID = ? AND TenantID = ?"),
                         {WarehouseValue(warehouseID), stockTakeID, gTenantID}, &error)
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_StockTakeLine WHERE StockTakeID = ?"), {stockTakeID}, &error)
        && gConn.Execute(select, params, &error) && tx.Commit();
    return Finish(done, QStringLiteral("Load stock error: "), error, message);
}

bool ApplyCount(int stockTakeLineID, const QString& typed, QString* message)
{
    message->clear();
    if (!MayCount(message))
        return false;
    const std::optional<Currency> counted = TypedAmount::Whole(typed, TypedAmount::Sign::ZeroOrAbove);
    if (!counted) {
        *message = QStringLiteral("Enter a physical quantity of 0 or more.");
        return false;
    }
    QString error;
    int changed = 0;
    // The count is bound twice because a column named on the right side of SET still has its old
    // value. With 10 in the books, typing 8 gives -2. Typing 0 gives -10, and that variance is
    // what marks the line as counted in RecountBook, its physical quantity being 0 like that of an
    // untouched line.
    const bool done = gConn.Execute(
        QStringLiteral("UPDATE tbl_StockTakeLine SET PhysicalQuantity = ?, Variance = ? - COALESCE(SystemQuantity, 0) "
                       "WHERE StockTakeLineID = ? AND StockTakeID IN (SELECT t.StockTakeID FROM tbl_StockTake t "
                       "WHERE t.TenantID = ? AND t.Status <> ?)"),
        {QVariant::fromValue(*counted), QVariant::fromValue(*counted), stockTakeLineID, gTenantID, kApproved}, &error,
        &changed);
    // No row changes when the line does not exist, belongs to another tenant or sits in an
    // approved cycle; the caller gets one message for all three.
    if (done && changed == 0) {
        *message = QStringLiteral("Select a line first.");
        return false;
    }
    return Finish(done, QStringLiteral("Apply error: "), error, message);
}

QString ApprovalRefusal()
{
    return mdlPermission::IsActionAllowed(mdlInventory::kApproveRight)
        ? QString()
        : mdlPermission::MissingRightAndWhoMay(QStringLiteral("Approving a stock take"), mdlInventory::kApproveRight);
}

// The value in `applied` counts only when this returns true: it is handed to ApplyVariances, and
// later steps or the commit can still fail.
bool Approve(int stockTakeID, int* applied, QString* message)
{
    message->clear();
    *message = ApprovalRefusal();
    if (!message->isEmpty())
        return false;
    QString error;
    db::Transaction tx(gConn);
    const std::optional<Stored> cycle = tx.Active() ? ReadCycle(stockTakeID, message, &error) : std::nullopt;
    int changed = 0;
    // The status is claimed before any stock moves. Of two approvals running together, the one
    // that finds the row already APPROVED changes nothing and stops here, so the variances are not
    // applied twice.
    bool done = cycle
        && gConn.Execute(QStringLiteral("UPDATE tbl_StockTake SET Status = ?, ApprovedBy = ?, ApprovedDate = ? "
                                        "WHERE StockTakeID = ? AND TenantID = ? AND Status <> ?"),
                         {kApproved, gUserID, db::NowText(), stockTakeID, gTenantID, kApproved}, &error, &changed);
    if (done && changed == 0) {
        *message = kAlreadyApproved;
        done = false;
    }
    if (done) {
        mdlStockMovement::VarianceSet set;
        set.branchId = cycle->branchID;
        set.warehouseId = cycle->warehouseID;
        // Only the text of the query is set here. It is handed over after RecountBook has run, so
        // it selects the recomputed variances, and lines whose variance fell to 0 drop out.
        set.sql = QStringLiteral("SELECT ProductID, BatchCode, Variance FROM tbl_StockTakeLine WHERE StockTakeID = ? "
                                 "AND Variance <> 0");
        set.params = {stockTakeID};
        set.code = kStockTakeRef;
        set.docId = stockTakeID;
        set.narration = QStringLiteral("Stock take variance");
        // The order is fixed: RecountBook renews the variances, ApplyVariances puts them on the
        // stock, RecountRegister reads them for the batches, and JournalVariances sums the ledger.
        // The && chain stops at the first failure, and the commit is never reached then.
        done = RecountBook(stockTakeID, *cycle, &error)
            && mdlStockMovement::ApplyVariances(gConn, {gTenantID, gUserID}, set, applied, &error)
            && RecountRegister(stockTakeID, *cycle, &error) && JournalVariances(stockTakeID, *cycle, &error) && tx.Commit();
    }
    return Finish(done, QStringLiteral("Approve error: "), error, message);
}

std::optional<mdlListRows::Table> ListLines(int stockTakeID, QString* error)
{
    // The inner join to the header keeps out lines of another tenant's cycle, as the lines
    // themselves are not filtered by tenant. The product is joined loosely so that a line whose
    // product row is not found still appears, with its code and name unfilled.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT l.StockTakeLineID, p.ProductCode, p.ProductName, l.BatchCode, l.SystemQuantity, "
                       "l.PhysicalQuantity, l.Variance, l.Notes FROM tbl_StockTakeLine l JOIN tbl_StockTake t ON t.StockTakeID = l.StockTakeID "
                       "AND t.TenantID = ? LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = t.TenantID "
                       "WHERE l.StockTakeID = ? ORDER BY p.ProductName, l.BatchCode, l.StockTakeLineID"),
        {gTenantID, stockTakeID}, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("ID"), false, 700},           {QStringLiteral("Product Code"), false, 1500},
                     {QStringLiteral("Product Name"), false, 4000}, {QStringLiteral("Batch"), false, 1500},
                     {QStringLiteral("System Qty"), true, 1500},
                     {QStringLiteral("Physical Qty"), true, 1500}, {QStringLiteral("Variance"), true, 1300},
                     {QStringLiteral("Notes"), false, 2500}};
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const Currency variance = r.Money(QStringLiteral("Variance"));
        const int id = r.Int(QStringLiteral("StockTakeLineID"));
        // The cells must follow the order of the columns set above, as nothing but position ties
        // them together. The line id is given twice, as text for the ID column and as the number
        // that identifies the row.
        table.rows.append({{QString::number(id), r.Text(QStringLiteral("ProductCode")), r.Text(QStringLiteral("ProductName")),
                            BatchShown(r), mdlListRows::GroupedUpToTwo(r.Money(QStringLiteral("SystemQuantity"))),
                            mdlListRows::GroupedUpToTwo(r.Money(QStringLiteral("PhysicalQuantity"))),
                            mdlListRows::GroupedUpToTwo(variance), r.Text(QStringLiteral("Notes"))},
                           variance < Currency()   ? mdlListRows::Colour::Red
                           : variance > Currency() ? mdlListRows::Colour::Blue
                                                   : mdlListRows::Colour::Normal,
                           id});
    }
    return table;
}

std::optional<mdlListRows::Table> ListOpen(QString* error)
{
    const auto rs = gConn.Query(
        QStringLiteral("SELECT t.StockTakeID, t.StockTakeNo, t.StockTakeDate, b.BranchName, w.WarehouseName, t.Status, "
                       "(SELECT COUNT(*) FROM tbl_StockTakeLine l WHERE l.StockTakeID = t.StockTakeID) AS LineCount "
                       "FROM tbl_StockTake t LEFT JOIN tbl_Branch b ON b.BranchID = t.BranchID AND b.TenantID = t.TenantID "
                       "LEFT JOIN tbl_Warehouse w ON w.WarehouseID = t.WarehouseID AND w.TenantID = t.TenantID "
                       "WHERE t.TenantID = ? AND t.Status <> ? ORDER BY t.StockTakeID DESC"),
        {gTenantID, kApproved}, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("Take No"), false, 2200}, {QStringLiteral("Date"), false, 1200},
                     {QStringLiteral("Branch"), false, 2000},  {QStringLiteral("Warehouse"), false, 2000},
                     {QStringLiteral("Status"), false, 1200},  {QStringLiteral("Lines"), true, 800}};
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const QString warehouse = r.Text(QStringLiteral("WarehouseName"));
        // A warehouse that was stored but is not found by the join also comes out with an empty
        // name, so it too reads "(All Warehouses)".
        table.rows.append({{r.Text(QStringLiteral("StockTakeNo")), mdlListRows::Date(r.Text(QStringLiteral("StockTakeDate")), {}),
                            r.Text(QStringLiteral("BranchName")),
                            warehouse.isEmpty() ? QStringLiteral("(All Warehouses)") : warehouse,
                            r.Text(QStringLiteral("Status")).toUpper(), QString::number(r.Int(QStringLiteral("LineCount")))},
                           mdlListRows::Colour::Normal,
                           r.Int(QStringLiteral("StockTakeID"))});
    }
    return table;
}

std::optional<Cycle> Load(int stockTakeID, const QString& number, QString* error)
{
    const QString select = QStringLiteral("SELECT StockTakeID, StockTakeNo, StockTakeDate, WarehouseID, Status, Notes "
                                          "FROM tbl_StockTake WHERE TenantID = ? AND ");
    // An id above 0 wins and `number` is then ignored. By number, several cycles may match once
    // case is ignored, and the one with the highest id is taken.
    const auto rs = stockTakeID > 0
        ? gConn.Query(select + QStringLiteral("StockTakeID = ?"), {gTenantID, stockTakeID}, error)
        : gConn.Query(select + QStringLiteral("UPPER(StockTakeNo) = UPPER(?) ORDER BY StockTakeID DESC LIMIT 1"),
                      {gTenantID, number.trimmed()}, error);
    // A failed query and a cycle that is not there both return nothing; only `error` can tell them
    // apart.
    if (!rs || rs->Eof())
        return std::nullopt;
    // The values are matched to the fields of Cycle by position, so a field added or moved in the
    // struct must be added or moved here as well.
    return Cycle{rs->Int(QStringLiteral("StockTakeID")), rs->Text(QStringLiteral("StockTakeNo")),
                 rs->Date(QStringLiteral("StockTakeDate")), rs->Int(QStringLiteral("WarehouseID")),
                 rs->Text(QStringLiteral("Status")).toUpper(), rs->Text(QStringLiteral("Notes"))};
}

} // namespace mdlStockTake
