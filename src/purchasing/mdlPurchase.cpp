/*
 * Prices order lines, saves an order together with its lines, approves a draft and reads orders
 * back. ComputePOLine prices a line and SumPOLines adds the lines up; SaveOrder makes its checks
 * first and then writes header, lines and audit row in one transaction that ends with the commit.
 * A stored order is changed only while it is DRAFT, and the UPDATE itself tests that. Line rows
 * carry no tenant of their own here, so they are reached through their order. Approval is handed
 * to mdlPurchaseStatus::MoveOrderStatus.
 */
#include "purchasing/mdlPurchase.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlPurchaseStatus.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"

namespace mdlPurchase {

namespace {

// The table name for the audit row; the SQL statements spell it out themselves.
const QString kTable = QStringLiteral("tbl_PurchaseOrder");

// The 0 is SaveOrder's result for nothing saved, so each of its refusals is a single return
// statement.
int Refuse(const QString& text, QString* message)
{
    *message = text;
    return 0;
}

// Starting and committing the transaction fill no `error`, so an empty one falls back on the
// connection's last error.
int Failed(const QString& error, QString* message)
{
    return Refuse(QStringLiteral("SavePurchaseOrder Error: ") + (error.isEmpty() ? gConn.LastError() : error),
                  message);
}

QVariant Amount(const Currency& value)
{
    return QVariant::fromValue(value);
}

// Percentages are stored as Currency as well and so keep four decimals; LoadPO reads them back
// through Money.
QVariant Rate(double percent)
{
    return QVariant::fromValue(Currency::FromDouble(percent));
}

// A typed number another order of the tenant already carries.
std::optional<bool> NumberTaken(const QString& number, int purchaseOrderID, QString* error)
{
    // The order's own id is left out, so saving it again under its own number is no clash. A new
    // order passes 0 and excludes nothing.
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_PurchaseOrder WHERE TenantID = ? AND PONo = ? "
                                         "AND PurchaseOrderID <> ?"),
                          {gTenantID, number, purchaseOrderID}, error);
    if (!rs)
        return std::nullopt;
    return rs->Int(QStringLiteral("N")) > 0;
}

int InsertHeader(const PurchaseOrder& order, const POTotals& totals, const QString& number, QString* error)
{
    // The number goes into both PONo and PONumber, and the total into both Total and GrandTotal,
    // so each pair must stay equal here and in UpdateHeader. The status is DRAFT whatever
    // order.status holds. Shipping is a literal 0 in the SQL, which is why 19 columns take only 18
    // parameters.
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, PONumber, SupplierID, PODate, "
                       "RequiredDate, Status, DeliveryTerms, PaymentTerms, SubTotal, DiscountAmount, TaxAmount, "
                       "ShippingCharge, Total, GrandTotal, Notes, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, number, number, order.supplierID, db::DateText(order.poDate),
         db::DateText(order.requiredDate), kDraft, order.deliveryTerms, order.paymentTerms, Amount(totals.subTotal),
         Amount(totals.discount), Amount(totals.tax), Amount(totals.total), Amount(totals.total), order.notes, gUserID,
         db::NowText()},
        QStringLiteral("PurchaseOrderID"), error));
}

// Only a DRAFT order changes; the status is read and guarded in the same transaction.
bool UpdateHeader(const PurchaseOrder& order, const POTotals& totals, const QString& manualNumber, bool* refused,
                  QString* error)
{
    int rows = 0;
    QString numberSet;
    // The parameters must follow the marks: first the 13 SET values, then the optional number
    // twice, then the three of the WHERE. The %1 stands at the end of the SET list for that
    // reason.
    QVariantList params{order.supplierID, db::DateText(order.poDate), db::DateText(order.requiredDate),
                        order.deliveryTerms, order.paymentTerms, Amount(totals.subTotal), Amount(totals.discount),
                        Amount(totals.tax), Amount(totals.total), Amount(totals.total), order.notes, gUserID,
                        db::NowText()};
    // Without a typed number both number columns are left out of the UPDATE and keep their stored
    // value.
    if (!manualNumber.isEmpty()) {
        numberSet = QStringLiteral(", PONo = ?, PONumber = ?");
        params << manualNumber << manualNumber;
    }
    params << order.purchaseOrderID << gTenantID << kDraft;
    // With DRAFT in the WHERE, test and change are one step. An order that was approved meanwhile,
    // or is not the tenant's, matches no row: the statement succeeds with 0 rows, which is
    // reported as `refused` and not as an error.
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_PurchaseOrder SET SupplierID = ?, PODate = ?, RequiredDate = ?, DeliveryTerms = ?, "
                       "PaymentTerms = ?, SubTotal = ?, DiscountAmount = ?, TaxAmount = ?, ShippingCharge = 0, "
                       "Total = ?, GrandTotal = ?, Notes = ?, ModifiedBy = ?, ModifiedDate = ?%1 "
                       "WHERE PurchaseOrderID = ? AND TenantID = ? AND Status = ?")
            .arg(numberSet),
        params, error, &rows);
    *refused = ok && rows != 1;
    return ok;
}

// The lines in one statement, numbered in their order; it decides nothing, so it goes with the
// order's next statement and fails the commit when it fails.
bool InsertLines(int purchaseOrderID, const QList<POLine>& lines, QString* error)
{
    // Each line adds 14 values in the column order of the INSERT, and the 14 given to ValueRows
    // must change with them. Numbering starts at 1. QuantityReceived starts at 0, also when lines
    // are replaced, which fits because only DRAFT orders get this far and they take no receipts.
    QVariantList params;
    int number = 0;
    for (const POLine& line : lines)
        params << purchaseOrderID << purchaseOrderID << ++number << line.productID << line.quantity << line.quantity << 0
               << Amount(line.unitPrice) << Rate(line.discountPercent) << Amount(line.discountAmount)
               << Rate(line.taxRate) << Amount(line.taxAmount) << Amount(line.lineAmount) << Amount(line.lineAmount);
    return gConn.ExecuteDeferred(QStringLiteral("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, POID, LineNumber, "
                                                "ProductID, QuantityOrdered, Quantity, QuantityReceived, UnitPrice, "
                                                "DiscountPercent, DiscountAmount, TaxRate, TaxAmount, LineAmount, "
                                                "LineTotal) VALUES ")
                                     + db::ValueRows(lines.size(), 14),
                                 params, error);
}

// The supplier and each line's product must be the tenant's, a line's product also when it is
// already on the stored order: a line stays when its product is deleted later. One read for
// them all (and one of the stored order's products when one is refused). The refusal, empty
// when none; nothing with `error` filled when a read failed.
std::optional<QString> ForeignRowsRefusal(const PurchaseOrder& order, QString* error)
{
    QList<int> products;
    for (const POLine& line : order.lines)
        products << line.productID;
    int refusedAt = -1;
    // The supplier is put first, so refusedAt 0 means the supplier and higher positions mean
    // products.
    QString refusal = db::ForeignRowRefusal(QList<db::RowId>{{db::TenantRow::Party, order.supplierID}}
                                                + db::RowsOf(db::TenantRow::Product, products),
                                            error, &refusedAt);
    // A failed read is recognised by the text alone, so `error` must be empty on entry; SaveOrder
    // passes a fresh one.
    if (!error->isEmpty())
        return std::nullopt;
    // The supplier gets no second look: unlike a product, it is refused even when the stored order
    // already has it.
    if (refusedAt == 0)
        return QStringLiteral("Supplier not found");
    // A new order has no stored lines that could excuse a product, so its refusal is final.
    if (refusal.isEmpty() || order.purchaseOrderID <= 0)
        return refusal;
    const auto stored = gConn.Query(QStringLiteral("SELECT DISTINCT l.ProductID FROM tbl_PurchaseOrderLine l "
                                                   "JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = l.PurchaseOrderID "
                                                   "WHERE o.PurchaseOrderID = ? AND o.TenantID = ?"),
                                    {order.purchaseOrderID, gTenantID}, error);
    if (!stored)
        return std::nullopt;
    // A product may stand on several lines, so all its entries go. With lines for 7, 9 and 7 and a
    // stored 7, only 9 is left to check.
    for (db::Recordset rs = *stored; !rs.Eof(); rs.MoveNext())
        products.removeAll(rs.Int(QStringLiteral("ProductID")));
    // The first refusal may have been about a product that is now excused, so the remaining ones
    // are asked again instead of reusing it.
    refusal = db::ForeignRowRefusal(db::RowsOf(db::TenantRow::Product, products), error);
    return error->isEmpty() ? std::optional<QString>(refusal) : std::nullopt;
}

} // namespace

LineSums PriceGross(const Currency& gross, double discountPercent, double taxRate)
{
    // Tax is taken on the net after the discount was rounded, so amount is exactly gross minus
    // discount plus tax. Gross 200 with 10 percent discount and 5 percent tax gives discount 20,
    // net 180, tax 9 and amount 189.
    LineSums sums;
    sums.discount = Currency::FromDouble(gross.ToDouble() * (discountPercent / 100.0));
    const Currency net = gross - sums.discount;
    sums.tax = Currency::FromDouble(net.ToDouble() * (taxRate / 100.0));
    sums.amount = net + sums.tax;
    return sums;
}

POLine ComputePOLine(int productID, const QString& code, const QString& name, int quantity, Currency unitPrice,
                     double discountPercent, double taxRate)
{
    // The line is built with its three amounts empty because Gross() needs its quantity and price;
    // the amounts are filled in below.
    POLine line{productID, code, name, quantity, unitPrice, discountPercent, taxRate, {}, {}, {}};
    const LineSums sums = PriceGross(line.Gross(), discountPercent, taxRate);
    line.discountAmount = sums.discount;
    line.taxAmount = sums.tax;
    line.lineAmount = sums.amount;
    return line;
}

POTotals SumPOLines(const QList<POLine>& lines)
{
    // The lines' rounded amounts are added up instead of applying rates to the sums, so the header
    // agrees with its lines. For lines priced by ComputePOLine, total equals subTotal minus
    // discount plus tax.
    POTotals totals;
    for (const POLine& line : lines) {
        totals.subTotal += line.Gross();
        totals.discount += line.discountAmount;
        totals.tax += line.taxAmount;
        totals.total += line.lineAmount;
    }
    return totals;
}

int SaveOrder(const PurchaseOrder& order, const std::optional<QString>& manualNumber, QString* message)
{
    message->clear();
    // This one test chooses the right to ask for, insert or update, and the audit action.
    const bool isNew = order.purchaseOrderID <= 0;
    if (order.supplierID <= 0)
        return Refuse(QStringLiteral("Supplier is required"), message);
    if (order.lines.isEmpty())
        return Refuse(QStringLiteral("Add at least one line"), message);
    const QString right = isNew ? QStringLiteral("PURCHASEORDER_ADD") : QStringLiteral("PURCHASEORDER_EDIT");
    if (!mdlPermission::IsActionAllowed(right))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), right), message);
    QString error;
    // Read before the transaction starts, so a refused supplier or product ends the save without
    // opening one.
    const std::optional<QString> lineRefusal = ForeignRowsRefusal(order, &error);
    if (!lineRefusal)
        return Failed(error, message);
    if (!lineRefusal->isEmpty())
        return Refuse(*lineRefusal, message);
    const bool manual = manualNumber.has_value();
    const QString typed = manual ? manualNumber->trimmed() : QString();
    // The word AUTO in any letter case counts as no number. The test also applies to a stored
    // order: under manual numbering its number must be passed again, while no value at all leaves
    // the stored number alone.
    if (manual && (typed.isEmpty() || typed.toUpper() == QLatin1String("AUTO")))
        return Refuse(QStringLiteral("PO Number is required (numbering is set to MANUAL)."), message);

    // Each refusal from here on returns before tx.Commit(), so nothing written up to that point is
    // kept.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return Failed(error, message);
    if (manual) {
        const std::optional<bool> taken = NumberTaken(typed, order.purchaseOrderID, &error);
        if (!taken)
            return Failed(error, message);
        if (*taken)
            return Refuse(QStringLiteral("PO Number ") + typed + QStringLiteral(" is already used."), message);
    }
    // The discount, tax and amount of each line are taken as passed and not priced again, so the
    // caller must have run the lines through ComputePOLine after their last change.
    const POTotals totals = SumPOLines(order.lines);
    int id = order.purchaseOrderID;
    QString description;
    if (isNew) {
        // Manual numbering still draws from the series, which then gives way to the typed number.
        const QString drawn = mdlNumberSeries::GetNextNumber(QStringLiteral("PURCHASEORDER"), 0, &error, order.poDate);
        // The number series' own text is shown without the error prefix that Failed would add.
        if (drawn.isEmpty())
            return Refuse(error, message);
        const QString number = manual ? typed : drawn;
        id = InsertHeader(order, totals, number, &error);
        if (id <= 0)
            return Failed(error, message);
        description = QStringLiteral("PO Created: ") + number;
    } else {
        bool refused = false;
        // This has to come before the DELETE below, which filters by order id only. The header
        // update is what proves that the order is the tenant's and still DRAFT.
        if (!UpdateHeader(order, totals, manual ? typed : QString(), &refused, &error))
            return Failed(error, message);
        if (refused)
            return Refuse(QStringLiteral("Cannot modify approved/cancelled PO"), message);
        // Stored lines are not matched with the new ones: they are all removed and written again,
        // numbered from 1.
        if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ?"), {id}, &error))
            return Failed(error, message);
        description = QStringLiteral("PO Updated");
    }
    // The chain stops at the first failure. The audit row belongs to the same transaction, so an
    // order is not saved without it, and a failure of the deferred line insert still surfaces
    // before the id is returned.
    if (!InsertLines(id, order.lines, &error)
        || !mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), kTable,
                                       isNew ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"), isNew ? 0 : id,
                                       id, description, &error)
        || !tx.Commit())
        return Failed(error, message);
    return id;
}

bool ApprovePurchaseOrder(int purchaseOrderID, QString* message)
{
    // Narrower than mdlOrderApproval::ApprovePO: an order in PENDING_APPROVAL is refused here, and
    // ADMIN is not among the rights named.
    return mdlPurchaseStatus::MoveOrderStatus(
        {purchaseOrderID, {kDraft}, kApproved, QStringLiteral("ApprovedBy"), QStringLiteral("ApprovedDate"), {}, {},
         QStringLiteral("APPROVE"), QStringLiteral("PO Approved"),
         QStringLiteral("Only DRAFT POs can be approved here (current: %1)."),
         QStringLiteral("ApprovePurchaseOrder Error: "), {QStringLiteral("PURCHASEORDER_APPROVE")},
         QStringLiteral("No permission to approve")},
        message);
}

bool LoadPO(int purchaseOrderID, PurchaseOrder* order, QString* message)
{
    message->clear();
    QString error;
    // Here the order id is bound first, but in the lines query below the tenant's mark stands in
    // the JOIN and comes before the order id, so the two parameter lists run in opposite order.
    auto header = gConn.Query(QStringLiteral("SELECT o.*, COALESCE(p.PartyName, '') AS SupplierName "
                                             "FROM tbl_PurchaseOrder o LEFT JOIN tbl_Party p ON p.PartyID = o.SupplierID "
                                             "AND p.TenantID = o.TenantID WHERE o.PurchaseOrderID = ? AND o.TenantID = ?"),
                              {purchaseOrderID, gTenantID}, &error);
    // Lines whose product was deleted since stay, so a later save keeps them.
    auto lines = gConn.Query(QStringLiteral("SELECT l.*, COALESCE(p.ProductCode, '') AS ProductCode, "
                                            "COALESCE(p.ProductName, '') AS ProductName FROM tbl_PurchaseOrderLine l "
                                            "JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = l.PurchaseOrderID AND o.TenantID = ? "
                                            "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = o.TenantID "
                                            "WHERE l.PurchaseOrderID = ? ORDER BY l.LineNumber, l.POLineID"),
                             {gTenantID, purchaseOrderID}, &error);
    if (!header || !lines) {
        *message = QStringLiteral("LoadPO error: ") + error;
        return false;
    }
    // No such order: the message stays empty, which lets the caller tell this from a failed query.
    if (header->Eof())
        return false;
    // Filled separately and copied at the end, so the caller's order is untouched when the result
    // is false.
    PurchaseOrder loaded;
    loaded.purchaseOrderID = purchaseOrderID;
    loaded.supplierID = header->Int(QStringLiteral("SupplierID"));
    loaded.supplierName = header->Text(QStringLiteral("SupplierName"));
    loaded.poNo = header->Text(QStringLiteral("PONo"));
    loaded.poDate = header->Date(QStringLiteral("PODate"));
    loaded.requiredDate = header->Date(QStringLiteral("RequiredDate"));
    loaded.deliveryTerms = header->Text(QStringLiteral("DeliveryTerms"));
    loaded.paymentTerms = header->Text(QStringLiteral("PaymentTerms"));
    loaded.notes = header->Text(QStringLiteral("Notes"));
    loaded.status = header->Text(QStringLiteral("Status"));
    // The values follow the member order of POLine, with both percentages before the three
    // amounts. The amounts are read as stored and not priced again, so a loaded order shows what
    // was saved.
    for (db::Recordset& rs = *lines; !rs.Eof(); rs.MoveNext())
        loaded.lines << POLine{rs.Int(QStringLiteral("ProductID")),
                               rs.Text(QStringLiteral("ProductCode")),
                               rs.Text(QStringLiteral("ProductName")),
                               WholeQuantity(rs, QStringLiteral("QuantityOrdered")),
                               rs.Money(QStringLiteral("UnitPrice")),
                               rs.Money(QStringLiteral("DiscountPercent")).ToDouble(),
                               rs.Money(QStringLiteral("TaxRate")).ToDouble(),
                               rs.Money(QStringLiteral("DiscountAmount")),
                               rs.Money(QStringLiteral("TaxAmount")),
                               rs.Money(QStringLiteral("LineAmount"))};
    *order = loaded;
    return true;
}

bool TakesReceipts(const QString& status)
{
    // Upper-cased first, so "partial" passes like PARTIAL. RECEIVED does not pass.
    const QString upper = status.toUpper();
    return upper == kApproved || upper == kPartReceived;
}

QString OrderStatus(int purchaseOrderID)
{
    // A null status reads as empty text too, just like a missing order.
    return ExecScalar(QStringLiteral("SELECT Status FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ? AND TenantID = ?"),
                      {purchaseOrderID, gTenantID})
        .toString();
}

int WholeQuantity(const db::Recordset& rs, const QString& field)
{
    // Raw() counts ten-thousandths, so 12 is held as 120000. Rounding must come first because the
    // division cuts off: 2.6 is 26000 and would give 2, while rounded to 30000 it gives 3.
    return static_cast<int>(rs.Money(field).Round(0).Raw() / 10000);
}

} // namespace mdlPurchase
