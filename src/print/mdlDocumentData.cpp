/*
 * Builds the print values of receipts and payments and holds the helpers that other document
 * builders share. A receipt or payment runs through BuildMoneyDocument, which takes its table,
 * column and key names from a MoneyDocument. It reads the header first, then the payment lines,
 * adds balance and words, and lets InKeyOrder pick and order the keys. The reads are limited to
 * gTenantID; the payment lines rely on the header read for that.
 */
#include "print/mdlDocumentData.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlAmountInWords.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlPrintValues.h"
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <optional>
#include "services/mdlLedgerDay.h"

namespace mdlDocumentData {

namespace {

using mdlPrintValues::Cell;

// The receipt and the payment differ only in their tables and names.
struct MoneyDocument {
    // Chooses the key list that InKeyOrder uses.
    const char* docType;
    const char* table;
    // Names the id column in the header table and also the column by which the detail rows point
    // to it.
    const char* idColumn;
    const char* numberColumn;
    const char* dateColumn;
    const char* detailTable;
    // Sorts the payment lines, so they print in the order of their ids.
    const char* detailIdColumn;
    // This and dateKey are placeholder names in the template, not columns.
    const char* numberKey;
    const char* dateKey;
    bool paysTicketInvoices; // a receipt may pay ticket invoices
};

constexpr MoneyDocument kReceiptDocument{"RECEIPT",         "tbl_Receipt",       "ReceiptID",
                                         "ReceiptNo",       "ReceiptDate",       "tbl_ReceiptDetail",
                                         "ReceiptDetailID", "RECEIPT_NO",        "RECEIPT_DATE",
                                         true};
constexpr MoneyDocument kPaymentDocument{"PAYMENT",         "tbl_Payment",       "PaymentID",
                                         "PaymentNo",       "PaymentDate",       "tbl_PaymentDetail",
                                         "PaymentDetailID", "PAYMENT_NO",        "PAYMENT_DATE",
                                         false};

// Ends inside its WHERE clause so that GetAccountBalanceAsOf can append a date limit. Debit less
// credit: 5000 and 3500 give 1500, and an account with more credits comes out negative.
const QString kAccountBalanceSql = QStringLiteral("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger "
                                                  "WHERE TenantID = ? AND AccountHeadID = ?");

// "0.00" without an account; a failed read is told and prints as nothing owed.
QString MoneyPartyBalance(int accountHeadId)
{
    // Returns early, without a query, for a party that has no account.
    if (accountHeadId <= 0)
        return mdlPrintValues::FormatAmount({});
    QString error;
    auto rs = gConn.Query(kAccountBalanceSql, {gTenantID, accountHeadId}, &error);
    if (!rs)
        MsgBox(QStringLiteral("GetAccountBalance Error: ") + error);
    // SUM without GROUP BY gives one row even when the account has no entries. There is no date
    // limit, so a document printed again later shows the balance of that moment, not of its own
    // date.
    return mdlPrintValues::FormatAmount(rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency());
}

// One row per payment line: method, reference, amount; nullopt when the read failed.
std::optional<QString> MoneyPaymentRows(const MoneyDocument& doc, int id)
{
    // Table and column names cannot be bound as parameters, so they are inserted as text; they
    // come only from the two constants above. The details are filtered by document id alone, so
    // call this only after ReadHeader has found the document for the tenant. The tenant is bound
    // first because its question mark stands in the join.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MethodName, d.ReferenceNo, d.Amount FROM %1 d "
                                         "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = d.PaymentMethodID "
                                         "AND m.TenantID = ? WHERE d.%2 = ? ORDER BY d.%3")
                              .arg(QLatin1String(doc.detailTable), QLatin1String(doc.idColumn),
                                   QLatin1String(doc.detailIdColumn)),
                          {gTenantID, id});
    // A failed read differs from a document without lines, which gives "" and still prints.
    if (!rs)
        return std::nullopt;
    QString rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows += mdlPrintValues::TableRow(
            {{QStringLiteral("<td>"), rs->Text(QStringLiteral("MethodName"))},
             {QStringLiteral("<td>"), rs->Text(QStringLiteral("ReferenceNo"))},
             {QStringLiteral("<td class='amount'>"),
              mdlPrintValues::FormatAmount(rs->Money(QStringLiteral("Amount")))}});
    return rows;
}

PrintData BuildMoneyDocument(const MoneyDocument& doc, int id)
{
    // The aliases DocNo and DocDate let the code below read a receipt and a payment by the same
    // names.
    auto rs = ReadHeader({.columns = QStringLiteral("h.%1 AS DocNo, h.%2 AS DocDate, h.TotalAmount, h.Remarks, "
                                                    "p.AccountHeadID")
                                         .arg(QLatin1String(doc.numberColumn), QLatin1String(doc.dateColumn)),
                          .table = QLatin1String(doc.table),
                          .idColumn = QLatin1String(doc.idColumn),
                          .partyColumn = QStringLiteral("PartyID"),
                          .joins = {}},
                         id);
    if (!rs)
        return {};
    const std::optional<QString> rows = MoneyPaymentRows(doc, id);
    if (!rows)
        return {};
    const Currency total = rs->Money(QStringLiteral("TotalAmount"));
    const QString date = mdlPrintValues::FormatDate(rs->Date(QStringLiteral("DocDate")));
    const QString amount = mdlPrintValues::FormatAmount(total);
    const QString remarks = rs->Text(QStringLiteral("Remarks"));
    // The documented names and the built-in bodies' names carry the same values.
    QHash<QString, QString> values{
        {QString::fromLatin1(doc.numberKey), rs->Text(QStringLiteral("DocNo"))},
        {QString::fromLatin1(doc.dateKey), date},
        {QStringLiteral("DATE"), date},
        {QStringLiteral("AMOUNT"), amount},
        {QStringLiteral("TOTAL"), amount},
        {QStringLiteral("REMARKS"), remarks},
        {QStringLiteral("NARRATION"), remarks},
        {QStringLiteral("BALANCE"), MoneyPartyBalance(rs->Int(QStringLiteral("AccountHeadID")))},
        {QStringLiteral("PAYMENT_ROWS"), *rows},
        {QStringLiteral("ROWS"), *rows},
        {QStringLiteral("AMOUNT_IN_WORDS"), mdlAmountInWords::AmountInWords(total)},
    };
    // For a payment the query is skipped. A receipt that pays no ticket invoice, or whose read
    // failed, keeps its plain remarks.
    if (const QString paid = doc.paysTicketInvoices ? TicketInvoicesPaidBy(id) : QString(); !paid.isEmpty()) {
        // Remarks "Thanks" with two invoices become "Thanks - Ticket invoices INV-1, INV-2"; empty
        // remarks leave out the dash.
        const QString named = (remarks.isEmpty() ? QString() : remarks + QStringLiteral(" - "))
            + QStringLiteral("Ticket invoices ") + paid;
        // Inserting replaces the value set above. Both names must be changed, or the two template
        // styles would print different remarks.
        values.insert(QStringLiteral("REMARKS"), named);
        values.insert(QStringLiteral("NARRATION"), named);
    }
    AddPartyAndBranch(*rs, &values);
    return InKeyOrder(QString::fromLatin1(doc.docType), values);
}

} // namespace

PrintData BuildReceiptPrintData(int receiptId)
{
    return BuildMoneyDocument(kReceiptDocument, receiptId);
}

PrintData BuildPaymentPrintData(int paymentId)
{
    return BuildMoneyDocument(kPaymentDocument, paymentId);
}

// One number per applied row, so an invoice applied twice would be named twice. A failed read
// looks the same as no invoices: "".
QString TicketInvoicesPaidBy(int receiptId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(v.DocumentNo, '') AS DocumentNo FROM tbl_TicketReceiptApply a "
                                         "JOIN tbl_TicketInvoice v ON v.InvoiceID = a.InvoiceID AND v.TenantID = a.TenantID "
                                         "WHERE a.ReceiptID = ? AND a.TenantID = ? ORDER BY a.ApplyID"),
                          {receiptId, gTenantID});
    QStringList numbers;
    for (; rs && !rs->Eof(); rs->MoveNext())
        numbers << rs->Text(QStringLiteral("DocumentNo"));
    return numbers.join(QStringLiteral(", "));
}

// Walks the key list of the type, so a value whose key is not listed there is dropped; a new
// placeholder has to be added to mdlPrintKeys as well. The type must be one that list knows.
PrintData InKeyOrder(const QString& docType, const QHash<QString, QString>& values)
{
    PrintData data;
    for (const QString& key : mdlPrintKeys::Find(docType)->data)
        data.Add(key, values.value(key));
    return data;
}

QString PrintMoment()
{
    // The fixed English locale keeps month names such as "Mar" whatever the language of the
    // machine.
    return QLocale(QLocale::English).toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm"));
}

QString AllBranches()
{
    return QStringLiteral("All Branches");
}

// A failed read gives "" as well, just like an unknown branch.
QString BranchName(int branchId)
{
    auto rs = gConn.Query(QStringLiteral("SELECT BranchName FROM tbl_Branch WHERE BranchID = ? AND TenantID = ?"),
                          {branchId, gTenantID});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("BranchName")) : QString();
}

QString AmountIfPositive(const Currency& amount)
{
    return amount > Currency() ? amount.Format() : QString();
}

// Drops the sign, so print it together with Side: -1250.5 gives "1,250.50" and "CR", while 0 gives
// "0.00" and "DR".
QString AbsoluteAmount(const Currency& signedAmount)
{
    return (signedAmount < Currency() ? -signedAmount : signedAmount).Format();
}

QString Side(const Currency& signedAmount)
{
    return signedAmount < Currency() ? QStringLiteral("CR") : QStringLiteral("DR");
}

void AddPartyAndBranch(const db::Recordset& rs, QHash<QString, QString>* values)
{
    values->insert(QStringLiteral("PARTY_NAME"), rs.Text(QStringLiteral("PartyName")));
    values->insert(QStringLiteral("PARTY_PHONE"), rs.Text(QStringLiteral("Phone")));
    values->insert(QStringLiteral("PARTY_EMAIL"), rs.Text(QStringLiteral("Email")));
    values->insert(QStringLiteral("PARTY_ADDRESS"), rs.Text(QStringLiteral("Address")));
    values->insert(QStringLiteral("BRANCH_NAME"), rs.Text(QStringLiteral("BranchName")));
    values->insert(QStringLiteral("BRANCH_ADDRESS"), rs.Text(QStringLiteral("BranchAddress")));
}

std::optional<db::Recordset> ReadHeader(const HeaderQuery& query, int id)
{
    // The filled-in joins stand before the WHERE clause and only the id and the tenant are bound,
    // so joins and columns must not hold question marks of their own. The table needs BranchID and
    // TenantID columns. Left joins keep a document whose party or branch is not found.
    auto rs = gConn.Query(
        QStringLiteral("SELECT %1, p.PartyName, p.Phone, p.Email, p.Address, b.BranchName, b.Address AS BranchAddress "
                       "FROM %2 h LEFT JOIN tbl_Party p ON p.PartyID = h.%3 AND p.TenantID = h.TenantID "
                       "LEFT JOIN tbl_Branch b ON b.BranchID = h.BranchID AND b.TenantID = h.TenantID %4 "
                       "WHERE h.%5 = ? AND h.TenantID = ?")
            .arg(query.columns, query.table, query.partyColumn, query.joins, query.idColumn),
        {id, gTenantID});
    // Callers get a recordset that already stands on the document's row, or nothing at all.
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs;
}

// Uses the same sign as the printed party balance, so debits of 900 and credits of 1200 up to that
// day give -300, which Side calls "CR".
Currency GetAccountBalanceAsOf(int accountHeadId, const QDate& asOf)
{
    // Before the next day's start: the whole as-at day counts, whatever an entry's time.
    return Currency::FromVariant(ExecScalar(kAccountBalanceSql + QStringLiteral(" AND %1 < ?").arg(mdlLedgerDay::BusinessDaySql({})),
                                            {gTenantID, accountHeadId, db::DateText(asOf.addDays(1))}));
}

} // namespace mdlDocumentData
