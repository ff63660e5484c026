/*
 * Issues credit notes, either against the lines of an invoice or as a plain goodwill amount. Both
 * paths check input and rights first, then open a transaction, draw a number, insert the header
 * and close through Finish, which writes the audit row and posts to the ledger. The linked path
 * also claims the invoice row, values each selected line, returns goods to stock, adjusts the
 * commission and raises the invoice's paid amount. Commit is the last step of both, and a result
 * of 0 means that no note was issued.
 */
#include "mdlSalesCreditNote.h"
#include "mdlSalesCommission.h"
#include "mdlCreditNotePosting.h"
#include "mdlCreditedLines.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "receipts/mdlPaymentRecording.h"
#include "schema/mdlSalesRulesTables.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include <QDateTime>
#include <algorithm>
#include <QHash>

// A credit note under its add right pays the invoice it credits.
class mdlPaymentRecording::CreditNoteWriter {
public:
    // The value RaiseInvoicePaid takes as its first argument; CreateLinkedCreditNote is its user
    // here.
    static InvoicePayer Payer() { return {}; }
};

namespace mdlSalesCreditNote {

namespace {

const QString kTable = QStringLiteral("tbl_CreditNote");

// One selected item. ParseSelection fills only the line id and the quantity;
// CreateLinkedCreditNote adds the rest from the invoice line.
struct Credited {
    int invoiceLineId = 0;
    int productId = 0;
    Currency quantity;
    Currency unitPaid;
    // Tax included; `tax` below is the part of it that is tax, not an amount on top.
    Currency value;
    Currency tax;
};

using mdlCreditedLines::InvoiceLine;
using mdlCreditedLines::ReadLines;

// The share of what the invoice's issue of the product took out of stock that `quantity`
// of it carries, to the cent; goods credited back re-enter at it, so the average stays.
std::optional<Currency> IssueValue(int invoiceId, int productId, const Currency& quantity, QString* error)
{
    // OUT rows hold negative quantities and amounts, so both sums are negated to give positive
    // figures.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(-QuantityMoved), 0) AS Moved, "
                                         "COALESCE(SUM(-Amount), 0) AS Amount FROM tbl_StockLedger WHERE TenantID = ? "
                                         "AND ReferenceDocType = 'SALESINVOICE' AND ReferenceDocID = ? AND ProductID = ? "
                                         "AND TransactionType = 'OUT'"),
                          {gTenantID, invoiceId, productId}, error);
    if (!rs)
        return std::nullopt;
    const Currency moved = rs->Eof() ? Currency() : rs->Money(QStringLiteral("Moved"));
    // With nothing issued there is no cost to give back, and the division below would have a zero
    // divisor.
    if (moved <= Currency())
        return Currency();
    // If 10 units left stock at 250.00, crediting 4 gives 250 x 4 / 10 = 100.00. The quantity is
    // capped at what moved, so 12 asked of those 10 still gives 250.00 and no more.
    return rs->Money(QStringLiteral("Amount")).MulDiv(std::min(quantity, moved).Raw(), moved.Raw()).ToColumn2();
}

// The note's number from the tenant's series of its kind, of the year of its day.
QString NewNumber(const QString& series, const QDate& day, QString* error)
{
    // Both callers treat an empty number as a failure and insert no header.
    return mdlNumberSeries::GetNextNumber(series, 0, error, day);
}

// The values that differ between a linked and a goodwill note. Both callers fill it by position,
// so a member moved or inserted here changes what they store without any complaint where the types
// still fit.
struct Header {
    int branchId = 0;
    // A variant so that a goodwill note can store NULL; an int could only offer 0.
    QVariant invoiceId;
    int customerId = 0;
    // Tax included, so InsertHeader derives the subtotal as total less tax: 118.00 with 18.00 tax
    // stores 100.00.
    Currency total;
    Currency tax;
    bool goodwill = false;
    bool refunded = false;
    QDateTime issued; // the note's day, at the moment it was keyed
    QString reason;
    QString notes;
};

// Several facts are stored in two columns each (invoice, customer, date, total), and both must
// receive the same value. The used amounts start at 0, so the balance starts at the full total.
// ReasonCode takes the first 50 characters of the reason. The bound values follow the order of the
// question marks, which skip the literal status and the two zeros. An id of 0 or less is a failure
// to the callers.
int InsertHeader(const Header& h, const QString& number, QString* error)
{
    const QString now = db::NowText();
    const QVariant total = QVariant::fromValue(h.total);
    const QVariant tax = QVariant::fromValue(h.tax);
    const QVariant subTotal = QVariant::fromValue(h.total - h.tax);
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_CreditNote (TenantID, BranchID, CreditNoteNo, InvoiceID, OriginalInvoiceID, "
                       "CustomerID, CustomerPartyID, CreditDate, IssueDate, Status, SubTotal, TaxAmount, Total, Amount, "
                       "AmountUsed, UsedAmount, BalanceAmount, IsGoodwill, RefundedToStock, Reason, ReasonCode, "
                       "NotesDescription, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'ISSUED', ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, h.branchId, number, h.invoiceId, h.invoiceId, h.customerId, h.customerId,
         db::DateTimeText(h.issued), db::DateTimeText(h.issued), subTotal, tax, total, total, total,
         h.goodwill ? 1 : 0, h.refunded ? 1 : 0, h.reason, h.reason.left(50), h.notes, gUserID, now},
        QStringLiteral("CreditNoteID"), error));
}

// The audit row and the ledger pair of an issued note; false when either failed.
bool Finish(int creditNoteId, const QString& description, int errorsBefore, QString* error)
{
    if (!mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), kTable, QStringLiteral("INSERT"), 0,
                                    creditNoteId, description, error))
        return false;
    // Posting passes over a note without customer or heads; a failed statement is a failure.
    mdlCreditNotePosting::PostCreditNoteToGL(creditNoteId);
    // The caller takes `errorsBefore` ahead of its transaction, so a failed statement anywhere in
    // the issue makes this false, not just one in the posting.
    return gConn.ErrorCount() == errorsBefore;
}

// For failures: the text carries the routine's name and the database error. Returning 0 lets a
// caller report and leave in one statement.
int Fail(QString* message, const QString& routine, const QString& error)
{
    *message = routine + QStringLiteral(": ") + (error.isEmpty() ? gConn.LastError() : error);
    return 0;
}

// For input or a state that is not accepted: the user reads the plain text, with no routine name.
int Refuse(QString* message, const QString& text)
{
    *message = text;
    return 0;
}

// The items of a selection in order; nothing with `message` set when one is malformed.
std::optional<QList<Credited>> ParseSelection(const QString& selection, QString* message)
{
    QList<Credited> items;
    // The comma parts the items, so a quantity has to be written with a decimal point.
    for (const QString& item : selection.split(QLatin1Char(','))) {
        const QStringList parts = item.split(QLatin1Char('|'));
        // Empty pieces are passed over: "12|2,,15|1" gives two items. A selection with no usable
        // piece gives an empty list, which the caller refuses by its zero total.
        if (parts.size() < 2)
            continue;
        bool idOk = false;
        Credited credited;
        credited.invoiceLineId = parts.at(0).trimmed().toInt(&idOk);
        // One malformed item refuses the whole selection, so that a note is never issued for part
        // of what was asked.
        if (!idOk || !Currency::Parse(parts.at(1).trimmed(), credited.quantity)) {
            *message = QStringLiteral("CreateLinkedCreditNote: '%1' is not a line and quantity.").arg(item);
            return std::nullopt;
        }
        // Zero is let through; whether the selection comes to anything is decided later by its
        // total.
        if (credited.quantity < Currency()) {
            *message = QStringLiteral("A quantity to credit cannot be negative.");
            return std::nullopt;
        }
        items << credited;
    }
    return items;
}

} // namespace

void EnsureV557SalesSchema()
{
    // The schema is ensured before the seed, which adds a row for the current tenant.
    mdlSalesRulesTables::EnsureSalesRulesSchema();
    mdlSalesRulesTables::SeedCommissionConfig(gTenantID);
}

int FindCreditableInvoice(const QString& number, QString* message)
{
    QString error;
    // An invoice without a type counts as a tax invoice. Should a number occur twice, only the one
    // with the lowest id is looked at.
    auto rs = gConn.Query(QStringLiteral("SELECT InvoiceID, Status FROM tbl_SalesInvoice WHERE TenantID = ? "
                                         "AND InvoiceNo = ? AND UPPER(COALESCE(InvoiceType, 'TAX')) = 'TAX' "
                                         "ORDER BY InvoiceID"),
                          {gTenantID, number.trimmed()}, &error);
    if (!rs)
        return Refuse(message, QStringLiteral("Load error: ") + error);
    if (rs->Eof())
        return Refuse(message, QStringLiteral("Invoice not found."));
    // A missing status is refused too. CreateLinkedCreditNote checks status and type again,
    // because the invoice may change between the two calls.
    if (rs->Text(QStringLiteral("Status")).toUpper() != QLatin1String("POSTED"))
        return Refuse(message, QStringLiteral("Only a posted tax invoice can be credited."));
    return rs->Int(QStringLiteral("InvoiceID"));
}

// An empty optional means that the read failed; an empty list means that nothing is left to
// credit.
std::optional<QList<CreditableLine>> CreditableLines(int invoiceId, QString* error)
{
    const auto read = ReadLines(invoiceId, error);
    if (!read)
        return std::nullopt;
    QList<CreditableLine> lines;
    for (const InvoiceLine& line : *read)
        if (line.remaining > Currency())
            lines << CreditableLine{line.invoiceLineId, line.code, line.name, line.UnitPaid(), line.remaining,
                                    line.ValueOf(line.remaining)};
    return lines;
}

namespace {

// A chosen day gets the current time of day, so a note dated to another day still shows the time
// at which it was keyed.
QDateTime IssuedOn(const QDate& day)
{
    return day.isValid() ? QDateTime(day, QTime::currentTime()) : QDateTime::currentDateTime();
}

} // namespace

// Checks input, rights and selection before the transaction opens, so a request refused there
// locks nothing. Inside it the order matters: claim the invoice, read what is left on its lines,
// value the items, then write the header, the lines with their stock, the commission, the paid
// amount, the audit row and the ledger. The header comes before the lines because they and the
// stock movements carry its id.
int CreateLinkedCreditNote(int invoiceId, const QString& selection, const QString& reason, bool returnToStock,
                           QString* message, const QDate& day)
{
    message->clear();
    const QString routine = QStringLiteral("CreateLinkedCreditNote");
    if (invoiceId <= 0)
        return Refuse(message, QStringLiteral("Original invoice required."));
    if (selection.trimmed().isEmpty())
        return Refuse(message, QStringLiteral("No lines selected."));
    if (reason.trimmed().isEmpty())
        return Refuse(message, QStringLiteral("Reason required."));
    if (!mdlPermission::IsActionAllowed(QStringLiteral("CREDITNOTE_ADD")))
        return Refuse(message, mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("CREDITNOTE_ADD")));
    // Taking back a posted sale is the step of one who may post it, or the manager's to approve.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_POST"))
        && !mdlPermission::CheckRight(QStringLiteral("CREDITNOTE_APPROVE"),
                                      QStringLiteral("A credit note of an invoice you may not post (SALESINVOICE_POST)"),
                                      message))
        return 0;
    const auto items = ParseSelection(selection, message);
    if (!items)
        return 0;
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    QString error;
    // Claiming the invoice row makes a second issue against it wait for this one.
    int claimed = 0;
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET TenantID = TenantID WHERE InvoiceID = ? "
                                         "AND TenantID = ?"),
                          {invoiceId, gTenantID}, &error, &claimed))
        return Fail(message, routine, error);
    // `claimed` is 0 when the tenant has no such invoice. The read is then skipped, and an empty
    // result without an error ends as "not found" below.
    auto head = claimed == 1 ? gConn.Query(QStringLiteral("SELECT CustomerID, BranchID, Status, InvoiceType "
                                                         "FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                                           {invoiceId, gTenantID}, &error)
                             : std::nullopt;
    // Tested before `head`, so that a failed statement is not reported as a missing invoice.
    if (!error.isEmpty())
        return Fail(message, routine, error);
    if (!head || head->Eof())
        return Refuse(message, QStringLiteral("Original invoice not found."));
    if (head->Text(QStringLiteral("Status")).toUpper() != QLatin1String("POSTED")
        || head->Text(QStringLiteral("InvoiceType"), QStringLiteral("TAX")).toUpper() != QLatin1String("TAX"))
        return Refuse(message, QStringLiteral("Only a posted tax invoice can be credited."));
    // Must follow the claim, so that what is left on each line takes in a note this call had to
    // wait for.
    const auto read = ReadLines(invoiceId, &error);
    if (!read)
        return Fail(message, routine, error);
    // A working copy by line id, reduced as items are taken. With 5 left, items of 3 and 3 for one
    // line leave 2 after the first, and the second is refused.
    QHash<int, InvoiceLine> own;
    for (const InvoiceLine& line : *read)
        own.insert(line.invoiceLineId, line);
    QList<Credited> credited;
    Currency total, tax;
    for (Credited item : *items) {
        auto line = own.find(item.invoiceLineId);
        // An item whose line is not on this invoice is passed over without a message. If that
        // holds for all items, the zero total below refuses the note.
        if (line == own.end())
            continue;
        if (item.quantity > line->remaining)
            return Refuse(message, QStringLiteral("Invoice line %1 has only %2 left to credit.")
                                       .arg(item.invoiceLineId)
                                       .arg(line->remaining.ToString(2)));
        item.productId = line->productId;
        item.unitPaid = line->UnitPaid();
        // Value and tax are taken before the line's remaining quantity and credited value change,
        // so both calls see the line as it stood before this item.
        item.value = line->ValueOf(item.quantity);
        item.tax = line->TaxOf(item.quantity);
        // A second item of the same line goes on from where the first ended.
        line->remaining -= item.quantity;
        line->creditedValue += item.value;
        total += item.value;
        tax += item.tax;
        credited << item;
    }
    if (total <= Currency())
        return Refuse(message, QStringLiteral("Total is zero. Check selection."));
    const int branch = head->IsNull(QStringLiteral("BranchID")) ? gBranchID : head->Int(QStringLiteral("BranchID"));
    const QDateTime issued = IssuedOn(day);
    // Drawn only after the selection has passed its checks, so those refusals take no number from
    // the series.
    const QString number = NewNumber(kCreditNoteSeries, issued.date(), &error);
    const int id = number.isEmpty() ? 0
                                    : InsertHeader({branch, invoiceId, head->Int(QStringLiteral("CustomerID")), total,
                                                    tax, false, returnToStock, issued, reason.trimmed(),
                                                    QStringLiteral("Linked CN against invoice ID %1").arg(invoiceId)},
                                                   number, &error);
    if (id <= 0)
        return Fail(message, routine, error);
    int lineNumber = 0;
    for (const Credited& item : credited) {
        // LineAmount is stored beside UnitPrice and not derived from it. If 3 units were paid
        // 10.00, a unit price of four decimals can only be 3.3333, and 3 times that is 9.9999.
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_CreditNoteLine (CreditNoteID, LineNumber, InvoiceLineID, "
                                          "ProductID, Quantity, UnitPrice, LineAmount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {id, ++lineNumber, item.invoiceLineId, item.productId, QVariant::fromValue(item.quantity),
                            QVariant::fromValue(item.unitPaid), QVariant::fromValue(item.value)},
                           &error))
            return Fail(message, routine, error);
        // Stock takes back whole units only. A credited 0.4 rounds to 0 and moves no goods, though
        // its note line stays.
        const Currency whole = item.quantity.Round(0);
        if (!returnToStock || whole <= Currency())
            continue;
        // Valued on the rounded quantity, so that the cost matches the units that really go back.
        const std::optional<Currency> value = IssueValue(invoiceId, item.productId, whole, &error);
        if (!value)
            return Fail(message, routine, error);
        if (!mdlInventory::ReturnToStock(item.productId, whole, *value, mdlCreditNotePosting::kCreditNoteStockRef, id,
                                         number, branch, QStringLiteral("Credit Note ") + number))
            return Fail(message, routine, QStringLiteral("the stock could not be returned."));
    }
    // What the note credits is no longer owed on the invoice, as on the customer's head, nor earned.
    int touched = 0;
    if (!mdlSalesCommission::FollowCredit(invoiceId, number, &error))
        return Fail(message, routine, error);
    // Exactly one invoice row must have been raised. The chain reaches the ledger posting only
    // after that, and the commit only when every step before it has succeeded.
    if (!mdlPaymentRecording::RaiseInvoicePaid(mdlPaymentRecording::CreditNoteWriter::Payer(), invoiceId, total,
                                               &touched, &error)
        || touched != 1
        || !Finish(id, QStringLiteral("Credit Note issued: ") + number, errorsBefore, &error) || !tx.Commit())
        return Fail(message, routine, error);
    return id;
}

// Has no invoice, lines or stock behind it, so the manager's approval is needed whatever other
// rights the user has. The note is the header, the audit row and the ledger posting.
int CreateGoodwillCreditNote(int customerId, const Currency& amount, const QString& reason, QString* message,
                             const QDate& day)
{
    message->clear();
    const QString routine = QStringLiteral("CreateGoodwillCreditNote");
    if (customerId <= 0)
        return Refuse(message, QStringLiteral("Customer required."));
    if (amount <= Currency())
        return Refuse(message, QStringLiteral("Amount must be positive."));
    if (reason.trimmed().isEmpty())
        return Refuse(message, QStringLiteral("Reason required."));
    if (!mdlPermission::IsActionAllowed(QStringLiteral("CREDITNOTE_ADD")))
        return Refuse(message, mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("CREDITNOTE_ADD")));
    // Money given with no goods back is the manager's to approve.
    if (!mdlPermission::CheckRight(QStringLiteral("CREDITNOTE_APPROVE"), QStringLiteral("A goodwill credit note"), message))
        return 0;
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    QString error;
    // COUNT returns one row even for an unknown customer, so the value is read without an end
    // test. An empty result means that the transaction or the query failed.
    auto party = tx.Active() ? gConn.Query(QStringLiteral("SELECT COUNT(*) AS n FROM tbl_Party WHERE PartyID = ? "
                                                          "AND TenantID = ?"),
                                           {customerId, gTenantID}, &error)
                             : std::nullopt;
    if (!party)
        return Fail(message, routine, error);
    if (party->Int(QStringLiteral("n")) == 0)
        return Refuse(message, QStringLiteral("Customer required."));
    const QDateTime issued = IssuedOn(day);
    const QString number = NewNumber(kGoodwillSeries, issued.date(), &error);
    const int id = number.isEmpty() ? 0
                                    : InsertHeader({gBranchID, QVariant(), customerId, amount.Round(4), {}, true, false,
                                                    issued, reason.trimmed(), QStringLiteral("Goodwill credit memo")},
                                                   number, &error);
    if (id <= 0 || !Finish(id, QStringLiteral("Goodwill CN issued: ") + number, errorsBefore, &error) || !tx.Commit())
        return Fail(message, routine, error);
    return id;
}

QString CreditNoteNumber(int creditNoteId)
{
    // The tenant condition keeps an id of another tenant from returning a number.
    return ExecScalar(QStringLiteral("SELECT CreditNoteNo FROM tbl_CreditNote WHERE CreditNoteID = ? AND TenantID = ?"),
                      {creditNoteId, gTenantID})
        .toString();
}

} // namespace mdlSalesCreditNote
