/*
 * Saves, approves and reads back sales documents, which share one invoice table whatever their
 * type. A save first runs the checks that need no transaction on a copy of the document, then in
 * one transaction settles the number, writes the header, replaces the lines, renews reservations
 * and logs overrides and the audit row. Work goes through the shared connection gConn, whose error
 * and lost-connection counters tell the save about failures that no return value brought. Refusals
 * are shown where they arise, so callers get only 0, false or an id.
 */
#include "sales/mdlSales.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductHints.h"
#include "inventory/mdlStockReservation.h"
#include "receipts/mdlPaymentRecording.h"
#include "mdlOwnSalesman.h"
#include "mdlSalesPolicy.h"
#include "services/mdlAuditLog.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlNumbering.h"
#include "services/mdlPermission.h"

namespace mdlSales {

namespace {

using mdlSalesDocument::SalesDocument;
using mdlSalesDocument::SalesLine;

const QString kInvoiceTable = QStringLiteral("tbl_SalesInvoice");

// Shows the reason and returns 0, which serves both as "no id" and, converted, as false in the
// functions that return bool.
int Refuse(const QString& message)
{
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    return 0;
}

QVariant Money(const Currency& amount)
{
    return QVariant::fromValue(amount);
}

// An invalid date is stored as NULL, so an open due date does not become a made-up day.
QVariant DateOnly(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

// "product|quantity|price|net" per line for the pricing policies; free lines are not checked.
QStringList PolicyLines(const SalesDocument& doc)
{
    // The net prices take the invoice discount into account, so they are worked out over all lines
    // at once and matched to them by position.
    const QList<Currency> nets = mdlSalesDocument::NetUnitPrices(doc.lines, doc.totals.invoiceDiscount);
    QStringList texts;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const SalesLine& line = doc.lines.at(i);
        // A free line still adds an empty text, so that a text's position stays the position of
        // its line.
        texts << (line.IsFree() ? QString()
                                : QStringLiteral("%1|%2|%3|%4")
                                      .arg(line.productId)
                                      .arg(line.quantity.ToString(), line.price.ToString(), nets.at(i).ToString()));
    }
    return texts;
}

// The number the document is stored under; empty after a refusal or failure (shown).
QString NumberFor(const SalesDocument& doc, bool manual, QString* error)
{
    const QString typed = doc.typedNumber.trimmed();
    // With automatic numbering only a new document draws a number. An existing one gets an empty
    // text, which UpdateHeader turns into NULL to keep the number it has.
    if (!manual)
        return doc.invoiceId ? QString() : mdlNumberSeries::GetNextNumber(kSeries, 0, error, doc.invoiceDate);
    // The document's own row is left out, so saving it again under its own number is no clash. For
    // a new document the id is 0.
    auto used = gConn.Query(QStringLiteral("SELECT COUNT(*) AS n FROM tbl_SalesInvoice WHERE TenantID = ? "
                                           "AND InvoiceNo = ? AND InvoiceID <> ?"),
                            {gTenantID, typed, doc.invoiceId}, error);
    // Empty with `error` filled means the read failed; empty with `error` blank means the user has
    // already been told. The caller relies on this difference to show one message, not two.
    if (!used)
        return {};
    if (used->Int(QStringLiteral("n")) > 0) {
        Refuse(QStringLiteral("Invoice number %1 is already used.").arg(typed));
        return {};
    }
    return typed;
}

bool UpdateHeader(const SalesDocument& doc, const QString& number, QString* error)
{
    // Rewrites the header only while it is still a draft. The balance is the new total less what
    // is already paid: a total of 1,000 with 200 paid leaves 800.
    const auto& t = doc.totals;
    int touched = 0;
    if (!gConn.Execute(
            QStringLiteral("UPDATE tbl_SalesInvoice SET CustomerID = ?, SalesmanID = ?, PONumber = ?, InvoiceDate = ?, "
                           "DueDate = ?, SubTotal = ?, DiscountAmount = ?, TaxableAmount = ?, TaxAmount = ?, "
                           "RoundOff = 0, Total = ?, GrandTotal = ?, BalanceAmount = ? - COALESCE(AmountPaid, 0), "
                           "ServiceCharge = ?, InvoiceDiscount = ?, Notes = ?, ModifiedBy = ?, ModifiedDate = ?, "
                           "InvoiceNo = COALESCE(?, InvoiceNo), InvoiceNumber = COALESCE(?, InvoiceNo) "
                           "WHERE InvoiceID = ? AND TenantID = ? AND Status = ?"),
            {doc.customerId, doc.salesmanId, doc.poNumber, DateOnly(doc.invoiceDate), DateOnly(doc.dueDate),
             Money(t.subTotal), Money(t.discount), Money(t.subTotal - t.discount), Money(t.tax), Money(t.total),
             Money(t.total), Money(t.total), Money(t.Charges()), Money(t.invoiceDiscount + t.redeemed), doc.notes, gUserID,
             db::NowText(), number.isEmpty() ? QVariant() : QVariant(number),
             number.isEmpty() ? QVariant() : QVariant(number), doc.invoiceId, gTenantID, kDraft},
            error, &touched))
        return false;
    // No row touched means the status is no longer draft, or the invoice is not the tenant's.
    // `error` stays empty because the message is shown here.
    if (touched != 1) {
        Refuse(QStringLiteral("Cannot modify posted/voided invoice"));
        return false;
    }
    return true;
}

QString InsertedType(const SalesDocument& doc)
{
    // A document without a type is a tax invoice. WriteSalesDocument calls this again for the
    // reservations, so both steps work with the same type.
    return doc.invoiceType.isEmpty() ? mdlSalesDocument::kTax : doc.invoiceType.toUpper();
}

int InsertHeader(const SalesDocument& doc, const QString& number, QString* error)
{
    // A new header starts as an unpaid draft: both paid columns are 0 and the balance is the full
    // total. The number goes into InvoiceNo and InvoiceNumber alike.
    const auto& t = doc.totals;
    const QString type = InsertedType(doc);
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceNumber, InvoiceType, "
                       "CustomerID, SalesmanID, PONumber, SalesOrderID, InvoiceDate, DueDate, Status, SubTotal, "
                       "DiscountAmount, TaxableAmount, TaxAmount, RoundOff, Total, GrandTotal, AmountPaid, PaidAmount, "
                       "BalanceAmount, PaymentStatus, ServiceCharge, InvoiceDiscount, Notes, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, 'UNPAID', ?, ?, ?, ?, ?)"),
        {gTenantID, gBranchID, number, number, type, doc.customerId, doc.salesmanId, doc.poNumber,
         DateOnly(doc.invoiceDate), DateOnly(doc.dueDate), kDraft, Money(t.subTotal), Money(t.discount),
         Money(t.subTotal - t.discount), Money(t.tax), Money(t.total), Money(t.total), Money(t.total),
         Money(t.Charges()), Money(t.invoiceDiscount), doc.notes, gUserID, db::NowText()},
        QStringLiteral("InvoiceID"), error));
}

// Every line in one statement, which goes with the save's next one.
bool WriteLines(int invoiceId, const QList<SalesLine>& lines, QString* error)
{
    // A VALUES list without rows is not valid SQL, so an empty list ends here as a success.
    if (lines.isEmpty())
        return true;
    QVariantList params;
    // Lines are numbered from 1 in list order at each save, so a removed line leaves no gap.
    int lineNumber = 0;
    for (const SalesLine& line : lines)
        params << invoiceId << ++lineNumber << line.productId << Money(line.quantity) << Money(line.price)
               << Money(line.discountPercent) << Money(line.discountAmount) << Money(line.taxRate)
               << Money(line.taxAmount) << Money(line.lineTotal) << Money(line.lineTotal) << QStringLiteral("")
               << (line.salesmanId > 0 ? QVariant(line.salesmanId) : QVariant())
               << (line.uomCode.isEmpty() ? QVariant() : QVariant(line.uomCode))
               << (line.variantId > 0 ? QVariant(line.variantId) : QVariant())
               << (line.serialNumber.isEmpty() ? QVariant() : QVariant(line.serialNumber)) << (line.IsFree() ? 1 : 0);
    // Each line brings 17 values in the order of the column list, so three lines bind 51; a new
    // column needs its value in the loop above and this count raised. The statement is deferred,
    // so true here does not yet mean the rows are in: a later failure shows in the connection's
    // error count, which the save compares before it commits.
    return gConn.ExecuteDeferred(
        QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, LineNumber, ProductID, Quantity, UnitPrice, "
                       "DiscountPercent, DiscountAmount, TaxRate, TaxAmount, LineAmount, LineTotal, Narration, "
                       "SalesmanID, UOMCode, VariantID, SerialNumber, IsFreeIssue) VALUES %1")
            .arg(db::ValueRows(lines.size(), 17)),
        params, error);
}

// A quotation or sales order holds one reservation per sold line, made anew at each save.
bool Reserve(int invoiceId, const QString& storedType, const QList<SalesLine>& lines)
{
    // A type without a reservation reference holds no stock, so nothing is released or reserved
    // for it.
    const QString ref = mdlSalesDocument::ReservationRef(storedType);
    if (ref.isEmpty())
        return true;
    // The old reservations go first; otherwise a second save would hold the quantities twice, 5
    // units becoming 10.
    if (!mdlStockReservation::ReleaseStockReservations(ref, invoiceId))
        return false;
    for (const SalesLine& line : lines) {
        // Free lines, lines without a product and quantities of zero or less reserve nothing.
        if (line.IsFree() || line.productId <= 0 || line.quantity <= Currency())
            continue;
        // One line that cannot be reserved fails the save, and the rollback there covers the
        // reservations made before it.
        if (mdlStockReservation::ReserveStock(line.productId, gBranchID, line.quantity, ref, invoiceId) <= 0)
            return false;
    }
    return true;
}

QString StoredType(int invoiceId, QString* error)
{
    // A row whose type is null reads as a tax invoice, so an empty result means that the read
    // failed or the tenant has no such document.
    auto rs = gConn.Query(QStringLiteral("SELECT InvoiceType FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                          {invoiceId, gTenantID}, error);
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("InvoiceType"), mdlSalesDocument::kTax) : QString();
}

// What the checks before the save read: the tenant's sales policy and every line's product.
struct SaveFacts {
    bool manual = false; // numbers are typed
    bool customerMandatory = false;
    bool salesmanMandatory = false;
    // Also false when the document names no salesman, so it counts only beside a salesman id other
    // than 0.
    bool salesmanFound = false;
    QString salesmanName;
    // Staying with an inactive salesman is allowed, so that an older document can still be edited
    // after he has left.
    bool salesmanActive = true; // or the one the document holds already
    // Ids of the products that have variants, for the check that such a line names one.
    QSet<int> withVariants;
    // Stock and cost by product id, handed to the pricing policies so that they can work from this
    // read.
    QHash<int, mdlSellingPolicy::LineFacts> policy;
};

// In one read: the numbering mode, the policy row and the salesman (with the one the document holds) beside each of
// the lines' products of the tenant (whether it has variants to pick from, its stock and cost for the pricing policies).
std::optional<SaveFacts> ReadSaveFacts(const SalesDocument& doc, QString* error)
{
    // Each product is asked for once, however many lines carry it; two rows for it would tell
    // nothing more.
    QList<int> ids;
    for (const SalesLine& line : doc.lines)
        if (line.productId > 0 && !ids.contains(line.productId))
            ids << line.productId;
    // One call after the other: each appends its values in the order its text holds them.
    QVariantList params;
    // These values come first because the columns stand before the joins in the statement.
    QString columns = mdlProductHints::VariantCountColumn(QStringLiteral("p.ProductID"), &params);
    columns += QStringLiteral(" AS Variants, ") + mdlSellingPolicy::LineFactsColumns();
    // In the order of the joins: tenant and series for the numbering mode, tenant for the policy,
    // salesman and tenant, invoice and tenant, then the tenant for the products. The product ids
    // and the values of the stock join follow.
    params << gTenantID << QStringLiteral("INVOICE_NO") << gTenantID << doc.salesmanId << gTenantID << doc.invoiceId
           << gTenantID << gTenantID;
    for (int id : ids)
        params << id;
    const QString stock = mdlSellingPolicy::LineFactsJoin(gBranchID, ids, &params);
    // Starting from a one-row subselect, the left joins return the policy and the salesman even
    // when no product matches. With no ids the condition is 1 = 0, since an empty IN list is not
    // valid SQL.
    auto rs = gConn.Query(
        QStringLiteral("SELECT num.Mode, pol.CustomerMandatory, pol.SalesmanMandatory, sm.PartyID AS SalesmanID, "
                       "sm.PartyName AS SalesmanName, COALESCE(sm.IsActive, 1) AS SalesmanActive, "
                       "si.SalesmanID AS StoredSalesmanID, p.ProductID, %1 "
                       "FROM (SELECT 1 AS One) one LEFT JOIN (%2) num ON 1 = 1 LEFT JOIN (%3) pol ON 1 = 1 "
                       "LEFT JOIN tbl_Party sm ON sm.PartyID = ? AND sm.TenantID = ? "
                       "LEFT JOIN tbl_SalesInvoice si ON si.InvoiceID = ? AND si.TenantID = ? "
                       "LEFT JOIN tbl_Product p ON p.TenantID = ? AND %4 %5")
            .arg(columns, mdlNumbering::NumberingModeSql(),
                 mdlSalesPolicy::PolicyRowSql(QStringLiteral("CustomerMandatory, SalesmanMandatory")),
                 ids.isEmpty() ? QStringLiteral("1 = 0")
                               : QStringLiteral("p.ProductID IN (%1)").arg(db::ValueMarks(ids.size())),
                 stock),
        params, error);
    if (!rs)
        return std::nullopt;
    SaveFacts facts;
    // Numbering, policy and salesman repeat on each product's row, so setting them again changes
    // nothing; only the product facts add up from row to row.
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext()) {
        facts.manual = mdlNumbering::ModeOf(r.Value(QStringLiteral("Mode"))) == QLatin1String("MANUAL");
        facts.customerMandatory = mdlSalesPolicy::FlagOf(r.Value(QStringLiteral("CustomerMandatory")));
        facts.salesmanMandatory = mdlSalesPolicy::FlagOf(r.Value(QStringLiteral("SalesmanMandatory")));
        facts.salesmanFound = !r.IsNull(QStringLiteral("SalesmanID"));
        facts.salesmanName = r.Text(QStringLiteral("SalesmanName"));
        // The stored salesman counts as active only for an existing document and only while the
        // choice is unchanged. Switching to another inactive salesman gives false.
        facts.salesmanActive = r.Int(QStringLiteral("SalesmanActive")) != 0
            || (doc.invoiceId && r.Int(QStringLiteral("StoredSalesmanID")) == doc.salesmanId);
        // The row then carries only the facts of the document: there were no ids, or none of them
        // is a product of the tenant.
        if (r.IsNull(QStringLiteral("ProductID")))
            continue;
        const int id = r.Int(QStringLiteral("ProductID"));
        if (r.Int(QStringLiteral("Variants")) > 0)
            facts.withVariants.insert(id);
        facts.policy.insert(id, mdlSellingPolicy::LineFactsOf(r));
    }
    return facts;
}

// The checks that need no transaction, the salesman put where the user may not choose one; true to go on.
bool Admissible(SalesDocument* held, const mdlSellingPolicy::OverridePrompt& prompt, bool* manual,
                mdlSellingPolicy::Decision* decision)
{
    QString error;
    // This runs before the facts are read because it may fill in or replace the header's salesman,
    // and the checks below must judge the one that will be stored.
    const mdlOwnSalesman::Held own = mdlOwnSalesman::HoldToOwn(held, &error);
    if (!own.ok)
        return Refuse(error);
    const SalesDocument& doc = *held;
    const std::optional<SaveFacts> facts = ReadSaveFacts(doc, &error);
    // The comma shows the message and then yields false.
    if (!facts)
        return MsgBox(QStringLiteral("SaveSalesInvoice Error: ") + error), false;
    *manual = facts->manual;
    if (facts->customerMandatory && doc.customerId == 0)
        return Refuse(QStringLiteral("Customer is required (policy: mandatory)."));
    // A user without a staff party cannot cure this by choosing a salesman, so the text also says
    // who can link one.
    if (facts->salesmanMandatory && doc.salesmanId == 0)
        return Refuse(QStringLiteral("Salesman is required (policy: mandatory).")
                      + (own.unlinked ? QLatin1Char(' ') + mdlOwnSalesman::UnlinkedText() : QString()));
    // The lookup is bound to the tenant, so a party of another tenant counts as not found.
    if (doc.salesmanId != 0 && !facts->salesmanFound)
        return Refuse(QStringLiteral("Salesman not found"));
    if (doc.salesmanId != 0 && !facts->salesmanActive)
        return Refuse(QStringLiteral("Salesman %1 is inactive. Choose an active salesman for this document.")
                          .arg(facts->salesmanName));
    if (doc.lines.isEmpty())
        return Refuse(QStringLiteral("Add at least one line item"));
    const QString right = doc.invoiceId ? QStringLiteral("SALESINVOICE_EDIT") : QStringLiteral("SALESINVOICE_ADD");
    if (!mdlPermission::IsActionAllowed(right))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), right));
    // Checks the lines as a whole, with the products that have variants, and gives the text of the
    // first thing wrong or an empty one.
    if (const QString problem = mdlSalesDocument::LinesProblem(doc.lines, facts->withVariants); !problem.isEmpty())
        return Refuse(problem);
    // The customer first, then every line's product and salesman, in one read.
    QList<db::RowId> rows;
    // The position in this list later tells which kind of row was refused, so the order of
    // customer, products and salesmen must stay.
    if (doc.customerId != 0)
        rows << db::RowId{db::TenantRow::Party, doc.customerId};
    for (const SalesLine& line : doc.lines)
        rows << db::RowId{db::TenantRow::Product, line.productId};
    // With a customer and three lines this is 4: position 0 is the customer, 1 to 3 are products,
    // and from 4 on they are the lines' salesmen.
    const qsizetype salesmenFrom = rows.size();
    // A line's own salesman is a party of the tenant too.
    for (const SalesLine& line : doc.lines)
        if (line.salesmanId > 0)
            rows << db::RowId{db::TenantRow::Party, line.salesmanId};
    int refusedAt = -1;
    // When `error` is filled the read itself failed, so the refusal is shown as it came and the
    // position is not consulted. Otherwise a refused customer or salesman gets its own text and a
    // product keeps the general one.
    if (const QString refusal = db::ForeignRowRefusal(rows, &error, &refusedAt); !refusal.isEmpty())
        return Refuse(!error.isEmpty()                          ? refusal
                      : doc.customerId != 0 && refusedAt == 0   ? QStringLiteral("Customer not found")
                      : refusedAt >= salesmenFrom               ? QStringLiteral("Salesman not found")
                                                                : refusal);
    *decision =
        mdlSellingPolicy::ValidateAndPromptIfNeeded(PolicyLines(doc), gBranchID, prompt, facts->policy);
    // Stops without a message of its own; the policy step has dealt with the user through the
    // prompt.
    if (!decision->mayProceed)
        return false;
    const QString typed = doc.typedNumber.trimmed();
    // AUTO, in upper or lower case, counts as no number at all, so under manual numbering it is
    // refused like a blank.
    if (*manual && (typed.isEmpty() || typed.toUpper() == QLatin1String("AUTO")))
        return Refuse(QStringLiteral("INVOICE_NO requires a manual number (numbering is set to MANUAL)."));
    if (doc.customerId == 0)
        return Refuse(QStringLiteral("Customer is required"));
    return true;
}

} // namespace

namespace {

// The save itself; 0 after telling why it failed.
int WriteSalesDocument(const SalesDocument& typed, const mdlSellingPolicy::OverridePrompt& prompt)
{
    bool manual = false;
    mdlSellingPolicy::Decision decision;
    // Admissible may change the salesman, so it works on a copy and the caller's document stays as
    // typed.
    SalesDocument doc = typed;
    // The user may be asked for an override in here, so it comes before the transaction, which
    // would otherwise stay open while he answers.
    if (!Admissible(&doc, prompt, &manual, &decision))
        return 0;
    QString error;
    // Taken before the transaction opens, so that any error counted from here on stops the commit,
    // even one whose step reported success.
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    if (!tx.Active())
        return MsgBox(QStringLiteral("SaveSalesInvoice Error: ") + gConn.LastError()), 0;
    const QString number = NumberFor(doc, manual, &error);
    // An empty number is in order only for an existing document under automatic numbering, which
    // keeps its own. In the other cases a filled `error` still has to be shown, while a blank one
    // means NumberFor has told the user.
    if (number.isEmpty() && (manual || !doc.invoiceId))
        return error.isEmpty() ? 0 : (MsgBox(QStringLiteral("SaveSalesInvoice Error: ") + error), 0);
    int id = doc.invoiceId;
    if (id) {
        // The header comes before the lines because its draft condition guards them: a posted
        // invoice is turned away before any line is deleted.
        if (!UpdateHeader(doc, number, &error))
            return error.isEmpty() ? 0 : (MsgBox(QStringLiteral("SaveSalesInvoice Error: ") + error), 0);
    } else {
        id = InsertHeader(doc, number, &error);
    }
    // A new document's type is the one just written; an existing one keeps its stored type.
    const QString storedType = !id                ? QString()
                             : doc.invoiceId == 0 ? InsertedType(doc)
                                                  : StoredType(id, &error);
    // Each step runs only if the one before it succeeded. The old lines are deleted before the new
    // are written, and a new document has none to delete. Overrides and the audit row come last,
    // since they need the id, and belong to the same transaction, so they are kept or undone with
    // the document.
    const bool written = id > 0 && !storedType.isEmpty()
        && (!doc.invoiceId
            || gConn.Execute(QStringLiteral("DELETE FROM tbl_SalesInvoiceLine WHERE ") + kTenantLines, {id, gTenantID},
                             &error))
        && WriteLines(id, doc.lines, &error) && Reserve(id, storedType, doc.lines)
        && mdlSellingPolicy::LogPolicyOverrides(decision, kDocKind, id)
        && mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), kInvoiceTable,
                                      doc.invoiceId ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"),
                                      doc.invoiceId, id,
                                      doc.invoiceId ? QStringLiteral("Invoice Updated")
                                                    : QStringLiteral("Invoice Created: ") + number,
                                      &error);
    // The error count catches what the return values miss, such as the deferred lines, and is
    // compared before the commit is tried. The commit stands last because it may fail too, and its
    // failure is told like the others.
    if (!written || gConn.ErrorCount() != errorsBefore || !tx.Commit()) {
        tx.Rollback();
        // Steps such as the reservations do not fill `error`, so the connection's last error is
        // shown in its place.
        MsgBox(QStringLiteral("SaveSalesInvoice Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return 0;
    }
    return id;
}

} // namespace

int SaveSalesDocument(const SalesDocument& doc, const mdlSellingPolicy::OverridePrompt& prompt)
{
    // A save the database went away from tells that alone: what its failed reads made of
    // themselves (a policy refused, a number not drawn) is not so.
    const int lostBefore = gConn.LostCount();
    // Messages raised during the save are held back, so they can still be dropped once its outcome
    // is known.
    MsgBoxHold told;
    const int id = WriteSalesDocument(doc, prompt);
    // Both conditions are needed: a refusal on a working connection keeps its own message, and a
    // save that returned an id is reported as saved even if the count moved.
    if (id == 0 && gConn.LostCount() != lostBefore) {
        told.Drop();
        MsgBox(db::DatabaseUnreachableText());
    }
    return id;
}

bool ApproveSalesDocument(int invoiceId)
{
    QString error;
    const QString type = StoredType(invoiceId, &error);
    // A failed read ends here too and gives the same message as a missing document.
    if (type.isEmpty())
        return Refuse(QStringLiteral("Invoice not found"));
    if (!mdlSalesDocument::IsApprovalType(type))
        return Refuse(QStringLiteral("Only quotations and sales orders are approved; invoices are posted."));
    // Quotations and sales orders are approved under separate rights. The type test above leaves
    // only these two, so whatever is not a quotation is a sales order.
    const QString right = type.toUpper() == mdlSalesDocument::kQuotation ? QStringLiteral("QUOTATION_APPROVE")
                                                                         : QStringLiteral("SALESORDER_APPROVE");
    if (!mdlPermission::IsActionAllowed(right))
        return Refuse(mdlPermission::RefusedWithRight(QStringLiteral("No permission to approve"), right));
    int touched = 0;
    // The draft condition sits in the UPDATE itself, so of two users approving at the same moment
    // only one touches the row and the other is refused below.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET Status = ? WHERE InvoiceID = ? AND TenantID = ? "
                                      "AND Status = ?"),
                       {kApproved, invoiceId, gTenantID, kDraft}, &error, &touched)) {
        MsgBox(QStringLiteral("Approve Error: ") + error);
        return false;
    }
    if (touched != 1)
        return Refuse(QStringLiteral("Invoice already posted or voided"));
    return true;
}

std::optional<StoredDocument> ReadDocument(int invoiceId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT InvoiceNo, InvoiceType, Status, Total, "
                                         "COALESCE(AmountPaid, PaidAmount, 0) AS Paid, BalanceAmount, PaymentStatus "
                                         "FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ?"),
                          {invoiceId, gTenantID});
    // A failed read and an unknown id both give nothing, so the caller cannot tell them apart.
    if (!rs || rs->Eof())
        return std::nullopt;
    // The paid amount is AmountPaid, or PaidAmount where that is null, or 0 where both are. The
    // balance is the stored one and is not worked out again from total and paid.
    return StoredDocument{rs->Text(QStringLiteral("InvoiceNo")),
                          rs->Text(QStringLiteral("InvoiceType"), mdlSalesDocument::kTax),
                          rs->Text(QStringLiteral("Status")),
                          rs->Money(QStringLiteral("Total")),
                          rs->Money(QStringLiteral("Paid")),
                          rs->Money(QStringLiteral("BalanceAmount")),
                          rs->Text(QStringLiteral("PaymentStatus"))};
}

mdlComboData::Source Salesmen()
{
    // Only active staff parties of the current tenant are offered. An inactive salesman still held
    // by a document is therefore not in this list, although a save accepts him unchanged.
    return {QStringLiteral("tbl_Party"),
            QStringLiteral("PartyID"),
            QStringLiteral("PartyName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1}, {QStringLiteral("IsStaff"), 1}}};
}

} // namespace mdlSales
