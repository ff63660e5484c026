#pragma once
// One e-mail or SMS to a single address, outside the action-driven notifications,
// through the tenant's own gateway (else a system-wide one).
#include <QString>

namespace mdlDirectSend {

// True when sent; otherwise false with the reason in `result`.
bool SendTenantEmail(int tenantId, const QString& address, const QString& subject, const QString& body,
                     const QString& logActionKey, const QString& recipientName, QString* result);
bool SendTenantSms(int tenantId, const QString& phone, const QString& message, const QString& logActionKey,
                   const QString& recipientName, QString* result);

} // namespace mdlDirectSend
