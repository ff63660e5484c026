/*
 * Builds the rows of the donor, beneficiary and combined party lists, and the dated history behind
 * one row. LoadPartyRows trims the search and picks the loader for the mode; the loaders share
 * PartyListFilter, which gathers conditions and their parameters side by side. The loaders write a
 * key into the row, and LoadHistory later parses that key to choose between a family and an
 * outside donor, so the key format ties both halves together. Cells go by position and must keep
 * the order of ListColumns and HistoryColumns.
 */
#include "mdlVCPartyList.h"
#include "core/base/Session.h"
#include "core/db/Currency.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "villagecare/mdlVCUtils.h"

namespace mdlVCPartyList {

namespace {

// The closing bar belongs to the prefix, so what LoadHistory reads starts right after it. A change
// here must suit both the writing and the parsing of keys.
const QString kPartyListFamilyKey = QStringLiteral("FAMILY|");
const QString kPartyListExternalKey = QStringLiteral("EXTERNAL|");
// These columns name the alias f, so a query that searches them must have tbl_VC_Family under that
// alias.
const QStringList kPartyListFamilyTexts{QStringLiteral("f.TokenNo"), QStringLiteral("f.FamilyName"), QStringLiteral("f.ContactNo")};

// The tenant's rows of `alias`, within the year on `dateColumn`, matching the search.
mdlListQuery::Conditions PartyListFilter(const QString& alias, const QString& dateColumn, int year, const QStringList& searched,
                                const QString& search)
{
    // Conditions and parameters are added in the same order, because placeholders are filled by
    // position: tenant, the two dates, then the search. A caller may add more conditions
    // afterwards without touching the parameters, so long as they hold no placeholder.
    mdlListQuery::Conditions c;
    c.where << alias + QStringLiteral(".TenantID = ?");
    c.params << gTenantID;
    // Year 0 adds no date test, so undated rows stay in; with a year they drop out, since a NULL
    // date passes no comparison.
    if (year > 0) {
        c.where << alias + QLatin1Char('.') + dateColumn + QStringLiteral(" >= ? AND ") + alias + QLatin1Char('.')
                       + dateColumn + QStringLiteral(" < ?");
        c.params += mdlVCUtils::YearBounds(year);
    }
    c.AddSearch(searched, search);
    return c;
}

QString PartyListCount(const db::Recordset& rs)
{
    return QString::number(rs.Int(QStringLiteral("Gifts")));
}

QString PartyListMoney(const db::Recordset& rs, const char* column)
{
    return rs.Money(QString::fromLatin1(column)).Format();
}

// Needs a LastDate column in the statement; the one in LoadOverlap has none.
QString PartyListLast(const db::Recordset& rs)
{
    return mdlVCUtils::IsoDay(rs.Date(QStringLiteral("LastDate")));
}

// Two statements fill one list, each sorted by its own totals, so the largest outside donor still
// comes after the smallest family.
void LoadDonors(const QString& search, int year, QList<PartyRow>* rows)
{
    const QString operation = QStringLiteral("LoadDonors");
    // The name and phone recorded on the gift are searched besides the family's own texts. The
    // search picks single gifts before they are grouped, so count and total cover the gifts that
    // match.
    mdlListQuery::Conditions family =
        PartyListFilter(QStringLiteral("d"), QStringLiteral("DonationDate"), year,
               kPartyListFamilyTexts + QStringList{QStringLiteral("d.DonorName"), QStringLiteral("d.DonorPhone")}, search);
    family.where << QStringLiteral("COALESCE(d.IsCancelled, 0) = 0");
    const bool read = mdlVCUtils::ForEachRowOrSay(
        operation,
        QStringLiteral("SELECT f.FamilyID, f.TokenNo, f.FamilyName, f.ContactNo, COUNT(*) AS Gifts, "
                       "SUM(d.DonationAmount) AS Total, MAX(d.DonationDate) AS LastDate FROM tbl_VC_Donation d "
                       "JOIN tbl_VC_Family f ON f.FamilyID = d.DonorFamilyID AND f.TenantID = d.TenantID")
            + family.Sql()
            + QStringLiteral(" GROUP BY f.FamilyID, f.TokenNo, f.FamilyName, f.ContactNo ORDER BY Total DESC"),
        family.params, [rows](const db::Recordset& rs) {
            // Seven cells in the order of the Donors columns; the empty one holds the place of the
            // e-mail, which is not read for a family.
            rows->append({kPartyListFamilyKey + QString::number(rs.Int(QStringLiteral("FamilyID"))),
                          {rs.Text(QStringLiteral("TokenNo")) + QLatin1Char(' ') + rs.Text(QStringLiteral("FamilyName")),
                           rs.Text(QStringLiteral("ContactNo")), QString(), PartyListCount(rs), PartyListMoney(rs, "Total"), PartyListLast(rs),
                           QStringLiteral("Family")}});
        });
    // After a failure the second statement is not tried, so a message under this operation name
    // comes once.
    if (!read)
        return;
    mdlListQuery::Conditions outside =
        PartyListFilter(QStringLiteral("d"), QStringLiteral("DonationDate"), year,
               {QStringLiteral("d.DonorName"), QStringLiteral("d.DonorPhone"), QStringLiteral("d.DonorEmail")}, search);
    // Requiring a NULL family id keeps the blocks apart, so a gift is not listed in both. A blank
    // name is left out, as the row and its key are built on the name.
    outside.where << QStringLiteral("COALESCE(d.IsCancelled, 0) = 0 AND d.DonorFamilyID IS NULL "
                                    "AND COALESCE(d.IsAnonymous, 0) = 0 AND TRIM(COALESCE(d.DonorName, '')) <> ''");
    mdlVCUtils::ForEachRowOrSay(
        operation,
        QStringLiteral("SELECT d.DonorName, d.DonorPhone, d.DonorEmail, COUNT(*) AS Gifts, SUM(d.DonationAmount) AS Total, "
                       "MAX(d.DonationDate) AS LastDate FROM tbl_VC_Donation d")
            + outside.Sql() + QStringLiteral(" GROUP BY d.DonorName, d.DonorPhone, d.DonorEmail ORDER BY Total DESC"),
        outside.params, [rows](const db::Recordset& rs) {
            const QString name = rs.Text(QStringLiteral("DonorName"));
            const QString phone = rs.Text(QStringLiteral("DonorPhone"));
            // Ann with phone 555 gets EXTERNAL|Ann|555. With an empty phone the key ends in a bar,
            // and LoadHistory still finds its two bars.
            rows->append({kPartyListExternalKey + name + QLatin1Char('|') + phone,
                          {name, phone, rs.Text(QStringLiteral("DonorEmail")), PartyListCount(rs), PartyListMoney(rs, "Total"), PartyListLast(rs),
                           QStringLiteral("External")}});
        });
}

// The distributions are counted under the alias Gifts because PartyListCount reads that name.
// Relief of a family without a row under the same tenant is dropped by the inner join.
void LoadBeneficiaries(const QString& search, int year, QList<PartyRow>* rows)
{
    mdlListQuery::Conditions c = PartyListFilter(QStringLiteral("r"), QStringLiteral("DistributionDate"), year, kPartyListFamilyTexts, search);
    c.where << QStringLiteral("r.Status = 'DISBURSED'");
    mdlVCUtils::ForEachRowOrSay(
        QStringLiteral("LoadBeneficiaries"),
        QStringLiteral("SELECT f.FamilyID, f.TokenNo, f.FamilyName, f.ContactNo, COUNT(*) AS Gifts, "
                       "SUM(r.AmountOrUnits) AS Total, MAX(r.DistributionDate) AS LastDate "
                       "FROM tbl_VC_ReliefDistribution r "
                       "JOIN tbl_VC_Family f ON f.FamilyID = r.FamilyID AND f.TenantID = r.TenantID")
            + c.Sql() + QStringLiteral(" GROUP BY f.FamilyID, f.TokenNo, f.FamilyName, f.ContactNo ORDER BY Total DESC"),
        c.params, [rows](const db::Recordset& rs) {
            rows->append({kPartyListFamilyKey + QString::number(rs.Int(QStringLiteral("FamilyID"))),
                          {rs.Text(QStringLiteral("TokenNo")), rs.Text(QStringLiteral("FamilyName")),
                           rs.Text(QStringLiteral("ContactNo")), PartyListCount(rs), PartyListMoney(rs, "Total"), PartyListLast(rs)}});
        });
}

// Gifts and relief are summed per family in subqueries before they meet, so several rows on one
// side do not repeat the amounts of the other. The inner joins then keep just the families found
// on both sides, within the year if one is given.
void LoadOverlap(const QString& search, int year, QList<PartyRow>* rows)
{
    // arg replaces both %1 marks, so DonationDate gives " AND DonationDate >= ? AND DonationDate <
    // ?". The text must be empty exactly when `bounds` is, or the parameters after it shift.
    const auto within = [year](const char* column) {
        return year > 0 ? QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(QString::fromLatin1(column)) : QString();
    };
    const QVariantList bounds = year > 0 ? mdlVCUtils::YearBounds(year) : QVariantList();
    // Year 0 and no date column, because the family rows themselves are not dated; the year is
    // applied inside the two sums.
    mdlListQuery::Conditions c = PartyListFilter(QStringLiteral("f"), {}, 0, kPartyListFamilyTexts, search);
    c.where << QStringLiteral("COALESCE(f.IsCancelled, 0) = 0");
    // With a year the order is tenant, from, to for the gifts, the same three for the relief, then
    // the tenant and search held in `c`, whose conditions stand last in the statement.
    QVariantList params{gTenantID};
    params += bounds;
    params << gTenantID;
    params += bounds;
    params += c.params;
    mdlVCUtils::ForEachRowOrSay(
        QStringLiteral("LoadOverlap"),
        QStringLiteral("SELECT f.FamilyID, f.TokenNo, f.FamilyName, f.ContactNo, g.Total AS Donated, r.Total AS Received "
                       "FROM tbl_VC_Family f JOIN (SELECT DonorFamilyID, SUM(DonationAmount) AS Total FROM tbl_VC_Donation "
                       "WHERE TenantID = ? AND COALESCE(IsCancelled, 0) = 0 AND DonorFamilyID IS NOT NULL")
            + within("DonationDate")
            + QStringLiteral(" GROUP BY DonorFamilyID) g ON g.DonorFamilyID = f.FamilyID JOIN (SELECT FamilyID, "
                             "SUM(AmountOrUnits) AS Total FROM tbl_VC_ReliefDistribution WHERE TenantID = ? "
                             "AND Status = 'DISBURSED'")
            + within("DistributionDate")
            + QStringLiteral(" GROUP BY FamilyID) r ON r.FamilyID = f.FamilyID") + c.Sql()
            + QStringLiteral(" ORDER BY g.Total + r.Total DESC"),
        params, [rows](const db::Recordset& rs) {
            const Currency donated = rs.Money(QStringLiteral("Donated"));
            const Currency received = rs.Money(QStringLiteral("Received"));
            // The last cell is given minus received and can fall below zero: 100 donated and 250
            // received make -150.
            rows->append({kPartyListFamilyKey + QString::number(rs.Int(QStringLiteral("FamilyID"))),
                          {rs.Text(QStringLiteral("TokenNo")), rs.Text(QStringLiteral("FamilyName")),
                           rs.Text(QStringLiteral("ContactNo")), donated.Format(), received.Format(),
                           (donated - received).Format()}});
        });
}

// Donations of the tenant with their campaign and receipt number, under `where`.
QString DonationHistory(const QString& where)
{
    // The tenant placeholder comes before those in `where`, so the tenant id is bound first. The
    // LEFT JOINs keep gifts without a campaign or a receipt. The column names given here also name
    // the result of a UNION ALL put behind it, and the casts to TEXT let the two halves agree in
    // type.
    return QStringLiteral("SELECT d.DonationDate AS EventDate, 'DONATION' AS Kind, CAST(c.CampaignName AS TEXT) AS Campaign, "
                          "d.DonationAmount AS Amount, CAST(x.ReceiptNo AS TEXT) AS Ref, CAST(d.Notes AS TEXT) AS Remarks "
                          "FROM tbl_VC_Donation d "
                          "LEFT JOIN tbl_VC_DonationCampaign c ON c.CampaignID = d.CampaignID AND c.TenantID = d.TenantID "
                          "LEFT JOIN tbl_Receipt x ON x.ReceiptID = d.ReceiptID AND x.TenantID = d.TenantID "
                          "WHERE d.TenantID = ? AND COALESCE(d.IsCancelled, 0) = 0 AND ")
        + where;
}

// The ORDER BY is added behind the whole statement, so it sorts donations and relief as one list.
// NULLS LAST is needed because PostgreSQL puts NULLs first in a descending order.
QList<QStringList> PartyHistory(const QString& sql, const QVariantList& params)
{
    QList<QStringList> rows;
    // The text of a failure stays in this function; the caller just gets the rows gathered so far.
    QString error;
    mdlVCUtils::ForEachRow(sql + QStringLiteral(" ORDER BY EventDate DESC NULLS LAST"), params, &error,
                           [&rows](const db::Recordset& rs) {
                               rows.append({mdlVCUtils::IsoDay(rs.Date(QStringLiteral("EventDate"))),
                                            rs.Text(QStringLiteral("Kind")), rs.Text(QStringLiteral("Campaign")),
                                            rs.Money(QStringLiteral("Amount")).Format(), rs.Text(QStringLiteral("Ref")),
                                            rs.Text(QStringLiteral("Remarks"))});
                           });
    return rows;
}

// UNION ALL matches columns by position, so the relief half must keep the order date, kind,
// campaign, amount, reference, remarks. The two halves bind their own tenant and family id, hence
// the repeated pair.
QList<QStringList> LoadFamilyHistory(int familyId)
{
    return PartyHistory(
        DonationHistory(QStringLiteral("d.DonorFamilyID = ?"))
            + QStringLiteral(
                " UNION ALL SELECT r.DistributionDate, 'RELIEF', CAST(c.ReliefName AS TEXT), r.AmountOrUnits, "
                "CAST(p.PaymentNo AS TEXT), CAST(r.Remarks AS TEXT) FROM tbl_VC_ReliefDistribution r "
                "LEFT JOIN tbl_VC_ReliefCampaign c ON c.ReliefCampaignID = r.ReliefCampaignID AND c.TenantID = r.TenantID "
                "LEFT JOIN tbl_Payment p ON p.PaymentID = r.PaymentID AND p.TenantID = r.TenantID "
                "WHERE r.TenantID = ? AND r.Status = 'DISBURSED' AND r.FamilyID = ?"),
        {gTenantID, familyId, gTenantID, familyId});
}

// An empty phone from the key matches gifts whose phone is NULL as well as those where it is
// empty.
QList<QStringList> LoadExternalHistory(const QString& name, const QString& phone)
{
    return PartyHistory(DonationHistory(QStringLiteral("d.DonorFamilyID IS NULL AND d.DonorName = ? "
                                                  "AND COALESCE(d.DonorPhone, '') = ?")),
                   {gTenantID, name, phone});
}

} // namespace

// Titles line up by position with the cells that the loader of the mode appends, so a column added
// or moved here needs the same change there.
QList<Column> ListColumns(Mode mode)
{
    switch (mode) {
    case Mode::Donors:
        return {{QStringLiteral("Donor"), 3500},          {QStringLiteral("Phone"), 1500},
                {QStringLiteral("Email"), 2200},          {QStringLiteral("# Gifts"), 900, true},
                {QStringLiteral("Total Donated"), 1700, true}, {QStringLiteral("Last"), 1300},
                {QStringLiteral("Type"), 1300}};
    case Mode::Beneficiaries:
        return {{QStringLiteral("Token"), 1300},         {QStringLiteral("Family"), 3500},
                {QStringLiteral("Phone"), 1500},         {QStringLiteral("# Receives"), 1100, true},
                {QStringLiteral("Total Received"), 1700, true}, {QStringLiteral("Last"), 1300}};
    // Leaves the switch for the return at the end, so the function has a result on every path.
    case Mode::Both:
        break;
    }
    return {{QStringLiteral("Token"), 1300},          {QStringLiteral("Family"), 3500},
            {QStringLiteral("Phone"), 1500},          {QStringLiteral("Donated"), 1700, true},
            {QStringLiteral("Received"), 1700, true}, {QStringLiteral("Net"), 1500, true}};
}

// Same order as the cells appended in PartyHistory.
QList<Column> HistoryColumns()
{
    return {{QStringLiteral("Date"), 1300},  {QStringLiteral("Kind"), 1300},
            {QStringLiteral("Campaign"), 4000}, {QStringLiteral("Amount"), 1500, true},
            {QStringLiteral("Ref"), 2500},   {QStringLiteral("Remarks"), 3000}};
}

QList<PartyRow> LoadPartyRows(Mode mode, const QString& search, int year)
{
    QList<PartyRow> rows;
    // A search of spaces alone becomes empty here, which means no search.
    const QString text = search.trimmed();
    if (mode == Mode::Donors)
        LoadDonors(text, year, &rows);
    else if (mode == Mode::Beneficiaries)
        LoadBeneficiaries(text, year, &rows);
    else
        LoadOverlap(text, year, &rows);
    return rows;
}

// Undoes the keys written by the loaders. EXTERNAL|A|B|555 splits at the bars into four parts:
// parts 1 to the last but one give the name A|B, the last gives the phone 555. The tenant is not
// in the key; the statements add it, so an id from another tenant finds no rows.
QList<QStringList> LoadHistory(const QString& key)
{
    if (key.startsWith(kPartyListFamilyKey)) {
        bool ok = false;
        // FAMILY|42 gives 42. Text that is no whole number clears `ok` and leads to an empty
        // history rather than a query for family 0.
        const int familyId = key.mid(kPartyListFamilyKey.size()).toInt(&ok);
        return ok ? LoadFamilyHistory(familyId) : QList<QStringList>();
    }
    // The phone follows the last bar, so a bar typed into a name stays part of it.
    if (key.startsWith(kPartyListExternalKey) && key.count(QLatin1Char('|')) >= 2)
        return LoadExternalHistory(key.section(QLatin1Char('|'), 1, -2), key.section(QLatin1Char('|'), -1));
    // An unknown prefix, or an outside key with fewer than two bars, names no party.
    return {};
}

} // namespace mdlVCPartyList
