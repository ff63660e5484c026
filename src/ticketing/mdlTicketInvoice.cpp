/*
 * Writes ticket invoice headers, keeps their totals in step with their lines and guards line
 * changes by status. A header save passes one set of refusal checks, then becomes an audited
 * update or an insert that draws its number in the same transaction. For a line change the caller
 * opens a transaction, takes the lock, writes the lines and then has a sold invoice posted again.
 * The statements built here are limited to gTenantID, and their parameters are bound by position,
 * so the column lists and value lists must keep the same order.
 */
#include "mdlTicketInvoice.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAuditedWrite.h"
#include "mdlTicketColumns.h"
#include "mdlTicketNumbers.h"
#include "mdlTicketPosting.h"
#include "services/mdlPermission.h"

namespace mdlTicketInvoice {

namespace {

// Each use adds two placeholders, the invoice and then the tenant, which the caller must bind in
// that order. COALESCE turns the null SUM of an invoice without lines into 0.
QString LiveLineSum(const QString& column)
{
    return QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM tbl_TicketItem "
                          "WHERE InvoiceID = ? AND TenantID = ? AND COALESCE(IsDeleted, 0) = 0)")
        .arg(column);
}

const QString kTable = QStringLiteral("tbl_TicketInvoice");
const QString kSaveError = QStringLiteral("Save invoice error: ");
// The order is shared with HeaderValues: a column added or moved here needs the same change there,
// or values land in the wrong columns.
const QStringList kHeaderColumns{QStringLiteral("DocumentDate"), QStringLiteral("CustomerPartyID"),
                                 QStringLiteral("ReferenceNo"),  QStringLiteral("Narration"),
                                 QStringLiteral("InvoiceFootnote"), QStringLiteral("PrePrinted")};

QVariantList HeaderValues(const TicketInvoiceHeader& h)
{
    // An invalid date is stored as null, and the flag as 1 or 0.
    return {h.documentDate.isValid() ? QVariant(db::DateText(h.documentDate)) : QVariant(), h.customerPartyID,
            h.referenceNo, h.narration, h.footnote, h.prePrinted ? 1 : 0};
}

// The refusal of a header that must not be saved; empty when it may.
QString HeaderRefusal(int invoiceID, const TicketInvoiceHeader& header)
{
    if (gTenantID <= 0)
        return QStringLiteral("Invalid tenant context");
    if (header.customerPartyID <= 0)
        return QStringLiteral("Customer is required");
    const bool isNew = invoiceID <= 0;
    if (!mdlPermission::IsActionAllowed(isNew ? QStringLiteral("TICKET_INVOICE_CREATE")
                                              : QStringLiteral("TICKET_INVOICE_EDIT")))
        return mdlPermission::DeniedText(isNew ? mdlPermission::Right::Add : mdlPermission::Right::Edit,
                                     isNew ? QStringLiteral("TICKET_INVOICE_CREATE") : QStringLiteral("TICKET_INVOICE_EDIT"));
    // A false result with no error text means that the tenant has no such party; with text, the
    // check itself failed, and the database's message is passed on.
    if (QString error; !db::IsTenantRow(db::TenantRow::Party, header.customerPartyID, &error))
        return error.isEmpty() ? QStringLiteral("Customer not found") : kSaveError + error;
    // Texts too long for their columns are refused here, before an insert has drawn a number.
    const QString overlong = mdlTicketColumns::OverlongText(kTable, kHeaderColumns, HeaderValues(header));
    return overlong.isEmpty() ? QString() : kSaveError + overlong;
}

bool UpdateHeader(int invoiceID, const TicketInvoiceHeader& header, QString& message)
{
    QStringList sets;
    for (const QString& column : kHeaderColumns)
        sets << column + QStringLiteral(" = ?");
    // Ten values for ten placeholders: the six header columns, the two Modified columns, then the
    // invoice and tenant of the WHERE clause.
    const QVariantList params =
        HeaderValues(header) + QVariantList{gUserID, db::NowText(), invoiceID, gTenantID};
    QString error;
    // Gone is kept apart from Failed so that a missing invoice gets a plain message instead of a
    // database error.
    switch (mdlAuditedWrite::WriteExisting(
        QStringLiteral("UPDATE tbl_TicketInvoice SET %1, ModifiedBy = ?, ModifiedDate = ? "
                       "WHERE InvoiceID = ? AND TenantID = ?")
            .arg(sets.join(QStringLiteral(", "))),
        params, {kTable, QStringLiteral("UPDATE"), invoiceID, invoiceID, QStringLiteral("Updated ticket invoice")},
        &error)) {
    case mdlAuditedWrite::Outcome::Written:
        return true;
    case mdlAuditedWrite::Outcome::Gone:
        message = QStringLiteral("Invoice not found");
        return false;
    case mdlAuditedWrite::Outcome::Failed:
        break;
    }
    message = kSaveError + error;
    return false;
}

bool InsertHeader(int& invoiceID, const TicketInvoiceHeader& header, QString& message)
{
    QString error;
    // Opened before the number is drawn, so that the number, the invoice and its audit row stand
    // or fall together.
    db::Transaction tx(gConn);
    const QString number =
        tx.Active() ? mdlTicketNumbers::GetNextTicketInvoiceNo(gTenantID, gBranchID, &error, header.documentDate)
                    : QString();
    // With no active transaction no number is drawn and `error` stays empty, so the connection's
    // last error supplies the text.
    if (number.isEmpty()) {
        message = kSaveError + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    const QStringList columns = QStringList{QStringLiteral("TenantID"), QStringLiteral("BranchID"),
                                            QStringLiteral("DocumentNo")}
                                + kHeaderColumns
                                + QStringList{QStringLiteral("Status"), QStringLiteral("CreatedBy"),
                                              QStringLiteral("CreatedDate")};
    // Must follow `columns` one for one: three leading values, the six of the header and three
    // closing ones, twelve in all, matched by twelve question marks.
    const QVariantList params = QVariantList{gTenantID, gBranchID, number} + HeaderValues(header)
                                + QVariantList{kDraft, gUserID, db::NowText()};
    const int id = mdlAuditedWrite::Insert(
        QStringLiteral("INSERT INTO tbl_TicketInvoice (%1) VALUES (%2)")
            .arg(columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        params, QStringLiteral("InvoiceID"),
        {kTable, QStringLiteral("INSERT"), 0, 0, QStringLiteral("Created ticket invoice ") + number}, &error);
    if (id <= 0 || !tx.Commit()) {
        message = kSaveError + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    // The caller's id is set only after the commit, so a failed save leaves it at 0 or less and a
    // retry is still treated as a new invoice.
    invoiceID = id;
    return true;
}

} // namespace

bool SaveTicketInvoiceHeader(int& invoiceID, const TicketInvoiceHeader& header, QString& message)
{
    message = HeaderRefusal(invoiceID, header);
    if (!message.isEmpty())
        return false;
    return invoiceID > 0 ? UpdateHeader(invoiceID, header, message) : InsertHeader(invoiceID, header, message);
}

bool RecalcTicketInvoiceTotals(int invoiceID, QString* error)
{
    return RecountTotals(invoiceID, nullptr, error).has_value();
}

std::optional<Currency> RecountTotals(int invoiceID, const Approval* approval, QString* error)
{
    // Parameters follow the statement's text: an invoice and tenant pair for each of the three
    // sums, the three approval values if given, then the pair of the WHERE clause. That makes 8
    // values without an approval and 11 with one.
    QVariantList params;
    for (int i = 0; i < 3; ++i)
        params << invoiceID << gTenantID;
    QString approved;
    if (approval) {
        approved = QStringLiteral(", Status = ?, ApprovedBy = ?, ApprovedAt = ?");
        params << approval->status << approval->userId << approval->at;
    }
    params << invoiceID << gTenantID;
    auto rs = gConn.Query(QStringLiteral("UPDATE tbl_TicketInvoice SET TotalCost = %1, TotalSelling = %2, TotalProfit = %3%4 "
                                         "WHERE InvoiceID = ? AND TenantID = ? RETURNING TotalSelling")
                              .arg(LiveLineSum(QStringLiteral("SupplierAmount")), LiveLineSum(QStringLiteral("SellingPrice")),
                                   LiveLineSum(QStringLiteral("Profit")), approved),
                          params, error);
    if (!rs)
        return std::nullopt;
    // No returned row means that no invoice matched; this gives a zero amount, while nullopt is
    // kept for a failed statement.
    return rs->Eof() ? Currency() : rs->Money(QStringLiteral("TotalSelling"));
}

QString LockForLineChange(int invoiceID, bool* failed)
{
    *failed = false;
    QString error;
    int changed = 0;
    // Setting Status to itself changes no data but makes the database lock the row until the
    // transaction ends. The status test sits in the same statement, so the status cannot change
    // between test and lock.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_TicketInvoice SET Status = Status WHERE InvoiceID = ? AND TenantID = ? "
                                      "AND Status IN (?, ?)"),
                       {invoiceID, gTenantID, kDraft, kSold}, &error, &changed)) {
        *failed = true;
        return error;
    }
    // No row matched: the invoice is missing or has another status, and the second read finds out
    // which.
    return changed > 0 ? QString() : LineChangeRefusal(invoiceID);
}

QString LineChangeRefusal(int invoiceID)
{
    const QVariant status = ExecScalar(
        QStringLiteral("SELECT Status FROM tbl_TicketInvoice WHERE InvoiceID = ? AND TenantID = ?"), {invoiceID, gTenantID});
    // Null stands both for a missing invoice and for one whose Status is null.
    if (status.isNull())
        return QStringLiteral("Invoice not found");
    const QString text = status.toString();
    if (text == kDraft || text == kSold)
        return {};
    return QStringLiteral("Lines can be changed only on a DRAFT or SOLD invoice");
}

bool RepostSoldInvoiceLedger(int invoiceID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT Status FROM tbl_TicketInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                          {invoiceID, gTenantID}, error);
    if (!rs)
        return false;
    // Only a SOLD invoice is posted again; for another status, or no such invoice, there is
    // nothing to do and that counts as success.
    if (rs->Eof() || rs->Text(QStringLiteral("Status")) != kSold)
        return true;
    QString message;
    if (mdlTicketPosting::PostTicketInvoice(invoiceID, message))
        return true;
    *error = message;
    return false;
}

} // namespace mdlTicketInvoice
