/*
 * Turns a period into charge rows with one INSERT over a SELECT of the families, and previews such
 * a run without writing charges. GenerateMonthlyCharges checks the permission and the period,
 * ensures the settings, reads the default charge and due day and hands them to InsertCharges;
 * advances, audit row and commit follow in that order. PreviewCharges picks its families through
 * the same CurrentFamilies clause but repeats the charge rule in C++, so a change to kChargeSql or
 * to the exempt case has to be made in both places. Both use the session's connection and tenant,
 * while InsertCharges takes its connection, tenant and user from the caller.
 */
#include "mdlVCChargeGeneration.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCAdvance.h"
#include "villagecare/mdlVCCollection.h"
#include "villagecare/mdlVCWrite.h"

namespace mdlVCChargeGeneration {

namespace {

// The current families of a tenant (first parameter) registered before the month after the
// period (second: RegisteredAfter), of one area when a third is bound.
QString CurrentFamilies(const Period& period)
{
    // A family without a registration date counts as registered in time. The area placeholder
    // exists only when areaId is above 0, so a caller must bind the area under the same condition,
    // as the last of the clause's values.
    return QStringLiteral("WHERE f.TenantID = ? AND (f.RegisteredDate IS NULL OR f.RegisteredDate < ?) "
                          "AND f.IsCancelled = 0 AND f.Status NOT IN ('DISSOLVED', 'MIGRATED_OUT')")
        + (period.areaId > 0 ? QStringLiteral(" AND f.AreaID = ?") : QString());
}

// A family registered in a later month owes nothing for the period.
QString RegisteredAfter(const Period& period)
{
    // For 12/2026 this is 2027-01-01: addMonths carries into the next year, and the strict
    // comparison keeps a family registered on 2026-12-31 but leaves out one of 2027-01-01.
    return db::DateText(QDate(period.year, period.month, 1).addMonths(1));
}

bool HasOverride(const Period& period)
{
    // A negative override counts as none, just like 0, so an override cannot bring the charges
    // down to zero.
    return period.override > Currency();
}

// The family's charge: the override, else its own charge above 0, else the default. Two
// parameters: whether an override is given, and the override or the default.
const QString kChargeSql =
    QStringLiteral("(CASE WHEN ? = 0 AND f.MonthlyCharge > 0 THEN f.MonthlyCharge ELSE ? END)");

} // namespace

QString PeriodRefusal(const Period& period)
{
    if (period.year < 2000 || period.year > 2099)
        return QStringLiteral("Period year out of range.");
    // A month such as 13 would make QDate invalid, and both the due date and the registration
    // limit are built from the period's first day.
    if (period.month < 1 || period.month > 12)
        return QStringLiteral("Period month must be 1-12.");
    return {};
}

QDate DueDate(int year, int month, int dueDay)
{
    // Counting days from the 1st still gives a real date when the month lacks the day: day 10 adds
    // 9 and gives the 10th, while day 30 of February 2026 gives 2026-03-02.
    return QDate(year, month, 1).addDays(dueDay - 1);
}

int InsertCharges(db::Connection& conn, const ChargeRun& run, QString* error)
{
    const Period& p = run.period;
    // The two values kChargeSql binds. With an override of 750 they are 1 and 750, and each family
    // that is not exempt owes 750; without one and a default of 500 they are 0 and 500, so a
    // family with its own charge of 300 owes 300 and one with 0 owes 500.
    const QVariantList charge{HasOverride(p) ? 1 : 0,
                              QVariant::fromValue(HasOverride(p) ? p.override : run.defaultCharge)};
    const QString now = db::NowText();
    // An existing row of the period wins (the unique index on tenant, family and period).
    const QString sql =
        QStringLiteral("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, "
                       "AmountDue, AmountPaid, Status, GeneratedBy, GeneratedDate, CreatedDate) "
                       "SELECT f.TenantID, f.FamilyID, ?, ?, ?, CASE WHEN f.IsExempt = 1 THEN 0 ELSE %1 END, 0, "
                       "CASE WHEN f.IsExempt = 1 THEN 'EXEMPT' WHEN %1 = 0 THEN 'PAID' ELSE 'PENDING' END, ?, ?, ? "
                       "FROM tbl_VC_Family f %2 ON CONFLICT DO NOTHING")
            .arg(kChargeSql, CurrentFamilies(p));
    QVariantList params{p.year, p.month, db::DateText(run.dueDate)};
    // The pair goes in twice because the charge expression stands in the statement twice, once for
    // AmountDue and once to decide between PAID and PENDING. The order must follow the
    // placeholders: SELECT list first, then the WHERE clause.
    params << charge << charge << run.userId << now << now << run.tenantId << RegisteredAfter(p);
    if (p.areaId > 0)
        params << p.areaId;
    int created = 0;
    if (!conn.Execute(sql, params, error, &created))
        return -1;
    // Rows skipped by the conflict clause are not counted, so 0 is a normal result when each
    // family has its row already; only -1 means failure.
    return created;
}

int GenerateMonthlyCharges(const Period& period, QString* message)
{
    if (!mdlVCWrite::Allowed(kGenerateKey, message))
        return -1;
    if (const QString refusal = PeriodRefusal(period); !refusal.isEmpty()) {
        *message = refusal;
        return -1;
    }
    mdlVCWrite::Operation op(QStringLiteral("GenerateMonthlyCharges"), message);
    // This creates the settings row when the tenant has none, so it has to come before the SELECT
    // that reads the default charge and the due day.
    if (!mdlVCCollection::EnsureAnchors(op))
        return -1;
    auto rs = op.Query(QStringLiteral("SELECT DefaultMonthlyCharge, DueDay FROM tbl_VC_CollectionConfig "
                                      "WHERE TenantID = ? ORDER BY ConfigID LIMIT 1"),
                       {gTenantID});
    if (!rs)
        return -1;
    const bool has = !rs->Eof();
    // Only a missing or NULL default falls back to 500. A stored 0 is kept, and families without a
    // charge of their own then get rows of 0 marked PAID.
    const Currency defaultCharge =
        has && !rs->IsNull(QStringLiteral("DefaultMonthlyCharge")) ? rs->Money(QStringLiteral("DefaultMonthlyCharge"))
                                                                   : Currency::FromUnits(500);
    const int dueDay = has ? rs->Int(QStringLiteral("DueDay"), 10) : 10;
    QString error;
    const int created = InsertCharges(gConn,
                                      {.tenantId = gTenantID,
                                       .userId = gUserID,
                                       .period = period,
                                       .defaultCharge = defaultCharge,
                                       .dueDate = DueDate(period.year, period.month, dueDay)},
                                      &error);
    // InsertCharges knows nothing of the operation, so its error text has to be passed on here to
    // reach the caller's message.
    if (created < 0) {
        op.Fail(error);
        return -1;
    }
    // The families' advances pay the new charges before anyone is told they owe them.
    if (!mdlVCAdvance::ApplyAdvances(op))
        return -1;
    const QString scope = period.areaId > 0 ? QStringLiteral(" (area %1)").arg(period.areaId)
                                            : QStringLiteral(" (all areas)");
    // A run that created no rows is audited and committed too, since the advances may still have
    // paid older open charges.
    if (!op.Audit(QStringLiteral("tbl_VC_ChargeSchedule"), QStringLiteral("GENERATE"), 0, 0,
                  QStringLiteral("Generated %1 charges for %2/%3").arg(created).arg(period.year).arg(period.month) + scope)
        || !op.Commit())
        return -1;
    return created;
}

bool PreviewCharges(const Period& period, Preview* preview, QString* message)
{
    *preview = {};
    message->clear();
    // Ensuring the settings opens and commits an operation of its own, so it is done before the
    // preview's query starts.
    const Currency defaultCharge = mdlVCCollection::GetDefaultMonthlyCharge();
    // Year and month come first because the subquery that counts existing rows stands in the
    // SELECT list, ahead of the clause that binds tenant, date and area.
    QVariantList params{period.year, period.month, gTenantID, RegisteredAfter(period)};
    if (period.areaId > 0)
        params << period.areaId;
    QString error;
    auto rs = gConn.Query(
        QStringLiteral("SELECT f.TokenNo, f.FamilyName, a.AreaName, f.MonthlyCharge, f.IsExempt, "
                       "(SELECT COUNT(*) FROM tbl_VC_ChargeSchedule s WHERE s.TenantID = f.TenantID "
                       "AND s.FamilyID = f.FamilyID AND s.PeriodYear = ? AND s.PeriodMonth = ?) AS Existing "
                       "FROM tbl_VC_Family f LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID ")
            + CurrentFamilies(period) + QStringLiteral(" ORDER BY f.TokenNo"),
        params, &error);
    if (!rs) {
        *message = QStringLiteral("Preview Error: ") + error;
        return false;
    }
    preview->rows.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        PreviewRow row{.token = rs->Text(QStringLiteral("TokenNo")),
                       .familyName = rs->Text(QStringLiteral("FamilyName")),
                       .areaName = rs->Text(QStringLiteral("AreaName")),
                       .familyCharge = rs->Money(QStringLiteral("MonthlyCharge"))};
        // The same choice as kChargeSql: override, then the family's own charge above 0, then the
        // default.
        row.willCharge = HasOverride(period)            ? period.override
                         : row.familyCharge > Currency() ? row.familyCharge
                                                         : defaultCharge;
        // An existing row is tested before the exemption, so an exempt family that has its row
        // counts as skipped and not as exempt. Its willCharge still shows the computed charge but
        // stays out of the total.
        if (rs->Int(QStringLiteral("Existing")) > 0) {
            row.status = QStringLiteral("SKIP (exists)");
            ++preview->skippedCount;
        } else if (rs->Int(QStringLiteral("IsExempt")) == 1) {
            row.status = QStringLiteral("EXEMPT");
            row.willCharge = {};
            ++preview->newCount;
            ++preview->exemptCount;
        } else {
            row.status = QStringLiteral("NEW");
            // With a default of 500, new families with own charges of 300 and 0 and a third that
            // is exempt give a total of 800, newCount 3 and exemptCount 1.
            preview->expectedTotal += row.willCharge;
            ++preview->newCount;
        }
        preview->rows.append(row);
    }
    return true;
}

} // namespace mdlVCChargeGeneration
