#include "mdlPartyAging.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "services/mdlCsvExport.h"
#include <QHash>
#include <algorithm>

namespace mdlPartyAging {

namespace {

const Currency kCent = Currency::FromRaw(100);

// The active parties of the side (only the one asked for when above 0), in the order shown.
QString PartiesSql(Side side)
{
    const QString role = side == Side::Customer ? QStringLiteral("p.IsCustomer") : QStringLiteral("p.IsSupplier");
    return QStringLiteral("SELECT p.PartyID, p.PartyName FROM tbl_Party p WHERE p.TenantID = ? AND %1 = 1 "
                          "AND COALESCE(p.IsActive, 1) = 1 AND (? = 0 OR p.PartyID = ?)")
        .arg(role);
}

// What those parties were credited up to the as-of day (Kind 0, one row a party with any row) and what each
// business day charged them (Kind 1), each row by its own sign: a row is a charge when it raises
// what the party owes, else a credit. Only the charges need their day, and the rows come in
// the order of the parties' index, so the server sorts little; the names are read apart.
QString AgingSql(Side side)
{
    const QString amount = side == Side::Customer ? QStringLiteral("COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)")
                                                  : QStringLiteral("COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0)");
    const QString rows = QStringLiteral("FROM tbl_Ledger l WHERE l.TenantID = ? AND l.PartyID IN (SELECT p.PartyID "
                                        "FROM (%1) p) AND %2 < ? AND %3 ")
                             .arg(PartiesSql(side), mdlLedger::BusinessDaySql(), amount);
    return QStringLiteral("SELECT l.PartyID, 0 AS Kind, NULL AS BusinessDay, SUM(-(%1)) AS Amount %2<= 0 "
                          "GROUP BY l.PartyID UNION ALL "
                          "SELECT l.PartyID, 1 AS Kind, %3 AS BusinessDay, SUM(%1) AS Amount %2> 0 "
                          "GROUP BY l.PartyID, %3 ORDER BY 1, 2, 3")
        .arg(amount, rows, mdlLedger::BusinessDaySql());
}

// Current on the as-of day, then 1-30, 31-60, 61-90 and over 90 days before it.
int BucketOf(qint64 age)
{
    if (age <= 0)
        return 0;
    return age > 90 ? kBuckets - 1 : static_cast<int>((age - 1) / 30) + 1;
}

struct Day {
    QDate day;
    Currency charged;
};

// The party's credits settle its oldest charges first: what stays owed is aged by the day it
// was charged, and only credit beyond every charge (the party in credit) stands, as Current.
void AgeParty(const QDate& asOf, const QList<Day>& days, Currency credit, PartyAging* party)
{
    for (const Day& d : days) {
        const Currency settled = qMin(d.charged, credit);
        credit -= settled;
        const Currency owed = d.charged - settled;
        if (owed.IsZero())
            continue;
        party->buckets[BucketOf(d.day.daysTo(asOf))] += owed;
        if (!party->oldest.isValid())
            party->oldest = d.day;
    }
    party->buckets[0] -= credit;
    for (const Currency& amount : party->buckets)
        party->total += amount;
}

} // namespace

QDate ReadAsOf(const QString& text)
{
    return TypedDate::ReadDate(text, TypedDate::YearFirst::Refused);
}

bool Run(Side side, const QDate& asOf, int partyID, bool onlyOutstanding, Aging* out, QString* error)
{
    *out = {};
    const int only = qMax(partyID, 0);
    auto named = gConn.Query(PartiesSql(side) + QStringLiteral(" ORDER BY CASE WHEN p.PartyName IS NULL THEN 0 ELSE 1 "
                                                               "END, p.PartyName, p.PartyID"),
                             {gTenantID, only, only}, error);
    if (!named)
        return false;
    struct Named {
        int place = 0;
        QString name;
    };
    QHash<int, Named> parties;
    parties.reserve(named->RecordCount());
    for (int place = 0; !named->Eof(); named->MoveNext(), ++place)
        parties.insert(named->Int(QStringLiteral("PartyID")), {place, named->Text(QStringLiteral("PartyName"))});
    const QVariantList rowParams{gTenantID, gTenantID, only, only, db::DateText(asOf.addDays(1))};
    auto rs = gConn.Query(AgingSql(side), rowParams + rowParams, error);
    if (!rs)
        return false;
    QList<std::pair<int, PartyAging>> aged; // by the party's place among the names
    const auto add = [&](PartyAging party, const QList<Day>& days, const Currency& credited) {
        AgeParty(asOf, days, credited, &party);
        if (onlyOutstanding && party.total <= kCent)
            return;
        aged.append({parties.value(party.partyID).place, std::move(party)});
    };
    PartyAging party;
    QList<Day> days;
    Currency credited;
    for (; !rs->Eof(); rs->MoveNext()) {
        const int id = rs->Int(QStringLiteral("PartyID"));
        if (id != party.partyID) {
            if (party.partyID > 0)
                add(party, days, credited);
            party = {.partyID = id, .partyName = parties.value(id).name};
            days.clear();
            credited = {};
        }
        if (rs->Int(QStringLiteral("Kind")) == 0)
            credited = rs->Money(QStringLiteral("Amount"));
        else
            days.append({QDate::fromString(rs->Text(QStringLiteral("BusinessDay")).left(10), Qt::ISODate),
                         rs->Money(QStringLiteral("Amount"))});
    }
    if (party.partyID > 0)
        add(party, days, credited);
    std::sort(aged.begin(), aged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out->parties.reserve(aged.size());
    for (auto& [place, shown] : aged) {
        for (int i = 0; i < kBuckets; ++i)
            out->sums[i] += shown.buckets[i];
        out->total += shown.total;
        out->parties.append(std::move(shown));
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
