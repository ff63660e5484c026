/*
 * Describes two aging screens as Design records, one for customers and one for suppliers. In each,
 * a query folds the books into one row per party with five bucket sums, and a reader pairs a
 * tally, which adds the row to the report's sums, with a row maker, which formats its cells.
 * Buckets run from 0 (current) to 4 (over 90 days), and index 5 of the sums holds the grand total.
 * The order of columns, cells and total texts is a shared agreement between those parts. SQL text
 * and bound values are built in step, since the placeholders are positional.
 */
#include "reports/mdlDocAgingReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"
#include "ledger/mdlLedger.h"
#include "core/mdlPartyKind.h"

namespace mdlDocAgingReport {

namespace {

using namespace mdlDocReport;

// Marks a customer's name once anything is owed beyond 90 days; the two blues below are the
// supplier list's, where the older debt decides.
constexpr quint32 kOverdueName = Rgb(160, 0, 0);
constexpr quint32 kOver90Navy = Rgb(0, 0, 128);
constexpr quint32 kOver60Blue = Rgb(34, 34, 178);

// One row per customer with at least one owing invoice dated up to the as-of day. That day picks
// the invoices and ages them, while the paid amount is the stored one whatever the day.
Query CustomerQuery(const Filter& filter)
{
    // The values AgingSumsSql binds come first, because its expressions stand in the select list
    // ahead of the tenant's placeholder.
    QVariantList params;
    // Worked out per invoice: a total of 500 with 200 paid puts 300 in one bucket. The same text
    // is the test above zero further down, so an overpaid invoice is left out and does not lower
    // what the customer's other invoices owe.
    const QString balance = QStringLiteral("(COALESCE(i.Total, 0) - COALESCE(i.AmountPaid, 0))");
    QString sql = QStringLiteral("SELECT p.PartyID, p.PartyName, p.Phone, ")
                  + AgingSumsSql(QStringLiteral("i.DueDate"), balance, filter.asOf, &params)
                  + QStringLiteral(" FROM tbl_SalesInvoice i "
                                   "JOIN tbl_Party p ON p.PartyID = i.CustomerID AND p.TenantID = i.TenantID "
                                   "WHERE i.TenantID = ? AND ")
                  + OwingSalesSql(QStringLiteral("i"))
                  + QStringLiteral(" AND COALESCE(i.PaymentStatus, 'UNPAID') <> 'PAID' AND ") + balance
                  + QStringLiteral(" > 0 AND ");
    params << gTenantID;
    // The cut is on the invoice date but the aging on the due date, so an invoice already issued
    // and not yet due is listed as current.
    sql += UpToSql(QStringLiteral("i.InvoiceDate"), filter.asOf, &params);
    // Zero means no customer was picked and lists them all. The filter is by ID, so customers who
    // share a name are not mixed.
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND i.CustomerID = ?");
        params << filter.partyId;
    }
    // Grouping by ID keeps namesakes on rows of their own, and the ID as second sort key gives
    // them a fixed order.
    sql += QStringLiteral(" GROUP BY p.PartyID, p.PartyName, p.Phone ORDER BY p.PartyName, p.PartyID");
    return {sql, params};
}

// Example: charges B4 100, B3 50, B2 0, B1 30, B0 20 and 120 settled. R4 to R0 become -20, 30, 30,
// 60, 80, and M4 to M1 become 0, 30, 30, 60. The buckets then show B4 0, B3 30, B2 0, B1 30 and B0
// 20, which add up to the 80 still owed. With 250 settled, R0 is -50, each M is 0, and the credit
// of 50 stands in B0 alone.
Query SupplierQuery(const Filter& filter)
{
    // What a supplier is owed is what its ledger rows say: each row that charges it (a bill) is
    // aged by its business day (C0 current .. C4 over 90 days), and what settles it (payments,
    // returns, credit notes) comes off the oldest charges first. Rn is what is left of the
    // charges of bucket n and older once everything settled is taken off, Mn that at least 0;
    // so a bucket is below zero only when the supplier is in credit overall, and Current holds it.
    QVariantList params{gTenantID};
    // One expression serves as the row's Day and as the cut-off, so a ledger row is admitted and
    // aged by the same day.
    const QString day = mdlLedger::BusinessDaySql();
    QString sql = QStringLiteral("WITH r AS MATERIALIZED (SELECT l.PartyID, %1 AS Day, "
                                 "COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0) AS Amount FROM tbl_Ledger l "
                                 "WHERE l.TenantID = ? AND l.PartyID IS NOT NULL AND ")
                      .arg(day);
    // Values are bound in the order they are added, so each part is added on its own.
    sql += UpToSql(day, filter.asOf, &params);
    // A settling row counts as 0 in the buckets and goes into Settled instead. Left in a bucket by
    // its own day, a payment made today would lower the current charges and not the oldest.
    sql += QStringLiteral("), c AS (SELECT r.PartyID, ");
    sql += AgingSumsSql(QStringLiteral("r.Day"), QStringLiteral("CASE WHEN r.Amount > 0 THEN r.Amount ELSE 0 END"),
                        filter.asOf, &params);
    // As charges are never negative here, R1 to R4 do not grow with age, nor do M1 to M4, so the
    // difference of two neighbours is never below zero. R0 is the whole balance; one within 0.01
    // of zero either way drops the supplier from the list.
    sql += QStringLiteral(
        ", SUM(CASE WHEN r.Amount < 0 THEN -r.Amount ELSE 0 END) AS Settled FROM r GROUP BY r.PartyID), "
        "rest AS (SELECT c.PartyID, c.B4 - c.Settled AS R4, c.B4 + c.B3 - c.Settled AS R3, "
        "c.B4 + c.B3 + c.B2 - c.Settled AS R2, c.B4 + c.B3 + c.B2 + c.B1 - c.Settled AS R1, "
        "c.B4 + c.B3 + c.B2 + c.B1 + c.B0 - c.Settled AS R0 FROM c), "
        "m AS (SELECT PartyID, R0, CASE WHEN R1 > 0 THEN R1 ELSE 0 END AS M1, CASE WHEN R2 > 0 THEN R2 ELSE 0 END AS M2, "
        "CASE WHEN R3 > 0 THEN R3 ELSE 0 END AS M3, CASE WHEN R4 > 0 THEN R4 ELSE 0 END AS M4 FROM rest "
        "WHERE R0 > 0.01 OR R0 < -0.01) "
        "SELECT p.PartyID, p.PartyName, m.R0 - m.M1 AS B0, m.M1 - m.M2 AS B1, m.M2 - m.M3 AS B2, m.M3 - m.M4 AS B3, "
        "m.M4 AS B4 FROM m JOIN tbl_Party p ON p.PartyID = m.PartyID AND p.TenantID = ? WHERE ");
    // The ledger part above sums each party that has rows; this is where those that are not
    // suppliers fall away.
    sql += mdlPartyKind::Condition(mdlPartyKind::Kind::Supplier, QStringLiteral("p"));
    // Bound a second time, for the party join. It belongs after the aging values and before the
    // name filter's, as the placeholders stand.
    params << gTenantID;
    // Narrows by typed text after the sums are made, so it changes which suppliers are listed and
    // not their figures.
    if (!filter.party.isEmpty())
        sql += QStringLiteral(" AND ") + ContainsSql(QStringLiteral("p.PartyName"), filter.party, &params);
    sql += QStringLiteral(" ORDER BY p.PartyName, p.PartyID");
    return {sql, params};
}

// Shared by the row's total cell and the report's grand total, so the two cannot be reckoned
// differently.
Currency Sum(const std::array<Currency, 5>& buckets)
{
    Currency total;
    for (const Currency& bucket : buckets)
        total += bucket;
    return total;
}

// The party's buckets and their total added to the report's sums.
void TallyBuckets(const db::Recordset& rs, Report* report)
{
    const std::array<Currency, 5> buckets = AgingSums(rs);
    for (int i = 0; i < 5; ++i)
        report->sums[i] += buckets[i];
    // The sixth sum is the grand total, which both total texts expect last.
    report->sums[5] += Sum(buckets);
}

// The party's buckets and their total as shown after the row's other cells, and its key.
std::array<Currency, 5> AddBuckets(const db::Recordset& rs, Row* row)
{
    const std::array<Currency, 5> buckets = AgingSums(rs);
    for (const Currency& bucket : buckets)
        row->shown << bucket.Format();
    // Cells are appended, so the caller puts the party's own cells in first, and its design needs
    // five bucket columns and a total after them.
    row->shown << Sum(buckets).Format();
    row->key = rs.Int(QStringLiteral("PartyID"));
    return buckets;
}

// Name and phone go in before AddBuckets to match the first two columns of CustomerAging.
Row CustomerRow(const db::Recordset& rs)
{
    Row row;
    row.shown << rs.Text(QStringLiteral("PartyName")) << rs.Text(QStringLiteral("Phone"));
    // The call fills the row and hands back the buckets; index 4 is over 90 days, and the tint
    // falls on column 0, the name.
    if (AddBuckets(rs, &row)[4] > Currency())
        row.tints.append({0, kOverdueName});
    return row;
}

// At most one tint is set, the oldest debt winning: 10 over 90 days beside 5,000 at 61-90 gives
// navy, not blue.
Row SupplierRow(const db::Recordset& rs)
{
    Row row;
    row.shown << rs.Text(QStringLiteral("PartyName"));
    const std::array<Currency, 5> buckets = AddBuckets(rs, &row);
    if (buckets[4] > Currency())
        row.tints.append({-1, kOver90Navy});
    else if (buckets[3] > Currency())
        row.tints.append({-1, kOver60Blue});
    return row;
}

// Each text carries its own caption, because the customer design gives its total labels no
// separate heading. The order is that of the design's totals.
QStringList CustomerTotals(const Report& report)
{
    return {QStringLiteral("Current: ") + report.sums[0].Format(), QStringLiteral("1-30: ") + report.sums[1].Format(),
            QStringLiteral("31-60: ") + report.sums[2].Format(), QStringLiteral("61-90: ") + report.sums[3].Format(),
            QStringLiteral("90+: ") + report.sums[4].Format(),
            QStringLiteral("TOTAL OUTSTANDING: ") + report.sums[5].Format()};
}

// Bare amounts, as the supplier design has a heading label over each. They follow the order of the
// sums: five buckets, then the total.
QStringList SupplierTotals(const Report& report)
{
    QStringList texts;
    for (const Currency& sum : report.sums)
        texts << sum.Format();
    return texts;
}

// A money column, with its width in twips and marked as a number for CSV.
Column Amount(const QString& title, int twips)
{
    return {title, twips, true, CsvKind::Number};
}

} // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. This
// design sets a party picker and its query reads the chosen ID, whereas the supplier one has no
// picker and matches typed text.
const Design& CustomerAging()
{
    static const Design design{
        .screen = {"frmSalesAgingReport", QStringLiteral("SALES_AGING_REPORT"), QStringLiteral("SALES"),
                   QStringLiteral("CUSTOMER AGING REPORT"),
                   QStringLiteral("Outstanding receivables grouped by aging buckets"),
                   Rgb(153, 102, 0), Rgb(255, 224, 176)},
        .fields = {{Slot::AsOf, "txtAsOfDate", "lblAD", QStringLiteral("As of:")},
                   {Slot::Party, "txtCustomerFilter", "lblCF", QStringLiteral("Customer:")}},
        .partyPicker = QStringLiteral("CUSTOMER"),
        .runName = "cmdRefresh",
        .runCaption = QStringLiteral("&Refresh (F5)"),
        .loadsOnOpen = true,
        .listName = "lvAging",
        .columns = {{QStringLiteral("Customer"), 3500}, {QStringLiteral("Phone"), 1500},
                    Amount(QStringLiteral("Current"), 1700), Amount(QStringLiteral("1-30 days"), 1700),
                    Amount(QStringLiteral("31-60 days"), 1700), Amount(QStringLiteral("61-90 days"), 1700),
                    Amount(QStringLiteral("90+ days"), 1700), Amount(QStringLiteral("TOTAL"), 1900)},
        .query = CustomerQuery,
        .reader = {TallyBuckets, CustomerRow},
        .totalsFrame = "fraSummary",
        .totals = {{nullptr, {}, "lblBucket0", QStringLiteral("Current: 0.00")},
                   {nullptr, {}, "lblBucket30", QStringLiteral("1-30: 0.00")},
                   {nullptr, {}, "lblBucket60", QStringLiteral("31-60: 0.00")},
                   {nullptr, {}, "lblBucket90", QStringLiteral("61-90: 0.00")},
                   {nullptr, {}, "lblBucket91", QStringLiteral("90+: 0.00")},
                   {nullptr, {}, "lblTotal", QStringLiteral("TOTAL OUTSTANDING: 0.00")}},
        .totalTexts = CustomerTotals};
    return design;
}

// The CSV titles are written out apart from the columns, so a column added or moved needs the same
// change there, in SupplierRow and in the totals. The form a row opens is named as text, which the
// compiler does not check against a rename.
const Design& SupplierAging()
{
    static const Design design{
        .screen = {"frmPurchaseAgingReport", QStringLiteral("PURCHASE_AGING_REPORT"), QStringLiteral("PURCHASE"),
                   QStringLiteral("Purchase Aging Report"),
                   QStringLiteral("Supplier payables grouped by aging buckets. F5 Refresh | Esc Close | F1 Help"),
                   Rgb(0, 51, 102), Rgb(176, 224, 255)},
        .fields = {{Slot::AsOf, "dtpAsOf", "lblAsOf", QStringLiteral("As Of:")},
                   {Slot::Party, "txtSupplierFilter", "lblSupplier", QStringLiteral("Supplier:")}},
        .runName = "cmdRefresh",
        .runCaption = QStringLiteral("Refresh (F5)"),
        .loadsOnOpen = true,
        .listName = "lvData",
        .columns = {{QStringLiteral("Supplier"), 3500}, Amount(QStringLiteral("Current"), 1700),
                    Amount(QStringLiteral("1-30 Days"), 1700), Amount(QStringLiteral("31-60 Days"), 1700),
                    Amount(QStringLiteral("61-90 Days"), 1700), Amount(QStringLiteral("90+ Days"), 1700),
                    Amount(QStringLiteral("Total"), 2200)},
        .query = SupplierQuery,
        .reader = {TallyBuckets, SupplierRow},
        .totalsFrame = "fraTotals",
        .totals = {{"lblHdrCur", QStringLiteral("CURRENT"), "lblTotCurrent", QStringLiteral("0.00")},
                   {"lblHdr30", QStringLiteral("1-30 DAYS"), "lblTot30", QStringLiteral("0.00")},
                   {"lblHdr60", QStringLiteral("31-60 DAYS"), "lblTot60", QStringLiteral("0.00")},
                   {"lblHdr90", QStringLiteral("61-90 DAYS"), "lblTot90", QStringLiteral("0.00")},
                   {"lblHdr90Plus", QStringLiteral("90+ DAYS"), "lblTot90Plus", QStringLiteral("0.00")},
                   {"lblHdrAll", QStringLiteral("TOTAL OUTSTANDING"), "lblTotAll", QStringLiteral("0.00")}},
        .totalTexts = SupplierTotals,
        .csvStem = QStringLiteral("PurchaseAging"),
        .csvHeader = QStringLiteral("Supplier,Current,1-30 Days,31-60 Days,61-90 Days,90+ Days,Total")
                         .split(QLatin1Char(',')),
        .opens = Opens{"frmPurchaseRegister", "NarrowToParty", true},
        .footer = QStringLiteral("Double-click a row to see invoice details. Aging buckets count days since GRN Date.")};
    return design;
}

} // namespace mdlDocAgingReport
