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

// What each business day charged those parties up to the as-of day, and beside it (on no day,
// first) what they were credited in all, each row by its own sign: a row is a charge when it
// raises what the party owes, else a credit. One pass in the order of the parties' index: only
// the charges need their day, and the server sorts no party's years by name (the names are
// read apart).
QString AgingSql(Side side)
{
    const QString amount = side == Side::Customer ? QStringLiteral("COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)")
                                                  : QStringLiteral("COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0)");
    const QString chargeDay = QStringLiteral("CASE WHEN %1 > 0 THEN %2 END").arg(amount, mdlLedger::BusinessDaySql());
    return QStringLiteral("SELECT l.PartyID, %2 AS BusinessDay, SUM(%1) AS Amount FROM tbl_Ledger l "
                          "WHERE l.TenantID = ? AND l.PartyID IN (SELECT p.PartyID FROM (%3) p) AND %4 < ? "
                          "GROUP BY l.PartyID, %2 ORDER BY 1, 2 NULLS FIRST")
        .arg(amount, chargeDay, PartiesSql(side), mdlLedger::BusinessDaySql());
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
    auto rs = gConn.Query(AgingSql(side), {gTenantID, gTenantID, only, only, db::DateText(asOf.addDays(1))}, error);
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
        const QString day = rs->Text(QStringLiteral("BusinessDay"));
        if (day.isEmpty())
            credited = -rs->Money(QStringLiteral("Amount"));
        else
            days.append({QDate::fromString(day.left(10), Qt::ISODate), rs->Money(QStringLiteral("Amount"))});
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
