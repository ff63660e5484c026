/*
 * Turns the findings of the active alert rules into stored alerts, and serves the lists, counts
 * and edits of alerts and rules. A run opens an alert for a new finding, refreshes the open one
 * for a known finding, and then closes alerts that recent runs no longer saw. All of that happens
 * in one operation under one timestamp, and notices for new critical alerts go out only after the
 * commit. Changes first ask mdlVCWrite::Allowed for their right, while the reading functions query
 * directly for the current tenant.
 */
#include "mdlVCAlert.h"
#include "core/base/Session.h"
#include "notify/mdlNotificationLog.h"
#include "villagecare/mdlVCAlertChecks.h"
#include "villagecare/mdlVCAnchors.h"
#include "villagecare/mdlVCNotification.h"
#include "villagecare/mdlVCWrite.h"
#include <QHash>
#include <QStringList>

namespace mdlVCAlert {

namespace {

const QString kAlertTable = QStringLiteral("tbl_VC_Alert");
const QString kRuleTable = QStringLiteral("tbl_VC_AlertRule");

using mdlNotificationLog::FitColumn;
using mdlVCAlertChecks::Finding;

// Record 12 of type X becomes "X#12", so records of different types that share an id stay apart.
QString RefKey(const QString& refType, int refID) { return refType + QLatin1Char('#') + QString::number(refID); }

// New alerts go in this many to a statement: one round trip for many, well under either
// engine's limit on bound values.
constexpr qsizetype kAlertsPerInsert = 100;

void InsertAlerts(mdlVCWrite::Operation& op, int ruleID, const QString& severity, const QList<Finding>& fresh,
                  const QString& now)
{
    // 250 findings go out as statements of 100, 100 and 50. An empty list runs no statement, and a
    // failed one stops the rest.
    for (qsizetype first = 0; first < fresh.size() && op.Ok(); first += kAlertsPerInsert) {
        QStringList rows;
        QVariantList params;
        for (const Finding& f : fresh.mid(first, kAlertsPerInsert)) {
            // Ten bound values and two fixed zeros, for not acknowledged and not resolved. The
            // values appended below must keep the order of the column list; the three times at the
            // end are first detected, last seen and created.
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)");
            params << gTenantID << ruleID << f.refType << f.refID << FitColumn(f.title, 500) << f.message << severity
                   << now << now << now;
        }
        op.Exec(QStringLiteral("INSERT INTO tbl_VC_Alert (TenantID, AlertRuleID, RefType, RefID, AlertTitle, "
                               "AlertMessage, Severity, FirstDetectedDate, LastSeenDate, IsAcknowledged, IsResolved, "
                               "CreatedDate) VALUES %1")
                    .arg(rows.join(QStringLiteral(", "))),
                params);
    }
}

// Opens or refreshes the alerts of one rule's findings, looking up the rule's open
// alerts once; new CRITICAL alerts are kept for the notices after the commit.
void WriteFindings(mdlVCWrite::Operation& op, int ruleID, const QString& severity, const QList<Finding>& findings,
                   const QString& now, QList<mdlVCNotification::Event>* critical)
{
    QHash<QString, int> open; // the lowest id wins where older data holds two
    // Descending order is what lets the lowest id win, because a later insert replaces an earlier
    // one in the hash: with open alerts 9 and 4 for one record, 9 goes in first and 4 replaces it.
    // Alert 9 is then no longer refreshed and goes stale.
    auto rs = op.Query(QStringLiteral("SELECT AlertID, RefType, RefID FROM tbl_VC_Alert WHERE TenantID = ? "
                                      "AND AlertRuleID = ? AND IsResolved = 0 ORDER BY AlertID DESC"),
                       {gTenantID, ruleID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        open.insert(RefKey(rs->Text("RefType"), rs->Int("RefID")), rs->Int("AlertID"));
    QList<Finding> fresh;
    QHash<QString, qsizetype> freshAt; // a record found twice opens one alert with its last texts
    for (const Finding& f : findings) {
        if (!op.Ok())
            return;
        const QString key = RefKey(f.refType, f.refID);
        // A missing key reads as 0, which stands for no open alert.
        if (const int alertID = open.value(key)) {
            // First detection and acknowledgement are left alone, so an alert someone has
            // acknowledged stays so while its cause lasts. Texts and severity follow the latest
            // run, so a changed rule severity reaches alerts that are already open.
            op.Exec(QStringLiteral("UPDATE tbl_VC_Alert SET LastSeenDate = ?, AlertTitle = ?, AlertMessage = ?, "
                                   "Severity = ? WHERE AlertID = ? AND TenantID = ?"),
                    {now, FitColumn(f.title, 500), f.message, severity, alertID, gTenantID});
            continue;
        }
        // The position is remembered rather than the finding, so the later texts overwrite the
        // waiting entry in place and the insert carries one row per record.
        if (const auto at = freshAt.constFind(key); at != freshAt.cend()) {
            fresh[*at] = f;
            continue;
        }
        freshAt.insert(key, fresh.size());
        fresh.append(f);
        // Only findings without an open alert get this far, so a condition that persists from run
        // to run is not announced again.
        if (severity.toUpper() == QLatin1String("CRITICAL"))
            critical->append({kCriticalActionKey, f.refType, f.refID, f.title, f.message});
    }
    InsertAlerts(op, ruleID, severity, fresh, now);
}

// Alerts last seen two or more minute boundaries before the run's start; what the run
// refreshed carries its start and so stays open.
QString StaleCutoff(const QDateTime& now)
{
    // Seconds are dropped before a minute is taken off: a run at 10:05:42 gives 10:04:00. An alert
    // last seen at 10:03:59 is closed, one seen at 10:04:30 stays open.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    return db::DateTimeText(minute.addSecs(-60));
}

void SeverityFilter(const QString& severity, QString* where, QVariantList* params)
{
    // An empty severity or ALL adds no condition. Otherwise the clause and its value are appended
    // together, so callers must have their own conditions and values in step before calling.
    const QString wanted = severity.trimmed().toUpper();
    if (!wanted.isEmpty() && wanted != QLatin1String("ALL")) {
        *where += QStringLiteral(" AND a.Severity = ?");
        *params << wanted;
    }
}

const QString kSelectRule = QStringLiteral("SELECT AlertRuleID, RuleCode, RuleName, RuleType, ThresholdValue, "
                                          "Severity, Description, IsActive FROM tbl_VC_AlertRule ");

AlertRule RuleOf(const db::Recordset& rs)
{
    // Filled by position, so the order here must follow the members of AlertRule. The columns are
    // read by name, so each must appear in kSelectRule.
    return {rs.Int("AlertRuleID"), rs.Text("RuleCode"),    rs.Text("RuleName"),    rs.Text("RuleType"),
            rs.Money("ThresholdValue"), rs.Text("Severity"), rs.Text("Description"), rs.Bool("IsActive")};
}

// The shared path for changing a single alert: check the right, run one update that must find its
// row, then commit with a log entry. If the alert is not found, the commit is not reached and the
// caller gets that message.
bool ChangeAlert(const QString& key, const QString& label, const QString& sql, const QVariantList& params,
                 const QString& action, int alertID, const QString& description, QString* message)
{
    if (!mdlVCWrite::Allowed(key, message))
        return false;
    mdlVCWrite::Operation op(label, message);
    return op.ExecExisting(sql, params, QStringLiteral("Alert not found."))
        && op.Commit(kAlertTable, action, alertID, alertID, description);
}

} // namespace

bool EvaluateAllRules(int* ruleCount, QString* message, const QDateTime& now, const Progress& progress)
{
    *ruleCount = 0;
    // The count is already 0 at this point, so a refused or failed run never leaves the caller
    // with an old number.
    if (!mdlVCWrite::Allowed(kRunKey, message))
        return false;
    // One text serves the whole run. Alerts are stamped with it and the cutoff comes from the same
    // moment, so however long the checks take, an alert refreshed at the start cannot look stale
    // at the end.
    const QString nowText = db::DateTimeText(now);
    QList<mdlVCNotification::Event> critical;
    int count = 0;
    {
        mdlVCWrite::Operation op(QStringLiteral("EvaluateAllRules"), message);
        // Taken before rules and open alerts are read, because WriteFindings looks up open alerts
        // and then inserts the missing ones; two runs interleaved there could open the same alert
        // twice.
        mdlVCAnchors::LockTenant(op);
        auto rules = op.Query(QStringLiteral("SELECT AlertRuleID, RuleCode, ThresholdValue, Severity "
                                             "FROM tbl_VC_AlertRule WHERE TenantID = ? AND IsActive = 1 "
                                             "ORDER BY RuleCode"),
                              {gTenantID});
        for (; rules && !rules->Eof() && op.Ok(); rules->MoveNext()) {
            ++count;
            QList<Finding> findings;
            QString error;
            // A failing check must fail the whole run. Skipping it would leave its alerts without
            // a refresh, and the closing update below would resolve them although nobody knows
            // whether their cause is gone.
            if (!mdlVCAlertChecks::RunCheck(rules->Text("RuleCode"), rules->Money("ThresholdValue"), now, &findings,
                                            &error)) {
                op.Fail(error);
                break;
            }
            // Only a null severity becomes INFO; other text is passed on as stored.
            const QString severity = rules->IsNull("Severity") ? QStringLiteral("INFO") : rules->Text("Severity");
            WriteFindings(op, rules->Int("AlertRuleID"), severity, findings, nowText, &critical);
            // Called after each rule while the operation is still open, so a slow callback keeps
            // the run's locks longer.
            if (progress)
                progress();
        }
        // Must come after the last rule, when everything still true has been stamped. It is not
        // tied to a rule, so open alerts of a rule that has been switched off also close here once
        // they are older than the cutoff.
        op.Exec(QStringLiteral("UPDATE tbl_VC_Alert SET IsResolved = 1, ResolvedDate = ? WHERE TenantID = ? "
                               "AND IsResolved = 0 AND LastSeenDate < ?"),
                {nowText, gTenantID, StaleCutoff(now)});
        // The log entry carries id 0 because it describes the run and not a single alert.
        if (!op.Commit(kAlertTable, QStringLiteral("EVAL"), 0, 0,
                       QStringLiteral("Evaluated %1 rules at %2").arg(count).arg(nowText)))
            return false;
    }
    *ruleCount = count;
    // Outside the operation's block on purpose: a failed commit has already returned, so no notice
    // is sent for an alert that was not stored. The dispatch result is not used, and the run
    // counts as done either way.
    for (const auto& event : critical)
        mdlVCNotification::DispatchNotification(event);
    return true;
}

bool AcknowledgeAlert(int alertID, const QString& notes, QString* message)
{
    // The notes are cut to 500 characters for the column, while the log description gets them in
    // full. IsResolved is untouched, so later runs still refresh or close the alert.
    return ChangeAlert(kAcknowledgeKey, QStringLiteral("AcknowledgeAlert"),
                       QStringLiteral("UPDATE tbl_VC_Alert SET IsAcknowledged = 1, AcknowledgedBy = ?, "
                                      "AcknowledgedDate = ?, AckNotes = ? WHERE AlertID = ? AND TenantID = ?"),
                       {gUserID, db::NowText(), FitColumn(notes, 500), alertID, gTenantID}, QStringLiteral("ACK"),
                       alertID, QStringLiteral("Acknowledged | ") + notes, message);
}

bool ResolveAlert(int alertID, QString* message)
{
    // Runs look only among unresolved alerts, so if the cause still holds, the next run finds no
    // open alert for it and opens a new one with a new first detection.
    return ChangeAlert(kResolveKey, QStringLiteral("ResolveAlert"),
                       QStringLiteral("UPDATE tbl_VC_Alert SET IsResolved = 1, ResolvedDate = ? "
                                      "WHERE AlertID = ? AND TenantID = ?"),
                       {db::NowText(), alertID, gTenantID}, QStringLiteral("RESOLVE"), alertID,
                       QStringLiteral("Manually resolved"), message);
}

bool LoadAlerts(const AlertFilter& filter, QList<AlertRow>* rows, QString* message)
{
    QString where = QStringLiteral("a.TenantID = ?");
    QVariantList params{gTenantID};
    // The two switches narrow independently: with resolved alerts included and acknowledged ones
    // not, a resolved alert that had been acknowledged stays hidden.
    if (!filter.includeResolved)
        where += QStringLiteral(" AND a.IsResolved = 0");
    if (!filter.includeAcknowledged)
        where += QStringLiteral(" AND a.IsAcknowledged = 0");
    SeverityFilter(filter.severity, &where, &params);
    QString error;
    // Left joins keep an alert in the list when its rule or user has no matching row. Critical
    // comes first, then warning, then everything else, with the newest detection on top in each
    // group.
    auto rs = gConn.Query(
        QStringLiteral("SELECT a.AlertID, a.Severity, r.RuleName, a.RefType, a.RefID, a.AlertTitle, "
                       "a.FirstDetectedDate, a.LastSeenDate, a.IsResolved, a.IsAcknowledged, "
                       "COALESCE(u.FullName, u.Username) AS AckName FROM tbl_VC_Alert a "
                       "LEFT JOIN tbl_VC_AlertRule r ON r.AlertRuleID = a.AlertRuleID AND r.TenantID = a.TenantID "
                       "LEFT JOIN tbl_User u ON u.UserID = a.AcknowledgedBy AND u.TenantID = a.TenantID WHERE %1 "
                       "ORDER BY CASE UPPER(a.Severity) WHEN 'CRITICAL' THEN 1 WHEN 'WARNING' THEN 2 ELSE 3 END, "
                       "a.FirstDetectedDate DESC, a.AlertID DESC")
            .arg(where),
        params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadAlerts Error: ") + error;
        return false;
    }
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        // Resolved is tested first, so an alert that is both resolved and acknowledged shows as
        // Resolved.
        const QString state = rs->Bool("IsResolved")       ? QStringLiteral("Resolved")
                              : rs->Bool("IsAcknowledged") ? QStringLiteral("ACK (%1)").arg(rs->Text("AckName"))
                                                           : QStringLiteral("Open");
        rows->append({rs->Int("AlertID"), rs->Text("Severity"), rs->Text("RuleName"),
                      rs->Text("RefType") + QStringLiteral(" #") + QString::number(rs->Int("RefID")),
                      rs->Text("AlertTitle"), rs->DateTime("FirstDetectedDate"), rs->DateTime("LastSeenDate"), state});
    }
    return true;
}

int CountOpenAlerts(const QString& severity)
{
    // The table alias is needed because SeverityFilter writes its condition against a.
    QString where = QStringLiteral("a.TenantID = ? AND a.IsResolved = 0");
    QVariantList params{gTenantID};
    SeverityFilter(severity, &where, &params);
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_VC_Alert a WHERE ") + where, params);
    // A failed query also gives 0, so the caller cannot tell it from having no open alerts.
    return rs && !rs->Eof() ? rs->Int("N") : 0;
}

bool LoadAlertRules(QList<AlertRule>* rules, QString* message)
{
    QString error;
    auto rs = gConn.Query(kSelectRule + QStringLiteral("WHERE TenantID = ? ORDER BY Severity, RuleCode"), {gTenantID},
                          &error);
    if (!rs) {
        *message = QStringLiteral("LoadAlertRulesGrid Error: ") + error;
        return false;
    }
    // Cleared only once the query has succeeded, so a failure leaves the caller's earlier list in
    // place.
    rules->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rules->append(RuleOf(*rs));
    return true;
}

bool LoadAlertRule(int ruleID, AlertRule* rule, QString* message)
{
    QString error;
    auto rs = gConn.Query(kSelectRule + QStringLiteral("WHERE AlertRuleID = ? AND TenantID = ?"), {ruleID, gTenantID},
                          &error);
    // A null result is a database error and an empty one an unknown id; each gets its own message,
    // and the caller's rule stays unchanged.
    if (!rs || rs->Eof()) {
        *message = rs ? QStringLiteral("Alert rule not found.") : error;
        return false;
    }
    *rule = RuleOf(*rs);
    return true;
}

bool SaveAlertRule(const AlertRule& rule, int* ruleID, QString* message)
{
    // The id decides both the right asked for and the path taken: above 0 edits that rule,
    // anything else adds one.
    if (!mdlVCWrite::Allowed(rule.id > 0 ? kRuleEditKey : kRuleAddKey, message))
        return false;
    // Trimmed and in capitals before it reaches the unique index, so " ab1" and "AB1" count as the
    // same code.
    const QString code = rule.code.trimmed().toUpper();
    if (code.isEmpty() || rule.name.trimmed().isEmpty()) {
        *message = QStringLiteral("Code and name required.");
        return false;
    }
    mdlVCWrite::Operation op(QStringLiteral("SaveAlertRule"), message);
    const QString now = db::NowText();
    // Update and insert share these six values, so both statements must list the columns in this
    // order. The code is not among them: an edit leaves the stored code as it was.
    const QVariantList fields{rule.name.trimmed(), rule.type, mdlVCWrite::MoneyValue(rule.threshold), rule.severity,
                              rule.description.trimmed(), rule.active ? 1 : 0};
    if (rule.id > 0) {
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_AlertRule SET RuleName = ?, RuleType = ?, ThresholdValue = ?, "
                                       "Severity = ?, Description = ?, IsActive = ?, UpdatedBy = ?, UpdatedDate = ? "
                                       "WHERE AlertRuleID = ? AND TenantID = ?"),
                        fields + QVariantList{gUserID, now, rule.id, gTenantID}, QStringLiteral("Alert rule not found."));
        *ruleID = rule.id;
        return op.Commit(kRuleTable, QStringLiteral("UPDATE"), rule.id, rule.id,
                         QStringLiteral("Alert rule updated | ") + code);
    }
    // The unique code index decides, so two workstations saving one code at once get
    // the refusal, not a database error.
    auto inserted = op.Query(QStringLiteral("INSERT INTO tbl_VC_AlertRule (TenantID, RuleCode, RuleName, RuleType, "
                                            "ThresholdValue, Severity, Description, IsActive, CreatedBy, CreatedDate) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                            "ON CONFLICT (TenantID, RuleCode) DO NOTHING RETURNING AlertRuleID"),
                             QVariantList{gTenantID, code} + fields + QVariantList{gUserID, now});
    if (!inserted)
        return false;
    // With DO NOTHING a conflict is no error: the statement succeeds but returns no row. So null
    // above means failure, and an empty result means the code is taken.
    if (inserted->Eof())
        return op.Refuse(QStringLiteral("A rule with that code already exists."));
    const int id = inserted->Int("AlertRuleID");
    // The new id reaches the caller only after the commit, so a failed save never hands out the id
    // of a rule that does not exist.
    if (!op.Commit(kRuleTable, QStringLiteral("INSERT"), 0, id, QStringLiteral("Alert rule created | ") + code))
        return false;
    *ruleID = id;
    return true;
}

bool ToggleAlertRule(int ruleID, QString* message)
{
    if (!mdlVCWrite::Allowed(kRuleManageKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("ToggleAlertRule"), message);
    // The flip is computed in the database, so no earlier read can be out of date: 1 becomes 0, 0
    // becomes 1, and null counts as inactive and becomes 1.
    return op.ExecExisting(QStringLiteral("UPDATE tbl_VC_AlertRule SET IsActive = 1 - COALESCE(IsActive, 0), "
                                          "UpdatedBy = ?, UpdatedDate = ? WHERE AlertRuleID = ? AND TenantID = ?"),
                           {gUserID, db::NowText(), ruleID, gTenantID}, QStringLiteral("Alert rule not found."))
        && op.Commit(kRuleTable, QStringLiteral("TOGGLE"), ruleID, ruleID, QStringLiteral("Active toggled"));
}

} // namespace mdlVCAlert
