/*
 * Builds a family's account as a running balance and renders it as an HTML page. One UNION query
 * gathers charges, collections, loans, repayments, qurban shares and their payments as uniform
 * rows; these become entries, are sorted by day, and are then walked once to give the balance
 * brought forward, the lines of the period and the closing balance. The rendering step reads only
 * the finished statement and runs no query, so the figures on the page are those computed while
 * loading.
 */
#include "mdlVCFamilyStatement.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "print/mdlVCReceiptMonths.h"
#include "villagecare/mdlVCLoan.h"
#include "villagecare/mdlVCUluhiya.h"
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace mdlVCFamilyStatement {

namespace {

// One movement before it is known whether it falls inside the period. The order is the number of
// the query's part, which settles the sequence within a day.
struct Entry {
    QDate date;
    int order = 0; // a charge before what pays it on one day
    QString reference;
    QString description;
    Currency charged;
    Currency paid;
};

// One statement over every source, each row a day, a reference, a text and its two sides.
// A waived charge counts only what was paid into it; cancelled receipts and payments count nothing.
const QString kEntries = QStringLiteral(
    "SELECT 0 AS Part, NULL AS Day, PeriodYear, PeriodMonth, '' AS Ref, Status AS Detail, 0 AS Advance, "
    "CASE WHEN Status = 'WAIVED' THEN COALESCE(AmountPaid, 0) ELSE COALESCE(AmountDue, 0) END AS Charged, 0 AS Paid, "
    "0 AS Price, 0 AS Shares FROM tbl_VC_ChargeSchedule WHERE TenantID = ? AND FamilyID = ? "
    "UNION ALL SELECT 1, r.ReceiptDate, 0, 0, r.ReceiptNo, '', "
    "(SELECT COALESCE(SUM(a.Amount), 0) FROM tbl_VC_FamilyAdvance a WHERE a.ReceiptID = r.ReceiptID "
    "AND a.TenantID = r.TenantID), 0, r.TotalAmount, 0, 0 FROM tbl_Receipt r WHERE r.TenantID = ? "
    "AND r.ReferenceType = 'VC_COLLECTION' AND r.ReferenceID = ? AND COALESCE(r.IsCancelled, 0) = 0 "
    "UNION ALL SELECT 2, l.IssueDate, 0, 0, l.LoanNo, l.Direction, 0, "
    "CASE WHEN l.Direction = ? THEN l.PrincipalAmount ELSE 0 END, "
    "CASE WHEN l.Direction = ? THEN 0 ELSE l.PrincipalAmount END, 0, 0 FROM tbl_VC_Loan l "
    "WHERE l.TenantID = ? AND l.FamilyID = ? "
    "UNION ALL SELECT 3, p.RepaymentDate, 0, 0, l.LoanNo, l.Direction, 0, "
    "CASE WHEN l.Direction = ? THEN 0 ELSE p.Amount END, CASE WHEN l.Direction = ? THEN p.Amount ELSE 0 END, 0, 0 "
    "FROM tbl_VC_LoanRepayment p JOIN tbl_VC_Loan l ON l.LoanID = p.LoanID AND l.TenantID = p.TenantID "
    "WHERE p.TenantID = ? AND l.FamilyID = ? "
    "UNION ALL SELECT 4, s.CreatedDate, 0, 0, u.AnimalCode, u.AnimalType, 0, 0, 0, u.SharePrice, s.SharesTaken "
    "FROM tbl_VC_UluhiyaShare s JOIN tbl_VC_Uluhiya u ON u.UluhiyaID = s.UluhiyaID WHERE u.TenantID = ? AND s.FamilyID = ? "
    "UNION ALL SELECT 5, r.ReceiptDate, 0, 0, r.ReceiptNo, u.AnimalType, 0, 0, r.TotalAmount, 0, 0 FROM tbl_Receipt r "
    "JOIN tbl_VC_UluhiyaShare s ON s.ShareID = r.ReferenceID JOIN tbl_VC_Uluhiya u ON u.UluhiyaID = s.UluhiyaID "
    "AND u.TenantID = r.TenantID WHERE r.TenantID = ? AND r.ReferenceType = 'VC_ULUHIYA' AND s.FamilyID = ? "
    "AND COALESCE(r.IsCancelled, 0) = 0");

// The meaning of the detail depends on the part: the charge's status for 0, the loan's direction
// for 2 and 3, the animal type for 4 and 5. The advance matters to part 1 alone and is only
// mentioned, not added: a receipt of 1,500 of which 500 went to an advance is still 1,500 paid.
QString Description(int part, const QString& detail, Currency advance)
{
    const bool toFamily = detail == mdlVCLoan::kToFamily;
    switch (part) {
    case 0:
        return detail == QLatin1String("WAIVED") ? QStringLiteral("Monthly charge (waived; what was paid)")
                                                 : QStringLiteral("Monthly charge");
    case 1:
        return advance > Currency() ? QStringLiteral("Collection (") + advance.Format() + QStringLiteral(" kept as an advance)")
                                    : QStringLiteral("Collection");
    case 2:
        return toFamily ? QStringLiteral("Loan given") : QStringLiteral("Loan taken from the family");
    case 3:
        return toFamily ? QStringLiteral("Loan repayment") : QStringLiteral("Loan repaid to the family");
    case 4:
        return QStringLiteral("Qurban share (") + detail + QLatin1Char(')');
    // Part 5, the last one the query produces.
    default:
        return QStringLiteral("Qurban share payment (") + detail + QLatin1Char(')');
    }
}

// The locale is fixed so that month names stay English whatever the system's language is, as in
// 05-Mar-2024.
QString DayText(const QDate& date)
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

std::optional<Statement> LoadStatement(int familyId, const QDate& from, const QDate& to, QString* message)
{
    if (familyId <= 0) {
        *message = QStringLiteral("Select a family.");
        return std::nullopt;
    }
    // A period of one day is allowed; only a last day before the first is refused, along with
    // invalid dates.
    if (!from.isValid() || !to.isValid() || to < from) {
        *message = QStringLiteral("The last day cannot be before the first.");
        return std::nullopt;
    }
    QString error;
    // False with an empty error means the tenant has no such family; with a text, the check itself
    // failed.
    if (!db::IsTenantRow(db::TenantRow::VCFamily, familyId, &error)) {
        *message = error.isEmpty() ? QStringLiteral("Family not found.") : QStringLiteral("LoadStatement Error: ") + error;
        return std::nullopt;
    }
    auto family = gConn.Query(QStringLiteral("SELECT TokenNo, FamilyName FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                              {familyId, gTenantID}, &error);
    if (family && family->Eof()) {
        *message = QStringLiteral("Family not found.");
        return std::nullopt;
    }
    const QString given = mdlVCLoan::kToFamily;
    // Sixteen values in the order of the placeholders in the six parts: tenant and family for each
    // part, preceded in the loan and repayment parts by the direction, twice, for their two CASE
    // columns. A change to a part must be mirrored here.
    const QVariantList params{gTenantID, familyId, gTenantID, familyId, given,     given,     gTenantID, familyId,
                              given,     given,    gTenantID, familyId, gTenantID, familyId, gTenantID, familyId};
    // After a failed family query the second one is skipped, so the message below carries the
    // first error. The query has no date limit, because the balance brought forward needs the
    // whole history.
    auto rs = family ? gConn.Query(kEntries, params, &error) : std::nullopt;
    if (!rs) {
        *message = QStringLiteral("LoadStatement Error: ") + error;
        return std::nullopt;
    }
    QList<Entry> entries;
    for (; !rs->Eof(); rs->MoveNext()) {
        const int part = rs->Int(QStringLiteral("Part"));
        Entry e{.order = part};
        if (part == 0) {
            // A monthly charge has no day of its own and is dated the first of its month. With a
            // period starting on 15 March, the March charge is therefore part of the balance
            // brought forward.
            e.date = QDate(rs->Int(QStringLiteral("PeriodYear")), rs->Int(QStringLiteral("PeriodMonth")), 1);
            e.reference = mdlVCReceiptMonths::MonthName(e.date);
        } else {
            e.date = rs->Date(QStringLiteral("Day"));
            e.reference = rs->Text(QStringLiteral("Ref"));
        }
        // A share's charge is worked out here from price and number of shares; the query leaves
        // its Charged column at 0.
        e.charged = part == 4 ? mdlVCUluhiya::ShareDue(rs->Money(QStringLiteral("Price")), rs->Int64(QStringLiteral("Shares")))
                              : rs->Money(QStringLiteral("Charged"));
        e.paid = rs->Money(QStringLiteral("Paid"));
        // Rows that move nothing are dropped, such as a charge waived before anything was paid
        // into it. One waived after 200 was paid stays as 200 charged, which offsets the 200 in
        // the receipts.
        if (e.charged == Currency() && e.paid == Currency())
            continue;
        e.description = Description(part, rs->Text(QStringLiteral("Detail")),
                                    rs->Money(QStringLiteral("Advance")));
        entries << e;
    }
    // Stable, so that entries of the same day and part keep the order in which the query returned
    // them.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.date != b.date ? a.date < b.date : a.order < b.order;
    });
    Statement s{.family = family->Text(QStringLiteral("TokenNo")) + QStringLiteral(" - ") + family->Text(QStringLiteral("FamilyName")),
                .from = from,
                .to = to};
    Currency balance;
    for (const Entry& e : entries) {
        // Relies on the sort: once one entry lies after the last day, the rest do too.
        if (e.date > to)
            break;
        balance += e.charged - e.paid;
        // Earlier entries move only the balance, not the period's totals, so closing equals
        // brought forward plus charged minus paid. With 200 brought forward, 500 charged and 300
        // paid, it closes at 400.
        if (e.date < from) {
            s.broughtForward = balance;
            continue;
        }
        s.charged += e.charged;
        s.paid += e.paid;
        s.lines.append({e.date, e.reference, e.description, e.charged, e.paid, balance});
    }
    s.closing = balance;
    return s;
}

QString StatementPage(const Statement& s, const QString& companyName)
{
    // A zero side prints as an empty cell, so a line shows only the column it moves; balances and
    // totals are printed even when zero.
    const auto amount = [](Currency value) { return value == Currency() ? QString() : value.Format(); };
    QString rows = QStringLiteral("<tr><td>%1</td><td></td><td>Brought forward</td><td></td><td></td><td class=n>%2</td></tr>")
                       .arg(DayText(s.from), s.broughtForward.Format());
    for (const Line& l : s.lines)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td class=n>%4</td><td class=n>%5</td><td class=n>%6</td></tr>")
                    .arg(DayText(l.date), Html(l.reference), Html(l.description), amount(l.charged), amount(l.paid),
                         l.balance.Format());
    rows += QStringLiteral("<tr class=t><td></td><td></td><td>Total / closing balance</td><td class=n>%1</td><td class=n>%2</td>"
                           "<td class=n>%3</td></tr>")
                .arg(s.charged.Format(), s.paid.Format(), s.closing.Format());
    // The texts go in through one arg call with several arguments, which replaces the markers in a
    // single pass: a %1 inside a family name or in the rows is not filled in again. The rows are
    // inserted as markup, so their texts had to be escaped while they were built.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Family Statement</title><style>"
               "@page{size:A4;margin:12mm}body{font-family:Arial,sans-serif;font-size:10pt}h1{font-size:14pt;margin:0}"
               "h2{font-size:12pt;margin:4px 0}table{width:100%;border-collapse:collapse;margin-top:8px}"
               "thead{display:table-header-group}th,td{border:1px solid #999;padding:3px 5px;text-align:left}"
               "th{background:#eee}.n{text-align:right;white-space:nowrap}tr.t td{font-weight:bold}"
               "</style></head><body><h1>%1</h1><h2>Family Statement</h2><div>Family: %2</div>"
               "<div>Period: %3 to %4</div><table><thead><tr><th>Date</th><th>Reference</th><th>Description</th>"
               "<th class=n>Charged</th><th class=n>Paid</th><th class=n>Balance</th></tr></thead><tbody>%5</tbody></table>"
               "<p>A positive balance is owed by the family; a negative one is held for it.</p></body></html>")
        .arg(Html(companyName), Html(s.family), DayText(s.from), DayText(s.to), rows);
}

} // namespace mdlVCFamilyStatement
