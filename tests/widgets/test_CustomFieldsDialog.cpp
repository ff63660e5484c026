/*
 * Checks the dialog that edits a record's custom fields, from the field definitions in the
 * database to the stored values. A test defines fields, loads the dialog for a form name and
 * record id, works the controls by name and clicks save. Control names carry the row number, which
 * follows the sort order of the fields, so the order given to Define decides which control a test
 * must use. What was saved is read back through the service functions or a second dialog.
 */
#include "SharedServicesFixture.h"
#include "services/mdlCustomField.h"
#include "widgets/CustomFieldsDialog.h"
#include "widgets/Twips.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mdlCustomField;

namespace {

constexpr int kDialogParty = 42;

class CustomFieldDialogTest : public TenantSessionTest {
protected:
    // Defines an active, optional field for the PARTY form and returns its id. The label is the
    // key in small letters, so F0 is shown as f0.
    int Define(const QString& key, const QString& type, int order = 0, const QString& options = {})
    {
        return Insert("INSERT INTO tbl_CustomField (TenantID, ModuleKey, FormName, FieldKey, FieldLabel, FieldType, "
                      "ComboOptions, IsRequired, IsActive, SortOrder) VALUES (?, '', 'PARTY', ?, ?, ?, ?, 0, 1, ?)",
                      {kTenant, key, key.toLower(), type, options, order}, "FieldID");
    }
    // A value written as the record's editor writes it.
    static void Store(int fieldId, const QString& form, int recordId, const QString& value)
    {
        // Gives the current role the right to edit parties before the value is saved. The row
        // stays, so a dialog save later in the same test has the right as well.
        Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, 'PARTY_EDIT', 1)",
             {gTenantID, gRoleID});
        QString message;
        EXPECT_TRUE(SaveCustomFieldValues(form, recordId, {{fieldId, value}}, &message)) << message.toStdString();
    }
    // Counts stored rows, so that a removed value can be told apart from one stored as empty text.
    static int ValueRows(int fieldId)
    {
        return Scalar("SELECT COUNT(*) FROM tbl_CustomFieldValue WHERE FieldID = ?", {fieldId}).toInt();
    }
    template <typename T> static T* Control(QWidget* form, const QString& name)
    {
        T* control = form->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
};

} // namespace

// The dialog writes each type's value and clears what was emptied; a list value that
// is no longer an option stays.
TEST_F(CustomFieldDialogTest, DialogSavesEachTypeAndClearsEmptiedValues)
{
    // The orders 1 to 7 become the numbers in the control names: NICK is txtCF_1, VIP is chkCF_3
    // and TIER is cmbCF_5.
    const int text = Define("NICK", "TEXT", 1), number = Define("KIDS", "NUMBER", 2), yesno = Define("VIP", "YESNO", 3),
              date = Define("DOB", "DATE", 4), combo = Define("TIER", "COMBO", 5, " RETAIL | WHOLESALE|VIP"),
              memo = Define("NOTE", "MULTILINE", 6), stale = Define("OLD", "COMBO", 7, "A|B");
    // GONE is not among the options A and B, as if the list had been changed after the value was
    // stored.
    Store(stale, "PARTY", kDialogParty, "GONE");

    {
        CustomFieldsDialog dialog;
        ASSERT_TRUE(dialog.LoadForForm("PARTY", kDialogParty));
        Control<QLineEdit>(&dialog, "txtCF_1")->setText(" Bob ");
        Control<QLineEdit>(&dialog, "txtCF_2")->setText("3");
        Control<QCheckBox>(&dialog, "chkCF_3")->setChecked(true);
        Control<QLineEdit>(&dialog, "txtCF_4")->setText("2001-05-17");
        auto* tiers = Control<QComboBox>(&dialog, "cmbCF_5");
        // Three options and a blank entry at index 0, which the second dialog uses to clear the
        // value.
        EXPECT_EQ(tiers->count(), 4);
        tiers->setCurrentText("WHOLESALE");
        Control<QLineEdit>(&dialog, "txtCF_6")->setText("long note");
        // The old value matches no option, so nothing is selected. Saving must not take that for a
        // cleared field.
        EXPECT_EQ(Control<QComboBox>(&dialog, "cmbCF_7")->currentIndex(), -1);
        Control<QPushButton>(&dialog, "cmdSave")->click();
    }
    // The text is stored trimmed and a ticked box as "1". GONE has survived the save.
    const struct {
        int id;
        const char* value;
    } saved[] = {{text, "Bob"},        {number, "3"},       {yesno, "1"},   {date, "2001-05-17"},
                 {combo, "WHOLESALE"}, {memo, "long note"}, {stale, "GONE"}};
    for (const auto& s : saved)
        EXPECT_EQ(GetCustomFieldValue(s.id, "PARTY", kDialogParty), s.value) << s.value;
    EXPECT_TRUE(msgs.Contains("Custom fields saved.")) << msgs.texts.join("/").toStdString();

    {
        // A new dialog has to read its values from the database, which proves that they were
        // stored.
        CustomFieldsDialog dialog;
        ASSERT_TRUE(dialog.LoadForForm("PARTY", kDialogParty));
        EXPECT_EQ(Control<QLineEdit>(&dialog, "txtCF_1")->text(), "Bob");
        Control<QLineEdit>(&dialog, "txtCF_1")->clear();
        Control<QCheckBox>(&dialog, "chkCF_3")->setChecked(false);
        Control<QComboBox>(&dialog, "cmbCF_5")->setCurrentIndex(0);
        Control<QPushButton>(&dialog, "cmdSave")->click();
    }
    // An emptied text or list removes its row, but an unticked box is a value of its own and is
    // stored as "0".
    EXPECT_EQ(ValueRows(text), 0);
    EXPECT_EQ(GetCustomFieldValue(yesno, "PARTY", kDialogParty), "0");
    EXPECT_EQ(ValueRows(combo), 0);
    EXPECT_EQ(GetCustomFieldValue(number, "PARTY", kDialogParty), "3");
}

TEST_F(CustomFieldDialogTest, DialogShowsTenRowsAndFitsItsButtons)
{
    // Each row takes 660 twips: from 1 row to 10 the buttons move by 9 x 660 = 5,940, from 1,920
    // to 7,860. Twelve fields still show only ten rows.
    const struct {
        int fields;
        int rowsShown;
        int buttonTop; // twips
    } cases[] = {{1, 1, 1920}, {12, 10, 7860}};
    for (const auto& c : cases) {
        Exec("DELETE FROM tbl_CustomField");
        for (int i = 0; i < c.fields; ++i)
            Define(QStringLiteral("F%1").arg(i), "TEXT", i);
        // A required field is marked with a star after its label.
        Exec("UPDATE tbl_CustomField SET IsRequired = 1 WHERE FieldKey = 'F0'");
        CustomFieldsDialog dialog;
        // Record id 0 stands for a record not saved yet. The dialog loads, but the save is refused
        // because there is no id to store values under.
        ASSERT_TRUE(dialog.LoadForForm("PARTY", 0));
        int shown = 0;
        // The dialog is never shown, so isVisible would be false for every row; isVisibleTo tells
        // whether a row would appear with it.
        for (int i = 1; i <= CustomFieldsDialog::kRows; ++i)
            shown += Control<QLineEdit>(&dialog, QStringLiteral("txtCF_%1").arg(i))->isVisibleTo(&dialog) ? 1 : 0;
        EXPECT_EQ(shown, c.rowsShown);
        EXPECT_EQ(Control<QLabel>(&dialog, "lblFieldName_1")->text(), "f0 *");
        EXPECT_EQ(Control<QPushButton>(&dialog, "cmdSave")->y(), Twips::ToPx(c.buttonTop));
        EXPECT_EQ(dialog.height(), Twips::ToPx(c.buttonTop + 975));
        Control<QPushButton>(&dialog, "cmdSave")->click();
        EXPECT_TRUE(msgs.Contains("Record must be saved first before adding custom field values."));
    }

    Exec("DELETE FROM tbl_CustomField");
    CustomFieldsDialog dialog;
    // With no fields defined the load returns false and tells the user where to add them, so the
    // caller should not show the dialog.
    EXPECT_FALSE(dialog.LoadForForm("PRODUCT", 1));
    EXPECT_TRUE(msgs.Contains("No custom fields defined for PRODUCT\nGo to System -> Custom Fields to add fields."));
}
