/*
 * Tests the register of action keys, first through the form as system administrator and then as a
 * tenant role that must be kept out. SetUp adds two modules and one key that carries a module key
 * but no module id, and ModuleOf reads both columns back as one text. Entries are made with Enter
 * and saved by button; the refusals are checked by their messages and by the unchanged table. The
 * last test also calls the mdlActionKey functions directly, so the rule is shown to hold without
 * the form.
 */
#include "AdminFixture.h"
#include "admin/mdlActionKey.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

class ActionKeyFormTest : public AdminFormTest {
public:
    // The ids of both modules are kept because the database assigns them and the tests compare
    // them with the saved keys.
    void SetUp() override
    {
        AdminFormTest::SetUp();
        fleet = Insert("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES ('FLEET', 'Fleet Care', 1)",
                       {}, "ModuleID");
        yard = Insert("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES ('YARD', 'Yard', 1)", {},
                      "ModuleID");
        // As the seeding writes them: a module key and no module id.
        Exec("INSERT INTO tbl_ActionKey (ActionKey, ActionName, ModuleKey, IsActive) VALUES ('FLEET_VIEW', 'Fleet View', 'FLEET', 1)");
    }
    // Gives id and module key as "0/FLEET" for the seeded row, whose NULL id reads as 0. An empty
    // text means that no such key exists or the query failed.
    QString ModuleOf(const char* key) const
    {
        const auto rs = gConn.Query("SELECT ModuleID, ModuleKey FROM tbl_ActionKey WHERE ActionKey = ?", {QString::fromLatin1(key)});
        return rs && !rs->Eof() ? QString::number(rs->Int("ModuleID")) + "/" + rs->Text("ModuleKey") : QString();
    }
    void Enter(const char* module, const char* key, const char* name) const
    {
        // An empty module leaves the combo box untouched, which is how the "Select Module" case
        // keeps it unselected.
        if (*module)
            Choose("cmbModule", QString::fromLatin1(module));
        Type("txtActionKey", QString::fromLatin1(key));
        Type("txtActionName", QString::fromLatin1(name));
    }

    int fleet = 0;
    int yard = 0;
};

} // namespace

TEST_F(ActionKeyFormTest, TheSystemAdministratorKeepsTheCatalogue)
{
    SignInSuper();
    ASSERT_TRUE(Open("frmActionKey"));
    EXPECT_EQ(Control<QComboBox>("cmbModule")->currentIndex(), -1);

    // A seeded key shows the module of its module key.
    ClickRow(QStringLiteral("FLEET_VIEW"), 2);
    EXPECT_EQ(Control<QComboBox>("cmbModule")->currentText(), "Fleet Care");
    EXPECT_EQ(Row(QStringLiteral("FLEET_VIEW"), 2)->text(1), "Fleet Care");

    // Starts a new entry; without it the save would work on FLEET_VIEW, the row just clicked.
    CtrlKey(Qt::Key_N);
    Enter("Fleet Care", "fleet_service", "Fleet Service");
    Type("txtDescription", QStringLiteral("Book a service"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    // The key was typed in small letters and is stored in capitals, with the id and the key of the
    // chosen module both filled in.
    EXPECT_EQ(ModuleOf("FLEET_SERVICE"), QString::number(fleet) + "/FLEET");
    EXPECT_EQ(Row(QStringLiteral("FLEET_SERVICE"), 2)->text(1), "Fleet Care");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'FLEET_SERVICE' AND ActionDescription = 'Book a service'"),
              1);

    // Moving the key to another module rewrites both of its module columns.
    ClickRow(QStringLiteral("FLEET_SERVICE"), 2);
    Choose("cmbModule", QStringLiteral("Yard"));
    Control<QCheckBox>("chkActive")->setChecked(false);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    EXPECT_EQ(ModuleOf("FLEET_SERVICE"), QString::number(yard) + "/YARD");
    // A key switched off stays in the list and is marked there.
    EXPECT_EQ(Row(QStringLiteral("FLEET_SERVICE"), 2)->text(4), "INACTIVE");

    // The search finds a piece from the middle of the key, whatever its case.
    Type("txtSearch", QStringLiteral("eet_serv"));
    EXPECT_EQ(ColumnTexts(2), QStringList{"FLEET_SERVICE"});

    msgs.Clear();
    // The key is already taken by the seeded row, so a different module and name do not help.
    Enter("Yard", "FLEET_VIEW", "Copy");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Action Key already exists"});

    // Deleting a key leaves the grants that name it.
    Grant({"FLEET_SERVICE"});
    ClickRow(QStringLiteral("FLEET_SERVICE"), 2);
    msgs.Clear();
    Click("cmdDelete");
    // The question comes first. No answer is queued, and the delete still goes ahead, so the
    // fixture confirms unless told otherwise.
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Action Key?", "Deleted Successfully"}));
    EXPECT_EQ(ModuleOf("FLEET_SERVICE"), "");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE ActionKey = 'FLEET_SERVICE'"), 1);
}

TEST_F(ActionKeyFormTest, TheSystemAdministratorChecksItsEntries)
{
    SignInSuper();
    ASSERT_TRUE(Open("frmActionKey"));
    // Each case leaves out exactly one field, so the message shows which check refused it.
    const struct {
        const char* module;
        const char* key;
        const char* name;
        const char* refusal;
    } cases[] = {
        {"", "KEY", "Name", "Select Module"},
        {"Yard", "", "Name", "Enter Action Key"},
        {"Yard", "KEY", "", "Enter Action Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Clears what the case before has entered. The messages are emptied after it, so that only
        // those of the save are compared.
        CtrlKey(Qt::Key_N);
        msgs.Clear();
        Enter(c.module, c.key, c.name);
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{c.refusal});
        EXPECT_EQ(ModuleOf("KEY"), "");
    }
}

TEST_F(ActionKeyFormTest, ATenantRoleNeitherOpensNorReadsNorChangesTheCatalogue)
{
    // The system administrator's register: even a role granted its keys is refused.
    Grant({"ACTIONPERMISSION_VIEW", "ACTIONPERMISSION_EDIT"});
    // SignInSuper is not called here, so the tenant role from the fixture is the one asking.
    EXPECT_EQ(Open("frmActionKey"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: only the system administrator opens this."});
    // Reading is refused as well: the list comes back empty although FLEET_VIEW exists.
    EXPECT_TRUE(mdlActionKey::LoadActionKeys({}).isEmpty());
    // Count serves here to fetch a single number, the id of the seeded key.
    const int id = Count("SELECT ActionID FROM tbl_ActionKey WHERE ActionKey = 'FLEET_VIEW'");
    EXPECT_FALSE(mdlActionKey::LoadActionKeyByID(id));
    msgs.Clear();
    // The first field decides between the two refusals: 0 means a new key and gives "Add", an
    // existing id gives "Edit".
    EXPECT_FALSE(mdlActionKey::SaveActionKey({0, yard, {}, "YARD_VIEW", "Yard View", {}, true}));
    EXPECT_FALSE(mdlActionKey::SaveActionKey({id, yard, {}, "YARD_VIEW", "X", {}, true}));
    EXPECT_FALSE(mdlActionKey::DeleteActionKey(id));
    EXPECT_EQ(msgs.texts, (QStringList{"Add Permission Denied: only the system administrator changes this.",
                                       "Edit Permission Denied: only the system administrator changes this.",
                                       "Delete Permission Denied: only the system administrator changes this."}));
    // Neither the refused edit nor the refused delete touched the seeded row, and no YARD_VIEW was
    // added.
    EXPECT_EQ(ModuleOf("FLEET_VIEW"), "0/FLEET");
    EXPECT_EQ(ModuleOf("YARD_VIEW"), "");
}
