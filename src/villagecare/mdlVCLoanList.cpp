/*
 * Reads the tenant's loans for the list, totals them for the tiles and turns loaded rows into CSV.
 * LoadLoans builds its WHERE clause from the filter, while LoadSummary ignores the filter, so the
 * tiles need not add up to the rows on screen. The export works on the rows it is given and runs
 * no query, so the file holds what was last loaded, in the same order.
 */
#include "mdlVCLoanList.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "services/mdlCsvExport.h"

namespace mdlVCLoanList {

bool LoadLoans(const Filter& filter, QList<Row>* rows)
{
    // Cleared before the query, so a failed load leaves an empty list and not the previous one.
    rows->clear();
    // Conditions and parameters must be added in step and in the same order, because the
    // placeholders are matched by position.
    mdlListQuery::Conditions where;
    where.where << QStringLiteral("l.TenantID = ?");
    where.params << gTenantID;
    if (!filter.direction.isEmpty()) {
        where.where << QStringLiteral("l.Direction = ?");
        where.params << filter.direction;
    }
    if (!filter.status.isEmpty()) {
        where.where << QStringLiteral("l.Status = ?");
        where.params << filter.status;
    }
    where.AddSearch({QStringLiteral("l.LoanNo"), QStringLiteral("f.TokenNo"), QStringLiteral("f.FamilyName"),
                     QStringLiteral("l.PartyName")},
                    filter.search.trimmed());
    // The LEFT JOIN keeps loans that have no matching family. The tenant test on the family
    // belongs in the ON clause for that reason: in the WHERE clause it would drop those loans.
    auto rs = gConn.Query(QStringLiteral("SELECT ") + mdlVCLoan::kLoanColumns
                              + QStringLiteral(", f.TokenNo, f.FamilyName FROM tbl_VC_Loan l "
                                               "LEFT JOIN tbl_VC_Family f ON f.FamilyID = l.FamilyID "
                                               "AND f.TenantID = l.TenantID")
                              + where.Sql() + QStringLiteral(" ORDER BY l.LoanID DESC"),
                          where.params);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({mdlVCLoan::ReadLoan(*rs), rs->Text(QStringLiteral("TokenNo")) + QStringLiteral(" - ")
                                                    + rs->Text(QStringLiteral("FamilyName"))});
    return true;
}

bool LoadSummary(Summary* summary)
{
    // One pass over the table gives the four figures, each CASE adding 0 for loans outside its
    // group. A written-off loan of 1000 with 400 paid adds 600 to WrittenOff and nothing to the
    // outstanding sums.
    auto rs = gConn.Query(
        QStringLiteral("SELECT "
                       "SUM(CASE WHEN Direction = 'TO_FAMILY' AND Status IN ('ACTIVE', 'OVERDUE') "
                       "THEN COALESCE(AmountRemaining, 0) ELSE 0 END) AS ToFamilies, "
                       "SUM(CASE WHEN Direction = 'FROM_FAMILY' AND Status IN ('ACTIVE', 'OVERDUE') "
                       "THEN COALESCE(AmountRemaining, 0) ELSE 0 END) AS FromFamilies, "
                       "SUM(CASE WHEN Status IN ('ACTIVE', 'OVERDUE') THEN 1 ELSE 0 END) AS ActiveLoans, "
                       // A write-off forgives what was still owed, not the whole loan.
                       "SUM(CASE WHEN Status = 'WRITTEN_OFF' "
                       "THEN COALESCE(PrincipalAmount, 0) - COALESCE(AmountPaid, 0) ELSE 0 END) AS WrittenOff "
                       "FROM tbl_VC_Loan WHERE TenantID = ?"),
        {gTenantID});
    // An aggregate without GROUP BY returns a row even when the tenant has no loans, so an empty
    // result is treated like a failed query.
    if (!rs || rs->Eof())
        return false;
    *summary = {rs->Money(QStringLiteral("ToFamilies")), rs->Money(QStringLiteral("FromFamilies")),
                rs->Int(QStringLiteral("ActiveLoans")), rs->Money(QStringLiteral("WrittenOff"))};
    return true;
}

QStringList CsvLines(const QList<Row>& rows)
{
    using mdlCsvExport::Field;
    using mdlCsvExport::TextField;
    QStringList header;
    // The titles must stay in the order of the fields joined for each row below; nothing checks
    // that the two lists match.
    for (const char* title :
         {"#", "Loan No", "Direction", "Family", "Party", "Principal", "Paid", "Remaining", "Issue Date", "Due Date", "Status"})
        header << Field(QLatin1String(title), true);
    QStringList lines{header.join(QLatin1Char(','))};
    // Numbers the lines of this export from 1; it is not a loan id and changes with the filter.
    int number = 0;
    // Stored text goes through TextField, while the counter, amounts and dates, which are
    // formatted here, go through Field. A new column has to follow the same split.
    for (const Row& row : rows)
        lines << QStringList{Field(QString::number(++number), true), TextField(row.loan.loanNo),
                             TextField(row.loan.direction), TextField(row.family), TextField(row.loan.partyName),
                             Field(mdlCsvExport::Amount(row.loan.principal), true),
                             Field(mdlCsvExport::Amount(row.loan.paid), true),
                             Field(mdlCsvExport::Amount(row.loan.remaining), true),
                             Field(ListDate(row.loan.issueDate), true), Field(ListDate(row.loan.dueDate), true),
                             TextField(row.loan.status)}
                     .join(QLatin1Char(','));
    return lines;
}

QString ExportCsv(const QList<Row>& rows, QString* error)
{
    return mdlCsvExport::Export(QStringLiteral("VC_Loans"), CsvLines(rows), error);
}

} // namespace mdlVCLoanList
