/*
 * Turns a product's earliest unexpired stock row into a warning text. FirstRowColumns writes
 * subselects that a caller can put in its own read, and FirstRowNotice interprets the resulting
 * row; FirstRowWarning does both for the login branch. The two steps must be given the same
 * `today`, since one filters by it and the other counts days from it.
 */
#include "inventory/mdlExpiryWarning.h"
#include "core/base/Session.h"
#include "core/db/Currency.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlStockMovement.h"
#include "services/mdlSettings.h"

namespace mdlExpiryWarning {

namespace {

constexpr int kDefaultDays = 30;

int Branch(int branchID)
{
    return branchID > 0 ? branchID : gBranchID;
}

// The days a stored setting's text gives: 30 when it is no whole number of 0 or more.
int DaysOf(const QString& setting)
{
    // "abc", "-5" and an empty text give the default, while "0" is accepted and limits the warning
    // to stock that expires today.
    bool ok = false;
    const int days = setting.trimmed().toInt(&ok);
    return ok && days >= 0 ? days : kDefaultDays;
}

// "Batch P-NEAR expires on 10/01/2027 (in 9 days): 40 in stock." ("Stock" without a batch).
QString Notice(const QString& batchCode, const QDate& expiry, const Currency& quantity, const QDate& today)
{
    // Expects an expiry of today or later, which the date condition in FirstRowColumns ensures.
    const qint64 left = today.daysTo(expiry);
    return QStringLiteral("%1 expires on %2 (%3): %4 in stock.")
        .arg(batchCode.isEmpty() ? QStringLiteral("Stock") : QStringLiteral("Batch ") + batchCode,
             expiry.toString(QStringLiteral("dd/MM/yyyy")),
             left == 0   ? QStringLiteral("today")
             : left == 1 ? QStringLiteral("tomorrow")
                         : QStringLiteral("in %1 days").arg(left),
             mdlStockMovement::QuantityText(quantity));
}

} // namespace

int WarningDays(int branchID)
{
    return DaysOf(mdlSettings::GetEffectiveSetting(QStringLiteral("INV_EXPIRY_WARNING_DAYS"), 0, Branch(branchID)));
}

QString FirstRowColumns(const QString& stockRows, const QVariantList& stockParams, int branchID, const QDate& today,
                        QVariantList* params)
{
    // The setting's values enter `params` first, so its column has to come first in the text.
    QString columns = mdlSettings::EffectiveSettingColumn(QStringLiteral("INV_EXPIRY_WARNING_DAYS"), Branch(branchID),
                                                          params)
        + QStringLiteral(" AS ExpiryDays");
    // Three separate subselects must agree on one row, so they share the same conditions and
    // order, and StockID settles equal expiry dates. For each, the values of `stockRows` are bound
    // before the date, as they stand in the text.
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
    // Without a matching row the subselects are NULL and the date is invalid. With 30 days and
    // today 01/01/2027, an expiry on 31/01/2027 is 30 days off and warns; 01/02/2027 is 31 and
    // does not.
    if (!expiry.isValid() || today.daysTo(expiry) > DaysOf(row.Text(QStringLiteral("ExpiryDays"))))
        return {};
    return Notice(row.Text(QStringLiteral("FirstBatchCode")), expiry, row.Money(QStringLiteral("FirstQuantityAvailable")),
                  today);
}

QString FirstRowWarning(int productID, const QDate& today)
{
    QVariantList params;
    // The columns are subselects of their own, so the statement needs no outer FROM.
    const QString columns = FirstRowColumns(QStringLiteral("FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                                                           "AND s.ProductID = ? AND COALESCE(s.IsActive, 1) = 1"),
                                            {gTenantID, gBranchID, productID}, 0, today, &params);
    const auto rs = gConn.Query(QStringLiteral("SELECT ") + columns, params);
    return rs && !rs->Eof() ? FirstRowNotice(*rs, today) : QString();
}

} // namespace mdlExpiryWarning
