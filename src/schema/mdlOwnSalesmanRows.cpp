/*
 * Builds the triggers that refuse a salesman the writer of a sales document may not put there.
 * LacksRight and WriterRefused return pieces of SQL, and EnsureTriggers joins them into three
 * refusals: for a new header, for a changed header salesman and for a new line. The pieces rely on
 * the alias `u` for the user and on NEW for the written row, so they only work inside a query that
 * supplies both.
 */
#include "mdlOwnSalesmanRows.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"

namespace mdlOwnSalesmanRows {

namespace {

// The writer `u` (tbl_User) lacks the right, read as the program reads it: its role's first row decides.
QString LacksRight()
{
    // A role without a row for this action gives 0 and so counts as lacking the right.
    return QStringLiteral("COALESCE((SELECT ap.IsAllowed FROM tbl_ActionPermission ap WHERE ap.TenantID = u.TenantID "
                          "AND ap.RoleID = u.RoleID AND ap.ActionKey = 'SALESMAN_ASSIGN' "
                          "ORDER BY ap.ActionPermissionID LIMIT 1), 0) <> 1");
}

// A tenant user `writer` who lacks the right and for whom `refused` holds.
QString WriterRefused(const QString& writer, const QString& refused)
{
    // The brackets round the last condition are needed: the update trigger passes one with OR,
    // which would otherwise bypass the tests on user and right.
    return QStringLiteral("EXISTS (SELECT 1 FROM tbl_User u WHERE u.UserID = %1 AND u.TenantID = NEW.TenantID AND %2 "
                          "AND (%3))")
        .arg(writer, LacksRight(), refused);
}

} // namespace

QString Refusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("Only a user allowed to assign other salesmen puts another "
                                                    "salesman than his own on a sales document"),
                                     QStringLiteral("save it"));
}

// For a user whose staff party is 7, a new document passes with salesman 7 and is refused with 9.
// On a stored document that holds salesman 5, even a change to 7 is refused; one that holds none
// accepts 7.
void EnsureTriggers()
{
    // The conditions read StaffPartyID, so no trigger is made before that column and both tables
    // exist.
    if (!db::TableExists(QStringLiteral("tbl_SalesInvoice")) || !db::TableExists(QStringLiteral("tbl_SalesInvoiceLine"))
        || !db::ColumnExists(QStringLiteral("tbl_User"), QStringLiteral("StaffPartyID")))
        return;
    // A user without a staff party compares as 0, so every salesman above 0 counts as another's.
    const QString own = QStringLiteral("NEW.SalesmanID <> COALESCE(u.StaffPartyID, 0)");
    mdlReleaseRefusals::EnsureRefusal(
        {QStringLiteral("TR_SalesInvoice_OwnSalesman"), QStringLiteral("fn_salesinvoice_ownsalesman"),
         QStringLiteral("tbl_SalesInvoice"), QStringLiteral("INSERT"),
         QStringLiteral("COALESCE(NEW.SalesmanID, 0) > 0 AND NEW.CreatedBy IS NOT NULL"),
         WriterRefused(QStringLiteral("NEW.CreatedBy"), own)},
        Refusal());
    // A stored document keeps the salesman it holds.
    mdlReleaseRefusals::EnsureRefusal(
        {QStringLiteral("TR_SalesInvoice_OwnSalesmanKept"), QStringLiteral("fn_salesinvoice_ownsalesmankept"),
         QStringLiteral("tbl_SalesInvoice"), QStringLiteral("UPDATE OF SalesmanID"),
         QStringLiteral("COALESCE(NEW.SalesmanID, 0) > 0 AND NEW.SalesmanID <> COALESCE(OLD.SalesmanID, 0) "
                        "AND NEW.ModifiedBy IS NOT NULL"),
         WriterRefused(QStringLiteral("NEW.ModifiedBy"), QStringLiteral("COALESCE(OLD.SalesmanID, 0) > 0 OR ") + own)},
        Refusal());
    // A line's writer is its document's last one.
    mdlReleaseRefusals::EnsureRefusal(
        {QStringLiteral("TR_SalesInvoiceLine_OwnSalesman"), QStringLiteral("fn_salesinvoiceline_ownsalesman"),
         QStringLiteral("tbl_SalesInvoiceLine"), QStringLiteral("INSERT"), QStringLiteral("COALESCE(NEW.SalesmanID, 0) > 0"),
         QStringLiteral("EXISTS (SELECT 1 FROM tbl_SalesInvoice si JOIN tbl_User u ON u.UserID = COALESCE(si.ModifiedBy, "
                        "si.CreatedBy) AND u.TenantID = si.TenantID WHERE si.InvoiceID = NEW.InvoiceID AND %1 "
                        "AND NEW.SalesmanID <> COALESCE(si.SalesmanID, 0) AND %2)")
             .arg(LacksRight(), own)},
        Refusal());
}

} // namespace mdlOwnSalesmanRows
