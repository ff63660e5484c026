/*
 * Composes the mail for one stored sales document from its row, its customer and its print data,
 * without sending anything. The wording follows the document type, and the amount is formatted
 * once for both subject and body.
 */
#include "sales/mdlSalesMail.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlSalesPrintData.h"
#include "sales/mdlSalesDocument.h"
#include <QDate>
#include <QLocale>

namespace mdlSalesMail {

// Gives no value when the read fails or the tenant has no such document.
std::optional<InvoiceMail> ComposeInvoiceMail(int invoiceId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT i.InvoiceNo, i.InvoiceType, i.Total, p.PartyName, p.Email FROM tbl_SalesInvoice i "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerID AND p.TenantID = i.TenantID "
                                         "WHERE i.InvoiceID = ? AND i.TenantID = ?"),
                          {invoiceId, gTenantID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    InvoiceMail mail;
    const QString number = rs->Text(QStringLiteral("InvoiceNo"));
    mail.kind = mdlSalesDocument::KindName(rs->Text(QStringLiteral("InvoiceType")));
    mail.number = number;
    const QString word = mail.kind.toLower();
    const QString total = rs->Money(QStringLiteral("Total")).Format();
    mail.name = rs->Text(QStringLiteral("PartyName"));
    mail.address = rs->Text(QStringLiteral("Email"));
    // Without an address the mail returns with kind, number and name but no subject or body, and
    // the print data is not built.
    if (mail.address.trimmed().isEmpty())
        return mail;
    // The due date is the one the printed document shows; when that is empty, today's date stands
    // in, written like 05-Mar-2024.
    QString dueDate = mdlSalesPrintData::BuildSalesInvoicePrintData(invoiceId).Value(QStringLiteral("DUE_DATE"));
    if (dueDate.isEmpty())
        dueDate = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    mail.subject = mail.kind + u' ' + number + QStringLiteral(" - ") + total;
    // The body is HTML, so stored texts are escaped; the subject is plain text and takes the
    // number as it is.
    mail.body = QStringLiteral("Dear ") + mail.name.toHtmlEscaped() + QStringLiteral(",<br><br>")
        + QStringLiteral("Please find your %1 details below:<br><br>").arg(word)
        + QStringLiteral("<b>%1 No:</b> ").arg(mail.kind)
        + number.toHtmlEscaped() + QStringLiteral("<br>") + QStringLiteral("<b>Total Amount:</b> ") + total
        + QStringLiteral("<br>") + QStringLiteral("<b>Due Date:</b> ") + dueDate.toHtmlEscaped()
        + QStringLiteral("<br><br>") + QStringLiteral("Thank you for your business.<br><br>Regards");
    return mail;
}

} // namespace mdlSalesMail
