/*
 * Moves a sales document to its next type by updating its own row, so the invoice id stays the
 * same through every step. TargetOf decides the step, and ConvertDocument checks the right, the
 * type and the status before it writes. The type change, the release of the old reservations, the
 * new reservations and the audit row then run as one chain inside a transaction. The first link
 * that fails stops the chain and rolls it back.
 */
#include "sales/mdlSalesConversion.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockReservation.h"
#include "sales/mdlSales.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlSalesConversion {

namespace {

using mdlSalesDocument::kQuotation;
using mdlSalesDocument::kSalesOrder;

bool Refuse(QString* message, const QString& text)
{
    *message = text;
    return false;
}

// One ACTIVE reservation per sold line of the new sales order, at the document's branch.
bool ReserveOrderLines(int invoiceId, int branchId, QString* error)
{
    // Free issue lines and lines without a product or quantity get no reservation.
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID, Quantity FROM tbl_SalesInvoiceLine WHERE ")
                              + mdlSales::kTenantLines
                              + QStringLiteral(" AND COALESCE(IsFreeIssue, 0) = 0 AND ProductID > 0 AND Quantity > 0 "
                                               "ORDER BY LineNumber"),
                          {invoiceId, gTenantID}, error);
    if (!rs)
        return false;
    const QString ref = mdlSalesDocument::ReservationRef(kSalesOrder);
    // Stops at the first line that cannot be reserved. The reservations already made are left to
    // the caller, whose rollback takes them back.
    for (; !rs->Eof(); rs->MoveNext())
        if (mdlStockReservation::ReserveStock(rs->Int(QStringLiteral("ProductID")), branchId,
                                              rs->Money(QStringLiteral("Quantity")), ref, invoiceId)
            <= 0)
            return false;
    return true;
}

} // namespace

QString TargetOf(const QString& docType)
{
    const QString type = docType.toUpper();
    if (type == kQuotation)
        return kSalesOrder;
    if (type == kSalesOrder)
        return mdlSalesDocument::kTax;
    return {};
}

QString TargetName(const QString& target)
{
    // Everything but kTax reads as a sales order, an empty target too, so test the result of
    // TargetOf for empty before asking for its name.
    return target == mdlSalesDocument::kTax ? QStringLiteral("Sales Invoice") : QStringLiteral("Sales Order");
}

bool ConvertDocument(int invoiceId, const QString& docType, QString* message)
{
    message->clear();
    const QString source = docType.toUpper();
    const QString target = TargetOf(source);
    if (target.isEmpty())
        return Refuse(message, QStringLiteral("Only quotations and sales orders are converted."));
    const QString right = source == kQuotation ? QStringLiteral("QUOTATION_CONVERT") : QStringLiteral("SALESINVOICE_ADD");
    if (!mdlPermission::IsActionAllowed(right))
        return Refuse(message, mdlPermission::RefusedWithRight(QStringLiteral("No permission"), right));
    // Compared again before the commit, so that a statement that failed inside a called module
    // stops the conversion even if that module returned success.
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    QString error;
    // Captures by reference, so it reports what `error` holds when it is called, or the
    // connection's last error when that is empty.
    const auto fail = [&] {
        tx.Rollback();
        return Refuse(message, QStringLiteral("Convert error: ") + (error.isEmpty() ? gConn.LastError() : error));
    };
    if (!tx.Active())
        return fail();
    auto rs = gConn.Query(QStringLiteral("SELECT InvoiceNo, BranchID, Status FROM tbl_SalesInvoice WHERE InvoiceID = ? "
                                         "AND TenantID = ? AND InvoiceType = ?"),
                          {invoiceId, gTenantID, source}, &error);
    if (!rs)
        return fail();
    if (rs->Eof())
        return Refuse(message, QStringLiteral("Document not found."));
    // A missing status counts as draft, as it does in the COALESCE of the UPDATE below.
    const QString status = rs->Text(QStringLiteral("Status"), mdlSales::kDraft).toUpper();
    if (status != mdlSales::kDraft && status != mdlSales::kApproved)
        return Refuse(message, QStringLiteral("Only a draft or approved document can be converted; this one is ")
                                   + status + QLatin1Char('.'));
    const QString number = rs->Text(QStringLiteral("InvoiceNo"));
    const int branch = rs->IsNull(QStringLiteral("BranchID")) ? gBranchID : rs->Int(QStringLiteral("BranchID"));
    int touched = 0;
    // The WHERE repeats the type and status just checked. If another session has converted the
    // document since the read, no row matches, `touched` stays 0 and the chain ends. The old
    // reservations are released before the new ones are made, so the same goods are not held
    // twice.
    const bool converted =
        gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET InvoiceType = ?, Status = ?, ModifiedBy = ?, "
                                     "ModifiedDate = ? WHERE InvoiceID = ? AND TenantID = ? AND InvoiceType = ? "
                                     "AND COALESCE(Status, 'DRAFT') IN ('DRAFT', 'APPROVED')"),
                      {target, target == mdlSalesDocument::kTax ? mdlSales::kDraft : mdlSales::kApproved, gUserID,
                       db::NowText(), invoiceId, gTenantID, source},
                      &error, &touched)
        && touched == 1
        && mdlStockReservation::ReleaseStockReservations(mdlSalesDocument::ReservationRef(source), invoiceId)
        && (target != kSalesOrder || ReserveOrderLines(invoiceId, branch, &error))
        && mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_SalesInvoice"),
                                      QStringLiteral("CONVERT"), invoiceId, invoiceId,
                                      QStringLiteral("Converted %1 %2 to %3").arg(source, number, target), &error);
    if (!converted || gConn.ErrorCount() != errorsBefore || !tx.Commit())
        return fail();
    return true;
}

} // namespace mdlSalesConversion
