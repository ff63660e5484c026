#pragma once
// The tenant's donation campaigns. Every campaign has its own income head ("Donation: "
// + name) and its own system party ("Donors: " + name) whose ledger account is that head,
// so a donation receipt made out to the party credits the campaign's income. A campaign
// is born ACTIVE; it is closed or cancelled, never reopened. DRAFT (the column default)
// counts as open.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "villagecare/mdlVCWrite.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVCDonation {

inline const QString kViewKey = QStringLiteral("VCDONCAMP_VIEW");
inline const QString kAddKey = QStringLiteral("VCDONCAMP_ADD");
inline const QString kEditKey = QStringLiteral("VCDONCAMP_EDIT");
inline const QString kManageKey = QStringLiteral("VCDONCAMP_MANAGE");

struct Campaign {
    int campaignId = 0; // 0: a new campaign
    QString name;
    QString code;
    QString type;
    Currency target;
    QDate startDate;
    QDate endDate; // invalid: open-ended
    bool allowAnonymous = true;
    QString notes;
};

struct SaveResult {
    int campaignId = 0;
    bool anchorsMade = false; // the save made the campaign's head or party
};

// Refuses a blank name ("Campaign name is required."), a new campaign whose name the
// tenant has in any case ("A donation campaign with this name already exists.") and a
// missing right. A new campaign, its head, its party and the audit row are one
// transaction. An update renames the campaign's head and party with it and makes them
// when they are missing. False with `message`.
bool SaveDonationCampaign(const Campaign& campaign, SaveResult* result, QString* message);

// What sets a donation campaign's anchors apart from a relief campaign's.
struct CampaignKind {
    QString headPrefix;  // "Donation: "
    QString codePrefix;  // "DON-"
    QString partyPrefix; // "Donors: "
    QString groupType;   // the nature of the head's group
    QString groupName;   // the group made when the tenant has none of that nature
    QString openingType;
};
inline const CampaignKind kDonationKind{QStringLiteral("Donation: "), QStringLiteral("DON-"), QStringLiteral("Donors: "),
                                        QStringLiteral("INCOME"),     QStringLiteral("Income"),
                                        QStringLiteral("CR")};
inline const CampaignKind kReliefKind{QStringLiteral("Relief: "), QStringLiteral("REL-"),
                                      QStringLiteral("Relief Beneficiaries: "), QStringLiteral("EXPENSE"),
                                      QStringLiteral("Expenses"), QStringLiteral("DR")};

// Inside `op`: the campaign's head, reusing the tenant's head of the name only when no
// campaign has it; a new one goes into the tenant's group of the kind's nature (made when
// missing), coded prefix + code, or prefix + yyMMddHHmmss for a blank code. `made` tells which.
int CreateCampaignHead(mdlVCWrite::Operation& op, const CampaignKind& kind, const QString& name, const QString& code,
                       bool* made);
int CreateCampaignIncomeAccount(mdlVCWrite::Operation& op, const QString& name, const QString& code, bool* made);
// Inside `op`: the system party of a donation ("Donors: ") or relief ("Relief Beneficiaries: ")
// campaign pointed at `headId`, reusing the tenant's party of the name only when no campaign
// has it.
int CreateCampaignParty(mdlVCWrite::Operation& op, const QString& campaignName, int headId, bool donation,
                        bool* made);

struct Anchors {
    int headId = 0;
    int partyId = 0;
};
// Inside `op`: the stored head and party that still exist take the campaign's name; the
// missing ones are made. `made` tells whether any was.
Anchors SyncCampaignAnchors(mdlVCWrite::Operation& op, const CampaignKind& kind, const QString& name,
                            const QString& code, const QVariant& storedHead, const QVariant& storedParty, bool* made);

// Sets CLOSED or CANCELLED (`status` in any case; else "Invalid target status.") with the
// reason, by whom and when. False without a message for campaign 0.
bool CloseDonationCampaign(int campaignId, const QString& status, const QString& reason, QString* message);

struct ListRow {
    int campaignId = 0;
    QString name;
    QString code;
    QString type;
    Currency target;
    Currency pledged;  // pledges that are not cancelled
    Currency received; // donations that are not cancelled
    QDate endDate;     // invalid: open
    QString status;
};
// The tenant's campaigns of `statusFilter` (empty or ALL in any case: every one), newest
// start first, then by name; the totals come with them from one grouped query.
bool LoadDonationCampaigns(const QString& statusFilter, QList<ListRow>* rows, QString* message);

// The campaigns that take donations (ACTIVE, DRAFT) by name.
bool LoadCampaignChoices(mdlComboData::Items* items, QString* message);

// One campaign of the tenant as stored; nothing when there is none.
bool LoadCampaign(int campaignId, std::optional<Campaign>* campaign, QString* message);

// 0 for campaign 0 or on failure.
Currency GetCampaignDonatedTotal(int campaignId);
Currency GetCampaignPledgedTotal(int campaignId);

} // namespace mdlVCDonation
