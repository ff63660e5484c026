#pragma once
// The profit and loss figures of a travel agency for a period, all read from the income and
// expense heads: the ticketing heads (sales, cost, agent commissions, airline memos) shown
// apart, the hotel, car and service lines of the invoices posted in the period split off
// the ticket line, and every other head as other income and operating expenses. One PrintData serves the printed
// statement (document type PL_STATEMENT) and the profit and loss screen, which reads the
// formatted totals and the plain numbers under the keys ending in "_N".
#include "core/db/Currency.h"
#include "print/mdlPrintEngine.h"
#include <QDate>
#include <QString>

namespace mdlTicketingPL {

using mdlPrintEngine::PrintData;

inline const QString kDocType = QStringLiteral("PL_STATEMENT");
// Ledger rows the ticket invoice posting writes.
inline const QString kTicketInvoiceRef = QStringLiteral("TICKET_INV");

// "TICKETING" in any case: ticket business alone, without the ledger's other income and
// operating expenses.
bool IsTicketingScope(const QString& scope);

// Every figure of the current tenant (all branches) whose ledger rows' entry dates lie from
// the first day through the whole last day. Empty when anything failed (`error` filled when given):
// a partly filled answer is never returned. Shows nothing and writes nothing of the books; the
// months kept for the statements are made where missing, as every statement makes them.
PrintData BuildTicketingPLPrintData(const QDate& fromDate, const QDate& toDate, const QString& scope,
                                    QString* error = nullptr);

// The number under a key ending in "_N"; 0 when missing.
Currency NumberOf(const PrintData& data, const QString& key);

} // namespace mdlTicketingPL
