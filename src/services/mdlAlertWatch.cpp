#include "mdlAlertWatch.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

namespace mdlAlertWatch {

namespace {

using mdlNotifyReference::RefKind;

constexpr int kWatchMinutes = 10;

const QString kLowStock = QStringLiteral("STOCK_LOW");
const QString kOutstanding = QStringLiteral("OUTSTANDING_REMINDER");

// Whether the tenant has each rule on, in one read: the condition HandleNotification itself
// applies. Quiet: a run nobody asked for tells nothing of a read that failed (every rule off).
QList<bool> RulesOn(const QStringList& actionKeys)
{
    QStringList columns;
    QVariantList params;
    for (const QString& key : actionKeys) {
        columns << QStringLiteral("%1 AS R%2").arg(mdlNotification::RuleOnSql()).arg(columns.size());
        params << gTenantID << key;
    }
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), params, &error);
    QList<bool> on;
    for (qsizetype i = 0; i < actionKeys.size(); ++i)
        on << (rs && !rs->Eof() && rs->Int(QStringLiteral("R%1").arg(i)) == 1);
    return on;
}

// A log row (n) that tells its alert: one sent or skipped by the dispatch; a failure only while
// this run has sent nothing on its channel since, so a failed alert goes again at the next run
// or once the gateway answers.
const QString kToldSql = QStringLiteral(
    "(n.Status <> 'FAILED' OR (n.SentAt >= ? AND NOT EXISTS (SELECT 1 FROM tbl_NotificationLog s "
    "WHERE s.TenantID = n.TenantID AND s.Channel = n.Channel AND s.Status = 'SENT' AND s.LogID > n.LogID)))");

// When this run began: failures before it are tried again.
const QString& RunStarted()
{
    static const QString started = db::NowText();
    return started;
}

// A product under its level whose fall has not been told: no alert of it since stock last came in.
const QString kLowStockSql = QStringLiteral(
    "SELECT p.ProductID FROM tbl_Product p WHERE p.TenantID = ? AND COALESCE(p.IsActive, 1) = 1 "
    "AND COALESCE(p.ReorderLevel, 0) > 0 "
    "AND (SELECT COALESCE(SUM(s.QuantityOnHand), 0) FROM tbl_Stock s WHERE s.TenantID = p.TenantID "
    "AND s.ProductID = p.ProductID AND COALESCE(s.IsActive, 1) = 1) < p.ReorderLevel "
    "AND NOT EXISTS (SELECT 1 FROM tbl_NotificationLog n WHERE n.TenantID = p.TenantID AND n.ActionKey = ? "
    "AND n.RefID = p.ProductID AND n.SentAt >= COALESCE((SELECT MAX(m.TransactionDate) FROM tbl_StockLedger m "
    "WHERE m.TenantID = p.TenantID AND m.ProductID = p.ProductID AND m.QuantityMoved > 0), n.SentAt) AND %1) "
    "ORDER BY p.ProductID").arg(kToldSql);

// A posted invoice past its due day with something left to pay, never reminded of.
const QString kOverdueSql = QStringLiteral(
    "SELECT i.InvoiceID FROM tbl_SalesInvoice i WHERE i.TenantID = ? AND i.DueDate IS NOT NULL AND i.DueDate < ? "
    "AND COALESCE(i.BalanceAmount, 0) > 0 AND UPPER(COALESCE(i.Status, 'DRAFT')) NOT IN ('DRAFT', 'VOID', 'VOIDED', "
    "'CANCELLED') AND NOT EXISTS (SELECT 1 FROM tbl_NotificationLog n WHERE n.TenantID = i.TenantID "
    "AND n.ActionKey = ? AND n.RefID = i.InvoiceID AND %1) ORDER BY i.InvoiceID").arg(kToldSql);

QList<int> Ids(const QString& sql, const QVariantList& params, const QString& key)
{
    QList<int> ids;
    QString error;
    for (auto rs = gConn.Query(sql, params, &error); rs && !rs->Eof(); rs->MoveNext())
        ids << rs->Int(key);
    return ids;
}

int Raise(const QString& actionKey, RefKind kind, const QString& sql, const QVariantList& params, const QString& key)
{
    const QList<int> ids = Ids(sql, params, key);
    for (const int id : ids)
        mdlNotification::HandleNotification(actionKey, id, kind);
    return int(ids.size());
}

} // namespace

int RaiseWatchedAlerts()
{
    if (gTenantID <= 0 || gLoginScope != QLatin1String("TENANT") || gConn.TransactionDepth() > 0)
        return 0;
    RunStarted();
    const QList<bool> on = RulesOn({kLowStock, kOutstanding});
    int raised = 0;
    if (on.at(0))
        raised += Raise(kLowStock, RefKind::Product, kLowStockSql, {gTenantID, kLowStock, RunStarted()},
                        QStringLiteral("ProductID"));
    if (on.at(1))
        raised += Raise(kOutstanding, RefKind::SalesInvoice, kOverdueSql,
                        {gTenantID, db::DateText(QDate::currentDate()), kOutstanding, RunStarted()},
                        QStringLiteral("InvoiceID"));
    return raised;
}

void Watch()
{
    static QTimer* timer = nullptr;
    RaiseWatchedAlerts();
    if (timer || !QCoreApplication::instance())
        return;
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kWatchMinutes * 60 * 1000);
    QObject::connect(timer, &QTimer::timeout, [] { RaiseWatchedAlerts(); });
    timer->start();
}

} // namespace mdlAlertWatch
