/*
 * Reads the tenant's pledges into rows and derives the totals and the CSV lines from those rows.
 * LoadRegister does the filtering in SQL and then replaces the status text of overdue rows; Totals
 * and CsvLines run no query of their own, so they match whatever list they are given. The day used
 * for the overdue rule comes from the filter, which keeps the SQL condition and the row text on
 * the same date. LoadCampaignFilter separately supplies the choices for the campaign filter.
 */
#include "mdlVCPledgeRegister.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "services/mdlCsvExport.h"
#include "villagecare/mdlVCUtils.h"

namespace mdlVCPledgeRegister {

namespace {

// Used in both the conditions and the selected column, so a pledge stored without a status is
// filtered and shown as OUTSTANDING alike.
const QString kStatus = QStringLiteral("COALESCE(p.Status, 'OUTSTANDING')");

// The same rule as the kOverdueFilter condition in SQL; change both together. The expected day
// itself isn't overdue yet: expected on the 10th, a pledge becomes overdue on the 11th.
bool IsOverdue(const QString& status, const QDate& expected, const QDate& today)
{
    return (status == QLatin1String("OUTSTANDING") || status == QLatin1String("PARTIAL")) && expected.isValid()
           && expected < today;
}

// The case numbers are positions in StatusFilters, so reordering that list means changing them
// too. Number 0 and unknown numbers add no condition.
void AddStatusCondition(mdlListQuery::Conditions* where, int status, const QDate& today)
{
    switch (status) {
    // Cases 1 and 2 test the stored status, so they also return pledges past their expected day,
    // which LoadRegister then shows as OVERDUE.
    case 1:
        where->where << kStatus + QStringLiteral(" = 'OUTSTANDING'");
        break;
    case 2:
        where->where << kStatus + QStringLiteral(" = 'PARTIAL'");
        break;
    case 3:
        where->where << kStatus + QStringLiteral(" IN ('FULFILLED', 'PAID')");
        break;
    // A missing expected date never satisfies the comparison in SQL, which matches the isValid
    // test in IsOverdue.
    case kOverdueFilter:
        where->where << kStatus + QStringLiteral(" IN ('OUTSTANDING', 'PARTIAL') AND p.ExpectedDate < ?");
        where->params << db::DateText(today);
        break;
    case 5:
        where->where << kStatus + QStringLiteral(" = 'CANCELLED'");
        break;
    default:
        break;
    }
}

} // namespace

QStringList StatusFilters()
{
    return {QStringLiteral("-- All Statuses --"), QStringLiteral("OUTSTANDING"), QStringLiteral("PARTIAL"),
            QStringLiteral("FULFILLED / PAID"), QStringLiteral("OVERDUE"), QStringLiteral("CANCELLED")};
}

bool LoadRegister(const Filter& filter, QList<Row>* rows, QString* message)
{
    rows->clear();
    mdlListQuery::Conditions where;
    where.where << QStringLiteral("p.TenantID = ?");
    where.params << gTenantID;
    if (filter.campaignId > 0) {
        where.where << QStringLiteral("p.CampaignID = ?");
        where.params << filter.campaignId;
    }
    // Each condition is added along with its own parameters, so the placeholders and values stay
    // in the same order.
    AddStatusCondition(&where, filter.status, filter.today);
    where.AddSearch({QStringLiteral("p.DonorName"), QStringLiteral("p.DonorPhone")}, filter.donor.trimmed());
    QString error;
    // Joined from the left so that a pledge whose campaign row isn't found is still listed and
    // counted.
    auto rs = gConn.Query(QStringLiteral("SELECT p.PledgeAmount, p.AmountReceived, p.DonorName, p.DonorPhone, "
                                         "p.PledgeDate, p.ExpectedDate, ")
                              + kStatus
                              + QStringLiteral(" AS Status, COALESCE(c.CampaignName, '(unknown)') AS CampaignName "
                                               "FROM tbl_VC_Pledge p LEFT JOIN tbl_VC_DonationCampaign c "
                                               "ON c.CampaignID = p.CampaignID AND c.TenantID = p.TenantID")
                              + where.Sql() + QStringLiteral(" ORDER BY p.PledgeDate DESC NULLS LAST, p.PledgeID DESC"),
                          where.params, &error);
    if (!rs) {
        *message = QStringLiteral("RefreshData Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        Row row{rs->Text(QStringLiteral("CampaignName")),   rs->Text(QStringLiteral("DonorName")),
                rs->Text(QStringLiteral("DonorPhone")),     rs->Money(QStringLiteral("PledgeAmount")),
                rs->Money(QStringLiteral("AmountReceived")), rs->Date(QStringLiteral("PledgeDate")),
                rs->Date(QStringLiteral("ExpectedDate")),   rs->Text(QStringLiteral("Status"))};
        // Replaces the text in the row only, not in the table. It must happen before the rows
        // reach Totals, which recognises overdue pledges by this text.
        if (IsOverdue(row.statusText, row.expectedBy, filter.today))
            row.statusText = QStringLiteral("OVERDUE");
        rows->append(row);
    }
    return true;
}

// Expects rows as LoadRegister leaves them; with raw stored statuses the overdue count would stay
// 0. An empty list gives zero totals.
Tiles Totals(const QList<Row>& rows)
{
    Tiles tiles;
    for (const Row& row : rows) {
        tiles.pledged += row.pledged;
        tiles.received += row.received;
        if (row.statusText == QLatin1String("OVERDUE"))
            ++tiles.overdue;
    }
    return tiles;
}

// A campaign without a status counts as a draft and is therefore offered. On failure the list is
// empty and no error text is passed on.
bool LoadCampaignFilter(mdlComboData::Items* items)
{
    items->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT CampaignID, CampaignName FROM tbl_VC_DonationCampaign WHERE TenantID = ? "
                                         "AND COALESCE(Status, 'DRAFT') <> 'CANCELLED' ORDER BY CampaignName"),
                          {gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(QStringLiteral("CampaignID")), rs->Text(QStringLiteral("CampaignName"))});
    return true;
}

QStringList CsvLines(const QList<Row>& rows)
{
    // These names must stay in the order in which the fields are added below: three texts, three
    // amounts, two dates, then the status.
    QStringList lines{QStringLiteral("Campaign,Donor,Phone,Pledged,Received,Remaining,Pledged On,Expected By,Status")};
    for (const Row& row : rows) {
        QStringList fields{mdlCsvExport::TextField(row.campaign), mdlCsvExport::TextField(row.donor),
                           mdlCsvExport::TextField(row.phone)};
        // Remaining is computed per row, so 1000 pledged and 400 received export 600 in the sixth
        // column.
        for (const QString& field : {mdlCsvExport::Amount(row.pledged), mdlCsvExport::Amount(row.received),
                                     mdlCsvExport::Amount(row.Remaining()), mdlVCUtils::ListDate(row.pledgedOn),
                                     mdlVCUtils::ListDate(row.expectedBy)})
            fields << mdlCsvExport::Field(field, true);
        fields << mdlCsvExport::TextField(row.statusText);
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

QString ExportCsv(const QList<Row>& rows, QString* error)
{
    return mdlCsvExport::ExportNew(QStringLiteral("VC_Pledges"), CsvLines(rows), error);
}

} // namespace mdlVCPledgeRegister
