#include "mdlSmsTransport.h"

namespace mdlSmsTransport {

// The providers' senders come with the transports; until then nothing leaves.
bool SendSmsThroughGateway(const mdlGatewaySelect::GatewayRecord&, const QString&, const QString&, QString& resultText)
{
    resultText = QStringLiteral("not configured");
    return false;
}

} // namespace mdlSmsTransport
