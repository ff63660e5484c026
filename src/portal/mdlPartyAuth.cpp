#include "mdlPartyAuth.h"

namespace mdlPartyAuth {

// The portal is not built yet: no party user can sign in.
bool PartyLogin(const QString&, const QString&, const QString&, QString* message)
{
    if (message)
        *message = QStringLiteral("Invalid username or user not active");
    return false;
}

} // namespace mdlPartyAuth
