/*
 * Lists the tenant's customers with their price group and moves a customer into or out of one.
 * Membership is a single column of the party row, NULL meaning no group, so an assignment is one
 * UPDATE and leaves no other record to keep in step. The statements bind gTenantID, which keeps
 * both customers and groups within the tenant. Reading functions ask for no right here, while
 * Assign checks two before it writes.
 */
#include "mdlCustomerPriceGroup.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlListRows.h"
#include "ledger/mdlListQuery.h"
#include "pricing/mdlProductPricing.h"
#include "services/mdlPermission.h"

namespace mdlCustomerPriceGroup {

namespace {

// Used for the drop-down and the customer list alike, so a group's percentage reads the same in
// both.
QString DiscountText(const Currency& percent)
{
    return mdlListRows::Plain(percent.Round(2));
}

} // namespace

// A failed query gives an empty list, just as a tenant without groups does. Groups whose IsActive
// is NULL count as active, and equal names are ordered by id so their order is stable.
QList<GroupEntry> ActiveGroups()
{
    QList<GroupEntry> groups;
    auto rs = gConn.Query(QStringLiteral("SELECT GroupID, GroupName, DefaultDiscountPct FROM tbl_PriceGroup "
                                         "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 ORDER BY GroupName, GroupID"),
                          {gTenantID});
    if (!rs)
        return groups;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        groups.append({r.Int(QStringLiteral("GroupID")),
                       QStringLiteral("%1 (%2%)").arg(r.Text(QStringLiteral("GroupName")),
                                                      DiscountText(r.Money(QStringLiteral("DefaultDiscountPct"))))});
    return groups;
}

std::optional<RowsOnDemand<CustomerRow>> ListCustomers(const QString& search, int group, bool* more, QString* error)
{
    mdlListQuery::Conditions conditions;
    conditions.where << QStringLiteral("c.TenantID = ?") << QStringLiteral("COALESCE(c.IsActive, 1) = 1")
                     << QStringLiteral("(c.IsCustomer = 1 OR c.PartyType = 'Customer')");
    conditions.params << gTenantID;
    // Placeholders bind by position, so each condition and its parameters must be appended in
    // step: tenant first, then the search, then the group.
    conditions.AddSearch({QStringLiteral("c.PartyName"), QStringLiteral("COALESCE(c.Phone, '')")}, search.trimmed());
    // A negative `group` matches neither branch and adds no condition, so customers with and
    // without a group are listed.
    if (group == 0)
        conditions.where << QStringLiteral("c.PriceGroupID IS NULL");
    else if (group > 0) {
        conditions.where << QStringLiteral("c.PriceGroupID = ?");
        conditions.params << group;
    }
    // One row past the limit tells whether more match.
    auto rs = gConn.Query(QStringLiteral("SELECT c.PartyID, c.PartyName, c.Phone, c.PriceGroupID, g.GroupName, "
                                         "g.DefaultDiscountPct FROM tbl_Party c LEFT JOIN tbl_PriceGroup g "
                                         "ON g.GroupID = c.PriceGroupID AND g.TenantID = c.TenantID%1 "
                                         "ORDER BY c.PartyName, c.PartyID LIMIT %2")
                              .arg(conditions.Sql())
                              .arg(kListLimit + 1),
                          conditions.params, error);
    // On failure `more` is left untouched. On success it comes from the row count: with a limit of
    // 500 the query asks for 501 rows, so a count of 501 means more match and 500 means that is
    // all.
    if (!rs)
        return std::nullopt;
    *more = rs->RecordCount() > kListLimit;
    // The recordset is moved into the result, so its count has to be taken before this. The limit
    // passed at the end keeps the extra row out of the list.
    return db::RowsOf<CustomerRow>(
        std::move(*rs),
        [](const db::Recordset& r) {
            // Decided by the customer's own PriceGroupID, not by whether the join found a group.
            const bool grouped = r.Int(QStringLiteral("PriceGroupID")) >= 1;
            return CustomerRow{r.Int(QStringLiteral("PartyID")), r.Text(QStringLiteral("PartyName")),
                               r.Text(QStringLiteral("Phone")),
                               grouped ? r.Text(QStringLiteral("GroupName")) : QStringLiteral("(none)"),
                               grouped ? DiscountText(r.Money(QStringLiteral("DefaultDiscountPct"))) : QStringLiteral("-"),
                               grouped};
        },
        kListLimit);
}

// A NULL column converts to 0, the value ListCustomers and Assign also use for no group.
int CurrentGroup(int partyID)
{
    return ExecScalar(QStringLiteral("SELECT PriceGroupID FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {partyID, gTenantID})
        .toInt();
}

bool Assign(int partyID, int groupID, QString* message)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PARTY_EDIT"))) {
        *message = QStringLiteral("Access Denied.");
        return false;
    }
    if (!mdlPermission::CheckRight(mdlProductPricing::kPriceRight, QStringLiteral("A customer's price category"), message))
        return false;
    QString error;
    int changed = 0;
    // Putting the group check inside the UPDATE makes check and write one step: for a group of
    // another tenant, EXISTS is false and no row changes. The group id is therefore bound twice.
    // Zero and negative ids both take the second statement and clear the group.
    const bool written =
        groupID > 0
            ? gConn.Execute(QStringLiteral("UPDATE tbl_Party SET PriceGroupID = ? WHERE PartyID = ? AND TenantID = ? "
                                           "AND EXISTS (SELECT 1 FROM tbl_PriceGroup g WHERE g.GroupID = ? AND g.TenantID = ?)"),
                            {groupID, partyID, gTenantID, groupID, gTenantID}, &error, &changed)
            : gConn.Execute(QStringLiteral("UPDATE tbl_Party SET PriceGroupID = NULL WHERE PartyID = ? AND TenantID = ?"),
                            {partyID, gTenantID}, &error, &changed);
    if (!written) {
        *message = QStringLiteral("Save error: ") + error;
        return false;
    }
    // A statement that matches no row still succeeds, so only the count shows that the customer or
    // group was not found.
    if (changed != 1) {
        *message = QStringLiteral("Save error: the customer or the group is not there.");
        return false;
    }
    return true;
}

} // namespace mdlCustomerPriceGroup
