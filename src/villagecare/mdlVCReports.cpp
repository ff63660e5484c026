/*
 * Runs numbered reports on campaigns, pledges, donors and family charges, and turns the results
 * into display rows and CSV. Specs pairs each report's description with a function that builds its
 * SQL and one that turns a record into cells; Run looks up the pair, sends the query and hands
 * back rows that are built on demand. A builder appends its parameters while it composes the text,
 * so its calls must follow the order of the question marks. Row marks in two bit masks which cells
 * are stored text and which are amounts, and CsvLines reads those masks to choose how each cell is
 * written.
 */
#include "mdlVCReports.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "reports/mdlReportQuery.h"
#include "services/mdlCsvExport.h"
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>

namespace mdlVCReports {

namespace {

using Sql = std::function<QString(const Period& period, QVariantList* params)>;
using Reader = std::function<void(const db::Recordset& rs, const QDate& today, Row* row)>;

// The two functions meet only through the column names of the query, so an alias renamed in one
// must be renamed in the other. The reader appends one cell fewer than the report has columns,
// because Run adds the first.
struct Spec {
    Report report;
    Sql sql;
    Reader read;
};

// The families the collection reports list: the tenant's, not cancelled, by token (none first).
QString FamiliesWhere(QVariantList* params)
{
    *params << gTenantID;
    // Adds the tenant value along with its text, so it must be called after everything that binds
    // earlier in the statement. A missing cancel flag counts as not cancelled.
    return QStringLiteral(" WHERE f.TenantID = ? AND COALESCE(f.IsCancelled, 0) = 0");
}

// The CASE puts families without a token first whatever the database does with NULL, and the id
// settles equal tokens so the order is repeatable.
const QString kFamilyOrder = QStringLiteral(" ORDER BY CASE WHEN f.TokenNo IS NULL THEN 0 ELSE 1 END, f.TokenNo, f.FamilyID");

// The latest payment applied to any charge of each family, joined as lp.LastPaid. The
// payments lead (CROSS JOIN keeps SQLite's order): there are fewer of them than charges.
QString LastPaymentJoin(QVariantList* params)
{
    *params << gTenantID;
    // Takes the latest date over all time, not just the report's period. The tenant is checked on
    // the charge, and families without a payment stay in with no date.
    return QStringLiteral(" LEFT JOIN (SELECT s.FamilyID, MAX(p.AppliedDate) AS LastPaid "
                          "FROM tbl_VC_CollectionPayment p CROSS JOIN tbl_VC_ChargeSchedule s "
                          "WHERE s.ScheduleID = p.ScheduleID AND s.TenantID = ? "
                          "GROUP BY s.FamilyID) lp ON lp.FamilyID = f.FamilyID");
}

// Binds nothing, so it can stand between other joins without disturbing the parameters. It relies
// on the family table being aliased as f.
const QString kAreaJoin =
    QStringLiteral(" LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID");

// Pledges and donations are summed in separate subqueries before the join. Joined directly, 2
// pledges and 3 donations would make 6 rows and count each pledge three times. The three tenant
// values serve the pledges, the donations and the campaigns, in that order.
QString CampaignSql(const Period&, QVariantList* params)
{
    *params << gTenantID << gTenantID << gTenantID;
    // Cancelled donations are left out, while pledges are counted in every status. Campaigns
    // without a start date come last, the others newest first.
    return QStringLiteral(
        "SELECT c.CampaignName, COALESCE(c.Status, 'DRAFT') AS Status, COALESCE(c.TargetAmount, 0) AS Target, "
        "COALESCE(p.Pledged, 0) AS Pledged, COALESCE(p.Cnt, 0) AS PledgeCnt, COALESCE(d.Received, 0) AS Received, "
        "COALESCE(d.Cnt, 0) AS DonationCnt FROM tbl_VC_DonationCampaign c "
        "LEFT JOIN (SELECT CampaignID, SUM(PledgeAmount) AS Pledged, COUNT(*) AS Cnt FROM tbl_VC_Pledge "
        "WHERE TenantID = ? GROUP BY CampaignID) p ON p.CampaignID = c.CampaignID "
        "LEFT JOIN (SELECT CampaignID, SUM(DonationAmount) AS Received, COUNT(*) AS Cnt FROM tbl_VC_Donation "
        "WHERE TenantID = ? AND COALESCE(IsCancelled, 0) = 0 GROUP BY CampaignID) d ON d.CampaignID = c.CampaignID "
        "WHERE c.TenantID = ? "
        "ORDER BY CASE WHEN c.StartDate IS NULL THEN 1 ELSE 0 END, c.StartDate DESC, c.CampaignID DESC");
}

void ReadCampaign(const db::Recordset& rs, const QDate&, Row* row)
{
    const Currency target = rs.Money(QStringLiteral("Target"));
    const Currency received = rs.Money(QStringLiteral("Received"));
    row->Text(rs.Text(QStringLiteral("CampaignName")));
    row->Text(rs.Text(QStringLiteral("Status")));
    row->Amount(target);
    row->Amount(rs.Money(QStringLiteral("Pledged")));
    row->Amount(received);
    // Goes negative once the target is passed: a target of 10,000 with 12,500 received gives
    // -2,500, and the percentage beside it reads 125.0%.
    row->Amount(target - received);
    row->Plain(PercentText(received, target));
    row->Plain(QString::number(rs.Int(QStringLiteral("PledgeCnt"))));
    row->Plain(QString::number(rs.Int(QStringLiteral("DonationCnt"))));
}

// Lists the least fulfilled pledges first: 250 received of 1,000 sorts at 0.25, ahead of 400 of
// 500 at 0.8. The factor 1.0 forces a fractional division; with whole numbers both would come out
// as 0. Among equal fractions the larger pledge leads, then the lower id.
QString PledgeSql(const Period& period, QVariantList* params)
{
    *params << gTenantID;
    // Appends the period's values to the parameters, so it has to run after the tenant is added
    // and its text has to stand after the tenant condition.
    const QString range = mdlReportQuery::RangeSql(QStringLiteral("p.PledgeDate"),
                                                   mdlReportQuery::Range::Period(period.from, period.to), params);
    // Pledges with nothing to receive have no fraction and come first.
    return QStringLiteral(
               "SELECT COALESCE(c.CampaignName, '(unknown)') AS CampaignName, p.DonorName, p.DonorPhone, "
               "COALESCE(p.PledgeAmount, 0) AS Pledged, COALESCE(p.AmountReceived, 0) AS Received, p.ExpectedDate, "
               "COALESCE(p.Status, 'OUTSTANDING') AS Status FROM tbl_VC_Pledge p "
               "LEFT JOIN tbl_VC_DonationCampaign c ON c.CampaignID = p.CampaignID AND c.TenantID = p.TenantID "
               "WHERE p.TenantID = ? AND ")
        + range
        + QStringLiteral(" ORDER BY CASE WHEN COALESCE(p.PledgeAmount, 0) = 0 THEN 0 ELSE 1 END, "
                         "CASE WHEN COALESCE(p.PledgeAmount, 0) = 0 THEN 0 "
                         "ELSE COALESCE(p.AmountReceived, 0) * 1.0 / p.PledgeAmount END, "
                         "COALESCE(p.PledgeAmount, 0) DESC, p.PledgeID");
}

// "<n> days" in one allocation: every overdue pledge of a long list shows one.
QString DaysText(qint64 days)
{
    // The array size is 6, five characters and the closing zero, which is why the zero is
    // subtracted wherever the text is copied or counted.
    constexpr char kDays[] = " days";
    // A 64-bit number takes at most 20 characters with its sign and the suffix 5 more, so the
    // conversion always fits.
    char text[32];
    // The conversion writes no closing zero; the returned pointer is just past the last digit,
    // where the suffix goes. For 12 that is two characters in, and the result is the seven
    // characters "12 days".
    char* const end = std::to_chars(text, text + sizeof text - sizeof kDays, days).ptr;
    std::memcpy(end, kDays, sizeof kDays - 1);
    return QString::fromLatin1(text, end - text + qsizetype(sizeof kDays - 1));
}

// Past its expected day with money remaining; a finished or cancelled pledge keeps its status.
void ReadPledge(const db::Recordset& rs, const QDate& today, Row* row)
{
    const Currency pledged = rs.Money(QStringLiteral("Pledged"));
    const Currency received = rs.Money(QStringLiteral("Received"));
    const Currency remaining = pledged - received;
    // A pledge without an expected date gives an invalid date here and can therefore never be
    // overdue.
    const QDate expected = rs.Date(QStringLiteral("ExpectedDate"));
    QString status = rs.Text(QStringLiteral("Status"));
    // This is a view into the status text, so it must not be used once the status has been
    // replaced below.
    const QStringView word = QStringView(status).trimmed();
    const auto is = [word](QLatin1StringView name) { return word.compare(name, Qt::CaseInsensitive) == 0; };
    // A pledge expected today is not yet overdue; it becomes so tomorrow.
    const bool overdue = !is(QLatin1StringView("CANCELLED")) && expected.isValid() && remaining > Currency()
        && expected < today;
    // A PAID or FULFILLED pledge with money remaining keeps its word but still shows its days,
    // because overdue itself stays true. A cancelled one shows neither.
    if (overdue && !is(QLatin1StringView("PAID")) && !is(QLatin1StringView("FULFILLED")))
        status = QStringLiteral("OVERDUE");
    row->Text(rs.Text(QStringLiteral("CampaignName")));
    row->Text(rs.Text(QStringLiteral("DonorName")));
    row->Text(rs.Text(QStringLiteral("DonorPhone")));
    row->Amount(pledged);
    row->Amount(received);
    row->Amount(remaining);
    row->Plain(status);
    // A pledge expected on 1 March and read on 13 March shows "12 days"; the cell is empty when
    // nothing is overdue.
    row->Plain(overdue ? DaysText(expected.daysTo(today)) : QString());
}

// Binds the tenant for the charges, then the period, then the tenant for the last payment and
// again for the families. The calls below run in that order, and moving one would bind values to
// the wrong places without an error.
QString HistorySql(const Period& period, QVariantList* params)
{
    *params << gTenantID;
    // The period limits the charges inside the subquery, not the families. A family with no charge
    // due in the period therefore stays in the list with zeros.
    const QString range = mdlReportQuery::RangeSql(QStringLiteral("s.DueDate"),
                                                   mdlReportQuery::Range::Period(period.from, period.to), params);
    // Waived charges are owed by nobody: they stay out of what was charged and what is outstanding.
    QString sql = QStringLiteral(
                      "SELECT f.TokenNo, f.FamilyName, a.AreaName, COALESCE(ch.Charged, 0) AS Charged, "
                      "COALESCE(ch.Collected, 0) AS Collected, COALESCE(ch.Outstanding, 0) AS Outstanding, "
                      "lp.LastPaid FROM tbl_VC_Family f"
                      " LEFT JOIN (SELECT s.FamilyID, "
                      "SUM(CASE WHEN COALESCE(s.IsWaived, 0) = 0 THEN COALESCE(s.AmountDue, 0) ELSE 0 END) AS Charged, "
                      "SUM(COALESCE(s.AmountPaid, 0)) AS Collected, "
                      "SUM(CASE WHEN COALESCE(s.IsWaived, 0) = 0 "
                      "THEN COALESCE(s.AmountDue, 0) - COALESCE(s.AmountPaid, 0) ELSE 0 END) AS Outstanding "
                      "FROM tbl_VC_ChargeSchedule s WHERE s.TenantID = ? AND ")
                  + range + QStringLiteral(" GROUP BY s.FamilyID) ch ON ch.FamilyID = f.FamilyID") + kAreaJoin;
    sql += LastPaymentJoin(params);
    return sql + FamiliesWhere(params) + kFamilyOrder;
}

void ReadHistory(const db::Recordset& rs, const QDate&, Row* row)
{
    // Collected includes what was paid on waived charges, so charged less collected need not equal
    // the outstanding amount. A waived charge of 500 with 200 paid adds 0, 200 and 0 to the three
    // sums.
    const Currency charged = rs.Money(QStringLiteral("Charged"));
    const Currency collected = rs.Money(QStringLiteral("Collected"));
    const QDate lastPaid = rs.Date(QStringLiteral("LastPaid"));
    row->Text(rs.Text(QStringLiteral("TokenNo")));
    row->Text(rs.Text(QStringLiteral("FamilyName")));
    row->Text(rs.Text(QStringLiteral("AreaName")));
    row->Amount(charged);
    row->Amount(collected);
    row->Amount(rs.Money(QStringLiteral("Outstanding")));
    row->Plain(PercentText(collected, charged));
    // The date may lie outside the chosen period, since the last payment is looked up over all
    // time.
    row->Plain(lastPaid.isValid() ? ShownDate(lastPaid) : QStringLiteral("Never"));
}

// Donations are grouped by the name as stored, so two spellings of one donor make two rows. MAX
// picks one phone per name and prefers any number to a blank. Only the first 200 names by total
// are returned, without cancelled or anonymous donations.
QString DonorSql(const Period&, QVariantList* params)
{
    *params << gTenantID;
    return QStringLiteral(
        "SELECT d.DonorName, MAX(COALESCE(d.DonorPhone, '')) AS Phone, COUNT(DISTINCT d.CampaignID) AS Campaigns, "
        "COUNT(*) AS Donations, COALESCE(SUM(d.DonationAmount), 0) AS Total, MIN(d.DonationDate) AS FirstDate, "
        "MAX(d.DonationDate) AS LatestDate FROM tbl_VC_Donation d "
        "WHERE d.TenantID = ? AND COALESCE(d.IsCancelled, 0) = 0 AND COALESCE(d.IsAnonymous, 0) = 0 "
        "GROUP BY d.DonorName ORDER BY Total DESC, d.DonorName LIMIT 200");
}

void ReadDonor(const db::Recordset& rs, const QDate&, Row* row)
{
    const QString name = rs.Text(QStringLiteral("DonorName"));
    // The substitute goes in as stored text like a real name, so the CSV treats the whole column
    // alike.
    row->Text(name.isEmpty() ? QStringLiteral("(unknown)") : name);
    row->Text(rs.Text(QStringLiteral("Phone")));
    row->Plain(QString::number(rs.Int(QStringLiteral("Campaigns"))));
    row->Plain(QString::number(rs.Int(QStringLiteral("Donations"))));
    row->Amount(rs.Money(QStringLiteral("Total")));
    row->Plain(ShownDate(rs.Date(QStringLiteral("FirstDate"))));
    row->Plain(ShownDate(rs.Date(QStringLiteral("LatestDate"))));
}

// The inner join leaves out families that have no unwaived charge at all, unlike the history
// report, which shows them with zeros.
QString AgingSql(const Period&, QVariantList* params)
{
    *params << gTenantID;
    // A charge with either amount missing adds nothing: the difference is NULL.
    QString sql = QStringLiteral(
        "SELECT f.TokenNo, f.FamilyName, a.AreaName, o.Outstanding, lp.LastPaid FROM tbl_VC_Family f "
        "JOIN (SELECT FamilyID, SUM(AmountDue - AmountPaid) AS Outstanding FROM tbl_VC_ChargeSchedule "
        "WHERE TenantID = ? AND COALESCE(IsWaived, 0) = 0 GROUP BY FamilyID) o ON o.FamilyID = f.FamilyID");
    sql += kAreaJoin + LastPaymentJoin(params);
    // The extra condition continues the WHERE text and so must stand before the order. It drops
    // families that are paid up or overpaid, and also those whose sum is NULL.
    return sql + FamiliesWhere(params) + QStringLiteral(" AND o.Outstanding > 0") + kFamilyOrder;
}

void ReadAging(const db::Recordset& rs, const QDate& today, Row* row)
{
    const QDate lastPaid = rs.Date(QStringLiteral("LastPaid"));
    // No value means never paid and is kept apart from 0, which means paid today. A payment on 1
    // March read on 15 April gives 45 days and the bucket "1-2 mo".
    const std::optional<qint64> days = lastPaid.isValid() ? std::optional(lastPaid.daysTo(today)) : std::nullopt;
    row->Text(rs.Text(QStringLiteral("TokenNo")));
    row->Text(rs.Text(QStringLiteral("FamilyName")));
    row->Text(rs.Text(QStringLiteral("AreaName")));
    row->Amount(rs.Money(QStringLiteral("Outstanding")));
    row->Plain(lastPaid.isValid() ? ShownDate(lastPaid) : QStringLiteral("Never"));
    row->Plain(days ? QString::number(*days) : QStringLiteral("-"));
    row->Plain(AgingBucket(days));
}

// The position in this list is the report's number, counted from 1, so inserting or moving an
// entry renumbers the reports after it. The flag before the columns is true for exactly those
// reports whose SQL uses the period.
const QList<Spec>& Specs()
{
    // Built once, on the first call. Run's row builder keeps a reference to an entry after Run has
    // returned, so the list has to live as long as the program.
    static const QList<Spec> specs{
        {{QStringLiteral("Campaign Performance"),
          QStringLiteral("Campaign Performance Report"),
          QStringLiteral("CampaignPerf"),
          false,
          {{QStringLiteral("#"), 500},
           {QStringLiteral("Campaign"), 3000},
           {QStringLiteral("Status"), 1200},
           {QStringLiteral("Target"), 1500, true},
           {QStringLiteral("Pledged"), 1500, true},
           {QStringLiteral("Received"), 1500, true},
           {QStringLiteral("Gap"), 1500, true},
           {QStringLiteral("% of Target"), 1200, true},
           {QStringLiteral("Pledges Cnt"), 1100, true},
           {QStringLiteral("Donations Cnt"), 1200, true}}},
         CampaignSql,
         ReadCampaign},
        {{QStringLiteral("Pledge Reconciliation"),
          QStringLiteral("Pledge Reconciliation Report"),
          QStringLiteral("PledgeRecon"),
          true,
          {{QStringLiteral("#"), 500},
           {QStringLiteral("Campaign"), 2800},
           {QStringLiteral("Donor"), 2500},
           {QStringLiteral("Phone"), 1300},
           {QStringLiteral("Pledged"), 1400, true},
           {QStringLiteral("Received"), 1400, true},
           {QStringLiteral("Remaining"), 1400, true},
           {QStringLiteral("Status"), 1200},
           {QStringLiteral("Days Overdue"), 1300, true}}},
         PledgeSql,
         ReadPledge},
        {{QStringLiteral("Family Collection History"),
          QStringLiteral("Family Collection History Report"),
          QStringLiteral("FamilyCollection"),
          true,
          {{QStringLiteral("#"), 500},
           {QStringLiteral("Family Token"), 1500},
           {QStringLiteral("Family Name"), 3000},
           {QStringLiteral("Area"), 1500},
           {QStringLiteral("Total Charged"), 1700, true},
           {QStringLiteral("Total Collected"), 1700, true},
           {QStringLiteral("Outstanding"), 1500, true},
           {QStringLiteral("Collection %"), 1200, true},
           {QStringLiteral("Last Payment"), 1500}}},
         HistorySql,
         ReadHistory},
        {{QStringLiteral("Top Donors (Lifetime)"),
          QStringLiteral("Top Donors (Lifetime) Report"),
          QStringLiteral("TopDonors"),
          false,
          {{QStringLiteral("Rank"), 700},
           {QStringLiteral("Donor Name"), 3000},
           {QStringLiteral("Phone"), 1500},
           {QStringLiteral("Campaigns"), 1300, true},
           {QStringLiteral("Donations Cnt"), 1500, true},
           {QStringLiteral("Total Donated"), 2000, true},
           {QStringLiteral("First Donation"), 1700},
           {QStringLiteral("Latest Donation"), 1700}}},
         DonorSql,
         ReadDonor},
        {{QStringLiteral("Collection Aging"),
          QStringLiteral("Collection Aging Report"),
          QStringLiteral("CollectionAging"),
          false,
          {{QStringLiteral("#"), 500},
           {QStringLiteral("Family Token"), 1500},
           {QStringLiteral("Family Name"), 3000},
           {QStringLiteral("Area"), 1500},
           {QStringLiteral("Outstanding"), 1700, true},
           {QStringLiteral("Last Payment"), 1700},
           {QStringLiteral("Days Since"), 1300, true},
           {QStringLiteral("Aging Bucket"), 1500}}},
         AgingSql,
         ReadAging},
    };
    return specs;
}

// A number out of range is not an error: 0 gives the first report and one that is too high gives
// the last. The list must hold at least kReportCount entries for the index to exist.
const Spec& SpecOf(int number)
{
    return Specs().at(std::clamp(number, 1, kReportCount) - 1);
}

} // namespace

const Report& ReportOf(int number)
{
    return SpecOf(number).report;
}

void Row::Text(QString text)
{
    // The size before the append is the index of the new cell, so the bit has to be set first. The
    // first cell uses bit 0, and the 32 bits are ample for the widest report with 10 columns.
    fromRecords |= 1u << shown.size();
    Plain(std::move(text));
}

// Sets no bit of its own, so a cell added directly through here is written to the CSV as it is
// shown.
void Row::Plain(QString text)
{
    shown << std::move(text);
}

void Row::Amount(const Currency& amount)
{
    amounts |= 1u << shown.size();
    // The formatted amount carries thousands separators, which CsvLines takes out again.
    shown << amount.ToColumn2().Format();
}

// The result is emptied first, so a failed report leaves no rows of an earlier one behind.
bool Run(int number, const Period& period, const QDate& today, RowsOnDemand<Row>* rows, QString* error)
{
    *rows = {};
    const Spec& spec = SpecOf(number);
    QVariantList params;
    // Built in a statement of its own, because the builder must have filled the parameters before
    // they are passed to the query.
    const QString sql = spec.sql(period, &params);
    QString why;
    auto rs = gConn.Query(sql, params, &why);
    if (!rs) {
        *error = QStringLiteral("Report %1 Error: ").arg(number) + why;
        return false;
    }
    *rows = db::RowsOf<Row>(std::move(*rs), [&spec, today](const db::Recordset& record) {
        Row row;
        row.shown.reserve(spec.report.columns.size());
        // Fills the "#" or "Rank" column, so the readers begin with the second one.
        row.Plain(QString::number(record.Position() + 1));
        // The day was copied when the report was run, so rows built later, even after midnight,
        // still measure from the same date.
        spec.read(record, today, &row);
        return row;
    });
    return true;
}

// Gives one decimal, with halves rounded away from zero. For 2 of 3, 2000 / 3 is 666 with a rest
// of 2; twice the rest reaches 3, so 667 tenths become "66.7%". Only the ratio matters, so both
// values just need the same unit.
QString PercentText(qint64 part, qint64 whole)
{
    // Without a positive whole there is no meaningful share; this also keeps the division below
    // from dividing by zero.
    if (whole <= 0)
        return QStringLiteral("-");
    // Multiplying by 1000 could overflow 64 bits for a large amount, so the sum is done in 128.
    const __int128 scaled = static_cast<__int128>(part) * 1000;
    __int128 tenths = scaled / whole;
    const __int128 rest = scaled % whole;
    // The rest has the sign of the part, so its size is compared and the step follows the sign.
    // For -1 of 16, -1000 / 16 is -62 with a rest of -8, which is exactly half, and the result is
    // "-6.3%".
    if ((rest < 0 ? -rest : rest) * 2 >= whole)
        tenths += scaled < 0 ? -1 : 1;
    // The sign is taken off and written separately, because -5 tenths divided by 10 is 0 and would
    // lose it. A value that rounds to zero gets no minus sign.
    const bool negative = tenths < 0;
    const auto size = static_cast<qint64>(negative ? -tenths : tenths);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(size / 10) + QLatin1Char('.')
        + QString::number(size % 10) + QLatin1Char('%');
}

QString AgingBucket(std::optional<qint64> days)
{
    if (!days)
        return QStringLiteral("Never Paid");
    struct Band {
        qint64 last;
        const char* name;
    };
    // Each limit is inclusive and the list must stay ascending, since the first band that fits
    // wins: 30 days is "Current", 31 is "1-2 mo", 180 is "3-6 mo" and 181 falls through to "6+
    // mo".
    static constexpr Band bands[] = {{30, "Current"}, {60, "1-2 mo"}, {90, "2-3 mo"}, {180, "3-6 mo"}};
    if (*days >= 0)
        for (const Band& band : bands)
            if (*days <= band.last)
                return QString::fromLatin1(band.name);
    return QStringLiteral("6+ mo");
}

QString ShownDate(const QDate& date)
{
    // A fixed English locale keeps the month names the same on every machine: 5 March 2024 is
    // shown as "05-Mar-2024".
    static const QLocale english(QLocale::English);
    return date.isValid() ? english.toString(date, QStringLiteral("dd-MMM-yyyy")) : QString();
}

QStringList CsvLines(int number, const RowsOnDemand<Row>& rows)
{
    QStringList header;
    for (const Column& column : ReportOf(number).columns)
        header << mdlCsvExport::Field(column.title, true);
    // The header line is always present, so a report without rows still gives a file with its
    // column titles.
    QStringList lines{header.join(QLatin1Char(','))};
    for (const Row& row : rows) {
        QStringList fields;
        for (int i = 0; i < row.shown.size(); ++i) {
            // Matches the bit that Text or Amount set for the cell at this index.
            const quint32 bit = 1u << i;
            // Amounts lose their commas, so "1,250.00" is written as 1250.00 and can be read as a
            // number. The removal works on a copy, because the row is shared and constant.
            fields << (row.fromRecords & bit ? mdlCsvExport::TextField(row.shown.at(i))
                       : row.amounts & bit   ? mdlCsvExport::Field(QString(row.shown.at(i)).remove(QLatin1Char(',')), true)
                                             : mdlCsvExport::Field(row.shown.at(i), true));
        }
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

QString ExportCsv(int number, const RowsOnDemand<Row>& rows, QString* error)
{
    return mdlCsvExport::Export(QStringLiteral("VC_") + ReportOf(number).tag, CsvLines(number, rows), error);
}

} // namespace mdlVCReports
