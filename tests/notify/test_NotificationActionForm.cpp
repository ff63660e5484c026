/*
 * Runs the notification action register as its two kinds of user see it, first the system
 * administrator, then a tenant role. The first test is one long session in which each step builds
 * on the rows and the form state left by the step before, so its order matters. FLEET_PAID is
 * created, searched, edited and deleted in turn, and the message texts, the list and the table are
 * compared after the steps. The second test calls the service functions directly as well, to show
 * that the refusal does not depend on the screen.
 */
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlNotificationAction.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class ActionCatalogueFormTest : public AdminFormTest {
public:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        fleet = Insert("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES ('FLEET', 'Fleet Care', 1)",
                       {}, "ModuleID");
        // The flag is NULL and not 0, to show that the module list wants an explicit 1.
        Exec("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES ('LIMBO', 'Limbo', NULL)");
        // An entry without a module, used for the load with no module chosen and as the target of
        // the refused changes.
        orphan = Insert("INSERT INTO tbl_NotificationAction (ActionKey, ActionName, ModuleID, IsActive) "
                        "VALUES ('FLEET_DUE', 'Fleet Due', NULL, 1)",
                        {}, "ActionID");
    }
    // "module id|name|active" of the entry with the key; empty when there is none.
    static QString Entry(const char* key)
    {
        const auto rs = gConn.Query(QStringLiteral("SELECT ModuleID, ActionName, IsActive FROM tbl_NotificationAction "
                                                   "WHERE ActionKey = ?"),
                                    {QString::fromLatin1(key)});
        // A NULL module reads as 0, so the entry made in SetUp gives "0|Fleet Due|1". A failed
        // query gives the same empty text as a missing entry.
        return rs && !rs->Eof() ? QStringLiteral("%1|%2|%3").arg(rs->Int("ModuleID")).arg(rs->Text("ActionName")).arg(rs->Int("IsActive"))
                                : QString();
    }
    void Enter(const char* module, const char* key, const char* name) const
    {
        // An empty module name leaves the combo box as it is.
        if (*module)
            Choose("cmbModule", QString::fromLatin1(module));
        Type("txtActionKey", QString::fromLatin1(key));
        Type("txtActionName", QString::fromLatin1(name));
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }

    int fleet = 0;
    int orphan = 0;
};

} // namespace

TEST_F(ActionCatalogueFormTest, TheSystemAdministratorKeepsTheCatalogue)
{
    SignInSuper();
    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_ACTION"));
    EXPECT_EQ(form->objectName(), "frmNotificationAction");
    EXPECT_EQ(form->windowTitle(), "NOTIFICATION ACTIONS");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    auto* modules = Control<QComboBox>("cmbModule");
    // Nothing is preselected, so the save below is stopped by its first check.
    EXPECT_EQ(modules->currentIndex(), -1);
    EXPECT_GE(modules->findText(QStringLiteral("Fleet Care")), 0);
    EXPECT_EQ(modules->findText(QStringLiteral("Limbo")), -1) << "a NULL flag is not active";
    EXPECT_TRUE(Control<QCheckBox>("chkActive")->isChecked());

    // Checks come in order; a missing module is named first.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select Module"});
    EXPECT_EQ(QApplication::focusWidget(), modules);

    // A typed key and name arrive in capitals; a pasted name keeps its case.
    Choose("cmbModule", QStringLiteral("Fleet Care"));
    Control<QLineEdit>("txtActionKey")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fleet_paid"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>("txtActionName"));
    // The apostrophe is there on purpose: it has to survive the save and, further down, the
    // search.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Fleet o'paid"));
    EXPECT_EQ(Text("txtActionKey"), "FLEET_PAID");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    EXPECT_EQ(Entry("FLEET_PAID"), QString::number(fleet) + "|FLEET O'PAID|1");
    EXPECT_EQ(Text("txtActionKey"), "");
    // The form is ready for the next entry: the key box is empty and has the focus.
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>("txtActionKey"));
    EXPECT_EQ(Row(QStringLiteral("FLEET_PAID"), 2)->text(1), "Fleet Care");
    Type("txtSearch", QStringLiteral("o'paid"));
    EXPECT_EQ(ColumnTexts(2), QStringList{"FLEET_PAID"});
    // Clearing the search brings the other rows back, which the clicks below need.
    Type("txtSearch", {});

    // A key another entry has is refused and the typing stays.
    msgs.Clear();
    Enter("Fleet Care", "receipt_create", "Copy");
    // The key box turns its text into capitals even when it is not typed key by key, so
    // "receipt_create" meets the existing RECEIPT_CREATE.
    EXPECT_EQ(Text("txtActionKey"), "RECEIPT_CREATE");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Action Key already exists"});
    EXPECT_EQ(Text("txtActionName"), "Copy");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationAction WHERE ActionKey = 'RECEIPT_CREATE'"), 1);

    // An entry keeps its own key when edited; unticking Active shows in the list.
    ClickRow(QStringLiteral("FLEET_PAID"), 2);
    EXPECT_EQ(modules->currentText(), "Fleet Care");
    Type("txtActionName", QStringLiteral("Fleet Paid"));
    Control<QCheckBox>("chkActive")->setChecked(false);
    msgs.Clear();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    // The name was set in one go and not typed key by key, so it keeps its small letters; the last
    // 0 is the unticked Active box.
    EXPECT_EQ(Entry("FLEET_PAID"), QString::number(fleet) + "|Fleet Paid|0");
    EXPECT_EQ(Row(QStringLiteral("FLEET_PAID"), 2)->text(4), "INACTIVE");

    // An entry without a module loads with none chosen, and saving it asks for one.
    ClickRow(QStringLiteral("FLEET_DUE"), 2);
    EXPECT_EQ(modules->currentIndex(), -1);
    EXPECT_EQ(Text("txtActionName"), "Fleet Due");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select Module"});

    // The search matches key or name, whatever the case.
    Type("txtSearch", QStringLiteral("receipt"));
    EXPECT_TRUE(ColumnTexts(2).contains("RECEIPT_CREATE"));
    // Column 2 holds the key and column 3 the name. A row may match by either one, so both are
    // looked at.
    for (const QString& key : ColumnTexts(2))
        EXPECT_TRUE(key.contains("RECEIPT") || Row(key, 2)->text(3).contains("Receipt", Qt::CaseInsensitive))
            << key.toStdString();
    Type("txtSearch", {});

    // Deleting: nothing without an entry; No keeps it; Yes removes it and no rule or template.
    Exec("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, MessageBody, IsActive) "
         "VALUES (?, 'FLEET_PAID', 'SMS', 'x', 1)", {tenant});
    // Ctrl+N drops the entry loaded before, so Delete has nothing to work on and does not even
    // ask.
    CtrlKey(Qt::Key_N);
    msgs.Clear();
    Click("cmdDelete");
    EXPECT_TRUE(msgs.texts.isEmpty());
    ClickRow(QStringLiteral("FLEET_PAID"), 2);
    msgs.answers = {MsgResult::No};
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(msgs.texts, QStringList{"Delete Notification Action?"});
    // Answering No keeps the entry but still empties the form, so the row has to be clicked again
    // before the next delete.
    EXPECT_EQ(Text("txtActionName"), "");
    EXPECT_NE(Entry("FLEET_PAID"), "");
    ClickRow(QStringLiteral("FLEET_PAID"), 2);
    msgs.Clear();
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Notification Action?", "Deleted Successfully"}));
    EXPECT_EQ(Entry("FLEET_PAID"), "");
    EXPECT_EQ(Row(QStringLiteral("FLEET_PAID"), 2), nullptr);
    // The template refers to the action by its key text and stays behind when the action is gone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE ActionKey = 'FLEET_PAID'"), 1);
}

TEST_F(ActionCatalogueFormTest, ATenantRoleNeitherOpensNorReadsNorChangesTheCatalogue)
{
    // The system administrator's register: even a role granted its keys is refused.
    Grant({"NOTIFICATIONACTION_VIEW", "NOTIFICATIONACTION_ADD", "NOTIFICATIONACTION_EDIT", "NOTIFICATIONACTION_DELETE"});
    EXPECT_EQ(OpenMenuRow("NOTIFICATION_ACTION"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: only the system administrator opens this."});

    QList<mdlNotificationAction::NotificationActionEntry> entries;
    QString error;
    // For a tenant role the list read succeeds with no entries, while the read by ID gives
    // nothing. Neither hands out the catalogue's content.
    EXPECT_TRUE(mdlNotificationAction::LoadNotificationActions({}, &entries, &error));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_FALSE(mdlNotificationAction::LoadNotificationActionByID(orphan));
    msgs.Clear();
    // The first value is the ID: 0 asks for a new entry and is refused as Add, an existing ID is
    // refused as Edit.
    EXPECT_FALSE(mdlNotificationAction::SaveNotificationAction({0, fleet, {}, "FLEET_NEW", "New", true}));
    EXPECT_FALSE(mdlNotificationAction::SaveNotificationAction({orphan, fleet, {}, "FLEET_NEW", "X", true}));
    EXPECT_FALSE(mdlNotificationAction::DeleteNotificationAction(orphan));
    EXPECT_EQ(msgs.texts, (QStringList{"Add Permission Denied: only the system administrator changes this.",
                                       "Edit Permission Denied: only the system administrator changes this.",
                                       "Delete Permission Denied: only the system administrator changes this."}));
    EXPECT_EQ(Entry("FLEET_NEW"), "");
    // The refused edit and delete left the entry as SetUp wrote it.
    EXPECT_EQ(Entry("FLEET_DUE"), "0|Fleet Due|1");
}
