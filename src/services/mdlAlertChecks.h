#pragma once
// The alert checks: cheques falling due, parties with overdue balances, birthdays.
// Each runs on the tenant's first active rule of its type, sends the SMS the rule asks
// for and logs every alerted item once a day. Started only by hand (the rules form).
#include "core/base/MsgBox.h"
#include <QList>
#include <QString>

namespace mdlAlertChecks {

// What a run has to tell the user; an empty text means nothing.
struct Notice {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
};

Notice CheckChequesDue();
Notice CheckPaymentOverdue();
Notice CheckBirthdays();

// Every check in turn; nothing in the system administrator's scope or without a tenant.
// Needs mdlAlert::kActionKey.
QList<Notice> RunAllAlerts();
// The check of one type (any case); needs mdlAlert::kActionKey.
Notice RunAlertNow(const QString& alertType);

} // namespace mdlAlertChecks
