/*
 * Drives the notification gateway screen by its control names and compares the stored rows, audit
 * entries and messages with what the action should leave behind. A test seeds rows with
 * AddGateway, opens the screen from its menu row, clicks and types, then reads the row back with
 * Read. After a save or a delete the screen stands on a new entry, so a test has to choose a row
 * again before it changes that row once more. Module functions are called directly for input the
 * screen cannot give, such as a blank type or the ID of another tenant's gateway.
 */
#include "NotifyScreenFixture.h"
#include "services/mdlNotificationGateway.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "services/mdlPermission.h"
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using mdlNotificationGateway::SaveGateway;

namespace {

class GatewayFormTest : public GatewayScreenTest {
protected:
    // Gives null when the view right is missing, so the tests use the returned pointer both as
    // "the form is open" and as "access was refused".
    QWidget* OpenRegister() { return OpenMenuRow("NOTIFICATION_GATEWAY"); }
    QStringList Items(const char* combo) const { return ComboItems(Control<QComboBox>(combo)); }
    bool Checked(const char* box) const { return Control<QCheckBox>(box)->isChecked(); }
    // The row is found by its ID in column 0, since type, provider and sender may repeat between
    // gateways.
    void ChooseGateway(int id) const { ClickRow(QString::number(id), 0); }
    // The entry of a new gateway after NEW or a save.
    void ExpectNewEntry(const QString& branchName) const
    {
        // SMS and TWILIO are the first items of their lists. Only the branch differs between
        // callers: it is empty right after opening and MAIN BRANCH after a save or a delete, hence
        // the parameter.
        EXPECT_EQ(Chosen("cmbGatewayType"), "SMS");
        EXPECT_EQ(Chosen("cmbProvider"), "TWILIO");
        EXPECT_EQ(Chosen("cmbBranch"), branchName);
        // The same 587 is stored when the port box is left empty or holds no number.
        EXPECT_EQ(Text("txtSmtpPort"), "587");
        for (const char* box : {"txtSenderID", "txtApiUrl", "txtApiKey", "txtApiSecret", "txtSmtpHost", "txtSmtpUser",
                                "txtSmtpPass"})
            EXPECT_EQ(Text(box), "") << box;
        EXPECT_TRUE(Checked("chkActive"));
        EXPECT_FALSE(Checked("chkSmtpSSL"));
    }
};

} // namespace

TEST_F(GatewayFormTest, OpensFromItsMenuRowAsANewGatewayWithoutBranch)
{
    // Rows go in as SMS, WHATSAPP, EMAIL while the list must show EMAIL, SMS, WHATSAPP, so plain
    // insertion order cannot pass. The fourth row belongs to another tenant and must be missing
    // from the list.
    AddGateway({.type = "SMS", .senderId = "B-SMS"});
    AddGateway({.type = "WHATSAPP", .provider = "OFFICIAL", .senderId = "C-WA", .active = 0});
    AddGateway({.type = "EMAIL", .provider = "SMTP", .senderId = "A-MAIL", .branch = branch});
    AddGateway({.senderId = "OTHER", .tenant = AddTenant("ELSEWHERE")});

    ASSERT_TRUE(OpenRegister());
    EXPECT_EQ(form->objectName(), "frmNotificationGateway");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), " NOTIFICATION GATEWAY");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    EXPECT_GE(List()->height(), 120);

    EXPECT_EQ(Items("cmbGatewayType"), (QStringList{"SMS", "WHATSAPP", "EMAIL"}));
    EXPECT_EQ(Items("cmbProvider"), (QStringList{"TWILIO", "NEXMO", "OZONEDESK", "CUSTOM"}));
    EXPECT_EQ(Items("cmbBranch"), (QStringList{"MAIN BRANCH"}));
    // A combo box selects its first item by itself when it is filled, so index -1 shows that the
    // screen cleared the choice. Otherwise a gateway saved right after opening would get MAIN
    // BRANCH instead of no branch.
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->currentIndex(), -1);
    ExpectNewEntry("");
    for (const char* secret : {"txtApiKey", "txtApiSecret", "txtSmtpPass"})
        EXPECT_EQ(Control<QLineEdit>(secret)->echoMode(), QLineEdit::Password) << secret;

    // Grouped by type; the other tenant's gateway is not there.
    EXPECT_EQ(ColumnTexts(3), (QStringList{"A-MAIL", "B-SMS", "C-WA"}));
    // ALL stands for a gateway stored without a branch.
    EXPECT_EQ(ColumnTexts(4), (QStringList{"MAIN BRANCH", "ALL", "ALL"}));
    EXPECT_EQ(ColumnTexts(5), (QStringList{"ACTIVE", "ACTIVE", "INACTIVE"}));

    // A change of type refills the provider list and selects its first item, so a provider of the
    // former type cannot stay chosen.
    Choose("cmbGatewayType", "EMAIL");
    EXPECT_EQ(Items("cmbProvider"), (QStringList{"SMTP", "SENDGRID"}));
    EXPECT_EQ(Chosen("cmbProvider"), "SMTP");
    Choose("cmbGatewayType", "WHATSAPP");
    EXPECT_EQ(Items("cmbProvider"), (QStringList{"OFFICIAL"}));

    RevokeAll();
    EXPECT_EQ(OpenRegister(), nullptr);
    // value(0) yields an empty string when no message came, so a missing refusal fails the
    // comparison instead of stopping the run on a bad index.
    EXPECT_EQ(msgs.texts.value(0), "Access Denied: This needs the right \"Notification Gateway View\" (NOTIFICATIONGATEWAY_VIEW). No role holds it yet.");
}

TEST_F(GatewayFormTest, SavingRightAfterOpeningStoresAGatewayWithoutBranchAndStartsANewOne)
{
    ASSERT_TRUE(OpenRegister());
    Choose("cmbProvider", "CUSTOM");
    Type("txtApiUrl", "https://sms.example.com/send");
    auto* sender = Control<QLineEdit>("txtSenderID");
    // Key events pass through the input handling of the box, so a rule that changed letters while
    // typing would show up in the stored value.
    sender->setFocus();
    QTest::keyClicks(sender, "vorn desk");
    auto* key = Control<QLineEdit>("txtApiKey");
    key->setFocus();
    QTest::keyClicks(key, "k3y-abc");
    // An emptied port box is not an error: the save below stores 587.
    Type("txtSmtpPort", "");
    Click("cmdSave");

    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    const int id = NewestGateway();
    const Stored s = Read(id);
    // Null is checked as such, because toInt() gives 0 for a null value as well as for a stored 0.
    EXPECT_TRUE(s.branch.isNull()) << "a branch was stored";
    EXPECT_EQ(s.type, "SMS");
    EXPECT_EQ(s.provider, "CUSTOM");
    EXPECT_EQ(s.apiUrl, "https://sms.example.com/send");
    EXPECT_EQ(s.senderId, "vorn desk"); // kept as typed
    EXPECT_EQ(s.apiKey, "k3y-abc"); // typed letters stay small in a secret box
    EXPECT_EQ(s.apiSecret, "");
    EXPECT_EQ(s.smtpPort, 587);
    EXPECT_TRUE(s.active);
    EXPECT_TRUE(s.secretsProtected);
    // The audit row tells the kind of change by its two references: an insert has 0 as the old
    // one, an update has the ID in both, and a delete has 0 as the new one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_NotificationGateway' "
                    "AND Action = 'INSERT' AND OldRefID = 0 AND NewRefID = ? AND Description = 'Gateway added: SMS'",
                    {tenant, id}),
              1);

    // The list already holds the new row without reopening the screen, and ALL confirms the
    // missing branch from the user's side.
    EXPECT_EQ(ColumnTexts(0), QStringList{QString::number(id)});
    EXPECT_EQ(ColumnTexts(4), QStringList{"ALL"});
    ExpectNewEntry("MAIN BRANCH");

    // A typed port is saved as its number; a lone point is no number and saves the default.
    for (const auto& [typed, stored] : {std::pair{"2525", 2525}, {"25.6", 26}, {".", 587}}) {
        // The row is chosen again on each pass because the save before it left a new entry on the
        // screen; without this the next save would not change this gateway. The typed 25.6 is
        // rounded to 26.
        ChooseGateway(id);
        Type("txtSmtpPort", typed);
        Click("cmdSave");
        EXPECT_EQ(Read(id).smtpPort, stored) << typed;
    }
}

TEST_F(GatewayFormTest, ChoosingAGatewayShowsItWithoutItsCredentialsAndKeepsThemWhenNoneIsTyped)
{
    // Two credentials are stored, an API key and an SMTP password, and the API secret is not set
    // here. That way the test can tell a kept value from one that a blank box has overwritten.
    const int id = AddGateway({.type = "EMAIL",
                               .provider = "SMTP",
                               .apiKey = "key-1",
                               .senderId = "desk@vorn.test",
                               .branch = branch,
                               .smtpHost = "mail.vorn.test",
                               .smtpPort = 2525,
                               .smtpUser = "Mailer",
                               .smtpPass = "pw-1",
                               .smtpSsl = 1});
    ASSERT_TRUE(OpenRegister());
    ChooseGateway(id);
    EXPECT_EQ(Chosen("cmbGatewayType"), "EMAIL");
    EXPECT_EQ(Chosen("cmbProvider"), "SMTP");
    EXPECT_EQ(Chosen("cmbBranch"), "MAIN BRANCH");
    EXPECT_EQ(Text("txtSenderID"), "desk@vorn.test");
    EXPECT_EQ(Text("txtSmtpHost"), "mail.vorn.test");
    EXPECT_EQ(Text("txtSmtpPort"), "2525");
    EXPECT_EQ(Text("txtSmtpUser"), "Mailer");
    // Stored credentials are not put into their boxes. An empty box therefore means "leave as it
    // is" on save, and not "delete".
    for (const char* secret : {"txtApiKey", "txtApiSecret", "txtSmtpPass"})
        EXPECT_EQ(Text(secret), "") << secret;
    EXPECT_TRUE(Checked("chkSmtpSSL"));

    // Nothing was typed, so the save sends blank credentials. That key-1 and pw-1 are still there
    // afterwards shows that blanks were taken as unchanged.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Updated Successfully"});
    Stored s = Read(id);
    EXPECT_EQ(s.apiKey, "key-1");
    EXPECT_EQ(s.smtpPass, "pw-1");
    EXPECT_EQ(s.senderId, "desk@vorn.test");
    EXPECT_TRUE(s.smtpSsl);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'UPDATE' AND OldRefID = ? "
                    "AND NewRefID = ? AND Description = 'Gateway updated'",
                    {tenant, id, id}),
              1);

    // A typed credential replaces the stored one.
    ChooseGateway(id);
    // Only the password is typed. It becomes pw-2 while the API key stays key-1, so each
    // credential is decided by its own box.
    Type("txtSmtpPass", "pw-2");
    Click("cmdSave");
    s = Read(id);
    EXPECT_EQ(s.smtpPass, "pw-2");
    EXPECT_EQ(s.apiKey, "key-1");
    EXPECT_TRUE(s.secretsProtected);
}

// No stored credential reaches an address it was not entered for.
TEST_F(GatewayFormTest, ANewAddressDropsTheCredentialsOfTheOldOneUnlessTypedAgain)
{
    // The API URL guards the key and the secret, and the SMTP host and port guard the password. A
    // new API URL thus gives "", "" and pw-1, while a new port gives key-1, secret-1 and "". The
    // URL is compared by exact case: another spelling of the same letters counts as a new address.
    const struct {
        const char* what;
        std::function<void(const GatewayFormTest&)> edit;
        const char* apiKey;
        const char* apiSecret;
        const char* smtpPass;
    } cases[] = {
        {"same addresses", [](const GatewayFormTest&) {}, "key-1", "secret-1", "pw-1"},
        {"new API URL", [](const GatewayFormTest& t) { t.Type("txtApiUrl", "https://evil.example.com/x"); }, "",
         "", "pw-1"},
        {"API URL in other case",
         [](const GatewayFormTest& t) { t.Type("txtApiUrl", "https://SMS.example.com/Send"); }, "", "", "pw-1"},
        {"new API URL with a typed key",
         [](const GatewayFormTest& t) {
             // Typing the key again saves only the key. The secret was not typed for the new
             // address, so it is dropped: key-2, "", pw-1.
             t.Type("txtApiUrl", "https://new.example.com/send");
             t.Type("txtApiKey", "key-2");
         },
         "key-2", "", "pw-1"},
        {"new SMTP host", [](const GatewayFormTest& t) { t.Type("txtSmtpHost", "other.vorn.test"); }, "key-1",
         "secret-1", ""},
        {"new SMTP port", [](const GatewayFormTest& t) { t.Type("txtSmtpPort", "465"); }, "key-1", "secret-1", ""},
        {"new SMTP port with a typed password",
         [](const GatewayFormTest& t) {
             t.Type("txtSmtpPort", "465");
             t.Type("txtSmtpPass", "pw-3");
         },
         "key-1", "secret-1", "pw-3"},
    };
    // The API URL is left at the default of Gateway, so the reset in the loop takes it from this
    // object instead of repeating the text.
    const Gateway original{.apiKey = "key-1", .apiSecret = "secret-1", .smtpHost = "MAIL.VORN.TEST",
                           .smtpPort = 587, .smtpPass = "pw-1"};
    const int id = AddGateway(original);
    ASSERT_TRUE(OpenRegister());
    for (const auto& c : cases) {
        // The save of the previous case may have dropped credentials or changed an address, so the
        // row is put back first. This statement bypasses the save code, so the secrets have to
        // pass through SecretBox::Protect here.
        Exec("UPDATE tbl_NotificationGateway SET ApiUrl = ?, ApiKey = ?, ApiSecret = ?, SmtpHost = ?, SmtpPort = ?, "
             "SmtpPass = ? WHERE GatewayID = ?",
             {original.apiUrl, SecretBox::Protect(original.apiKey), SecretBox::Protect(original.apiSecret),
              original.smtpHost, original.smtpPort, SecretBox::Protect(original.smtpPass), id});
        // Chosen after the reset, so that the boxes hold the restored addresses and the edit below
        // is the only difference.
        ChooseGateway(id);
        c.edit(*this);
        Click("cmdSave");
        const Stored s = Read(id);
        EXPECT_EQ(s.apiKey, c.apiKey) << c.what;
        EXPECT_EQ(s.apiSecret, c.apiSecret) << c.what;
        EXPECT_EQ(s.smtpPass, c.smtpPass) << c.what;
    }
}

TEST_F(GatewayFormTest, AGatewayKeepsItsOwnBranchWhateverTheBranchListShowed)
{
    // The closed branch is inactive and so is not offered in the branch list, yet a gateway may
    // still refer to it.
    const int closed = AddBranch(QStringLiteral("CLOSED BRANCH"), false);
    const int withBranch = AddGateway({.senderId = "MAIN", .branch = branch});
    const int withoutBranch = AddGateway({.senderId = "NONE"});
    const int closedBranch = AddGateway({.senderId = "CLOSED", .branch = closed});
    ASSERT_TRUE(OpenRegister());
    for (const auto& [id, stored, shown] : {std::tuple{withoutBranch, QVariant(), QString("ALL")},
                                            {closedBranch, QVariant(closed), QString("CLOSED BRANCH")}}) {
        // This leaves MAIN BRANCH selected on purpose. If choosing the next gateway did not clear
        // it, the save would move that gateway to MAIN BRANCH.
        ChooseGateway(withBranch); // the branch list shows MAIN BRANCH
        ChooseGateway(id);
        auto* branches = Control<QComboBox>("cmbBranch");
        // The list cannot select a missing or closed branch, so the placeholder text names it.
        // With index -1 the save keeps the stored branch: null stays null and the closed ID stays
        // as it was.
        EXPECT_EQ(branches->currentIndex(), -1);
        EXPECT_EQ(branches->placeholderText(), shown);
        Click("cmdSave");
        const QVariant saved = Read(id).branch;
        // Null and number are compared apart, since toInt() alone would take a stored 0 for no
        // branch.
        EXPECT_EQ(saved.isNull(), stored.isNull()) << shown.toStdString();
        EXPECT_EQ(saved.toInt(), stored.toInt()) << shown.toStdString();
    }
    // Choosing a listed branch gives the gateway that branch.
    ChooseGateway(withoutBranch);
    Choose("cmbBranch", "MAIN BRANCH");
    Click("cmdSave");
    EXPECT_EQ(Read(withoutBranch).branch.toInt(), branch);
}

TEST_F(GatewayFormTest, BadEntriesAreRefusedWithTheirMessageAndNothingIsSaved)
{
    // This row is also the baseline for the counts below: they stay at 1 as long as no refused
    // entry has been inserted.
    const int unknownProvider = AddGateway({.provider = "ACME", .apiUrl = "https://acme.example.com"});
    ASSERT_TRUE(OpenRegister());
    const struct {
        const char* what;
        std::function<void(const GatewayFormTest&)> fill;
        const char* message;
        const char* keptBox;
        const char* keptText;
    } cases[] = {
        {"custom SMS without address",
         [](const GatewayFormTest& t) {
             t.Choose("cmbProvider", "CUSTOM");
             t.Type("txtSenderID", "SHOP");
             // Blanks alone count as no address.
             t.Type("txtApiUrl", "  ");
         },
         "Enter API URL", "txtSenderID", "SHOP"},
        {"SMTP e-mail without host",
         [](const GatewayFormTest& t) {
             t.Choose("cmbGatewayType", "EMAIL");
             t.Type("txtSmtpUser", "mailer");
         },
         "Enter SMTP Host", "txtSmtpUser", "mailer"},
    };
    for (const auto& c : cases) {
        // NEW removes the entries of the previous case. The messages are cleared only after
        // filling, so that the comparison sees nothing but the answer to the save.
        Click("cmdNew");
        c.fill(*this);
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{c.message}) << c.what;
        // A refusal must leave the form as typed, so the user can correct one box instead of
        // starting over.
        EXPECT_EQ(Text(c.keptBox), c.keptText) << c.what;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationGateway"), 1) << c.what;
    }
    // A provider the type does not offer shows none; the same row is saved once one is chosen.
    ChooseGateway(unknownProvider);
    EXPECT_EQ(Control<QComboBox>("cmbProvider")->currentIndex(), -1);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select Provider"});
    EXPECT_EQ(Text("txtApiUrl"), "https://acme.example.com");
    Choose("cmbProvider", "CUSTOM");
    Click("cmdSave");
    EXPECT_EQ(Read(unknownProvider).provider, "CUSTOM");
    // Still one row: the corrected save changed the chosen gateway and did not add a second one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationGateway"), 1);

    msgs.Clear();
    // Called directly because the type list has no blank item. A single space is treated like no
    // type.
    EXPECT_FALSE(SaveGateway({.gatewayType = " ", .providerName = "TWILIO"}));
    EXPECT_EQ(msgs.texts, QStringList{"Select Gateway Type"});
}

TEST_F(GatewayFormTest, WritesNeedTheirRightsAndStayWithinTheTenant)
{
    const int own = AddGateway({.apiUrl = "https://sms.example.com", .apiKey = "key-1"});
    const int foreign = AddGateway({.apiUrl = "https://other.example.com", .apiKey = "key-9",
                                    .tenant = AddTenant("ELSEWHERE")});
    // Only the view right stays, so the screen opens while its write actions are refused. The
    // rights are loaded again before opening, so that the checks work with the reduced set.
    Exec("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND ActionKey <> 'NOTIFICATIONGATEWAY_VIEW'",
         {tenant});
    mdlPermission::LoadActionPermissions(gRoleID);
    ASSERT_TRUE(OpenRegister());
    Type("txtApiUrl", "https://sms.example.com");
    // The first save is for a new gateway and the second for an existing one. Both need the same
    // right, hence the same refusal twice.
    Click("cmdSave");
    ChooseGateway(own);
    Click("cmdSave");
    Click("cmdTest");
    Click("cmdDelete");
    const QString saveRefused = QStringLiteral("Access Denied: This needs the right \"Save Notification Gateways\" "
                                               "(NOTIFICATION_GATEWAY_SAVE). No role holds it yet.");
    EXPECT_EQ(msgs.texts, (QStringList{saveRefused, saveRefused, mdlPermission::DeniedRight(mdlNotificationGateway::kTestKey),
                                       "Access Denied: This needs the right \"Delete Notification Gateways\" "
                                       "(NOTIFICATION_GATEWAY_DELETE). No role holds it yet."}));
    // The test action checks its right before it asks for input. Likewise the messages above hold
    // no delete question, so that right is checked before asking too.
    EXPECT_TRUE(inputs.prompts.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationGateway"), 2);

    // Another tenant's gateway is neither read, changed nor deleted by its id.
    Grant({mdlNotificationGateway::kSaveKey, mdlNotificationGateway::kDeleteKey});
    // With the rights granted, the refusals that follow can only come from the tenant check.
    msgs.Clear();
    EXPECT_FALSE(mdlNotificationGateway::LoadGatewayByID(foreign));
    EXPECT_FALSE(SaveGateway({.id = foreign, .gatewayType = "SMS", .providerName = "CUSTOM", .apiUrl = "https://x"}));
    mdlNotificationGateway::DeleteGateway(foreign);
    // Loading reports nothing and just returns false. Deleting asks first and finds out after the
    // confirmation that the row is not there for this tenant.
    EXPECT_EQ(msgs.texts, (QStringList{"SaveGateway Error : Gateway not found.", "Delete this gateway?",
                                       "DeleteGateway Error : Gateway not found."}));
    const Stored s = Read(foreign);
    EXPECT_EQ(s.apiUrl, "https://other.example.com");
    EXPECT_EQ(s.apiKey, "key-9");
}

TEST_F(GatewayFormTest, DeleteAsksFirstAndAlwaysEndsWithANewEntry)
{
    const int id = AddGateway({.apiUrl = "https://sms.example.com"});
    ASSERT_TRUE(OpenRegister());
    // No row is chosen yet, so both buttons only tell the user what to do first.
    Click("cmdDelete");
    Click("cmdTest");
    EXPECT_EQ(msgs.texts, (QStringList{"Select a gateway", "Save the gateway first, then select it to test."}));

    msgs.Clear();
    // One No is queued for the next question. The row must survive, and the screen still leaves
    // the chosen gateway for a new entry.
    msgs.answers = {MsgResult::No};
    ChooseGateway(id);
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Delete this gateway?"});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Question);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationGateway"), 1);
    ExpectNewEntry("MAIN BRANCH");

    msgs.Clear();
    ChooseGateway(id);
    // The shortcut has to run the same path as the button, including the question.
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(msgs.texts, (QStringList{"Delete this gateway?", "Deleted Successfully"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationGateway"), 0);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'DELETE' AND OldRefID = ? "
                    "AND NewRefID = 0 AND Description = 'Gateway deleted'",
                    {tenant, id}),
              1);
}
