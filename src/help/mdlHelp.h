#pragma once
// Help centre: the topic text for a key and the welcome tour at login.
#include <QString>
#include <functional>

namespace mdlHelp {

// The text the help browser shows for a key: the general, accounts, ticketing,
// administration and Village Care topics (key upper-cased, not trimmed), then the
// later sets, then the not-found text. Never empty.
QString GetHelpContent(const QString& key);
// Five lines quoting the key exactly as passed.
QString GetHelpNotFoundText(const QString& key);

// Shows the welcome tour to a tenant user whose settings ask for it; does nothing
// for other scopes. Errors end it silently.
void ShowWelcomeTourAtLogin();
// The forms layer shows the tour window; this module only decides when.
void SetWelcomeTourPresenter(std::function<void()> presenter);

} // namespace mdlHelp
