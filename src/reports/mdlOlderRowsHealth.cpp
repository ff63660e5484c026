#include "mdlOlderRowsHealth.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlLedgerHealth.h"
#include "schema/mdlDrawerMovementRows.h"
#include "schema/mdlRegisterMoneyRows.h"

namespace mdlOlderRowsHealth {

namespace {

const QString kDrawerTenant = QStringLiteral("f.TenantID = ?");

QString TenantOf(const mdlRegisterMoneyRows::Register& r)
{
    return QStringLiteral("%1 = ?").arg(r.tenant);
}

std::optional<OutsideRows> Count(const QString& source, const QString& outside)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(m.Amount), 0) AS V FROM (%1) m").arg(outside),
                          {gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return OutsideRows{source, rs->Int(QStringLiteral("N")), rs->Money(QStringLiteral("V"))};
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
    const std::optional<OutsideRows> drawer =
        Count(QStringLiteral("POS Drawer Movements"), mdlDrawerMovementRows::OutsideTheBooksSql(kDrawerTenant));
    if (!drawer)
        return std::nullopt;
    rows << *drawer;
    for (const mdlRegisterMoneyRows::Register& r : mdlRegisterMoneyRows::Registers()) {
        const std::optional<OutsideRows> kind = Count(r.caption, mdlRegisterMoneyRows::OutsideTheBooksSql(r, TenantOf(r)));
        if (!kind)
            return std::nullopt;
        rows << *kind;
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
    bool posted = before.has_value()
        && gConn.Execute(mdlDrawerMovementRows::BookSql(kDrawerTenant), {gTenantID}, &error);
    for (const mdlRegisterMoneyRows::Register& r : mdlRegisterMoneyRows::Registers())
        posted = posted && gConn.Execute(mdlRegisterMoneyRows::MakeHeadsSql(r, TenantOf(r)), {gTenantID}, &error)
            && gConn.Execute(mdlRegisterMoneyRows::BookSql(r, TenantOf(r)), {gTenantID}, &error);
    const std::optional<QList<OutsideRows>> after = posted ? LoadOutsideRows() : std::nullopt;
    if (after && tx.Commit())
        return Total(*before) - Total(*after);
    MsgBox(QStringLiteral("The rows of older workstations could not be posted, so none was: ")
               + (error.isEmpty() ? gConn.LastError() : error),
           MsgButtons::OK, MsgIcon::Exclamation);
    return std::nullopt;
}

} // namespace mdlOlderRowsHealth
