/*
 * Carries a branch's opening count from draft to posted stock. SaveDraft stores the header and its
 * lines, Approve moves the status on, and Post reads the stored lines back and turns each into a
 * stock movement, then writes one journal entry and one audit row for the batch. The status column
 * is the lock between workstations: each write to a batch header names the status it expects and
 * stops when no row matches. ListOpen and Load read batches back for the screens. The session's
 * tenant and user ids and the shared connection gConn are used throughout.
 */
#include "inventory/mdlOpeningStock.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlOpeningStockJournal.h"
#include "inventory/mdlStockMovement.h"
#include "ledger/mdlLedgerLookup.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlOpeningStock {

namespace {

const QString kRight = QStringLiteral("STOCK_EDIT");
const QString kNotApproved = QStringLiteral("Batch must be APPROVED before posting.");

// The message is written on refusal alone, so a caller can return false at once and leave the text
// as it is.
bool Allowed(QString* message)
{
    if (mdlPermission::IsActionAllowed(kRight))
        return true;
    *message = mdlPermission::DeniedRight(kRight);
    return false;
}

// Moves the tenant's batch from one status to the next; false when it was not in `from`.
bool MoveStatus(int batchID, const QString& from, const QString& to, const QString& byColumn,
                const QString& dateColumn, bool* moved, QString* error)
{
    int rows = 0;
    // The expected status sits in the WHERE clause, so test and change are one statement: of two
    // callers moving the same batch on from APPROVED, one gets a row and the other none. Column
    // names cannot be bound as parameters, so they are put into the text and must be literals from
    // this code.
    const bool ok = gConn.Execute(QStringLiteral("UPDATE tbl_OpeningStockBatch SET Status = ?, %1 = ?, %2 = ? "
                                                 "WHERE BatchID = ? AND TenantID = ? AND Status = ?")
                                      .arg(byColumn, dateColumn),
                                  {to, gUserID, db::NowText(), batchID, gTenantID, from}, error, &rows);
    *moved = ok && rows == 1;
    // True means the statement ran, not that the batch moved. Callers must look at `moved` too,
    // which lets them tell a database error from a batch in another status.
    return ok;
}

// A stored line with just what posting needs; product code and name are left out.
struct SavedLine {
    int productID = 0;
    Currency quantity, unitCost;
    QString batchCode;
    QDate expiry;
};

// Posting takes branch, day and lines from the database, not from a screen, so what is posted is
// what was saved and approved. The outputs are complete when it returns true; after false they may
// be partly filled.
bool ReadPostable(int batchID, int* branchID, QDate* day, QList<SavedLine>* lines, QString* error)
{
    const std::optional<db::Recordset> batch =
        gConn.Query(QStringLiteral("SELECT BranchID, OpeningDate FROM tbl_OpeningStockBatch WHERE BatchID = ? "
                                   "AND TenantID = ?"),
                    {batchID, gTenantID}, error);
    if (!batch || batch->Eof())
        return false;
    *branchID = batch->Int(QStringLiteral("BranchID"));
    *day = mdlLedgerLookup::OpeningDay(batch->Date(QStringLiteral("OpeningDate")));
    const std::optional<db::Recordset> rs =
        gConn.Query(QStringLiteral("SELECT ProductID, Quantity, UnitCost, BatchCode, ExpiryDate FROM tbl_OpeningStockLine "
                                   "WHERE BatchID = ? ORDER BY LineID"),
                    {batchID}, error);
    if (!rs)
        return false;
    // The query result is const, so the loop steps through a copy of it.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        lines->append({r.Int(QStringLiteral("ProductID")), r.Money(QStringLiteral("Quantity")),
                       r.Money(QStringLiteral("UnitCost")), r.Text(QStringLiteral("BatchCode")),
                       r.Date(QStringLiteral("ExpiryDate"))});
    return true;
}

// Product 7 with batch " A1 " gives "7|A1", and without a batch "7|". The id is digits only, so
// the first bar always ends it and two different pairs cannot share a key.
QString CountKey(int productID, const QString& batchCode)
{
    return QString::number(productID) + QLatin1Char('|') + batchCode.trimmed();
}

// The latest count each product (and batch) was opened with in the branch by the batches
// posted before this one.
bool ReadEarlierCounts(int batchID, int branchID, QHash<QString, Currency>* counts, QString* error)
{
    // The batch being posted is left out by id because Post has already set it to POSTED;
    // otherwise it would find its own lines as the earlier count and every difference would be
    // zero.
    auto rs = gConn.Query(QStringLiteral("SELECT l.ProductID, l.BatchCode, l.Quantity FROM tbl_OpeningStockLine l "
                                         "JOIN tbl_OpeningStockBatch b ON b.BatchID = l.BatchID "
                                         "WHERE b.TenantID = ? AND b.BranchID = ? AND b.Status = ? AND b.BatchID <> ? "
                                         "ORDER BY b.PostedDate, b.BatchID, l.LineID"),
                          {gTenantID, branchID, kPosted, batchID}, error);
    if (!rs)
        return false;
    // Rows arrive in posting order and insert overwrites an existing key, so the last count wins:
    // a product opened with 10 and later with 12 ends as 12.
    for (; !rs->Eof(); rs->MoveNext())
        counts->insert(CountKey(rs->Int(QStringLiteral("ProductID")), rs->Text(QStringLiteral("BatchCode"))),
                       rs->Money(QStringLiteral("Quantity")));
    return true;
}

// Returns false in every case so that callers can write "return Fail(...)". An empty error falls
// back to the connection's last one, as when the transaction did not start and nothing filled
// `error`.
bool Fail(const QString& label, const QString& error, QString* message)
{
    *message = label + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

QString OpeningDay(const Batch& batch)
{
    // The day is settled when the batch is saved: a batch without a valid date is stored with the
    // tenant's opening day instead of an empty one.
    return db::DateText(mdlLedgerLookup::OpeningDay(batch.openingDate));
}

// The batch's branch and products must be the tenant's.
QString ForeignRefusal(const Batch& batch)
{
    QString refusal = db::ForeignRowRefusal({{db::TenantRow::Branch, batch.branchID}});
    // Stops at the first refusal, so the message concerns one row even when several are foreign.
    for (qsizetype i = 0; refusal.isEmpty() && i < batch.lines.size(); ++i)
        refusal = db::ForeignRowRefusal({{db::TenantRow::Product, batch.lines[i].productID}});
    return refusal;
}

} // namespace

// The checks that need no database come first; the product row is read last, once the line has
// passed them.
QString LineRefusal(const QList<Line>& lines, const Line& line)
{
    if (line.productID <= 0)
        return QStringLiteral("Pick a product first.");
    // Zero is allowed, since a count of nothing is a valid count and can correct an earlier one
    // down to zero.
    if (line.quantity < Currency())
        return QStringLiteral("Qty cannot be negative.");
    // Codes are compared trimmed, as CountKey and SaveDraft treat them, so "A1" and "A1 " are the
    // same batch. The same product may appear again under another batch code. Two lines with one
    // key would both be measured against the same earlier count in Post.
    for (const Line& other : lines)
        if (other.productID == line.productID && other.batchCode.trimmed() == line.batchCode.trimmed())
            return QStringLiteral("This product is already on the batch.");
    return mdlOpeningStockJournal::BatchRefusal(line.productID, line.batchCode, line.expiry);
}

// All refusals that need no write come before the transaction. The first save inserts the header;
// a later one updates it and replaces the lines.
bool SaveDraft(Batch* batch, QString* message)
{
    if (!Allowed(message))
        return false;
    if (batch->status != kDraft)
        return false;
    if (batch->lines.isEmpty()) {
        *message = QStringLiteral("Add at least one line.");
        return false;
    }
    if (batch->branchID <= 0) {
        *message = QStringLiteral("Pick a branch.");
        return false;
    }
    if (const QString refusal = ForeignRefusal(*batch); !refusal.isEmpty()) {
        *message = refusal;
        return false;
    }
    // Repeats the batch check of LineRefusal, because lines may come from Load and a product's
    // tracking settings may have changed since they were entered. The product code in front tells
    // the user which line is meant.
    for (const Line& line : batch->lines)
        if (const QString refusal = mdlOpeningStockJournal::BatchRefusal(line.productID, line.batchCode, line.expiry);
            !refusal.isEmpty()) {
            *message = line.code + QStringLiteral(": ") + refusal;
            return false;
        }
    const QString label = QStringLiteral("Save error: ");
    QString error;
    // Header, removal of old lines and new lines belong together. A return before Commit leaves
    // the stored batch as it was, with its old lines.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail(label, error, message);
    // A local copy holds the new id until the commit. If a first save fails, `batch` still has id
    // 0 and the next try inserts again instead of updating a row that was never kept.
    int batchID = batch->batchID;
    if (batchID == 0) {
        batchID = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_OpeningStockBatch (TenantID, BranchID, Status, CreatedBy, CreatedDate, "
                           "OpeningDate) VALUES (?, ?, ?, ?, ?, ?)"),
            {gTenantID, batch->branchID, kDraft, gUserID, db::NowText(), OpeningDay(*batch)},
            QStringLiteral("BatchID"), &error));
        if (batchID == 0)
            return Fail(label, error, message);
    } else {
        int rows = 0;
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_OpeningStockBatch SET BranchID = ?, OpeningDate = ? "
                                          "WHERE BatchID = ? AND TenantID = ? AND Status = ?"),
                           {batch->branchID, OpeningDay(*batch), batchID, gTenantID, kDraft}, &error, &rows))
            return Fail(label, error, message);
        // No row matches when the batch was approved elsewhere after this screen loaded it, or
        // when the id is not the tenant's. Stopping here keeps the lines of an approved batch
        // untouched.
        if (rows != 1) {
            *message = QStringLiteral("This batch is no longer a DRAFT.");
            return false;
        }
        // This statement filters by batch id alone. It relies on the update above having matched a
        // DRAFT of this tenant, so the two must stay in this order.
        if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_OpeningStockLine WHERE BatchID = ?"), {batchID}, &error))
            return Fail(label, error, message);
    }
    // Lines are inserted in list order, and the readers sort by LineID to get that order back. The
    // batch code is stored trimmed, and an invalid expiry becomes NULL.
    for (const Line& line : batch->lines)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_OpeningStockLine (BatchID, ProductID, Quantity, UnitCost, "
                                          "BatchCode, ExpiryDate) VALUES (?, ?, ?, ?, ?, ?)"),
                           {batchID, line.productID, QVariant::fromValue(line.quantity),
                            QVariant::fromValue(line.unitCost), line.batchCode.trimmed(),
                            line.expiry.isValid() ? QVariant(db::DateText(line.expiry)) : QVariant()},
                           &error))
            return Fail(label, error, message);
    if (!tx.Commit())
        return Fail(label, error, message);
    batch->batchID = batchID;
    *message = QStringLiteral("Saved as DRAFT (batch #%1).").arg(batchID);
    return true;
}

// Approving takes two rights: the general one for editing stock and the separate approval right. A
// single UPDATE does the work, so no explicit transaction is opened.
bool Approve(int batchID, QString* message)
{
    if (!Allowed(message))
        return false;
    if (!mdlPermission::IsActionAllowed(mdlInventory::kApproveRight)) {
        *message = mdlPermission::MissingRightAndWhoMay(QStringLiteral("Approving opening stock"),
                                                        mdlInventory::kApproveRight);
        return false;
    }
    if (batchID <= 0) {
        *message = QStringLiteral("Save first.");
        return false;
    }
    QString error;
    bool moved = false;
    if (!MoveStatus(batchID, kDraft, kApproved, QStringLiteral("ApprovedBy"), QStringLiteral("ApprovedDate"), &moved,
                    &error))
        return Fail(QStringLiteral("Approve error: "), error, message);
    // Covers a batch that was already approved or posted as well as an id the tenant does not
    // have.
    if (!moved) {
        *message = QStringLiteral("Only a saved DRAFT batch can be approved.");
        return false;
    }
    *message = QStringLiteral("Approved.");
    return true;
}

// Everything from the status change to the audit row runs in one transaction, and `posted` stays 0
// unless the commit succeeds.
bool Post(int batchID, int* posted, QString* message, const WorkProgress& progress)
{
    *posted = 0;
    if (!Allowed(message))
        return false;
    if (batchID <= 0) {
        *message = kNotApproved;
        return false;
    }
    const QString label = QStringLiteral("Post error: ");
    QString error;
    db::Transaction tx(gConn);
    bool moved = false;
    // The claim comes first: a second workstation finds the batch POSTED and stops.
    if (!tx.Active()
        || !MoveStatus(batchID, kApproved, kPosted, QStringLiteral("PostedBy"), QStringLiteral("PostedDate"), &moved,
                       &error))
        return Fail(label, error, message);
    if (!moved) {
        *message = kNotApproved;
        return false;
    }
    int branchID = 0;
    QDate day;
    QList<SavedLine> lines;
    QHash<QString, Currency> earlier;
    // Read after the claim: the batch is no longer a DRAFT by then, so SaveDraft can no longer
    // replace the lines while they are being posted.
    if (!ReadPostable(batchID, &branchID, &day, &lines, &error) || !ReadEarlierCounts(batchID, branchID, &earlier, &error))
        return Fail(label, error, message);
    // Sums the signed change in stock value of each line, not quantity times cost, because a line
    // may replace or correct stock that already had a value.
    Currency added;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Progress is reported on every 200th line, starting at 0: a batch of 450 lines reports at
        // 0, 200 and 400. A false answer leaves before the commit, which also takes back the
        // status change and the lines already applied.
        if (progress && i % 200 == 0 && !progress(static_cast<int>(i), static_cast<int>(lines.size()))) {
            *message = QStringLiteral("Posting stopped. Nothing was posted; the batch is still APPROVED.");
            return false;
        }
        const SavedLine& line = lines.at(i);
        mdlStockMovement::Movement m;
        m.productId = line.productID;
        m.branchId = branchID;
        m.quantity = line.quantity;
        m.unitCost = line.unitCost;
        m.batchCode = line.batchCode;
        m.expiryDate = line.expiry;
        m.code = QStringLiteral("OPENING_STOCK");
        m.docId = batchID;
        m.docNo = DocumentNo(batchID);
        // A count opened before is corrected by its difference: what moved since stays moved.
        const auto previous = earlier.constFind(CountKey(line.productID, line.batchCode));
        // With an earlier count of 10 and 3 sold since, stock is 7. A new count of 12 adds the
        // difference of 2 and gives 9, where ApplyLine would set 12 and bring the sold pieces
        // back.
        const mdlStockMovement::Result result =
            previous != earlier.constEnd()
            ? mdlOpeningStockJournal::CorrectLine(m, *previous, QStringLiteral("OPENING_STOCK"), batchID)
            : mdlOpeningStockJournal::ApplyLine(m, QStringLiteral("OPENING_STOCK"), batchID);
        // One line that fails ends the whole batch; the movements of the lines before it are not
        // committed.
        if (result.outcome != mdlStockMovement::Outcome::Done)
            return Fail(label, result.message, message);
        added += result.change;
    }
    // The chain stops at the first failure, so the commit is reached after both journal and audit
    // row have succeeded. The audit row goes through the same connection and stands or falls with
    // the posting.
    if (!mdlOpeningStockJournal::Post({.day = day, .value = added, .refId = batchID, .refNo = DocumentNo(batchID),
                                       .narration = QStringLiteral("Opening stock ") + DocumentNo(batchID)},
                                      &error)
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_OpeningStockBatch"),
                                    QStringLiteral("POST"), batchID, batchID,
                                    QStringLiteral("Opening stock %1 posted: %2 lines").arg(DocumentNo(batchID)).arg(lines.size()),
                                    &error)
        || !tx.Commit())
        return Fail(label, error, message);
    *posted = static_cast<int>(lines.size());
    *message = QStringLiteral("Posted %1 opening stock lines.").arg(lines.size());
    return true;
}

// Left joins keep a batch in the list even when its branch or user row is not found. Sorting by
// BatchID puts the earliest created first.
std::optional<mdlListRows::Table> ListOpen(QString* error)
{
    const auto rs = gConn.Query(
        QStringLiteral("SELECT b.BatchID, b.OpeningDate, r.BranchName, b.Status, COALESCE(u.Username, '') AS EnteredBy, "
                       "(SELECT COUNT(*) FROM tbl_OpeningStockLine l WHERE l.BatchID = b.BatchID) AS LineCount "
                       "FROM tbl_OpeningStockBatch b "
                       "LEFT JOIN tbl_Branch r ON r.BranchID = b.BranchID AND r.TenantID = b.TenantID "
                       "LEFT JOIN tbl_User u ON u.UserID = b.CreatedBy AND u.TenantID = b.TenantID "
                       "WHERE b.TenantID = ? AND b.Status IN (?, ?) ORDER BY b.BatchID"),
        {gTenantID, kDraft, kApproved}, error);
    if (!rs)
        return std::nullopt;
    mdlListRows::Table table;
    table.columns = {{QStringLiteral("Batch #"), false, 1000}, {QStringLiteral("Date"), false, 1200},
                     {QStringLiteral("Branch"), false, 2400},  {QStringLiteral("Status"), false, 1200},
                     {QStringLiteral("Lines"), true, 800},     {QStringLiteral("Entered By"), false, 2000}};
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const QString status = r.Text(QStringLiteral("Status"));
        // The row's productId slot carries the batch id here, so a screen opening a row must treat
        // it as a batch. The last value colours cell 3, the status, instead of the first cell:
        // brown for APPROVED, normal for DRAFT.
        table.rows.append({{QString::number(r.Int(QStringLiteral("BatchID"))),
                            mdlListRows::Date(r.Text(QStringLiteral("OpeningDate")), {}), r.Text(QStringLiteral("BranchName")),
                            status, QString::number(r.Int(QStringLiteral("LineCount"))), r.Text(QStringLiteral("EnteredBy"))},
                           status == kApproved ? mdlListRows::Colour::Brown : mdlListRows::Colour::Normal,
                           r.Int(QStringLiteral("BatchID")),
                           {3}});
    }
    return table;
}

std::optional<Batch> Load(int batchID, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT BatchID, BranchID, Status, OpeningDate FROM tbl_OpeningStockBatch "
                                               "WHERE BatchID = ? AND TenantID = ?"),
                                {batchID, gTenantID}, error);
    // Nothing is returned both for a failed read and for a batch the tenant does not have; `error`
    // is what can tell them apart.
    if (!rs || rs->Eof())
        return std::nullopt;
    Batch batch;
    batch.batchID = rs->Int(QStringLiteral("BatchID"));
    batch.branchID = rs->Int(QStringLiteral("BranchID"));
    // Upper case lets the exact comparisons with kDraft and the other status constants match
    // whatever case was stored.
    batch.status = rs->Text(QStringLiteral("Status")).toUpper();
    batch.openingDate = rs->Date(QStringLiteral("OpeningDate"));
    // The batch was checked against the tenant above, so the lines need just its id. The left join
    // keeps a line whose product is not found among the tenant's.
    const auto lines = gConn.Query(
        QStringLiteral("SELECT l.ProductID, p.ProductCode, p.ProductName, l.Quantity, l.UnitCost, l.BatchCode, "
                       "l.ExpiryDate FROM tbl_OpeningStockLine l "
                       "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = ? "
                       "WHERE l.BatchID = ? ORDER BY l.LineID"),
        {gTenantID, batchID}, error);
    if (!lines)
        return std::nullopt;
    for (db::Recordset r = *lines; !r.Eof(); r.MoveNext())
        batch.lines.append({r.Int(QStringLiteral("ProductID")), r.Text(QStringLiteral("ProductCode")),
                            r.Text(QStringLiteral("ProductName")), r.Money(QStringLiteral("Quantity")),
                            r.Money(QStringLiteral("UnitCost")), r.Text(QStringLiteral("BatchCode")),
                            r.Date(QStringLiteral("ExpiryDate"))});
    return batch;
}

// Stock movements, journal entry and audit text all take their number from here, so they can be
// matched with one another. It depends on the batch id alone and can be rebuilt at any time.
QString DocumentNo(int batchID)
{
    return QStringLiteral("OPN-%1").arg(batchID);
}

} // namespace mdlOpeningStock
