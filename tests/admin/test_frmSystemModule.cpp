/*
 * Drives the form for the catalogue of system modules, as the system administrator who may change
 * it and as a tenant's user who may only look. The first test is one long sequence on a single
 * FLEET module, and each step needs the state the step before left. The second runs refusals for
 * both kinds of user and checks that FLEET is still there and nothing was added.
 */
#include "AdminFixture.h"
#include "core/base/Session.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {

class SystemModuleFormTest : public AdminFormTest {
public:
    // The count has no tenant in it and covers the whole table. The key has to be given in upper
    // case, as it is stored.
    int Modules(const char* key) const
    {
        return Count("SELECT COUNT(*) FROM tbl_SystemModule WHERE ModuleKey = ?", {QString::fromLatin1(key)});
    }
    // Fills the two boxes and leaves the selection alone: after ClickRow it changes the module on
    // show, otherwise it describes a new one.
    void Enter(const char* key, const char* name) const
    {
        Type("txtModuleKey", QString::fromLatin1(key));
        Type("txtModuleName", QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(SystemModuleFormTest, TheSystemAdministratorKeepsTheCatalogue)
{
    SignInSuper();
    ASSERT_TRUE(Open("frmSystemModule"));
    EXPECT_TRUE(Control<QCheckBox>("chkActive")->isChecked());
    EXPECT_EQ(List()->topLevelItemCount(), Count("SELECT COUNT(*) FROM tbl_SystemModule"));

    // The key is stored as FLEET while the name keeps its mixed case, so the two boxes treat their
    // text differently.
    Enter("fleet", "Fleet Care");
    Type("txtDescription", QStringLiteral("Vehicles and drivers"));
    Control<QCheckBox>("chkCore")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemModule WHERE ModuleKey = 'FLEET' AND ModuleName = 'Fleet Care' "
                    "AND ModuleDescription = 'Vehicles and drivers' AND IsCoreModule = 1 AND IsActive = 1"),
              1);

    // Matches inside "Fleet Care" whatever the case. The key FLEET does not contain this text, so
    // the hit has to come from the name.
    Type("txtSearch", QStringLiteral("leet c"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"FLEET"});
    EXPECT_EQ(ColumnTexts(3), QStringList{"YES"});
    ClickRow(QStringLiteral("FLEET"));
    EXPECT_EQ(Control<QLineEdit>("txtDescription")->text(), "Vehicles and drivers");

    // The module on show keeps its own key; a new one may not take it.
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    // The save lists every module again although the search text stays in its box.
    EXPECT_EQ(List()->topLevelItemCount(), Count("SELECT COUNT(*) FROM tbl_SystemModule")) << "the whole catalogue";
    EXPECT_EQ(Control<QLineEdit>("txtSearch")->text(), "leet c");
    msgs.Clear();
    // The save left no module on show, so this is taken as a new one and its key collides with the
    // FLEET already stored.
    Enter("FLEET", "Again");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Module Key already exists"});
    EXPECT_EQ(Modules("FLEET"), 1);

    ClickRow(QStringLiteral("FLEET"));
    msgs.Clear();
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Core Module cannot be deleted"});
    // The core flag has to be cleared and saved before a delete can pass. The same save makes the
    // module inactive, to show that it stays in the list.
    ClickRow(QStringLiteral("FLEET"));
    Control<QCheckBox>("chkCore")->setChecked(false);
    Control<QCheckBox>("chkActive")->setChecked(false);
    Click("cmdSave");
    EXPECT_EQ(Row(QStringLiteral("FLEET"), 1)->text(4), "INACTIVE");
    ClickRow(QStringLiteral("FLEET"));
    msgs.Clear();
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Module?", "Deleted Successfully"}));
    EXPECT_EQ(Modules("FLEET"), 0);

    msgs.Clear();
    Click("cmdDelete");
    EXPECT_TRUE(msgs.texts.isEmpty()) << "nothing on show";
}

TEST_F(SystemModuleFormTest, OnlyTheSystemAdministratorChangesTheCatalogue)
{
    // Stored as a module that is not core, so the delete case meets the refusal for the missing
    // permission and not the one for core modules.
    Exec("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsCoreModule, IsActive) VALUES ('FLEET', 'Fleet', 0, 1)");
    // Granted once for all the cases. Even with ACTIONPERMISSION_EDIT the tenant's user must be
    // refused any change.
    Grant({"SYSTEMMODULE_VIEW", "ACTIONPERMISSION_EDIT"});
    const struct {
        const char* name;
        bool super;
        std::function<void(SystemModuleFormTest&)> act;
        QStringList messages;
    } cases[] = {
        {"empty key", true, [](SystemModuleFormTest& t) { t.Enter("", "Name"); t.Click("cmdSave"); }, {"Enter Module Key"}},
        {"empty name", true, [](SystemModuleFormTest& t) { t.Enter("KEY", ""); t.Click("cmdSave"); }, {"Enter Module Name"}},
        {"add", false, [](SystemModuleFormTest& t) { t.Enter("NEWMOD", "New"); t.Click("cmdSave"); },
         {"Add Permission Denied: only the system administrator changes this."}},
        {"edit", false, [](SystemModuleFormTest& t) { t.ClickRow("FLEET"); t.Enter("NEWMOD", "New"); t.Click("cmdSave"); },
         {"Edit Permission Denied: only the system administrator changes this."}},
        {"delete", false, [](SystemModuleFormTest& t) { t.ClickRow("FLEET"); t.Click("cmdDelete"); },
         {"Delete Permission Denied: only the system administrator changes this."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in before the form is opened, so the form opens for the right user. The system
        // administrator gets the cases about empty boxes, the tenant's user those about
        // permission.
        c.super ? SignInSuper() : SignInTenant();
        ASSERT_TRUE(Open("frmSystemModule"));
        msgs.Clear();
        c.act(*this);
        EXPECT_EQ(msgs.texts, c.messages);
        // The edit case types NEWMOD over FLEET's key. Had it been saved, both counts would be
        // off: FLEET gone and NEWMOD present.
        EXPECT_EQ(Modules("FLEET"), 1);
        EXPECT_EQ(Modules("NEWMOD"), 0);
    }

    SignInTenant();
    RevokeAll();
    msgs.Clear();
    EXPECT_FALSE(Open("frmSystemModule"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"System Module View\" (SYSTEMMODULE_VIEW). No role holds it yet."});
}
