#pragma once
// Saving and closing a campaign of either kind, donation or relief. A new campaign, its own
// account head and system party and its audit row are one transaction under the tenant's
// row lock, so the name test (any case) holds between workstations; an edit renames the
// head and party with the campaign and makes them when missing. What sets the kinds apart
// is data.
#include "core/mdlComboData.h"
#include "villagecare/mdlVCWrite.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace mdlVCCampaignStore {

struct CampaignKind {
    QString headPrefix;  // "Donation: "
    QString codePrefix;  // "DON-"
    QString partyPrefix; // "Donors: "
    QString groupType;   // the nature of the head's group
    QString groupName;   // the group made when the tenant has none of that nature
    QString openingType;
    QString table;      // the campaign table and its columns
    QString idColumn;
    QString nameColumn;
    QString headColumn;
    QString addKey;
    QString editKey;
    QString manageKey;
    QString nameRequired; // the refusals of a blank and of a taken name
    QString nameTaken;
    QString saveLabel; // the error labels
    QString closeLabel;
    QString updatedAudit; // the audit descriptions, before the name and the status
    QString closedAudit;
};

struct Anchors {
    int headId = 0;
    int partyId = 0;
};

struct SaveResult {
    int campaignId = 0;
    bool anchorsMade = false; // the save made the campaign's head or party
};

struct Field {
    QString column;
    QVariant value;
};

struct Record {
    int campaignId = 0; // 0: a new campaign
    QString name;
    QString code;
    QList<Field> fields; // every column the screen edits, the name's included
    std::function<QString(const Anchors&)> createdAudit;
};

// Refuses a blank name, a new campaign whose name the tenant has in any case and a missing
// right. False with `message`.
bool Save(const CampaignKind& kind, const Record& record, SaveResult* result, QString* message);

// Sets CLOSED or CANCELLED (`status` in any case; else "Invalid target status.") with the
// reason, by whom and when. False without a message for campaign 0.
bool Close(const CampaignKind& kind, int campaignId, const QString& status, const QString& reason, QString* message);

// The ACTIVE and DRAFT campaigns by name. False with `errorLabel` and the error.
bool LoadOpenChoices(const CampaignKind& kind, const QString& errorLabel, mdlComboData::Items* items, QString* message);

} // namespace mdlVCCampaignStore
