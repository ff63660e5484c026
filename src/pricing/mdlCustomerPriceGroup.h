#pragma once
// Placing the tenant's customers in price groups (tbl_Party.PriceGroupID; NULL for none).
// Writes need PARTY_EDIT and the manager's QUOTATION_APPROVE, and name a group of the tenant.
#include "core/base/RowsOnDemand.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlCustomerPriceGroup {

inline constexpr int kListLimit = 500;

// An active group as the drop-down lists offer it: "Name (12.5%)".
struct GroupEntry {
    int groupID = 0;
    QString text;
};
QList<GroupEntry> ActiveGroups();

struct CustomerRow {
    int partyID = 0;
    QString name, phone, group, discount; // "(none)" and "-" without a group
    bool grouped = false;
};
// Active customers of the tenant whose name or phone contains `search`, by name, at most
// kListLimit; `group` -1: any, 0: none, else that group. `more` tells whether further
// customers match. Rows are made as they are read. Nothing, with `error`, when the query failed.
std::optional<RowsOnDemand<CustomerRow>> ListCustomers(const QString& search, int group, bool* more, QString* error);

// The customer's group id; 0 for none.
int CurrentGroup(int partyID);

// Sets the group (0 takes the customer out of any). False with the refusal or "Save error: ".
bool Assign(int partyID, int groupID, QString* message);

} // namespace mdlCustomerPriceGroup
