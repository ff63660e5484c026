/*
 * Builds the print data of a goods receipt note and of a purchase order. Each builder reads the
 * header through ReadHeader, then the lines as ready table rows, and fills its keys only when both
 * reads succeeded; otherwise it returns an empty PrintData. The supplier and branch keys come from
 * one shared list, so both documents name them alike.
 */
#include "print/mdlPurchasePrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintFields.h"

namespace mdlPurchasePrintData {

namespace {

using mdlPrintFields::Field;
using mdlPrintFields::Form;

using mdlPrintFields::kAmountCell;
using mdlPrintFields::kQtyCell;

// Each pair is a placeholder key and the column that fills it. The columns come from the joins in
// ReadHeader, so the two have to change together.
const QList<Field> kSupplierFields = {
    {"SUPPLIER_NAME", "PartyName"}, {"SUPPLIER_PHONE", "Phone"}, {"SUPPLIER_ADDRESS", "Address"},
    {"BRANCH_NAME", "BranchName"}};

// The document's header with its supplier and branch (both optional).
std::optional<db::Recordset> ReadHeader(const QString& table, const QString& idColumn, const QString& extraColumns,
                                        const QString& extraJoins, int id)
{
    // The table, column and join texts become part of the SQL itself, so they must be literals of
    // the program; only the id and the tenant are bound. `extraColumns` has to begin with a comma
    // and `extraJoins` to end with a space, as WHERE follows it directly.
    return gConn.Query(QStringLiteral("SELECT h.*, p.PartyName, p.Phone, p.Address, b.BranchName%1 FROM %2 h "
                                      "LEFT JOIN tbl_Party p ON p.PartyID = h.SupplierID AND p.TenantID = h.TenantID "
                                      "LEFT JOIN tbl_Branch b ON b.BranchID = h.BranchID AND b.TenantID = h.TenantID "
                                      "%3WHERE h.%4 = ? AND h.TenantID = ?")
                           .arg(extraColumns, table, extraJoins, idColumn),
                       {id, gTenantID});
}

} // namespace

PrintData BuildGRNPrintData(int grnId)
{
    // The order is joined with LEFT JOIN, so a note without a purchase order is still found, with
    // PONo as NULL.
    auto rs = ReadHeader(QStringLiteral("tbl_GoodsReceiptNote"), QStringLiteral("GRNID"), QStringLiteral(", o.PONo"),
                         QStringLiteral("LEFT JOIN tbl_PurchaseOrder o ON o.PurchaseOrderID = h.PurchaseOrderID "
                                        "AND o.TenantID = h.TenantID "),
                         grnId);
    // A failed query and an id unknown to this tenant give the same empty result; the caller
    // cannot tell them apart here.
    if (!rs || rs->Eof())
        return {};
    // The tenant is bound before the id, the reverse of ReadHeader, because it appears first in
    // this statement. The tenant is tested on the product; the note itself was found under the
    // tenant by the header query.
    const std::optional<QString> items = mdlPrintFields::TableRows(
        QStringLiteral("SELECT l.*, pr.ProductCode, pr.ProductName FROM tbl_GoodsReceiptNoteLine l "
                       "JOIN tbl_Product pr ON pr.ProductID = l.ProductID AND pr.TenantID = ? "
                       "WHERE l.GRNID = ? ORDER BY l.GRNLineID"),
        {gTenantID, grnId},
        {{"<td>", nullptr, Form::LineNumber},
         {"<td>", "ProductCode"},
         {"<td>", "ProductName"},
         {kQtyCell, "QuantityReceived", Form::Quantity},
         {kQtyCell, "QuantityAccepted", Form::Quantity},
         {kQtyCell, "QuantityRejected", Form::Quantity},
         {"<td>", "BatchCode"},
         {"<td>", "ExpiryDate", Form::DayOrBlank}});
    // Without this check a failed read of the lines would print a note that seems to have none.
    if (!items)
        return {};
    PrintData data;
    // The shared supplier fields are spliced in between the note's own, which keeps the keys in
    // the order they are to be added.
    mdlPrintFields::AddFields(data, *rs,
                              QList<Field>{{"GRN_NO", "GRNNo"}, {"GRN_DATE", "ReceiptDate", Form::Day}, {"PO_NO", "PONo"}}
                                  + kSupplierFields + QList<Field>{{"NOTES", "Notes"}, {"STATUS", "Status"}});
    data.Add(QStringLiteral("ITEM_ROWS"), *items);
    return data;
}

PrintData BuildPurchaseOrderPrintData(int purchaseOrderId)
{
    // The purchase order needs no further columns or joins, so both texts stay empty.
    auto rs = ReadHeader(QStringLiteral("tbl_PurchaseOrder"), QStringLiteral("PurchaseOrderID"), {}, {},
                         purchaseOrderId);
    if (!rs || rs->Eof())
        return {};
    // Lines print in the order of their LineNumber; POLineID keeps the order fixed when two share
    // a number. The printed number is counted by Form::LineNumber, which names no column.
    const std::optional<QString> items = mdlPrintFields::TableRows(
        QStringLiteral("SELECT l.*, pr.ProductCode, pr.ProductName FROM tbl_PurchaseOrderLine l "
                       "JOIN tbl_Product pr ON pr.ProductID = l.ProductID AND pr.TenantID = ? "
                       "WHERE l.PurchaseOrderID = ? ORDER BY l.LineNumber, l.POLineID"),
        {gTenantID, purchaseOrderId},
        {{"<td>", nullptr, Form::LineNumber},
         {"<td>", "ProductCode"},
         {"<td>", "ProductName"},
         {kQtyCell, "QuantityOrdered", Form::Quantity},
         {kAmountCell, "UnitPrice", Form::Money},
         {kAmountCell, "LineAmount", Form::Money}});
    if (!items)
        return {};
    PrintData data;
    mdlPrintFields::AddFields(data, *rs,
                              QList<Field>{{"PO_NO", "PONo"},
                                           {"PO_DATE", "PODate", Form::Day},
                                           {"REQUIRED_DATE", "RequiredDate", Form::Day}}
                                  + kSupplierFields
                                  + QList<Field>{{"DELIVERY_TERMS", "DeliveryTerms"},
                                                 {"PAYMENT_TERMS", "PaymentTerms"},
                                                 {"SUBTOTAL", "SubTotal", Form::Money},
                                                 {"TAX", "TaxAmount", Form::Money},
                                                 {"TOTAL", "Total", Form::Money},
                                                 {"STATUS", "Status"},
                                                 {"NOTES", "Notes"}});
    data.Add(QStringLiteral("ITEM_ROWS"), *items);
    return data;
}

PrintData BuildPurchaseOrderDocData(int purchaseOrderId)
{
    // Adds nothing of its own, so a key added to BuildPurchaseOrderPrintData reaches the order
    // list as well.
    return BuildPurchaseOrderPrintData(purchaseOrderId);
}

} // namespace mdlPurchasePrintData
