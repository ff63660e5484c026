#include "mdlWhatsAppTransport.h"

namespace mdlWhatsAppTransport {

// The Graph API request comes with the transports; until then nothing leaves.
bool SendWhatsAppMessage(const mdlGatewaySelect::GatewayRecord&, const QString&, const QString&, QString& resultText)
{
    resultText = QStringLiteral("not configured");
    return false;
}

} // namespace mdlWhatsAppTransport
