/*
 * Lists the tenant's open reorder suggestions, has them regenerated, and turns chosen ones into
 * draft purchase orders. Load reads them in windows, and Shown makes the cells that CsvLines also
 * exports. CreateDraftOrders groups the chosen rows by supplier, asks for confirmation and calls
 * CreateDraftOrder for each group. Each order is a transaction of its own that writes the header,
 * the lines, the suggestions' new status and an audit row together, so a failure for one supplier
 * leaves the other orders standing. Gross and Priced are the one source of the money in both
 * header and lines.
 */
#include "reports/mdlReorderOrders.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlReorderSuggestions.h"
#include "purchasing/mdlPurchase.h"
#include "core/mdlPartyKind.h"
#include "services/mdlAuditLog.h"
#include "services/mdlCsvExport.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"

namespace mdlReorderOrders {

namespace {

const QString kProcessed = QStringLiteral("PROCESSED");

// Shows a quantity without decimals: 1,234.50 is rounded to 1,235.00 and the last three
// characters, the point and two zeros, are cut off. This holds only while Format ends in exactly
// two decimals.
QString Whole(const Currency& value)
{
    QString text = value.Round(0, Currency::Rounding::HalfAwayFromZero).Format();
    text.chop(3);
    return text;
}

// Takes out the thousands commas, which would otherwise split a number over several CSV fields:
// "1,234.50" becomes "1234.50".
QString Plain(const QString& shown)
{
    return QString(shown).remove(QLatin1Char(','));
}

QVariant Amount(const Currency& value)
{
    return QVariant::fromValue(value);
}

// The party row named `alias` is an active supplier, however it was made.
QString ActiveSupplierSql(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("COALESCE(%1IsActive, 1) = 1 AND ").arg(prefix)
        + mdlPartyKind::Condition(mdlPartyKind::Kind::Supplier, alias);
}

// The lowest-numbered active supplier party of the tenant; 0 when it has none.
int FallbackSupplier(QString* error)
{
    // MIN without GROUP BY gives one row even when no party matches, so having no supplier shows
    // as a null id rather than as an empty result. A failed query also returns 0, so the caller
    // has to look at the error to tell the two apart.
    auto rs = gConn.Query(QStringLiteral("SELECT MIN(PartyID) AS PartyID FROM tbl_Party WHERE TenantID = ? AND ")
                              + ActiveSupplierSql(QString()),
                          {gTenantID}, error);
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("PartyID")) : 0;
}

// Cost times quantity. Raw is the quantity in ten-thousandths, and dividing by 10000 undoes that
// scale: a quantity of 2.5 is 25000 raw, and at a cost of 12.40 the result is 31.00.
Currency Gross(const Suggestion& row)
{
    return row.lastCost.MulDiv(row.suggestedQty.Raw(), 10000);
}

// Used for the header sums and again for each line, so the stored totals are the sums of the
// stored lines. The order carries no discount.
mdlPurchase::LineSums Priced(const Suggestion& row)
{
    return mdlPurchase::PriceGross(Gross(row), 0, row.taxRate);
}

} // namespace

// Describes the query in parts and leaves the reading of windows to WindowedRowsOf. The supplier
// is looked up apart from the sort, since nothing in the order depends on it. It comes out null
// when neither a past receipt nor the product names an active supplier, and CreateDraftOrders then
// applies its fallback.
bool Load(RowsOnDemand<Suggestion>* rows, QString* error)
{
    db::WindowedQuery query;
    // The cost the suggestion kept, else the product's last purchase price, else its purchase price.
    // The sort keys are columns of their own, so the window's outer statement orders by them alike;
    // rows without a level come first, the ratio computed in floating point on both engines, the
    // names each lowered once rather than at every comparison.
    query.columns = QStringLiteral(
        "r.SuggestionID, r.TenantID, r.ProductID, r.CurrentStock, r.ReorderLevel, r.SuggestedQty, "
        "COALESCE(NULLIF(r.LastPurchasePrice, 0), NULLIF(p.LastPurchasePrice, 0), p.PurchasePrice, 0) "
        "AS LastPurchasePrice, r.GeneratedDate, COALESCE(b.BranchName, '') AS BranchName, p.ProductCode, "
        "p.ProductName, COALESCE(p.TaxRate, 0) AS TaxRate, p.SupplierID AS ProductSupplierID, "
        "CASE WHEN COALESCE(r.ReorderLevel, 0) = 0 THEN 0 ELSE 1 END AS HasLevel, "
        "CASE WHEN COALESCE(r.ReorderLevel, 0) = 0 THEN 0 ELSE COALESCE(r.CurrentStock, 0) * 1.0 / r.ReorderLevel "
        "END AS Depletion, %1 AS BranchOrder, %2 AS NameOrder")
                        .arg(TextOrder(QStringLiteral("COALESCE(b.BranchName, '')")),
                             TextOrder(QStringLiteral("p.ProductName")));
    // The product is an inner join, so a suggestion whose product is gone drops out of the list;
    // one without a branch stays, with an empty branch name.
    query.from = QStringLiteral(
        "FROM tbl_ReorderSuggestion r JOIN tbl_Product p ON p.ProductID = r.ProductID AND p.TenantID = r.TenantID "
        "LEFT JOIN tbl_Branch b ON b.BranchID = r.BranchID AND b.TenantID = r.TenantID "
        "WHERE r.TenantID = ? AND r.Status = 'OPEN'");
    query.params = {gTenantID};
    // A stock of 5 against a level of 20 gives 0.25 and comes before 10 against 20 with 0.5.
    // SuggestionID makes the order unique, so rows that tie on everything else cannot change
    // places between two windows.
    query.order = QStringLiteral("HasLevel, Depletion, BranchOrder, NameOrder, SuggestionID");
    // No index gives this order: the first window sorts every row anyway, so it reads the count.
    query.countedInFirstWindow = true;
    // The supplier, for the window's rows alone: the active one that delivered the product last,
    // else the product's own.
    query.shown = QStringLiteral(
        "w.*, COALESCE((SELECT g.SupplierID FROM tbl_GoodsReceiptNote g JOIN tbl_GoodsReceiptNoteLine gl "
        "ON gl.GRNID = g.GRNID JOIN tbl_Party s ON s.PartyID = g.SupplierID AND s.TenantID = g.TenantID "
        "WHERE g.TenantID = w.TenantID AND gl.ProductID = w.ProductID AND %1 "
        "ORDER BY (g.ReceiptDate IS NULL), g.ReceiptDate DESC, g.GRNID DESC LIMIT 1), "
        "(SELECT s.PartyID FROM tbl_Party s WHERE s.PartyID = w.ProductSupplierID AND s.TenantID = w.TenantID "
        "AND %1)) AS SupplierID")
                      .arg(ActiveSupplierSql(QStringLiteral("s")));
    const auto make = [](const db::Recordset& rs) {
        // Filled by position, so the values must follow the field order of Suggestion. Several
        // neighbours have the same type, and swapping two of them would still compile.
        return Suggestion{rs.Int(QStringLiteral("SuggestionID")), rs.Int(QStringLiteral("ProductID")),
                          rs.Int(QStringLiteral("SupplierID")), rs.Text(QStringLiteral("BranchName")),
                          rs.Text(QStringLiteral("ProductCode")), rs.Text(QStringLiteral("ProductName")),
                          rs.Money(QStringLiteral("CurrentStock")), rs.Money(QStringLiteral("ReorderLevel")),
                          rs.Money(QStringLiteral("SuggestedQty")), rs.Money(QStringLiteral("LastPurchasePrice")),
                          rs.DateTime(QStringLiteral("GeneratedDate")), rs.Value(QStringLiteral("TaxRate")).toDouble()};
    };
    return db::WindowedRowsOf<Suggestion>(std::move(query), make, rows, error);
}

// CsvLines picks these cells by index, so their order is also the order of the CSV heading.
QStringList Shown(const Suggestion& row)
{
    // A suggestion without a generated date shows the current time, which therefore changes from
    // one call to the next.
    const QDateTime generated = row.generated.isValid() ? row.generated : QDateTime::currentDateTime();
    return {row.branch,
            row.code,
            row.name,
            row.currentStock.Format(),
            Whole(row.reorderLevel),
            Whole(row.suggestedQty),
            row.lastCost.Format(),
            generated.toString(QStringLiteral("yyyy-MM-dd HH:mm"))};
}

QString CountText(int count)
{
    return QStringLiteral("%1 suggestion%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

// Walks the whole list, not just the rows already shown. The quantities are the rounded ones from
// the screen: a suggested 2.5 is exported as 3, while an order made from the same row keeps 2.5.
QStringList CsvLines(const RowsOnDemand<Suggestion>& rows)
{
    QStringList lines{QStringLiteral("Branch,ProductCode,ProductName,CurrentStock,ReorderLevel,SuggestedQty,LastCost,"
                                     "Generated")};
    for (const Suggestion& row : rows) {
        const QStringList cells = Shown(row);
        lines << QStringList{mdlCsvExport::TextField(cells[0]),
                             mdlCsvExport::TextField(cells[1]),
                             mdlCsvExport::TextField(cells[2]),
                             Plain(cells[3]),
                             Plain(cells[4]),
                             Plain(cells[5]),
                             Plain(cells[6]),
                             mdlCsvExport::Field(cells[7], true)}
                     .join(QLatin1Char(','));
    }
    return lines;
}

int Generate(QString* message, const WorkProgress& progress)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("REORDER_REPORT"))) {
        *message = QStringLiteral("You do not have permission to generate reorder suggestions.");
        return -1;
    }
    bool stopped = false;
    // The callback notes in `stopped` that the user ended the run, because a stopped run and a
    // failed one both come back as a negative count and need different messages.
    const int count = mdlReorderSuggestions::GenerateReorderSuggestions([&](int done, int total) {
        // An empty progress function is allowed and never stops the run.
        stopped = progress && !progress(done, total);
        return !stopped;
    });
    if (count < 0)
        *message = stopped ? QStringLiteral("Generation stopped. The suggestions stand as they were.")
                           : QStringLiteral("Error generating suggestions.");
    return count;
}

// `error` should be empty on entry, because the last step fills it only when it finds it empty,
// and an older text would hide the real cause.
int CreateDraftOrder(int supplierId, const QList<Suggestion>& rows, QString* error)
{
    // Checked here as well as in CreateDraftOrders, because this function can be called directly.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PURCHASEORDER_ADD"))) {
        *error = QStringLiteral("You do not have permission to add purchase orders.");
        return 0;
    }
    Currency gross;
    Currency tax;
    Currency total;
    // The totals are summed before anything is written, since the header row that holds them goes
    // in ahead of the lines.
    for (const Suggestion& row : rows) {
        const mdlPurchase::LineSums sums = Priced(row);
        gross += Gross(row);
        tax += sums.tax;
        total += sums.amount;
    }
    // From here to Commit every failure returns 0 without committing, so number, header, lines,
    // status changes and audit row stand or fall as one.
    db::Transaction tx(gConn);
    if (!tx.Active()) {
        *error = gConn.LastError();
        return 0;
    }
    const QString number = mdlNumberSeries::GetNextNumber(QStringLiteral("PURCHASEORDER"), 0, error);
    if (number.isEmpty())
        return 0;
    // Number and total each go into two columns (PONo and PONumber, Total and GrandTotal), which
    // must be given the same value. SubTotal is the sum before tax.
    const int orderId = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, PONumber, SupplierID, PODate, Status, "
                       "SubTotal, DiscountAmount, TaxAmount, ShippingCharge, Total, GrandTotal, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'DRAFT', ?, 0, ?, 0, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, number, number, supplierId, db::NowText(), Amount(gross), Amount(tax), Amount(total),
         Amount(total), gUserID, db::NowText()},
        QStringLiteral("PurchaseOrderID"), error));
    if (orderId <= 0)
        return 0;
    int lineNumber = 0;
    for (const Suggestion& row : rows) {
        const mdlPurchase::LineSums sums = Priced(row);
        // The new id and the quantity are also stored twice. Line numbers start at 1 and follow
        // the order of `rows`.
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, POID, LineNumber, "
                                          "ProductID, QuantityOrdered, Quantity, QuantityReceived, UnitPrice, "
                                          "DiscountPercent, DiscountAmount, TaxRate, TaxAmount, LineAmount, LineTotal) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?, ?, ?, ?)"),
                           {orderId, orderId, ++lineNumber, row.productId, Amount(row.suggestedQty),
                            Amount(row.suggestedQty), Amount(row.lastCost),
                            QVariant::fromValue(Currency::FromDouble(row.taxRate)), Amount(sums.tax),
                            Amount(sums.amount), Amount(sums.amount)},
                           error))
            return 0;
        // Only the chosen row, and only while still open: a row ordered meanwhile fails the order.
        int changed = 0;
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_ReorderSuggestion SET Status = ?, POID = ? "
                                          "WHERE SuggestionID = ? AND TenantID = ? AND Status = 'OPEN'"),
                           {kProcessed, orderId, row.suggestionId, gTenantID}, error, &changed))
            return 0;
        // The Status = 'OPEN' condition makes the update change no row when someone else has
        // ordered the suggestion since it was listed. The same suggestion appearing twice in
        // `rows` fails here too, because its first line has already set it to PROCESSED.
        if (changed != 1) {
            *error = QStringLiteral("Suggestion %1 is no longer open.").arg(row.suggestionId);
            return 0;
        }
    }
    // The audit row is written before Commit, and Commit is not tried when it fails, so no order
    // is stored without its audit entry.
    if (!mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_PurchaseOrder"),
                                    QStringLiteral("INSERT"), 0, orderId,
                                    QStringLiteral("PO Created: ") + number + QStringLiteral(" (reorder)"), error)
        || !tx.Commit()) {
        // A failed Commit leaves `error` untouched, so its reason is taken from the connection.
        if (error->isEmpty())
            *error = gConn.LastError();
        return 0;
    }
    return orderId;
}

// Nothing is written until `confirm` has answered true. It must hold a callable function, as it is
// called without a test, unlike the progress function of Generate.
OrdersOutcome CreateDraftOrders(const QList<Suggestion>& chosen,
                                const std::function<bool(int orders, int rows)>& confirm)
{
    OrdersOutcome outcome;
    if (chosen.isEmpty()) {
        outcome.messages << QStringLiteral("Select one or more reorder rows (Ctrl-click for multi-select).");
        return outcome;
    }
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PURCHASEORDER_ADD"))) {
        outcome.messages << QStringLiteral("You do not have permission to add purchase orders.");
        return outcome;
    }
    QString error;
    // The fallback supplier is only queried when at least one chosen row needs it.
    const bool anyUnknown =
        std::any_of(chosen.begin(), chosen.end(), [](const Suggestion& s) { return s.supplierId <= 0; });
    const int fallback = anyUnknown ? FallbackSupplier(&error) : 0;
    // Here a fallback of 0 can mean a failed query, which ends the run, or simply no supplier,
    // which the grouping below deals with row by row.
    if (!error.isEmpty()) {
        outcome.messages << QStringLiteral("Create PO error: ") + error;
        return outcome;
    }
    // A list of pairs rather than a map keeps the suppliers in the order they first appear. Rows
    // with suppliers 7, 3, 7 give 7 with the first and third row, then 3 with the second.
    QList<std::pair<int, QList<Suggestion>>> groups;
    for (const Suggestion& row : chosen) {
        // Rows that take the fallback join that supplier's own rows in one order.
        const int supplier = row.supplierId > 0 ? row.supplierId : fallback;
        if (supplier <= 0)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == supplier; });
        if (group == groups.end())
            groups.append({supplier, {row}});
        else
            group->second.append(row);
    }
    if (groups.isEmpty()) {
        outcome.messages << QStringLiteral("Selected products have no supplier set. \r\n"
                                           "Receive them from a supplier first, or add an active supplier party.");
        return outcome;
    }
    // Set before the question is put, so it stays true when the answer is no; the caller sees from
    // it that the run got as far as asking.
    outcome.asked = true;
    // The second number is every chosen row, including those skipped above for lack of a supplier.
    if (!confirm(static_cast<int>(groups.size()), static_cast<int>(chosen.size())))
        return outcome;
    for (const auto& [supplier, rows] : groups) {
        if (CreateDraftOrder(supplier, rows, &error) > 0)
            ++outcome.created;
        else
            outcome.messages << QStringLiteral("PO creation error for supplier %1: %2").arg(supplier).arg(error);
        // Cleared so that the next supplier's order starts with an empty text and cannot report
        // this one's failure.
        error.clear();
    }
    return outcome;
}

} // namespace mdlReorderOrders
