/*
 * Checks a ticket import file and later stores its valid rows as one invoice per customer.
 * PreviewFile works in two passes: the first cuts each line into fields and runs the checks that
 * need no names, the second fills in the ids once the wanted names have been looked up together.
 * ImportTickets takes rows that already carry ids, groups them by customer id and saves each group
 * as header, lines and commit within one transaction. A group that fails or is not reached is
 * handed back, so the same rows can be passed in again.
 */
#include "mdlTicketImport.h"
#include "core/db/mdlDB.h"
#include "mdlTicketColumns.h"
#include "mdlTicketCommit.h"
#include "mdlTicketImportFile.h"
#include "mdlTicketImportNames.h"
#include "mdlTicketInvoice.h"
#include "mdlTicketItem.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace mdlTicketImport {

namespace {

using Fields = decltype(mdlTicketImportFile::SplitLine::fields);

// Tab is the one character below 0x20 that is accepted. The fields are checked as cut from the
// line, so columns that are not stored as text are covered too.
bool HasControlCharacters(const Fields& fields)
{
    for (const QStringView field : fields)
        for (const QChar c : field)
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                return true;
    return false;
}

// Fields past the last column may only be empty ones a spreadsheet left behind.
bool HasExtraData(const Fields& fields)
{
    for (qsizetype i = mdlTicketImportFile::kColumns; i < fields.size(); ++i)
        if (!fields.at(i).isEmpty())
            return true;
    return false;
}

// Later checks overwrite earlier ones, so dates outrank amounts and amounts outrank the table. A
// row without a customer and with a market fare of 0 reports the fare; if its travel date is
// unreadable as well, the date is reported instead.
QString FieldProblem(const TicketRow& row)
{
    QString problem;
    const std::pair<bool, const char*> checks[] = {
        {row.customer.isEmpty(), "No customer"},   {row.ticketNo.isEmpty(), "No ticket number"},
        {row.airlineID < 0, "No airline"},         {row.supplierID < 0, "No supplier"},
        {row.paxName.isEmpty(), "No passenger"},   {row.marketFare <= Currency(), "Market fare must be > 0"}};
    for (const auto& [failed, text] : checks)
        if (failed)
            problem = QString::fromLatin1(text); // the last failing check is the one reported
    // An unreadable market fare was read as zero and has just failed the fare check, so the real
    // reason has to replace that message here.
    if (!row.amountProblem.isEmpty())
        problem = row.amountProblem;
    const std::pair<const QString&, const char*> dates[] = {{row.issueDate, "Issue date"},
                                                            {row.travelDate, "Travel date"}};
    // A blank date is no problem: LineFields gives the issue date the current time and leaves the
    // travel date null.
    for (const auto& [written, what] : dates)
        if (!written.trimmed().isEmpty() && !mdlTicketImportFile::ParseCsvDate(written).isValid())
            problem = QStringLiteral("%1 \"%2\" is not a date: write dd/mm/yyyy or yyyy-mm-dd, from %3 on")
                          .arg(QLatin1String(what), written.trimmed().left(40))
                          .arg(mdlTicketImportFile::kFirstYear);
    return problem;
}

// Each column's text as the row before gave it: a run of rows repeating a customer, an airline,
// a date or a class keeps one copy of it, not one for each row.
class RowTexts {
public:
    // The field is only a view into the file's text, so a copy is made when it differs from the
    // column's last one. Otherwise the returned string shares the stored data. One object has to
    // serve the whole file for this to save anything, and the column must be below kColumns.
    QString Text(qsizetype column, QStringView field)
    {
        QString& last = m_last[column];
        if (last != field)
            last = field.toString();
        return last;
    }

private:
    QString m_last[mdlTicketImportFile::kColumns];
};

// Reads one row of at least 12 fields; airlineID and supplierID carry -1 for an empty name.
TicketRow ReadImportRow(int rowNo, const Fields& f, RowTexts& texts)
{
    QString amountProblem;
    // A column the row does not have counts as zero. An unreadable amount also yields zero, but
    // leaves its reason behind, and that reason makes FieldProblem refuse the row. Only the first
    // reason is kept: with both tax and discount unreadable, the tax is reported.
    const auto amount = [&](int column) {
        QString reason;
        const std::optional<Currency> read = column < f.size() ? mdlTicketImportFile::ParseCsvAmount(f.at(column), &reason)
                                                               : std::optional<Currency>(Currency());
        if (!read && amountProblem.isEmpty())
            amountProblem = reason == Currency::OutOfRangeText() ? QStringLiteral("Amount too large") : reason;
        return read.value_or(Currency());
    };
    // For the airline and supplier, 0 means a name was given and awaits its lookup. Their names
    // and the agent's have no place in TicketRow, so PreviewFile takes columns 2, 3 and 4 itself.
    TicketRow row{.rowNo = rowNo, .customer = texts.Text(0, f.at(0)), .ticketNo = texts.Text(1, f.at(1)),
                  .airlineID = f.at(2).isEmpty() ? -1 : 0, .supplierID = f.at(3).isEmpty() ? -1 : 0,
                  .paxName = texts.Text(5, f.at(5)), .sector = texts.Text(6, f.at(6)), .issueDate = texts.Text(7, f.at(7)),
                  .travelDate = texts.Text(8, f.at(8)), .travelClass = texts.Text(9, f.at(9).left(1)),
                  .pnr = texts.Text(10, f.at(10))};
    row.marketFare = amount(11);
    row.tax = amount(12);
    row.stdComm = amount(13);
    row.serviceFee = amount(14);
    // An empty cell leaves the commission unset, which differs from a written 0: LineFields passes
    // the first on as null and the second as an amount.
    if (f.size() > 15 && !f.at(15).trimmed().isEmpty())
        row.agentComm = amount(15);
    row.discount = amount(16);
    // Copied after the last call of amount, since each call may still set the reason.
    row.amountProblem = amountProblem;
    return row;
}

// The line's text columns a row fills, in the order they are checked.
const QStringList& TextColumns()
{
    // This order is shared with the sizes in FitsLine and the values in CheckImportRow; a column
    // added or moved here must change in both.
    static const QStringList columns{QStringLiteral("TicketNo"), QStringLiteral("PaxName"), QStringLiteral("Sector"),
                                     QStringLiteral("PNRNo")};
    return columns;
}

// Each row is measured against the widths read once; only a row too wide has its refusal made.
bool FitsLine(const TicketRow& row)
{
    // The widths are read on the first call and kept while the program runs. A width of 0 or less
    // sets no limit.
    static const QList<int> widths = mdlTicketColumns::Widths(QStringLiteral("tbl_TicketItem"), TextColumns());
    const qsizetype sizes[] = {row.ticketNo.size(), row.paxName.size(), row.sector.size(), row.pnr.size()};
    for (qsizetype i = 0; i < widths.size(); ++i)
        if (widths.at(i) > 0 && sizes[i] > widths.at(i))
            return false;
    return true;
}

// Why the row cannot be imported whatever its names stand for; empty when nothing stops it.
QString CheckImportRow(const TicketRow& row, const Fields& fields)
{
    // Each later check runs only while no problem has been found, so the first of the three groups
    // to fail gives the message.
    QString problem = FieldProblem(row);
    if (problem.isEmpty() && HasControlCharacters(fields))
        problem = QStringLiteral("Invalid characters");
    if (problem.isEmpty() && !FitsLine(row))
        problem = mdlTicketColumns::OverlongText(QStringLiteral("tbl_TicketItem"), TextColumns(),
                                                 {row.ticketNo, row.paxName, row.sector, row.pnr});
    return problem;
}

// A row whose fields passed their checks, waiting for the file's names to be looked up.
struct Awaiting {
    // An index stays right while the preview's list grows, where a pointer to the row could be
    // left dangling.
    qsizetype shown = 0; // its place among the preview's rows
    TicketRow row;
    QString agent;
};

// Fills the row's ids from the names looked up; the first name not found, else empty.
QString CheckNames(Awaiting& awaiting, const PreviewRow& shown, const mdlTicketImportNames::Lookups& lookups)
{
    using mdlTicketImportNames::Kind;
    TicketRow& row = awaiting.row;
    // An id of 0 or less counts as not found. The customer's name comes from the row itself, the
    // supplier's and airline's from the preview row.
    row.customerID = lookups.Id(Kind::Customer, row.customer);
    if (row.customerID <= 0)
        return QStringLiteral("Customer not found");
    row.supplierID = lookups.Id(Kind::Supplier, shown.supplier);
    if (row.supplierID <= 0)
        return QStringLiteral("Supplier not found");
    row.airlineID = lookups.Id(Kind::Airline, shown.airline);
    if (row.airlineID <= 0)
        return QStringLiteral("Airline not found");
    row.agentID = awaiting.agent.isEmpty() ? 0 : lookups.Id(Kind::Agent, awaiting.agent);
    return {};
}

// The dates are parsed again from their text. A row that came through the preview has dates that
// are either valid or blank, so an invalid result here stands for a blank cell.
QVariantMap LineFields(const TicketRow& row)
{
    const QDate issued = mdlTicketImportFile::ParseCsvDate(row.issueDate);
    const QDate travel = mdlTicketImportFile::ParseCsvDate(row.travelDate);
    // Wrapping the amount keeps it a Currency inside the map instead of turning it into text or a
    // floating-point number.
    const auto money = [](Currency amount) { return QVariant::fromValue(amount); };
    return {{QStringLiteral("StockType"), QStringLiteral("LCC")},
            {QStringLiteral("TicketNo"), row.ticketNo},
            {QStringLiteral("AirlineID"), row.airlineID},
            {QStringLiteral("SupplierPartyID"), row.supplierID},
            {QStringLiteral("AgentPartyID"), row.agentID},
            {QStringLiteral("Sector"), row.sector},
            {QStringLiteral("PaxName"), row.paxName},
            {QStringLiteral("PNRNo"), row.pnr},
            {QStringLiteral("TravelClass"), row.travelClass},
            {QStringLiteral("GDS"), QStringLiteral("BulkImport")},
            {QStringLiteral("IssueDate"), issued.isValid() ? db::DateText(issued) : db::NowText()},
            {QStringLiteral("TravelDate"), travel.isValid() ? QVariant(db::DateText(travel)) : QVariant()},
            {QStringLiteral("MarketFare"), money(row.marketFare)},
            {QStringLiteral("TaxAmount"), money(row.tax)},
            {QStringLiteral("STDCommissionAmt"), money(row.stdComm)},
            {QStringLiteral("ADMACMExp"), money(Currency())},
            {QStringLiteral("ServiceFeeAmt"), money(row.serviceFee)},
            {QStringLiteral("AgentCommission"), row.agentComm ? money(*row.agentComm) : QVariant()},
            {QStringLiteral("Discount"), money(row.discount)}};
}

// Header, lines and commit of one customer's invoice; the reason it failed, else empty.
QString SaveInvoice(const QList<TicketRow>& rows)
{
    // The list must not be empty and must hold rows of one customer, because the header is made
    // from the first row alone. ImportTickets creates a group only when it has a row to put in it.
    const TicketRow& first = rows.first();
    int invoiceID = 0;
    QString message;
    const mdlTicketInvoice::TicketInvoiceHeader header{
        .customerPartyID = first.customerID, .documentDate = QDate::currentDate(),
        .referenceNo = QStringLiteral("BULK_IMPORT"),
        .narration = QStringLiteral("Bulk imported on ")
                     + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))};
    if (!mdlTicketInvoice::SaveTicketInvoiceHeader(invoiceID, header, message))
        return QStringLiteral("Failed to create invoice for ") + first.customer + QStringLiteral(": ") + message;
    // The lines go in before the commit, which refuses an invoice without a live line. The first
    // failure ends the work, and undoing what was already saved is left to ImportTickets.
    for (const TicketRow& row : rows) {
        int itemID = 0;
        if (!mdlTicketItem::SaveTicketItem(itemID, invoiceID, LineFields(row), message))
            return QStringLiteral("Failed to add ticket %1 (row %2): %3").arg(row.ticketNo).arg(row.rowNo).arg(message);
    }
    if (!mdlTicketCommit::CommitTicketInvoice(invoiceID, message))
        return QStringLiteral("Failed to commit invoice for ") + first.customer + QStringLiteral(": ") + message;
    return {};
}

QString RowNumbers(const QList<TicketRow>& rows)
{
    QStringList numbers;
    for (const TicketRow& row : rows)
        numbers << QString::number(row.rowNo);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

// After a full preview the two counts add up to the rows: with 10 rows, 3 failing their field
// checks and 1 naming an unknown airline, it shows 6 valid and 4 errors.
QString Preview::StatusText() const
{
    return QStringLiteral("Loaded %1 rows. Valid: %2, Errors: %3").arg(rows.size()).arg(valid.size()).arg(errors);
}

Preview PreviewFile(const QString& path, const WorkProgress& progress)
{
    Preview preview;
    if (path.trimmed().isEmpty()) {
        preview.refusal = QStringLiteral("Select a CSV file first");
        return preview;
    }
    if (!QFileInfo(path).isFile()) {
        preview.refusal = QStringLiteral("File not found: ") + path;
        return preview;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        preview.refusal = QStringLiteral("Preview error: ") + file.errorString();
        return preview;
    }
    // The lines are views into this text, so it has to live until the last row has been read.
    const QString text = mdlTicketImportFile::DecodeText(file.readAll());
    const QList<QStringView> lines = mdlTicketImportFile::SplitLines(text);
    // Set before the column check, so a file that was read but has too few columns still replaces
    // an earlier preview, while the refusals above do not.
    preview.opened = true;
    // Only the number of columns in the first line is checked, not their headings; the fields are
    // taken by position.
    if (lines.isEmpty() || mdlTicketImportFile::SplitFields(lines.first()).fields.size() < mdlTicketImportFile::kRequiredColumns) {
        preview.refusal = QStringLiteral("CSV must have at least 12 columns. Use Save Template to get the format.");
        return preview;
    }
    // The rows are checked first and their names looked up together after the last.
    mdlTicketImportNames::Lookups lookups;
    QList<Awaiting> awaiting;
    awaiting.reserve(lines.size() - 1);
    RowTexts texts;
    preview.rows.reserve(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Asked at every 500th line. Stopping replaces the whole preview, so no part-checked rows
        // remain to be imported.
        if (progress && i % 500 == 0 && !progress(static_cast<int>(i), static_cast<int>(lines.size()))) {
            preview = {.refusal = QStringLiteral("Preview stopped. Click Preview / Validate to read the file again."),
                       .opened = true};
            return preview;
        }
        if (lines.at(i).trimmed().isEmpty())
            continue;
        PreviewRow shown{.rowNo = static_cast<int>(preview.rows.size()) + 1};
        const mdlTicketImportFile::SplitLine split = mdlTicketImportFile::SplitFields(lines.at(i));
        const Fields& f = split.fields;
        // Quotes are judged first, because the field count of a line with unbalanced quotes says
        // little.
        if (split.unbalanced)
            shown.issue = QStringLiteral("Unbalanced quotes");
        else if (f.size() < mdlTicketImportFile::kRequiredColumns)
            shown.issue = QStringLiteral("Too few columns");
        else if (HasExtraData(f))
            shown.issue = QStringLiteral("Too many columns");
        if (shown.issue.isEmpty()) {
            TicketRow row = ReadImportRow(shown.rowNo, f, texts);
            shown.fieldsRead = true;
            shown.customer = row.customer;
            shown.ticketNo = row.ticketNo;
            shown.airline = texts.Text(2, f.at(2));
            shown.supplier = texts.Text(3, f.at(3));
            shown.paxName = row.paxName;
            // For example, fare 500, tax 50, STD commission 20, service fee 10 and discount 5 give
            // 535. It is worked out before the checks, so a refused row shows it too, with
            // unreadable amounts as zero.
            shown.selling = row.marketFare + row.tax - row.stdComm + row.serviceFee - row.discount;
            shown.issue = CheckImportRow(row, f);
            if (shown.issue.isEmpty()) {
                using mdlTicketImportNames::Kind;
                const QString agent = texts.Text(4, f.at(4));
                lookups.Want(Kind::Customer, row.customer);
                lookups.Want(Kind::Supplier, shown.supplier);
                lookups.Want(Kind::Airline, shown.airline);
                if (!agent.isEmpty())
                    lookups.Want(Kind::Agent, agent);
                // The current size of the list is the index this row gets when it is appended
                // below, so nothing may be appended in between. The row is moved away here and
                // must not be read afterwards.
                awaiting.append({.shown = preview.rows.size(), .row = std::move(row), .agent = agent});
            }
        }
        if (!shown.issue.isEmpty())
            ++preview.errors;
        preview.rows.append(std::move(shown));
    }
    // Has to follow the last Want and come before CheckNames asks for the first id.
    lookups.LookUp();
    preview.valid.reserve(awaiting.size());
    for (Awaiting& row : awaiting) {
        PreviewRow& shown = preview.rows[row.shown];
        shown.issue = CheckNames(row, shown, lookups);
        // Validity is taken from the empty issue, so it must be set before the text becomes "OK".
        shown.valid = shown.issue.isEmpty();
        if (shown.valid) {
            shown.issue = QStringLiteral("OK");
            preview.valid.append(std::move(row.row));
        } else {
            ++preview.errors;
        }
    }
    return preview;
}

QString ImportResult::SummaryText() const
{
    const QString crLf = QStringLiteral("\r\n");
    // The heading depends on tickets left unreached, so a stop asked for after the last customer
    // still reads as complete.
    QString text = (notReached > 0 ? QStringLiteral("Bulk import stopped.") : QStringLiteral("Bulk import complete!")) + crLf
                   + crLf + QStringLiteral("Created %1 invoice(s) with %2 ticket(s).").arg(invoices).arg(tickets);
    if (!failures.isEmpty())
        text += crLf + crLf + QStringLiteral("Not imported:") + crLf + failures.join(crLf);
    if (notReached > 0)
        text += crLf + crLf
                + QStringLiteral("%1 ticket(s) were not reached. Click IMPORT NOW to import them.").arg(notReached);
    return text;
}

ImportResult ImportTickets(const QList<TicketRow>& rows, const WorkProgress& progress)
{
    ImportResult result;
    if (!mdlPermission::IsActionAllowed(QStringLiteral("TICKET_BULK_IMPORT"))) {
        result.refusal = mdlPermission::DeniedText(mdlPermission::Right::Add, QStringLiteral("TICKET_BULK_IMPORT"));
        return result;
    }
    if (rows.isEmpty()) {
        result.refusal = QStringLiteral("No valid rows to import.");
        return result;
    }
    // A QHash keeps no order, so this list remembers it. Grouping goes by id: two spellings that
    // resolve to the same customer share one invoice, and messages use the name in its first row.
    QList<int> customers; // in the order of each customer's first row
    QHash<int, QList<TicketRow>> byCustomer;
    for (const TicketRow& row : rows) {
        if (!byCustomer.contains(row.customerID))
            customers.append(row.customerID);
        byCustomer[row.customerID].append(row);
    }
    for (qsizetype i = 0; i < customers.size(); ++i) {
        const QList<TicketRow>& group = byCustomer.value(customers.at(i));
        db::Transaction tx(gConn);
        // Taken before the saves, so that a rise shows a failed statement even when SaveInvoice
        // reports success. In that case the commit is not attempted.
        const int errors = gConn.ErrorCount();
        QString failure = tx.Active() ? SaveInvoice(group) : gConn.LastError();
        // A statement the saves let pass (an audit row) still fails the invoice: it is stored whole or not at all.
        if (failure.isEmpty() && (gConn.ErrorCount() != errors || !tx.Commit()))
            failure = QStringLiteral("Failed to save invoice for ") + group.first().customer + QStringLiteral(": ")
                      + gConn.LastError();
        if (failure.isEmpty()) {
            ++result.invoices;
            result.tickets += static_cast<int>(group.size());
        } else {
            // The failure text has already been built, so a rollback cannot change the database
            // error it quotes.
            tx.Rollback();
            result.failures << failure + QStringLiteral(" - rows ") + RowNumbers(group) + QStringLiteral(" not imported");
            result.left << group;
        }
        // Asked between customers, so a stop does not split an invoice. With groups of 3, 2 and 4
        // rows, stopping after the first gives 6 tickets not reached; had the first failed as
        // well, 9 rows would be left to import.
        if (progress && !progress(static_cast<int>(i) + 1, static_cast<int>(customers.size()))) {
            for (qsizetype rest = i + 1; rest < customers.size(); ++rest) {
                const QList<TicketRow>& notReached = byCustomer.value(customers.at(rest));
                result.notReached += static_cast<int>(notReached.size());
                result.left << notReached;
            }
            break;
        }
    }
    return result;
}

} // namespace mdlTicketImport
