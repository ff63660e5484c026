/*
 * Runs the alert checks against rules, ledger rows, cheques and custom fields written straight
 * into the database, then reads back what landed in tbl_AlertLog. The small static helpers of the
 * fixture build the rows and return their ids, which the log repeats as RefID, so a test can say
 * exactly which records were alerted. SMS sending goes to a local HttpStub whose address is put in
 * the settings, so the request itself can be examined. Because an alert already logged holds back
 * a repeat, tests empty the log before they run the same check again.
 */
#include "HttpStub.h"
#include "services/mdlPermission.h"
#include "SharedServicesFixture.h"
#include "core/base/SecretBox.h"
#include "services/mdlAlert.h"
#include "services/mdlAlertChecks.h"

using namespace mdlAlert;
using mdlAlertChecks::Notice;

namespace {

class AlertTest : public TenantSessionTest {
protected:
    // The rule table is emptied so that a check meets just the rules a test inserts. The action
    // key is granted because saving, deleting and running rules all ask for a right on it.
    void SetUp() override
    {
        TenantSessionTest::SetUp();
        Exec("DELETE FROM tbl_AlertRule");
        Grant(kActionKey);
    }

    // The threshold and the active flag are QVariants so that a test can store NULL in them, which
    // the checks and lists must cope with as well as a number.
    static int Rule(const QString& type, const QVariant& days, bool sms = false, bool owner = false, bool staff = false,
                    const QVariant& active = 1)
    {
        return Insert(
            "INSERT INTO tbl_AlertRule (TenantID, AlertType, AlertName, ThresholdValue, SmsEnabled, NotifyOwner, "
            "NotifyStaff, IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {kTenant, type, type.toLower(), days, sms ? 1 : 0, owner ? 1 : 0, staff ? 1 : 0, active}, "RuleID");
    }
    // A party with its own ledger account; returns the party id, `head` its account.
    static int Party(const QString& name, int* head = nullptr, const QString& phone = {}, int tenant = kTenant)
    {
        const int account = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName) VALUES (?, ?)", {tenant, name},
                                   "AccountHeadID");
        if (head)
            *head = account;
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, Phone, AccountHeadID) VALUES (?, ?, ?, ?)",
                      {tenant, name, phone, account}, "PartyID");
    }
    // One ledger row on its business day, `daysAgo` days back.
    static void Post(int head, int daysAgo, const char* debit, const char* credit, int tenant = kTenant)
    {
        // The row gets a time of one hour past midnight in EntryDate and the bare day in
        // LedgerDate. Amounts travel as text, so 0.01 does not pass through a double on its way to
        // the database.
        const QDate day = QDate::currentDate().addDays(-daysAgo);
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, RefID, "
             "LedgerDate) VALUES (?, ?, ?, ?, ?, ?, 'RECEIPT', 1, ?)",
             {tenant, kBranch, db::DateTimeText(day.startOfDay().addSecs(3600)), head, debit, credit,
              db::DateText(day)});
    }
    static int Receipt(const QString& number, int party, int cancelled = 0, int tenant = kTenant)
    {
        return Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, PartyID, IsCancelled) VALUES (?, ?, ?, ?)",
                      {tenant, number, party, cancelled}, "ReceiptID");
    }
    // A cheque line due in `days` days; an empty number leaves the attribute out.
    static int ChequeLine(int receipt, int days, const QString& number = QStringLiteral("CHQ1"))
    {
        const int line
            = Insert("INSERT INTO tbl_ReceiptDetail (ReceiptID, Amount) VALUES (?, 100)", {receipt}, "ReceiptDetailID");
        const QList<QPair<QString, QString>> attributes{
            {"CHEQUE_DATE", db::DateText(QDate::currentDate().addDays(days))},
            {"BANK_NAME", "CITY BANK"},
            {"CHEQUE_NO", number}};
        // Each attribute is a row of its own, so leaving one out means inserting no row rather
        // than storing an empty value.
        for (const auto& [key, value] : attributes)
            if (!value.isEmpty())
                Exec("INSERT INTO tbl_ReceiptDetailAttribute (ReceiptDetailID, AttributeKey, attributeValue) VALUES "
                     "(?, ?, ?)",
                     {line, key, value});
        return line;
    }
    // The ids come back in ascending order, not in the order of alerting, so expected lists must
    // be ascending too. Tests get this by creating the records in that order.
    static QList<int> Alerted(const QString& type)
    {
        QList<int> refs;
        auto rs = gConn.Query("SELECT RefID FROM tbl_AlertLog WHERE AlertType = ? ORDER BY RefID", {type});
        for (; rs && !rs->Eof(); rs->MoveNext())
            refs << rs->Int("RefID");
        return refs;
    }
    // Failed sends are logged as SYSTEM rows that are not tied to a record, so they are left out
    // here.
    static QString Logged(int refId)
    {
        return Scalar("SELECT Message FROM tbl_AlertLog WHERE RefID = ? AND RefType <> 'SYSTEM'", {refId}).toString();
    }
    static void Setting(int tenant, const QString& key, const QString& value)
    {
        Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, ?, ?)",
             {tenant, key, value});
    }
    // The address is stored under tenant 0 while the gateway row belongs to the test tenant. The
    // credentials are stored protected, and hold a space, an ampersand and an equals sign on
    // purpose: put into a URL without escaping, "k&y=1" would split into two parameters.
    void Gateway(const QString& provider, const HttpStub& stub)
    {
        Setting(0, kGatewayUrlKey, stub.BaseUrl());
        Exec("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, ApiKey, ApiSecret, SenderID, "
             "IsActive) "
             "VALUES (?, 'SMS', ?, ?, ?, 'VORN', 1)",
             {kTenant, provider, SecretBox::Protect("user 1"), SecretBox::Protect("k&y=1")});
    }
};

} // namespace

TEST_F(AlertTest, ChequesDueWithinTheThresholdAreAlertedOncePerDay)
{
    const int rule = Rule("CHEQUE_DUE", 3);
    const int party = Party("ACME");
    const int receipt = Receipt("RCT-1", party);
    // Both ends of the window count: a cheque due today and one due in exactly 3 days. The second
    // has no number, which the message shows as "Unknown".
    const int today = ChequeLine(receipt, 0), last = ChequeLine(receipt, 3, "");
    // None of the next four may be alerted: one falls a day past the window, one was due
    // yesterday, one sits on a cancelled receipt and one belongs to another tenant.
    ChequeLine(receipt, 4);
    ChequeLine(receipt, -1);
    ChequeLine(Receipt("RCT-2", party, 1), 1);
    ChequeLine(Receipt("RCT-3", party, 0, kOtherTenant), 1);

    // The type is given in lower case to show that it still finds the CHEQUE_DUE rule.
    const Notice first = mdlAlertChecks::RunAlertNow("cheque_due");
    EXPECT_EQ(first.text, "2 cheque(s) due within 3 days!\nCheck System -> Alert Log for details.");
    EXPECT_EQ(first.title, "Cheque Due Alert");
    EXPECT_EQ(Alerted("CHEQUE_DUE"), (QList<int>{today, last}));
    EXPECT_EQ(Logged(last),
              "CHEQUE ALERT: ACME | Cheque No: Unknown | Bank: CITY BANK | Due: "
                  + db::DateText(QDate::currentDate().addDays(3)) + " (3 days) | Receipt: RCT-1");
    EXPECT_FALSE(Scalar("SELECT LastRunAt FROM tbl_AlertRule WHERE RuleID = ?", {rule}).isNull());

    // With LastRunAt cleared, it cannot be the reason for a quiet second run. The check does run,
    // as LastRunAt is filled again, yet the log stays at two rows.
    Exec("UPDATE tbl_AlertRule SET LastRunAt = NULL");
    EXPECT_TRUE(mdlAlertChecks::RunAlertNow("CHEQUE_DUE").text.isEmpty());
    EXPECT_EQ(Alerted("CHEQUE_DUE").size(), 2);
    EXPECT_FALSE(Scalar("SELECT LastRunAt FROM tbl_AlertRule WHERE RuleID = ?", {rule}).isNull());

    // A rule switched off runs nothing at all.
    Exec("DELETE FROM tbl_AlertLog");
    // The log was emptied first, so today's earlier entries cannot explain the silence; an active
    // rule would alert both cheques again here.
    Exec("UPDATE tbl_AlertRule SET IsActive = 0");
    EXPECT_TRUE(mdlAlertChecks::RunAlertNow("CHEQUE_DUE").text.isEmpty());
    EXPECT_TRUE(Alerted("CHEQUE_DUE").isEmpty());
}

// Every row counts from its business day.
TEST_F(AlertTest, OverdueBalancesAreDatedByEveryLedgerRow)
{
    // A NULL threshold falls back to 30 days, as the ">30 days" in the notice shows.
    Rule("PAYMENT_OVERDUE", QVariant());
    int head = 0;
    const int posted = Party("POSTED", &head);
    Post(head, 31, "100", "0");
    const int dated = Party("DATED", &head);
    // The balance is 250.50 - 50 = 200.50, and the age runs from the debit 45 days back. The
    // payment two days ago lowers the amount but does not make the debt younger.
    Post(head, 45, "250.5", "0");
    Post(head, 2, "0", "50");
    const int cent = Party("CENT", &head);
    // One cent is the smallest balance that must still be reported.
    Post(head, 31, "0.01", "0");
    const int atThreshold = Party("AT THRESHOLD", &head);
    // Overdue means more than 30 days, so a debit exactly 30 days old stays quiet while the ones
    // at 31 days are alerted.
    Post(head, 30, "100", "0");
    const int settled = Party("SETTLED", &head);
    Post(head, 40, "100", "0");
    Post(head, 5, "0", "100");
    const int supplier = Party("SUPPLIER", &head);
    // A credit balance is money owed to the party, so its age does not matter.
    Post(head, 60, "0", "100");
    const int foreign = Party("FOREIGN", &head, {}, kOtherTenant);
    Post(head, 60, "100", "0", kOtherTenant);
    // A party without a ledger account has no balance to work out and must not disturb the count
    // of three.
    Exec("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'NO ACCOUNT')", {kTenant});

    const Notice notice = mdlAlertChecks::RunAlertNow("PAYMENT_OVERDUE");
    EXPECT_EQ(Alerted("PAYMENT_OVERDUE"), (QList<int>{posted, dated, cent}));
    for (const int quiet : {atThreshold, settled, supplier, foreign})
        EXPECT_FALSE(Alerted("PAYMENT_OVERDUE").contains(quiet));
    EXPECT_EQ(Logged(dated),
              "OVERDUE: DATED | Balance: 200.50 | Since: " + QDate::currentDate().addDays(-45).toString("dd/MM/yyyy")
                  + " | 30+ days overdue");
    EXPECT_EQ(notice.text, "3 party(s) with overdue payments (>30 days)!\nCheck System -> Alert Log.");
    EXPECT_EQ(notice.title, "Payment Overdue");
}

TEST_F(AlertTest, BirthdaysMatchTodaysMonthAndDay)
{
    Rule("BIRTHDAY", 0);
    const QDate today = QDate::currentDate();
    const int dob = Insert("INSERT INTO tbl_CustomField (TenantID, FormName, FieldKey, FieldType, IsActive) "
                           "VALUES (?, 'PARTY', 'CUSTOMER_DOB', 'DATE', 1)",
                           {kTenant}, "FieldID");
    // The key mentions DOB but the type is TEXT. Its party below holds today's date in a readable
    // form, so the field is what keeps it from being greeted.
    const int note = Insert("INSERT INTO tbl_CustomField (TenantID, FormName, FieldKey, FieldType, IsActive) "
                            "VALUES (?, 'PARTY', 'DOB_NOTE', 'TEXT', 1)",
                            {kTenant}, "FieldID");
    // Dates typed in several styles must all be read, and since just month and day count, the
    // two-digit year does no harm. The wrong day, the unreadable text and the wrong field are
    // expected to be passed over without an error.
    const struct {
        const char* name;
        int field;
        QString value;
        bool greeted;
    } parties[] = {
        {"ISO", dob, today.addYears(-30).toString("yyyy-MM-dd"), true},
        {"TYPED", dob, today.addYears(-20).toString("dd/MM/yyyy"), true},
        {"SHORT YEAR", dob, today.addYears(-20).toString("d/M/yy"), true},
        {"WITH TIME", dob, today.addYears(-40).toString("yyyy-MM-dd") + " 00:00:00", true},
        {"TOMORROW", dob, today.addDays(1).addYears(-20).toString("yyyy-MM-dd"), false},
        {"NOT A DATE", dob, "soon", false},
        {"TEXT FIELD", note, today.toString("yyyy-MM-dd"), false},
    };
    QList<int> greeted;
    for (const auto& p : parties) {
        const int id = Party(p.name);
        Exec("INSERT INTO tbl_CustomFieldValue (TenantID, FieldID, RefType, RefID, FieldValue) VALUES (?, ?, 'PARTY', "
             "?, ?)",
             {kTenant, p.field, id, p.value});
        if (p.greeted)
            greeted << id;
    }
    // Birthdays go to the log but raise no notice, unlike the cheque and overdue checks.
    EXPECT_TRUE(mdlAlertChecks::RunAlertNow("BIRTHDAY").text.isEmpty());
    EXPECT_EQ(Alerted("BIRTHDAY"), greeted);
    EXPECT_EQ(Logged(greeted[0]), "Birthday: ISO");
}

TEST_F(AlertTest, AlertSmsReachesTheGatewayAndFailuresAreLoggedAsFailed)
{
    HttpStub stub;
    // This body is the one that counts as success: upper-case SUCCESS and no space after the
    // colon.
    stub.Answer(200, R"({"Status":"SUCCESS","id":1})");
    Gateway("ozonedesk", stub);
    Setting(kTenant, "OWNER_PHONE", "+94 (77) 123-4567");
    const int rule = Rule("PAYMENT_OVERDUE", 30, true, true);
    int head = 0;
    const int party = Party("LATE PAYER", &head);
    Post(head, 40, "75", "0");

    mdlAlertChecks::RunAlertNow("PAYMENT_OVERDUE");
    const QList<HttpStub::Request> requests = stub.Requests();
    ASSERT_EQ(requests.size(), 1);
    const HttpStub::Request& sent = requests[0];
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.Path(), kSendPath);
    EXPECT_EQ(sent.Query("user_id"), "user 1");
    EXPECT_EQ(sent.Query("api_key"), "k&y=1");
    EXPECT_EQ(sent.Query("sender_id"), "VORN");
    // The owner's number "+94 (77) 123-4567" is reduced to its digits, 94771234567, and the
    // leading 94 becomes 0.
    EXPECT_EQ(sent.Query("to"), "0771234567");
    EXPECT_EQ(sent.Query("message"), Logged(party));
    // Query gives decoded values, so the raw target is checked as well: a colon must travel as %3A
    // and a space as %20, not as a plus.
    EXPECT_TRUE(sent.target.contains("message=OVERDUE%3A%20LATE%20PAYER%20%7C")) << sent.target.toStdString();
    EXPECT_EQ(Scalar("SELECT Status FROM tbl_AlertLog WHERE RefID = ? AND RuleID = ?", {party, rule}).toString(),
              "SENT");

    // An HTTP error is logged by its status without the body. With status 200 the body decides:
    // the second differs from the accepted answer in case and spacing and counts as failed, and
    // the third shows that 300 characters are cut to 200 in the log.
    const struct {
        int status;
        QByteArray body;
        QString logged;
    } failures[] = {
        {500, "oops", "SMS Failed: HTTP 500"},
        {200, R"({"status": "success"})", R"(SMS Failed: {"status": "success"})"},
        {200, QByteArray(300, 'e'), "SMS Failed: " + QString(200, 'e')},
    };
    for (const auto& f : failures) {
        Exec("DELETE FROM tbl_AlertLog");
        stub.Answer(f.status, f.body);
        SendAlertSMS("0771234567", "Pay #1 + more", rule);
        const auto rs = gConn.Query("SELECT AlertType, RefID, RefType, Message, Status FROM tbl_AlertLog");
        // One attempt must leave exactly one row, a SYSTEM row with RefID 0, since no party or
        // cheque stands behind a direct send.
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        EXPECT_EQ(rs->Text("AlertType"), "ALERT_SMS");
        EXPECT_EQ(rs->Text("RefType"), "SYSTEM");
        EXPECT_EQ(rs->Int("RefID"), 0);
        EXPECT_EQ(rs->Text("Message"), f.logged);
        EXPECT_EQ(rs->Text("Status"), "FAILED");
    }
    // Unescaped, the # would end the query string and the + could be read as a space, so getting
    // the text back whole shows both were escaped.
    EXPECT_EQ(stub.Requests().last().Query("message"), "Pay #1 + more");

    Exec("DELETE FROM tbl_AlertLog");
    Exec("UPDATE tbl_NotificationGateway SET ProviderName = 'Twilio'");
    SendAlertSMS("0771234567", "x", rule);
    EXPECT_EQ(Scalar("SELECT Message FROM tbl_AlertLog").toString(),
              "SMS Failed: Provider not supported for alerts: TWILIO");
    // Four requests are the first alert plus the three failures above. The unsupported provider
    // was turned down before any request went out.
    EXPECT_EQ(stub.Requests().size(), 4);

    // A credential this workstation cannot read sends nothing rather than an empty one.
    Exec("DELETE FROM tbl_AlertLog");
    // Swapping the last four characters spoils the protected text so that it no longer decrypts.
    // The provider goes back to a supported one, so the secret is the sole reason for this
    // failure.
    Exec("UPDATE tbl_NotificationGateway SET ProviderName = 'OZONEDESK', ApiSecret = ?",
         {SecretBox::Protect("k").chopped(4) + "AAAA"});
    SendAlertSMS("0771234567", "x", rule);
    EXPECT_EQ(Scalar("SELECT Message FROM tbl_AlertLog").toString(),
              "SMS Failed: A stored secret could not be decrypted with the installation key.");
    EXPECT_EQ(stub.Requests().size(), 4);

    // Without an active gateway nothing is sent and nothing logged.
    Exec("DELETE FROM tbl_AlertLog");
    Exec("UPDATE tbl_NotificationGateway SET IsActive = 0");
    SendAlertSMS("0771234567", "x", rule);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_AlertLog").toInt(), 0);
}

TEST_F(AlertTest, GatewayPhoneFollowsTheTenantsCountryCode)
{
    // Without a setting the country code is 94. Punctuation goes, then a leading 94 becomes 0, so
    // "94" alone gives "0". A number starting with 0094 does not start with 94 and is left as it
    // is, commas between numbers are kept, and a British number just loses its plus and spaces.
    const struct {
        const char* phone;
        const char* sent;
    } defaults[] = {{"+94 77 123-4567", "0771234567"},
                    {"(94) 77 1234567", "0771234567"},
                    {"0094771234567", "0094771234567"},
                    {"94", "0"},
                    {"0771234567,0779876543", "0771234567,0779876543"},
                    {"+44 20 7946", "44207946"}};
    for (const auto& c : defaults)
        EXPECT_EQ(GatewayPhone(c.phone), c.sent) << c.phone;
    // Once the code is 44 the roles swap: 44207946 becomes 0207946, and 9477123 keeps its 94. The
    // earlier calls with the default must not have fixed the code for good.
    Setting(kTenant, kCountryCodeKey, "44");
    EXPECT_EQ(GatewayPhone("+44 20 7946"), "0207946");
    EXPECT_EQ(GatewayPhone("+94 77 123"), "9477123");
}

TEST_F(AlertTest, RulesAreChangedAndRunOnlyWithTheActionKey)
{
    // Takes back the grant made in SetUp, so each refusal below comes from the missing right.
    Exec("DELETE FROM tbl_ActionPermission");
    AlertRule rule;
    rule.alertType = "cheque_due";
    QString message;
    EXPECT_FALSE(SaveAlertRule(rule, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, mdlAlert::kActionKey));
    const int stored = Rule("CHEQUE_DUE", 3);
    EXPECT_FALSE(DeleteAlertRule(stored, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Delete, mdlAlert::kActionKey));
    // A cheque due today gives the check something to alert, so the empty log afterwards proves
    // that the run was refused and not merely idle.
    ChequeLine(Receipt("R", Party("P")), 0);
    EXPECT_EQ(mdlAlertChecks::RunAlertNow("CHEQUE_DUE").text, mdlPermission::DeniedText(mdlPermission::Right::Edit, mdlAlert::kActionKey));
    // A refused run of all alerts still returns a notice that carries the refusal. value(0) yields
    // an empty notice if the list is empty, so the comparison fails instead of reading past the
    // end.
    EXPECT_EQ(mdlAlertChecks::RunAllAlerts().value(0).text, mdlPermission::DeniedText(mdlPermission::Right::Edit, mdlAlert::kActionKey));
    EXPECT_TRUE(Alerted("CHEQUE_DUE").isEmpty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_AlertRule").toInt(), 1);

    Grant(kActionKey);
    EXPECT_TRUE(SaveAlertRule(rule, &message));
    EXPECT_EQ(message, "Alert Rule Saved");
    // Two rows match: the one inserted directly and the one just saved, whose "cheque_due" was
    // stored in upper case.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_AlertRule WHERE AlertType = 'CHEQUE_DUE' AND BranchID IS NULL").toInt(),
              2);
    // With an id set, saving updates that rule. The name changes but the stored type stays
    // CHEQUE_DUE, while the audit text is made from the rule passed in and so says BIRTHDAY.
    rule.ruleId = stored;
    rule.alertType = "BIRTHDAY";
    rule.alertName = "RENAMED";
    EXPECT_TRUE(SaveAlertRule(rule, &message));
    EXPECT_EQ(message, "Alert Rule Updated");
    EXPECT_EQ(Scalar("SELECT AlertType || '/' || AlertName FROM tbl_AlertRule WHERE RuleID = ?", {stored}).toString(),
              "CHEQUE_DUE/RENAMED");
    EXPECT_EQ(Scalar("SELECT Description FROM tbl_AuditLog WHERE Action = 'UPDATE'").toString(),
              "Alert Rule updated: BIRTHDAY | By: Tester");

    // Gives the rule a log row, so the count of 0 after the delete shows that a rule's log goes
    // with it.
    LogAlert(stored, "CHEQUE_DUE", 1, "CHEQUE", "x");
    EXPECT_TRUE(DeleteAlertRule(stored, &message));
    EXPECT_EQ(message, "Deleted");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_AlertLog WHERE RuleID = ?", {stored}).toInt(), 0);
}

TEST_F(AlertTest, ListsShowTheRulesAndTheNewestLog)
{
    // Covers the fallbacks of the list: a NULL active flag reads as INACTIVE, a rule without a
    // last run as "Never", and its frequency, which the insert leaves out, as ON_LOGIN.
    const int never = Rule("BIRTHDAY", 0, true, false, false, QVariant());
    const int ran = Rule("CHEQUE_DUE", 3, false, true);
    Exec("UPDATE tbl_AlertRule SET LastRunAt = '2025-03-02 09:05:07', CheckFrequency = 'DAILY' WHERE RuleID = ?",
         {ran});
    QList<QStringList> rows;
    QString message;
    ASSERT_TRUE(LoadAlertRuleList(&rows, &message));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0],
              (QStringList{QString::number(never), "BIRTHDAY", "birthday", "0", "ON_LOGIN", "YES", "NO", "INACTIVE",
                           "Never"}));
    EXPECT_EQ(rows[1],
              (QStringList{QString::number(ran), "CHEQUE_DUE", "cheque_due", "3", "DAILY", "NO", "YES", "ACTIVE",
                           "02-Mar-2025 09:05"}));

    // The message is cut twice: 600 characters are stored as 500, and the list further down shows
    // the first 100.
    LogAlert(ran, "CHEQUE_DUE", 9, "CHEQUE", QString(600, 'm'));
    EXPECT_EQ(Scalar("SELECT Message FROM tbl_AlertLog").toString().size(), 500);
    // With the row above this makes 201 entries, one more than the list returns. The 2020 dates
    // are older than the fresh entry, so it must come first and one of the old ones drops off the
    // end.
    for (int i = 0; i < 200; ++i)
        Exec("INSERT INTO tbl_AlertLog (TenantID, RuleID, AlertType, RefID, RefType, Message, SentAt, Status) "
             "VALUES (?, ?, 'CHEQUE_DUE', ?, 'CHEQUE', 'old', '2020-01-01 10:00:00', 'SENT')",
             {kTenant, ran, i});
    ASSERT_TRUE(LoadAlertLog(&rows, &message));
    // The same list still held the two rules, so a size of 200 also shows that loading replaces
    // its contents instead of adding to them.
    ASSERT_EQ(rows.size(), 200);
    EXPECT_TRUE(rows[0].value(0).startsWith(db::NowText().left(10))) << rows[0].value(0).toStdString();
    // The time is shown to the minute: "2020-01-01 10:00" is 16 characters.
    EXPECT_EQ(rows[0].value(0).size(), 16);
    EXPECT_EQ(rows[0].mid(1), (QStringList{"CHEQUE_DUE", "CHEQUE", "9", QString(100, 'm'), "SENT"}));
    EXPECT_EQ(rows[1].value(0), "2020-01-01 10:00");
}

TEST_F(AlertTest, RunEntryPoints)
{
    Rule("CHEQUE_DUE", 3);
    ChequeLine(Receipt("R", Party("P")), 0);
    // In the SUPER scope the run of all alerts does nothing, although a due cheque is waiting,
    // while running one type by name still works.
    gLoginScope = "SUPER";
    EXPECT_TRUE(mdlAlertChecks::RunAllAlerts().isEmpty());
    EXPECT_TRUE(Alerted("CHEQUE_DUE").isEmpty());
    EXPECT_EQ(mdlAlertChecks::RunAlertNow("BOOKING_REMINDER").text, "Unknown alert type: BOOKING_REMINDER");
    EXPECT_FALSE(mdlAlertChecks::RunAlertNow("CHEQUE_DUE").text.isEmpty());
    // The scope goes back to TENANT and the log was just alerted by name, so it is emptied next;
    // otherwise the cheque would be held back and the run of all alerts would have no notice to
    // return.
    gLoginScope = "TENANT";
    Exec("DELETE FROM tbl_AlertLog");
    EXPECT_EQ(mdlAlertChecks::RunAllAlerts().size(), 1);
    EXPECT_EQ(Alerted("CHEQUE_DUE").size(), 1);
}
