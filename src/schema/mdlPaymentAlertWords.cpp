/*
 * Replaces the fixed closing sentence of stored e-mail and SMS templates with a placeholder, one
 * pass per template type, and adds up the counts.
 */
#include "mdlPaymentAlertWords.h"
#include "mdlStoredWords.h"

namespace mdlPaymentAlertWords {

namespace {

int CloseWithNextStep(const char* templateType, const QString& closing)
{
    return mdlStoredWords::ReplaceStoredWords(
        QStringLiteral("tbl_NotificationTemplate"), QStringLiteral("MessageBody"),
        QStringLiteral("ActionKey = 'PARTY_PAYMENT_RECEIVED' AND TemplateType = '%1'").arg(QLatin1String(templateType)),
        closing, QStringLiteral("{NextStep}"));
}

} // namespace

int TellWhatHappened()
{
    const int emails = CloseWithNextStep("EMAIL", QStringLiteral("Please verify and create receipt."));
    const int texts = CloseWithNextStep("SMS", QStringLiteral("Verify in admin panel."));
    // Both passes have run by now, so a failed e-mail pass does not hold back the SMS one.
    return emails < 0 || texts < 0 ? -1 : emails + texts;
}

} // namespace mdlPaymentAlertWords
