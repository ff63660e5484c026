/*
 * Runs one manual test send for a gateway and shows the result in message boxes. TestGateway
 * checks the right, reads the row's type and active flag, asks for a recipient and only then loads
 * the full gateway record. The send goes through mdlGatewaySelect::SendThrough, which is handed a
 * callback to SendTest; that picks the transport by gateway type. A step that fails shows its
 * reason and ends the run, while an empty recipient ends it without a message.
 */
#include "mdlGatewayTest.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlEmailTransport.h"
#include "notify/mdlGatewaySelect.h"
#include "notify/mdlSmsTransport.h"
#include "notify/mdlWhatsAppTransport.h"
#include "services/mdlNotificationGateway.h"
#include "services/mdlPermission.h"
#include <QDateTime>

namespace mdlGatewayTest {

namespace {

using mdlGatewaySelect::GatewayRecord;

const QString kNotActive = QStringLiteral("Could not load gateway. Make sure it is Active.");

// Asks for the test recipient of the type (trimmed into `recipient`); false when the
// type takes one and none was given. Other types are asked nothing.
bool AskRecipient(const QString& storedType, QString* recipient)
{
    // Case is ignored when choosing the question, but the phone prompt's title keeps the stored
    // spelling: "Sms" matches SMS and is titled "Test Sms".
    const QString type = storedType.toUpper();
    if (type == QLatin1String("SMS") || type == QLatin1String("WHATSAPP"))
        *recipient = InputBox(QStringLiteral("Enter test phone number (e.g. ") + kExamplePhone + QStringLiteral("):"),
                              QStringLiteral("Test ") + storedType)
                         .trimmed();
    else if (type == QLatin1String("EMAIL"))
        *recipient = InputBox(QStringLiteral("Enter test email address:"), QStringLiteral("Test EMAIL")).trimmed();
    else
        return true;
    return !recipient->isEmpty();
}

bool SendTest(const GatewayRecord& gateway, const QString& recipient, const QString& text, QString& resultText)
{
    const QString type = gateway.gatewayType.toUpper();
    if (type == QLatin1String("SMS"))
        return mdlSmsTransport::SendSmsThroughGateway(gateway, recipient, text, resultText);
    if (type == QLatin1String("WHATSAPP"))
        return mdlWhatsAppTransport::SendWhatsAppMessage(gateway, recipient, text, resultText);
    if (type == QLatin1String("EMAIL")) {
        // Only the subject depends on the provider; both kinds of e-mail leave through the same
        // transport call.
        const QString subject = gateway.providerName.toUpper() == QLatin1String("SENDGRID")
            ? QStringLiteral("Test Email")
            : QStringLiteral("Test Email from VORN");
        return mdlEmailTransport::SendEmailThroughGateway(gateway, recipient, subject, text, resultText);
    }
    return false;
}

} // namespace

void TestGateway(int gatewayId)
{
    if (!mdlPermission::IsActionAllowed(mdlNotificationGateway::kTestKey)) {
        MsgBox(mdlPermission::DeniedRight(mdlNotificationGateway::kTestKey));
        return;
    }
    QString error;
    // The tenant is part of the condition, so another tenant's id gives no row and ends as not
    // found.
    auto rs = gConn.Query(QStringLiteral("SELECT GatewayType, IsActive FROM tbl_NotificationGateway "
                                         "WHERE GatewayID = ? AND TenantID = ?"),
                          {gatewayId, gTenantID}, &error);
    if (!rs) {
        MsgBox(QStringLiteral("TestGateway Error : ") + error);
        return;
    }
    if (rs->Eof()) {
        MsgBox(QStringLiteral("Gateway not found."));
        return;
    }
    // The row chosen is the row tested: an inactive one sends nothing.
    if (!rs->Bool(QStringLiteral("IsActive"))) {
        MsgBox(kNotActive);
        return;
    }
    QString recipient;
    if (!AskRecipient(rs->Text(QStringLiteral("GatewayType")), &recipient))
        return;
    QString unreadable;
    // Loaded after the prompt, so the record is read close to the send. When nothing comes back
    // and no reason was given, the user is told the gateway is not active.
    const auto gateway = mdlGatewaySelect::GetTenantGatewayByID(gatewayId, &unreadable);
    if (!gateway) {
        MsgBox(unreadable.isEmpty() ? kNotActive : unreadable);
        return;
    }
    // The time tells one test message from the next. Without an AM/PM mark hh runs to 23, so five
    // past two in the afternoon reads 14:05:00.
    const QString text = QStringLiteral("Test notification from VORN at ")
        + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    QString resultText;
    // The callback sends through the record it is handed, g, not the outer gateway; recipient and
    // text are captured by reference from this call.
    const bool sent = mdlGatewaySelect::SendThrough(
        gateway, {},
        [&](const GatewayRecord& g, QString& result) { return SendTest(g, recipient, text, result); }, resultText);
    if (sent)
        MsgBox(QStringLiteral("Test sent successfully!"));
    else
        MsgBox(QStringLiteral("Test FAILED:\r\n") + resultText);
}

} // namespace mdlGatewayTest
