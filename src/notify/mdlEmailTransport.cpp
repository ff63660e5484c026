#include "mdlEmailTransport.h"

namespace mdlEmailTransport {

// SendGrid and SMTP come with the transports; until then nothing leaves.
bool SendEmailThroughGateway(const mdlGatewaySelect::GatewayRecord&, const QString&, const QString&, const QString&,
                             QString& resultText)
{
    resultText = QStringLiteral("not configured");
    return false;
}

} // namespace mdlEmailTransport
