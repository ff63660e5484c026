/*
 * Keeps stock transfers between a tenant's branches: saves drafts, moves them from status to
 * status, and lists and loads them for display. Save writes the header and lines of a draft in one
 * transaction. Advance and ReceiveShort both go through RunWithRetry to RunStep, which looks up
 * the step in RuleOf, claims the status change, locks the stock rows, moves each line, then
 * journals values and writes the audit row before committing. A transfer either goes approve,
 * ship, receive, with its value held in goods in transit between the last two, or is posted
 * directly from draft. Throughout, `message` carries a refusal meant for the user and `error` a
 * technical failure, and callers tell the outcomes apart by which text is filled.
 */
#include "inventory/mdlStockTransfer.h"
#include "core/base/Session.h"
#include "core/db/RetryOnConflict.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include <QMap>
#include <algorithm>

namespace mdlStockTransfer {

namespace {

using mdlStockMovement::Movement;
using mdlStockMovement::Outcome;
using mdlStockMovement::Result;

// Passed together with the transfer id to stock movements, the batch register and journal pairs,
// so that each can be tied back to its transfer. Changing the text would part new entries from
// those already stored.
const QString kReference = QStringLiteral("STOCK_TRANSFER");

// The user's branches: all of the tenant's active ones for a login with access to every
// branch, else those assigned.
const QString kSourceBranches = QStringLiteral(
    "SELECT b.BranchID, b.BranchName FROM tbl_Branch b WHERE b.TenantID = ? AND b.IsActive = 1 AND "
    "(EXISTS (SELECT 1 FROM tbl_User u WHERE u.UserID = ? AND u.TenantID = b.TenantID AND u.IsAllBranchAccess = 1) "
    "OR EXISTS (SELECT 1 FROM tbl_UserBranch ub WHERE ub.UserID = ? AND ub.BranchID = b.BranchID))");

// The first check of Save, Advance and ReceiveShort. `message` is written only on a refusal, so a
// caller that gets true must not read it as a result.
bool MayTransfer(QString* message)
{
    if (mdlPermission::IsActionAllowed(QStringLiteral("STOCK_TRANSFER")))
        return true;
    *message = mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("STOCK_TRANSFER"));
    return false;
}

// False means either that the branch is not one of the user's or that the query failed; only a
// filled `error` tells the two apart, so callers look at it before they refuse.
bool IsSourceBranch(int branchID, QString* error)
{
    // The OR in the shared condition stands in brackets, so the appended AND narrows the whole of
    // it to one branch. The values follow the placeholders: tenant, the user twice, then the
    // branch.
    const auto rs = gConn.Query(kSourceBranches + QStringLiteral(" AND b.BranchID = ?"),
                                {gTenantID, gUserID, gUserID, branchID}, error);
    return rs && !rs->Eof();
}

// The destination needs only to be active and the tenant's, not assigned to the user. As with
// IsSourceBranch, false with a filled `error` is a failed query.
bool IsActiveBranch(int branchID, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT BranchID FROM tbl_Branch WHERE BranchID = ? AND TenantID = ? "
                                               "AND IsActive = 1"),
                                {branchID, gTenantID}, error);
    return rs && !rs->Eof();
}

// The checks of a save that need no database.
QString Refusal(const Transfer& t)
{
    // The first problem found is returned and the rest are not looked at; an empty text means the
    // transfer passes.
    if (t.fromBranchID <= 0 || t.toBranchID <= 0)
        return QStringLiteral("Select both From and To branches.");
    if (t.fromBranchID == t.toBranchID)
        return QStringLiteral("From and To branches cannot be the same.");
    if (t.lines.isEmpty())
        return QStringLiteral("Add at least one line.");
    for (const Line& line : t.lines) {
        if (line.productID <= 0)
            return QStringLiteral("Select a product first.");
        if (line.quantity <= Currency())
            return QStringLiteral("Enter a quantity greater than zero.");
    }
    // The text must also be a real calendar day: 2024-02-30 has the right form but is refused.
    // WriteHeader parses the same text again and relies on this check.
    if (!QDate::fromString(t.date.trimmed(), QStringLiteral("yyyy-MM-dd")).isValid())
        return QStringLiteral("Enter the date as yyyy-mm-dd.");
    return {};
}

// The branches and products a save names: the source one of the user's, the destination
// an active branch, every product the tenant's.
QString StoredRefusal(const Transfer& t, QString* error)
{
    // An empty return has two meanings here, nothing to refuse or a failed query, so Save must
    // test `error` as well before it writes.
    if (!IsSourceBranch(t.fromBranchID, error))
        return error->isEmpty() ? QStringLiteral("The From branch is not one of your branches.") : QString();
    if (!IsActiveBranch(t.toBranchID, error))
        return error->isEmpty() ? QStringLiteral("Select both From and To branches.") : QString();
    for (const Line& line : t.lines)
        if (!ProductLine(line.productID))
            return QStringLiteral("Product not found.");
    return {};
}

// Replaces the whole set of lines, so line ids change with each save of a draft. Save runs it
// after WriteHeader, whose status check stops a transfer that is no longer a draft before its
// lines are deleted.
bool WriteLines(int transferID, const QList<Line>& lines, QString* error)
{
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_StockTransferLine WHERE TransferID = ?"), {transferID}, error))
        return false;
    // A blank batch code is stored as NULL, which leaves the choice of batches to the issue; a
    // code with spaces around it is trimmed first.
    for (const Line& line : lines)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_StockTransferLine (TransferID, ProductID, Quantity, BatchCode) "
                                          "VALUES (?, ?, ?, ?)"),
                           {transferID, line.productID, QVariant::fromValue(line.quantity),
                            line.batchCode.trimmed().isEmpty() ? QVariant() : QVariant(line.batchCode.trimmed())},
                           error))
            return false;
    return true;
}

// Inserts when the id is 0, otherwise updates. It changes `t`, which is why Save passes a copy:
// were the caller's own object given the new id and the save then failed, the next attempt would
// try to update a row that was never kept.
bool WriteHeader(Transfer* t, QString* number, QString* message, QString* error)
{
    // These four values open the column list of both statements below, so their order must match
    // both.
    const QVariantList fields{db::DateText(QDate::fromString(t->date.trimmed(), QStringLiteral("yyyy-MM-dd"))),
                              t->fromBranchID, t->toBranchID, t->reason};
    if (t->transferID == 0) {
        *number = mdlNumberSeries::GetNextNumber(QStringLiteral("STOCKTRANSFER"), 0, error);
        if (number->isEmpty())
            return false;
        t->transferID = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_StockTransfer (TransferDate, FromBranchID, ToBranchID, Reason, TenantID, "
                           "TransferNumber, Status, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            fields + QVariantList{gTenantID, *number, kDraft, gUserID, db::NowText()}, QStringLiteral("TransferID"),
            error));
        return t->transferID > 0;
    }
    *number = t->number;
    // The update asks for the draft status in its WHERE clause, so a transfer approved after the
    // user opened it matches no row. Zero changed rows then becomes a refusal, not an error.
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_StockTransfer SET TransferDate = ?, FromBranchID = ?, ToBranchID = ?, "
                                      "Reason = ? WHERE TransferID = ? AND TenantID = ? AND Status = ?"),
                       fields + QVariantList{t->transferID, gTenantID, kDraft}, error, &changed))
        return false;
    if (changed == 0)
        *message = QStringLiteral("Only a DRAFT transfer can be changed.");
    return changed == 1;
}

// What sets one step apart from another, so that RunStep can take them all the same way. `out` and
// `in` say whether stock leaves the source and enters the destination; a direct post has both,
// approving and cancelling neither.
struct StepRule {
    QString from, to;
    QString setColumns; // besides the status
    QString refusal;    // when the stored status is not `from`
    QString label;
    QString auditAction, auditText; // no audit row without an action
    bool out = false, in = false;
};

// The values are given by position, so a new field in StepRule must be added in the same place in
// each of these lists. Approve leaves off the last two, which keep their default of false.
StepRule RuleOf(Step step)
{
    switch (step) {
    case Step::Approve:
        return {kDraft, kApproved, QStringLiteral("ApprovedBy = ?, ApprovedDate = ?"),
                QStringLiteral("Only a DRAFT transfer can be approved."), QStringLiteral("Approve error: "), {}, {}};
    case Step::Ship:
        return {kApproved, kInTransit, QStringLiteral("InTransitDate = ?"),
                QStringLiteral("Transfer must be APPROVED before shipping."), QStringLiteral("Ship error: "),
                QStringLiteral("SHIP"), QStringLiteral("Shipped in-transit: "), true, false};
    case Step::Receive:
        return {kInTransit, kReceived, QStringLiteral("ReceivedDate = ?, ReceivedBy = ?"),
                QStringLiteral("Transfer must be IN_TRANSIT before receiving."), QStringLiteral("Receive error: "),
                QStringLiteral("RECEIVE"), QStringLiteral("Received at destination: "), false, true};
    case Step::Cancel:
        return {kApproved, kCancelled, QStringLiteral("CancelledDate = ?, CancelledBy = ?"),
                QStringLiteral("Only an APPROVED transfer that has not shipped can be cancelled."),
                QStringLiteral("Cancel error: "), QStringLiteral("CANCEL"), QStringLiteral("Stock transfer cancelled: "),
                false, false};
    // PostDirect leaves the switch and takes the return below it, so a Step added without a case
    // of its own would be run as a direct post.
    case Step::PostDirect:
        break;
    }
    return {kDraft, kPosted, QStringLiteral("PostedDate = ?"), QStringLiteral("Only a DRAFT transfer can be posted."),
            QStringLiteral("Post error: "), QStringLiteral("POST"), QStringLiteral("Stock transfer posted: "), true, true};
}

// The values for the placeholders in the step's `setColumns`, in the same order. Approve names the
// user before the date, Receive and Cancel the date before the user, and the other two only the
// date; a change in RuleOf must be matched here.
QVariantList SetValues(Step step)
{
    const QString now = db::NowText();
    switch (step) {
    case Step::Approve:
        return {gUserID, now};
    case Step::Receive:
    case Step::Cancel:
        return {now, gUserID};
    case Step::Ship:
    case Step::PostDirect:
        break;
    }
    return {now};
}

// The transfer as stored, read within the step's transaction. Steps work from these branches and
// not from anything the caller holds.
struct Header {
    QString number, status;
    int from = 0, to = 0;
};

struct StoredLine {
    int lineID = 0, productID = 0;
    Currency quantity, unitCost;
    QString batchCode; // empty: first expiry first from the source's rows
    QDate expiry;
    std::optional<Currency> shippedValue; // held in transit; none when shipped before transit was journalled
};

// No value means the query failed, while a transfer without lines gives an empty list. The query
// filters by transfer id alone, so the caller must first have found the header under the tenant,
// as RunStep does.
std::optional<QList<StoredLine>> StoredLines(int transferID, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT TransferLineID, ProductID, Quantity, UnitCost, BatchCode, ExpiryDate, "
                                               "ShippedValue FROM tbl_StockTransferLine WHERE TransferID = ? "
                                               "ORDER BY TransferLineID"),
                                {transferID}, error);
    if (!rs)
        return std::nullopt;
    QList<StoredLine> lines;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        // NULL is kept apart from zero: ReceiveLine takes a missing value to mean that nothing was
        // put into goods in transit for this line.
        const QVariant shipped = r.Value(QStringLiteral("ShippedValue"));
        lines.append({r.Int(QStringLiteral("TransferLineID")), r.Int(QStringLiteral("ProductID")),
                      r.Money(QStringLiteral("Quantity")), r.Money(QStringLiteral("UnitCost")),
                      r.Text(QStringLiteral("BatchCode")), r.Date(QStringLiteral("ExpiryDate")),
                      shipped.isNull() ? std::nullopt : std::optional<Currency>(Currency::FromVariant(shipped))});
    }
    return lines;
}

// How the shipped goods arrived: each line's quantity (a line not named arrived whole), and
// what becomes of the rest.
struct Receipt {
    // Empty when everything arrived, which is what Advance passes. A stored zero is different from
    // a missing entry: zero means that none of the line came.
    QMap<int, Currency> arrived; // by line id
    Shortfall shortfall = Shortfall::BackToSender;
    QString reason;
};

// The values a step moves in the books, journalled once its lines are done.
struct Values {
    Currency shipped;        // into transit
    Currency arrived;        // out of transit into stock (the destination's, or back at the source)
    Currency lostInTransit;  // written off out of transit
    Currency lostFromStock;  // written off of goods shipped before transit was journalled
};

// An issued line becomes one line per batch it drew: the first draw keeps the line, the others
// follow it, each with its batch, expiry and the cost it left at.
bool WriteDraws(int transferID, const StoredLine& line, const QList<mdlStockMovement::Draw>& draws, QString* error)
{
    // A line of 10 drawn as 6 from one batch and 4 from another has its own row cut to 6, and a
    // second row of 4 is inserted. The quantities still add up to 10, and receiving later handles
    // each batch as a line of its own.
    for (int i = 0; i < draws.size(); ++i) {
        const mdlStockMovement::Draw& d = draws[i];
        // The value is stored beside the average cost because the average may not give it back
        // exactly: 10 over 3 units has no finite decimal. ReceiveLine prefers the stored value, so
        // what leaves transit equals what went in.
        const QVariantList fields{QVariant::fromValue(d.quantity),
                                  QVariant::fromValue(mdlStockMovement::RowAverage(d.value, d.quantity)),
                                  d.batchCode.isEmpty() ? QVariant() : QVariant(d.batchCode),
                                  d.expiryDate.isValid() ? QVariant(db::DateText(d.expiryDate)) : QVariant(),
                                  QVariant::fromValue(d.value)};
        const bool written = i == 0
            ? gConn.Execute(QStringLiteral("UPDATE tbl_StockTransferLine SET Quantity = ?, UnitCost = ?, BatchCode = ?, "
                                           "ExpiryDate = ?, ShippedValue = ? WHERE TransferLineID = ?"),
                            fields + QVariantList{line.lineID}, error)
            : gConn.Execute(QStringLiteral("INSERT INTO tbl_StockTransferLine (Quantity, UnitCost, BatchCode, ExpiryDate, "
                                           "ShippedValue, TransferID, ProductID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            fields + QVariantList{transferID, line.productID}, error);
        if (!written)
            return false;
    }
    return true;
}

// One line's stock out of the source, batch by batch as its rows give it (a line naming a batch
// from that batch alone), the batch register with it, each batch kept on the line; a direct
// post takes each into the destination's row of its batch at the value it left at.
QString IssueLine(int transferID, const Header& h, Step step, const StoredLine& line, Values* values, QString* error)
{
    const QString notes = step == Step::Ship ? QStringLiteral("TRANSFER OUT in-transit")
                                             : QStringLiteral("TRANSFER OUT to branch %1").arg(h.to);
    // The batch code of the line goes along with the movement: empty lets the issue choose among
    // the source's rows, filled ties it to that batch. The draws that come back say what was
    // taken, from which batch and at what value.
    const Result issued = mdlStockMovement::Issue(gConn, {gTenantID, gUserID},
                                                  Movement{line.productID, h.from, line.quantity, {}, kReference, transferID,
                                                           h.number, line.batchCode, {}, notes, false});
    // A refusal, such as the issue not being able to serve the line, is returned as text and
    // reaches the user as it stands. Any other failure returns empty with `error` filled, and
    // RunWithRetry puts the step's label before it.
    if (issued.outcome != Outcome::Done) {
        *error = issued.message;
        return issued.outcome == Outcome::Refused ? issued.message : QString();
    }
    // A shipped line keeps what it carries; a posted one only when it names batches or split.
    const bool keep = step == Step::Ship || issued.draws.size() > 1 || !issued.draws.value(0).batchCode.isEmpty();
    // The register is written for each issue, the draws on the line only when `keep` holds. A
    // direct post drawn whole from stock without a batch therefore leaves its line as it was
    // saved.
    if (!mdlBatchDraws::Register(line.productID, h.from, issued.draws, -1, kReference, transferID, line.lineID, error)
        || (keep && !WriteDraws(transferID, line, issued.draws, error)))
        return {};
    // Only shipping adds to the value for the journal. A direct post takes stock out and in within
    // one step, so it leaves `values` at zero and JournalValues posts nothing.
    if (step == Step::Ship)
        values->shipped += issued.value;
    if (step == Step::PostDirect) {
        // The movement's own quantity and batch stay empty because the draws passed beside it
        // carry them, one entry for each batch with the value it left the source at.
        const Result received = mdlBatchDraws::Receive(
            Movement{line.productID, h.to, {}, {}, kReference, transferID, h.number, {}, {},
                     QStringLiteral("TRANSFER IN from branch %1").arg(h.from), false},
            issued.draws, line.lineID);
        if (received.outcome != Outcome::Done) {
            *error = received.message;
            return {};
        }
    }
    // RunStep takes any text in `error` as a failure of the line, so success must leave it empty
    // whatever the calls above wrote there.
    error->clear();
    return {};
}

// Part of a shipped line into a branch's row of its batch at its share of the line's value.
bool ReceivePart(int transferID, const Header& h, const StoredLine& line, int branchID, Currency quantity, Currency value,
                 const QString& notes, QString* error)
{
    // Zero is a success without a movement. It comes up when none of the line arrived, or when
    // nothing was short and there is nothing to send back.
    if (quantity.IsZero())
        return true;
    const Result received =
        mdlBatchDraws::Receive(Movement{line.productID, branchID, {}, {}, kReference, transferID, h.number, {}, {}, notes, false},
                               {{line.batchCode, line.expiry, quantity, value}}, line.lineID);
    if (received.outcome == Outcome::Done)
        return true;
    *error = received.message;
    return false;
}

// A shipped line into the destination's row of its batch at the value it left the source with;
// what did not arrive goes back to the source's row, or is written off.
QString ReceiveLine(int transferID, const Header& h, const StoredLine& line, const Receipt& receipt, Values* values,
                    QString* error)
{
    // Lines without a shipped value fall back on quantity times unit cost.
    const Currency value = line.shippedValue.value_or(mdlStockMovement::MovementValue(line.quantity, line.unitCost));
    // A line the receipt does not name counts as arrived whole, so only differing lines need to be
    // given.
    const Currency arrived = receipt.arrived.value(line.lineID, line.quantity);
    // Take 10 units shipped at 100, of which 7 arrive: the average is 10, so 70 arrives and 30 is
    // short. A whole arrival takes the value untouched, without going through a rounded average,
    // and the cap at `value` keeps rounding from making the short value negative.
    const Currency arrivedValue = arrived == line.quantity
        ? value
        : std::min(value, mdlStockMovement::MovementValue(arrived, mdlStockMovement::RowAverage(value, line.quantity)));
    // Found by subtraction, so the two parts add up to the shipped value to the last digit.
    const Currency shortValue = value - arrivedValue;
    const bool back = receipt.shortfall == Shortfall::BackToSender;
    // The destination is served first, then the sender if the shortage goes back, then the arrived
    // quantity is noted on the line. In the example, 3 units worth 30 return to the source; with a
    // write-off no stock row receives them.
    if (!ReceivePart(transferID, h, line, h.to, arrived, arrivedValue, QStringLiteral("TRANSFER IN received"), error)
        || (back
            && !ReceivePart(transferID, h, line, h.from, line.quantity - arrived, shortValue,
                            QStringLiteral("TRANSFER SHORT back at the sender"), error))
        || !gConn.Execute(QStringLiteral("UPDATE tbl_StockTransferLine SET ReceivedQuantity = ? WHERE TransferLineID = ?"),
                          {QVariant::fromValue(arrived), line.lineID}, error))
        return {};
    // With 70 arrived and 30 short, goods sent back count as 100 arrived, since both parts are in
    // stock again. A write-off counts 70 arrived and 30 lost. Either way the full 100 leaves
    // transit.
    if (line.shippedValue) {
        values->arrived += back ? value : arrivedValue;
        values->lostInTransit += back ? Currency() : shortValue;
    } else if (!back) {
        // Nothing was moved into transit for this line, so its value still stands in the inventory
        // account. Arrived or returned goods need no entry, and only a write-off has to be taken
        // out of stock.
        values->lostFromStock += shortValue;
    }
    error->clear();
    return {};
}

// `out` is tested first because a direct post has both flags and IssueLine does its receiving too.
// Approve and Cancel have neither and move nothing. The returned text is a refusal; a failure is
// in `error`.
QString MoveLine(int transferID, const Header& h, Step step, const StoredLine& line, const Receipt& receipt,
                 Values* values, QString* error)
{
    if (RuleOf(step).out)
        return IssueLine(transferID, h, step, line, values, error);
    return RuleOf(step).in ? ReceiveLine(transferID, h, line, receipt, values, error) : QString();
}

// Goods on the way are the books' too: shipping moves their value from the inventory head to
// goods in transit, receiving moves it back, and what was written off goes to the adjustments.
bool JournalValues(int transferID, const Header& h, const Receipt& receipt, const Values& v, QString* error)
{
    // Approving, cancelling and direct posts end here, before any account is looked up.
    if (v.shipped.IsZero() && v.arrived.IsZero() && v.lostInTransit.IsZero() && v.lostFromStock.IsZero())
        return true;
    const int stock = mdlInventoryAccounts::GetInventoryAccountID();
    const int transit = mdlInventoryAccounts::GetGoodsInTransitAccountID();
    const int adjustments = mdlInventoryAccounts::GetStockAdjustmentAccountID();
    const QString lost = h.number + QStringLiteral(" - Short in transit: ") + receipt.reason;
    // Each row is debit, credit, amount. Shipping 100 debits transit and credits stock; receiving
    // 7 of 10 with a write-off debits stock 70 and adjustments 30, both against transit, which
    // brings transit back to zero for this transfer.
    const struct {
        int debit, credit;
        Currency amount;
        QString narration;
    } pairs[] = {{transit, stock, v.shipped, h.number + QStringLiteral(" - Goods in transit")},
                 {stock, transit, v.arrived, h.number + QStringLiteral(" - Goods received")},
                 {adjustments, transit, v.lostInTransit, lost},
                 {adjustments, stock, v.lostFromStock, lost}};
    for (const auto& p : pairs)
        if (!p.amount.IsZero()
            && !mdlInventoryAccounts::PostPair({}, p.debit, p.credit, p.amount, kReference, transferID, p.narration, error))
            return false;
    return true;
}

// The step in its transaction; a refusal goes to `message`, a failure to `error`.
bool RunStep(int transferID, Step step, const Receipt& receipt, QString* message, QString* error)
{
    const StepRule rule = RuleOf(step);
    // Opened before the header is read, so the check of the status, the stock, the journal and the
    // audit row belong to one transaction. Every early return below leaves it uncommitted, which
    // is why refusals may still come after the status update.
    db::Transaction tx(gConn);
    const auto rs = gConn.Query(QStringLiteral("SELECT TransferNumber, FromBranchID, ToBranchID, Status FROM "
                                               "tbl_StockTransfer WHERE TransferID = ? AND TenantID = ?"),
                                {transferID, gTenantID}, error);
    if (!tx.Active() || !rs)
        return false;
    if (rs->Eof()) {
        *message = QStringLiteral("Save first.");
        return false;
    }
    const Header h{rs->Text(QStringLiteral("TransferNumber")), rs->Text(QStringLiteral("Status")),
                   rs->Int(QStringLiteral("FromBranchID")), rs->Int(QStringLiteral("ToBranchID"))};
    if (h.status.compare(rule.from, Qt::CaseInsensitive) != 0) {
        *message = rule.refusal;
        return false;
    }
    // Checked again at the step because the user's branches may have changed since the draft was
    // saved. An empty `error` means a real no; otherwise the query failed and that text is
    // reported.
    if (rule.out && !IsSourceBranch(h.from, error)) {
        if (error->isEmpty())
            *message = QStringLiteral("The From branch is not one of your branches.");
        return false;
    }
    // The WHERE clause repeats the expected status, so if another session has moved the transfer
    // since it was read, no row changes and the step is refused before stock is touched. The
    // values bind in order: new status, the step's own columns, then id, tenant and old status.
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_StockTransfer SET Status = ?, ") + rule.setColumns
                           + QStringLiteral(" WHERE TransferID = ? AND TenantID = ? AND Status = ?"),
                       QVariantList{rule.to} + SetValues(step) + QVariantList{transferID, gTenantID, rule.from}, error,
                       &changed))
        return false;
    if (changed != 1) {
        *message = rule.refusal;
        return false;
    }
    const std::optional<QList<StoredLine>> lines = StoredLines(transferID, error);
    if (!lines)
        return false;
    // Both branches' rows in the one order, so transfers crossing each other never deadlock.
    QList<mdlStockMovement::StockPlace> places;
    // The places must cover each stock row that MoveLine may write. The source takes part in a
    // receipt only when a shortage can go back to it, which needs at least one named line; a plain
    // receipt locks just the destination.
    for (const StoredLine& line : *lines) {
        if (rule.out || (rule.in && !receipt.arrived.isEmpty() && receipt.shortfall == Shortfall::BackToSender))
            places.append({line.productID, h.from});
        if (rule.in)
            places.append({line.productID, h.to});
    }
    if (!mdlStockMovement::LockInOrder(gConn, gTenantID, places, error))
        return false;
    // The receipt is checked against the stored lines, since its ids and quantities come from the
    // caller. An id that belongs to another transfer is refused.
    for (auto it = receipt.arrived.begin(); it != receipt.arrived.end(); ++it) {
        const auto line = std::find_if(lines->begin(), lines->end(), [&](const StoredLine& l) { return l.lineID == it.key(); });
        if (line == lines->end()) {
            *message = QStringLiteral("Select a line first.");
            return false;
        }
        // ReceiveLine relies on this range: 11 received of 10 shipped would give a shortage of
        // minus 1. Both ends are allowed, 0 for a line lost entirely and the full quantity for one
        // that arrived whole.
        if (it.value() < Currency() || it.value() > line->quantity) {
            *message = QStringLiteral("The quantity received must be between 0 and the %1 shipped.")
                           .arg(mdlStockMovement::QuantityText(line->quantity));
            return false;
        }
    }
    // Local to this attempt, so a retry starts adding from zero.
    Values values;
    // The first line that is refused or fails ends the step, and lines already moved are not
    // committed.
    for (const StoredLine& line : *lines) {
        *message = MoveLine(transferID, h, step, line, receipt, &values, error);
        if (!message->isEmpty() || !error->isEmpty())
            return false;
    }
    // Posted once for the whole transfer, after the loop, because the amounts are sums over its
    // lines.
    if (!JournalValues(transferID, h, receipt, values, error))
        return false;
    // Written in the same transaction, so a step is not kept without its audit row. Approve has no
    // action and skips this.
    if (!rule.auditAction.isEmpty()
        && !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_StockTransfer"),
                                       rule.auditAction, transferID, transferID, rule.auditText + h.number, error))
        return false;
    if (tx.Commit())
        return true;
    *error = gConn.LastError();
    return false;
}

} // namespace

// `items` is emptied first, so a failed query does not leave branches from an earlier call behind.
// The id in the ordering keeps branches of the same name in a steady order.
bool SourceBranches(mdlComboData::Items* items, QString* error)
{
    items->clear();
    const auto rs = gConn.Query(kSourceBranches + QStringLiteral(" ORDER BY b.BranchName, b.BranchID"),
                                {gTenantID, gUserID, gUserID}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        items->append({r.Int(QStringLiteral("BranchID")), r.Text(QStringLiteral("BranchName"))});
    return true;
}

// Offers the same branches that IsActiveBranch accepts, so the two conditions should be changed
// together.
mdlComboData::Source DestinationBranches()
{
    return {QStringLiteral("tbl_Branch"), QStringLiteral("BranchID"), QStringLiteral("BranchName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1}}};
}

// A failed lookup reads as zero here. The figure does not decide whether goods can leave; the step
// goes by the outcome of the issue itself.
Currency Available(int productID, int branchID, const QString& batchCode)
{
    return mdlStockMovement::Available(gConn, gTenantID, productID, branchID, batchCode).value_or(Currency());
}

// Empty both for a product outside the tenant and for a failed query. Quantity, availability and
// batch are left at their defaults for the caller to fill; StoredRefusal uses the call just to see
// whether the product exists.
std::optional<Line> ProductLine(int productID)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT ProductCode, ProductName, UnitOfMeasure FROM tbl_Product "
                                               "WHERE ProductID = ? AND TenantID = ?"),
                                {productID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    Line line;
    line.productID = productID;
    line.code = rs->Text(QStringLiteral("ProductCode"));
    line.name = rs->Text(QStringLiteral("ProductName"));
    line.unit = rs->Text(QStringLiteral("UnitOfMeasure"));
    return line;
}

// Checks run from cheap to costly: the right, then the fields, then the stored branches and
// products, and only then the writes. The caller's transfer gets its id and number only after the
// commit.
bool Save(Transfer* t, QString* message)
{
    if (!MayTransfer(message))
        return false;
    *message = Refusal(*t);
    if (!message->isEmpty())
        return false;
    QString error;
    *message = StoredRefusal(*t, &error);
    if (!message->isEmpty())
        return false;
    // Worked on in place of `*t`, so a failed save leaves the caller's transfer as it was.
    Transfer saved = *t;
    QString number;
    db::Transaction tx(gConn);
    // `error` is tested first because StoredRefusal returns empty text when its query fails too.
    // The header must come before the lines, which need the id it sets.
    if (error.isEmpty() && tx.Active() && WriteHeader(&saved, &number, message, &error)
        && WriteLines(saved.transferID, saved.lines, &error) && tx.Commit()) {
        t->transferID = saved.transferID;
        t->number = number;
        return true;
    }
    // A refusal from WriteHeader is kept as it is; only technical failures get the prefix.
    if (message->isEmpty())
        *message = QStringLiteral("Save error: ") + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

namespace {

// Clears `message` at the start, runs the step and makes sure some text is there when it fails: a
// refusal unchanged, anything else behind the step's label.
bool RunWithRetry(int transferID, Step step, const Receipt& receipt, QString* message)
{
    message->clear();
    QString error;
    // Each attempt is a full RunStep with its own transaction, which reads the status and lines
    // afresh. Both texts are cleared first so that a message from a failed attempt does not
    // outlive a later one that succeeds.
    if (db::RetryOnConflict(gConn, [&] {
            message->clear();
            error.clear();
            return RunStep(transferID, step, receipt, message, &error);
        }))
        return true;
    if (message->isEmpty())
        *message = RuleOf(step).label + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

} // namespace

// Each step needs the transfer right, and approving or posting directly needs the approval right
// on top. Whether the step fits the stored status is left to RunStep, which judges it inside the
// transaction.
bool Advance(int transferID, Step step, QString* message)
{
    if (!MayTransfer(message))
        return false;
    // A clerk's transfer is approved by the manager, and a direct post approves as it posts.
    if ((step == Step::Approve || step == Step::PostDirect) && !mdlPermission::IsActionAllowed(mdlInventory::kApproveRight)) {
        *message = mdlPermission::MissingRightAndWhoMay(step == Step::Approve ? QStringLiteral("Approving a transfer")
                                                                              : QStringLiteral("Posting a transfer at once"),
                                                        mdlInventory::kApproveRight);
        return false;
    }
    if (transferID <= 0) {
        *message = step == Step::Ship ? QStringLiteral("Save and approve first.") : QStringLiteral("Save first.");
        return false;
    }
    // The empty receipt makes a Receive step take each line as arrived whole; the other steps do
    // not use it.
    return RunWithRetry(transferID, step, {}, message);
}

// The receiving step with differences. A write-off needs a reason even when the arrivals turn out
// to have nothing missing, as quantities are compared only later, in RunStep; the reason ends up
// in the journal narration.
bool ReceiveShort(int transferID, const QList<Arrival>& arrivals, Shortfall shortfall, const QString& reason,
                  QString* message)
{
    if (!MayTransfer(message))
        return false;
    if (transferID <= 0) {
        *message = QStringLiteral("Save first.");
        return false;
    }
    if (shortfall == Shortfall::WriteOff && reason.trimmed().isEmpty()) {
        *message = QStringLiteral("Enter the reason the missing goods are written off.");
        return false;
    }
    Receipt receipt{{}, shortfall, reason.trimmed()};
    // If a line id is given twice, the later quantity replaces the earlier one; they are not
    // added.
    for (const Arrival& a : arrivals)
        receipt.arrived.insert(a.lineID, a.quantity);
    return RunWithRetry(transferID, Step::Receive, receipt, message);
}

// Supplies the line ids that ReceiveShort expects in its arrivals. After shipping there is one row
// per batch drawn, so a product may appear several times. An unknown transfer gives an empty list,
// a failed query no value.
std::optional<QList<ShippedLine>> ShippedLines(int transferID, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT l.TransferLineID, p.ProductCode, p.ProductName, l.BatchCode, l.Quantity "
                                               "FROM tbl_StockTransferLine l JOIN tbl_StockTransfer t ON t.TransferID = "
                                               "l.TransferID AND t.TenantID = ? JOIN tbl_Product p ON p.ProductID = "
                                               "l.ProductID AND p.TenantID = t.TenantID WHERE l.TransferID = ? "
                                               "ORDER BY l.TransferLineID"),
                                {gTenantID, transferID}, error);
    if (!rs)
        return std::nullopt;
    QList<ShippedLine> lines;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        lines.append({r.Int(QStringLiteral("TransferLineID")),
                      r.Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ") + r.Text(QStringLiteral("ProductName")),
                      r.Text(QStringLiteral("BatchCode")), r.Money(QStringLiteral("Quantity"))});
    return lines;
}

std::optional<Transfer> Load(int transferID, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT TransferNumber, TransferDate, FromBranchID, ToBranchID, Reason, "
                                               "Status FROM tbl_StockTransfer WHERE TransferID = ? AND TenantID = ?"),
                                {transferID, gTenantID}, error);
    // No value with `error` still empty means that the tenant has no such transfer; with text in
    // it, the query failed.
    if (!rs || rs->Eof())
        return std::nullopt;
    Transfer t;
    t.transferID = transferID;
    t.number = rs->Text(QStringLiteral("TransferNumber"));
    t.date = mdlListRows::Date(rs->Text(QStringLiteral("TransferDate")), {});
    t.fromBranchID = rs->Int(QStringLiteral("FromBranchID"));
    t.toBranchID = rs->Int(QStringLiteral("ToBranchID"));
    t.reason = rs->Text(QStringLiteral("Reason"));
    t.status = rs->Text(QStringLiteral("Status")).toUpper();
    const auto lines = gConn.Query(QStringLiteral("SELECT l.ProductID, p.ProductCode, p.ProductName, p.UnitOfMeasure, "
                                                  "l.Quantity, l.BatchCode FROM tbl_StockTransferLine l JOIN tbl_Product p ON "
                                                  "p.ProductID = l.ProductID AND p.TenantID = ? WHERE l.TransferID = ? "
                                                  "ORDER BY l.TransferLineID"),
                                   {gTenantID, transferID}, error);
    if (!lines)
        return std::nullopt;
    // Availability is asked for line by line at the source branch, and without the line's batch,
    // so it covers the product and not the batch named beside it.
    for (db::Recordset r = *lines; !r.Eof(); r.MoveNext()) {
        const int product = r.Int(QStringLiteral("ProductID"));
        t.lines.append({product, r.Text(QStringLiteral("ProductCode")), r.Text(QStringLiteral("ProductName")),
                        r.Text(QStringLiteral("UnitOfMeasure")), r.Money(QStringLiteral("Quantity")),
                        Available(product, t.fromBranchID), r.Text(QStringLiteral("BatchCode"))});
    }
    return t;
}

// Drafts, approved transfers and those in transit, the ones that still have a step ahead; posted,
// received and cancelled ones are left out. The left joins keep a transfer in the list even when a
// branch name cannot be found.
std::optional<mdlListRows::Table> ListOpen(QString* error)
{
    const auto rs = gConn.Query(
        QStringLiteral("SELECT t.TransferID, t.TransferNumber, t.TransferDate, f.BranchName AS FromName, "
                       "d.BranchName AS ToName, t.Status FROM tbl_StockTransfer t "
                       "LEFT JOIN tbl_Branch f ON f.BranchID = t.FromBranchID AND f.TenantID = t.TenantID "
                       "LEFT JOIN tbl_Branch d ON d.BranchID = t.ToBranchID AND d.TenantID = t.TenantID "
                       "WHERE t.TenantID = ? AND t.Status IN (?, ?, ?) ORDER BY t.TransferID DESC"),
        {gTenantID, kDraft, kApproved, kInTransit}, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("Transfer #"), false, 1800}, {QStringLiteral("Date"), false, 1200},
                     {QStringLiteral("From"), false, 2200},       {QStringLiteral("To"), false, 2200},
                     {QStringLiteral("Status"), false, 1200}};
    // The cells follow the order of the columns above. The transfer id goes along outside the
    // cells, so a row can be traced to its transfer without being shown it.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        table.rows.append({{r.Text(QStringLiteral("TransferNumber")), mdlListRows::Date(r.Text(QStringLiteral("TransferDate")), {}),
                            r.Text(QStringLiteral("FromName")), r.Text(QStringLiteral("ToName")),
                            r.Text(QStringLiteral("Status")).toUpper()},
                           mdlListRows::Colour::Normal,
                           r.Int(QStringLiteral("TransferID"))});
    return table;
}

} // namespace mdlStockTransfer
