// The Village Care family list and member filter over 5,000 families (and 500 of another
// tenant), 25,000 members and 10,000 assets. Budget: each call under 300 ms on SQLite and
// within 1.5 times the raw engine running the same statements; the family picker and the
// transfer destinations, searched at every keystroke, under 50 ms.
#include "RawEngine.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCFamily.h"
#include "villagecare/mdlVCFamilySearch.h"
#include "villagecare/mdlVCMemberFilter.h"
#include <benchmark/benchmark.h>

namespace {

// Four benchmarks time the family list, the member filter, the family picker and the transfer
// destinations over one generated register. Each calls Prepare, which passes Fill to the shared
// setup, then turns its argument into a label and a search, and hands RawEngine a function that
// runs the search once and returns whether it worked. The argument indexes fixed arrays, so the
// registered ranges and the arrays have to change together. Searched texts are chosen to fit the
// names, tokens and phone numbers that Fill generates.
constexpr int kFamilies = 5000;
constexpr int kForeignFamilies = 500;
constexpr int kMembers = 25000;
constexpr int kAssets = 10000;

// Prints the database's error and returns false, which lets Fill chain its statements with && and
// stop at the first failure.
bool Run(const QString& sql, const QVariantList& params = {})
{
    QString error;
    if (gConn.Execute(sql, params, &error))
        return true;
    qWarning("bench_vc_register: %s", qPrintable(error));
    return false;
}

bool Fill()
{
    // The two engines add days to a date differently, so the expression is chosen here. Member
    // 1000 is born (1000 * 37) % 27000 = 10,000 days after the start, on 1977-05-19. As 37 shares
    // no factor with 27000, no two of the 25,000 members have the same birth date.
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    // Birth dates spread over 75 years.
    const QString dob = pg ? QStringLiteral("DATE '1950-01-01' + (i * 37) % 27000")
                           : QStringLiteral("date('1950-01-01', '+' || ((i * 37) % 27000) || ' days')");
    // Counts from 1 up to the bound parameter. This text stands ahead of the SELECT, so its
    // placeholder takes the first value of the list: for families that is 5500, and the second
    // value, 5000, is the last row of tenant 1, which makes row 5001 the first of tenant 2.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    db::Transaction tx(gConn);
    // Parents go in before the rows that name them by number. Members 1 to 5000 are the heads, one
    // per family, and the count then starts over, so member 5001 joins family 1 and each of these
    // families has five members; the families of tenant 2 get none. Assets repeat the member's
    // family sum so that the two agree: asset 1000 belongs to member 7001 and family 2001, the
    // family member 7001 was given.
    const bool made =
        Run(QStringLiteral("INSERT INTO tbl_VC_Area (TenantID, AreaName, IsActive) ") + numbers
                + QStringLiteral("SELECT 1, 'AREA ' || i, 1 FROM n"),
            {20})
        && Run(QStringLiteral("INSERT INTO tbl_VC_Street (TenantID, AreaID, StreetName, IsActive) ") + numbers
                   + QStringLiteral("SELECT 1, 1 + i % 20, 'STREET ' || i, 1 FROM n"),
               {200})
        && Run(QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, BranchID, TokenNo, FamilyName, AreaID, StreetID, "
                              "AddressLine, ContactNo, MonthlyCharge, Status, IsCancelled) ")
                   + numbers
                   + QStringLiteral("SELECT CASE WHEN i > ? THEN 2 ELSE 1 END, 1, 'T' || (100000 + i), 'FAMILY ' || i, "
                                    "1 + i % 20, 1 + i % 200, 'HOUSE ' || i, '077' || (1000000 + i), 250, "
                                    "CASE WHEN i % 10 = 0 THEN 'SUSPENDED' ELSE 'ACTIVE' END, "
                                    "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END FROM n"),
               {kFamilies + kForeignFamilies, kFamilies})
        && Run(QStringLiteral("INSERT INTO tbl_VC_Member (FamilyID, FullName, Gender, DOB, NIC, PhoneNo, RelationToHead, "
                              "IsHead, IsActive, Occupation) ")
                   + numbers
                   + QStringLiteral("SELECT 1 + (i - 1) % %1, 'MEMBER ' || i, CASE WHEN i % 2 = 0 THEN 'M' ELSE 'F' END, %2, "
                                    "'N' || (900000 + i), '071' || (2000000 + i), 'Son', "
                                    "CASE WHEN i <= %1 THEN 1 ELSE 0 END, CASE WHEN i % 20 = 0 THEN 0 ELSE 1 END, "
                                    "'FARMER' FROM n")
                         .arg(kFamilies)
                         .arg(dob),
               {kMembers})
        && Run(QStringLiteral("INSERT INTO tbl_VC_MemberAsset (TenantID, MemberID, FamilyID, AssetCategory, AssetName, "
                              "AssetValue, IsActive) ")
                   + numbers
                   + QStringLiteral("SELECT 1, 1 + (i * 7) % %1, 1 + ((i * 7) % %1) % %2, "
                                    "CASE i % 4 WHEN 0 THEN 'VEHICLE' WHEN 1 THEN 'PROPERTY' WHEN 2 THEN 'EQUIPMENT' "
                                    "ELSE 'OTHER' END, 'ASSET ' || i, 1000, CASE WHEN i % 9 = 0 THEN 0 ELSE 1 END FROM n")
                         .arg(kMembers)
                         .arg(kFamilies),
               {kAssets});
    // Commit is tried only if all the inserts worked.
    if (!made || !tx.Commit())
        return false;
    // Has to follow the commit, as PostgreSQL refuses VACUUM inside a transaction block.
    return Run(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void Prepare()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, Fill);
}

// 0: the whole list; 1: a status; 2: a member's name searched. The texts of its rows are the
// program's own work, shown apart.
void BM_FamilyList(benchmark::State& state)
{
    Prepare();
    // Indexed by the benchmark argument; a wider range below needs a label here.
    static const char* const labels[] = {"all", "status ACTIVE", "search MEMBER 2345"};
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(labels[kind]);
    RawEngine::CompareOwnWork(state, "the family list failed", [kind] {
        QList<mdlVCFamily::FamilyListRow> rows;
        QString error;
        // Only one condition is set at a time: the status stays ALL except for kind 1, and the
        // search text is empty except for kind 2.
        const bool ok = mdlVCFamily::LoadFamilyList(0, 0, kind == 1 ? QStringLiteral("ACTIVE") : QStringLiteral("ALL"),
                                                    kind == 2 ? QStringLiteral("MEMBER 2345") : QString(), &rows, &error);
        benchmark::DoNotOptimize(rows);
        // An empty list counts as a failure, since timing a search that finds nothing would say
        // little about the list.
        return ok && !rows.isEmpty();
    });
}
BENCHMARK(BM_FamilyList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0: every member (the screen's 1000 rows); 1: the children preset; 2: vehicle holders; 3: a text.
// The texts of its rows are the program's own work, shown apart.
void BM_MemberFilter(benchmark::State& state)
{
    Prepare();
    static const char* const labels[] = {"neutral", "children", "vehicles", "text 0712012"};
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(labels[kind]);
    // Kind 0 leaves the criteria at their defaults. The text of kind 3 begins the phone numbers of
    // members 12000 to 12999, which is 1000 members, as many as the limit passed below.
    MemberFilterCriteria criteria;
    if (kind == 1)
        criteria = mdlVCMemberFilter::PresetChildren();
    if (kind == 2)
        criteria.AssetCategory = QStringLiteral("VEHICLE");
    if (kind == 3)
        criteria.TextSearch = QStringLiteral("0712012");
    RawEngine::CompareOwnWork(state, "the member filter failed", [criteria] {
        QList<mdlVCMemberFilter::FilteredMember> rows;
        QString error;
        const bool ok = mdlVCMemberFilter::LoadFilteredMembers(criteria, 1000, &rows, &error);
        benchmark::DoNotOptimize(rows);
        return ok && !rows.isEmpty();
    });
}
BENCHMARK(BM_MemberFilter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* const kTypedLabels[] = {"nothing typed", "token T1024", "member MEMBER 2345", "no match"};
// Runs parallel to kTypedLabels and serves both benchmarks below. T1024 begins the tokens T102400
// to T102499, those of families 2400 to 2499, while ZZZ occurs in no text that Fill writes.
const QString kTyped[] = {QString(), QStringLiteral("T1024"), QStringLiteral("MEMBER 2345"), QStringLiteral("ZZZ")};

// What is typed: see kTyped. The texts of its rows are the program's own work, shown apart.
void BM_FamilyPicker(benchmark::State& state)
{
    Prepare();
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kTypedLabels[kind]);
    RawEngine::CompareOwnWork(state, "the family picker failed", [kind] {
        QList<mdlVCFamilySearch::FamilyHit> rows;
        QString error;
        const bool ok = mdlVCFamilySearch::SearchFamilies(kTyped[kind], true, &rows, &error);
        benchmark::DoNotOptimize(rows);
        // Unlike the list and the filter, no rows are asked for, because the ZZZ search is meant
        // to find none.
        return ok;
    });
}
BENCHMARK(BM_FamilyPicker)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The texts of its rows are the program's own work, shown apart.
void BM_TransferDestinations(benchmark::State& state)
{
    Prepare();
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kTypedLabels[kind]);
    RawEngine::CompareOwnWork(state, "the transfer destinations failed", [kind] {
        QList<mdlVCFamilySearch::FamilyHit> rows;
        QString error;
        const bool ok = mdlVCFamilySearch::DestinationFamilies(17, kTyped[kind], &rows, &error);
        benchmark::DoNotOptimize(rows);
        // Success alone is checked here too, for the same unmatched text.
        return ok;
    });
}
BENCHMARK(BM_TransferDestinations)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
