#pragma once
// The gateway register: the current tenant's tbl_NotificationGateway rows, through which
// notifications leave (SMS providers, WhatsApp, SMTP or SendGrid e-mail). Each operation
// shows its own outcome. Credentials are protected when written and never read back:
// a gateway shown for editing carries none, and one left empty keeps what is stored.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlNotificationGateway {

// The writing actions, each a right of its own beside the view key.
inline const QString kSaveKey = QStringLiteral("NOTIFICATION_GATEWAY_SAVE");
inline const QString kDeleteKey = QStringLiteral("NOTIFICATION_GATEWAY_DELETE");
inline const QString kTestKey = QStringLiteral("NOTIFICATION_GATEWAY_TEST");

// "SMS", "WHATSAPP", "EMAIL".
QStringList GatewayTypes();
// The providers offered for a type (compared upper-cased), the default first; none for
// any other text.
QStringList ProvidersOf(const QString& gatewayType);

struct GatewayListRow {
    int id = 0;
    QString gatewayType;
    QString providerName;
    QString senderId;
    QString branchName; // "ALL" when the gateway has none
    bool active = false;
};
// The current tenant's gateways, ordered by type. A failure shows
// "LoadGatewayList Error : " and gives no rows.
QList<GatewayListRow> LoadGatewayList();

struct Gateway {
    int id = 0;       // 0: a new gateway
    int branchId = 0; // 0: no branch
    QString branchName; // as loaded; not saved
    QString gatewayType;
    QString providerName;
    QString apiUrl;
    QString apiKey;    // typed only: empty keeps the stored one
    QString apiSecret; // typed only
    QString senderId;
    QString smtpHost;
    int smtpPort = 587;
    QString smtpUser;
    QString smtpPass; // typed only
    bool smtpSsl = false;
    bool active = true;
};
// The current tenant's gateway of that id, its credentials empty; nothing when there is
// none. A failure shows "LoadGatewayByID Error : ".
std::optional<Gateway> LoadGatewayByID(int id);

// Inserts (id 0) or updates the gateway, shows the outcome and writes the audit row;
// true when the row was written. A new address (API URL, SMTP host or port) drops the
// stored credentials that went with the old one, unless they are typed again.
bool SaveGateway(const Gateway& gateway);

// Asks "Delete this gateway?", deletes the row, shows the outcome, writes the audit row.
void DeleteGateway(int id);

} // namespace mdlNotificationGateway
