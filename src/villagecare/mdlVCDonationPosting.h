#pragma once
// A donation to a campaign: an ordinary receipt made out to the campaign's system party
// (so the receipt posting credits the campaign's income head), one donation row that ties
// it to the campaign, the donor and the pledge it pays, and the donor's notice.
#include "core/db/Currency.h"
#include "villagecare/mdlVCFamily.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlVCDonationPosting {

inline const QString kRecordKey = QStringLiteral("VCDONATION_RECORD");

struct Donation {
    int campaignId = 0;
    int pledgeId = 0; // 0: a one-off donation
    int familyId = 0; // 0: a donor from outside the register
    QString donorName;
    QString donorPhone;
    QString donorEmail;
    bool anonymous = false;
    QDate date;
    int methodId = 0;
    Currency amount;
    QString notes;
    QString reference; // kept on the receipt line
};

// Refuses, in this order, no campaign ("Select a campaign."), an amount of 0 or less
// ("Amount must be positive."), no method ("Select a payment method."), a missing right,
// a campaign of the tenant that is not ACTIVE or DRAFT ("Campaign is not active (status:
// X)."), one without its party, an anonymous donation the campaign does not allow, a
// family that is not the tenant's and a pledge that is not an open pledge of the campaign.
// The receipt with its line and ledger rows, the donation row, the pledge update and the
// audit row are one transaction; the receipt's notification and the donor's notice
// (not for an anonymous donation; questions through `ask`) follow the commit.
// The receipt's id, or 0 with `message` (empty when the receipt service has shown why);
// after a posting `message` holds what of the notice could not be sent (empty when all went).
int PostDonation(const Donation& donation, const mdlVCFamily::AskYesNo& ask, QString* message);

// The name a family's donation goes under when none is typed: the full name of its
// active head, else the family's name; "" for a family that is not the tenant's.
QString FamilyDonorName(int familyId);

struct GridRow {
    QDate date;
    QString donor; // "(Anonymous)" for an anonymous donation
    QString token;
    Currency amount;
    QString receiptNo;
    QString campaign;
};
// The tenant's donations that are not cancelled, of the campaign and the family when each
// is above 0, newest first.
bool LoadDonationsGrid(int campaignId, int familyId, QList<GridRow>* rows, QString* message);

} // namespace mdlVCDonationPosting
