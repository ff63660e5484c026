/*
 * Turns a goods receipt note into a supplier invoice, saves it as a draft and posts it once.
 * LoadGRNLines prices the note's accepted quantities through ComputeLine, and AtSupplierPrice
 * rebills a line when the supplier charged another price. SaveInvoice picks the row to write, then
 * stores header and lines and has the paid amount restated, all in one transaction. PostInvoice
 * works from the stored header, not from an Invoice in memory, and sends to the ledger just the
 * gap between bill and receipt. The helpers share the gConn connection and the signed-in tenant,
 * so those that write rely on the transaction their caller opened.
 */
#include "purchasing/mdlSupplierInvoice.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlPurchaseBill.h"
#include "ledger/mdlLedger.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "purchasing/mdlPurchase.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <QHash>

namespace mdlSupplierInvoice {

namespace {

// The table name given to the audit row; the SQL statements below spell it out themselves.
const QString kTable = QStringLiteral("tbl_SupplierInvoice");
// The reference type on the ledger rows of a price difference; together with the invoice's id and
// number it ties them to their invoice.
const QString kLedgerRef = QStringLiteral("SUPPLIER_INVOICE");

// The result is false in every case, so a caller can set the text and leave in a single return
// statement.
bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// Wraps the money value itself as a bind parameter, with no detour through a double or text here.
QVariant Amount(const Currency& value)
{
    return QVariant::fromValue(value);
}

// The row a save will write into, with its stored number; an id of 0 tells SaveInvoice to insert a
// header first.
struct Target {
    int id = 0;
    QString number;
};

// The invoice the save writes into: the stored one being saved again, or the note's
// automatic draft (DRAFT, no lines yet); id 0 for a fresh one. Nothing after a refusal
// or a failed read (`message` filled).
std::optional<Target> FindTarget(const Invoice& invoice, QString* message, QString* error)
{
    // Two searches share one statement: by id when a stored invoice is saved again, by note when
    // the invoice is new. The note is looked for both as a number in GRNID and as text in GRNIDs,
    // so a row that carries it in just one of the columns is still found.
    const bool again = invoice.invoiceID > 0;
    auto rs = gConn.Query(
        QStringLiteral("SELECT i.SupplierInvoiceID, i.SupplierInvoiceNo, UPPER(COALESCE(i.Status, '')) AS Status, "
                       "(SELECT COUNT(*) FROM tbl_SupplierInvoiceLine l WHERE l.SupplierInvoiceID = i.SupplierInvoiceID) "
                       "AS Lines FROM tbl_SupplierInvoice i WHERE i.TenantID = ? AND ")
            + (again ? QStringLiteral("i.SupplierInvoiceID = ?") : QStringLiteral("(i.GRNID = ? OR i.GRNIDs = ?)")),
        again ? QVariantList{gTenantID, invoice.invoiceID}
              : QVariantList{gTenantID, invoice.grnID, QString::number(invoice.grnID)},
        error);
    if (!rs)
        return std::nullopt;
    // No row is an error only for an invoice saved again. For a new one it means that the note has
    // no invoice yet, and the loop below leaves the id at 0.
    if (again && rs->Eof()) {
        *message = QStringLiteral("Supplier invoice not found.");
        return std::nullopt;
    }
    Target target;
    for (; !rs->Eof(); rs->MoveNext()) {
        const bool draft = rs->Text(QStringLiteral("Status")) == kDraft;
        // A draft saved again may already have lines, since WriteLines replaces them; only its
        // status is tested.
        if (again && !draft) {
            *message = QStringLiteral("A posted supplier invoice cannot be changed.");
            return std::nullopt;
        }
        // For a new invoice a single empty draft is acceptable. A row in another status, a draft
        // with lines, or a second row after a first was taken (target.id > 0) all mean that the
        // note is already invoiced. With one empty draft of id 12 the result is 12; with two such
        // drafts the second pass refuses.
        if (!again && (!draft || rs->Int(QStringLiteral("Lines")) > 0 || target.id > 0)) {
            *message = QStringLiteral("This GRN already has a supplier invoice.");
            return std::nullopt;
        }
        target = {rs->Int(QStringLiteral("SupplierInvoiceID")), rs->Text(QStringLiteral("SupplierInvoiceNo"))};
    }
    return target;
}

// The invoice of the same supplier that already carries the bill number (empty when none, or
// when no number was typed). On PostgreSQL the supplier's row is locked first, so two saves of
// one number wait for each other; SQLite's write transaction already does. Numbers compare
// trimmed and without regard to case. Nothing on a failed read (`error` filled).
std::optional<QString> BillNumberHolder(const Invoice& invoice, int targetID, QString* error)
{
    const QString bill = invoice.supplierBillNo.trimmed();
    // An invoice without a bill number can clash with nothing, so many invoices of one supplier
    // may leave it blank. This path takes no lock.
    if (bill.isEmpty())
        return QString();
    const QString lock = gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    // The search for the holder sits in a subquery of a select on the supplier's own row, so that
    // FOR UPDATE locks that row even when no invoice matches. MIN keeps the subquery to one value.
    // The target's own id is left out, or saving a draft again would collide with the number it
    // already carries; a target id of 0 leaves nothing out.
    auto rs = gConn.Query(
        QStringLiteral("SELECT (SELECT MIN(i.SupplierInvoiceNo) FROM tbl_SupplierInvoice i WHERE i.TenantID = p.TenantID "
                       "AND i.SupplierID = p.PartyID AND UPPER(TRIM(i.SupplierBillNumber)) = UPPER(?) "
                       "AND i.SupplierInvoiceID <> ?) AS Holder FROM tbl_Party p WHERE p.PartyID = ? AND p.TenantID = ?")
            + lock,
        {bill, targetID, invoice.supplierID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? QString() : rs->Text(QStringLiteral("Holder"));
}

// Creates only the shell of a draft: the number in both number columns, nothing paid yet. Dates,
// note, order and totals come from WriteHeader, which must follow in the same transaction. The
// status has to be DRAFT here because WriteHeader updates no other rows.
int InsertHeader(const Invoice& invoice, const QString& number, QString* error)
{
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_SupplierInvoice (TenantID, BranchID, SupplierInvoiceNo, InvoiceNumber, "
                       "SupplierID, Status, AmountPaid, PaymentStatus, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0, 'UNPAID', ?, ?)"),
        {gTenantID, gBranchID, number, number, invoice.supplierID, kDraft, gUserID, db::NowText()},
        QStringLiteral("SupplierInvoiceID"), error));
}

// Fills the header of a draft, whether it was just inserted or stored before. The totals are
// summed from the lines here rather than taken from the caller, so header and lines agree as long
// as WriteLines gets the same list.
bool WriteHeader(int id, const Invoice& invoice, const QString& number, const QDate& invoiceDate,
                 const QDate& dueDate, QString* error)
{
    const Totals totals = SumLines(invoice.lines);
    int rows = 0;
    // The values are bound by position, and the total goes in three times: for Total, GrandTotal
    // and BalanceAmount. The balance is taken against the amount already on the row, so a total of
    // 1180 with 300 paid gives 880 until RestateNote sets it from the documents.
    if (!gConn.Execute(
            QStringLiteral("UPDATE tbl_SupplierInvoice SET SupplierInvoiceNo = ?, InvoiceNumber = ?, "
                           "SupplierBillNumber = ?, SupplierID = ?, GRNIDs = ?, GRNID = ?, POIDs = ?, POID = ?, "
                           "InvoiceDate = ?, DueDate = ?, Notes = ?, SubTotal = ?, DiscountAmount = ?, TaxAmount = ?, "
                           "Total = ?, "
                           "GrandTotal = ?, BalanceAmount = ? - COALESCE(AmountPaid, 0) "
                           "WHERE SupplierInvoiceID = ? AND TenantID = ? AND Status = ?"),
            {number, number, invoice.supplierBillNo.trimmed(), invoice.supplierID, QString::number(invoice.grnID),
             invoice.grnID,
             invoice.purchaseOrderID > 0 ? QString::number(invoice.purchaseOrderID) : QString(),
             invoice.purchaseOrderID, db::DateText(invoiceDate), db::DateText(dueDate), invoice.notes,
             Amount(totals.subTotal), Amount(totals.discount), Amount(totals.tax), Amount(totals.total),
             Amount(totals.total),
             Amount(totals.total), id, gTenantID, kDraft},
            error, &rows))
        return false;
    // The status in the WHERE clause guards against a post that happened after FindTarget read the
    // row. The update then touches no row and the save fails instead of altering a posted invoice.
    if (rows != 1)
        *error = QStringLiteral("the invoice changed meanwhile");
    return rows == 1;
}

// Replaces the whole set of lines, so removed lines vanish and numbering restarts at 1. The delete
// goes by invoice id alone; SaveInvoice calls this after WriteHeader has matched that id to the
// tenant and to DRAFT. A failure midway leaves the old lines deleted within the transaction, so
// the caller must not commit after false.
bool WriteLines(int id, const QList<InvoiceLine>& lines, QString* error)
{
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_SupplierInvoiceLine WHERE SupplierInvoiceID = ?"), {id}, error))
        return false;
    int number = 0;
    for (const InvoiceLine& line : lines)
        if (!gConn.Execute(
                QStringLiteral("INSERT INTO tbl_SupplierInvoiceLine (SupplierInvoiceID, InvoiceID, LineNumber, "
                               "ProductID, Quantity, UnitPrice, DiscountPercent, DiscountAmount, TaxRate, TaxAmount, "
                               "LineAmount, LineTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, id, ++number, line.productID, Amount(line.grnQuantity), Amount(line.unitPrice),
                 Amount(line.discountPercent), Amount(line.discountAmount), Amount(line.taxRate),
                 Amount(line.taxAmount), Amount(line.lineTotal), Amount(line.lineTotal)},
                error))
            return false;
    return true;
}

// What the bill adds to its receipt's posting when the supplier billed its own prices: the
// net to the price-difference head, the tax to the purchase tax head, the total to the
// supplier. None when the bill is what the receipt posted; nothing with `message` set when
// the three-way match forbids the difference, or `error` on a failure.
std::optional<QList<mdlLedger::DocumentRow>> PriceDifferenceRows(int invoiceID, const db::Recordset& invoice,
                                                                 QString* message, QString* error)
{
    const int grnID = invoice.Int(QStringLiteral("GRNID"));
    // An invoice without a note has no receipt posting to compare with, so it adds no rows.
    if (grnID <= 0)
        return QList<mdlLedger::DocumentRow>();
    const std::optional<mdlPurchaseBill::Bill> received = mdlPurchaseBill::GrnBill(grnID, error);
    if (!received)
        return std::nullopt;
    // The differences are signed: positive when the supplier billed more than the receipt posted,
    // negative when less. Net and tax are tested apart because each goes to its own account head,
    // so a shift between them counts as a difference even when the totals agree.
    const Currency net = invoice.Money(QStringLiteral("SubTotal")) - received->net;
    const Currency tax = invoice.Money(QStringLiteral("TaxAmount")) - received->tax;
    if (net.IsZero() && tax.IsZero())
        return QList<mdlLedger::DocumentRow>();
    // Reached only when the amounts differ, so a bill equal to its receipt posts whatever the
    // setting says. The refusal goes into the message and not the error, which is how PostInvoice
    // tells a rule from a failure.
    if (mdlSettings::GetSetting(QStringLiteral("PURCH_THREE_WAY_MATCH"), 0).trimmed() == QLatin1String("1")) {
        *message = QStringLiteral("The bill differs from its goods receipt by %1 (the supplier's prices), and the "
                                  "3-way match is required (setting \"Require 3-Way Match\").")
                       .arg((net + tax).Format());
        return std::nullopt;
    }
    const int supplier = mdlInventoryAccounts::GetSupplierAccountID(invoice.Int(QStringLiteral("SupplierID")));
    // A head is looked up only when its amount is not zero. A bill that differs in net alone can
    // therefore post without a purchase tax head; the check below makes the same exception.
    const int difference = net.IsZero() ? 0 : mdlInventoryAccounts::GetPriceDifferenceAccountID();
    const int taxHead = tax.IsZero() ? 0 : mdlInventoryAccounts::GetPurchaseTaxAccountID();
    const QString number = invoice.Text(QStringLiteral("SupplierInvoiceNo"));
    if (supplier <= 0 || (!net.IsZero() && difference <= 0) || (!tax.IsZero() && taxHead <= 0)) {
        *error = QStringLiteral("no account head for the price difference of ") + number;
        return std::nullopt;
    }
    const QDate day = invoice.Date(QStringLiteral("InvoiceDate"));
    const QString narration = QStringLiteral("Price difference on supplier invoice ") + number;
    // Takes a signed amount where positive stands for a debit. The sides are worked out by the
    // ledger module, so the rows below need no separate case for a supplier who billed less.
    const auto row = [&](int head, const Currency& debit) {
        const mdlLedger::Sides sides = mdlLedger::TakingBack(-debit);
        return mdlLedger::DocumentRow{.ledgerDate = day, .accountHeadId = head, .debit = sides.debit,
                                      .credit = sides.credit, .refType = kLedgerRef, .refNo = number,
                                      .refId = invoiceID, .narration = narration};
    };
    QList<mdlLedger::DocumentRow> rows;
    if (!net.IsZero())
        rows << row(difference, net);
    if (!tax.IsZero())
        rows << row(taxHead, tax);
    // The supplier's row is the negative sum of the others, which keeps the set balanced. With 100
    // net and 18 tax received, and 110 and 19.80 billed, the amounts are 10 to the difference
    // head, 1.80 to the tax head and -11.80 to the supplier, together 0.
    rows << row(supplier, -(net + tax));
    return rows;
}

} // namespace

// Bills the accepted quantity, not the ordered one, by the rule the purchase bill module holds, so
// an unchanged line is worked out the same way as the receipt. The ordered quantity is carried
// along for Matches alone.
InvoiceLine ComputeLine(int productID, const QString& name, const QString& unit, Currency poQuantity,
                        Currency grnQuantity, Currency unitPrice, Currency taxRate, Currency discountPercent)
{
    const mdlPurchaseBill::Bill bill = mdlPurchaseBill::LineBill(grnQuantity, unitPrice, discountPercent, taxRate);
    // The values follow the field order of InvoiceLine, so a field added or moved there must be
    // matched here. The last one sets the order price to the price billed, which makes a fresh
    // line a match whenever the order holds the product.
    return {productID, name,     unit,         poQuantity,      grnQuantity,   unitPrice,
            taxRate,   bill.tax, bill.Total(), discountPercent, bill.discount, unitPrice};
}

InvoiceLine AtSupplierPrice(const InvoiceLine& line, Currency price)
{
    InvoiceLine billed = ComputeLine(line.productID, line.productName, line.unit, line.poQuantity, line.grnQuantity,
                                     price, line.taxRate, line.discountPercent);
    // ComputeLine has just set the order price to the supplier's price. Without putting the old
    // one back, a line ordered at 5.00 and billed at 5.50 would compare 5.50 with itself and pass
    // as a match.
    billed.orderPrice = line.orderPrice;
    return billed;
}

// The net of a line is derived from its total: 54 with 9 tax adds 45 to the subtotal, 9 to the tax
// and 54 to the total. Discounts are summed for information only, as the line totals already have
// them taken off. An empty list gives zeros.
Totals SumLines(const QList<InvoiceLine>& lines)
{
    Totals totals;
    for (const InvoiceLine& line : lines) {
        totals.subTotal += line.lineTotal - line.taxAmount;
        totals.discount += line.discountAmount;
        totals.tax += line.taxAmount;
    }
    totals.total = totals.subTotal + totals.tax;
    return totals;
}

// Counts the lines that fail InvoiceLine::Matches: those billed at another price than the order's
// and those whose product the order does not hold. A short delivery is not counted.
QString MatchSummary(const QList<InvoiceLine>& lines)
{
    if (lines.isEmpty())
        return QStringLiteral("no lines");
    const auto variances = std::count_if(lines.begin(), lines.end(), [](const InvoiceLine& l) { return !l.Matches(); });
    return variances > 0 ? QString::number(variances) + QStringLiteral(" line(s) with variance")
                         : QStringLiteral("FULL MATCH (PO=GRN=INV)");
}

bool LoadGRNLines(int grnID, int* purchaseOrderID, QList<InvoiceLine>* lines, QString* message)
{
    // Both results are reset before the read, so a failed load leaves no lines or order of an
    // earlier note behind.
    lines->clear();
    *purchaseOrderID = 0;
    QString error;
    // Each note line meets its own order line, so a product ordered on two lines loads twice.
    auto rs = gConn.Query(
        QStringLiteral("SELECT COALESCE(g.PurchaseOrderID, 0) AS PurchaseOrderID, l.ProductID, p.ProductName, "
                       "p.UnitOfMeasure, COALESCE(l.QuantityAccepted, 0) AS Accepted, "
                       "COALESCE(pol.QuantityOrdered, 0) AS Ordered, COALESCE(pol.UnitPrice, 0) AS UnitPrice, "
                       "COALESCE(pol.TaxRate, 0) AS TaxRate, COALESCE(pol.DiscountPercent, 0) AS DiscountPercent "
                       "FROM tbl_GoodsReceiptNoteLine l "
                       "JOIN tbl_GoodsReceiptNote g ON g.GRNID = l.GRNID "
                       "JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = g.TenantID "
                       "LEFT JOIN tbl_PurchaseOrderLine pol ON pol.PurchaseOrderID = g.PurchaseOrderID "
                       "AND pol.ProductID = l.ProductID AND pol.POLineID = COALESCE(l.POLineID, "
                       "(SELECT MIN(x.POLineID) FROM tbl_PurchaseOrderLine x WHERE x.PurchaseOrderID = g.PurchaseOrderID "
                       "AND x.ProductID = l.ProductID)) "
                       "WHERE l.GRNID = ? AND g.TenantID = ? ORDER BY l.GRNLineID"),
        {grnID, gTenantID}, &error);
    if (!rs)
        return Refuse(QStringLiteral("Load error: ") + error, message);
    // The order id is repeated on each line row and read from the first. A note without lines
    // returns no rows, so its order is fetched from the note itself; the load then succeeds with
    // an empty list.
    if (!rs->Eof())
        *purchaseOrderID = rs->Int(QStringLiteral("PurchaseOrderID"));
    else
        *purchaseOrderID = ExecScalar(QStringLiteral("SELECT COALESCE(PurchaseOrderID, 0) FROM tbl_GoodsReceiptNote "
                                                     "WHERE GRNID = ? AND TenantID = ?"),
                                      {grnID, gTenantID})
                               .toInt();
    for (; !rs->Eof(); rs->MoveNext())
        lines->append(ComputeLine(rs->Int(QStringLiteral("ProductID")), rs->Text(QStringLiteral("ProductName")),
                                  rs->Text(QStringLiteral("UnitOfMeasure")), rs->Money(QStringLiteral("Ordered")),
                                  rs->Money(QStringLiteral("Accepted")), rs->Money(QStringLiteral("UnitPrice")),
                                  rs->Money(QStringLiteral("TaxRate")), rs->Money(QStringLiteral("DiscountPercent"))));
    return true;
}

// The supplier is reached through the note's order, so a note without an order gives 0, as does a
// failed read. The name is written only when a row is found. The party is an outer join, so the id
// still comes back when no party row matches.
int SupplierOfGRN(int grnID, QString* supplierName)
{
    auto rs = OpenRS(QStringLiteral("SELECT o.SupplierID, p.PartyName FROM tbl_GoodsReceiptNote g "
                                    "JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = g.PurchaseOrderID "
                                    "AND o.TenantID = g.TenantID "
                                    "LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = g.TenantID "
                                    "WHERE g.GRNID = ? AND g.TenantID = ?"),
                     {grnID, gTenantID});
    if (!rs || rs->Eof())
        return 0;
    *supplierName = rs->Text(QStringLiteral("PartyName"));
    return rs->Int(QStringLiteral("SupplierID"));
}

// The checks run from cheap to costly: permission, required fields, dates and ownership by the
// tenant come before the transaction, and what depends on stored invoices comes inside it. The
// invoice passed in is changed only after the commit, so after a refusal the caller still holds
// what was entered.
bool SaveInvoice(Invoice* invoice, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SUPPLIERINVOICE_ADD")))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission to save supplier invoices"),
                                                      QStringLiteral("SUPPLIERINVOICE_ADD")),
                      message);
    if (invoice->supplierID <= 0)
        return Refuse(QStringLiteral("Select supplier first."), message);
    if (invoice->grnID <= 0)
        return Refuse(QStringLiteral("Select a GRN first."), message);
    if (invoice->lines.isEmpty())
        return Refuse(QStringLiteral("Add at least one line."), message);
    // Both dates are required; an empty or unreadable due date refuses the save just as a bad
    // invoice date does.
    const QDate invoiceDate = TypedDate::ReadDate(invoice->invoiceDate);
    const QDate dueDate = TypedDate::ReadDate(invoice->dueDate);
    if (!invoiceDate.isValid() || !dueDate.isValid())
        return Refuse(QStringLiteral("Dates must be yyyy-mm-dd or dd/mm/yyyy."), message);
    QString refusal = db::ForeignRowRefusal(db::TenantRow::Party, invoice->supplierID, QStringLiteral("Supplier not found"));
    if (refusal.isEmpty())
        refusal = db::ForeignRowRefusal({{db::TenantRow::GoodsReceipt, invoice->grnID}});
    if (!refusal.isEmpty())
        return Refuse(refusal, message);
    QString error;
    // Opened before FindTarget so that the choice of the row, the check of the bill number and the
    // writes belong to one transaction. Each return above the commit leaves it uncommitted.
    db::Transaction tx(gConn);
    const std::optional<Target> target = tx.Active() ? FindTarget(*invoice, message, &error) : std::nullopt;
    // A filled message is a refusal already worded by FindTarget and is passed on as it stands; an
    // empty one means that the database failed.
    if (!target)
        return message->isEmpty() ? Refuse(QStringLiteral("Save error: ") + gConn.LastError(), message) : false;
    const std::optional<QString> holder = BillNumberHolder(*invoice, target->id, &error);
    if (!holder)
        return Refuse(QStringLiteral("Save error: ") + error, message);
    if (!holder->isEmpty())
        return Refuse(QStringLiteral("Supplier bill number %1 is already on supplier invoice %2.")
                          .arg(invoice->supplierBillNo.trimmed(), *holder),
                      message);
    // An invoice saved again keeps its stored number, whatever the caller typed. A new one takes
    // the typed number, then that of the automatic draft, and draws from the series only when
    // neither exists, so filling a draft uses up no number.
    QString number = invoice->invoiceID > 0 ? target->number : invoice->invoiceNo.trimmed();
    if (number.isEmpty())
        number = target->id > 0 ? target->number
                                : mdlNumberSeries::GetNextNumber(QStringLiteral("SUPPLIERINVOICE"), gBranchID, &error);
    int id = target->id;
    if (!number.isEmpty() && id == 0)
        id = InsertHeader(*invoice, number, &error);
    // The order of this chain matters, and the first failure ends it. The header is written before
    // the lines because it proves that the row is still a draft, and RestateNote runs after both
    // so that it works on the new total. The commit comes last, so a failed restatement saves
    // nothing.
    if (number.isEmpty() || id <= 0 || !WriteHeader(id, *invoice, number, invoiceDate, dueDate, &error)
        || !WriteLines(id, invoice->lines, &error) || !mdlSupplierBillPaid::RestateNote(invoice->grnID, &error)
        || !tx.Commit())
        return Refuse(QStringLiteral("Save error: ") + (error.isEmpty() ? gConn.LastError() : error), message);
    invoice->invoiceID = id;
    invoice->invoiceNo = number;
    return true;
}

std::optional<StoredInvoice> LoadInvoice(int invoiceID, QString* message)
{
    QString error;
    auto rs = gConn.Query(
        QStringLiteral("SELECT i.SupplierInvoiceNo, COALESCE(i.SupplierBillNumber, '') AS BillNo, i.InvoiceDate, "
                       "i.DueDate, i.SupplierID, COALESCE(i.GRNID, 0) AS GRNID, COALESCE(i.Notes, '') AS Notes, "
                       "UPPER(COALESCE(i.Status, '')) AS Status, COALESCE(p.PartyName, '') AS SupplierName, "
                       "COALESCE(g.GRNNo, '') AS GRNNo FROM tbl_SupplierInvoice i "
                       "LEFT JOIN tbl_Party p ON p.PartyID = i.SupplierID AND p.TenantID = i.TenantID "
                       "LEFT JOIN tbl_GoodsReceiptNote g ON g.GRNID = i.GRNID AND g.TenantID = i.TenantID "
                       "WHERE i.SupplierInvoiceID = ? AND i.TenantID = ?"),
        {invoiceID, gTenantID}, &error);
    // Both cases end in the same return, but the text tells a missing invoice from a failed read.
    if (!rs || rs->Eof()) {
        Refuse(rs ? QStringLiteral("Supplier invoice not found.") : QStringLiteral("Load error: ") + error, message);
        return std::nullopt;
    }
    // A null date becomes an empty string; others are written in a form that SaveInvoice reads
    // back.
    const auto day = [&](const QString& column) {
        return rs->IsNull(column) ? QString() : rs->Date(column).toString(QStringLiteral("yyyy-MM-dd"));
    };
    StoredInvoice stored{.invoice = {.invoiceID = invoiceID,
                                     .invoiceNo = rs->Text(QStringLiteral("SupplierInvoiceNo")),
                                     .supplierBillNo = rs->Text(QStringLiteral("BillNo")),
                                     .invoiceDate = day(QStringLiteral("InvoiceDate")),
                                     .dueDate = day(QStringLiteral("DueDate")),
                                     .supplierID = rs->Int(QStringLiteral("SupplierID")),
                                     .grnID = rs->Int(QStringLiteral("GRNID")),
                                     .notes = rs->Text(QStringLiteral("Notes"))},
                         .supplierName = rs->Text(QStringLiteral("SupplierName")),
                         .grnNo = rs->Text(QStringLiteral("GRNNo")),
                         .status = rs->Text(QStringLiteral("Status"))};
    Invoice& invoice = stored.invoice;
    // Lines are rebuilt from the note and its order rather than from the stored invoice lines,
    // which also brings back the ordered quantity and the order's price. The same call fills the
    // order id. An invoice without a note keeps an empty list.
    if (invoice.grnID > 0 && !LoadGRNLines(invoice.grnID, &invoice.purchaseOrderID, &invoice.lines, message))
        return std::nullopt;
    // The note's lines at the prices the invoice was saved with.
    auto prices = gConn.Query(QStringLiteral("SELECT ProductID, UnitPrice FROM tbl_SupplierInvoiceLine "
                                             "WHERE SupplierInvoiceID = ? ORDER BY SupplierInvoiceLineID"),
                              {invoiceID}, &error);
    if (!prices) {
        Refuse(QStringLiteral("Load error: ") + error, message);
        return std::nullopt;
    }
    QHash<int, Currency> held;
    for (; !prices->Eof(); prices->MoveNext())
        if (!held.contains(prices->Int(QStringLiteral("ProductID"))))
            held.insert(prices->Int(QStringLiteral("ProductID")), prices->Money(QStringLiteral("UnitPrice")));
    // A product with no stored price keeps the order's price, so an automatic draft that has no
    // lines yet opens at the order's terms. Rebilling goes through AtSupplierPrice, so a price
    // changed by the supplier shows up as a variance again.
    for (InvoiceLine& line : invoice.lines)
        if (held.contains(line.productID))
            line = AtSupplierPrice(line, held.value(line.productID));
    return stored;
}

// When several invoices fit, the lowest id wins. MIN over no rows is null, which turns into 0.
int FindInvoice(const QString& number)
{
    return ExecScalar(QStringLiteral("SELECT MIN(SupplierInvoiceID) FROM tbl_SupplierInvoice WHERE TenantID = ? "
                                     "AND (UPPER(SupplierInvoiceNo) = UPPER(?) OR UPPER(TRIM(SupplierBillNumber)) = UPPER(?))"),
                      {gTenantID, number.trimmed(), number.trimmed()})
        .toInt();
}

// Goods and tax as received were posted by the receipt, so posting an invoice changes its status,
// writes an audit row and adds ledger rows only for a price difference. All of it commits together
// or not at all.
bool PostInvoice(int invoiceID, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SUPPLIERINVOICE_POST")))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission to post supplier invoices"),
                                                      QStringLiteral("SUPPLIERINVOICE_POST")),
                      message);
    QString error;
    db::Transaction tx(gConn);
    // PriceDifferenceRows reads its amounts, date, number, supplier and note from this row, so a
    // column dropped here would break it.
    auto rs = gConn.Query(QStringLiteral("SELECT SupplierInvoiceNo, UPPER(COALESCE(Status, '')) AS Status, GRNID, "
                                         "SupplierID, InvoiceDate, SubTotal, TaxAmount FROM tbl_SupplierInvoice "
                                         "WHERE SupplierInvoiceID = ? AND TenantID = ?"),
                          {invoiceID, gTenantID}, &error);
    if (!tx.Active() || !rs)
        return Refuse(QStringLiteral("Post error: ") + (error.isEmpty() ? gConn.LastError() : error), message);
    if (rs->Eof())
        return Refuse(QStringLiteral("Supplier invoice not found."), message);
    if (rs->Text(QStringLiteral("Status")) != kDraft)
        return Refuse(QStringLiteral("Supplier invoice already posted."), message);
    // Worked out before anything is written, so a refusal by the three-way match leaves the
    // invoice a draft.
    const std::optional<QList<mdlLedger::DocumentRow>> difference = PriceDifferenceRows(invoiceID, *rs, message, &error);
    if (!difference)
        return message->isEmpty() ? Refuse(QStringLiteral("Post error: ") + error, message) : false;
    int rows = 0;
    // The status is tested once more in the UPDATE: if two users post the same draft, the second
    // finds no DRAFT row, the count is 0 and the chain stops before the ledger. An empty list of
    // differences skips the ledger but still gets its audit row.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_SupplierInvoice SET Status = ?, PostedDate = ?, PostedBy = ? "
                                      "WHERE SupplierInvoiceID = ? AND TenantID = ? AND Status = ?"),
                       {kPosted, db::NowText(), gUserID, invoiceID, gTenantID, kDraft}, &error, &rows)
        || rows != 1 || (!difference->isEmpty() && !mdlLedger::PostDocumentRows(*difference, &error))
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), kTable, QStringLiteral("POST"), invoiceID,
                                       invoiceID,
                                       QStringLiteral("Supplier invoice posted: ")
                                           + rs->Text(QStringLiteral("SupplierInvoiceNo")),
                                       &error)
        || !tx.Commit())
        return Refuse(QStringLiteral("Post error: ") + (error.isEmpty() ? gConn.LastError() : error), message);
    return true;
}

} // namespace mdlSupplierInvoice
