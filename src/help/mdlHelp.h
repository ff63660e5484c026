#pragma once
// Help centre and welcome tour.
namespace mdlHelp {
// Shows the welcome tour to a tenant user whose settings ask for it; does nothing
// for other scopes. Errors end it silently.
void ShowWelcomeTourAtLogin();
}
