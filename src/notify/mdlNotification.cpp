/*
 * Turns one action key and reference id into log rows and outgoing messages. Raise runs a
 * Dispatch, which reads the rule, the placeholder values and the recipients and then tries every
 * enabled channel for every recipient. The outcomes are gathered in memory; Raise writes the rows
 * and posts the messages after the reads are over. Templates and gateways are looked up on first
 * use and kept for the rest of the dispatch. Tenant and branch come from the session globals, so
 * they must be those of the action while it runs.
 */
#include "mdlNotification.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlGatewaySelect.h"
#include "mdlNotificationLog.h"
#include "mdlNotifyOutbox.h"
#include "mdlNotifyRecipients.h"
#include <QHash>
#include <QRegularExpression>
#include <optional>

namespace mdlNotification {

namespace {

using mdlGatewaySelect::GatewayRecord;
using mdlNotificationLog::LogEntry;
using mdlNotifyPlaceholders::PlaceholderList;
using mdlNotifyRecipients::NotificationRecipient;

const QString kSms = QStringLiteral("SMS");
const QString kWhatsApp = QStringLiteral("WHATSAPP");
const QString kEmail = QStringLiteral("EMAIL");
const QString kSystem = QStringLiteral("SYSTEM");
const QString kSkipped = QStringLiteral("SKIPPED");
const QString kFailed = QStringLiteral("FAILED");

// The subject tells apart the two ways of having no body: it holds the action key when no template
// exists and is empty when the lookup failed.
struct FilledTemplate {
    QString subject;
    QString body;
};

// No template: no body and the action key as the subject; a failed lookup: neither.
FilledTemplate FillTemplate(const QString& actionKey, const QString& templateType, const PlaceholderList& placeholders)
{
    // The error text is taken here and goes no further; callers see a failed read only as two
    // empty fields.
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT Subject, MessageBody FROM tbl_NotificationTemplate "
                                               "WHERE TenantID = ? AND ActionKey = ? AND TemplateType = ? "
                                               "AND IsActive = 1 ORDER BY TemplateID LIMIT 1"),
                                {gTenantID, actionKey, templateType}, &error);
    if (!rs)
        return {};
    if (rs->Eof())
        return {actionKey, {}};
    // Subject and body are filled from the same placeholder list. Where several active templates
    // share a key and type, the lowest TemplateID wins.
    return {ReplaceNotificationPlaceholders(rs->Text(QStringLiteral("Subject")), placeholders),
            ReplaceNotificationPlaceholders(rs->Text(QStringLiteral("MessageBody")), placeholders)};
}

// The settings row as read: the first three switches choose channels, the last three choose who is
// addressed. A Rule exists only for a row with at least one channel on.
struct Rule {
    bool sms = false;
    bool whatsapp = false;
    bool email = false;
    bool owner = false;
    bool party = false;
    bool staff = false;
};

// One dispatch: what it finds is collected here, the rows to log at once and the
// messages to hand over, and written only once the reading is done.
class Dispatch {
public:
    Dispatch(const QString& actionKey, int refId, mdlNotifyReference::RefKind kind)
        : m_key(actionKey), m_refId(refId), m_kind(kind)
    {
    }

    // Ends early with a single SYSTEM row when the rule cannot be read, no rule is on or nobody is
    // to be told. Otherwise each pairing of recipient and enabled channel leaves exactly one log
    // row or one message: two recipients with SMS and e-mail on make four outcomes.
    void Run()
    {
        QString error;
        const std::optional<Rule> rule = ReadRule(&error);
        // ReadRule returns nothing both for a failed query and for no match, so the error text has
        // to be tested first; otherwise a failure would be logged as a missing rule.
        if (!error.isEmpty())
            return Log(kSystem, {}, {}, kFailed, QStringLiteral("HandleNotification Error: ") + error);
        if (!rule)
            return NoRule();
        // Must be set before the channel methods run: Template fills each text with these values
        // once and keeps the result.
        m_placeholders = mdlNotifyPlaceholders::BuildNotificationPlaceholders(m_kind, m_refId);
        const auto recipients = mdlNotifyRecipients::BuildNotificationRecipients(m_kind, m_refId, rule->owner,
                                                                                 rule->party, rule->staff);
        if (recipients.isEmpty())
            return Log(kSystem, {}, {}, kSkipped,
                       QStringLiteral("No recipients. Check party has phone/email and Notify Party is YES in "
                                      "settings."));
        for (const NotificationRecipient& recipient : recipients) {
            if (rule->sms)
                Sms(recipient);
            if (rule->whatsapp)
                WhatsApp(recipient);
            if (rule->email)
                Email(recipient);
        }
    }

    // Public because Raise calls it in place of Run when the caller has already found the rule
    // off.
    void NoRule() { Log(kSystem, {}, {}, kSkipped, QStringLiteral("No active notification settings for: ") + m_key); }

    const QList<LogEntry>& Rows() const { return m_rows; }
    const QList<mdlNotifyOutbox::OutgoingMessage>& Messages() const { return m_messages; }

private:
    // The first enabled rule of the tenant and key: the current branch's, else the
    // tenant-wide one, else another branch's.
    std::optional<Rule> ReadRule(QString* error) const
    {
        // With branch 3 current, a row of branch 3 ranks 0, a row without a branch ranks 1 and a
        // row of branch 5 ranks 2; the lowest NotificationID settles a tie. Rows with all three
        // channels off are filtered out before the ranking, so such a row of the current branch
        // does not hide a tenant-wide one.
        const auto rs = gConn.Query(
            QStringLiteral("SELECT SmsEnabled, WhatsappEnabled, EmailEnabled, NotifyOwner, NotifyParty, NotifyStaff "
                           "FROM tbl_NotificationSettings WHERE TenantID = ? AND ActionKey = ? "
                           "AND (SmsEnabled = 1 OR WhatsappEnabled = 1 OR EmailEnabled = 1) "
                           "ORDER BY CASE WHEN BranchID = ? THEN 0 WHEN BranchID IS NULL THEN 1 ELSE 2 END, "
                           "NotificationID LIMIT 1"),
            {gTenantID, m_key, gBranchID}, error);
        if (!rs || rs->Eof())
            return std::nullopt;
        const auto on = [&rs](const char* field) { return rs->Bool(QString::fromLatin1(field)); };
        return Rule{on("SmsEnabled"),  on("WhatsappEnabled"), on("EmailEnabled"),
                    on("NotifyOwner"), on("NotifyParty"),     on("NotifyStaff")};
    }

    // The checks run from cheap to costly: address, then template, then the gateway inside Send.
    // The first that fails decides the row's text. WhatsApp and Email follow the same pattern.
    void Sms(const NotificationRecipient& r)
    {
        if (r.phone.isEmpty())
            return Log(kSms, r.name, {}, kSkipped, QStringLiteral("No phone: ") + r.name);
        const QString body = Template(kSms).body;
        if (body.isEmpty())
            return Log(kSms, r.name, r.phone, kSkipped, QStringLiteral("No SMS template"));
        Send(kSms, r.name, r.phone, {}, body, QStringLiteral("No SMS gateway configured"));
    }

    void WhatsApp(const NotificationRecipient& r)
    {
        if (r.phone.isEmpty())
            return Log(kWhatsApp, r.name, {}, kSkipped, QStringLiteral("No phone: ") + r.name);
        QString body = Template(kWhatsApp).body;
        // WhatsApp borrows the SMS text when its own template is missing, empty or unreadable. The
        // row says "No template" only when both are empty.
        if (body.isEmpty())
            body = Template(kSms).body;
        if (body.isEmpty())
            return Log(kWhatsApp, r.name, r.phone, kSkipped, QStringLiteral("No template"));
        Send(kWhatsApp, r.name, r.phone, {}, body, QStringLiteral("No WhatsApp gateway"));
    }

    void Email(const NotificationRecipient& r)
    {
        if (r.email.isEmpty())
            return Log(kEmail, r.name, {}, kSkipped, QStringLiteral("No email: ") + r.name);
        // A reference into m_templates, valid until the next insert there. Send does not call
        // Template, so both fields can be used up to the end of this method.
        const FilledTemplate& filled = Template(kEmail);
        if (filled.body.isEmpty())
            return Log(kEmail, r.name, r.email, kSkipped, QStringLiteral("No EMAIL template"));
        Send(kEmail, r.name, r.email, filled.subject, filled.body, QStringLiteral("No Email gateway"));
    }

    // A message for the outbox; without a gateway of its channel, a FAILED row instead.
    void Send(const QString& channel, const QString& name, const QString& address, const QString& subject,
              const QString& body, const QString& noGatewayText)
    {
        // The status stays empty here: a message that is handed over has no outcome yet. Only the
        // branch without a gateway fills it in.
        LogEntry entry = Entry(channel, name, address, {}, {});
        entry.message = body;
        // An empty result is stored too, so a channel without a gateway is looked up once and not
        // again for each recipient. The lookup's error text lands in m_unreadable under the same
        // channel.
        if (!m_gateways.contains(channel))
            m_gateways.insert(channel, mdlGatewaySelect::GetTenantGateway(channel, &m_unreadable[channel]));
        const std::optional<GatewayRecord>& gateway = m_gateways[channel];
        if (!gateway) {
            entry.status = kFailed;
            // The reason given by the lookup takes precedence; the caller's general wording serves
            // only when there is none.
            entry.errorText = m_unreadable.value(channel).isEmpty() ? noGatewayText : m_unreadable.value(channel);
            m_rows.append(entry);
            return;
        }
        // The log entry travels with the message, so the row written later carries the tenant and
        // branch of this moment.
        m_messages.append({entry, subject, *gateway});
    }

    void Log(const QString& channel, const QString& name, const QString& address, const QString& status,
             const QString& errorText)
    {
        m_rows.append(Entry(channel, name, address, status, errorText));
    }

    // The message column is left empty here; Send fills it, while rows made through Log keep it
    // empty and explain themselves in the error text.
    LogEntry Entry(const QString& channel, const QString& name, const QString& address, const QString& status,
                   const QString& errorText) const
    {
        return {gTenantID, gBranchID, m_key, m_refId, channel, name, address, {}, status, errorText};
    }

    // Each type is read and filled once per dispatch: every recipient gets the same text.
    const FilledTemplate& Template(const QString& type)
    {
        // Tests for the key and not for a body, so a missing or unreadable template is also
        // remembered and not queried again.
        if (!m_templates.contains(type))
            m_templates.insert(type, FillTemplate(m_key, type, m_placeholders));
        return m_templates[type];
    }

    const QString m_key;
    const int m_refId;
    const mdlNotifyReference::RefKind m_kind;
    PlaceholderList m_placeholders;
    QHash<QString, FilledTemplate> m_templates;
    // A key with an empty optional means the lookup was made and gave no gateway; no key means it
    // has not been made.
    QHash<QString, std::optional<GatewayRecord>> m_gateways;
    QHash<QString, QString> m_unreadable; // why a channel's gateway could not be used
    QList<LogEntry> m_rows;
    QList<mdlNotifyOutbox::OutgoingMessage> m_messages;
};

// The common path of the public raising functions. With ruleOn false nothing is read and one
// skipped row is written; with true, Run still reads the rule itself, as it needs the channels and
// recipients.
void Raise(const QString& actionKey, int refId, mdlNotifyReference::RefKind kind, bool ruleOn)
{
    Dispatch dispatch(actionKey, refId, kind);
    if (!ruleOn) {
        dispatch.NoRule();
    } else {
        // Inside a caller's transaction the reads get a savepoint of their own, so a
        // failed one cannot spoil the caller's work; nothing is written inside it.
        std::optional<db::Transaction> readOnly;
        // Declared outside this test but inside the else block, so the savepoint lasts through Run
        // and ends before the first row is written. Without an open transaction none is started.
        if (gConn.TransactionDepth() > 0)
            readOnly.emplace(gConn);
        dispatch.Run();
    }
    // The rows of skipped and failed attempts are written before the messages are posted. The
    // result of each write is ignored, so a refused row does not keep the messages back.
    for (const LogEntry& row : dispatch.Rows())
        mdlNotificationLog::WriteLogEntry(row);
    mdlNotifyOutbox::Post(dispatch.Messages());
}

} // namespace

void HandleNotification(const QString& actionKey, int refId)
{
    Raise(actionKey, refId, mdlNotifyReference::ReferenceKind(actionKey), true);
}

void HandleNotification(const QString& actionKey, int refId, mdlNotifyReference::RefKind kind)
{
    Raise(actionKey, refId, kind, true);
}

// The channel test repeats the one in ReadRule, without the branch ranking, which changes only the
// choice of row and not whether one exists. Change both together, or a raise could be skipped
// though ReadRule would find a rule. The two values are bound in the order tenant, key.
const QString& RuleOnSql()
{
    // A rule is on exactly when one of the key's rows has SMS, e-mail or WhatsApp on (the
    // rule read picks among those).
    static const QString sql = QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM tbl_NotificationSettings WHERE TenantID = ? "
                                              "AND ActionKey = ? AND (SmsEnabled = 1 OR WhatsappEnabled = 1 "
                                              "OR EmailEnabled = 1)) THEN 1 ELSE 0 END");
    return sql;
}

void HandleReadNotification(const QString& actionKey, int refId, bool ruleOn)
{
    Raise(actionKey, refId, mdlNotifyReference::ReferenceKind(actionKey), ruleOn);
}

QString GetNotificationTemplateBody(const QString& actionKey, const QString& templateType,
                                    const PlaceholderList& placeholders)
{
    // Runs its own query on each call; asking for body and subject separately reads the template
    // twice.
    return FillTemplate(actionKey, templateType, placeholders).body;
}

QString GetNotificationTemplateSubject(const QString& actionKey, const QString& templateType,
                                       const PlaceholderList& placeholders)
{
    return FillTemplate(actionKey, templateType, placeholders).subject;
}

// Works in one pass over the original text, copying the stretches between markers. With A = "{B}"
// and B = "x", the text "{A} {B}" becomes "{B} x", since inserted values are not scanned. Braces
// around anything but a name, such as "{1}", stay as they are.
QString ReplaceNotificationPlaceholders(const QString& text, const PlaceholderList& placeholders)
{
    static const QRegularExpression marker(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QHash<QString, QString> values;
    for (const auto& entry : placeholders)
        if (!values.contains(entry.name))
            values.insert(entry.name, entry.value);
    QString out;
    qsizetype from = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += values.value(m.captured(1));
        from = m.capturedEnd();
    }
    // The tail after the last marker, or the whole text when it has none.
    out += QStringView(text).mid(from);
    return out;
}

} // namespace mdlNotification
