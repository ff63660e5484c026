#include "mdlPartyAging.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "reports/mdlPartyBalances.h"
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

QString AmountSql(Side side, const QString& alias)
{
    return mdlPartyBalances::AmountSql(side == Side::Customer, alias);
}

// The newest `limit` charges of each of the parties `from` gives (its values `fromParams`), read
// backwards along the parties' index, so a party's older years are never read; the statement's
// values in `params`.
QString NewestChargesSql(Side side, const QString& from, const QVariantList& fromParams, const QString& dayAfter,
                         int limit, QVariantList* params)
{
    const QString amount = AmountSql(side, QStringLiteral("k"));
    const QString day = mdlLedger::BusinessDaySql(QStringLiteral("k"));
    const QString charges = QStringLiteral("FROM tbl_Ledger k WHERE k.TenantID = ? AND k.PartyID = p.PartyID "
                                           "AND %1 < ? AND %2 > 0 ORDER BY %1 DESC")
                                .arg(day, amount);
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        *params = fromParams;
        *params << gTenantID << dayAfter << limit;
        return QStringLiteral("SELECT p.PartyID, c.BusinessDay, c.Amount FROM (%4) p CROSS JOIN LATERAL "
                              "(SELECT %1 AS BusinessDay, %2 AS Amount %3 LIMIT ?) c")
            .arg(day, amount, charges, from);
    }
    // SQLite has no lateral join: each party's day of its limit-th newest charge, then its charges
    // from that day on, both from the index alone (ties on that day are read too).
    *params = QVariantList{gTenantID, dayAfter, limit - 1} + fromParams;
    *params << gTenantID << dayAfter;
    return QStringLiteral("SELECT p.PartyID, %1 AS BusinessDay, %2 AS Amount FROM (SELECT p.PartyID, (SELECT %1 %3 "
                          "LIMIT 1 OFFSET ?) AS Since FROM (%4) p) p JOIN tbl_Ledger k ON k.TenantID = ? "
                          "AND k.PartyID = p.PartyID AND %1 >= COALESCE(p.Since, '') AND %1 < ? AND %2 > 0")
        .arg(day, amount, charges, from);
}

// The parties listed, by their ids.
QString ListedSql(int parties)
{
    return QStringLiteral("SELECT p.PartyID FROM tbl_Party p WHERE p.TenantID = ? AND p.PartyID IN (%1)")
        .arg(QStringList(parties, QStringLiteral("?")).join(QLatin1Char(',')));
}

// Current on the as-of day, then 1-30, 31-60, 61-90 and over 90 days before it.
int BucketOf(qint64 age)
{
    if (age <= 0)
        return 0;
    return age > 90 ? kBuckets - 1 : static_cast<int>((age - 1) / 30) + 1;
}

struct Charge {
    QDate day;
    Currency amount;
};

// The party's credits settle its oldest charges first, so what it owes is its newest charges
// that add up to its balance, each aged by the day it was charged; a party in credit shows
// its credit as Current. False when `newest` (newest first) ends before the balance is covered.
bool AgeParty(const QDate& asOf, const QList<Charge>& newest, PartyAging* party)
{
    Currency owing = party->total;
    for (const Charge& charge : newest) {
        if (owing <= Currency())
            break;
        const Currency owed = qMin(charge.amount, owing);
        party->buckets[BucketOf(charge.day.daysTo(asOf))] += owed;
        party->oldest = charge.day;
        owing -= owed;
    }
    if (party->total <= Currency())
        party->buckets[0] = party->total;
    return owing <= Currency();
}

constexpr int kPartiesPerRead = 500;
constexpr int kFirstCharges = 4;

// The list's order by name, nameless parties first. SQLite's names compare without case by their
// column; the server's case-blind text lowers both names of every comparison, so its sort is given
// each name lowered once instead, which orders them alike.
QString NameOrderSql()
{
    const QString name = gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("lower(CAST(b.PartyName AS TEXT))")
                                                                       : QStringLiteral("b.PartyName");
    return QStringLiteral(" ORDER BY CASE WHEN b.PartyName IS NULL THEN 0 ELSE 1 END, %1, b.PartyID").arg(name);
}

// Ages the owing parties at `places` in `aging` from their newest charges: the newest few of each
// (read for every party of the side in one statement when they are many), then more of those
// they did not cover, until each is covered or has no older charge.
bool AgeOwing(Aging* aging, const QList<qsizetype>& places, QString* error)
{
    const QString day = db::DateText(aging->asOf.addDays(1));
    QHash<int, qsizetype> owing; // the party's place
    owing.reserve(places.size());
    for (qsizetype place : places)
        owing.insert(aging->parties.at(place).partyID, place);
    const auto age = [&](const QString& from, const QVariantList& fromParams, int limit, const QList<int>& ids) {
        QVariantList params;
        auto rs = gConn.Query(NewestChargesSql(aging->side, from, fromParams, day, limit, &params), params, error);
        if (!rs)
            return false;
        // A party's charges come together.
        QHash<int, QList<Charge>> newest;
        QList<Charge>* charges = nullptr;
        int last = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            const int id = rs->Int(QStringLiteral("PartyID"));
            if (!charges || id != last) {
                charges = &newest[id];
                last = id;
            }
            charges->append({rs->Date(QStringLiteral("BusinessDay")), rs->Money(QStringLiteral("Amount"))});
        }
        for (int id : ids) {
            QList<Charge> charges = newest.take(id);
            std::sort(charges.begin(), charges.end(), [](const Charge& a, const Charge& b) { return a.day > b.day; });
            PartyAging party = aging->parties.at(owing.value(id));
            if (AgeParty(aging->asOf, charges, &party) || charges.size() < limit) {
                aging->parties[owing.value(id)] = std::move(party);
                owing.remove(id);
            }
        }
        return true;
    };
    const auto listed = [](const QList<int>& ids) {
        QVariantList params{gTenantID};
        for (int id : ids)
            params << id;
        return params;
    };
    for (int limit = kFirstCharges; !owing.isEmpty(); limit *= 4) {
        const QList<int> ids = owing.keys();
        if (limit == kFirstCharges && ids.size() > kPartiesPerRead) {
            if (!age(PartiesSql(aging->side), {gTenantID, aging->only, aging->only}, limit, ids))
                return false;
            continue;
        }
        for (qsizetype from = 0; from < ids.size(); from += kPartiesPerRead) {
            const QList<int> part = ids.mid(from, kPartiesPerRead);
            if (!age(ListedSql(part.size()), listed(part), limit, part))
                return false;
        }
    }
    return true;
}

void SumBuckets(Aging* aging)
{
    aging->sums = {};
    for (const PartyAging& party : aging->parties)
        for (int i = 0; i < kBuckets; ++i)
            aging->sums[i] += party.buckets[i];
}

} // namespace

QDate ReadAsOf(const QString& text)
{
    return TypedDate::ReadDate(text, TypedDate::YearFirst::Refused);
}

bool ListFirst(Side side, const QDate& asOf, int partyID, bool onlyOutstanding, int firstRows, Aging* out,
               QString* error)
{
    Aging listed{.side = side, .asOf = asOf, .only = qMax(partyID, 0)};
    // The parties with their balances, from the sums kept where they may be read, in the order shown.
    const bool kept = mdlPartyBalances::KeepBalances();
    QVariantList params{gTenantID, listed.only, listed.only};
    auto balances = gConn.Query(mdlPartyBalances::BalancesSql(side == Side::Customer, PartiesSql(side),
                                                              db::DateText(asOf.addDays(1)), kept, &params)
                                    + NameOrderSql(),
                                params, error);
    if (!balances)
        return false;
    listed.parties.reserve(balances->RecordCount());
    for (; !balances->Eof(); balances->MoveNext()) {
        PartyAging party{.partyID = balances->Int(QStringLiteral("PartyID")),
                         .partyName = balances->Text(QStringLiteral("PartyName")),
                         .total = balances->Money(QStringLiteral("Balance"))};
        if (onlyOutstanding && party.total <= kCent)
            continue;
        listed.total += party.total;
        if (party.total > Currency())
            listed.unaged.append(listed.parties.size());
        else
            AgeParty(asOf, {}, &party);
        listed.parties.append(std::move(party));
    }
    const auto shownFirst = std::partition_point(listed.unaged.cbegin(), listed.unaged.cend(),
                                                 [firstRows](qsizetype place) { return place < firstRows; });
    const QList<qsizetype> first(listed.unaged.cbegin(), shownFirst);
    if (!first.isEmpty() && !AgeOwing(&listed, first, error))
        return false;
    listed.unaged.remove(0, first.size());
    if (listed.Whole())
        SumBuckets(&listed);
    *out = std::move(listed);
    return true;
}

bool AgeRest(Aging* aging, QString* error)
{
    if (!aging->Whole() && !AgeOwing(aging, aging->unaged, error))
        return false;
    aging->unaged.clear();
    SumBuckets(aging);
    return true;
}

bool Run(Side side, const QDate& asOf, int partyID, bool onlyOutstanding, Aging* out, QString* error)
{
    *out = {};
    return ListFirst(side, asOf, partyID, onlyOutstanding, 0, out, error) && AgeRest(out, error);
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
