#pragma once
// Numbers of ticket invoices (TICKET_INV, "INV-2026-00001") and supplier ticket payments
// (SUPP_PAY, "SP-2026-00001"): one counter per tenant, whatever the branch.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace mdlTicketNumbers {

enum class TicketSeries { Invoice, SupplierPayment };

// Hands out and consumes the tenant's next number of the series. A tenant without an
// active series gets a default one at its first draw, in the branch given, continuing
// after the highest counter the tenant's series of the type reached. Every series row of
// the tenant and type then holds the new counter. The draw is one atomic update and joins
// the caller's transaction. A series with the year numbers in the year of `day`, the date of
// the document numbered (today when none is given). On failure returns "" with `error`
// set; the caller then saves nothing.
QString DrawTicketNumber(db::Connection& conn, TicketSeries series, int tenantID, int branchID, QString* error,
                         const QDate& day = {});
QString GetNextTicketInvoiceNo(int tenantID, int branchID, QString* error = nullptr, const QDate& day = {});
QString GetNextSupplierPaymentNo(int tenantID, int branchID, QString* error = nullptr, const QDate& day = {});

// prefix, then (with the year) the four-digit year and "-", then the counter zero-filled
// to at least `padding` digits: INV-2026-00001, TI/042.
QString FormatTicketNumber(const QString& prefix, int counter, int padding, bool useYear, const QDate& today);

} // namespace mdlTicketNumbers
