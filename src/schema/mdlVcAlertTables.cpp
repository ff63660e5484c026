/*
 * Declares the tables for alert rules, alerts, notifications, preferences and broadcasts as data:
 * each entry gives a name, its columns and its indexes. Nothing is created here; the caller
 * receives the list. Alerts point to their rule through AlertRuleID, and a RefType with a RefID
 * names the record that an alert or log entry concerns.
 */
#include "mdlVcAlertTables.h"

namespace mdlVcAlertTables {

QList<db::TableDef> Tables()
{
    using namespace db;
    // Defaults are written as SQL, so a text default carries its own quotes, as in "'INFO'", while
    // a number does not. The two unique indexes allow a rule code once per tenant and one
    // preference row per tenant, user and action. Acknowledged and resolved are separate flags, so
    // an alert can be one without the other. The notification log holds at most 500 characters of
    // a message that is a Memo in the alert itself, and its SentDate has no default, so it stays
    // empty until it is set.
    return {
        {"tbl_VC_AlertRule",
         {Key("AlertRuleID"), Int("TenantID"), Text("RuleCode", 50).NotNull(), Text("RuleName", 200),
          Text("RuleType", 30), Money("ThresholdValue", "0"), Text("Severity", 20, "'INFO'"),
          Text("Description", 500), Bit("IsActive", "1"), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow),
          Int("UpdatedBy"), DateTime("UpdatedDate")},
         {{.name = "IX_VCAlertRule_Code", .columns = {"TenantID", "RuleCode"}, .unique = true}}},
        {"tbl_VC_Alert",
         {Key("AlertID"), Int("TenantID"), Int("AlertRuleID"), Text("RefType", 30), Int("RefID"),
          Text("AlertTitle", 500), Memo("AlertMessage"), Text("Severity", 20, "'INFO'"),
          DateTime("FirstDetectedDate", kDefaultNow), DateTime("LastSeenDate", kDefaultNow),
          Bit("IsAcknowledged", "0"), Int("AcknowledgedBy"), DateTime("AcknowledgedDate"), Text("AckNotes", 500),
          Bit("IsResolved", "0"), DateTime("ResolvedDate"), DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCAlert_Open", .columns = {"TenantID", "IsResolved", "Severity"}},
          {.name = "IX_VCAlert_Ref", .columns = {"AlertRuleID", "RefType", "RefID"}}}},
        {"tbl_VC_NotificationLog",
         {Key("NotificationLogID"), Int("TenantID"), Text("ActionKey", 50), Text("RefType", 30), Int("RefID"),
          Int("RecipientUserID"), Text("RecipientAddress", 250), Text("ChannelType", 20),
          Text("AlertTitle", 500), Text("AlertMessage", 500), Text("Status", 20, "'PENDING'"),
          Text("ErrorMessage", 500), Int("RetryCount", "0"), DateTime("CreatedDate", kDefaultNow),
          DateTime("SentDate")},
         {{.name = "IX_VCNotifLog_Date", .columns = {"TenantID", "CreatedDate DESC"}},
          {.name = "IX_VCNotifLog_User", .columns = {"RecipientUserID", "Status"}}}},
        {"tbl_VC_NotificationPreference",
         {Key("PrefID"), Int("TenantID"), Int("UserID"), Text("ActionKey", 50), Bit("EmailEnabled", "1"),
          Bit("SMSEnabled", "1"), Bit("InAppEnabled", "1"), Text("QuietHoursStart", 10),
          Text("QuietHoursEnd", 10), Int("CreatedBy"), DateTime("CreatedDate", kDefaultNow), Int("UpdatedBy"),
          DateTime("UpdatedDate")},
         {{.name = "IX_VCNotifPref_User", .columns = {"TenantID", "UserID", "ActionKey"}, .unique = true}}},
        {"tbl_VC_Broadcast",
         {Key("BroadcastID"), Int("TenantID"), Int("BranchID"), Text("Title", 200), Text("Channel", 10),
          Text("TargetType", 30), Text("TargetFilter", 500), Text("Subject", 300), Memo("MessageBody"),
          Int("TotalRecipients", "0"), Int("SuccessCount", "0"), Int("FailedCount", "0"),
          Text("Status", 20, "'DRAFT'"), DateTime("ScheduledFor"), DateTime("SentAt"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow)},
         {{.name = "IX_VCBcast_Tenant", .columns = {"TenantID", "CreatedDate DESC"}}}},
    };
}

} // namespace mdlVcAlertTables
