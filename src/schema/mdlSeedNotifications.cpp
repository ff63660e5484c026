/*
 * Fills three notification tables with defaults: the actions and their modules, message templates
 * per tenant, and a tenant-level settings row per event. Actions and the plain template routines
 * go through SeedTable::InsertMissing, while settings rows and EnsureNotificationTemplate use
 * InsertUnlessFound, whose caller supplies the query and so can treat a NULL branch or tenant
 * specially. The loops over InsertUnlessFound each run in one transaction on the shared gConn
 * connection. Repeated calls add only what is absent, so texts and switches changed later stay as
 * they are.
 */
#include "mdlSeedNotifications.h"
#include "SeedTable.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlSeedNotifyTemplates.h"
#include <QHash>

namespace mdlSeedNotifications {

namespace {

// One row of the action lists below. The pointers refer to string literals, which live as long as
// the program; InsertActions turns moduleKey into a ModuleID.
struct ActionEntry {
    const char* key;
    const char* name;
    const char* moduleKey;
};

// A line added here gives the event an action row only; its settings row depends on kSettingsKeys
// and its texts on the template lists.
const ActionEntry kActions[] = {
    {"PARTY_CREATE", "Party Created", "ACCOUNTS"},
    {"RECEIPT_CREATE", "Receipt Created", "ACCOUNTS"},
    {"RECEIPT_CANCEL", "Receipt Cancelled", "ACCOUNTS"},
    {"PAYMENT_CREATE", "Payment Created", "ACCOUNTS"},
    {"PAYMENT_CANCEL", "Payment Cancelled", "ACCOUNTS"},
    {"BOOKING_CONFIRM", "Booking Confirmed", "TICKETING"},
    {"BOOKING_CANCEL", "Booking Cancelled", "TICKETING"},
    {"USER_LOGIN", "User Login", "SYSTEM"},
    {"BOOKING_ISSUE", "Ticket Issued", "TICKETING"},
    {"BOOKING_REFUND", "Booking Refund", "TICKETING"},
    {"PARTY_REGISTERED", "Party User Registered", "ADMIN"},
    {"PARTY_REQUEST_CREATED", "Party Request Created", "ADMIN"},
    {"PARTY_REQUEST_APPROVED", "Party Request Approved", "ADMIN"},
    {"PARTY_REQUEST_REJECTED", "Party Request Rejected", "ADMIN"},
    {"PARTY_PAYMENT_RECEIVED", "Party Payment Received", "ACCOUNTS"},
    {"COMMISSION_EARNED", "Commission Earned", "ACCOUNTS"},
    {"COMMISSION_PAID", "Commission Paid", "ACCOUNTS"},
    {"VC_COLLECTION_DUE", "Collection Due Reminder", "VILLAGECARE"},
    {"VC_COLLECTION_RECEIVED", "Collection Received", "VILLAGECARE"},
    {"VC_DONATION_RECEIVED", "Donation Received", "VILLAGECARE"},
    {"VC_RELIEF_DISTRIBUTED", "Relief Distributed", "VILLAGECARE"},
    {"VC_PLEDGE_REMINDER", "Pledge Reminder", "VILLAGECARE"},
    {"VC_DEATH_CONDOLENCE", "Death Condolence", "VILLAGECARE"},
    {"VC_BIRTH_GREETING", "Birth Greeting", "VILLAGECARE"},
    {"VC_MARRIAGE_CONGRATS", "Marriage Congratulations", "VILLAGECARE"},
    {"VC_FAMILY_REGISTERED", "Family Registered", "VILLAGECARE"},
    {"VC_CHARGE_GENERATED", "Monthly Charge Generated", "VILLAGECARE"},
    {"VOUCHER_INCOME_CREATE", "Income Voucher Created", "ACCOUNTS"},
    {"VOUCHER_EXPENSE_CREATE", "Expense Voucher Created", "ACCOUNTS"},
    {"VOUCHER_JOURNAL_CREATE", "Journal Voucher Posted", "ACCOUNTS"},
    {"CHEQUE_DEPOSITED", "Cheque Deposited", "ACCOUNTS"},
    {"CHEQUE_RETURNED", "Cheque Returned (Bounced)", "ACCOUNTS"},
    {"TICKET_SETTLEMENT", "Ticket Settlement", "TICKETING"},
    {"TICKET_VOID", "Ticket Voided", "TICKETING"},
    {"ADM_ENTRY", "ADM Posted", "TICKETING"},
    {"ACM_ENTRY", "ACM Posted", "TICKETING"},
    {"TKT_SUPPLIER_PAYMENT", "Supplier Payment (Tickets)", "TICKETING"},
    {"PERIOD_LOCKED", "Period Locked", "ACCOUNTS"},
    {"USER_PASSWORD_RESET", "Password Reset", "SYSTEM"},
    {"VCCOLLECTION_RECORD", "VC Collection Recorded", "VILLAGECARE"},
    {"VCDONATION_RECORD", "VC Donation Recorded", "VILLAGECARE"},
    {"VCRELIEFDIST_RECORD", "VC Relief Distributed", "VILLAGECARE"},
    {"VCCERT_ISSUE", "VC Certificate Issued", "VILLAGECARE"},
    {"VCPLEDGE_REMINDER", "VC Pledge Reminder", "VILLAGECARE"},
    {"VCFAMILY_CREATE", "VC Family Welcome", "VILLAGECARE"},
};

// Seeded on its own through SeedTicketNotificationActions. None of these keys occurs in kActions,
// but all six are in kSettingsKeys, so SeedNotificationSettingsRows gives them their switches
// without a further call.
const ActionEntry kTicketActions[] = {
    {"TICKET_CREATED", "Ticket Booked", "TICKETING"},
    {"TICKET_REFUNDED", "Ticket Refunded", "TICKETING"},
    {"TICKET_PAYMENT_RECEIVED", "Payment Received (Ticket)", "TICKETING"},
    {"CREDIT_NOTE_ISSUED", "Credit Note Issued", "TICKETING"},
    {"OUTSTANDING_REMINDER", "Outstanding Reminder", "TICKETING"},
    {"ADM_RAISED", "ADM/ACM Raised", "TICKETING"},
};

// Events that get a tenant-level settings row, all switches off.
const char* const kSettingsKeys[] = {
    "RECEIPT_CREATE", "RECEIPT_CANCEL", "PAYMENT_CREATE", "PAYMENT_CANCEL", "PARTY_CREATE",
    "BOOKING_CONFIRM", "BOOKING_CANCEL", "USER_LOGIN", "BOOKING_ISSUE", "BOOKING_REFUND",
    "PARTY_REGISTERED", "PARTY_REQUEST_CREATED", "PARTY_REQUEST_APPROVED", "PARTY_REQUEST_REJECTED",
    "PARTY_PAYMENT_RECEIVED", "COMMISSION_EARNED", "COMMISSION_PAID", "TICKET_CREATED",
    "TICKET_REFUNDED", "TICKET_PAYMENT_RECEIVED", "CREDIT_NOTE_ISSUED", "OUTSTANDING_REMINDER",
    "ADM_RAISED",
};

// The order must match the values in TemplateRow. ActionKey and TemplateType have to stay in
// front, because the inserts pass 2 as the number of identifying columns.
const QStringList kTemplateColumns = {QStringLiteral("ActionKey"), QStringLiteral("TemplateType"),
                                      QStringLiteral("Subject"), QStringLiteral("MessageBody"),
                                      QStringLiteral("IsActive")};

// An ID of 0 stands for the session's tenant. gTenantID can itself be 0, so the caller still has
// to check the result.
int ResolveTenant(int tenantID)
{
    return tenantID != 0 ? tenantID : gTenantID;
}

// Inserts `insertParams` unless `existsSql` finds a row; false when a statement failed.
bool InsertUnlessFound(const QString& existsSql, const QVariantList& existsParams, const QString& insertSql,
                       const QVariantList& insertParams)
{
    // A null result means the query failed, which differs from a result without rows: only the
    // latter leads to an insert.
    auto rs = gConn.Query(existsSql, existsParams);
    if (!rs)
        return false;
    // A found row gives true without running the insert, so a second run with the same values
    // changes nothing and still succeeds.
    return !rs->Eof() || gConn.Execute(insertSql, insertParams);
}

// Adds the actions that are missing; a module key without a module row gives 0.
template <std::size_t N>
bool InsertActions(const ActionEntry (&actions)[N])
{
    // Remembers the ID for each module key, including the 0 of an absent module. kActions names
    // five modules, so it costs five lookups however many actions it holds.
    QHash<QString, int> moduleIds;
    QList<QVariantList> rows;
    for (const ActionEntry& a : actions) {
        const QString moduleKey = QString::fromLatin1(a.moduleKey);
        if (!moduleIds.contains(moduleKey)) {
            auto rs = gConn.Query(
                QStringLiteral("SELECT ModuleID FROM tbl_SystemModule WHERE ModuleKey = ? ORDER BY ModuleID LIMIT 1"),
                {moduleKey});
            if (!rs)
                return false;
            // An action stored with 0 is already present on the next run and is not looked at
            // again, so module rows belong in the table before the actions are seeded.
            moduleIds.insert(moduleKey, rs->Eof() ? 0 : rs->Value(0).toInt());
        }
        rows << QVariantList{QString::fromLatin1(a.key), QString::fromUtf8(a.name), moduleIds.value(moduleKey), 1};
    }
    // ActionKey alone identifies a row: a changed name or module in the lists does not reach an
    // action that is already stored.
    return SeedTable::InsertMissing(QStringLiteral("tbl_NotificationAction"),
                                    {QStringLiteral("ActionKey"), QStringLiteral("ActionName"),
                                     QStringLiteral("ModuleID"), QStringLiteral("IsActive")},
                                    1, rows)
        >= 0;
}

// Puts a text into the order of kTemplateColumns and marks it active. The tenant is not part of
// the row; the callers hand it to InsertMissing separately.
QVariantList TemplateRow(const mdlSeedNotifyTemplates::TemplateText& t)
{
    return {t.actionKey, t.templateType, t.subject, t.body, 1};
}

} // namespace

bool SeedNotificationActions()
{
    return InsertActions(kActions);
}

// Uses tenantID as given, without the fallback to the session's tenant that the settings rows
// have. A template is identified by action and type together, so one action can have a text for
// each type.
bool SeedNotificationTemplates(int tenantID)
{
    QList<QVariantList> rows;
    for (const auto& t : mdlSeedNotifyTemplates::DefaultTemplates())
        rows << TemplateRow(t);
    return SeedTable::InsertMissing(QStringLiteral("tbl_NotificationTemplate"), kTemplateColumns, 2, rows,
                                    {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

// Single-row counterpart of SeedNotificationTemplates. It looks at the tenant's own templates,
// whereas EnsureNotificationTemplate also accepts a shared one as present.
bool AddNotificationTemplate(int tenantID, const QString& actionKey, const QString& templateType,
                             const QString& subject, const QString& body)
{
    return SeedTable::InsertMissing(QStringLiteral("tbl_NotificationTemplate"), kTemplateColumns, 2,
                                    {TemplateRow({actionKey, templateType, subject, body})},
                                    {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

// Creates one row per key in kSettingsKeys for the resolved tenant. Existing rows keep their
// switches, whatever they are set to.
bool SeedNotificationSettingsRows(int tenantID)
{
    const int tenant = ResolveTenant(tenantID);
    // Without a tenant there is nothing to attach the rows to; this counts as success, not as a
    // failed statement.
    if (tenant == 0)
        return true;
    // Only the tenant-level row counts: a branch's own row is a separate switch.
    const QString exists = QStringLiteral("SELECT 1 FROM tbl_NotificationSettings "
                                          "WHERE TenantID = ? AND ActionKey = ? AND BranchID IS NULL LIMIT 1");
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_NotificationSettings (TenantID, BranchID, ActionKey, SmsEnabled, WhatsappEnabled, "
        "EmailEnabled, NotifyOwner, NotifyAgent, NotifyParty, NotifyStaff) "
        "VALUES (?, NULL, ?, 0, 0, 0, 0, 0, 0, 0)");
    // Groups the whole key list: Commit is reached only when every key was found or inserted, and
    // a failure returns before it.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    for (const char* key : kSettingsKeys) {
        // One parameter list serves both statements because each has its two placeholders in the
        // order tenant, key. BranchID is written as NULL in the SQL itself, since a comparison
        // with = never matches NULL.
        const QVariantList params{tenant, QString::fromLatin1(key)};
        if (!InsertUnlessFound(exists, params, insert, params))
            return false;
    }
    return tx.Commit();
}

bool SeedTicketNotificationActions()
{
    return InsertActions(kTicketActions);
}

// Opens no transaction of its own, so it can be called alone or inside the one of
// SeedTicketNotificationTemplates. The tenant ID is used as given; with a shared template for the
// same action and type, the tenant gets no copy.
bool EnsureNotificationTemplate(int tenantID, const QString& actionKey, const QString& templateType,
                                const QString& subject, const QString& body)
{
    // A template shared by the whole installation (no tenant) covers every tenant.
    return InsertUnlessFound(
        QStringLiteral("SELECT 1 FROM tbl_NotificationTemplate WHERE (TenantID IS NULL OR TenantID = ?) "
                       "AND ActionKey = ? AND TemplateType = ? LIMIT 1"),
        {tenantID, actionKey, templateType},
        QStringLiteral("INSERT INTO tbl_NotificationTemplate "
                       "(TenantID, ActionKey, TemplateType, Subject, MessageBody, IsActive) VALUES (?, ?, ?, ?, ?, 1)"),
        {tenantID, actionKey, templateType, subject, body});
}

// Goes through EnsureNotificationTemplate and not the bulk insert, so ticket texts that exist
// installation-wide are not repeated for the tenant. The first failure ends the loop before
// Commit.
bool SeedTicketNotificationTemplates(int tenantID)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    for (const auto& t : mdlSeedNotifyTemplates::TicketTemplates())
        if (!EnsureNotificationTemplate(tenantID, t.actionKey, t.templateType, t.subject, t.body))
            return false;
    return tx.Commit();
}

} // namespace mdlSeedNotifications
