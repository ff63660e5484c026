#pragma once
// The collection fixture with every donation right granted, and campaigns, pledges and
// donations made through the services.
#include "VCCollectionFixture.h"
#include "villagecare/mdlVCDonation.h"
#include "villagecare/mdlVCDonationPosting.h"
#include "villagecare/mdlVCPledge.h"

class VCDonationTest : public VCCollectionTest {
protected:
    void SetUp() override;

public:
    // A new campaign through the service; 0 with `message` when refused.
    int NewCampaign(const QString& name, const QString& code = {}, QString* message = nullptr);
    int PledgeTo(int campaignId, const char* amount, int familyId = 0, const QString& donor = QStringLiteral("DONOR"),
                 const QDate& expected = {}, QString* message = nullptr);
    mdlVCDonationPosting::Donation Gift(int campaignId, const char* amount) const;
    int Donate(const mdlVCDonationPosting::Donation& donation, QString* message = nullptr);

    // "STATUS received" of a pledge.
    static QString PledgeState(int pledgeId);
    // Every row a donation or campaign save touches, to see that a failed call left nothing.
    static QString DonationSnapshot();
};
