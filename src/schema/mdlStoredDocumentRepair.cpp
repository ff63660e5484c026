/*
 * Compares the version a database comes from with the schema of each repair, runs those it
 * predates, and collects a line of text for each that changed rows. Most of the work is handed to
 * other modules that return a count; the two invoice repairs are done here, each building an SQL
 * amount and passing it to one shared update of tbl_SalesInvoice. Those two add to the stored paid
 * amount, so running either twice would count its credits or cheques twice, and the version test
 * is what keeps them to one run.
 */
#include "mdlStoredDocumentRepair.h"
#include "mdlAgentHeads.h"
#include "mdlAssetCashHeads.h"
#include "mdlCommissionDays.h"
#include "mdlOnAccountMethod.h"
#include "mdlOpeningHeads.h"
#include "mdlPaymentAlertWords.h"
#include "mdlProfitLossWords.h"
#include "mdlStoredTicketNumbers.h"
#include "mdlTaxPayableHeads.h"
#include "mdlUntypedCommissions.h"
#include "core/base/VersionOrder.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlPaymentState.h"
#include "services/mdlSeriesPrefix.h"

namespace mdlStoredDocumentRepair {

namespace {

// A note is linked to a sales invoice when its lines credit that invoice's lines: the ticket
// refunds that share the table name a ticket invoice in the same column and have no lines.
const QString kCredits = QStringLiteral(
    "(SELECT COALESCE(SUM(COALESCE(c.Total, c.Amount, 0)), 0) FROM tbl_CreditNote c "
    "WHERE c.InvoiceID = tbl_SalesInvoice.InvoiceID AND c.TenantID = tbl_SalesInvoice.TenantID "
    "AND EXISTS (SELECT 1 FROM tbl_CreditNoteLine l JOIN tbl_SalesInvoiceLine il ON il.InvoiceLineID = l.InvoiceLineID "
    "WHERE l.CreditNoteID = c.CreditNoteID AND il.InvoiceID = c.InvoiceID))");

// A received cheque whose return went back to the customer's head (its return rows are in
// the ledger) and that was taken against the invoice, or by a receipt that names it.
const QString kBounced = QStringLiteral(
    "(SELECT COALESCE(SUM(q.Amount), 0) FROM tbl_Cheque q WHERE q.TenantID = tbl_SalesInvoice.TenantID "
    "AND UPPER(q.ChequeType) = 'RECEIVABLE' AND EXISTS (SELECT 1 FROM tbl_Ledger g WHERE g.TenantID = q.TenantID "
    "AND g.RefType = 'CHQ_RETURN' AND g.RefID = q.ChequeID) "
    "AND ((UPPER(q.SourceType) = 'SALES_INVOICE' AND q.SourceID = tbl_SalesInvoice.InvoiceID) "
    "OR (UPPER(q.SourceType) = 'RECEIPT' AND EXISTS (SELECT 1 FROM tbl_Receipt r WHERE r.ReceiptID = q.SourceID "
    "AND r.TenantID = q.TenantID AND r.ReferenceType = 'SALES_INVOICE' AND r.ReferenceID = tbl_SalesInvoice.InvoiceID))))");

// Stops at the first column that is not there. The invoice repairs ask this before their update,
// because a statement naming a missing column would fail as a whole.
bool HasColumns(const QList<std::pair<const char*, QStringList>>& tables)
{
    for (const auto& [table, columns] : tables)
        for (const QString& column : columns)
            if (!db::ColumnExists(QString::fromLatin1(table), column))
                return false;
    return true;
}

// Adds `change` (an SQL amount of the invoice's row) to the paid amount of every sales
// invoice it is not 0 for: both paid columns, the balance of the stored total and the
// payment state move together, as a receipt moves them.
int MoveInvoicesPaid(const QString& change)
{
    // `change` is pasted in as SQL and worked out for each invoice row. With a total of 1000, 400
    // paid and linked credits of 150, paid becomes 550 and the balance 450. AmountPaid is read
    // first and PaidAmount only where it is NULL, so both columns end up equal on the rows
    // touched.
    const QString paid = QStringLiteral("(COALESCE(AmountPaid, PaidAmount, 0) + %1)").arg(change);
    int changed = 0;
    // In standard SQL the expressions after SET read the row as it was before the update, so the
    // change enters both paid columns once although AmountPaid is set first. Both amounts come out
    // as 0 when nothing matches, and the WHERE then leaves that invoice untouched.
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_SalesInvoice SET AmountPaid = %1, PaidAmount = %1, BalanceAmount = COALESCE(Total, 0) - %1, "
                       "PaymentStatus = %2 WHERE %3 <> 0")
            .arg(paid, mdlPaymentState::StatusCase(paid, QStringLiteral("COALESCE(Total, 0)")), change),
        {}, nullptr, &changed);
    // -1 keeps a failed statement apart from 0, which means that no invoice matched.
    return ok ? changed : -1;
}

} // namespace

int RepairCreditedInvoices()
{
    if (!HasColumns({{"tbl_SalesInvoice", {"AmountPaid", "PaidAmount", "PaymentStatus"}},
                     {"tbl_SalesInvoiceLine", {"InvoiceLineID"}},
                     {"tbl_CreditNote", {"InvoiceID", "Total"}},
                     {"tbl_CreditNoteLine", {"InvoiceLineID"}}}))
        return 0;
    // The credits go in as a positive change: a credit counts like money paid, so the balance
    // falls by it.
    return MoveInvoicesPaid(kCredits);
}

int RepairBouncedChequeInvoices()
{
    if (!HasColumns({{"tbl_SalesInvoice", {"AmountPaid", "PaidAmount", "PaymentStatus"}},
                     {"tbl_Cheque", {"ChequeType", "SourceType", "SourceID"}},
                     {"tbl_Ledger", {"RefType", "RefID"}},
                     {"tbl_Receipt", {"ReferenceType", "ReferenceID"}}}))
        return 0;
    // The minus applies to the whole bracketed sum. An invoice of 1000 fully paid, 300 of it by a
    // cheque that bounced, goes to 700 paid and a balance of 300.
    return MoveInvoicesPaid(QStringLiteral("-") + kBounced);
}

// The version tests are independent, so the older the database, the more of them apply. A line is
// added only for a count above 0; neither 0 nor -1 adds one.
QStringList RepairStoredDocuments(const QString& fromVersion)
{
    QStringList done;
    // Leaves before every step, the tax head renaming that has no version test included.
    if (fromVersion.isEmpty())
        return done;
    // The comparison is below 0 when `fromVersion` is the earlier one: a database from 5.24.21
    // gets this repair, one from 5.24.22 does not.
    if (CompareVersions(fromVersion, kDistinctSeriesSchema) < 0) {
        QStringList separated;
        QString error;
        if (!mdlSeriesPrefix::SeparateSharedPrefixes(&separated, &error))
            done << QStringLiteral("Number series could not be separated: ") + error;
        // Reached after success and failure alike, so lines already put in the list are reported
        // beside the error.
        done << separated;
    }
    if (CompareVersions(fromVersion, kAgentPayablesSchema) < 0)
        if (const int heads = mdlAgentHeads::MoveAgentHeadsToPayables(); heads > 0)
            done << QStringLiteral("%1 agent head(s) were moved to \"PARTY PAYABLE\": the commission owed to agents "
                                   "is a liability")
                        .arg(heads);
    // Shares its version with the heads moved above but is counted apart, so either can report
    // without the other.
    if (CompareVersions(fromVersion, kAgentPayablesSchema) < 0)
        if (const int commissions = mdlCommissionDays::DateCommissionsByTheirInvoices(); commissions > 0)
            done << QStringLiteral("%1 agent commission(s) are dated on their invoice's day").arg(commissions);
    if (CompareVersions(fromVersion, kTypedCommissionSchema) < 0)
        if (const int lines = mdlUntypedCommissions::LeaveUntypedCommissionsToTheAgentsRate(); lines > 0)
            done << QStringLiteral("%1 ticket line(s) with no agent commission typed take the agent's rate").arg(lines);
    if (CompareVersions(fromVersion, kAgentCommissionWordsSchema) < 0)
        if (const int templates = mdlProfitLossWords::NameAgentCommissions(); templates > 0)
            done << QStringLiteral("%1 Profit & Loss template(s) call the commission owed \"Agent Commissions\"")
                        .arg(templates);
    if (CompareVersions(fromVersion, kKeptTicketNumbersSchema) < 0)
        if (const int lines = mdlStoredTicketNumbers::KeepTicketNumbersAsCompared(); lines > 0)
            done << QStringLiteral("%1 ticket line(s) keep their ticket number without blanks or dashes").arg(lines);
    if (CompareVersions(fromVersion, kPaymentAlertWordsSchema) < 0)
        if (const int templates = mdlPaymentAlertWords::TellWhatHappened(); templates > 0)
            done << QStringLiteral("%1 portal payment alert(s) tell a receipt made at once apart from a payment "
                                   "awaiting verification")
                        .arg(templates);
    if (CompareVersions(fromVersion, kOneCashHeadSchema) < 0)
        if (const int heads = mdlAssetCashHeads::NameAssetCashHeadsApart(); heads > 0)
            done << QStringLiteral("%1 cash head(s) of fixed assets are named \"%2\", apart from the tenant's own "
                                   "Cash in Hand")
                        .arg(heads)
                        .arg(mdlAssetCashHeads::kApartName);
    if (CompareVersions(fromVersion, kOnAccountSchema) < 0)
        if (const int tenants = mdlOnAccountMethod::GiveOnAccountMethods(); tenants > 0)
            done << QStringLiteral("%1 tenant(s) were given the \"On Account\" payment method").arg(tenants);
    if (CompareVersions(fromVersion, kOneOpeningHeadSchema) < 0)
        if (const int tenants = mdlOpeningHeads::BringOpeningHeadsTogether(); tenants > 0)
            done << QStringLiteral("%1 tenant(s) had their \"OPENING BALANCE\" head brought together with "
                                   "\"Opening Balance Equity\"")
                        .arg(tenants);
    // Once named apart no two heads are left to name: each upgrade may ask.
    if (const int heads = mdlTaxPayableHeads::NameTaxPayableHeadsApart(); heads > 0)
        done << QStringLiteral("%1 earlier tax payable head(s) are named \"%2\", apart from \"Tax Payable - Sales\"")
                    .arg(heads)
                    .arg(mdlTaxPayableHeads::kApartName);
    // Everything below is skipped for a database from 5.24.16 or later, so a repair with a later
    // schema has to stand above this return.
    if (CompareVersions(fromVersion, kCreditedInvoicesSchema) >= 0)
        return done;
    if (const int invoices = RepairCreditedInvoices(); invoices > 0)
        done << QStringLiteral("%1 sales invoice(s) credited by linked credit notes now owe their total less those "
                               "credits")
                    .arg(invoices);
    // Builds on the paid amount the credits left. With a total of 1000, 600 paid, credits of 100
    // and a bounced cheque of 200, paid goes to 700, then 500.
    if (const int invoices = RepairBouncedChequeInvoices(); invoices > 0)
        done << QStringLiteral("%1 sales invoice(s) paid by received cheques that bounced are owed those cheques again")
                    .arg(invoices);
    return done;
}

} // namespace mdlStoredDocumentRepair
