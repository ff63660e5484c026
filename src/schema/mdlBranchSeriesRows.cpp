#include "mdlBranchSeriesRows.h"
#include "mdlBothTriggers.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlSeriesPrefix.h"

namespace mdlBranchSeriesRows {

namespace {

const QString kTakeOverTrigger = QStringLiteral("TR_NumberSeries_FirstBranch");
// A voucher's series is the business's across its branches, kept at branch 0 (books).
const QString kBranchKindSql = QStringLiteral("UPPER(NEW.DocType) NOT LIKE 'VOUCHER%'");

// The tenant's first active branch, for series row `row`.
QString FirstBranchSql(const QString& row)
{
    return QStringLiteral("(SELECT MIN(f.BranchID) FROM tbl_Branch f WHERE f.TenantID = %1.TenantID "
                          "AND COALESCE(f.IsActive, 1) = 1)")
        .arg(row);
}

// The kind's active series without a branch (alias b) that series row `row` of the first branch
// stands beside: its prefix the same, or the same naming the branch.
QString BesideSql(const QString& row)
{
    return QStringLiteral("FROM tbl_NumberSeries b WHERE b.TenantID = %1.TenantID AND b.BranchID IS NULL "
                          "AND COALESCE(b.IsActive, 1) = 1 AND UPPER(b.DocType) = UPPER(%1.DocType) "
                          "AND (%2 = %3 OR %2 = %3 || '-B' || CAST(%1.BranchID AS VARCHAR(12)))")
        .arg(row, mdlSeriesPrefix::KeySql(row), mdlSeriesPrefix::KeySql(QStringLiteral("b")));
}

// Series row `row` is the first branch's only active one of its kind, beside a series without a branch.
QString TakesOverSql(const QString& row)
{
    return QStringLiteral("%1.BranchID = %2 AND EXISTS (SELECT 1 %3) AND NOT EXISTS (SELECT 1 FROM tbl_NumberSeries o "
                          "WHERE o.TenantID = %1.TenantID AND o.BranchID = %1.BranchID AND o.SeriesID <> %1.SeriesID "
                          "AND COALESCE(o.IsActive, 1) = 1 AND UPPER(o.DocType) = UPPER(%1.DocType))")
        .arg(row, FirstBranchSql(row), BesideSql(row));
}

// The value series row `row` takes of the one beside it.
QString TakenSql(const QString& row, const QString& column)
{
    return QStringLiteral("(SELECT MIN(b.%1) %2)").arg(column, BesideSql(row));
}

QString CounterSql(const QString& row)
{
    return QStringLiteral("CASE WHEN %2 > COALESCE(%1.LastNumber, 0) THEN %2 ELSE COALESCE(%1.LastNumber, 0) END")
        .arg(row, QStringLiteral("COALESCE(%1, 0)").arg(TakenSql(row, QStringLiteral("LastNumber"))));
}

// The series without a branch that a first branch's series of the kind now numbers as steps down.
QString StepDownSql(const QString& condition)
{
    return QStringLiteral("UPDATE tbl_NumberSeries SET IsActive = 0 WHERE BranchID IS NULL AND COALESCE(IsActive, 1) = 1 "
                          "AND EXISTS (SELECT 1 FROM tbl_NumberSeries s WHERE %1 AND s.TenantID = tbl_NumberSeries.TenantID "
                          "AND s.BranchID = %2 AND COALESCE(s.IsActive, 1) = 1 "
                          "AND UPPER(s.DocType) = UPPER(tbl_NumberSeries.DocType) AND %3 = %4)")
        .arg(condition, FirstBranchSql(QStringLiteral("s")), mdlSeriesPrefix::KeySql(QStringLiteral("s")),
             mdlSeriesPrefix::KeySql(QStringLiteral("tbl_NumberSeries")));
}

} // namespace

QString Refusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A number series is kept per branch"),
                                     QStringLiteral("draw the document's number"));
}

void EnsureTriggers()
{
    const QString table = QStringLiteral("tbl_NumberSeries");
    if (!db::TableExists(table) || !db::TableExists(QStringLiteral("tbl_Branch")))
        return;
    mdlReleaseRefusals::EnsureRefusal({QStringLiteral("TR_NumberSeries_NoBranch"), QStringLiteral("fn_numberseries_nobranch"),
                                       table, QStringLiteral("INSERT"),
                                       QStringLiteral("NEW.BranchID = 0 AND NEW.TenantID > 0 AND %1")
                                           .arg(kBranchKindSql),
                                       QStringLiteral("%1 IS NOT NULL").arg(FirstBranchSql(QStringLiteral("NEW")))},
                                      Refusal());
    if (mdlBothTriggers::TriggerExists(kTakeOverTrigger))
        return;
    const QString row = QStringLiteral("NEW");
    const QString when = QStringLiteral("NEW.BranchID IS NOT NULL AND NEW.BranchID > 0 AND COALESCE(NEW.IsActive, 1) = 1");
    const QString taken = QStringLiteral("Prefix = %1, Padding = %2, UseYear = %3")
                              .arg(TakenSql(row, QStringLiteral("Prefix")), TakenSql(row, QStringLiteral("Padding")),
                                   TakenSql(row, QStringLiteral("UseYear")));
    const QString stepDown = StepDownSql(QStringLiteral("s.SeriesID = NEW.SeriesID")) + QLatin1Char(';');
    // Named to run before the trigger that gives a shared prefix one of its own.
    mdlBothTriggers::CreateTrigger(
        {kTakeOverTrigger, QStringLiteral("fn_numberseries_firstbranch"),
         QStringLiteral("BEGIN IF %1 THEN NEW.LastNumber := %2; NEW.Prefix := %3; NEW.Padding := %4; NEW.UseYear := %5; "
                        "UPDATE tbl_NumberSeries SET IsActive = 0 WHERE SeriesID IN (SELECT b.SeriesID %6); END IF; "
                        "RETURN NEW; END")
             .arg(TakesOverSql(row), CounterSql(row), TakenSql(row, QStringLiteral("Prefix")),
                  TakenSql(row, QStringLiteral("Padding")), TakenSql(row, QStringLiteral("UseYear")), BesideSql(row)),
         QStringLiteral("BEFORE INSERT ON ") + table, when,
         QStringLiteral("AFTER INSERT ON %1 WHEN %2 AND %3 BEGIN UPDATE %1 SET LastNumber = %4, %5 "
                        "WHERE SeriesID = NEW.SeriesID; %6 END")
             .arg(table, when, TakesOverSql(row), CounterSql(row), taken, stepDown)});
}

bool TakeOverStoredSeries()
{
    const QString row = QStringLiteral("tbl_NumberSeries");
    return gConn.Execute(QStringLiteral("UPDATE tbl_NumberSeries SET LastNumber = %1, Prefix = %2, Padding = %3, "
                                        "UseYear = %4 WHERE BranchID IS NOT NULL AND COALESCE(IsActive, 1) = 1 AND %5")
                             .arg(CounterSql(row), TakenSql(row, QStringLiteral("Prefix")),
                                  TakenSql(row, QStringLiteral("Padding")), TakenSql(row, QStringLiteral("UseYear")),
                                  TakesOverSql(row)))
        && gConn.Execute(StepDownSql(QStringLiteral("1 = 1")));
}

} // namespace mdlBranchSeriesRows
