#include "mdlCommissionRegister.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlCommissionRegister {

bool ListCommissions(const CommissionFilter& filter, QList<CommissionRow>* rows, QString* error)
{
    rows->clear();
    QString sql = QStringLiteral("SELECT c.CommissionID, c.EarnedDate, p.PartyName, c.SourceType, c.SourceRefNo, "
                                 "c.BaseAmount, c.CommissionPercent, c.CommissionAmount, c.Status, c.PaidDate "
                                 "FROM tbl_Commission c JOIN tbl_Party p ON p.PartyID = c.PartyID "
                                 "AND p.TenantID = c.TenantID WHERE c.TenantID = ?");
    QVariantList params{gTenantID};
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND c.PartyID = ?");
        params << filter.partyId;
    }
    if (!filter.status.isEmpty() && filter.status != QLatin1String("ALL")) {
        sql += QStringLiteral(" AND c.Status = ?");
        params << filter.status;
    }
    // Whole days, from the first day's date up to the day after `to`: a date bound as a plain day,
    // so an earned day stored as a date alone compares as its day on SQLite too.
    sql += QStringLiteral(" AND (c.EarnedDate IS NULL OR (c.EarnedDate >= ? AND c.EarnedDate < ?)) "
                          "ORDER BY c.CommissionID DESC");
    params << db::DateText(filter.from) << db::DateText(filter.to.addDays(1));
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("CommissionID")), rs->DateTime(QStringLiteral("EarnedDate")),
                      rs->Text(QStringLiteral("PartyName")), rs->Text(QStringLiteral("SourceType")),
                      rs->Text(QStringLiteral("SourceRefNo")), rs->Money(QStringLiteral("BaseAmount")),
                      rs->Money(QStringLiteral("CommissionPercent")), rs->Money(QStringLiteral("CommissionAmount")),
                      rs->Text(QStringLiteral("Status")), rs->DateTime(QStringLiteral("PaidDate"))});
    return true;
}

CommissionTotals Totals(const QList<CommissionRow>& rows)
{
    CommissionTotals totals;
    for (const CommissionRow& row : rows) {
        const QString status = row.status.toUpper();
        // What was earned is owed or paid: every commission that stands, whatever was paid of it.
        const bool pending = status == QLatin1String("PENDING");
        const bool paid = status == QLatin1String("PAID");
        if (pending || paid || status == QLatin1String("EARNED"))
            totals.earned += row.amount;
        if (pending)
            totals.pending += row.amount;
        if (paid)
            totals.paid += row.amount;
        ++totals.count;
    }
    return totals;
}

QList<std::pair<int, QString>> AgentParties()
{
    QList<std::pair<int, QString>> parties;
    auto rs = gConn.Query(QStringLiteral("SELECT PartyID, PartyName FROM tbl_Party WHERE TenantID = ? AND IsActive = 1 "
                                         "AND IsAgent = 1 ORDER BY PartyName, PartyID"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        parties.append({rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName"))});
    return parties;
}

bool IsPayable(const QString& status)
{
    return status == QLatin1String("PENDING") || status == QLatin1String("EARNED");
}

int MarkPaid(const QList<int>& ids, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("COMMISSION_PAY"))) {
        *message = mdlPermission::DeniedRight(QStringLiteral("COMMISSION_PAY"));
        return -1;
    }
    db::Transaction tx(gConn);
    const QString now = db::NowText();
    QList<int> paid;
    for (const int id : ids) {
        int changed = 0;
        // A row another workstation paid or cancelled since the list was read stays as it is.
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_Commission SET Status = 'PAID', PaidDate = ?, PaidBy = ? "
                                          "WHERE CommissionID = ? AND TenantID = ? AND Status IN ('PENDING', 'EARNED')"),
                           {now, gUserID, id, gTenantID}, message, &changed))
            return -1;
        if (changed > 0)
            paid << id;
    }
    QStringList joined;
    for (const int id : paid)
        joined << QString::number(id);
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Commission"), QStringLiteral("MARK_PAID"), 0, gUserID,
                               QStringLiteral("Marked %1 records as PAID: %2")
                                   .arg(paid.size())
                                   .arg(joined.join(QLatin1Char(',')).left(200)));
    if (!tx.Commit()) {
        *message = gConn.LastError();
        return -1;
    }
    for (const int id : paid)
        mdlNotification::HandleNotification(QStringLiteral("COMMISSION_PAID"), id);
    return static_cast<int>(paid.size());
}

} // namespace mdlCommissionRegister
