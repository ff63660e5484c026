/*
 * Builds the values of a supplier payment voucher from two reads: the payment header with its
 * method and supplier, then the tickets it paid. The tickets become one string of HTML table rows,
 * which travels as a single value beside the header's values. A failure of either read gives empty
 * data, so a voucher is not printed with its tickets missing because of an error.
 */
#include "print/mdlSupplierTicketPaymentPrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintValues.h"

namespace mdlSupplierTicketPaymentPrintData {

mdlPrintEngine::PrintData BuildSupplierTicketPaymentPrintData(int paymentId)
{
    // The columns and the join are written against the alias h of the payment table. The left join
    // keeps a payment whose method is not found; an inner join would lose the whole voucher.
    auto rs = mdlDocumentData::ReadHeader(
        {.columns = QStringLiteral("h.PaymentNo, h.PaymentDate, h.TotalAmount, h.Notes, h.ReferenceNo, h.Status, "
                                   "m.MethodName"),
         .table = QStringLiteral("tbl_SupplierTicketPayment"),
         .idColumn = QStringLiteral("PaymentID"),
         .partyColumn = QStringLiteral("SupplierPartyID"),
         .joins = QStringLiteral("LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = h.PaymentMethodID "
                                 "AND m.TenantID = h.TenantID")},
        paymentId);
    // The ticket query below filters by payment alone, so the tenant rule rests on this header
    // check and the check must stay ahead of it.
    if (!rs)
        return {};
    // The paid tickets, as entered; a ticket line since removed still prints its amount.
    auto items = gConn.Query(QStringLiteral("SELECT t.TicketNo, t.PaxName, t.Sector, i.Amount "
                                            "FROM tbl_SupplierTicketPaymentItem i "
                                            "LEFT JOIN tbl_TicketItem t ON t.ItemID = i.TicketItemID "
                                            "WHERE i.PaymentID = ? ORDER BY i.PaymentItemID"),
                             {paymentId});
    if (!items)
        return {};
    const QString cell = QStringLiteral("<td>");
    QString rows;
    // A payment without items skips the loop and leaves the rows empty; the voucher still prints
    // with its header values. Each pass appends one row of four cells, the amount in a cell with
    // its own class.
    for (; !items->Eof(); items->MoveNext())
        rows += mdlPrintValues::TableRow({{cell, items->Text(QStringLiteral("TicketNo"))},
                                          {cell, items->Text(QStringLiteral("PaxName"))},
                                          {cell, items->Text(QStringLiteral("Sector"))},
                                          {QStringLiteral("<td class='amount'>"),
                                           items->Money(QStringLiteral("Amount")).Format()}});
    const QString number = rs->Text(QStringLiteral("PaymentNo"));
    const QString date = mdlPrintValues::FormatDate(rs->Date(QStringLiteral("PaymentDate")));
    // The amount comes from the payment's stored total, not from adding up the rows, so the two
    // agree only as far as the stored data does. The number and the date each go out under two
    // keys, so a template can use either name. The supplier's name and contact details are read
    // from the header row under general party names.
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("SUPPLIER_PAYMENT"),
        {{QStringLiteral("PAYMENT_NO"), number},
         {QStringLiteral("PAYMENT_DATE"), date},
         {QStringLiteral("AMOUNT"), rs->Money(QStringLiteral("TotalAmount")).Format()},
         {QStringLiteral("NOTES"), rs->Text(QStringLiteral("Notes"))},
         {QStringLiteral("REFERENCE_NO"), rs->Text(QStringLiteral("ReferenceNo"))},
         {QStringLiteral("STATUS"), rs->Text(QStringLiteral("Status"), QStringLiteral("COMPLETED"))},
         {QStringLiteral("PAYMENT_METHOD"), rs->Text(QStringLiteral("MethodName"))},
         {QStringLiteral("SUPPLIER_NAME"), rs->Text(QStringLiteral("PartyName"))},
         {QStringLiteral("SUPPLIER_PHONE"), rs->Text(QStringLiteral("Phone"))},
         {QStringLiteral("SUPPLIER_EMAIL"), rs->Text(QStringLiteral("Email"))},
         {QStringLiteral("SUPPLIER_ADDRESS"), rs->Text(QStringLiteral("Address"))},
         {QStringLiteral("BRANCH_NAME"), rs->Text(QStringLiteral("BranchName"))},
         {QStringLiteral("ITEM_ROWS"), rows},
         {QStringLiteral("VOUCHER_NO"), number},
         {QStringLiteral("PAY_DATE"), date}});
}

} // namespace mdlSupplierTicketPaymentPrintData
