#pragma once
// The welcome tour after a tenant user's login: whether to show it, the user's choice
// (user setting SHOW_WELCOME_TOUR, "1" or "0", kept per tenant and user) and its pages.
#include <QList>
#include <QString>

namespace mdlWelcomeTour {

struct TourPage {
    QString title;
    QString content;
};

// The six pages in their order.
const QList<TourPage>& TourPages();

// True for a signed-in tenant user whose stored choice is exactly "1" or who has none.
bool ShouldShowAtLogin();
// Stores the choice of the current user; errors leave the stored value as it was.
void SaveShowAgain(bool showAgain);

} // namespace mdlWelcomeTour
