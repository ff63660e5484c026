/*
 * Ages each customer's open tax invoices at a cutoff day with one SQL statement and turns the
 * result into screen texts and a CSV file. ReadCutoff parses the typed day, Load binds it to the
 * query and fills an Aging, and CountText, TotalsText and CsvLines read that Aging without going
 * back to the database. The SQL does the bucketing per customer, while the column totals are added
 * up here as the rows are read. One bucket order runs through the SQL aliases, kColumns, the
 * Buckets arrays and the CSV heading, so a change to one has to be made in all of them.
 */
#include "mdlReceivablesAging.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/mdlDB.h"
#include "services/mdlCsvExport.h"

namespace mdlReceivablesAging {

namespace {

// Bucket edges are days before the cutoff: an invoice dated on or after the day `edge`
// days before the cutoff is at most `edge` days old.
constexpr std::array<int, kBuckets - 1> kEdges{30, 60, 90, 120};
// Entry i is the SQL alias that fills bucket i, so the names must match the aliases in kAgingSql
// letter for letter.
const std::array<const char*, kBuckets> kColumns{"B0_30", "B31_60", "B61_90", "B91_120", "B120P"};

// What was open on each invoice at the end of the cutoff day: its balance now, back what its
// live receipts and its credit notes dated after the cutoff took off it, less what received
// cheques that paid it and bounced after the cutoff put back on it. Each is summed per invoice
// first, over the rows dated after the cutoff, rather than looked up invoice by invoice.
const QString kAgingSql = QStringLiteral(
    "WITH ra AS (SELECT r.ReferenceID AS InvoiceID, SUM(r.TotalAmount) AS Amount FROM tbl_Receipt r "
    "WHERE r.TenantID = ? AND r.ReferenceType = 'SALES_INVOICE' AND COALESCE(r.IsCancelled, 0) = 0 "
    "AND r.ReceiptDate >= ? GROUP BY r.ReferenceID), "
    "na AS (SELECT n.InvoiceID, SUM(n.Total) AS Amount FROM tbl_CreditNote n WHERE n.TenantID = ? "
    "AND UPPER(COALESCE(n.Status, '')) = 'ISSUED' AND n.CreditDate >= ? GROUP BY n.InvoiceID), "
    "rc AS (SELECT c.SourceType, c.SourceID, c.Amount FROM tbl_Cheque c WHERE c.TenantID = ? "
    "AND c.ChequeType = 'RECEIVABLE' AND c.ReturnedDate >= ? AND EXISTS (SELECT 1 FROM tbl_Ledger l "
    "WHERE l.TenantID = c.TenantID AND l.RefType = 'CHQ_RETURN' AND l.RefID = c.ChequeID)), "
    "ca AS (SELECT x.InvoiceID, SUM(x.Amount) AS Amount FROM ("
    "SELECT rc.SourceID AS InvoiceID, rc.Amount FROM rc WHERE rc.SourceType = 'SALES_INVOICE' "
    "UNION ALL SELECT r.ReferenceID, rc.Amount FROM rc JOIN tbl_Receipt r ON r.ReceiptID = rc.SourceID "
    "AND r.TenantID = ? AND r.ReferenceType = 'SALES_INVOICE' WHERE rc.SourceType = 'RECEIPT') x "
    "GROUP BY x.InvoiceID), "
    "b AS (SELECT i.TenantID, i.CustomerID, i.InvoiceDate, COALESCE(i.BalanceAmount, 0) + COALESCE(ra.Amount, 0) "
    "+ COALESCE(na.Amount, 0) - COALESCE(ca.Amount, 0) AS OpenAmount "
    "FROM tbl_SalesInvoice i LEFT JOIN ra ON ra.InvoiceID = i.InvoiceID LEFT JOIN na ON na.InvoiceID = i.InvoiceID "
    "LEFT JOIN ca ON ca.InvoiceID = i.InvoiceID "
    "WHERE i.TenantID = ? AND i.InvoiceDate < ? "
    "AND UPPER(COALESCE(i.InvoiceType, 'TAX')) = 'TAX' "
    "AND UPPER(COALESCE(i.Status, '')) NOT IN ('DRAFT', 'VOID', 'CANCELLED')) "
    "SELECT p.PartyID, p.PartyName, "
    "SUM(CASE WHEN b.InvoiceDate >= ? THEN b.OpenAmount ELSE 0 END) AS B0_30, "
    "SUM(CASE WHEN b.InvoiceDate >= ? AND b.InvoiceDate < ? THEN b.OpenAmount ELSE 0 END) AS B31_60, "
    "SUM(CASE WHEN b.InvoiceDate >= ? AND b.InvoiceDate < ? THEN b.OpenAmount ELSE 0 END) AS B61_90, "
    "SUM(CASE WHEN b.InvoiceDate >= ? AND b.InvoiceDate < ? THEN b.OpenAmount ELSE 0 END) AS B91_120, "
    "SUM(CASE WHEN b.InvoiceDate < ? THEN b.OpenAmount ELSE 0 END) AS B120P, "
    "SUM(b.OpenAmount) AS TotalOutstanding "
    "FROM b INNER JOIN tbl_Party p ON p.PartyID = b.CustomerID AND p.TenantID = b.TenantID "
    "WHERE b.OpenAmount > 0 "
    "GROUP BY p.PartyID, p.PartyName "
    "ORDER BY CASE WHEN p.PartyName IS NULL THEN 0 ELSE 1 END, p.PartyName, p.PartyID");

// The values for the placeholders of kAgingSql, which are bound by position alone: adding or
// moving a condition there means the same change in this list.
QVariantList AgingParams(const QDate& cutoff)
{
    std::array<QString, kBuckets - 1> edge;
    // For a cutoff of 2024-06-30 the first two edges are 2024-05-31 and 2024-05-01. An invoice of
    // 31 May is 30 days old and falls in B0_30, one of 30 May in B31_60.
    for (int i = 0; i < kBuckets - 1; ++i)
        edge[i] = db::DateText(cutoff.addDays(-kEdges[i]));
    // The SQL compares with the day after the cutoff, using "<" for invoices and ">=" for later
    // receipts, credit notes and returned cheques, so an entry made at any time on the cutoff day
    // still counts as that day's.
    const QString dayAfter = db::DateText(cutoff.addDays(1));
    const QVariant tenant = gTenantID;
    // Each middle bucket takes its older edge first (">=") and its newer edge second ("<"), which
    // is why the edges appear in crossed pairs.
    return {tenant,  dayAfter, tenant,  dayAfter, tenant,  dayAfter, tenant,  tenant,  dayAfter,
            edge[0], edge[1],  edge[0], edge[2],  edge[1], edge[3],  edge[2], edge[3]};
}

} // namespace

QDate ReadCutoff(const QString& text)
{
    return TypedDate::ReadDate(text);
}

// The result is built in a local Aging and moved out at the end, so the caller sees either the
// emptied struct or a complete one, never half the customers.
bool Load(const QDate& cutoff, Aging* out, QString* error)
{
    *out = {};
    auto rs = gConn.Query(kAgingSql, AgingParams(cutoff), error);
    if (!rs)
        return false;
    Aging aging{.cutoff = cutoff};
    aging.customers.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        CustomerAging c{.partyId = rs->Int(QStringLiteral("PartyID")),
                        .partyName = rs->Text(QStringLiteral("PartyName")),
                        .total = rs->Money(QStringLiteral("TotalOutstanding"))};
        // The buckets cover every date up to the cutoff without overlap, so for each customer they
        // add up to the total the query returned.
        for (int i = 0; i < kBuckets; ++i) {
            c.buckets[i] = rs->Money(QString::fromLatin1(kColumns[i]));
            aging.totals[i] += c.buckets[i];
        }
        aging.grandTotal += c.total;
        aging.customers.append(std::move(c));
    }
    *out = std::move(aging);
    return true;
}

QString CountText(const Aging& aging)
{
    return QString::number(aging.customers.size()) + QStringLiteral(" customer(s) with outstanding");
}

QString TotalsText(const Aging& aging)
{
    const Buckets& t = aging.totals;
    // The multi-argument arg() replaces all the markers in one pass, so nothing inside a formatted
    // amount can be taken for a marker.
    return QStringLiteral("Totals:  0-30: %1   31-60: %2   61-90: %3   91-120: %4   120+: %5   |  Grand: %6")
        .arg(t[0].Format(), t[1].Format(), t[2].Format(), t[3].Format(), t[4].Format(), aging.grandTotal.Format());
}

QStringList CsvLines(const Aging& aging)
{
    // The cutoff line and an empty line stand above the column heading, so the customers start on
    // the fourth line.
    QStringList lines{QStringLiteral("Cutoff date,") + db::DateText(aging.cutoff), QString(),
                      QStringLiteral("Customer,0-30,31-60,61-90,91-120,120+,Total")};
    for (const CustomerAging& c : aging.customers) {
        QStringList fields{mdlCsvExport::TextField(c.partyName)};
        // Runs in bucket order, which is what puts each amount under its heading.
        for (const Currency& amount : c.buckets)
            fields << mdlCsvExport::Amount(amount);
        fields << mdlCsvExport::Amount(c.total);
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

QString ExportCsv(const Aging& aging, QString* error)
{
    return mdlCsvExport::Export(QStringLiteral("SalesAging"), CsvLines(aging), error);
}

} // namespace mdlReceivablesAging
