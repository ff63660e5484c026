#pragma once
// The one-line narrations of the ticket engine's ledger rows: document tag and number,
// the other party, what was sold, paid or charged, and " | Amt " with the amount.
// Optional pieces appear only when their text is not blank; the builders read nothing.
#include "core/db/Currency.h"
#include <QList>
#include <QString>

namespace mdlTicketNarration {

QString NarrateTicketSale(const QString& documentNo, const QString& customerName, int ticketCount,
                          const QString& contents, Currency amount);
QString NarrateTicketCost(const QString& documentNo, const QString& supplierName, const QString& lineLabel,
                          Currency amount);
QString NarrateAgentCommission(const QString& documentNo, const QString& agentName, const QString& lineLabel,
                               Currency amount);
QString NarrateSupplierPayment(const QString& paymentNo, const QString& supplierName, int itemCount,
                               const QString& methodName, Currency amount);
QString NarrateSupplierPaymentTickets(const QString& paymentNo, const QString& supplierName,
                                      const QString& ticketList, const QString& methodName, Currency amount);
QString NarrateTicketRefund(const QString& refundReference, const QString& customerName, const QString& invoiceNo,
                            int paxCount, Currency amount);
QString NarrateTicketADM(const QString& memoType, const QString& memoNo, const QString& airlineName,
                         const QString& ticketNo, const QString& reason, Currency amount);
QString NarrateTicketSettlement(const QString& settlementReference, const QString& customerName,
                                const QString& invoiceNo, const QString& methodName, Currency amount);

// The invoice's live lines in short: the air-ticket count, and "2 TKT + 1 HTL" followed
// by up to three of its sectors ("AAA-BBB/BBB-AAA"). A count or text that cannot be
// read stays 0 or empty.
void DescribeInvoiceContents(int invoiceID, int& ticketCount, QString& contents);
// The same of lines in hand: each line's type as stored and its sector.
struct ContentLine {
    QString storedType;
    QString sector;
};
void DescribeContents(const QList<ContentLine>& lines, int& ticketCount, QString& contents);

// The first five tickets of a supplier payment ("176-1, INV-2 +2 more"); empty when it
// has no lines.
QString DescribeSupplierPaymentTickets(int paymentID);

} // namespace mdlTicketNarration
