#pragma once
// Areas and the streets inside them: the community's geography under which families
// are registered. Rows are soft-deleted and never made active again.
#include "core/mdlComboData.h"
#include <QString>

namespace mdlVCArea {

// Saves and deletes fill `message` with what the form shows: a refusal, or the
// operation's label followed by " Error: " and the error. Each is one transaction with
// its audit row; a row that is gone (another tenant's, deleted, missing) is refused.

// areaID 0: a new area; officerUserID 0 or less: none. `newAreaID` is set on success.
bool SaveArea(int areaID, const QString& areaName, const QString& areaCode, int officerUserID,
              const QString& remarks, int* newAreaID, QString* message);
// Needs VCAREA_MANAGE (a street, VCSTREET_MANAGE). Refused while families that are not
// cancelled are registered under it; deactivates the area's streets with it.
bool DeleteArea(int areaID, QString* message);
bool SaveStreet(int streetID, int areaID, const QString& streetName, const QString& remarks, int* newStreetID,
                QString* message);
bool DeleteStreet(int streetID, QString* message);

// The current tenant's active areas, by name; of one area its active streets (for area 0
// none, or every area's with `everyAreaForNone`). False with `error` set when they cannot
// be read.
bool ActiveAreas(mdlComboData::Items* items, QString* error);
bool ActiveStreets(int areaID, mdlComboData::Items* items, QString* error, bool everyAreaForNone = false);

// The name of the current tenant's area (soft-deleted ones too); "" for 0 or none.
QString GetAreaName(int areaID);

struct AreaRow {
    int areaID = 0;
    QString areaName;
    QString areaCode;
    int officerUserID = 0; // 0: none
    QString officerName;
    QString remarks;
};
struct StreetRow {
    int streetID = 0;
    int areaID = 0;
    QString areaName;
    QString streetName;
    QString remarks;
};

// The tenant's active areas whose name or code contains `search` (all when blank), by name.
bool LoadAreaList(const QString& search, QList<AreaRow>* rows, QString* error);
// The tenant's active streets of one area (0: every area) whose name contains `search`,
// by area name and street name.
bool LoadStreetList(int areaID, const QString& search, QList<StreetRow>* rows, QString* error);
// One area or street of the tenant, soft-deleted ones too; false when there is none.
bool LoadArea(int areaID, AreaRow* row, QString* error);
bool LoadStreet(int streetID, StreetRow* row, QString* error);

// The officers an area can be given: the tenant's active users by full name.
bool ActiveOfficers(mdlComboData::Items* items, QString* error);
// Any user of the tenant by id, active or not ("" when none).
QString OfficerName(int userID);

} // namespace mdlVCArea
