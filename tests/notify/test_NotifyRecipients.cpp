/*
 * Checks whom a notification goes to. Most tests call BuildNotificationRecipients through
 * Recipients, which flattens each recipient to one line of text so that order and empty fields can
 * be compared at once. They cover how lists of phones and e-mails are split and paired, how a
 * record leads to its party, the tenant boundary and the limit on recipients. The last test goes
 * through HandleNotification instead and reads the result from the notification log.
 */
#include "NotifyDispatchFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "notify/mdlNotifyRecipients.h"

namespace {

using mdlNotifyRecipients::BuildNotificationRecipients;

// "name|phone|email" of each recipient, in order.
QStringList Recipients(const char* key, int refId, bool owner, bool party, bool staff = false)
{
    // An empty field still leaves its bar, so "Owner|0772|" is a recipient with a phone and no
    // e-mail.
    QStringList rows;
    for (const auto& r : BuildNotificationRecipients(QString::fromLatin1(key), refId, owner, party, staff))
        rows << r.name + QLatin1Char('|') + r.phone + QLatin1Char('|') + r.email;
    return rows;
}

} // namespace

TEST_F(NotifyDispatchTest, TheOwnersListsBecomeOneRecipientPerNumberAndAddress)
{
    // Numbers and addresses are paired by position once empty pieces are gone: the first phone
    // goes with the first e-mail, and whatever is left over on the longer side gets a recipient of
    // its own.
    const struct {
        const char* phones;
        const char* emails;
        QStringList expected;
    } cases[] = {
        {"0771, 0772", "boss@example.com", {"Owner|0771|boss@example.com", "Owner|0772|"}},
        {"", "a@example.com, b@example.com", {"Owner||a@example.com", "Owner||b@example.com"}},
        {"0771", "a@example.com,b@example.com", {"Owner|0771|a@example.com", "Owner||b@example.com"}},
        {",0771", "a@example.com", {"Owner|0771|a@example.com"}}, // empty pieces are no one
        {" , ", "", {}},
    };
    for (const auto& c : cases) {
        // Clears the owner contacts of the previous case, so that each case sees only its own
        // lists.
        Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = ?", {tenant});
        SetOwner(QString::fromLatin1(c.phones), QString::fromLatin1(c.emails));
        EXPECT_EQ(Recipients("RECEIPT_CREATE", 0, true, false), c.expected) << c.phones << " / " << c.emails;
    }
}

TEST_F(NotifyDispatchTest, TheBranchsOwnOwnerContactsOutweighTheTenantWideOnes)
{
    SetOwner(QStringLiteral("0771"), {});
    // The same setting again, this time for the branch. The expected result is 0779 alone: the
    // branch's value replaces the tenant-wide 0771 and is not added to it.
    Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) VALUES (?, ?, 'OWNER_PHONE', "
         "'0779')",
         {tenant, branch});
    EXPECT_EQ(Recipients("RECEIPT_CREATE", 0, true, false), QStringList{"Owner|0779|"});
}

TEST_F(NotifyDispatchTest, ThePartyIsFoundThroughTheRecordOfTheActionsFamily)
{
    SetPartyContacts(party, QStringLiteral("0771, 0772"), QStringLiteral("acme@example.com"));
    // The single e-mail goes with the first number only; repeating it for the second would send
    // the same mail twice.
    const QStringList acme{"ACME TRADERS|0771|acme@example.com", "ACME TRADERS|0772|"};
    const int receipt = Insert("INSERT INTO tbl_Receipt (TenantID, PartyID) VALUES (?, ?)", {tenant, party}, "ReceiptID");
    const int request = Insert("INSERT INTO tbl_PartyRequest (TenantID, PartyID) VALUES (?, ?)", {tenant, party},
                               "RequestID");
    const int login = Insert("INSERT INTO tbl_PartyUser (TenantID, PartyID) VALUES (?, ?)", {tenant, party},
                             "PartyUserID");
    const int invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, CustomerPartyID) VALUES (?, ?)",
                               {tenant, party}, "InvoiceID");
    const int memo = Insert("INSERT INTO tbl_TicketADM (TenantID, SupplierPartyID) VALUES (?, ?)", {tenant, party},
                            "ADMID");
    const int other = AddTenant("OTHER");
    // A real party with a phone, so an empty result for it shows the tenant check at work and not
    // a lack of contacts.
    const int theirParty = Insert("INSERT INTO tbl_Party (TenantID, PartyName, Phone) VALUES (?, 'THEIRS', '0999')",
                                  {other}, "PartyID");
    const int theirReceipt = Insert("INSERT INTO tbl_Receipt (TenantID, PartyID) VALUES (?, ?)", {other, theirParty},
                                    "ReceiptID");
    // A record of ours pointing at another tenant's party reaches no one either.
    const int crossed = Insert("INSERT INTO tbl_Receipt (TenantID, PartyID) VALUES (?, ?)", {tenant, theirParty},
                               "ReceiptID");
    // BOOKING_CONFIRM and USER_LOGIN are given a valid party id and must still find no one: an id
    // is taken as a party's only where the key's family says so.
    const struct {
        const char* key;
        int refId;
        QStringList expected;
    } cases[] = {
        {"RECEIPT_CREATE", receipt, acme},
        {"PARTY_CREATE", party, acme},
        {"PARTY_PAYMENT_RECEIVED", receipt, acme},
        {"PARTY_REQUEST_CREATED", request, acme},
        {"PARTY_REQUEST_APPROVED", request, acme},
        {"PARTY_REGISTERED", login, acme},
        {"TICKET_CREATED", invoice, acme},
        {"ADM_RAISED", memo, acme},
        {"RECEIPT_CREATE", theirReceipt, {}},
        {"PARTY_CREATE", theirParty, {}},
        {"RECEIPT_CREATE", crossed, {}},
        {"BOOKING_CONFIRM", party, {}},
        {"USER_LOGIN", party, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Recipients(c.key, c.refId, false, true), c.expected) << c.key;
}

TEST_F(NotifyDispatchTest, TenRecipientsAtMostOwnerFirstAndStaffAddsNoOne)
{
    QStringList twelve;
    // Padding to two digits gives 0770000001 up to 0770000012, two more than the list may hold.
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("07700000%1").arg(i, 2, 10, QLatin1Char('0'));
    SetOwner(twelve.join(QLatin1Char(',')), {});
    SetPartyContacts(party, {}, QStringLiteral("acme@example.com, sales@example.com"));
    // The owner's numbers are added first and take all ten places, so the party gets none and the
    // last entry is the owner's tenth number.
    const QStringList both = Recipients("PARTY_CREATE", party, true, true);
    ASSERT_EQ(both.size(), mdlNotifyRecipients::kMaxRecipients);
    EXPECT_EQ(both.last(), "Owner|0770000010|");
    // Without the owner the party fits. It has no phone, so each of its e-mails makes a recipient.
    EXPECT_EQ(Recipients("PARTY_CREATE", party, false, true),
              (QStringList{"ACME TRADERS||acme@example.com", "ACME TRADERS||sales@example.com"}));
    EXPECT_TRUE(Recipients("PARTY_CREATE", party, false, false, true).isEmpty());
}

TEST_F(NotifyDispatchTest, AddressesWithQuotesOrOtherScriptsReachTheLogIntact)
{
    // Quotes, brackets and spaces but no comma, since a comma would split the number into two
    // recipients.
    const QString phone = QStringLiteral("+94 (77) 'O\"1'");
    const QString email = QStringLiteral("சுரேஷ்@உதாரணம்.இலங்கை");
    const QString name = QStringLiteral("O'Brien \"Ltd\" ஏஜென்சி");
    Exec("UPDATE tbl_Party SET PartyName = ? WHERE PartyID = ?", {name, party});
    SetPartyContacts(party, phone, email);
    AddRule("PARTY_CREATE", QVariant(), "SMS|EMAIL", false, true);
    AddTemplate("PARTY_CREATE", "SMS", {}, QStringLiteral("Hi {PartyName}"));
    AddTemplate("PARTY_CREATE", "EMAIL", QStringLiteral("Welcome"), QStringLiteral("Dear {PartyName}"));
    // Runs the whole path: rule, template, recipient, transport and log.
    mdlNotification::HandleNotification(QStringLiteral("PARTY_CREATE"), party);
    // With no gateway set up both sends fail, yet each is logged with its name and address
    // unchanged.
    EXPECT_EQ(LogRows(), (QStringList{"SMS|" + name + "|" + phone + "|FAILED|No SMS gateway configured",
                                      "EMAIL|" + name + "|" + email + "|FAILED|No Email gateway"}));
    // The text is matched inside the database, which shows that {PartyName} was filled in and that
    // the Tamil letters and quotes were stored intact.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE TenantID = ? AND MessageSent = ?",
                    {tenant, QStringLiteral("Dear ") + name}),
              1);
}
