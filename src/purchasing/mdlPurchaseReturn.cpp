/*
 * Keeps purchase return documents and turns a draft into stock and ledger movements. SaveReturn
 * validates the document, settles its number, bill and tax, then writes header and lines;
 * PostReturn takes an id and reads everything back from the database, so unsaved edits play no
 * part in a posting. Both write inside a db::Transaction on the shared gConn and leave before
 * Commit when something is refused or fails. The helpers put refusals in `message` and failures in
 * `error`, which the callers tell apart by whether `message` is still empty. Tenant, branch and
 * user come from the session globals.
 */
#include "purchasing/mdlPurchaseReturn.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlStockMovement.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QDateTime>

namespace mdlPurchaseReturn {

namespace {

// Key of the number series that ReturnNumber draws from; another text here would draw from another
// series.
const QString kSeries = QStringLiteral("PURCHASERETURN");

// Sets the user's text and yields false, so that a caller can refuse in one return statement.
bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// For failures, not rule refusals: the text is the prefix and the helper's own error, or the
// connection's last error when the helper left none.
bool Fail(const QString& prefix, const QString& error, QString* message)
{
    return Refuse(prefix + (error.isEmpty() ? gConn.LastError() : error), message);
}

// Binds a Currency as its own type, so the amount does not pass through a double on its way into
// the parameter list.
QVariant Amount(const Currency& value)
{
    return QVariant::fromValue(value);
}

// Returns the first refusal found, or an empty string when the document may be saved. The checks
// that need no database come first, so an incomplete form is turned down without a query.
QString Validate(const PurchaseReturn& r)
{
    if (r.supplierID <= 0)
        return QStringLiteral("Pick supplier (F4)");
    if (r.lines.isEmpty())
        return QStringLiteral("Add at least one line");
    for (const ReturnLine& line : r.lines) {
        if (line.productID <= 0)
            return QStringLiteral("Please pick a product first (F12 or ... button).");
        // Zero is refused for the quantity but accepted for the cost below, so goods can go back
        // at no value.
        if (line.quantity <= Currency())
            return QStringLiteral("Quantity must be > 0");
        if (line.unitCost < Currency())
            return QStringLiteral("Unit cost cannot be negative");
    }
    // Measured after trimming because WriteHeader stores the trimmed text; 50 characters with
    // blanks around them still pass.
    if (r.reason.trimmed().size() > kReasonLength)
        return QStringLiteral("Reason is limited to %1 characters").arg(kReasonLength);
    if (!r.returnDate.isValid())
        return QStringLiteral("Enter a valid return date");
    if (const QString refusal = db::ForeignRowRefusal(db::TenantRow::Party, r.supplierID, QStringLiteral("Supplier not found"));
        !refusal.isEmpty())
        return refusal;
    // A second pass over the lines, so the product lookups start only once every line has passed
    // the plain checks and the supplier has been accepted.
    for (const ReturnLine& line : r.lines)
        if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::Product, line.productID}}); !refusal.isEmpty())
            return refusal;
    return {};
}

// Three answers: true or false for the number, and nothing when the query failed, which callers
// must not read as free. The return's own id is left out of the count so that a draft can be saved
// again under its number; a new return passes 0. Status is not looked at, so a voided return keeps
// its number occupied.
std::optional<bool> NumberTaken(const QString& number, int returnID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_PurchaseReturn WHERE TenantID = ? "
                                         "AND ReturnNo = ? AND PurchaseReturnID <> ?"),
                          {gTenantID, number, returnID}, error);
    if (!rs)
        return std::nullopt;
    return rs->Int(QStringLiteral("N")) > 0;
}

// The typed number (a stored return's own), which no other return of the tenant may carry,
// or the next of the returns' series, drawn again while an older typed number holds it.
// Empty after a refusal (`message`) or a failure.
QString ReturnNumber(const PurchaseReturn& r, QString* message, QString* error)
{
    const QString typed = r.returnNo.trimmed();
    if (!typed.isEmpty()) {
        // A failed check leaves `message` empty and returns no number, which SaveReturn reports as
        // a save error; a taken number fills `message`, which it reports as a refusal.
        const std::optional<bool> taken = NumberTaken(typed, r.returnID, error);
        if (taken && *taken)
            *message = QStringLiteral("Return No ") + typed + QStringLiteral(" already exists");
        return taken && !*taken ? typed : QString();
    }
    // Ends with a free number, an empty draw or a failed check. If the series gives a number that
    // somebody once typed by hand, the next pass draws the following one instead of refusing the
    // save.
    for (;;) {
        const QString drawn = mdlNumberSeries::GetNextNumber(kSeries, 0, error, r.returnDate);
        if (drawn.isEmpty())
            return {};
        const std::optional<bool> taken = NumberTaken(drawn, r.returnID, error);
        if (!taken)
            return {};
        if (!*taken)
            return drawn;
    }
}

// Replaces the whole set of lines instead of comparing old and new, so a line gets a new
// ReturnLineID with each save. The DELETE goes by return id alone: call this only after
// WriteHeader has confirmed that the id is a draft of this tenant. For a new return it deletes
// nothing.
bool WriteLines(int returnID, const QList<ReturnLine>& lines, QString* error)
{
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_PurchaseReturnLine WHERE PurchaseReturnID = ?"), {returnID},
                       error))
        return false;
    // A blank batch code is stored as NULL, which the readers turn back into an empty string,
    // meaning that no batch was named.
    for (const ReturnLine& line : lines)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PurchaseReturnLine (PurchaseReturnID, ProductID, "
                                          "QuantityReturned, UnitPrice, LineAmount, BatchCode) VALUES (?, ?, ?, ?, ?, ?)"),
                           {returnID, line.productID, Amount(line.quantity), Amount(line.unitCost),
                            Amount(line.LineTotal()),
                            line.batchCode.trimmed().isEmpty() ? QVariant() : QVariant(line.batchCode.trimmed())},
                           error))
            return false;
    return true;
}

// The purchase tax of the lines: each line's total at its product's rate on the bill (the
// product's own rate when the return names no bill or the bill has no line of it), to the cent.
std::optional<Currency> LinesTax(const QList<ReturnLine>& lines, int billID, QString* error)
{
    // Tax is rounded for each line and then added up, so the sum can differ by a cent or more from
    // a tax worked out on the net total.
    Currency tax;
    for (const ReturnLine& line : lines) {
        // The inner select finds nothing for bill 0, and COALESCE then moves on to the product's
        // rate and last to 0; a bill line with a NULL rate falls through the same way. When the
        // bill lists the product more than once, the line with the lowest id decides.
        auto rs = gConn.Query(QStringLiteral("SELECT COALESCE((SELECT b.TaxRate FROM tbl_SupplierInvoiceLine b "
                                             "WHERE b.SupplierInvoiceID = ? AND b.ProductID = p.ProductID "
                                             "ORDER BY b.SupplierInvoiceLineID LIMIT 1), p.TaxRate, 0) AS TaxRate "
                                             "FROM tbl_Product p WHERE p.ProductID = ? AND p.TenantID = ?"),
                              {billID, line.productID, gTenantID}, error);
        if (!rs)
            return std::nullopt;
        // No row means the tenant has no such product; the line then adds no tax instead of
        // failing.
        const Currency rate = rs->Eof() ? Currency() : rs->Money(QStringLiteral("TaxRate"));
        // The rate is a percentage. Both raw values carry the same scale, so it cancels out: a
        // line of 8.33 at 15 gives 8.33 * 15 / 100 = 1.2495, kept as 1.25.
        tax += line.LineTotal().MulDiv(rate.Raw(), Currency::FromUnits(100).Raw()).ToColumn2();
    }
    return tax;
}

// Returns the id of the written header, or 0 when nothing usable was written. `r.tax` must already
// hold the tax for these lines, since it goes into both TaxAmount and Total; the net is added up
// here from the lines.
int WriteHeader(const PurchaseReturn& r, const QString& number, int billID, QString* error)
{
    const Currency net = SumLines(r.lines);
    // Shared by the INSERT and the UPDATE: their first eight placeholders must stay in this order.
    // A return without a bill stores NULL, not 0.
    const QVariantList fields{number, db::DateText(r.returnDate), r.supplierID, r.reason.trimmed(), Amount(net),
                              Amount(r.tax), Amount(net + r.tax), billID > 0 ? QVariant(billID) : QVariant()};
    // Tenant, branch, status and creator are written only here. A draft saved again from another
    // branch therefore keeps its first branch, the one PostReturn takes the stock from.
    if (r.returnID == 0)
        return static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_PurchaseReturn (ReturnNo, ReturnDate, SupplierID, ReasonCode, SubTotal, "
                           "TaxAmount, Total, SupplierInvoiceID, TenantID, BranchID, Status, CreatedBy, CreatedDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            fields + QVariantList{gTenantID, gBranchID, kDraft, gUserID, db::NowText()},
            QStringLiteral("PurchaseReturnID"), error));
    int rows = 0;
    // The status condition repeats SaveReturn's check at the moment of writing. If the return
    // stopped being a draft in between, no row matches, 0 comes back and the save fails before its
    // lines are touched.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseReturn SET ReturnNo = ?, ReturnDate = ?, SupplierID = ?, "
                                      "ReasonCode = ?, SubTotal = ?, TaxAmount = ?, Total = ?, SupplierInvoiceID = ? "
                                      "WHERE PurchaseReturnID = ? "
                                      "AND TenantID = ? AND Status = ?"),
                       fields + QVariantList{r.returnID, gTenantID, kDraft}, error, &rows))
        return 0;
    return rows == 1 ? r.returnID : 0;
}

// Every stored line out of the branch through the stock core (its batch's row when it names one),
// the batch register moved with what each took; a refusal names its line.
bool IssueLines(int returnID, int branchID, const QString& returnNo, QString* message, QString* error)
{
    auto lines = gConn.Query(QStringLiteral("SELECT ReturnLineID, ProductID, QuantityReturned, "
                                            "COALESCE(BatchCode, '') AS BatchCode FROM tbl_PurchaseReturnLine "
                                            "WHERE PurchaseReturnID = ? ORDER BY ReturnLineID"),
                             {returnID}, error);
    // Stock is locked for all lines before the first one is issued, so the quantities are not
    // changed by others halfway through the loop.
    if (!lines || !mdlInventory::LockStockOf(*lines, branchID, error))
        return false;
    // `n` counts in ReturnLineID order, the order LoadReturn lists the lines in, so the number in
    // a refusal points at the line the user sees.
    for (int n = 1; !lines->Eof(); lines->MoveNext(), ++n) {
        const int productID = lines->Int(QStringLiteral("ProductID"));
        const mdlStockMovement::Movement m{productID, branchID, lines->Money(QStringLiteral("QuantityReturned")), {},
                                           kRef, returnID, returnNo, lines->Text(QStringLiteral("BatchCode")), {},
                                           QStringLiteral("Purchase return to supplier"), false};
        const mdlStockMovement::Result result = mdlStockMovement::Issue(gConn, {gTenantID, gUserID}, m);
        // Only a refusal fills `message`. The two texts go in through one arg() call, so a percent
        // sign followed by a digit in the first is not taken for a placeholder of the second.
        if (result.outcome == mdlStockMovement::Outcome::Refused)
            *message = QStringLiteral("Line %1: %2. %3")
                           .arg(n)
                           .arg(result.message, mdlInventory::WhereHeld(productID, branchID, m.batchCode));
        if (result.outcome != mdlStockMovement::Outcome::Done) {
            *error = result.message;
            return false;
        }
        // The draws are registered under kRef, the return and the line id. A void asks for them by
        // that same key to put the goods back into the batches they left, so the three must match
        // there.
        if (!mdlBatchDraws::Register(productID, branchID, result.draws, -1, kRef, returnID,
                                     lines->Int(QStringLiteral("ReturnLineID")), error))
            return false;
    }
    return true;
}

// A draft stored before returns took back their tax (its Total alone) is given its lines'
// tax as it is posted; a draft of today's save is left as it is.
bool CompleteUntaxedDraft(int returnID, int billID, QString* error)
{
    // Total tells the two kinds of draft apart: WriteHeader stores SubTotal + TaxAmount = Total,
    // while an older draft has for instance 0, 0 and 100. With a line total of 100 at 15 percent
    // that one becomes 100, 15 and 115.
    auto header = gConn.Query(QStringLiteral("SELECT COALESCE(SubTotal, 0) AS SubTotal, COALESCE(TaxAmount, 0) AS Tax, "
                                             "COALESCE(Total, 0) AS Total FROM tbl_PurchaseReturn "
                                             "WHERE PurchaseReturnID = ? AND TenantID = ?"),
                              {returnID, gTenantID}, error);
    if (!header)
        return false;
    if (header->Eof()
        || header->Money(QStringLiteral("SubTotal")) + header->Money(QStringLiteral("Tax"))
            == header->Money(QStringLiteral("Total")))
        return true;
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID, QuantityReturned, UnitPrice FROM tbl_PurchaseReturnLine "
                                         "WHERE PurchaseReturnID = ? ORDER BY ReturnLineID"),
                          {returnID}, error);
    if (!rs)
        return false;
    QList<ReturnLine> lines;
    // Only the fields that LinesTax and LineTotal read are filled; codes, names and batches are
    // not needed here.
    for (; !rs->Eof(); rs->MoveNext())
        lines << ReturnLine{.productID = rs->Int(QStringLiteral("ProductID")),
                            .quantity = rs->Money(QStringLiteral("QuantityReturned")),
                            .unitCost = rs->Money(QStringLiteral("UnitPrice"))};
    const std::optional<Currency> tax = LinesTax(lines, billID, error);
    const Currency net = SumLines(lines);
    // A tax that could not be read stops before the UPDATE and returns false, with `error` handed
    // on from LinesTax.
    return tax
        && gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseReturn SET SubTotal = ?, TaxAmount = ?, Total = ? "
                                        "WHERE PurchaseReturnID = ? AND TenantID = ?"),
                         {Amount(net), Amount(*tax), Amount(net + *tax), returnID, gTenantID}, error);
}

} // namespace

Currency ReturnLine::LineTotal() const
{
    // Raw values count ten-thousandths, so dividing by 10000 takes out the quantity's scale. 2.5
    // pieces at 3.33: 33300 * 25000 / 10000 = 83250, which is 8.325 and becomes 8.33.
    return unitCost.MulDiv(quantity.Raw(), 10000).ToColumn2();
}

// Adds the rounded line totals, so the net equals the sum of the printed lines: three lines of 1
// at 0.335 give 3 * 0.34 = 1.02, not 1.01. No lines give 0.
Currency SumLines(const QList<ReturnLine>& lines)
{
    Currency total;
    for (const ReturnLine& line : lines)
        total += line.LineTotal();
    return total;
}

Currency DefaultUnitCost(int productID)
{
    // COALESCE passes over NULL only: a last purchase price stored as 0 is returned as 0, and the
    // purchase price is not consulted.
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT COALESCE(LastPurchasePrice, PurchasePrice, 0) "
                                                           "FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                                            {productID, gTenantID}));
}

// Upper case, so it can be compared with kDraft and its siblings. A return whose status is NULL
// gives the same empty text as a missing one.
QString ReturnStatus(int returnID)
{
    return ExecScalar(QStringLiteral("SELECT UPPER(COALESCE(Status, '')) FROM tbl_PurchaseReturn "
                                     "WHERE PurchaseReturnID = ? AND TenantID = ?"),
                      {returnID, gTenantID})
        .toString();
}

// Reads header and lines in one query, with the header's columns repeated on each row. The left
// joins keep the return loadable when its supplier, bill or products find no match, and when it
// has no lines at all.
std::optional<StoredReturn> LoadReturn(int returnID, QString* message)
{
    QString error;
    auto rs = gConn.Query(
        QStringLiteral("SELECT r.ReturnNo, r.ReturnDate, r.SupplierID, r.ReasonCode, UPPER(COALESCE(r.Status, '')) "
                       "AS Status, COALESCE(s.PartyName, '') AS SupplierName, COALESCE(b.SupplierInvoiceNo, '') AS BillNo, "
                       "COALESCE(r.TaxAmount, 0) AS TaxAmount, "
                       "l.ProductID, p.ProductCode, p.ProductName, l.QuantityReturned, l.UnitPrice, "
                       "COALESCE(l.BatchCode, '') AS BatchCode FROM tbl_PurchaseReturn r "
                       "LEFT JOIN tbl_Party s ON s.PartyID = r.SupplierID AND s.TenantID = r.TenantID "
                       "LEFT JOIN tbl_SupplierInvoice b ON b.SupplierInvoiceID = r.SupplierInvoiceID "
                       "AND b.TenantID = r.TenantID "
                       "LEFT JOIN tbl_PurchaseReturnLine l ON l.PurchaseReturnID = r.PurchaseReturnID "
                       "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = r.TenantID "
                       "WHERE r.PurchaseReturnID = ? AND r.TenantID = ? ORDER BY l.ReturnLineID"),
        {returnID, gTenantID}, &error);
    if (!rs) {
        Fail(QStringLiteral("Load error: "), error, message);
        return std::nullopt;
    }
    if (rs->Eof()) {
        Refuse(QStringLiteral("Return not found."), message);
        return std::nullopt;
    }
    // Taken from the first row, before the loop below moves on.
    StoredReturn stored{.document = {.returnID = returnID,
                                     .returnNo = rs->Text(QStringLiteral("ReturnNo")),
                                     .returnDate = rs->Date(QStringLiteral("ReturnDate")),
                                     .supplierID = rs->Int(QStringLiteral("SupplierID")),
                                     .reason = rs->Text(QStringLiteral("ReasonCode")),
                                     .billNo = rs->Text(QStringLiteral("BillNo")),
                                     .tax = rs->Money(QStringLiteral("TaxAmount"))},
                        .supplierName = rs->Text(QStringLiteral("SupplierName")),
                        .status = rs->Text(QStringLiteral("Status"))};
    // A return without lines still yields one row, its line columns NULL; the test on ProductID
    // keeps that row from becoming a line.
    for (; !rs->Eof(); rs->MoveNext())
        if (rs->Int(QStringLiteral("ProductID")) > 0)
            stored.document.lines << ReturnLine{rs->Int(QStringLiteral("ProductID")), rs->Text(QStringLiteral("ProductCode")),
                                                rs->Text(QStringLiteral("ProductName")),
                                                rs->Money(QStringLiteral("QuantityReturned")),
                                                rs->Money(QStringLiteral("UnitPrice")),
                                                rs->Text(QStringLiteral("BatchCode"))};
    return stored;
}

int FindReturn(const QString& returnNo)
{
    // MIN yields a row even without a match, and its NULL reads as 0. Should several returns share
    // the number, the lowest id wins.
    return ExecScalar(QStringLiteral("SELECT MIN(PurchaseReturnID) FROM tbl_PurchaseReturn WHERE TenantID = ? "
                                     "AND ReturnNo = ?"),
                      {gTenantID, returnNo.trimmed()})
        .toInt();
}

// Order matters: the bill must be known before the tax, the tax before the header, and the
// header's id before the lines.
bool SaveReturn(PurchaseReturn* r, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PURCHASERETURN_ADD")))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission to save purchase returns"),
                                                      QStringLiteral("PURCHASERETURN_ADD")),
                      message);
    if (const QString refusal = Validate(*r); !refusal.isEmpty())
        return Refuse(refusal, message);
    QString error;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Fail(QStringLiteral("Save error: "), error, message);
    // The stored status decides, not what the screen last loaded. An empty status is reported as a
    // return that was not found.
    if (r->returnID > 0) {
        const QString status = ReturnStatus(r->returnID);
        if (status != kDraft)
            return Refuse(status.isEmpty() ? QStringLiteral("Return not found.")
                                           : QStringLiteral("Only a DRAFT return can be saved; this one is ") + status,
                          message);
    }
    int billID = 0;
    if (!r->billNo.trimmed().isEmpty()) {
        const std::optional<mdlSupplierBillPaid::Bill> bill =
            mdlSupplierBillPaid::FindBill(r->supplierID, r->billNo, false, &error);
        if (!bill)
            return Fail(QStringLiteral("Save error: "), error, message);
        // The lookup has its own way of saying that there is no such bill, id 0, which is the
        // user's to correct; an empty optional is a failed read.
        if (bill->id == 0)
            return Refuse(QStringLiteral("Bill %1 is not a bill of this supplier").arg(r->billNo.trimmed()), message);
        billID = bill->id;
    }
    const QString number = ReturnNumber(*r, message, &error);
    // A filled `message` means that the typed number is taken, so it must not be overwritten with
    // the general save error.
    if (!message->isEmpty())
        return false;
    // An empty number gives no tax, no tax gives id 0, and id 0 ends in the single failure exit
    // below, with the first helper's error still in `error`.
    const std::optional<Currency> tax = number.isEmpty() ? std::nullopt : LinesTax(r->lines, billID, &error);
    if (tax)
        r->tax = *tax;
    const int id = tax ? WriteHeader(*r, number, billID, &error) : 0;
    if (id <= 0 || !WriteLines(id, r->lines, &error) || !tx.Commit())
        return Fail(QStringLiteral("Save error: "), error, message);
    // Set only after Commit, so a new return whose save failed still has id 0 and is inserted, not
    // updated, on the next try.
    r->returnID = id;
    r->returnNo = number;
    return true;
}

// Draft check, missing tax, stock, status, ledger, bill and audit row share one transaction, so a
// failure at any step returns before Commit.
bool PostReturn(int returnID, QString* message)
{
    message->clear();
    if (!mdlPermission::CheckRight(QStringLiteral("PURCHASERETURN_APPROVE"), QStringLiteral("Posting a purchase return"),
                                   message))
        return false;
    QString error;
    db::Transaction tx(gConn);
    auto rs = gConn.Query(QStringLiteral("SELECT BranchID, ReturnNo, UPPER(COALESCE(Status, '')) AS Status, "
                                         "COALESCE(SupplierInvoiceID, 0) AS BillID FROM tbl_PurchaseReturn "
                                         "WHERE PurchaseReturnID = ? AND TenantID = ?"),
                          {returnID, gTenantID}, &error);
    if (!tx.Active() || !rs)
        return Fail(QStringLiteral("Post error: "), error, message);
    if (rs->Eof())
        return Refuse(QStringLiteral("Save first."), message);
    if (rs->Text(QStringLiteral("Status")) != kDraft)
        return Refuse(QStringLiteral("Only a DRAFT return can be posted; this one is ")
                          + rs->Text(QStringLiteral("Status")),
                      message);
    const QString returnNo = rs->Text(QStringLiteral("ReturnNo"));
    int rows = 0;
    // Must run before the ledger posting, so that the amounts stored on the header are complete by
    // then.
    if (!CompleteUntaxedDraft(returnID, rs->Int(QStringLiteral("BillID")), &error))
        return Fail(QStringLiteral("Post error: "), error, message);
    // A refused line has already explained itself in `message`; only a failure gets the "Post
    // error" text.
    if (!IssueLines(returnID, rs->Int(QStringLiteral("BranchID")), returnNo, message, &error))
        return message->isEmpty() ? Fail(QStringLiteral("Post error: "), error, message) : false;
    // The status is tested again in the UPDATE: if another session posted the return meanwhile, no
    // row changes, and `rows != 1` abandons the stock issued above. The bill is restated after
    // this step because its paid state counts posted returns.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseReturn SET Status = ?, PostedDate = ?, PostedBy = ? "
                                      "WHERE PurchaseReturnID = ? AND TenantID = ? AND Status = ?"),
                       {kPosted, db::NowText(), gUserID, returnID, gTenantID, kDraft}, &error, &rows)
        || rows != 1 || !mdlInventoryAccounts::PostPurchaseReturnToGL(returnID, &error)
        || !mdlSupplierBillPaid::RestateBill(rs->Int(QStringLiteral("BillID")), &error)
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_PurchaseReturn"),
                                       QStringLiteral("POST"), returnID, returnID,
                                       QStringLiteral("Purchase return posted: ") + returnNo, &error)
        || !tx.Commit())
        return Fail(QStringLiteral("Post error: "), error, message);
    return true;
}

} // namespace mdlPurchaseReturn
