/*
 * Stores goods receipt notes against purchase orders and reads them back for editing. A note
 * starts as a proposal built from the order's open quantities or as a saved note loaded again, and
 * both come back as one GoodsReceipt that the caller edits and hands to the save. Saving rereads
 * the order inside its own transaction and judges the lines by those fresh figures, then writes
 * header, audit row and lines before one commit. A header can also be created alone and its lines
 * added one at a time. Functions that return an id give 0 on refusal, with the reason in the
 * caller's message string.
 */
#include "purchasing/mdlGoodsReceipt.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchBalances.h"
#include "purchasing/mdlPurchase.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlNumbering.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlGoodsReceipt {

namespace {

// Names the table in audit rows only; the SQL texts below spell the name out themselves, so a
// rename has to touch both.
const QString kTable = QStringLiteral("tbl_GoodsReceiptNote");

// Returns 0, the "no id" result of the int functions, so a refusal is written as a single return
// statement. `message` is written without a test and must not be null.
int Refuse(const QString& text, QString* message)
{
    *message = text;
    return 0;
}

// For database failures. A failed Begin or Commit leaves `error` empty because neither fills it,
// so the connection's last error is used in its place.
int Failed(const QString& label, const QString& error, QString* message)
{
    return Refuse(label + (error.isEmpty() ? gConn.LastError() : error), message);
}

// An invalid date becomes a null QVariant, which binds as SQL NULL; a line without an expiry
// therefore stores no date rather than an empty text.
QVariant ExpiryValue(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

// Why no note may be made against the order now; empty when one may.
QString OrderRefusal(int supplierID, const QString& status)
{
    // A SaveFacts whose order was not found keeps supplierID 0, so this test covers a missing
    // order, an order of another tenant and an order without a supplier alike.
    if (supplierID <= 0)
        return QStringLiteral("Invalid PO");
    if (!mdlPurchase::TakesReceipts(status))
        return QStringLiteral("PO must be approved before creating GRN");
    return QString();
}

struct OrderLine {
    int ordered = 0;
    int received = 0;
};

// What a save is judged by, read in one statement inside its transaction so the outstanding
// test sees what posts have taken: the order, its lines by POLineID, the note's status when
// it is saved already, and whether another note of the tenant carries a typed number.
struct SaveFacts {
    // Stays 0 when the read finds no order for the tenant, which OrderRefusal turns into "Invalid
    // PO".
    int supplierID = 0;
    QString orderStatus;
    QHash<int, OrderLine> lines;
    bool notePosted = false; // a note of another tenant counts as posted: it is not to be touched
    bool numberTaken = false;
};

// No value means that the read itself failed, with `error` filled. An order that does not exist is
// no failure: it gives default facts, and the caller's OrderRefusal rejects them.
std::optional<SaveFacts> ReadSaveFacts(const GoodsReceipt& receipt, const QString& typedNumber, QString* error)
{
    // Both subselects repeat on each row, so the first row is enough for them. The lines are LEFT
    // JOINed so that an order without lines still gives its header. NumberUsers leaves out the
    // note being saved, which lets a note keep its own number when it is saved again.
    auto rs = gConn.Query(QStringLiteral("SELECT o.SupplierID, o.Status, l.POLineID, l.QuantityOrdered, l.QuantityReceived, "
                                         "(SELECT g.Status FROM tbl_GoodsReceiptNote g WHERE g.GRNID = ? AND g.TenantID = ?) "
                                         "AS NoteStatus, (SELECT COUNT(*) FROM tbl_GoodsReceiptNote g WHERE g.TenantID = ? "
                                         "AND g.GRNNo = ? AND g.GRNID <> ?) AS NumberUsers "
                                         "FROM tbl_PurchaseOrder o LEFT JOIN tbl_PurchaseOrderLine l "
                                         "ON l.PurchaseOrderID = o.PurchaseOrderID "
                                         "WHERE o.PurchaseOrderID = ? AND o.TenantID = ?"),
                          {receipt.grnID, gTenantID, gTenantID, typedNumber, receipt.grnID, receipt.purchaseOrderID,
                           gTenantID},
                          error);
    if (!rs)
        return std::nullopt;
    SaveFacts facts;
    if (rs->Eof())
        return facts;
    facts.supplierID = rs->Int(QStringLiteral("SupplierID"));
    facts.orderStatus = rs->Text(QStringLiteral("Status"));
    // For a note not saved yet the subselect finds nothing and the text is empty, so this comes
    // out true as well. The flag means something only when grnID is above 0, and SaveGRN tests
    // that first.
    facts.notePosted = rs->Text(QStringLiteral("NoteStatus")).toUpper() != kReceived;
    facts.numberTaken = !typedNumber.isEmpty() && rs->Int(QStringLiteral("NumberUsers")) > 0;
    // An order without lines gives one row with a null POLineID; it is skipped so that no line
    // with id 0 enters the hash.
    for (; !rs->Eof(); rs->MoveNext())
        if (!rs->IsNull(QStringLiteral("POLineID")))
            facts.lines.insert(rs->Int(QStringLiteral("POLineID")),
                               {mdlPurchase::WholeQuantity(*rs, QStringLiteral("QuantityOrdered")),
                                mdlPurchase::WholeQuantity(*rs, QStringLiteral("QuantityReceived"))});
    return facts;
}

// The refusal of the first line that does not fit its order line; empty when all fit.
QString LinesRefusal(const QList<ReceiptLine>& lines, const QHash<int, OrderLine>& orderLines)
{
    int number = 0;
    // Each line is taken by value on purpose: its outstanding quantity is overwritten below with
    // the figure just read, and the caller's list must stay as it was.
    for (ReceiptLine line : lines) {
        ++number;
        if (!orderLines.contains(line.poLineID))
            return QStringLiteral("Line %1 is not a line of this PO.").arg(number);
        const OrderLine& orderLine = orderLines.value(line.poLineID);
        // The outstanding quantity the caller loaded may be old by now. If 10 were ordered and 4
        // have since been received, 6 is the limit here even when the form still shows 10.
        line.outstanding = std::max(0, orderLine.ordered - orderLine.received);
        const QString refusal = LineRefusal(line);
        if (!refusal.isEmpty())
            return QStringLiteral("Line %1: ").arg(number) + refusal;
    }
    return {};
}

// Tests the expiry texts alone, without the database, so SaveGRN can refuse before it opens a
// transaction. SaveLines relies on this having passed.
QString ExpiryRefusal(const QList<ReceiptLine>& lines)
{
    int number = 0;
    for (const ReceiptLine& line : lines) {
        ++number;
        if (!mdlBatchBalances::ParseExpiry(line.expiry))
            return QStringLiteral("Line %1: expiry '%2' is not a date (use dd/mm/yyyy or yyyy-mm-dd).")
                .arg(number)
                .arg(line.expiry.trimmed());
    }
    return {};
}

// A new note's header, its QC tick as given, with its audit row: the next GRN number, or
// `typedNumber` in its place (the series still draws). Inside the caller's transaction; 0
// with `error` filled.
int InsertHeader(int purchaseOrderID, int supplierID, const QDate& receiptDate, const QString& notes, bool qcApproved,
                 const QString& typedNumber, QString* error)
{
    QString dbError;
    // The number is drawn even when a typed one replaces it. An empty result means the draw
    // failed, and nothing has been inserted by then.
    const QString drawn = mdlNumberSeries::GetNextNumber(QStringLiteral("GRN"), 0, &dbError, receiptDate);
    if (drawn.isEmpty())
        return Refuse(dbError.isEmpty() ? QStringLiteral("CreateGRN Error: ") + gConn.LastError() : dbError, error);
    const QString number = typedNumber.isEmpty() ? drawn : typedNumber;
    // The number and the order id are each bound twice because the table holds both under two
    // column names; the pairs have to stay equal.
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, GRNNumber, PurchaseOrderID, POID, "
                       "SupplierID, ReceiptDate, Status, QCApproved, Notes, ReceivedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, number, number, purchaseOrderID, purchaseOrderID, supplierID, db::DateText(receiptDate),
         kReceived, qcApproved ? 1 : 0, notes, gUserID, db::NowText()},
        QStringLiteral("GRNID"), &dbError));
    // The audit row belongs to the insert: if it cannot be written the function returns 0, and the
    // caller leaves without committing the header.
    if (id <= 0
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), kTable, QStringLiteral("INSERT"), 0, id,
                                       QStringLiteral("GRN Created: ") + drawn, &dbError))
        return Refuse(QStringLiteral("CreateGRN Error: ") + (dbError.isEmpty() ? gConn.LastError() : dbError), error);
    return id;
}

// A note not yet posted takes the new header and QC tick; false with `refused` when it is posted.
bool UpdateHeader(const GoodsReceipt& receipt, const QString& manualNumber, bool* refused, QString* error)
{
    // The number columns join the SET list only when a number was typed; otherwise the note keeps
    // the one it has. Their values must go in after the QC tick and before the WHERE values, as
    // parameters are bound by position.
    QString numberSet;
    QVariantList params{db::DateText(receipt.receiptDate), receipt.notes, receipt.qcApproved ? 1 : 0};
    if (!manualNumber.isEmpty()) {
        numberSet = QStringLiteral(", GRNNo = ?, GRNNumber = ?");
        params << manualNumber << manualNumber;
    }
    // The status is part of the WHERE, so a note posted after ReadSaveFacts looked at it matches
    // no row. That shows as a row count other than 1 and is reported through `refused`, apart from
    // a database error.
    params << receipt.grnID << gTenantID << kReceived;
    int rows = 0;
    const bool ok = gConn.Execute(QStringLiteral("UPDATE tbl_GoodsReceiptNote SET ReceiptDate = ?, Notes = ?, "
                                                 "QCApproved = ?%1 WHERE GRNID = ? AND TenantID = ? AND Status = ?")
                                      .arg(numberSet),
                                  params, error, &rows);
    *refused = ok && rows != 1;
    return ok;
}

// Ends at VALUES; db::ValueRows supplies the placeholder rows. SaveLines uses it for a whole list
// and AddGRNLine for a single row.
const QString kInsertLinesSql = QStringLiteral("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, ProductID, "
                                                "QuantityReceived, QuantityAccepted, Accepted, QuantityRejected, "
                                                "RejectionReason, BatchCode, ExpiryDate, BinLocation) VALUES ");
// Must equal the number of columns named above and of values LineValues returns. Three lines bind
// 3 x 11 = 33 values, and a column added in one place only would shift or break the binding.
constexpr int kLineColumns = 11;

// The values in the column order of kInsertLinesSql. The accepted quantity appears twice, for
// QuantityAccepted and for Accepted.
QVariantList LineValues(int grnID, int poLineID, int productID, int quantityReceived, int quantityAccepted,
                        int quantityRejected, const QString& rejectionReason, const QString& batchCode,
                        const QDate& expiryDate, const QString& binLocation)
{
    return {grnID, poLineID, productID, quantityReceived, quantityAccepted, quantityAccepted, quantityRejected,
            rejectionReason, batchCode, ExpiryValue(expiryDate), binLocation};
}

// The note's lines in one statement, their products checked as the tenant's in one read
// before; the database keeps the note's value with them (mdlReceiptValue).
bool SaveLines(int grnID, const QList<ReceiptLine>& lines, QString* error)
{
    // A note without lines is allowed. Without this return the statement would end at VALUES with
    // no rows, which is not valid SQL.
    if (lines.isEmpty())
        return true;
    QList<int> products;
    QVariantList params;
    for (const ReceiptLine& line : lines) {
        products << line.productID;
        // ParseExpiry is not expected to fail here, since ExpiryRefusal has already turned away
        // texts it cannot read; value_or only unwraps the result.
        params << LineValues(grnID, line.poLineID, line.productID, line.Received(), line.accepted, line.rejected,
                             line.reason, line.batch, mdlBatchBalances::ParseExpiry(line.expiry).value_or(QDate()), {});
    }
    if (const QString refusal = db::ForeignRowRefusal(db::RowsOf(db::TenantRow::Product, products)); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    QString dbError;
    if (gConn.Execute(kInsertLinesSql + db::ValueRows(lines.size(), kLineColumns), params, &dbError))
        return true;
    *error = QStringLiteral("AddGRNLine Error: ") + dbError;
    return false;
}

// A line as its order line gives it: product, ordered and still outstanding (ordered less what
// posted receipts took, read from the named columns).
ReceiptLine LineOfOrder(const db::Recordset& rs, const QString& ordered, const QString& received)
{
    ReceiptLine line;
    line.poLineID = rs.Int(QStringLiteral("POLineID"));
    line.productID = rs.Int(QStringLiteral("ProductID"));
    line.code = rs.Text(QStringLiteral("ProductCode"));
    line.name = rs.Text(QStringLiteral("ProductName"));
    line.ordered = mdlPurchase::WholeQuantity(rs, ordered);
    // Held at 0 when more was received than ordered: 10 ordered and 12 received gives 0, not -2.
    line.outstanding = std::max(0, line.ordered - mdlPurchase::WholeQuantity(rs, received));
    return line;
}

// A line of a note from a read that joins its order line's quantities (Ordered, OrderReceived).
ReceiptLine LineOfNote(const db::Recordset& rs)
{
    using mdlPurchase::WholeQuantity;
    // Ordered and outstanding come from the order line as it stands now, while the quantities set
    // below are those stored with the note.
    ReceiptLine line = LineOfOrder(rs, QStringLiteral("Ordered"), QStringLiteral("OrderReceived"));
    line.grnLineID = rs.Int(QStringLiteral("GRNLineID"));
    line.accepted = WholeQuantity(rs, QStringLiteral("QuantityAccepted"));
    line.rejected = WholeQuantity(rs, QStringLiteral("QuantityRejected"));
    line.reason = rs.Text(QStringLiteral("RejectionReason"));
    line.batch = rs.Text(QStringLiteral("BatchCode"));
    const QDate expiry = rs.Date(QStringLiteral("ExpiryDate"));
    // Written in a form the expiry check accepts, so a loaded note can be saved again without its
    // dates being retyped.
    line.expiry = expiry.isValid() ? expiry.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    return line;
}

// Whether the tenant numbers its notes by hand, as a column of a read; its values appended to `params`.
QString ManualNumberingColumn(QVariantList* params)
{
    *params << gTenantID << QStringLiteral("GRN_NO");
    return QStringLiteral("(%1) AS NumberingMode").arg(mdlNumbering::NumberingModeSql());
}

bool ManualNumberingOf(const db::Recordset& rs)
{
    return mdlNumbering::ModeOf(rs.Value(QStringLiteral("NumberingMode"))) == QLatin1String("MANUAL");
}

} // namespace

// Judges a line by the outstanding quantity it carries, so the answer is only as fresh as that
// figure. LinesRefusal sets it from the database before calling.
QString LineRefusal(const ReceiptLine& line)
{
    // Has to come before the sum is tested: 8 accepted and -3 rejected add up to 5 and would pass
    // against 5 outstanding.
    if (line.accepted < 0 || line.rejected < 0)
        return QStringLiteral("Quantities cannot be negative");
    if (line.Received() > line.outstanding)
        return QStringLiteral("Accepted + Rejected exceeds outstanding quantity (%1)").arg(line.outstanding);
    return {};
}

// False with an empty message means the tenant has no such order; false with a text means the read
// failed. `receipt` is changed only on success.
bool LoadFromPO(int purchaseOrderID, GoodsReceipt* receipt, QString* message)
{
    message->clear();
    // The order with its lines in one read; lines whose product is gone are left out.
    QString error;
    // The numbering column stands in the SELECT list, ahead of the other placeholders, so its
    // values must be the first in the list.
    QVariantList params;
    const QString numbering = ManualNumberingColumn(&params);
    params << gTenantID << purchaseOrderID << gTenantID;
    auto rs = gConn.Query(QStringLiteral("SELECT o.SupplierID, o.PONo, p.PartyName AS SupplierName, l.POLineID, "
                                         "l.ProductID, l.QuantityOrdered, l.QuantityReceived, pr.ProductCode, "
                                         "pr.ProductName, %1 FROM tbl_PurchaseOrder o "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = o.TenantID "
                                         "LEFT JOIN (tbl_PurchaseOrderLine l JOIN tbl_Product pr ON pr.ProductID = l.ProductID "
                                         "AND pr.TenantID = ?) ON l.PurchaseOrderID = o.PurchaseOrderID "
                                         "WHERE o.PurchaseOrderID = ? AND o.TenantID = ? ORDER BY l.LineNumber, l.POLineID")
                              .arg(numbering),
                          params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadFromPO Error: ") + error;
        return false;
    }
    if (rs->Eof())
        return false;
    GoodsReceipt loaded;
    loaded.purchaseOrderID = purchaseOrderID;
    loaded.supplierID = rs->Int(QStringLiteral("SupplierID"));
    loaded.poNo = rs->Text(QStringLiteral("PONo"));
    loaded.supplierName = rs->Text(QStringLiteral("SupplierName"));
    loaded.manualNumbering = ManualNumberingOf(*rs);
    loaded.receiptDate = QDate::currentDate();
    for (; !rs->Eof(); rs->MoveNext()) {
        // The single row of an order that has no line to show still carries the header, but it
        // must not become a receipt line.
        if (rs->IsNull(QStringLiteral("POLineID")))
            continue;
        ReceiptLine line = LineOfOrder(*rs, QStringLiteral("QuantityOrdered"), QStringLiteral("QuantityReceived"));
        // Proposes receiving all that is still open: 10 ordered and 4 received gives 6 accepted. A
        // line already received in full stays in the list with 0.
        line.accepted = line.outstanding;
        loaded.lines << line;
    }
    *receipt = loaded;
    return true;
}

// MIN gives one row even when no note matches; its NULL turns into 0, meaning not found. Should
// several notes carry the number, the lowest id wins.
int FindGRN(const QString& grnNo)
{
    return ExecScalar(QStringLiteral("SELECT MIN(GRNID) FROM tbl_GoodsReceiptNote WHERE TenantID = ? AND GRNNo = ?"),
                      {gTenantID, grnNo.trimmed()})
        .toInt();
}

// Reports a missing note and a failed read the same way as LoadFromPO. Here the product is LEFT
// JOINed, so a note's line whose product is gone stays, with blank code and name.
bool LoadGRN(int grnID, GoodsReceipt* receipt, QString* message)
{
    message->clear();
    QString error;
    QVariantList params;
    const QString numbering = ManualNumberingColumn(&params);
    params << gTenantID << grnID << gTenantID;
    // The header on every row, a line of the note with its order line's quantities on each.
    auto rs = gConn.Query(
        QStringLiteral("SELECT g.GRNID, g.PurchaseOrderID, g.SupplierID, g.GRNNo, g.Status, g.ReceiptDate, g.Notes, "
                       "g.QCApproved, o.PONo, COALESCE(p.PartyName, '') AS SupplierName, %1, l.GRNLineID, l.POLineID, "
                       "l.ProductID, l.QuantityAccepted, l.QuantityRejected, l.RejectionReason, l.BatchCode, l.ExpiryDate, "
                       "COALESCE(pr.ProductCode, '') AS ProductCode, COALESCE(pr.ProductName, '') AS ProductName, "
                       "pol.QuantityOrdered AS Ordered, pol.QuantityReceived AS OrderReceived "
                       "FROM tbl_GoodsReceiptNote g "
                       "LEFT JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = g.PurchaseOrderID AND o.TenantID = g.TenantID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = g.SupplierID AND p.TenantID = g.TenantID "
                       "LEFT JOIN (tbl_GoodsReceiptNoteLine l LEFT JOIN tbl_Product pr ON pr.ProductID = l.ProductID "
                       "AND pr.TenantID = ? LEFT JOIN tbl_PurchaseOrderLine pol ON pol.POLineID = l.POLineID) "
                       "ON l.GRNID = g.GRNID WHERE g.GRNID = ? AND g.TenantID = ? ORDER BY l.GRNLineID")
            .arg(numbering),
        params, &error);
    if (!rs) {
        *message = QStringLiteral("Load GRN Error: ") + error;
        return false;
    }
    if (rs->Eof())
        return false;
    GoodsReceipt loaded;
    loaded.grnID = grnID;
    loaded.purchaseOrderID = rs->Int(QStringLiteral("PurchaseOrderID"));
    loaded.supplierID = rs->Int(QStringLiteral("SupplierID"));
    loaded.poNo = rs->Text(QStringLiteral("PONo"));
    loaded.supplierName = rs->Text(QStringLiteral("SupplierName"));
    loaded.grnNo = rs->Text(QStringLiteral("GRNNo"));
    loaded.status = rs->Text(QStringLiteral("Status")).toUpper();
    loaded.receiptDate = rs->Date(QStringLiteral("ReceiptDate"));
    loaded.notes = rs->Text(QStringLiteral("Notes"));
    loaded.qcApproved = rs->Bool(QStringLiteral("QCApproved"));
    loaded.manualNumbering = ManualNumberingOf(*rs);
    // The header fields had to be read before this loop, which leaves the recordset at its end.
    for (; !rs->Eof(); rs->MoveNext())
        if (!rs->IsNull(QStringLiteral("GRNLineID")))
            loaded.lines.append(LineOfNote(*rs));
    *receipt = loaded;
    return true;
}

// Creates the note when grnID is 0 or less and updates it otherwise, returning its id. A
// `manualNumber` with a value means numbering by hand, so a blank one is refused; without a value
// the series numbers a new note and an existing one keeps its number.
int SaveGRN(const GoodsReceipt& receipt, const std::optional<QString>& manualNumber, QString* message)
{
    message->clear();
    if (receipt.purchaseOrderID <= 0)
        return Refuse(QStringLiteral("GRN must be created from a PO"), message);
    if (!mdlPermission::IsActionAllowed(QStringLiteral("GRN_ADD")))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("GRN_ADD")), message);
    const bool manual = manualNumber.has_value();
    const QString typed = manual ? manualNumber->trimmed() : QString();
    if (manual && (typed.isEmpty() || typed.toUpper() == QLatin1String("AUTO")))
        return Refuse(QStringLiteral("GRN Number is required (numbering is set to MANUAL)."), message);
    const QString expiryRefusal = ExpiryRefusal(receipt.lines);
    if (!expiryRefusal.isEmpty())
        return Refuse(expiryRefusal, message);

    const QString label = QStringLiteral("Save Error: ");
    QString error;
    // What can be refused without reading the order has been dealt with above. The facts are read
    // inside the transaction, together with the writes that depend on them.
    db::Transaction tx(gConn);
    const std::optional<SaveFacts> facts = tx.Active() ? ReadSaveFacts(receipt, typed, &error) : std::nullopt;
    if (!facts)
        return Failed(label, error, message);
    // Only an existing note is tested, as the flag is also set for a new one.
    if (receipt.grnID > 0 && facts->notePosted)
        return Refuse(QStringLiteral("GRN already posted"), message);
    if (const QString refusal = OrderRefusal(facts->supplierID, facts->orderStatus); !refusal.isEmpty())
        return Refuse(refusal, message);
    if (const QString refusal = LinesRefusal(receipt.lines, facts->lines); !refusal.isEmpty())
        return Refuse(refusal, message);
    if (facts->numberTaken)
        return Refuse(QStringLiteral("GRN Number ") + typed + QStringLiteral(" is already used."), message);
    int id = receipt.grnID;
    if (id <= 0) {
        id = InsertHeader(receipt.purchaseOrderID, facts->supplierID, receipt.receiptDate, receipt.notes,
                          receipt.qcApproved, typed, &error);
        if (id <= 0)
            return Refuse(error, message);
    } else {
        bool refused = false;
        if (!UpdateHeader(receipt, typed, &refused, &error))
            return Failed(label, error, message);
        if (refused)
            return Refuse(QStringLiteral("GRN already posted"), message);
        // The lines are replaced, not matched up, so a line's GRNLineID does not survive a save.
        // This DELETE names the note by its id alone and so must follow UpdateHeader, which has
        // confirmed the tenant and the status.
        if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_GoodsReceiptNoteLine WHERE GRNID = ?"), {id}, &error)
            || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), kTable, QStringLiteral("UPDATE"), id,
                                           id, QStringLiteral("GRN Updated"), &error))
            return Failed(label, error, message);
    }
    // Commit comes last and only after the lines are in, so header, audit row and lines take
    // effect together. When Commit fails `error` is empty and Failed asks the connection.
    if (!SaveLines(id, receipt.lines, &error) || !tx.Commit())
        return Failed(label, error, message);
    return id;
}

// Creates only the header, numbered by the series and without the QC tick; AddGRNLine adds lines
// to it afterwards. The order has to pass the same OrderRefusal as in SaveGRN.
int CreateGRN(int purchaseOrderID, const QDate& receiptDate, const QString& notes, QString* error)
{
    QString dbError;
    db::Transaction tx(gConn);
    GoodsReceipt receipt;
    receipt.purchaseOrderID = purchaseOrderID;
    // The receipt carries just the order id here; of the facts read, only the supplier and the
    // order status are used.
    const std::optional<SaveFacts> facts = tx.Active() ? ReadSaveFacts(receipt, {}, &dbError) : std::nullopt;
    if (!facts)
        return Refuse(QStringLiteral("CreateGRN Error: ") + (dbError.isEmpty() ? gConn.LastError() : dbError), error);
    if (const QString refusal = OrderRefusal(facts->supplierID, facts->orderStatus); !refusal.isEmpty())
        return Refuse(refusal, error);
    const int id = InsertHeader(purchaseOrderID, facts->supplierID, receiptDate, notes, false, {}, error);
    if (id <= 0)
        return 0;
    if (!tx.Commit())
        return Refuse(QStringLiteral("CreateGRN Error: ") + gConn.LastError(), error);
    return id;
}

int AddGRNLine(int grnID, int poLineID, int productID, int quantityReceived, int quantityAccepted,
               int quantityRejected, const QString& rejectionReason, const QString& batchCode, const QDate& expiryDate,
               const QString& binLocation, QString* error)
{
    // The note, the order line and the product arrive as bare ids, so all three are checked as the
    // tenant's before the insert.
    if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::GoodsReceipt, grnID},
                                                       {db::TenantRow::PurchaseOrderLine, poLineID},
                                                       {db::TenantRow::Product, productID}});
        !refusal.isEmpty())
        return Refuse(refusal, error);
    QString dbError;
    const int id = static_cast<int>(gConn.InsertReturningId(
        kInsertLinesSql + db::ValueRows(1, kLineColumns),
        LineValues(grnID, poLineID, productID, quantityReceived, quantityAccepted, quantityRejected, rejectionReason,
                   batchCode, expiryDate, binLocation),
        QStringLiteral("GRNLineID"), &dbError));
    return id > 0 ? id : Failed(QStringLiteral("AddGRNLine Error: "), dbError, error);
}

// Sets the tick directly, without going through SaveGRN. `message` is written only on failure, so
// a caller should not read an old text in it as a result.
bool SetQCApproved(int grnID, QString* message)
{
    QString error;
    if (gConn.Execute(QStringLiteral("UPDATE tbl_GoodsReceiptNote SET QCApproved = 1 WHERE GRNID = ? AND TenantID = ?"),
                      {grnID, gTenantID}, &error))
        return true;
    *message = QStringLiteral("QC approval not saved: ") + error;
    return false;
}

} // namespace mdlGoodsReceipt
