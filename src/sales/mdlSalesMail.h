#pragma once
// The short e-mail that tells a customer the kind, number, total and due date of a stored sales
// document (any type), built from what is stored, never from the screen.
#include <QString>
#include <optional>

namespace mdlSalesMail {

struct InvoiceMail {
    QString address; // as stored, not trimmed
    QString name;
    QString kind;   // "Invoice", "Quotation", ... as the document's type names it
    QString number;
    QString subject;
    QString body; // HTML; the customer's name and the number escaped
};

// The tenant's document; nothing when it has none or it could not be read (`error` set then).
std::optional<InvoiceMail> ComposeInvoiceMail(int invoiceId, QString* error);

} // namespace mdlSalesMail
