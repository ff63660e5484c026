#pragma once
// Forgotten passwords of tenant and party-portal users: a one-time 6-digit code,
// valid for 30 minutes, then a new password. Both steps run before anybody signs in
// and take the tenant from the typed tenant code. Codes are stored only as salted
// hashes; a newer code that went out voids the older one, and a code dies after a few wrong tries.
#include <QString>

namespace mdlPasswordReset {

inline constexpr int kValidMinutes = 30;
inline constexpr int kMaxWrongTries = 5;

// True when a code was issued and sent (to the user, or to the tenant's administrator);
// `message` always tells the outcome, to be shown as it is. A code that could not be sent
// is told with the reason and left unusable; one message answers an unknown tenant code
// and an unknown user alike.
bool RequestPasswordReset(const QString& tenantCode, const QString& userNameOrEmail, const QString& userType,
                          const QString& channel, QString* message);
// True when the new password was stored, which also clears the user's wrong-password
// lock; otherwise `message` tells why (one message for a wrong tenant code, name or code).
bool CompletePasswordReset(const QString& tenantCode, const QString& userNameOrEmail, const QString& userType,
                           const QString& resetCode, const QString& newPassword, QString* message);

// Six digits from the system's secure random source; leading zeros stay.
QString GenerateResetCode();
// "jo***@mail.test", "***@mail.test"; "***1234", "****".
QString MaskEmail(const QString& address);
QString MaskPhone(const QString& phone);

} // namespace mdlPasswordReset
