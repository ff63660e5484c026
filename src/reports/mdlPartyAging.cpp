#include "mdlPartyAging.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "services/mdlCsvExport.h"

namespace mdlPartyAging {

namespace {

const Currency kCent = Currency::FromRaw(100);

// A row's day is its business day (mdlLedger::BusinessDaySql); compared only with whole-day
// bounds (>= a day, < the day after).
// Buckets, by the day `n` days before the as-of day: Current from day 0, 1-30 from day
// 30, 31-60 from day 60, 61-90 from day 90, over 90 before that.
QString AgingSql(Side side)
{
    const QString amount = side == Side::Customer ? QStringLiteral("COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)")
                                                  : QStringLiteral("COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0)");
    const QString role = side == Side::Customer ? QStringLiteral("p.IsCustomer") : QStringLiteral("p.IsSupplier");
    return QStringLiteral(
               "SELECT p.PartyID, p.PartyName, "
               "SUM(CASE WHEN %3 >= ? THEN %1 ELSE 0 END) AS B_Current, "
               "SUM(CASE WHEN %3 >= ? AND %3 < ? "
               "THEN %1 ELSE 0 END) AS B_30, "
               "SUM(CASE WHEN %3 >= ? AND %3 < ? "
               "THEN %1 ELSE 0 END) AS B_60, "
               "SUM(CASE WHEN %3 >= ? AND %3 < ? "
               "THEN %1 ELSE 0 END) AS B_90, "
               "SUM(CASE WHEN %3 < ? THEN %1 ELSE 0 END) AS B_OVER, "
               "MIN(CASE WHEN %1 > 0 THEN %3 END) AS OldestDate "
               "FROM tbl_Party p JOIN tbl_Ledger l ON l.PartyID = p.PartyID AND l.TenantID = p.TenantID "
               "WHERE p.TenantID = ? AND %2 = 1 AND COALESCE(p.IsActive, 1) = 1 "
               "AND %3 < ? AND (? = 0 OR p.PartyID = ?) "
               "GROUP BY p.PartyID, p.PartyName "
               "ORDER BY CASE WHEN p.PartyName IS NULL THEN 0 ELSE 1 END, p.PartyName, p.PartyID")
        .arg(amount, role, mdlLedger::BusinessDaySql());
}

QVariantList AgingParams(const QDate& asOf, int partyID)
{
    const QString day0 = db::DateText(asOf);
    const QString day30 = db::DateText(asOf.addDays(-30));
    const QString day60 = db::DateText(asOf.addDays(-60));
    const QString day90 = db::DateText(asOf.addDays(-90));
    return {day0, day30, day0, day60, day30, day90, day60, day90, gTenantID, db::DateText(asOf.addDays(1)),
            partyID, partyID};
}

} // namespace

QDate ReadAsOf(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

bool Run(Side side, const QDate& asOf, int partyID, bool onlyOutstanding, Aging* out, QString* error)
{
    *out = {};
    auto rs = gConn.Query(AgingSql(side), AgingParams(asOf, qMax(partyID, 0)), error);
    if (!rs)
        return false;
    static const std::array<QString, kBuckets> columns{QStringLiteral("B_Current"), QStringLiteral("B_30"),
                                                       QStringLiteral("B_60"), QStringLiteral("B_90"),
                                                       QStringLiteral("B_OVER")};
    for (; !rs->Eof(); rs->MoveNext()) {
        PartyAging party{.partyID = rs->Int(QStringLiteral("PartyID")), .partyName = rs->Text(QStringLiteral("PartyName"))};
        for (int i = 0; i < kBuckets; ++i) {
            party.buckets[i] = rs->Money(columns[i]);
            party.total += party.buckets[i];
        }
        if (onlyOutstanding && party.total <= kCent)
            continue;
        party.oldest = QDate::fromString(rs->Text(QStringLiteral("OldestDate")).left(10), Qt::ISODate);
        for (int i = 0; i < kBuckets; ++i)
            out->sums[i] += party.buckets[i];
        out->total += party.total;
        out->parties.append(std::move(party));
    }
    return true;
}

QStringList CsvLines(Side side, const Aging& aging)
{
    QStringList lines{(side == Side::Customer ? QStringLiteral("Customer") : QStringLiteral("Supplier"))
                      + QStringLiteral(",Total,Current,1-30,31-60,61-90,90+,Oldest")};
    for (const PartyAging& party : aging.parties) {
        QStringList fields{mdlCsvExport::TextField(party.partyName), mdlCsvExport::Amount(party.total)};
        for (const Currency& amount : party.buckets)
            fields << mdlCsvExport::Amount(amount);
        fields << mdlCsvExport::Field(party.oldest.isValid() ? party.oldest.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                      true);
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

QString ExportCsv(Side side, const Aging& aging, QString* error)
{
    return mdlCsvExport::Export(side == Side::Customer ? QStringLiteral("CustomerAging") : QStringLiteral("SupplierAging"),
                                CsvLines(side, aging), error);
}

} // namespace mdlPartyAging
