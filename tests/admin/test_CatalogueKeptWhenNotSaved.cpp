#include "AdminFixture.h"
#include "LostServerSaves.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The system administrator's catalogue screens, refused by a key another row holds and cut off
// by the server going away: every box stays as typed, and with the key mended the entry saves.
TEST_F(AdminFormTest, TheCatalogueScreensKeepWhatWasTypedWhenTheSaveDidNotHappen)
{
    Exec("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES ('FLEET', 'Fleet Care', 1)");
    Exec("INSERT INTO tbl_ActionKey (ActionKey, ActionName, ModuleKey, IsActive) VALUES ('FLEET_VIEW', 'Fleet View', 'FLEET', 1)");
    const struct {
        const char* form;
        const char* keyBox;
        const char* takenKey;
        const char* refusal;
        const char* newKey;
        std::function<void(AdminFormTest&)> typeTheRest;
        std::function<void(AdminFormTest&)> expectTheRest;
        const char* savedSql;
    } screens[] = {
        {"frmSystemModule", "txtModuleKey", "FLEET", "Module Key already exists", "YARD",
         [](AdminFormTest& t) {
             t.Type("txtModuleName", QStringLiteral("Yard Care"));
             t.Type("txtDescription", QStringLiteral("Trucks and cranes"));
         },
         [](AdminFormTest& t) {
             EXPECT_EQ(t.Control<QLineEdit>("txtModuleName")->text(), "Yard Care");
             EXPECT_EQ(t.Control<QLineEdit>("txtDescription")->text(), "Trucks and cranes");
         },
         "SELECT COUNT(*) FROM tbl_SystemModule WHERE ModuleKey = 'YARD' AND ModuleName = 'Yard Care'"},
        {"frmActionKey", "txtActionKey", "FLEET_VIEW", "Action Key already exists", "FLEET_DRIVE",
         [](AdminFormTest& t) {
             t.Choose("cmbModule", QStringLiteral("Fleet Care"));
             t.Type("txtActionName", QStringLiteral("Fleet Drive"));
             t.Type("txtDescription", QStringLiteral("Takes a vehicle out"));
         },
         [](AdminFormTest& t) {
             EXPECT_EQ(t.Control<QComboBox>("cmbModule")->currentText(), "Fleet Care");
             EXPECT_EQ(t.Control<QLineEdit>("txtActionName")->text(), "Fleet Drive");
             EXPECT_EQ(t.Control<QLineEdit>("txtDescription")->text(), "Takes a vehicle out");
         },
         "SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'FLEET_DRIVE' AND ActionName = 'Fleet Drive'"},
    };
    SignInSuper();
    for (const auto& s : screens) {
        SCOPED_TRACE(s.form);
        ASSERT_TRUE(Open(s.form));
        Type(s.keyBox, QString::fromLatin1(s.takenKey));
        s.typeTheRest(*this);
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{s.refusal});
        EXPECT_EQ(Control<QLineEdit>(s.keyBox)->text(), s.takenKey);
        s.expectTheRest(*this);

        Type(s.keyBox, QString::fromLatin1(s.newKey));
        PressWithServerLostAtEachStatement(msgs, {.press = [&] { Click("cmdSave"); },
                                                  .saved = [&] { return Count(s.savedSql) == 1; },
                                                  .expectKept = [&] {
                                                      EXPECT_EQ(Control<QLineEdit>(s.keyBox)->text(), s.newKey);
                                                      s.expectTheRest(*this);
                                                  }});
    }
}

} // namespace

namespace {

// The tenant's branch, role and user screens, refused by a role without the add right and cut
// off by the server going away: every box stays as typed, and pressed again the entry saves.
TEST_F(AdminFormTest, TheStaffScreensKeepWhatWasTypedWhenTheSaveDidNotHappen)
{
    AddRole(QStringLiteral("CLERK"));
    const auto text = [this](const char* box) { return Control<QLineEdit>(box)->text(); };
    const auto stored = [this](const char* sql) { return [this, sql] { return Count(sql, {tenant}) == 1; }; };
    const RefusedScreen screens[] = {
        {.form = "frmBranch",
         .openRights = {"BRANCH_VIEW"},
         .saveRights = {"BRANCH_ADD"},
         .type = [this] {
             Type("txtName", QStringLiteral("HARBOUR"));
             Type("txtAddress", QStringLiteral("Pier 4"));
             Type("txtPhone", QStringLiteral("011 555"));
         },
         .expectKept = [&] {
             EXPECT_EQ(text("txtName"), "HARBOUR");
             EXPECT_EQ(text("txtAddress"), "PIER 4");
             EXPECT_EQ(text("txtPhone"), "011 555");
         },
         .saved = stored("SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = ? AND BranchName = 'HARBOUR'")},
        {.form = "frmRole",
         .openRights = {"ROLE_VIEW"},
         .saveRights = {"ROLE_ADD"},
         .type = [this] { Type("txtRoleName", QStringLiteral("NIGHT DESK")); },
         .expectKept = [&] { EXPECT_EQ(text("txtRoleName"), "NIGHT DESK"); },
         .saved = stored("SELECT COUNT(*) FROM tbl_Role WHERE TenantID = ? AND RoleName = 'NIGHT DESK'")},
        {.form = "frmUser",
         .openRights = {"USER_VIEW"},
         .saveRights = {"USER_ADD"},
         .type = [this] {
             Type("txtUsername", QStringLiteral("night.clerk"));
             Type("txtPassword", QStringLiteral("Pass word1"));
             Type("txtConfirmPassword", QStringLiteral("Pass word1"));
             Choose("cmbRole", QStringLiteral("CLERK"));
             Control<QCheckBox>("chkAllBranch")->setChecked(true);
         },
         .expectKept = [&] {
             EXPECT_EQ(text("txtUsername"), "night.clerk");
             EXPECT_EQ(text("txtPassword"), "Pass word1");
             EXPECT_EQ(text("txtConfirmPassword"), "Pass word1");
             EXPECT_EQ(Control<QComboBox>("cmbRole")->currentText(), "CLERK");
             EXPECT_TRUE(Control<QCheckBox>("chkAllBranch")->isChecked());
         },
         .saved = stored("SELECT COUNT(*) FROM tbl_User WHERE TenantID = ? AND Username = 'night.clerk'")},
    };
    for (const RefusedScreen& screen : screens)
        ExpectKeptWhenRefusedOrCutOff(*this, screen);
}

} // namespace
