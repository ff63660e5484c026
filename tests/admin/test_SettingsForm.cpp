/*
 * Exercises the settings form by searching, clicking rows and pressing SAVE, then reads
 * tbl_SystemSettings to see what was stored. SetUp defines five settings in a category of their
 * own, and Open types that category into the search so that the list holds just these. A click on
 * a row changes that one setting at once, while SaveAll writes the rows listed at that moment.
 * Answers to input prompts are queued in msgs.inputs before the click that asks for them.
 */
#include "SettingsAreaFixture.h"
#include "admin/forms/frmSettings.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlSettings.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

// Doubles as the search text that narrows the list, so it must not occur in other settings.
const QString kCategory = QStringLiteral("VORNTEST");

class SettingsFormTest : public SettingsAreaTest {
protected:
    void SetUp() override
    {
        SettingsAreaTest::SetUp();
        SignInTenant(AddBranch("Main"), {"SETTINGS_VIEW", "SETTINGS_EDIT"});
        Define("VT_FLAG_ON", "YESNO", "1", 1);
        Define("VT_FLAG_OFF", "YESNO", "0", 2);
        Define("VT_FLAG_BLANK", "YESNO", QVariant(), 3);
        Define("VT_TEXT", QVariant(), "no", 4);
        Define("VT_API_KEY", "PASSWORD", QVariant(), 5);
    }

    // The sort order becomes 1001 to 1005, which fixes the order of the test rows among
    // themselves. A NULL input type marks a plain text setting.
    static void Define(const QString& key, const QVariant& inputType, const QVariant& defaultValue, int order)
    {
        Exec("INSERT INTO tbl_SettingDefinition (SettingKey, SettingLabel, Category, InputType, DefaultValue, SortOrder) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {key, "Label " + key, kCategory, inputType, defaultValue, 1000 + order});
    }
    // Reads the row without a branch. With no such row the QVariant is invalid, which the tests
    // use to tell "never saved" from a saved empty text.
    static QVariant Stored(const QString& key, int tenant = kTenant)
    {
        return ExecScalar("SELECT SettingValue FROM tbl_SystemSettings WHERE TenantID = ? AND BranchID IS NULL AND SettingKey = ?",
                          {tenant, key});
    }

    // Opens the form narrowed to the test definitions.
    void Open()
    {
        form = std::make_unique<frmSettings>();
        form->resize(1400, 1000);
        form->show();
        list = form->findChild<QTreeWidget*>("lvwSettings");
        // Without the view right the form stays hidden, and the search is then left alone.
        if (form->isVisible())
            form->findChild<QLineEdit*>("txtSearch")->setText(kCategory);
    }
    // Looks the key up in column 0 on each call, because a search may rebuild the list and leave
    // an old item pointer dangling. Null when the key is not listed.
    QTreeWidgetItem* Row(const QString& key) const
    {
        const auto found = list->findItems(key, Qt::MatchExactly, 0);
        return found.value(0);
    }
    // The marker keeps an absent row apart from a row whose value is empty, as VT_API_KEY has at
    // first.
    QString Shown(const QString& key) const { return Row(key) ? Row(key)->text(3) : QStringLiteral("<missing>"); }
    void Click(const QString& key)
    {
        QTreeWidgetItem* item = Row(key);
        ASSERT_TRUE(item);
        // Scrolled into view before its rectangle is taken, since the rectangle moves with the
        // scrolling and a click outside the viewport would miss the row.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // click() also works on a hidden button, which lets the look-only test reach the refusal of
    // the save itself.
    void SaveAll() { form->findChild<QPushButton*>("cmdSave")->click(); }

    std::unique_ptr<frmSettings> form;
    QTreeWidget* list = nullptr;
};

} // namespace

TEST_F(SettingsFormTest, ListsDefinitionsWithTheirDefaultsUntilSaved)
{
    Open();
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "VT_FLAG_ON");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Label VT_FLAG_ON");
    EXPECT_EQ(list->topLevelItem(0)->text(2), kCategory);
    EXPECT_EQ(Shown("VT_FLAG_ON"), "YES");
    // A YESNO setting without a default is shown as NO.
    EXPECT_EQ(Shown("VT_FLAG_BLANK"), "NO");
    // Only YESNO values are translated: the text "no" keeps its own spelling.
    EXPECT_EQ(Shown("VT_TEXT"), "no");
    EXPECT_EQ(Shown("VT_API_KEY"), "");

    Click("VT_FLAG_OFF"); // a click stores the toggled value at once
    EXPECT_EQ(Stored("VT_FLAG_OFF").toString(), "1");
    EXPECT_EQ(Shown("VT_FLAG_OFF"), "YES");

    // One input is queued for two clicks. The first takes it; the second finds none, which counts
    // as cancelling.
    msgs.inputs.push_back("Main Street 1");
    Click("VT_TEXT");
    EXPECT_EQ(Stored("VT_TEXT").toString(), "Main Street 1");
    Click("VT_TEXT"); // cancelled: nothing changes
    EXPECT_EQ(Stored("VT_TEXT").toString(), "Main Street 1");

    SaveAll();
    EXPECT_EQ(msgs.texts, QStringList{"All settings saved successfully."});
    // Never clicked, so this is the default being written. The blank flag is stored as "0" in the
    // same way.
    EXPECT_EQ(Stored("VT_FLAG_ON").toString(), "1");
    EXPECT_EQ(Stored("VT_FLAG_BLANK").toString(), "0");
    EXPECT_FALSE(Stored("VT_API_KEY").isValid()); // a secret is never written back from the list
}

TEST_F(SettingsFormTest, SecretsAreMaskedAndStoredProtected)
{
    Open();
    msgs.inputs.push_back("gw-k3y");
    Click("VT_API_KEY");
    EXPECT_EQ(Shown("VT_API_KEY"), "********");
    // Kept to compare with the stored value after SAVE.
    const QString stored = Stored("VT_API_KEY").toString();
    EXPECT_TRUE(SecretBox::IsProtected(stored));
    QString plain;
    ASSERT_TRUE(SecretBox::Unprotect(stored, &plain));
    EXPECT_EQ(plain, "gw-k3y");

    // Narrowing the search and widening it again fills the list anew; the secret must come back as
    // the mask, not as its stored text.
    form->findChild<QLineEdit*>("txtSearch")->setText("VT_API");
    form->findChild<QLineEdit*>("txtSearch")->setText(kCategory);
    EXPECT_EQ(Shown("VT_API_KEY"), "********");
    SaveAll();
    // The very same string is still there, so SAVE wrote neither the mask nor a newly protected
    // copy over it.
    EXPECT_EQ(Stored("VT_API_KEY").toString(), stored);
}

TEST_F(SettingsFormTest, SaveNamesTheSettingsThatFailed)
{
    Open();
    gConn.FailNthStatement(3); // after the edit right of the form and of the service: the first row's save
    SaveAll();
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts[0], "These settings were not saved:\nVT_FLAG_ON : Injected failure");
    EXPECT_FALSE(Stored("VT_FLAG_ON").isValid());
    // One failed row does not stop the rest: the next flag is stored all the same.
    EXPECT_EQ(Stored("VT_FLAG_OFF").toString(), "0");
}

TEST_F(SettingsFormTest, ASearchNarrowsWhatIsSaved)
{
    Open();
    // Matches VT_FLAG_ON and VT_FLAG_OFF but not VT_FLAG_BLANK, hence two rows.
    form->findChild<QLineEdit*>("txtSearch")->setText("VT_FLAG_O");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    SaveAll();
    EXPECT_EQ(Stored("VT_FLAG_ON").toString(), "1");
    EXPECT_FALSE(Stored("VT_TEXT").isValid());
}

TEST_F(SettingsFormTest, RightsDecideWhatTheFormDoes)
{
    // Signs in again at the branch from SetUp, this time with no rights at all.
    SignInTenant(gBranchID, {});
    Open();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Settings View\" (SETTINGS_VIEW). No role holds it yet."});

    // A role that may only look is told so on the screen, shown no SAVE, and a row it clicks changes
    // nothing; the save's own test still refuses.
    SignInTenant(gBranchID, {"SETTINGS_VIEW"});
    msgs.Clear();
    Open();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(form->findChild<QPushButton*>("cmdSave")->isVisible());
    ASSERT_NE(form->findChild<QLabel*>("lblLookOnly"), nullptr);
    EXPECT_EQ(form->findChild<QLabel*>("lblLookOnly")->text(),
              "Look only: Changing this needs the right \"Settings Edit\" (SETTINGS_EDIT). No role has it yet.");
    // A silent click: no message and, by the count at the end, no stored row.
    Click("VT_FLAG_OFF");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    SaveAll();
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied: This needs the right \"Settings Edit\" (SETTINGS_EDIT). "
                                       "No role holds it yet."}));
    // Counts all rows of the tenant, so it covers both the click and the refused save.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_SystemSettings WHERE TenantID = ?", {kTenant}).toInt(), 0);
}

TEST_F(SettingsFormTest, TheAdministratorEditsTheGlobalRows)
{
    SignInSuper();
    // The same key exists for tenant 0 and for a tenant; the list must show only the first, and
    // the edit must change only that one.
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (0, 'VT_GLOBAL_NAME', 'Old')");
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'VT_GLOBAL_NAME', 'Tenant')",
         {kTenant});
    // Opened by hand because Open would search for the test category. This key has no definition,
    // so it stands in as its own label, under the category GLOBAL.
    form = std::make_unique<frmSettings>();
    form->resize(1400, 1000);
    form->show();
    list = form->findChild<QTreeWidget*>("lvwSettings");
    form->findChild<QLineEdit*>("txtSearch")->setText("VT_GLOBAL");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "VT_GLOBAL_NAME");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "GLOBAL");
    msgs.inputs.push_back("New");
    Click("VT_GLOBAL_NAME");
    EXPECT_EQ(Shown("VT_GLOBAL_NAME"), "New");
    EXPECT_EQ(Stored("VT_GLOBAL_NAME", 0).toString(), "New");
    EXPECT_EQ(Stored("VT_GLOBAL_NAME", kTenant).toString(), "Tenant");
}
