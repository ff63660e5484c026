#pragma once
// The tenant's relief campaigns. Every campaign has its own expense head ("Relief: " +
// name) and its own system party ("Relief Beneficiaries: " + name) whose ledger account
// is that head, so a cash relief payment made out to the party lands on the campaign's
// expense. Money (cash rows whose payment stands) and goods units are kept apart in every
// total: they are never added.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "villagecare/mdlVCCampaignStore.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVCRelief {

inline const QString kViewKey = QStringLiteral("VCRELIEFCAMP_VIEW");
inline const QString kAddKey = QStringLiteral("VCRELIEFCAMP_ADD");
inline const QString kEditKey = QStringLiteral("VCRELIEFCAMP_EDIT");
inline const QString kManageKey = QStringLiteral("VCRELIEFCAMP_MANAGE");

struct Campaign {
    int campaignId = 0; // 0: a new campaign
    QString name;
    QString code;
    QString reliefType;
    Currency budget;
    QDate startDate;
    QDate endDate; // invalid: open-ended
    QString distributionType = QStringLiteral("CASH");
    Currency maxPerFamily; // 0: no cap
    bool requireEligibility = true;
    QString notes;
};

using mdlVCCampaignStore::SaveResult;

inline const mdlVCCampaignStore::CampaignKind kReliefKind{
    .headPrefix = QStringLiteral("Relief: "),
    .codePrefix = QStringLiteral("REL-"),
    .partyPrefix = QStringLiteral("Relief Beneficiaries: "),
    .groupType = QStringLiteral("EXPENSE"),
    .groupName = QStringLiteral("Expenses"),
    .openingType = QStringLiteral("DR"),
    .table = QStringLiteral("tbl_VC_ReliefCampaign"),
    .idColumn = QStringLiteral("ReliefCampaignID"),
    .nameColumn = QStringLiteral("ReliefName"),
    .headColumn = QStringLiteral("ExpenseAccountID"),
    .addKey = kAddKey,
    .editKey = kEditKey,
    .manageKey = kManageKey,
    .nameRequired = QStringLiteral("Relief campaign name is required."),
    .nameTaken = QStringLiteral("A relief campaign with this name already exists."),
    .saveLabel = QStringLiteral("SaveReliefCampaign"),
    .closeLabel = QStringLiteral("CloseReliefCampaign"),
    .updatedAudit = QStringLiteral("Relief updated | "),
    .closedAudit = QStringLiteral("Status -> ")};

// Refuses a blank name ("Relief campaign name is required."), a new campaign whose name
// the tenant has in any case ("A relief campaign with this name already exists.") and a
// missing right. A new campaign, its head, its party and the audit row are one
// transaction. An update renames the campaign's head and party with it and makes them
// when they are missing. False with `message`.
bool SaveReliefCampaign(const Campaign& campaign, SaveResult* result, QString* message);

// Sets CLOSED or CANCELLED (`status` in any case; else "Invalid target status.") with the
// reason, by whom and when. False without a message for campaign 0.
bool CloseReliefCampaign(int campaignId, const QString& status, const QString& reason, QString* message);

// What a campaign (or one family) has received: the cash of the disbursed rows whose
// payment stands, and the goods units of the disbursed goods rows.
struct ReliefTotal {
    Currency cash;
    Currency units;
};
// Units as a plain number: "10", "2.5".
QString UnitsText(Currency units);
// " + 5 units" when goods were given, else "".
QString UnitsSuffix(Currency units);
// "1,000.00", or "1,000.00 + 5 units" when goods were given.
QString FormatTotal(const ReliefTotal& total);

struct ListRow {
    int campaignId = 0;
    QString name;
    QString code;
    QString reliefType;
    QString distributionType;
    Currency budget;
    ReliefTotal distributed;
    QDate startDate;
    QDate endDate; // invalid: open
    QString status;
};
// The tenant's campaigns of `statusFilter` (empty or ALL in any case: every one), newest
// start first, then by name, with their totals from one grouped query.
bool LoadReliefCampaigns(const QString& statusFilter, QList<ListRow>* rows, QString* message);

// The campaigns open for distribution (ACTIVE, DRAFT) by name.
bool LoadReliefCampaignsCombo(mdlComboData::Items* items, QString* message);

// One campaign of the tenant as stored, with its status; nothing when there is none.
bool LoadReliefCampaign(int campaignId, std::optional<Campaign>* campaign, QString* status, QString* message);

// Zero for an id of 0 or on failure.
ReliefTotal GetReliefDistributedTotal(int campaignId);
ReliefTotal GetFamilyReliefTotal(int campaignId, int familyId);

// The distribution screen's line of a campaign: "Budget 10,000    Distributed 12,500
// Remaining -2,500    [CASH]", then "    Cap/Family 1,000" with a cap; goods given show as
// their own figure ("Distributed 500 + 5 units") and never reduce what remains.
QString CampaignStatsLine(int campaignId);

// The grouped totals of the tenant's counted distributions: one row per value of
// `groupColumn` (ReliefCampaignID, or FamilyID) with CashTotal, UnitsTotal and, per
// campaign, Families (the families reached). Binds the tenant once.
QString TotalsSubquery(const QString& groupColumn);

} // namespace mdlVCRelief
