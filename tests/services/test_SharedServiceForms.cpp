/*
 * Drives three settings forms through their named widgets and checks the message boxes, the lists
 * and the stored rows. Each test grants the rights it needs, opens a form in the workspace, fills
 * in controls and saves, deletes or runs through a button or the form's record commands. Rights
 * have to be granted before the form is opened, because opening is itself refused without them.
 * Many steps build on the state left by the step before, so their order matters.
 */
#include "SharedServicesFixture.h"
#include "widgets/RecordCommands.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

class ServiceFormsTest : public TenantSessionTest {
protected:
    void TearDown() override
    {
        // The form is closed while the session and database of the base fixture are still up.
        CloseWorkspaceForm();
        TenantSessionTest::TearDown();
    }
    // Looks a child up by object name and type. EXPECT is used because ASSERT cannot return from a
    // function with a result, so a wrong name records a failure and gives null.
    template <typename T> T* Control(const QString& name)
    {
        T* control = form ? form->findChild<T*>(name) : nullptr;
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    static void Click(QTreeWidget* list, const QString& firstColumn)
    {
        const auto found = list->findItems(firstColumn, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << firstColumn.toStdString();
        // setCurrentItem does not emit itemClicked, so the signal is sent by hand, after the item
        // is current for handlers that ask the list.
        list->setCurrentItem(found[0]);
        emit list->itemClicked(found[0], 0);
    }
    // Casts across from QWidget to the command interface, and gives null when the form does not
    // implement it.
    RecordCommands* Commands() { return dynamic_cast<RecordCommands*>(form); }

    QWidget* form = nullptr;
};


// The stored mode of the tenant's key, read without a box of its own; empty when there is no row.
QString StoredMode(const QString& key)
{
    auto rs = gConn.Query("SELECT Mode FROM tbl_NumberingPolicy WHERE TenantID = ? AND EntityKey = ?", {gTenantID, key});
    // A failed query gets a text of its own, so it cannot pass for a missing row, which reads as
    // empty.
    if (!rs)
        return "unreadable";
    return rs->Eof() ? QString() : rs->Text("Mode");
}

} // namespace

TEST_F(ServiceFormsTest, FormsNeedTheirViewRight)
{
    for (const char* name : {"frmNumberingSettings", "frmCustomFieldDef", "frmAlertRules"}) {
        msgs.Clear();
        EXPECT_EQ(OpenWorkspaceForm(name), nullptr) << name;
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString() << name;
    }
    // The super scope opens all three forms although no right was granted.
    gLoginScope = "SUPER";
    for (const char* name : {"frmNumberingSettings", "frmCustomFieldDef", "frmAlertRules"})
        EXPECT_NE(OpenWorkspaceForm(name), nullptr) << name;
}

TEST_F(ServiceFormsTest, NumberingSettingsStoreAModeBeforeSayingSo)
{
    // The template database has had exactly one start.
    Grant("PRODUCT_EDIT");
    Grant("SETTINGS_EDIT");
    // The rights answer from the cache, so the failures below fall on the save's own statements.
    mdlPermission::LoadActionPermissions(gRoleID);
    form = OpenWorkspaceForm("frmNumberingSettings");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    auto* list = Control<QTreeWidget>("lvSettings");
    // The list shows AUTO even for a key without a stored row: GRN_NO has none until the third
    // step below.
    ASSERT_EQ(list->topLevelItemCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(list->topLevelItem(i)->text(1), "AUTO");

    // Saving with no entity picked must only ask for one.
    Commands()->SaveRecord();
    EXPECT_EQ(msgs.texts.last(), "Pick an entity from the list first.");
    Click(list, "GRN_NO");
    EXPECT_TRUE(Control<QRadioButton>("optAuto")->isChecked());
    EXPECT_EQ(Control<QGroupBox>("fraEdit")->title(), "Change GRN_NO (GRN Number)");

    QStringList storedAtBox;
    // Runs at the moment a box is shown and reads the row then, which proves that the mode was
    // already stored when the success message appeared.
    msgs.onShow = [&storedAtBox] { storedAtBox << StoredMode("GRN_NO"); };
    const QString failed = "Save error: Injected failure";
    // The steps form a chain. Statement 1 of a save reads the row and statement 2 adds or changes
    // it. A failed add leaves no row, the next step adds MANUAL, a failed change keeps MANUAL, and
    // the last step stores AUTO.
    const struct {
        const char* what;
        const char* option;
        int failingStatement; // 0: none
        QString message;
        QString stored; // as the box shows; empty: no row
        QString listed;
    } steps[] = {
        {"reading the row fails", "optManual", 1, failed, "", "AUTO"},
        {"adding the row fails", "optManual", 2, failed, "", "AUTO"},
        {"row added", "optManual", 0, "GRN_NO set to MANUAL", "MANUAL", "MANUAL"},
        {"changing the row fails", "optAuto", 2, failed, "MANUAL", "MANUAL"},
        {"row changed", "optAuto", 0, "GRN_NO set to AUTO", "AUTO", "AUTO"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        msgs.Clear();
        storedAtBox.clear();
        Control<QRadioButton>(step.option)->setChecked(true);
        // Armed right before the click, so the count covers the save alone. The failure is spent
        // by the time the box is shown, and the query in onShow reads normally.
        if (step.failingStatement > 0)
            gConn.FailNthStatement(step.failingStatement);
        Control<QPushButton>("cmdSave")->click();
        EXPECT_EQ(msgs.texts, QStringList{step.message});
        EXPECT_EQ(msgs.requests.last().icon, step.failingStatement > 0 ? MsgIcon::Critical : MsgIcon::Information);
        EXPECT_EQ(storedAtBox, QStringList{step.stored});
        // The list follows the stored mode, not the option button: after a failed save it still
        // shows the old one.
        EXPECT_EQ(list->findItems("GRN_NO", Qt::MatchExactly)[0]->text(1), step.listed);
    }
    // The callback holds a reference to a local list and must be gone before the test body ends.
    msgs.onShow = {};
}

TEST_F(ServiceFormsTest, CustomFieldDefinitionsAreEditedPerFormKey)
{
    Grant("CUSTOMFIELD_MANAGE");
    form = OpenWorkspaceForm("frmCustomFieldDef");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Control<QComboBox>("cmbForm")->currentText(), "PARTY");
    EXPECT_EQ(Control<QComboBox>("cmbFieldType")->currentText(), "TEXT");
    EXPECT_EQ(Control<QLineEdit>("txtSortOrder")->text(), "0");

    Commands()->DeleteRecord();
    EXPECT_EQ(msgs.texts.last(), "Select a field");

    Control<QComboBox>("cmbForm")->setCurrentText("PRODUCT");
    Control<QLineEdit>("txtFieldKey")->setText("tier");
    Control<QLineEdit>("txtFieldLabel")->setText("Tier");
    Control<QComboBox>("cmbFieldType")->setCurrentText("COMBO");
    Control<QLineEdit>("txtComboOptions")->setText("A|B");
    const struct {
        const char* order;
        const char* message;
    } orders[] = {{"40000", "Order must be a number from 0 to 32767."}, {"2.5", "Custom Field Added Successfully"}};
    for (const auto& o : orders) {
        // Only the order is typed again, so the second save also shows that a refusal leaves the
        // other entries in place.
        Control<QLineEdit>("txtSortOrder")->setText(o.order);
        Commands()->SaveRecord();
        EXPECT_EQ(msgs.texts.last(), o.message);
    }
    EXPECT_EQ(Scalar("SELECT SortOrder FROM tbl_CustomField WHERE FormName = 'PRODUCT' AND FieldKey = 'TIER'").toInt(),
              2);
    EXPECT_TRUE(Control<QLineEdit>("txtFieldKey")->text().isEmpty());

    auto* list = Control<QTreeWidget>("lvwFields");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    Click(list, list->topLevelItem(0)->text(0));
    // The key was typed as "tier" and comes back in upper case.
    EXPECT_EQ(Control<QLineEdit>("txtFieldKey")->text(), "TIER");
    EXPECT_EQ(Control<QLineEdit>("txtComboOptions")->text(), "A|B");
    // Options belong to COMBO fields, so switching the type to DATE empties them.
    Control<QComboBox>("cmbFieldType")->setCurrentText("DATE");
    EXPECT_TRUE(Control<QLineEdit>("txtComboOptions")->text().isEmpty());

    // The answer has to be queued before the delete asks. After No the field stays in the list,
    // but the entry boxes are cleared.
    msgs.answers.push_back(MsgResult::No);
    Commands()->DeleteRecord();
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_TRUE(Control<QLineEdit>("txtFieldKey")->text().isEmpty());
}

TEST_F(ServiceFormsTest, AlertRulesAreSavedPickedAndRun)
{
    // Rules already in the database would spoil the count of one below and take part in the final
    // run.
    Exec("DELETE FROM tbl_AlertRule");
    Grant("SETTINGS_VIEW");
    Grant("SETTINGS_EDIT");
    form = OpenWorkspaceForm("frmAlertRules");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Control<QLineEdit>("txtThreshold")->text(), "3");

    Control<QComboBox>("cmbAlertType")->setCurrentText("BOOKING_REMINDER");
    Control<QLineEdit>("txtAlertName")->setText("REMIND");
    Control<QLineEdit>("txtThreshold")->setText("3.5");
    Control<QCheckBox>("chkNotifyStaff")->setChecked(true);
    Control<QPushButton>("cmdSave")->click();
    EXPECT_EQ(msgs.texts.last(), "Alert Rule Saved");
    EXPECT_EQ(Scalar("SELECT ThresholdValue FROM tbl_AlertRule WHERE AlertType = 'BOOKING_REMINDER'").toInt(), 4);
    // A successful save resets the entry controls, so the tick is gone.
    EXPECT_FALSE(Control<QCheckBox>("chkNotifyStaff")->isChecked());

    auto* rules = Control<QTreeWidget>("lvwRules");
    ASSERT_EQ(rules->topLevelItemCount(), 1);
    Click(rules, rules->topLevelItem(0)->text(0));
    EXPECT_EQ(Control<QComboBox>("cmbAlertType")->currentText(), "BOOKING_REMINDER");
    EXPECT_EQ(Control<QLineEdit>("txtThreshold")->text(), "4");
    // With a rule picked, only its type is run. BOOKING_REMINDER can be saved as a rule, but the
    // run reports it as unknown.
    Control<QPushButton>("cmdRunNow")->click();
    EXPECT_EQ(msgs.texts.last(), "Unknown alert type: BOOKING_REMINDER");

    // Clears the pick, so the same button now checks all alerts, and the stored BOOKING_REMINDER
    // rule does not change the closing message.
    Commands()->NewRecord();
    Control<QPushButton>("cmdRunNow")->click();
    EXPECT_EQ(msgs.texts.last(), "All alerts checked.");
}
