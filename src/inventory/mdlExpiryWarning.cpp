#include "inventory/mdlExpiryWarning.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlSettings.h"
#include <QStringList>

namespace mdlExpiryWarning {

namespace {

constexpr int kDefaultDays = 30;

int Branch(int branchID)
{
    return branchID > 0 ? branchID : gBranchID;
}

} // namespace

int WarningDays(int branchID)
{
    bool ok = false;
    const int days = mdlSettings::GetEffectiveSetting(QStringLiteral("INV_EXPIRY_WARNING_DAYS"), 0, Branch(branchID))
                         .trimmed()
                         .toInt(&ok);
    return ok && days >= 0 ? days : kDefaultDays;
}

QString SaleWarning(int productID, int branchID, int days, const QDate& today)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT BatchCode, ExpiryDate, QuantityAvailable FROM tbl_Stock "
                                               "WHERE TenantID = ? AND BranchID = ? AND ProductID = ? "
                                               "AND ExpiryDate >= ? AND ExpiryDate <= ? AND QuantityAvailable > 0 "
                                               "ORDER BY ExpiryDate, StockID"),
                                {gTenantID, Branch(branchID), productID, db::DateText(today),
                                 db::DateText(today.addDays(days))});
    if (!rs)
        return {};
    QStringList lines;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const QDate expiry = r.Date(QStringLiteral("ExpiryDate"));
        const QString batch = r.Text(QStringLiteral("BatchCode"));
        const qint64 left = today.daysTo(expiry);
        lines << QStringLiteral("%1 expires on %2 (%3): %4 in stock.")
                     .arg(batch.isEmpty() ? QStringLiteral("Stock") : QStringLiteral("Batch ") + batch,
                          expiry.toString(QStringLiteral("dd/MM/yyyy")),
                          left == 0 ? QStringLiteral("today")
                                    : left == 1 ? QStringLiteral("tomorrow") : QStringLiteral("in %1 days").arg(left),
                          mdlStockMovement::QuantityText(r.Money(QStringLiteral("QuantityAvailable"))));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace mdlExpiryWarning
