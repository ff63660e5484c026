#pragma once
// A ticket invoice as its commit reads it, in one statement: the invoice with its customer
// and the agency's ticket heads, and its live lines with their supplier's and agent's names
// and heads, so the commissions and the ledger rows are worked out without a read a line.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlTicketPostingRead {

struct Line {
    int itemId = 0;
    QString storedType; // as stored, for the contents' counts
    QString itemType;   // TICKET when none is stored
    QString ticketNo;
    QString remarks;
    QString paxName;
    QString sector;
    int supplierId = 0;
    QString supplierName;
    int supplierHead = 0;
    int agentId = 0;
    bool agentIsTenants = false; // the agent is a party of the tenant
    QString agentName;
    int agentHead = 0;
    Currency agentPercent;
    Currency marketFare;
    Currency sellingPrice;
    Currency supplierAmount;
    Currency agentCommission;
    bool agentCommissionGiven = false; // typed (0 included); else the agent's rate applies
    int commissionRows = 0; // the line's rows in the commission register
};

struct Invoice {
    QString documentNo;
    QDate date; // the invoice's date, today when it has none
    int customerId = 0;
    QString customerName;
    int customerHead = 0;
    // The tenant's heads coded TKT_SALES, TKT_COST and TKT_AGENT_COMM; 0 while it has none.
    int salesHead = 0;
    int costHead = 0;
    int commissionHead = 0;
    QList<Line> lines; // by line number
};

// The invoice of the current tenant; nullopt with `error` filled when the read failed, and
// with `error` empty when there is no such invoice.
std::optional<Invoice> ReadInvoice(int invoiceID, QString* error);

} // namespace mdlTicketPostingRead
