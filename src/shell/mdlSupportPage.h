#pragma once
// The maker's support assistant page and the message that stands in for it.
#include <QString>

namespace mdlSupportPage {

inline const QString kSupportPageUrlKey = QStringLiteral("SUPPORT_PAGE_URL");

// The support page's address as set; shown only when it is an https address.
QString SupportPageUrl();
bool IsShowablePage(const QString& url);

// The address and the maker's contact details, for when no browser can show the page.
QString FallbackText();
void ShowAISupportFallback();

} // namespace mdlSupportPage
