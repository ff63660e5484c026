#pragma once
// Figures of the donor and beneficiary dashboard for the current tenant, over donations not
// cancelled and DISBURSED relief. A donor is a registered family (by its id) or an outside
// donor by name and phone: not anonymous, a name that is not blank. A beneficiary is a family
// with DISBURSED relief. Read only; each figure or list is one query.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCPartyDashboard {

inline const QString kViewKey = QStringLiteral("VCPARTYDASHBOARD_VIEW");

// Counts and sums give 0 when the query fails (after ExecScalar's message).
int GetVCDistinctDonorCount();
// The same count over the donations dated in today's year, so never above the lifetime one.
int GetVCDonorsThisYearCount(const QDate& today = QDate::currentDate());
Currency GetVCAnonymousDonationTotal();
Currency GetVCIdentifiedDonationTotal();
Currency GetVCAverageDonation(); // anonymous ones included; halves to even
int GetVCBeneficiaryFamilyCount();
// Donor families with DISBURSED relief, cancelled families included.
int GetVCDonorBeneficiaryFamilyCount();

// "Identified: 750 (75.0%)    |    Anonymous: 250 (25.0%)"; both shares 0.0 without donations.
QString BreakdownLine(Currency identified, Currency anonymous);

// Rows of the three lists, as shown. A failure shows "<operation> Error: " and gives no rows.
// Donor, Phone, "#", Total, Last: not anonymous donations grouped by family, name and phone.
QList<QStringList> LoadTopDonorsGrid(int topCount);
// Token, Family, "#", Total, Last.
QList<QStringList> LoadTopBeneficiariesGrid(int topCount);
// Token, Family, Donated, Received: families not cancelled that both gave and received.
QList<QStringList> LoadOverlapGrid(int topCount);

} // namespace mdlVCPartyDashboard
