#include "mdlDirectSend.h"

namespace mdlDirectSend {

// The gateways and their log come with the notifications; until then nothing leaves.
bool SendTenantEmail(int, const QString&, const QString&, const QString&, const QString&, const QString&,
                     QString* result)
{
    if (result)
        *result = QStringLiteral("No EMAIL gateway configured for this tenant");
    return false;
}

bool SendTenantSms(int, const QString&, const QString&, const QString&, const QString&, QString* result)
{
    if (result)
        *result = QStringLiteral("No SMS gateway configured for this tenant");
    return false;
}

} // namespace mdlDirectSend
