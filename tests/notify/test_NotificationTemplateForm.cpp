/*
 * Drives the notification template screen, and the service functions behind it, against a test
 * database, and checks both the messages shown and the rows left. The fixture plants templates by
 * SQL, fills the form through its controls and reads a row back as one joined string, so a single
 * comparison covers the whole record. Messages gather in msgs, which is why it is cleared before a
 * step whose messages are compared as a whole. Later tests go past the form to check tenant
 * separation, then the rights for saving and deleting, and last the seeding of those rights.
 */
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "TypedSearch.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlNotificationTemplate.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Mixed case, a line break and an apostrophe are all in here on purpose: a save that capitalised,
// flattened or badly quoted the text would no longer compare equal.
const QString kTemplateBody = QStringLiteral("Dear {PartyName},\nyour receipt's total is {Amount}.");

class TemplateFormTest : public AdminFormTest {
public:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        // Every test starts with the view, save and delete rights, so one that checks refusals has
        // to revoke them first.
        Grant({"NOTIFICATIONTEMPLATE_VIEW", mdlNotificationTemplate::kTemplateSaveKey,
               mdlNotificationTemplate::kTemplateDeleteKey});
    }
    // A tenantId of 0 means the fixture's own tenant. The row is active with fixed texts, so an
    // untouched one reads back from Stored as "tenant|key|type|Old|old body|1".
    int AddTemplate(const char* key, const char* type, int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, Subject, MessageBody, "
                      "IsActive) VALUES (?, ?, ?, 'Old', 'old body', 1)",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(key), QString::fromLatin1(type)},
                      "TemplateID");
    }
    // "tenant|key|type|subject|body|active" of a template; empty when there is none.
    static QString Stored(int templateId)
    {
        // The query has no tenant filter, so it can also show that another tenant's row was left
        // alone.
        const auto rs = gConn.Query(QStringLiteral("SELECT TenantID, ActionKey, TemplateType, Subject, MessageBody, "
                                                   "IsActive FROM tbl_NotificationTemplate WHERE TemplateID = ?"),
                                    {templateId});
        QStringList fields;
        // With no result or no row the loop never runs and the join gives "", which the delete
        // checks compare against. A NULL column becomes an empty field between two bars.
        for (int i = 0; rs && !rs->Eof() && i < rs->FieldCount(); ++i)
            fields << rs->Value(i).toString();
        return fields.join(QLatin1Char('|'));
    }
    // Looks across all tenants. After a refused save an unchanged value shows that no row was
    // added; after a successful one it is the id of the new row.
    int Newest() const { return Count("SELECT MAX(TemplateID) FROM tbl_NotificationTemplate"); }
    void Enter(const char* action, const char* type, const QString& subject, const QString& body) const
    {
        // Both choices are dropped first, so an empty action or type really means "nothing chosen"
        // and not what an earlier step left selected.
        Control<QComboBox>("cmbAction")->setCurrentIndex(-1);
        Control<QComboBox>("cmbType")->setCurrentIndex(-1);
        if (*action)
            Choose("cmbAction", QString::fromLatin1(action));
        if (*type)
            Choose("cmbType", QString::fromLatin1(type));
        Type("txtSubject", subject);
        Control<QPlainTextEdit>("txtMessage")->setPlainText(body);
    }
    QString Message() const { return Control<QPlainTextEdit>("txtMessage")->toPlainText(); }
};

} // namespace

TEST_F(TemplateFormTest, TheTenantsTemplatesAreWrittenListedAndDeleted)
{
    Exec("UPDATE tbl_NotificationAction SET IsActive = 0 WHERE ActionKey = 'TICKET_VOID'");
    // NULL is a case of its own: the action must still be offered, as only an explicit 0 takes it
    // out of the list.
    Exec("UPDATE tbl_NotificationAction SET IsActive = NULL WHERE ActionKey = 'ADM_ENTRY'");
    const int otherTenant = AddTenant("OTHER");
    // Has the same tables and a valid action, so only the tenant can keep it out of the list. The
    // end of the test checks that it is unchanged.
    const int other = AddTemplate("RECEIPT_CREATE", "SMS", otherTenant);
    const int voidTemplate = AddTemplate("TICKET_VOID", "SMS");

    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_TEMPLATE"));
    EXPECT_EQ(form->objectName(), "frmNotificationTemplate");
    EXPECT_EQ(form->windowTitle(), "NOTIFICATION TEMPLATES");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    auto* actions = Control<QComboBox>("cmbAction");
    auto* types = Control<QComboBox>("cmbType");
    EXPECT_EQ(types->count(), 3);
    EXPECT_EQ(QStringList({types->itemText(0), types->itemText(1), types->itemText(2)}),
              (QStringList{"SMS", "WHATSAPP", "EMAIL"}));
    EXPECT_GE(actions->findText(QStringLiteral("ADM_ENTRY")), 0);
    EXPECT_EQ(actions->findText(QStringLiteral("TICKET_VOID")), -1);
    EXPECT_EQ(ColumnTexts(0), QStringList{QString::number(voidTemplate)}) << "only the tenant's own";

    // Bad input is named, nothing is written and the typing stays.
    const struct {
        const char* action;
        const char* type;
        QString body;
        const char* message;
    } bad[] = {{"", "", kTemplateBody, "Select Action"},
               {"RECEIPT_CREATE", "", kTemplateBody, "Select Template Type"},
               {"RECEIPT_CREATE", "EMAIL", {}, "Enter Message"}};
    // The first case lacks both action and type yet expects only "Select Action", so the checks
    // stop at the first gap and the action comes before the type.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.message);
        Enter(b.action, b.type, QStringLiteral("Subject kept"), b.body);
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{b.message});
        EXPECT_EQ(Control<QLineEdit>("txtSubject")->text(), "Subject kept");
        EXPECT_EQ(Message(), b.body);
        EXPECT_EQ(actions->currentText(), b.action);
        // voidTemplate was the last row inserted, so it stays the highest id unless a refused save
        // wrote something.
        EXPECT_EQ(Newest(), voidTemplate);
    }

    // An e-mail template without a subject; the body keeps its case, lines and apostrophe.
    Enter("RECEIPT_CREATE", "EMAIL", {}, {});
    Control<QPlainTextEdit>("txtMessage")->setFocus();
    // Real key presses show that the message box does not capitalise what is typed, unlike the
    // search box further down.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dear {PartyName},"));
    EXPECT_EQ(Message(), "Dear {PartyName},");
    Control<QPlainTextEdit>("txtMessage")->setPlainText(kTemplateBody);
    msgs.Clear();
    // The shortcut has to do the same as a click on cmdSave, message and clearing included.
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    const int email = Newest();
    // The two bars after EMAIL enclose the empty subject, and the final 1 is the active flag of a
    // new template.
    EXPECT_EQ(Stored(email), QStringLiteral("%1|RECEIPT_CREATE|EMAIL||%2|1").arg(tenant).arg(kTemplateBody));
    EXPECT_EQ(actions->currentIndex(), -1);
    EXPECT_EQ(Message(), "");

    // A second SMS template of one action is a row of its own; the list is newest first.
    for (int i = 0; i < 2; ++i) {
        Enter("RECEIPT_CREATE", "SMS", {}, QStringLiteral("Text %1").arg(i));
        Click("cmdSave");
    }
    // If email is 7, the two saves made 8 and 9 and the list reads 9, 8, 7 and then voidTemplate.
    EXPECT_EQ(ColumnTexts(0), (QStringList{QString::number(email + 2), QString::number(email + 1),
                                           QString::number(email), QString::number(voidTemplate)}));

    // Editing a template changes that row only, and its tenant stays.
    ClickRow(QString::number(email), 0);
    EXPECT_EQ(actions->currentText(), "RECEIPT_CREATE");
    EXPECT_EQ(types->currentText(), "EMAIL");
    EXPECT_EQ(Message(), kTemplateBody);
    Type("txtSubject", QStringLiteral("Receipt {ReceiptNo}"));
    Control<QCheckBox>("chkActive")->setChecked(false);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    // The same id now holds the new subject and a 0 for the cleared box, so the save updated the
    // row and did not add one.
    EXPECT_EQ(Stored(email), QStringLiteral("%1|RECEIPT_CREATE|EMAIL|Receipt {ReceiptNo}|%2|0").arg(tenant).arg(kTemplateBody));
    // An inactive template stays in the list and is only marked, so it can still be opened.
    EXPECT_EQ(Row(QString::number(email), 0)->text(4), "INACTIVE");

    // A template whose action left the active catalogue loads without one.
    ClickRow(QString::number(voidTemplate), 0);
    EXPECT_EQ(actions->currentIndex(), -1);
    EXPECT_EQ(types->currentText(), "SMS");
    msgs.Clear();
    // With no action selected the save stops at the same check as a blank entry, so the user must
    // pick an action that is still offered.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select Action"});

    // Typed search text turns to capitals and matches the type or the key.
    Control<QLineEdit>("txtSearch")->setFocus();
    TypeAndPause(Control<QLineEdit>("txtSearch"), QStringLiteral("email"));
    EXPECT_EQ(Control<QLineEdit>("txtSearch")->text(), "EMAIL");
    EXPECT_EQ(ColumnTexts(0), QStringList{QString::number(email)});
    // "email" was found through the type, while "void" can only match inside the key TICKET_VOID.
    Type("txtSearch", QStringLiteral("void"));
    EXPECT_EQ(ColumnTexts(0), QStringList{QString::number(voidTemplate)});
    // The filter must be emptied again, or the e-mail row clicked next would not be listed.
    Type("txtSearch", {});

    // Ctrl+D does nothing here; DELETE asks, and No keeps the template but clears the entry.
    ClickRow(QString::number(email), 0);
    msgs.Clear();
    CtrlKey(Qt::Key_D);
    EXPECT_TRUE(msgs.texts.isEmpty());
    // Queues a single No. The second delete queues no answer and still goes through, so an
    // unanswered question counts as consent here.
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Delete Template?"});
    EXPECT_NE(Stored(email), "");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(QApplication::focusWidget(), actions);
    // The refused delete cleared the entry, so the row has to be chosen again before it can be
    // deleted.
    ClickRow(QString::number(email), 0);
    msgs.Clear();
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Template?", "Deleted Successfully"}));
    EXPECT_EQ(Stored(email), "");
    EXPECT_EQ(Stored(other), QStringLiteral("%1|RECEIPT_CREATE|SMS|Old|old body|1").arg(otherTenant));
}

TEST_F(TemplateFormTest, AnotherTenantsTemplateIsNeitherReadNorWritten)
{
    const int otherTenant = AddTenant("OTHER");
    const int other = AddTemplate("RECEIPT_CREATE", "SMS", otherTenant);
    const QString before = Stored(other);
    using namespace mdlNotificationTemplate;
    // The service is called directly because the screen never lists this row. None of the three
    // calls names a tenant, so the functions must apply the current one themselves.
    EXPECT_FALSE(LoadNotificationTemplateByID(other).has_value());
    // The record carries an existing id, which makes it an edit. Finding no row of this tenant, it
    // must report an error rather than insert a copy.
    EXPECT_FALSE(SaveNotificationTemplate({other, "RECEIPT_CREATE", "SMS", "Mine", "Mine now", true}));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("SaveNotificationTemplate Error: ")) << msgs.texts[0].toStdString();
    msgs.Clear();
    EXPECT_FALSE(DeleteNotificationTemplate(other));
    // The question comes first and the missing row is noticed only after consent, hence two
    // messages in this order.
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Template?", "DeleteNotificationTemplate Error: The template no longer exists."}));
    EXPECT_EQ(Stored(other), before);
}

TEST_F(TemplateFormTest, SavingAndDeletingNeedTheirKeys)
{
    const int mine = AddTemplate("RECEIPT_CREATE", "SMS");
    RevokeAll();
    EXPECT_EQ(OpenMenuRow("NOTIFICATION_TEMPLATE"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Notification Template View\" (NOTIFICATIONTEMPLATE_VIEW). No role holds it yet."});

    // Only the view right comes back: the screen opens and the list can be clicked, but every
    // write must be refused.
    Grant({"NOTIFICATIONTEMPLATE_VIEW"});
    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_TEMPLATE"));
    const struct {
        const char* name;
        // The fixture is passed in as a parameter, so the table's lambdas need to capture nothing
        // but the id they act on.
        std::function<void(TemplateFormTest&)> act;
        const char* refusal;
    } cases[] = {
        {"add", [](TemplateFormTest& t) { t.Enter("RECEIPT_CREATE", "SMS", {}, kTemplateBody); t.Click("cmdSave"); },
         "Access Denied: This needs the right \"Save Notification Templates\" (NOTIFICATION_TEMPLATE_SAVE). "
         "No role holds it yet."},
        {"edit", [mine](TemplateFormTest& t) { t.ClickRow(QString::number(mine), 0); t.Enter("RECEIPT_CREATE", "SMS", {}, kTemplateBody); t.Click("cmdSave"); },
         "Access Denied: This needs the right \"Save Notification Templates\" (NOTIFICATION_TEMPLATE_SAVE). "
         "No role holds it yet."},
        {"delete", [mine](TemplateFormTest& t) { t.ClickRow(QString::number(mine), 0); t.Click("cmdDelete"); },
         "Access Denied: This needs the right \"Delete Notification Templates\" (NOTIFICATION_TEMPLATE_DELETE). "
         "No role holds it yet."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.Clear();
        c.act(*this);
        // The refusal has to be the only message. For the delete case this means the right is
        // checked before "Delete Template?" is asked.
        EXPECT_EQ(msgs.texts, QStringList{c.refusal});
    }
    EXPECT_EQ(Stored(mine), QStringLiteral("%1|RECEIPT_CREATE|SMS|Old|old body|1").arg(tenant));
    EXPECT_EQ(Newest(), mine);
}

TEST_F(TemplateFormTest, RolesThatCouldOpenTheScreensGetTheWriteKeysOnce)
{
    const int viewer = AddRole(QStringLiteral("VIEWER"));
    const int stranger = AddRole(QStringLiteral("STRANGER"));
    Grant({"NOTIFICATIONTEMPLATE_VIEW", "NOTIFICATIONSETTINGS_VIEW"}, viewer);
    const QStringList keys{mdlSeedBookKeys::kNotificationRuleSave, mdlSeedBookKeys::kNotificationTemplateSave,
                           mdlSeedBookKeys::kNotificationTemplateDelete};
    // The seeded names and the ones the service asks for are defined separately. Should they drift
    // apart, roles would be granted keys that no save or delete looks at.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("NOTIFICATION_RULE_SAVE"), mdlNotificationTemplate::kTemplateSaveKey,
                                 mdlNotificationTemplate::kTemplateDeleteKey}));
    // Takes the keys out of the catalogue so that the seeding below has to add them itself.
    for (const QString& key : keys)
        Exec("DELETE FROM tbl_ActionKey WHERE ActionKey = ?", {key});
    ASSERT_TRUE(mdlSeedBookKeys::SeedBookWriteKeys());
    for (const QString& key : keys) {
        // Exactly 1 is expected, so a second grant of the same key to the role would fail as well
        // as a missing one.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = ? AND IsAllowed = 1",
                        {viewer, key}),
                  1)
            << key.toStdString();
        // There is no IsAllowed condition here: a role without the view rights must get no row at
        // all, not even a denying one.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = ?", {stranger, key}), 0)
            << key.toStdString();
    }
}
