#pragma once
// Pledges: a donor's promise to give an amount to a donation campaign, by an expected
// date when one is known. The donor is a family of the register or someone from outside
// it. Donations that name a pledge raise what it received (mdlVCDonationPosting); its
// status follows its amounts: OUTSTANDING, PARTIAL, PAID. CANCELLED is final.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "villagecare/mdlVCWrite.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVCPledge {

inline const QString kViewKey = QStringLiteral("VCPLEDGE_VIEW");
inline const QString kAddKey = QStringLiteral("VCPLEDGE_ADD");
inline const QString kEditKey = QStringLiteral("VCPLEDGE_EDIT");
inline const QString kCancelKey = QStringLiteral("VCPLEDGE_CANCEL");

struct Pledge {
    int pledgeId = 0; // 0: a new pledge
    int campaignId = 0;
    int familyId = 0; // 0: a donor from outside the register
    QString donorName;
    QString donorPhone;
    QString donorEmail;
    Currency amount;
    QDate pledgeDate;
    QDate expectedDate; // invalid: none
    QString notes;
};

// Refuses, in this order, no campaign ("Select a campaign."), an amount of 0 or less
// ("Pledge amount must be positive."), neither family nor name ("Either pick a donor
// family or enter a donor name."), a campaign or family that is not the tenant's and a
// missing right. An edit sets the status from the amounts, a cancelled pledge staying
// cancelled. The row and its audit row are one transaction. The pledge's id, or 0 with `message`.
int SavePledge(const Pledge& pledge, QString* message);

// CANCELLED with the reason, whatever the status was. False without a message for pledge 0.
bool CancelPledge(int pledgeId, const QString& reason, QString* message);

struct GridRow {
    int pledgeId = 0;
    QDate pledgeDate; // today when stored without one
    QString donorName;
    QString token;
    Currency pledged;
    Currency received;
    QDate expectedDate;
    QString status;
};
// Every pledge of the campaign (0: of every campaign) of the tenant, cancelled ones
// too, newest pledge date first, then the highest id; a family's pledge without a donor
// name is under the family's name.
bool LoadPledgesGrid(int campaignId, QList<GridRow>* rows, QString* message);

// One pledge of the tenant as stored; nothing when there is none.
bool LoadPledge(int pledgeId, std::optional<Pledge>* pledge, QString* message);

// At most 100 open (OUTSTANDING or PARTIAL) pledges of the campaign, of the family when
// it is above 0, as "donor | Pledged 1,000 | Remaining 600"; newest first.
bool LoadOpenPledgeChoices(int campaignId, int familyId, mdlComboData::Items* items);

// Inside `op`: a family of 0 passes; any other must be one of the tenant's ("Family not found.").
bool RequireFamily(mdlVCWrite::Operation& op, int familyId);

// Inside `op`: adds a donation's amount to what the tenant's pledge of `campaignId`
// received and sets its status from the amounts, in one statement, so donations made at
// once on two workstations all count. A cancelled pledge or one of another campaign is
// refused ("The pledge is not an open pledge of this campaign.").
bool ApplyDonation(mdlVCWrite::Operation& op, int pledgeId, int campaignId, Currency amount);
// Inside `op`: takes a cancelled donation's amount back off what the tenant's pledge received
// (never below nothing) and sets its status from the amounts; a cancelled pledge stays cancelled.
bool TakeBackDonation(mdlVCWrite::Operation& op, int pledgeId, Currency amount);

} // namespace mdlVCPledge
