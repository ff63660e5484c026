/*
 * Sends a document's notice by SMS and e-mail from stored templates and returns, as text, what
 * could not be sent. `DispatchVCNotification` takes each channel that has an address and lets its
 * mode setting decide; `SendVCTemplateMessage` then reads the template, adds the document's
 * number, fills the markers and passes the text to the transport. An empty result means there is
 * nothing to tell: the message was sent, declined, switched off or has no template.
 */
#include "mdlVCDispatch.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotificationLog.h"
#include "services/mdlSettings.h"
#include "villagecare/mdlVCNotification.h"
#include "villagecare/mdlVCUtils.h"
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace mdlVCDispatch {

namespace {

// Both names are also the TemplateType looked up in the template table, so they must match the
// stored values.
const QString kSms = QStringLiteral("SMS");
const QString kEmail = QStringLiteral("EMAIL");

// The document number a notice names, read by its reference id: callers pass the id.
struct NumberedDocument {
    const char* actionKey;
    const char* placeholder;
    // Takes the reference id, then the tenant id, and returns the number in its first column.
    const char* sql;
};
// An action key without an entry keeps the caller's placeholders as they are. For relief the
// reference id has to be the payment's id, as that is what the query looks up.
const NumberedDocument kDocuments[] = {
    {"VCCOLLECTION_RECORD", "ReceiptNo", "SELECT ReceiptNo FROM tbl_Receipt WHERE ReceiptID = ? AND TenantID = ?"},
    {"VCDONATION_RECORD", "ReceiptNo", "SELECT ReceiptNo FROM tbl_Receipt WHERE ReceiptID = ? AND TenantID = ?"},
    {"VCRELIEFDIST_RECORD", "SlipNo", "SELECT PaymentNo FROM tbl_Payment WHERE PaymentID = ? AND TenantID = ?"},
};

// Puts the stored number in front of the caller's list, where the first entry of a name wins. With
// ReceiptNo 57 passed as id and R-12 stored, `{ReceiptNo}` becomes R-12.
PlaceholderList WithDocumentNumber(const QString& actionKey, int refID, const PlaceholderList& placeholders)
{
    for (const NumberedDocument& doc : kDocuments) {
        if (actionKey != QLatin1String(doc.actionKey))
            continue;
        const QString number = ExecScalar(QString::fromLatin1(doc.sql), {refID, gTenantID}).toString();
        // Without a stored number the caller's own value, usually the id, stays in use.
        if (number.isEmpty())
            break;
        PlaceholderList filled{{QString::fromLatin1(doc.placeholder), number}};
        filled.append(placeholders);
        return filled;
    }
    return placeholders;
}

// SMS or e-mail by its mode: AUTO sends, ASK asks, anything else sends nothing.
void DispatchChannel(const QString& modeKey, const QString& question,
                     const QString& askTitle, const mdlVCFamily::AskYesNo& ask, const std::function<void()>& send)
{
    // Spaces and letter case in the setting do not matter, and an empty setting works as ASK.
    QString mode = mdlSettings::GetSetting(modeKey, 0).trimmed().toUpper();
    if (mode.isEmpty())
        mode = QStringLiteral("ASK");
    // `ask` is tested before it is called, so in ASK mode a caller without one sends nothing.
    if (mode == QLatin1String("AUTO") || (mode == QLatin1String("ASK") && ask && ask(askTitle, question)))
        send();
}

} // namespace

// Walks the markers of the original text once and copies values in as they are, so braces inside a
// value, such as a family name, are not filled in turn. A marker no one knows stays in the text as
// written.
QString ApplyVCPlaceholders(const QString& text, const PlaceholderList& placeholders)
{
    static const QRegularExpression marker(QStringLiteral("\\{([^{}]*)\\}"));
    QString branchName;
    // The branch is read when a marker first needs it and at most once per text, even if its name
    // is empty.
    bool branchRead = false;
    QString out;
    qsizetype last = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        std::optional<QString> value;
        // The first entry of a name wins, which `WithDocumentNumber` relies on.
        for (const auto& p : placeholders)
            if (p.name == name) {
                value = p.value;
                break;
            }
        // The two built-in names come after the list, so a caller's own BranchName or Date takes
        // precedence.
        if (!value && name == QLatin1String("BranchName")) {
            if (!branchRead) {
                branchName = ExecScalar(QStringLiteral("SELECT BranchName FROM tbl_Branch WHERE BranchID = ? "
                                                       "AND TenantID = ?"),
                                        {gBranchID, gTenantID})
                                 .toString();
                branchRead = true;
            }
            value = branchName;
        }
        if (!value && name == QLatin1String("Date"))
            value = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
        out += text.mid(last, m.capturedStart() - last);
        // An empty value still replaces its marker; only a missing one leaves it standing.
        out += value ? *value : m.captured(0);
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

QString SendVCTemplateMessage(const QString& actionKey, int refID, const QString& channel, const QString& recipientName,
                              const QString& address, const PlaceholderList& placeholders)
{
    // Any channel other than SMS is handled as e-mail.
    const bool sms = channel == kSms;
    const QString to = sms ? mdlVCUtils::NormalizeVCPhone(address) : address;
    QString error;
    // With several active templates the lowest TemplateID is used; a null IsActive counts as
    // active.
    auto rs = gConn.Query(QStringLiteral("SELECT Subject, MessageBody FROM tbl_NotificationTemplate WHERE TenantID = ? "
                                         "AND ActionKey = ? AND TemplateType = ? AND COALESCE(IsActive, 1) = 1 "
                                         "ORDER BY TemplateID LIMIT 1"),
                          {gTenantID, actionKey, channel}, &error);
    const auto unsent = [&](const QString& reason) {
        return QStringLiteral("%1 to %2 (%3) was not sent: %4").arg(sms ? kSms : QStringLiteral("Email"), recipientName, to,
                                                                      reason);
    };
    if (!rs) {
        // Logged here because the transport, which logs its own attempts, is not reached.
        mdlNotificationLog::WriteNotificationLog(actionKey, refID, channel, recipientName, to, {},
                                                 QStringLiteral("ERROR"), error);
        return unsent(error);
    }
    // A missing template or an empty body is no failure: nothing is sent and nothing reported.
    if (rs->Eof() || rs->Text("MessageBody").isEmpty())
        return {};
    const PlaceholderList values = WithDocumentNumber(actionKey, refID, placeholders);
    const QString body = ApplyVCPlaceholders(rs->Text("MessageBody"), values);
    // The transport logs the attempt once, against the document, with its reason.
    QString result;
    const bool sent = sms ? mdlVCNotification::SendVCSms(to, body, actionKey, recipientName, refID, &result)
                          : mdlVCNotification::SendVCEmail(to, ApplyVCPlaceholders(rs->Text("Subject"), values), body,
                                                           actionKey, recipientName, refID, &result);
    return sent ? QString() : unsent(result);
}

QString WithUnsent(const QString& done, const QString& unsent)
{
    return unsent.isEmpty() ? done : done + QStringLiteral("\n\n") + unsent;
}

// The channels are independent: a failed or declined SMS does not hold back the e-mail, and each
// failure adds its own line to the result.
QString DispatchVCNotification(const QString& actionKey, int refID, const QString& recipientName, const QString& phone,
                               const QString& email, const PlaceholderList& placeholders,
                               const mdlVCFamily::AskYesNo& ask)
{
    QStringList unsent;
    const auto send = [&](const QString& channel, const QString& address) {
        if (const QString text = SendVCTemplateMessage(actionKey, refID, channel, recipientName, address, placeholders);
            !text.isEmpty())
            unsent << text;
    };
    // A blank address skips the channel before its mode is read, so the user is not asked about
    // it.
    if (!phone.trimmed().isEmpty())
        DispatchChannel(QStringLiteral("VC_SMS_DISPATCH_MODE"),
                        QStringLiteral("Send SMS to %1 (%2)?").arg(recipientName, phone),
                        QStringLiteral("Send SMS Notification"), ask, [&] { send(kSms, phone); });
    if (!email.trimmed().isEmpty())
        DispatchChannel(QStringLiteral("VC_EMAIL_DISPATCH_MODE"),
                        QStringLiteral("Send Email to %1 (%2)?").arg(recipientName, email),
                        QStringLiteral("Send Email Notification"), ask, [&] { send(kEmail, email); });
    return unsent.join(QLatin1Char('\n'));
}

} // namespace mdlVCDispatch
