/*
 * Checks that a save which fails leaves the administration screens filled as they were, and that a
 * later save goes through. The catalogue screens run from a local table: a taken key is refused,
 * then only the key is changed and the save is pressed again with the server lost. The staff
 * screens hand their typing, rights, refusals and checks to a shared helper. In both, a count
 * query on the saved row tells whether the entry reached the database.
 */
#include "AdminFixture.h"
#include "KeptBoxes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The system administrator's catalogue screens, refused by a key another row holds and cut off
// by the server going away: every box stays as typed, and with the key mended the entry saves.
TEST_F(AdminFormTest, TheCatalogueScreensKeepWhatWasTypedWhenTheSaveDidNotHappen)
{
    // This row serves twice: its key is the one the module screen is refused for, and its name is
    // the choice made in the action screen's cmbModule.
    Exec("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) VALUES ('FLEET', 'Fleet Care', 1)");
    // Takes the key FLEET_VIEW, so the action screen's first save meets a duplicate.
    Exec("INSERT INTO tbl_ActionKey (ActionKey, ActionName, ModuleKey, IsActive) VALUES ('FLEET_VIEW', 'Fleet View', 'FLEET', 1)");
    const struct {
        const char* form;
        const char* keyBox;
        const char* takenKey;
        const char* refusal;
        const char* newKey;
        // The fixture is passed in because these lambdas capture nothing. The key box is left out
        // of both callbacks, as its expected text changes between the two saves.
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
        // Names the form in a failure message, since all screens share the same checks.
        SCOPED_TRACE(s.form);
        ASSERT_TRUE(Open(s.form));
        Type(s.keyBox, QString::fromLatin1(s.takenKey));
        s.typeTheRest(*this);
        // Drops messages from opening and filling the screen, so that the list compared below
        // holds the save's own alone.
        msgs.Clear();
        Click("cmdSave");
        // The whole list is compared, so a second message would fail the test as well as a wrong
        // one.
        EXPECT_EQ(msgs.texts, QStringList{s.refusal});
        EXPECT_EQ(Control<QLineEdit>(s.keyBox)->text(), s.takenKey);
        s.expectTheRest(*this);

        // Only the key is typed anew. The name in the saved row must therefore come from the first
        // typing, which shows that the refused save left it in place.
        Type(s.keyBox, QString::fromLatin1(s.newKey));
        // Saved means exactly one matching row: 0 is not yet saved, and 2, from an entry written
        // twice, does not pass either.
        PressWithServerLostAtEachStatement(msgs, {.press = [&] { Click("cmdSave"); },
                                                  .saved = [&] { return Count(s.savedSql) == 1; },
                                                  .expectKept = [&] {
                                                      // The mended key is expected here, not the taken
                                                      // one; the other boxes still hold their first texts.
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
    // The role must exist before the user screen is filled, as cmbRole chooses it by name.
    AddRole(QStringLiteral("CLERK"));
    // Reads the box afresh at each call. The checks below capture this lambda by reference, so
    // they may run only while this test's body does.
    const auto text = [this](const char* box) { return Control<QLineEdit>(box)->text(); };
    ExpectScreensKeepTyping(
        *this,
        {{.form = "frmBranch",
          .rights = {"BRANCH_VIEW"},
          .saveRights = {"BRANCH_ADD"},
          .typed = {{"txtName", "HARBOUR"}, {"txtAddress", "Pier 4"}, {"txtPhone", "011 555"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = ? AND BranchName = 'HARBOUR'",
          .expectKept = [&] {
              EXPECT_EQ(text("txtName"), "HARBOUR");
              // Typed as "Pier 4" but expected in capitals: kept means the text the box held after
              // typing, not the raw keys. The user name below is expected in small letters, as
              // typed.
              EXPECT_EQ(text("txtAddress"), "PIER 4");
              EXPECT_EQ(text("txtPhone"), "011 555");
          },
          .refusal = {"Access Denied: This needs the right \"Branch Add\" (BRANCH_ADD). No role holds it yet."}},
         {.form = "frmRole",
          .rights = {"ROLE_VIEW"},
          .saveRights = {"ROLE_ADD"},
          .typed = {{"txtRoleName", "NIGHT DESK"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_Role WHERE TenantID = ? AND RoleName = 'NIGHT DESK'",
          .expectKept = [&] { EXPECT_EQ(text("txtRoleName"), "NIGHT DESK"); },
          .refusal = {"Access Denied: This needs the right \"Role Add\" (ROLE_ADD). No role holds it yet."}},
         {.form = "frmUser",
          .rights = {"USER_VIEW"},
          .saveRights = {"USER_ADD"},
          .typed = {{"txtUsername", "night.clerk"},
                    {"txtPassword", "Pass word1"},
                    {"txtConfirmPassword", "Pass word1"},
                    {"cmbRole", "CLERK"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_User WHERE TenantID = ? AND Username = 'night.clerk'",
          .prepare = [](AdminFormTest& t) { t.Control<QCheckBox>("chkAllBranch")->setChecked(true); },
          .expectKept = [&] {
              EXPECT_EQ(text("txtUsername"), "night.clerk");
              // Both password boxes must survive too, or pressing save again would not have the
              // same entry to send.
              EXPECT_EQ(text("txtPassword"), "Pass word1");
              EXPECT_EQ(text("txtConfirmPassword"), "Pass word1");
              EXPECT_EQ(Control<QComboBox>("cmbRole")->currentText(), "CLERK");
              // Ticked by the prepare step rather than listed among the typed boxes, yet it must
              // be kept like them.
              EXPECT_TRUE(Control<QCheckBox>("chkAllBranch")->isChecked());
          },
          .refusal = {"Access Denied: This needs the right \"User Add\" (USER_ADD). No role holds it yet."}}});
}

} // namespace
