/*
 * Writes the rules, templates and contacts a notification test needs straight into the tables, and
 * reads the log back as text. A test seeds first, triggers its action and then compares LogRows or
 * searches AllLogText. TearDown flushes the outbox before the base class takes its fixture down.
 */
#include "NotifyDispatchFixture.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotifyOutbox.h"

void NotifyDispatchTest::TearDown()
{
    mdlNotifyOutbox::Flush(); // nothing of this test may reach the next one's database
    ReceiptsTest::TearDown();
}

// Channel names are compared as whole parts and by case: "SMS|EMAIL" stores 1, 0, 1, and an empty
// text switches on none. Agent and staff are fixed at 0, and tenantId 0 stands for the signed-in
// tenant.
int NotifyDispatchTest::AddRule(const char* key, const QVariant& branchId, const QString& channels, bool owner,
                                bool party, int tenantId)
{
    const QStringList on = channels.split(QLatin1Char('|'));
    return Insert("INSERT INTO tbl_NotificationSettings (TenantID, BranchID, ActionKey, SmsEnabled, WhatsappEnabled, "
                  "EmailEnabled, NotifyOwner, NotifyAgent, NotifyParty, NotifyStaff) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0)",
                  {tenantId ? tenantId : tenant, branchId, QString::fromLatin1(key), on.contains(QStringLiteral("SMS")) ? 1 : 0,
                   on.contains(QStringLiteral("WHATSAPP")) ? 1 : 0, on.contains(QStringLiteral("EMAIL")) ? 1 : 0,
                   owner ? 1 : 0, party ? 1 : 0},
                  "NotificationID");
}

void NotifyDispatchTest::AddTemplate(const char* key, const char* type, const QVariant& subject, const QString& body,
                                     int tenantId)
{
    Exec("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, Subject, MessageBody, IsActive) "
         "VALUES (?, ?, ?, ?, ?, 1)",
         {tenantId ? tenantId : tenant, QString::fromLatin1(key), QString::fromLatin1(type), subject, body});
}

// These are inserts, not updates: a second call in the same test would not replace the first
// values.
void NotifyDispatchTest::SetOwner(const QString& phones, const QString& emails)
{
    for (const auto& [key, value] : {std::pair{"OWNER_PHONE", phones}, std::pair{"OWNER_EMAIL", emails}})
        Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) VALUES (?, NULL, ?, ?)",
             {tenant, QString::fromLatin1(key), value});
}

void NotifyDispatchTest::SetPartyContacts(int partyId, const QString& phone, const QString& email)
{
    Exec("UPDATE tbl_Party SET Phone = ?, Email = ? WHERE PartyID = ?", {phone, email, partyId});
}

// Empty fields keep their place, so a row without an error ends in a bar. A failed query gives an
// empty list, just as an empty log does.
QStringList NotifyDispatchTest::LogRows() const
{
    QStringList rows;
    auto rs = gConn.Query(QStringLiteral("SELECT Channel, RecipientName, RecipientAddress, Status, ErrorMsg "
                                         "FROM tbl_NotificationLog WHERE TenantID = ? ORDER BY LogID"),
                          {tenant});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text("Channel"), rs->Text("RecipientName"), rs->Text("RecipientAddress"),
                            rs->Text("Status"), rs->Text("ErrorMsg")}
                    .join(QLatin1Char('|'));
    return rows;
}

// Columns are walked by index, so new ones are covered too. The query sets no order: search the
// text, don't compare it.
QString NotifyDispatchTest::AllLogText() const
{
    QString text;
    auto rs = gConn.Query(QStringLiteral("SELECT * FROM tbl_NotificationLog"));
    for (; rs && !rs->Eof(); rs->MoveNext())
        for (int i = 0; i < rs->FieldCount(); ++i)
            text += rs->Value(i).toString() + QLatin1Char('|');
    return text;
}
