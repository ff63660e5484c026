/*
 * Finds money rows that never reached the ledger and books them on request. Kinds pairs, for each
 * sort of row, a listing query with the statements that post it, and both the count and the
 * posting walk that same list, so what is shown is what gets posted. PostOutsideRows counts, posts
 * and counts again inside one transaction, and its result is the drop between the two counts.
 */
#include "mdlOlderRowsHealth.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlLedgerHealth.h"
#include "schema/mdlDrawerMovementRows.h"
#include "schema/mdlRegisterMoneyRows.h"
#include "schema/mdlShiftVarianceRows.h"
#include "schema/mdlTransferTransitRows.h"

namespace mdlOlderRowsHealth {

namespace {

// One kind of older rows: what lists them (each with its Amount) and the statements that post
// them, each of the signed-in tenant (its one parameter).
struct Kind {
    // Caption shown for the kind; it becomes OutsideRows::source.
    QString source;
    QString outside;
    // Run in list order, each bound to the tenant id alone.
    QStringList post;
};

QList<Kind> Kinds()
{
    const QString drawer = QStringLiteral("f.TenantID = ?");
    const QString shifts = QStringLiteral("s.TenantID = ?");
    const QString transfers = QStringLiteral("t.TenantID = ?");
    QList<Kind> kinds{
        {QStringLiteral("POS Drawer Movements"), mdlDrawerMovementRows::OutsideTheBooksSql(drawer),
         {mdlDrawerMovementRows::BookSql(drawer)}},
        {QStringLiteral("Shifts Closed Short or Over"), mdlShiftVarianceRows::OutsideTheBooksSql(shifts),
         {mdlShiftVarianceRows::BookSql(shifts)}},
        {QStringLiteral("Transfers Shipped, Not in Transit"), mdlTransferTransitRows::OutsideTheBooksSql(transfers),
         mdlTransferTransitRows::BookShipmentSql(transfers)}};
    // Each register adds a kind of its own with two statements: the heads are made first, because
    // the booking needs them to be there.
    for (const mdlRegisterMoneyRows::Register& r : mdlRegisterMoneyRows::Registers()) {
        const QString tenant = QStringLiteral("%1 = ?").arg(r.tenant);
        kinds.append({r.caption, mdlRegisterMoneyRows::OutsideTheBooksSql(r, tenant),
                      {mdlRegisterMoneyRows::MakeHeadsSql(r, tenant), mdlRegisterMoneyRows::BookSql(r, tenant)}});
    }
    return kinds;
}

std::optional<OutsideRows> Count(const Kind& kind)
{
    // Only amounts above zero count, and COALESCE turns the NULL sum of an empty listing into 0.
    auto rs = gConn.Query(
        QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(m.Amount), 0) AS V FROM (%1) m WHERE m.Amount > 0").arg(kind.outside),
        {gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return OutsideRows{kind.source, rs->Int(QStringLiteral("N")), rs->Money(QStringLiteral("V"))};
}

int Total(const QList<OutsideRows>& rows)
{
    int total = 0;
    for (const OutsideRows& row : rows)
        total += row.count;
    return total;
}

} // namespace

std::optional<QList<OutsideRows>> LoadOutsideRows()
{
    QList<OutsideRows> rows;
    for (const Kind& kind : Kinds()) {
        const std::optional<OutsideRows> counted = Count(kind);
        if (!counted)
            return std::nullopt;
        rows << *counted;
    }
    return rows;
}

std::optional<int> PostOutsideRows()
{
    if (!mdlLedgerHealth::MayCheckLedger()) {
        MsgBox(mdlLedgerHealth::LedgerCheckRefusal(), MsgButtons::OK, MsgIcon::Exclamation);
        return std::nullopt;
    }
    QString error;
    db::Transaction tx(gConn);
    const std::optional<QList<OutsideRows>> before = tx.Active() ? LoadOutsideRows() : std::nullopt;
    // Once false, the && below skips every remaining statement, so the first failure's error text
    // is kept.
    bool posted = before.has_value();
    for (const Kind& kind : Kinds())
        for (const QString& statement : kind.post)
            posted = posted && gConn.Execute(statement, {gTenantID}, &error);
    const std::optional<QList<OutsideRows>> after = posted ? LoadOutsideRows() : std::nullopt;
    // Rows whose heads are still missing stay in the second count: 12 before and 3 after returns
    // 9. Any other way out leaves without Commit.
    if (after && tx.Commit())
        return Total(*before) - Total(*after);
    MsgBox(QStringLiteral("The rows of older workstations could not be posted, so none was: ")
               + (error.isEmpty() ? gConn.LastError() : error),
           MsgButtons::OK, MsgIcon::Exclamation);
    return std::nullopt;
}

} // namespace mdlOlderRowsHealth
