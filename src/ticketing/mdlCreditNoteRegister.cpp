/*
 * Reads credit notes for display: the filtered list, a single selected note, and the history of
 * where a note was spent. Two kinds share tbl_CreditNote, those spent step by step and sales notes
 * set against their invoice at issue, and the SQL pieces here bring both to the same amount, used
 * and balance figures. Older and newer column pairs are merged by COALESCE, so callers see one
 * value for each. Nothing in it writes to the database.
 */
#include "mdlCreditNoteRegister.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlCreditNoteRegister {

namespace {

const QString kActive = QStringLiteral("ACTIVE");

// UsageText prints its dates through this, so an entry without a valid date shows the current day.
QDate DateOrToday(const QDate& date)
{
    return date.isValid() ? date : QDate::currentDate();
}

// A sales credit note of an invoice: set against it in full as it was issued, nothing left.
const QString kSetAgainstInvoice =
    QStringLiteral("UPPER(COALESCE(cn.Status, '')) = 'ISSUED' AND COALESCE(cn.InvoiceID, 0) > 0");

} // namespace

// Every writer fills BalanceAmount; a row the reconciliation has not reached yet still
// shows its amount less what was used.
QString BalanceSql()
{
    // The text works only in a query that names tbl_CreditNote "cn". A row with a NULL
    // BalanceAmount, Amount 500 and UsedAmount 120 gives 380; a stored balance wins over that sum,
    // and a sales note set against its invoice gives 0 whatever is stored.
    return QStringLiteral("(CASE WHEN %1 THEN 0 ELSE COALESCE(cn.BalanceAmount, COALESCE(cn.Amount, cn.Total, 0) "
                          "- COALESCE(cn.UsedAmount, cn.AmountUsed, 0)) END)")
        .arg(kSetAgainstInvoice);
}

QString CustomerSql()
{
    // ListCreditNotes spells this expression out in its customer filter and its join to tbl_Party,
    // so a change here has to be made there as well.
    return QStringLiteral("COALESCE(cn.CustomerPartyID, cn.CustomerID)");
}

QString IssueDateSql()
{
    // The list's date column and its sort order use the same fallback, written out there.
    return QStringLiteral("COALESCE(cn.IssueDate, cn.CreditDate)");
}

bool ListCreditNotes(const Filter& filter, QList<Row>* rows, QString* error)
{
    rows->clear();
    QString where = QStringLiteral("cn.TenantID = ?");
    // All placeholders of the query stand in the WHERE text, so the values follow the order in
    // which the conditions are added.
    QVariantList params{gTenantID};
    if (!filter.status.isEmpty() && filter.status != QLatin1String("ALL")) {
        where += QStringLiteral(" AND COALESCE(cn.Status, '') = ?");
        params << filter.status;
    }
    if (filter.customerID > 0) {
        where += QStringLiteral(" AND COALESCE(cn.CustomerPartyID, cn.CustomerID) = ?");
        params << filter.customerID;
    }
    // UsedAmount and BalanceAmount hang on the same sales note condition, so such a note of 300
    // shows 300 used and 0 left. The ticket invoice is joined only when it names this note in
    // turn; the sales invoice number is looked up only where that join found nothing. Undated
    // notes come last, and the id settles equal dates.
    auto rs = gConn.Query(
        QStringLiteral("SELECT cn.CreditNoteID, COALESCE(cn.CreditNoteNo, '') AS CreditNoteNo, "
                       "COALESCE(cn.IssueDate, cn.CreditDate) AS IssueDate, "
                       "COALESCE(cn.Amount, cn.Total, 0) AS Amount, CASE WHEN ")
            + kSetAgainstInvoice
            + QStringLiteral(" THEN COALESCE(cn.Amount, cn.Total, 0) ELSE COALESCE(cn.UsedAmount, cn.AmountUsed, 0) END "
                             "AS UsedAmount, ")
            + BalanceSql()
            + QStringLiteral(" AS BalanceAmount, COALESCE(cn.Status, '') AS Status, "
                             "COALESCE(cn.Reason, cn.ReasonCode, '') AS Reason, COALESCE(p.PartyName, '-') AS PartyName, "
                             "COALESCE(v.DocumentNo, si.InvoiceNo, '') AS OriginalInvoiceNo FROM tbl_CreditNote cn "
                             "LEFT JOIN tbl_Party p ON p.PartyID = COALESCE(cn.CustomerPartyID, cn.CustomerID) "
                             "AND p.TenantID = cn.TenantID "
                             "LEFT JOIN tbl_TicketInvoice v ON v.InvoiceID = cn.OriginalInvoiceID AND v.TenantID = cn.TenantID "
                             "AND v.CreditNoteID = cn.CreditNoteID "
                             // A sales credit note (ISSUED, never a ticket's) names the sales invoice it credits.
                             "LEFT JOIN tbl_SalesInvoice si ON si.InvoiceID = cn.InvoiceID AND si.TenantID = cn.TenantID "
                             "AND v.InvoiceID IS NULL AND UPPER(COALESCE(cn.Status, '')) = 'ISSUED' WHERE ")
            + where + QStringLiteral(" ORDER BY COALESCE(cn.IssueDate, cn.CreditDate) DESC NULLS LAST, cn.CreditNoteID DESC"),
        params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.creditNoteID = rs->Int(QStringLiteral("CreditNoteID")),
                      .creditNoteNo = rs->Text(QStringLiteral("CreditNoteNo")),
                      .issueDate = rs->Date(QStringLiteral("IssueDate")),
                      .customerName = rs->Text(QStringLiteral("PartyName")),
                      .originalInvoiceNo = rs->Text(QStringLiteral("OriginalInvoiceNo")),
                      .amount = rs->Money(QStringLiteral("Amount")),
                      .used = rs->Money(QStringLiteral("UsedAmount")),
                      .balance = rs->Money(QStringLiteral("BalanceAmount")),
                      .status = rs->Text(QStringLiteral("Status")),
                      .reason = rs->Text(QStringLiteral("Reason"))});
    return true;
}

// Only ACTIVE notes count: balances of 300 and 50 on ACTIVE notes and a leftover 0.01 on a USED
// one give 350.
Currency ActiveBalance(const QList<Row>& rows)
{
    Currency sum;
    for (const Row& row : rows)
        if (row.status.toUpper() == kActive)
            sum += row.balance;
    return sum;
}

bool Selected::Spendable() const
{
    // Both tests are needed: a USED note may keep a leftover of 0.01, and an ACTIVE one may have
    // nothing left.
    return status.toUpper() == kActive && balance > Currency();
}

std::optional<Selected> ReadCreditNote(int creditNoteID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(cn.CreditNoteNo, '') AS CreditNoteNo, ") + BalanceSql()
                              + QStringLiteral(" AS BalanceAmount, COALESCE(cn.Status, '') AS Status FROM tbl_CreditNote cn "
                                               "WHERE cn.CreditNoteID = ? AND cn.TenantID = ?"),
                          {creditNoteID, gTenantID});
    // A failed query, an unknown id and another tenant's note all give the same empty result.
    if (!rs || rs->Eof())
        return std::nullopt;
    return Selected{rs->Text(QStringLiteral("CreditNoteNo")), rs->Money(QStringLiteral("BalanceAmount")),
                    rs->Text(QStringLiteral("Status"))};
}

bool ListUsage(int creditNoteID, QList<Usage>* rows, QString* error)
{
    rows->clear();
    // The left join keeps an application whose ticket invoice is not found, with an empty number.
    // Oldest come first, undated ones before them, and UsageID keeps the order of equal dates
    // stable.
    auto rs = gConn.Query(QStringLiteral("SELECT u.AppliedDate, COALESCE(u.Amount, 0) AS Amount, "
                                         "COALESCE(v.DocumentNo, '') AS DocumentNo FROM tbl_CreditNoteUsage u "
                                         "LEFT JOIN tbl_TicketInvoice v ON v.InvoiceID = u.AppliedInvoiceID "
                                         "AND v.TenantID = u.TenantID WHERE u.CreditNoteID = ? AND u.TenantID = ? "
                                         "ORDER BY u.AppliedDate NULLS FIRST, u.UsageID"),
                          {creditNoteID, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Date(QStringLiteral("AppliedDate")), rs->Money(QStringLiteral("Amount")),
                      rs->Text(QStringLiteral("DocumentNo"))});
    return true;
}

QString UsageText(const QList<Usage>& rows)
{
    const QString crLf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Usage History for Credit Note:") + crLf + crLf;
    // The heading and its blank line are kept for a note never used, so the text is never empty.
    if (rows.isEmpty())
        return text + QStringLiteral("(No applications yet)");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Usage& row = rows.at(i);
        // The running number is filled in first; the second call then fills %2 to %4 together, so
        // a percent sign in an invoice number is not taken for a place to fill.
        text += QStringLiteral("%1. %2  Applied %3 to %4")
                    .arg(i + 1)
                    .arg(DateOrToday(row.appliedDate).toString(QStringLiteral("dd/MM/yyyy")), row.amount.Format(),
                         row.invoiceNo)
                + crLf;
    }
    return text;
}

} // namespace mdlCreditNoteRegister
