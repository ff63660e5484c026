/*
 * Seeds the action keys, menu entries and reference rows of ticketing and of the hotel,
 * vehicle-type and service-type masters. The two ticketing routines register their action keys
 * first and add the menu entries only when that succeeded. The master routine adds no menu entry:
 * it registers its keys, grants them to administrator roles and, for a tenant above 0, fills in
 * the default rows. The entries hang under ROOT_TICKETING and ROOT_PARTY, so both must exist
 * beforehand; an entry whose parent is absent becomes a top-level one.
 */
#include "mdlSeedMenusTicketing.h"
#include "SeedTable.h"
#include "mdlSeedActionKeys.h"
#include "mdlSeedMenus.h"
#include "core/db/mdlDB.h"

namespace mdlSeedMenusTicketing {

namespace {

using mdlSeedActionKeys::ActionKeyDef;
using mdlSeedMenus::MenuEntry;

// Shared by the registration and the grant in SeedMasterActionsAndMenus, so a key added here is
// both registered and granted. The list is built on the first call and handed out by reference.
const QList<ActionKeyDef>& MasterKeys()
{
    static const QList<ActionKeyDef> keys = {
        {"HOTEL_VIEW", "View Hotels", "MASTERS"},
        {"HOTEL_CREATE", "Create Hotel", "MASTERS"},
        {"HOTEL_EDIT", "Edit Hotel", "MASTERS"},
        {"VEHICLETYPE_VIEW", "View Vehicle Types", "MASTERS"},
        {"VEHICLETYPE_CREATE", "Create Vehicle Type", "MASTERS"},
        {"VEHICLETYPE_EDIT", "Edit Vehicle Type", "MASTERS"},
        {"SERVICETYPE_VIEW", "View Service Types", "MASTERS"},
        {"SERVICETYPE_CREATE", "Create Service Type", "MASTERS"},
        {"SERVICETYPE_EDIT", "Edit Service Type", "MASTERS"},
    };
    return keys;
}

// The tenant's reference rows, each added when the tenant has none of that name or code.
bool SeedMasterDefaults(int tenantID)
{
    // Passed to all three inserts, which ties the new rows and the search for existing ones to
    // this tenant.
    const QVariantMap tenant = {{QStringLiteral("TenantID"), tenantID}};
    const QString now = db::NowText();
    QList<QVariantList> serviceTypes;
    for (const auto& [name, category] : std::initializer_list<std::pair<const char*, const char*>>{
             {"VISA", "VISA"},
             {"TRAVEL INSURANCE", "INSURANCE"},
             {"AIRPORT TRANSFER", "TRANSFER"},
             {"DAY TOUR", "TOUR"},
             {"PACKAGE TOUR", "TOUR"},
             {"GUIDED TOUR", "TOUR"},
             {"PILGRIMAGE TOUR", "TOUR"},
             {"HONEYMOON PACKAGE", "TOUR"},
         })
        serviceTypes.append({name, category, 0, 1, now});
    // The 1 after the column names is the number of leading columns that identify a row, here
    // TypeName alone: a tenant that already has DAY TOUR keeps its own category and price. A
    // negative result means failure; 0, nothing to add, still counts as success.
    bool ok = SeedTable::InsertMissing(QStringLiteral("tbl_ServiceType"),
                                       {"TypeName", "Category", "DefaultPrice", "IsActive", "CreatedDate"}, 1,
                                       serviceTypes, tenant)
           >= 0;
    // The insert stands left of && so that it runs even after the service types failed; with ok
    // first, a failure would skip it. Rows are told apart by currency code, so LKR and INR can
    // share the symbol Rs.
    ok = SeedTable::InsertMissing(QStringLiteral("tbl_Currency"),
                                  {"CurrencyCode", "CurrencyName", "CurrencySymbol", "ExchangeRate", "IsBaseCurrency",
                                   "IsActive"},
                                  1,
                                  {
                                      {"LKR", "Sri Lankan Rupee", "Rs", 1, 1, 1},
                                      {"USD", "US Dollar", "$", 1, 0, 1},
                                      {"EUR", "Euro", "EUR ", 1, 0, 1},
                                      {"INR", "Indian Rupee", "Rs", 1, 0, 1},
                                  },
                                  tenant)
           >= 0
      && ok;
    // Attempted whatever happened before; one failure among the three inserts makes the final
    // result false.
    ok = SeedTable::InsertMissing(QStringLiteral("tbl_VehicleType"),
                                  {"TypeName", "Seats", "DefaultDailyRate", "IsActive", "CreatedDate"}, 1,
                                  {
                                      {"SEDAN", 4, 0, 1, now},
                                      {"SUV", 5, 0, 1, now},
                                      {"VAN", 8, 0, 1, now},
                                  },
                                  tenant)
           >= 0
      && ok;
    return ok;
}

} // namespace

// Keys come before entries because the fifth value of each entry names an action key from this
// list. Not every key has an entry: TICKET_PRINT and TICKET_EMAIL, for example, are only
// registered.
bool SeedTicketingActionsAndMenus()
{
    const bool keys = mdlSeedActionKeys::AddActionKeys({
        {"TICKET_INVOICE_VIEW", "View Ticket Invoices", "TICKETING"},
        {"TICKET_INVOICE_CREATE", "Create Ticket Invoice", "TICKETING"},
        {"TICKET_INVOICE_EDIT", "Edit Ticket Invoice", "TICKETING"},
        {"TICKET_INVOICE_DELETE", "Delete/Void Ticket Invoice", "TICKETING"},
        {"TICKET_SETTLEMENT", "Settle Ticket Invoice", "TICKETING"},
        {"TICKET_REFUND", "Refund Ticket Invoice", "TICKETING"},
        {"TICKET_ADM_VIEW", "View ADM/ACM Register", "TICKETING"},
        {"TICKET_ADM_CREATE", "Create ADM/ACM Entry", "TICKETING"},
        {"TICKET_LIST_VIEW", "View Ticket Invoice List", "TICKETING"},
        {"TICKET_REPORT_VIEW", "View Ticket P&L Report", "TICKETING"},
        {"TICKET_PRINT", "Print Ticket Invoice", "TICKETING"},
        {"TICKET_EMAIL", "Email Ticket Invoice", "TICKETING"},
        {"SUPP_TICKET_PAY", "Pay Supplier for Tickets", "TICKETING"},
        {"TICKET_BULK_IMPORT", "Bulk Import Tickets", "TICKETING"},
        {"PARTY_TICKETS_VIEW", "View My Tickets (Party Portal)", "TICKETING"},
    });
    if (!keys)
        return false;
    // Values follow the member order of MenuEntry, so the number is menuOrder and an omitted
    // eighth value leaves scope at TENANT; My Tickets sets PARTY. Since existing entries are left
    // alone, a caption or order edited here reaches only databases without that menu key.
    return mdlSeedMenus::AddMenus({
        {"ROOT_TICKETING", "TICKET_INVOICE", "Ticket Invoice", "frmTicketInvoice", "TICKET_INVOICE_CREATE", "TICKETING", 5},
        {"ROOT_TICKETING", "TICKET_LIST", "Ticket List", "frmTicketList", "TICKET_LIST_VIEW", "TICKETING", 6},
        {"ROOT_TICKETING", "TICKET_ADM", "ADM / ACM Register", "frmTicketADM", "TICKET_ADM_VIEW", "TICKETING", 17},
        {"ROOT_TICKETING", "TICKET_REFUND", "Refund / Void", "frmTicketRefund", "TICKET_REFUND", "TICKETING", 7},
        {"ROOT_TICKETING", "TICKET_REPORT", "Ticket P&L Report", "frmTicketReport", "TICKET_REPORT_VIEW", "TICKETING", 35},
        {"ROOT_TICKETING", "SUPP_TICKET_PAY", "Pay Supplier (Tickets)", "frmSupplierTicketPayment", "SUPP_TICKET_PAY", "TICKETING", 15},
        {"ROOT_TICKETING", "TICKET_BULK_IMPORT", "Bulk Ticket Import", "frmTicketBulkImport", "TICKET_BULK_IMPORT", "TICKETING", 25},
        {"ROOT_PARTY", "PARTY_TICKETS", "My Tickets", "frmPartyTickets", "PARTY_TICKETS_VIEW", "TICKETING", 5, "PARTY"},
    });
}

// Extends the same ROOT_TICKETING branch as SeedTicketingActionsAndMenus, with orders that
// interleave: ADM penalties take 16, between 15 and 17, and credit notes 8, next to refunds at 7.
// The two aging report keys get no entry here.
bool SeedAdmActionsAndMenus()
{
    const bool keys = mdlSeedActionKeys::AddActionKeys({
        {"TICKET_ADM_PAY", "Pay ADM Penalties", "TICKETING"},
        {"CREDIT_NOTE_VIEW", "View Credit Notes", "TICKETING"},
        {"CREDIT_NOTE_APPLY", "Apply Credit Notes", "TICKETING"},
        {"CUSTOMER_AGING_VIEW", "View Customer Aging Report", "TICKETING"},
        {"SUPPLIER_AGING_VIEW", "View Supplier Aging Report", "TICKETING"},
    });
    if (!keys)
        return false;
    return mdlSeedMenus::AddMenus({
        {"ROOT_TICKETING", "TICKET_ADM_PAY", "Pay ADM Penalties", "frmTicketADMPayment", "TICKET_ADM_PAY", "TICKETING", 16},
        {"ROOT_TICKETING", "CREDIT_NOTE", "Credit Notes", "frmCreditNote", "CREDIT_NOTE_VIEW", "TICKETING", 8},
    });
}

// A failure to register the keys ends the routine before the grant. A later failure does not stop
// the rest: with tenant 5 and a failed grant, the reference rows are still attempted and the
// result is false.
bool SeedMasterActionsAndMenus(int tenantID)
{
    if (!mdlSeedActionKeys::AddActionKeys(MasterKeys()))
        return false;
    QStringList keys;
    for (const ActionKeyDef& k : MasterKeys())
        keys << k.key;
    bool ok = mdlSeedActionKeys::GrantKeysToAdminRoles(tenantID, keys);
    // Tenant 0 is the installation itself, which keeps no reference rows.
    if (tenantID > 0)
        ok = SeedMasterDefaults(tenantID) && ok;
    return ok;
}

} // namespace mdlSeedMenusTicketing
