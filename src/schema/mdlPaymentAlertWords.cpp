#include "mdlPaymentAlertWords.h"
#include "mdlStoredWords.h"

namespace mdlPaymentAlertWords {

int TellWhatHappened()
{
    return mdlStoredWords::ReplaceStoredWords(
        QStringLiteral("tbl_NotificationTemplate"), QStringLiteral("MessageBody"),
        QStringLiteral("ActionKey = 'PARTY_PAYMENT_RECEIVED' AND TemplateType = 'EMAIL'"),
        QStringLiteral("Please verify and create receipt."), QStringLiteral("{NextStep}"));
}

} // namespace mdlPaymentAlertWords
