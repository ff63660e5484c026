#pragma once
// One e-mail or SMS to a single address, outside the action-driven notifications, in
// the name of the signed-in tenant (gTenantID) alone, through its own gateway (else a
// system-wide one). Each call leaves exactly one log row for that tenant (BranchID 0,
// RefID `refId`); a password-reset message is logged without its text, so no reset code is
// ever stored.
#include <QString>

namespace mdlDirectSend {

// The log action key whose messages are never logged.
inline const QString kPasswordResetKey = QStringLiteral("PASSWORD_RESET");

// True when sent; otherwise false with the reason in `result`, ready to show.
bool SendTenantEmail(const QString& address, const QString& subject, const QString& body,
                     const QString& logActionKey, const QString& recipientName, QString* result, int refId = 0);
bool SendTenantSms(const QString& phone, const QString& message, const QString& logActionKey,
                   const QString& recipientName, QString* result, int refId = 0);

} // namespace mdlDirectSend
