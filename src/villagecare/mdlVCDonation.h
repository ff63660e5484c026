#pragma once
// The tenant's donation campaigns. Every campaign has its own income head ("Donation: "
// + name) and its own system party ("Donors: " + name) whose ledger account is that head,
// so a donation receipt made out to the party credits the campaign's income. A campaign
// is born ACTIVE; it is closed or cancelled, never reopened. DRAFT (the column default)
// counts as open.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "villagecare/mdlVCCampaignStore.h"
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

using mdlVCCampaignStore::Anchors;
using mdlVCCampaignStore::CampaignKind;
using mdlVCCampaignStore::SaveResult;

inline const CampaignKind kDonationKind{.headPrefix = QStringLiteral("Donation: "),
                                        .codePrefix = QStringLiteral("DON-"),
                                        .partyPrefix = QStringLiteral("Donors: "),
                                        .groupType = QStringLiteral("INCOME"),
                                        .groupName = QStringLiteral("Income"),
                                        .openingType = QStringLiteral("CR"),
                                        .table = QStringLiteral("tbl_VC_DonationCampaign"),
                                        .idColumn = QStringLiteral("CampaignID"),
                                        .nameColumn = QStringLiteral("CampaignName"),
                                        .headColumn = QStringLiteral("IncomeAccountID"),
                                        .addKey = kAddKey,
                                        .editKey = kEditKey,
                                        .manageKey = kManageKey,
                                        .nameRequired = QStringLiteral("Campaign name is required."),
                                        .nameTaken = QStringLiteral("A donation campaign with this name already exists."),
                                        .saveLabel = QStringLiteral("SaveDonationCampaign"),
                                        .closeLabel = QStringLiteral("CloseDonationCampaign"),
                                        .updatedAudit = QStringLiteral("Updated | "),
                                        .closedAudit = QStringLiteral("Closed | Status: ")};

// Refuses a blank name ("Campaign name is required."), a new campaign whose name the
// tenant has in any case ("A donation campaign with this name already exists.") and a
// missing right. A new campaign, its head, its party and the audit row are one
// transaction. An update renames the campaign's head and party with it and makes them
// when they are missing. False with `message`.
bool SaveDonationCampaign(const Campaign& campaign, SaveResult* result, QString* message);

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

// The joins that give campaign `c` its received (d.Total) and pledged (p.Total) totals:
// donations and pledges that are not cancelled. Binds the tenant twice.
QString TotalsJoins();

// The campaigns that take donations (ACTIVE, DRAFT) by name.
bool LoadCampaignChoices(mdlComboData::Items* items, QString* message);

// One campaign of the tenant as stored; nothing when there is none.
bool LoadCampaign(int campaignId, std::optional<Campaign>* campaign, QString* message);

// 0 for campaign 0 or on failure.
Currency GetCampaignDonatedTotal(int campaignId);
Currency GetCampaignPledgedTotal(int campaignId);

} // namespace mdlVCDonation
