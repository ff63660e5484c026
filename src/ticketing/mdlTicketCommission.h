#pragma once
// Agent commissions of ticket lines in the commission register (tbl_Commission, source
// TICKET_ITEM and the line's id), and the ledger rows of their own (a reversal); the
// invoice's posting uses this module, never the other way round. Both calls run inside the caller's transaction and
// report the first failed statement, so the caller can roll its document back.
#include "mdlTicketPostingRead.h"
#include <QString>

namespace mdlTicketCommission {

// The agent commission expense head (TKT_AGENT_COMM), made when the tenant has none; 0 when
// it cannot be had. The invoice's posting charges each line's commission to it.
int CommissionHead();

// One PENDING commission per live agent line of the invoice whose commission is above 0.
// A line without a commission of its own whose agent has a percentage first takes the
// derived amount (of the market fare, else the selling price), and its profit follows;
// the caller recounts the invoice's totals. A PENDING commission follows the line; a
// PAID, CANCELLED or REVERSED one is left as it is.
// The lines are the invoice as read for its commit; a derived amount becomes theirs too.
bool RecordAgentCommissions(mdlTicketPostingRead::Invoice& invoice, QString* error);

// On a refund or void of the invoice (`newStatus` REFUNDED or VOIDED): PENDING
// commissions of its lines become CANCELLED, PAID ones REVERSED. A paid commission the
// invoice's TICKET_INV rows carry (the agent's line as posted) is undone by reversing
// those rows; only one they do not carry gets a COMM_REVERSE pair of its own, so the
// agent is debited once.
bool ReverseAgentCommissions(int invoiceID, const QString& newStatus, const QString& documentNo, QString* error);

} // namespace mdlTicketCommission
