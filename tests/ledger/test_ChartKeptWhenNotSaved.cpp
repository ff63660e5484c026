#include "LedgerFixture.h"
#include "LostServerSaves.h"
#include <QComboBox>
#include <QLineEdit>

namespace {

// The chart's screens, refused by a role without the add right and cut off by the server
// going away: every box stays as typed, and pressed again the entry saves.
TEST_F(LedgerTest, TheChartsScreensKeepWhatWasTypedWhenTheSaveDidNotHappen)
{
    const auto text = [this](const char* box) { return Control<QLineEdit>(box)->text(); };
    const auto choice = [this](const char* combo) { return Control<QComboBox>(combo)->currentText(); };
    const auto stored = [this](const char* sql) { return [this, sql] { return Count(sql, {tenant}) == 1; }; };
    const RefusedScreen screens[] = {
        {.form = "frmAccountGroup",
         .openRights = {"ACCOUNTGROUP_VIEW"},
         .saveRights = {"ACCOUNTGROUP_ADD"},
         .type = [this] {
             Type("txtGroup", QStringLiteral("HARBOUR DEPOSITS"));
             Choose("cmbMainType", QStringLiteral("ASSET"));
             Choose("cmbParent", QStringLiteral("Cash & Bank"));
         },
         .expectKept = [&] {
             EXPECT_EQ(text("txtGroup"), "HARBOUR DEPOSITS");
             EXPECT_EQ(choice("cmbMainType"), "ASSET");
             EXPECT_EQ(choice("cmbParent"), "Cash & Bank");
         },
         .saved = stored("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ? AND GroupName = 'HARBOUR DEPOSITS'")},
        {.form = "frmAccountHead",
         .openRights = {"ACCOUNTHEAD_VIEW"},
         .saveRights = {"ACCOUNTHEAD_ADD"},
         .type = [this] {
             Type("txtAccount", QStringLiteral("PETTY BOX"));
             Choose("cmbGroup", QStringLiteral("Cash & Bank"));
             Type("txtOpening", QStringLiteral("12.50"));
             Choose("cmbOpeningType", QStringLiteral("CR"));
         },
         .expectKept = [&] {
             EXPECT_EQ(text("txtAccount"), "PETTY BOX");
             EXPECT_EQ(choice("cmbGroup"), "Cash & Bank");
             EXPECT_EQ(text("txtOpening"), "12.50");
             EXPECT_EQ(choice("cmbOpeningType"), "CR");
         },
         .saved = stored("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'PETTY BOX'")},
    };
    for (const RefusedScreen& screen : screens)
        ExpectKeptWhenRefusedOrCutOff(*this, screen);
}

} // namespace
