#pragma once
// The welcome tour after a tenant user's login: whether to show it, the user's choice
// (user setting SHOW_WELCOME_TOUR, "1" or "0", kept per tenant and user) and its pages,
// which speak of the kind of business the tenant signed up as.
#include <QList>
#include <QString>

namespace mdlWelcomeTour {

struct TourPage {
    QString title;
    QString content;
};

// The tenant setting that holds the kind of business chosen at sign-up.
inline const QString kBusinessKindKey = QStringLiteral("BUSINESS_KIND");
inline const QString kGeneralBusiness = QStringLiteral("GENERAL");
inline const QString kWelfareSociety = QStringLiteral("SOCIETY");

struct BusinessKind {
    QString code; // stored
    QString caption;
};
// The kinds a sign-up chooses from, in the box's order, the general one first.
const QList<BusinessKind>& BusinessKinds();

// The six pages of the kind in their order; any kind but a society gets the general tour.
const QList<TourPage>& TourPages(const QString& businessKind);
// The pages for the signed-in tenant's kind of business.
const QList<TourPage>& TenantTourPages();

// True for a signed-in tenant user whose stored choice is exactly "1" or who has none.
bool ShouldShowAtLogin();
// Stores the choice of the current user; errors leave the stored value as it was.
void SaveShowAgain(bool showAgain);

} // namespace mdlWelcomeTour
