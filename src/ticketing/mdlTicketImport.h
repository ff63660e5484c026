#pragma once
// The bulk ticket import: a ticket import file checked row by row against the tenant's
// parties and airlines, then its valid rows turned into one committed invoice per customer.
#include "core/base/WorkProgress.h"
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlTicketImport {

// A valid row, ready to become a ticket line.
struct TicketRow {
    int rowNo = 0;
    QString customer; // as the file names it
    int customerID = 0;
    QString ticketNo;
    int airlineID = 0;
    int supplierID = 0;
    int agentID = 0; // 0: none
    QString paxName;
    QString sector;
    QString issueDate;  // as written
    QString travelDate; // as written
    QString travelClass; // its first character
    QString pnr;
    Currency marketFare, tax, stdComm, serviceFee, discount;
    std::optional<Currency> agentComm; // none when the column is empty: the agent's rate
    QString amountProblem; // why an amount field cannot be read: the row is refused
};

// A row of the preview as shown.
struct PreviewRow {
    int rowNo = 0;
    bool valid = false;
    bool fieldsRead = false; // false when the line could not be cut into its columns
    QString customer, ticketNo, airline, supplier, paxName;
    Currency selling; // market fare + tax - STD commission + service fee - discount
    QString issue;    // "OK", or why the row cannot be imported
};

struct Preview {
    QString refusal; // the whole file refused, else empty
    bool opened = false; // the file was read (a refusal then replaces an earlier preview)
    QList<PreviewRow> rows;
    QList<TicketRow> valid;
    int errors = 0;
    // "Loaded <n> rows. Valid: <v>, Errors: <e>"
    QString StatusText() const;
};

// Reads and checks the file at `path`. Refused: "Select a CSV file first", "File not
// found: " + path, "CSV must have at least 12 columns. Use Save Template to get the
// format.", or the reason the file could not be read. Stopped part-way, it is refused with
// "Preview stopped. Click Preview / Validate to read the file again." and lists no rows.
Preview PreviewFile(const QString& path, const WorkProgress& progress = {});

struct ImportResult {
    QString refusal;        // nothing imported: the right is missing or nothing was queued
    int invoices = 0;       // invoices stored
    int tickets = 0;        // their lines
    QStringList failures;   // one text per customer whose invoice was not stored
    QList<TicketRow> left;  // the rows of those customers, and of those not reached, still to import
    int notReached = 0;     // tickets of the customers not reached when the import was stopped
    // "Bulk import complete!" (or "Bulk import stopped."), then the counts and the failures.
    QString SummaryText() const;
};

// One invoice per customer in the order of its first row, with one line per row, then
// committed (SOLD and posted). Each customer's invoice is one transaction: a header,
// line or commit that fails leaves nothing of it and keeps its rows in `left`. Needs
// TICKET_BULK_IMPORT (and the invoice rights of the saves). Stopped, the invoices stored
// so far stay; the customers not reached keep their rows in `left`.
ImportResult ImportTickets(const QList<TicketRow>& rows, const WorkProgress& progress = {});

} // namespace mdlTicketImport
