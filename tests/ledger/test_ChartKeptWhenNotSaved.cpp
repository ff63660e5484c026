/*
 * Describes the group and head screens as data and hands them to a shared check, which fills the
 * boxes, provokes the failed saves and runs the callback to compare what is left in them. The view
 * right opens a screen, and the add right is listed apart so that it can be withheld at first. The
 * count query tells whether the entry reached the table.
 */
#include "LedgerFixture.h"
#include "KeptBoxes.h"
#include <QComboBox>
#include <QLineEdit>

namespace {

// The chart's screens, refused by a role without the add right and cut off by the server
// going away: every box stays as typed, and pressed again the entry saves.
TEST_F(LedgerTest, TheChartsScreensKeepWhatWasTypedWhenTheSaveDidNotHappen)
{
    // The box is looked up when the lambda runs, not when it is made, so it is found on whichever
    // form is open by then.
    const auto text = [this](const char* box) { return Control<QLineEdit>(box)->text(); };
    const auto choice = [this](const char* combo) { return Control<QComboBox>(combo)->currentText(); };
    ExpectScreensKeepTyping(
        *this,
        {{.form = "frmAccountGroup",
          .rights = {"ACCOUNTGROUP_VIEW"},
          .saveRights = {"ACCOUNTGROUP_ADD"},
          .typed = {{"txtGroup", "HARBOUR DEPOSITS"}, {"cmbMainType", "ASSET"}, {"cmbParent", "Cash & Bank"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ? AND GroupName = 'HARBOUR DEPOSITS'",
          .expectKept = [&] {
              EXPECT_EQ(text("txtGroup"), "HARBOUR DEPOSITS");
              EXPECT_EQ(choice("cmbMainType"), "ASSET");
              EXPECT_EQ(choice("cmbParent"), "Cash & Bank");
          },
          .refusal = {"Access Denied: This needs the right \"Add Account Group\" (ACCOUNTGROUP_ADD). No role holds it yet."}},
         {.form = "frmAccountHead",
          .rights = {"ACCOUNTHEAD_VIEW"},
          .saveRights = {"ACCOUNTHEAD_ADD"},
          .typed = {{"txtAccount", "PETTY BOX"}, {"cmbGroup", "Cash & Bank"}, {"txtOpening", "12.50"}, {"cmbOpeningType", "CR"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'PETTY BOX'",
          .expectKept = [&] {
              EXPECT_EQ(text("txtAccount"), "PETTY BOX");
              EXPECT_EQ(choice("cmbGroup"), "Cash & Bank");
              // Compared as text, so even a reformatted amount such as "12.5" would fail.
              EXPECT_EQ(text("txtOpening"), "12.50");
              EXPECT_EQ(choice("cmbOpeningType"), "CR");
          },
          .refusal = {"Access Denied: This needs the right \"Add Account Head\" (ACCOUNTHEAD_ADD). No role holds it yet."}}});
}

} // namespace
