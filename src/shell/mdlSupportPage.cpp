/*
 * Reads the support page's address and contact details from the global settings, tests whether the
 * address can be shown, and builds the message used in place of the page.
 */
#include "mdlSupportPage.h"
#include "core/base/MsgBox.h"
#include "services/mdlSettings.h"
#include <QUrl>

namespace mdlSupportPage {

QString SupportPageUrl()
{
    return mdlSettings::GetGlobalSetting(kSupportPageUrlKey).trimmed();
}

bool IsShowablePage(const QString& url)
{
    // Strict parsing rejects malformed addresses instead of repairing them. An empty setting is
    // not valid, and https without a host is refused too.
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !address.host().isEmpty();
}

QString FallbackText()
{
    // Settings are read at each call, so a change shows at once; an empty one leaves its label
    // with nothing after it.
    return QStringList{
        QStringLiteral("Could not open the AI Support page automatically."),
        QString(),
        QStringLiteral("Please open your web browser and visit:"),
        SupportPageUrl(),
        QString(),
        QStringLiteral("Or contact us directly:"),
        QStringLiteral("  WhatsApp / Phone:  ") + mdlSettings::GetGlobalSetting(QStringLiteral("SUPPORT_PHONE")),
        QStringLiteral("  Email:             ") + mdlSettings::GetGlobalSetting(QStringLiteral("SUPPORT_EMAIL")),
    }
        .join(QLatin1Char('\n'));
}

void ShowAISupportFallback()
{
    MsgBox(FallbackText(), MsgButtons::OK, MsgIcon::Information, QStringLiteral("VORN - AI Support"));
}

} // namespace mdlSupportPage
