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

int DaysOf(const QString& setting)
{
    bool ok = false;
    const int days = setting.trimmed().toInt(&ok);
    return ok && days >= 0 ? days : kDefaultDays;
}

int WarningDays(int branchID)
{
    return DaysOf(mdlSettings::GetEffectiveSetting(QStringLiteral("INV_EXPIRY_WARNING_DAYS"), 0, Branch(branchID)));
}

QString Notice(const QString& batchCode, const QDate& expiry, const Currency& quantity, const QDate& today)
{
    const qint64 left = today.daysTo(expiry);
    return QStringLiteral("%1 expires on %2 (%3): %4 in stock.")
        .arg(batchCode.isEmpty() ? QStringLiteral("Stock") : QStringLiteral("Batch ") + batchCode,
             expiry.toString(QStringLiteral("dd/MM/yyyy")),
             left == 0   ? QStringLiteral("today")
             : left == 1 ? QStringLiteral("tomorrow")
                         : QStringLiteral("in %1 days").arg(left),
             mdlStockMovement::QuantityText(quantity));
}

QString FirstRowColumns(const QString& stockRows, const QVariantList& stockParams, int branchID, const QDate& today,
                        QVariantList* params)
{
    QString columns = mdlSettings::EffectiveSettingColumn(QStringLiteral("INV_EXPIRY_WARNING_DAYS"), Branch(branchID),
                                                          params)
        + QStringLiteral(" AS ExpiryDays");
    for (const char* column : {"BatchCode", "ExpiryDate", "QuantityAvailable"}) {
        columns += QStringLiteral(", (SELECT s.%1 %2 AND s.QuantityAvailable > 0 AND s.ExpiryDate >= ? "
                                  "ORDER BY s.ExpiryDate, s.StockID LIMIT 1) AS First%1")
                       .arg(QLatin1String(column), stockRows);
        *params += stockParams;
        *params << db::DateText(today);
    }
    return columns;
}

QString FirstRowNotice(const db::Recordset& row, const QDate& today)
{
    const QDate expiry = row.Date(QStringLiteral("FirstExpiryDate"));
    if (!expiry.isValid() || today.daysTo(expiry) > DaysOf(row.Text(QStringLiteral("ExpiryDays"))))
        return {};
    return Notice(row.Text(QStringLiteral("FirstBatchCode")), expiry, row.Money(QStringLiteral("FirstQuantityAvailable")),
                  today);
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
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        lines << Notice(r.Text(QStringLiteral("BatchCode")), r.Date(QStringLiteral("ExpiryDate")),
                        r.Money(QStringLiteral("QuantityAvailable")), today);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace mdlExpiryWarning
