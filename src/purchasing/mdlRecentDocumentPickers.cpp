/*
 * Shows recent purchasing documents as a numbered list in an input box and gives back the id and
 * number of the one picked. Each public function only describes its query, columns and texts in a
 * Picker; Pick runs the query, builds the list, asks and resolves the answer through ChosenSlot.
 * The Pickers are static and hold neither tenant nor supplier, as both are bound anew at each
 * call. Whenever nothing is picked, the result is 0 with an empty number.
 */
#include "mdlRecentDocumentPickers.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QList>
#include <cmath>
#include <limits>

namespace mdlRecentDocumentPickers {

namespace {

constexpr int kMaxRows = 30;
const QString kBreak = QStringLiteral("\r\n");

// Filled by position in each picker function, so a change in the order of these fields must be
// followed in all of them.
struct Picker {
    // %2 takes the row limit. %1 must stand directly after a finished condition, since the text
    // put there begins with AND.
    QString sql; // %1: the supplier condition, or nothing
    QString supplierColumn;
    QString idColumn;
    QString numberColumn;
    QString dateColumn;
    // May be true only where the query selects a Total column; the two receipt queries have none.
    bool showTotal = false;
    // Written without a full stop, because Pick completes the sentence.
    QString noneText;
    QString heading;
    QString title;
    QString errorText;
};

struct Entry {
    int id = 0;
    QString number;
};

// An invalid date leaves its place empty, and the supplier and status still follow.
QString ListLine(int n, const db::Recordset& rs, const Picker& picker)
{
    const QDate date = rs.Date(picker.dateColumn);
    QString line = QString::number(n) + QStringLiteral(". ") + rs.Text(picker.numberColumn) + QStringLiteral("  ")
                   + (date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString()) + QStringLiteral("  ")
                   + rs.Text(QStringLiteral("SupplierName"));
    if (picker.showTotal)
        line += QStringLiteral("  ") + rs.Money(QStringLiteral("Total")).Format();
    return line + QStringLiteral("  [") + rs.Text(QStringLiteral("Status")) + QStringLiteral("]") + kBreak;
}

// The slot the answer names, 0 for an answer that picks nothing; nothing when the number
// is beyond a 16-bit whole number.
std::optional<int> ChosenSlot(const QString& answer, int count)
{
    bool numeric = false;
    const double value = answer.trimmed().toDouble(&numeric);
    if (answer.trimmed().isEmpty() || !numeric)
        return 0;
    // So 2.5 picks entry 2 and 3.5 picks entry 4, while 0.5 becomes 0 and picks nothing.
    const double rounded = std::nearbyint(value); // halves to the even neighbour
    // An answer such as 40000 ends here and is reported as an overflow, whereas 31 in a list of 30
    // quietly picks nothing.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    const int slot = static_cast<int>(rounded);
    return (slot >= 1 && slot <= count) ? slot : 0;
}

int Pick(const Picker& picker, int supplierID, QString* number)
{
    // Cleared first, so a number left from an earlier pick cannot survive an error or an empty
    // answer.
    number->clear();
    QVariantList params{gTenantID};
    QString supplierCondition;
    if (supplierID >= 1) {
        // The supplier's mark comes after the tenant's in every query, which is the order the
        // parameters are added in.
        supplierCondition = QStringLiteral(" AND %1 = ?").arg(picker.supplierColumn);
        params << supplierID;
    }
    QString error;
    // The two calls must stay in this order: each fills the lowest place marker left, so the
    // condition goes to %1 and the limit to %2.
    auto rs = gConn.Query(picker.sql.arg(supplierCondition).arg(kMaxRows), params, &error);
    if (!rs) {
        MsgBox(picker.errorText + error, MsgButtons::OK, MsgIcon::Critical);
        return 0;
    }
    if (rs->Eof()) {
        MsgBox(picker.noneText + (supplierID > 0 ? QStringLiteral(" for this supplier.") : QStringLiteral(".")),
               MsgButtons::OK, MsgIcon::Information);
        return 0;
    }
    QList<Entry> entries;
    QString list;
    for (; !rs->Eof() && entries.size() < kMaxRows; rs->MoveNext()) {
        // The entry is added before its line is built, so the size is already the number shown:
        // the first row reads 1 and sits at index 0.
        entries << Entry{rs->Int(picker.idColumn), rs->Text(picker.numberColumn)};
        list += ListLine(static_cast<int>(entries.size()), *rs, picker);
    }
    const QString prompt = picker.heading + kBreak + kBreak + list + kBreak + QStringLiteral("Type the number (1 to ")
                           + QString::number(entries.size()) + QStringLiteral(") to pick:");
    // The box starts with 1, so confirming it unchanged picks the newest document.
    const std::optional<int> slot =
        ChosenSlot(InputBox(prompt, picker.title, QStringLiteral("1")), static_cast<int>(entries.size()));
    // No slot at all means the number was out of range and is reported; slot 0 returns without a
    // message.
    if (!slot) {
        MsgBox(picker.errorText + QStringLiteral("Overflow"), MsgButtons::OK, MsgIcon::Critical);
        return 0;
    }
    if (*slot == 0)
        return 0;
    *number = entries.at(*slot - 1).number;
    return entries.at(*slot - 1).id;
}

} // namespace

// An order is offered while its status is APPROVED, PARTIAL or POSTED, in any letter case. As in
// the other pickers, newest means the highest id, so a document entered late with an early date
// still comes first.
int PickPendingPurchaseOrder(int supplierID, QString* poNo)
{
    static const Picker picker{
        QStringLiteral("SELECT o.PurchaseOrderID, o.PONo, o.PODate, COALESCE(o.Total, 0) AS Total, "
                       "COALESCE(o.Status, '') AS Status, COALESCE(p.PartyName, '') AS SupplierName "
                       "FROM tbl_PurchaseOrder o LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = o.TenantID "
                       "WHERE o.TenantID = ? AND UPPER(COALESCE(o.Status, '')) IN ('APPROVED', 'PARTIAL', 'POSTED')%1 "
                       "ORDER BY o.PurchaseOrderID DESC LIMIT %2"),
        QStringLiteral("o.SupplierID"),
        QStringLiteral("PurchaseOrderID"),
        QStringLiteral("PONo"),
        QStringLiteral("PODate"),
        true,
        QStringLiteral("No pending Purchase Orders found"),
        QStringLiteral("Pending Purchase Orders:"),
        QStringLiteral("Pick Pending PO"),
        QStringLiteral("PO picker error: ")};
    return Pick(picker, supplierID, poNo);
}

// The supplier is read from the receipt's purchase order, so a receipt without one shows a blank
// name and appears only when no supplier is asked for. An invoice in any status but DRAFT takes
// its receipt off the list, and so does a draft with at least one line; a draft without lines
// leaves it on.
int PickPendingGrn(int supplierID, QString* grnNo)
{
    static const Picker picker{
        QStringLiteral("SELECT g.GRNID, g.GRNNo, g.ReceiptDate, COALESCE(g.Status, '') AS Status, "
                       "COALESCE(p.PartyName, '') AS SupplierName FROM tbl_GoodsReceiptNote g "
                       "LEFT JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = g.PurchaseOrderID AND o.TenantID = g.TenantID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID AND p.TenantID = o.TenantID "
                       "WHERE g.TenantID = ? AND UPPER(COALESCE(g.Status, '')) IN ('POSTED', 'APPROVED') "
                       // The receipt's automatic draft, still without lines, is what the entry fills.
                       "AND NOT EXISTS (SELECT 1 FROM tbl_SupplierInvoice si WHERE si.TenantID = g.TenantID "
                       "AND si.GRNID = g.GRNID AND (UPPER(COALESCE(si.Status, '')) <> 'DRAFT' OR EXISTS "
                       "(SELECT 1 FROM tbl_SupplierInvoiceLine sl WHERE sl.SupplierInvoiceID = si.SupplierInvoiceID)))%1 "
                       "ORDER BY g.GRNID DESC LIMIT %2"),
        QStringLiteral("o.SupplierID"),
        QStringLiteral("GRNID"),
        QStringLiteral("GRNNo"),
        QStringLiteral("ReceiptDate"),
        false,
        QStringLiteral("No pending GRNs (without Supplier Invoice) found"),
        QStringLiteral("Pending GRNs (no supplier invoice yet):"),
        QStringLiteral("Pick Pending GRN"),
        QStringLiteral("GRN picker error: ")};
    return Pick(picker, supplierID, grnNo);
}

// Here the supplier is the one on the receipt itself, so a receipt needs no purchase order to be
// found by supplier. RECEIVED is the status before posting, which keeps this list apart from that
// of PickPendingGrn.
int PickSavedGrn(int supplierID, QString* grnNo)
{
    static const Picker picker{
        QStringLiteral("SELECT g.GRNID, g.GRNNo, g.ReceiptDate, COALESCE(g.Status, '') AS Status, "
                       "COALESCE(p.PartyName, '') AS SupplierName FROM tbl_GoodsReceiptNote g "
                       "LEFT JOIN tbl_Party p ON p.PartyID = g.SupplierID AND p.TenantID = g.TenantID "
                       "WHERE g.TenantID = ? AND UPPER(COALESCE(g.Status, '')) = 'RECEIVED'%1 "
                       "ORDER BY g.GRNID DESC LIMIT %2"),
        QStringLiteral("g.SupplierID"),
        QStringLiteral("GRNID"),
        QStringLiteral("GRNNo"),
        QStringLiteral("ReceiptDate"),
        false,
        QStringLiteral("No saved GRNs waiting to be posted"),
        QStringLiteral("Saved GRNs (not posted yet):"),
        QStringLiteral("Open Saved GRN"),
        QStringLiteral("GRN picker error: ")};
    return Pick(picker, supplierID, grnNo);
}

// A return with no status counts as an empty text and is not listed; only DRAFT is.
int PickSavedReturn(int supplierID, QString* returnNo)
{
    static const Picker picker{
        QStringLiteral("SELECT r.PurchaseReturnID, r.ReturnNo, r.ReturnDate, COALESCE(r.Total, 0) AS Total, "
                       "COALESCE(r.Status, '') AS Status, COALESCE(p.PartyName, '') AS SupplierName "
                       "FROM tbl_PurchaseReturn r LEFT JOIN tbl_Party p ON p.PartyID = r.SupplierID "
                       "AND p.TenantID = r.TenantID WHERE r.TenantID = ? AND UPPER(COALESCE(r.Status, '')) = 'DRAFT'%1 "
                       "ORDER BY r.PurchaseReturnID DESC LIMIT %2"),
        QStringLiteral("r.SupplierID"),
        QStringLiteral("PurchaseReturnID"),
        QStringLiteral("ReturnNo"),
        QStringLiteral("ReturnDate"),
        true,
        QStringLiteral("No saved purchase returns waiting to be posted"),
        QStringLiteral("Saved purchase returns (not posted yet):"),
        QStringLiteral("Open Saved Return"),
        QStringLiteral("Return picker error: ")};
    return Pick(picker, supplierID, returnNo);
}

// Lines are not looked at, so a receipt's automatic draft is listed here even while it is empty
// and PickPendingGrn still offers the receipt itself.
int PickSavedBill(int supplierID, QString* invoiceNo)
{
    static const Picker picker{
        QStringLiteral("SELECT i.SupplierInvoiceID, i.SupplierInvoiceNo, i.InvoiceDate, COALESCE(i.Total, 0) AS Total, "
                       "COALESCE(i.Status, '') AS Status, COALESCE(p.PartyName, '') AS SupplierName "
                       "FROM tbl_SupplierInvoice i LEFT JOIN tbl_Party p ON p.PartyID = i.SupplierID "
                       "AND p.TenantID = i.TenantID WHERE i.TenantID = ? AND UPPER(COALESCE(i.Status, '')) = 'DRAFT'%1 "
                       "ORDER BY i.SupplierInvoiceID DESC LIMIT %2"),
        QStringLiteral("i.SupplierID"),
        QStringLiteral("SupplierInvoiceID"),
        QStringLiteral("SupplierInvoiceNo"),
        QStringLiteral("InvoiceDate"),
        true,
        QStringLiteral("No saved supplier invoices waiting to be posted"),
        QStringLiteral("Saved supplier invoices (not posted yet):"),
        QStringLiteral("Open Saved Invoice"),
        QStringLiteral("Invoice picker error: ")};
    return Pick(picker, supplierID, invoiceNo);
}

} // namespace mdlRecentDocumentPickers
