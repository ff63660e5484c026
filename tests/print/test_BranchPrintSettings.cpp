/*
 * Exercises print overrides at two levels: the functions that save, load and reset a row, and the
 * settings screen that works on the same table. The fixture plants another tenant's row so that
 * leaks across tenants show up, and its helpers turn a stored override into one short text for
 * comparison. Tests grant PRINT_SETTINGS_MANAGE part way through when they also check the refusal
 * without it. Within a test the steps build on rows left by earlier steps, so their order matters.
 */
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlBranchPrintSettings.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using mdlBranchPrintSettings::OverrideInput;

namespace {

class BranchPrintSettingsTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        other = AddTenant("OTHER");
        // Another tenant's tenant-wide row, stored with branch 0: never this tenant's.
        Exec("INSERT INTO tbl_PrintTemplateOverride (TenantID, BranchID, DocType, PrintSize, PrinterName, Copies, AutoPrint) "
             "VALUES (?, 0, 'RECEIPT', 'A3', 'THEIRS', 9, 1)",
             {other});
    }
    static bool Save(const OverrideInput& input, QString* message = nullptr)
    {
        // Takes the message when the caller did not ask for it, so SaveOverride is handed a valid
        // pointer either way.
        QString ignored;
        return mdlBranchPrintSettings::SaveOverride(input, message ? message : &ignored);
    }
    // "size|printer|copies|auto" of the row found, or "-".
    static QString Loaded(int branchId, const char* docType)
    {
        mdlBranchPrintSettings::Override v;
        bool found = false;
        QString error;
        // A failed read is reported here as a test failure, which keeps it apart from the plain
        // "not found" that returns "-".
        EXPECT_TRUE(mdlBranchPrintSettings::LoadOverride(branchId, docType, &v, &found, &error)) << error.toStdString();
        return found ? QStringLiteral("%1|%2|%3|%4").arg(v.printSize, v.printerName).arg(v.copies).arg(v.autoPrint)
                     : QStringLiteral("-");
    }
    // Counts the signed-in tenant's rows, so the row planted in SetUp for `other` is not included.
    int Rows() const { return Count("SELECT COUNT(*) FROM tbl_PrintTemplateOverride WHERE TenantID = ?", {tenant}); }

    int other = 0;
};

} // namespace

TEST_F(BranchPrintSettingsTest, OneRowPerBranchAndTypeAndNoOtherBranchRowIsShown)
{
    Grant({"PRINT_SETTINGS_MANAGE"});
    const int second = AddBranch("SECOND");
    QString message;
    // Branch 0 in the input means the tenant-wide default, and the count below shows it is stored
    // as a NULL BranchID.
    ASSERT_TRUE(Save({.branchId = 0, .docType = "RECEIPT", .printSize = "A5", .copiesText = "2"}, &message));
    EXPECT_EQ(message, "Print settings saved.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PrintTemplateOverride WHERE TenantID = ? AND BranchID IS NULL", {tenant}), 1);
    ASSERT_TRUE(Save({.branchId = branch, .docType = "RECEIPT", .printSize = "80MM", .printerName = "Thermal",
                      .copiesText = "1", .autoPrint = true}));
    // Same branch and type but another paper size: the size is not part of what identifies a row,
    // so this replaces the 80MM settings and the total stays at two.
    ASSERT_TRUE(Save({.branchId = branch, .docType = "RECEIPT", .printSize = "57MM", .printerName = "Thermal",
                      .copiesText = "3", .autoPrint = true}));
    EXPECT_EQ(Rows(), 2) << "the second save updates";

    EXPECT_EQ(Loaded(branch, "RECEIPT"), "57MM|Thermal|3|1");
    EXPECT_EQ(Loaded(0, "RECEIPT"), "A5||2|0");
    // The second branch has no row of its own. LoadOverride reports that and does not fall back to
    // the tenant-wide A5 row.
    EXPECT_EQ(Loaded(second, "RECEIPT"), "-") << "neither the tenant-wide row nor another branch's";
    EXPECT_EQ(Loaded(0, "TICKET"), "-") << "nor another tenant's tenant-wide row";

    ASSERT_TRUE(mdlBranchPrintSettings::ResetOverride(branch, "RECEIPT", &message));
    EXPECT_EQ(message, "Override removed.");
    // Resetting a branch that has no override still succeeds with the same message, and the
    // tenant-wide row stays.
    ASSERT_TRUE(mdlBranchPrintSettings::ResetOverride(second, "RECEIPT", &message));
    EXPECT_EQ(message, "Override removed.");
    EXPECT_EQ(Loaded(0, "RECEIPT"), "A5||2|0");
    ASSERT_TRUE(mdlBranchPrintSettings::ResetOverride(0, "RECEIPT", &message));
    EXPECT_EQ(Rows(), 0);
    // The other tenant's row is stored under branch 0, the very value passed to the reset above,
    // and must survive it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PrintTemplateOverride WHERE TenantID = ? AND PrinterName = 'THEIRS'", {other}), 1);
}

TEST_F(BranchPrintSettingsTest, CopiesKeyAndBranchChecks)
{
    const int theirBranch = AddBranch("THEIR BRANCH", true, other);
    QString message;
    // Both calls run before Grant, so they show that saving and resetting each check the
    // permission themselves.
    EXPECT_FALSE(Save({.docType = "RECEIPT", .copiesText = "1"}, &message));
    EXPECT_EQ(message, "Access Denied");
    EXPECT_FALSE(mdlBranchPrintSettings::ResetOverride(0, "RECEIPT", &message));
    EXPECT_EQ(message, "Access Denied");
    Grant({"PRINT_SETTINGS_MANAGE"});

    // Text without a leading number, and numbers below 1, are stored as 1. Halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4, and "7 copies" keeps its leading 7. The cases
    // share one row: 40000 is refused, so the 7 from the case before it must still be there, and
    // the order of the last two matters.
    const struct {
        const char* copies;
        const char* message;
        int stored;
    } cases[] = {{"0", "Print settings saved.", 1},   {"-2", "Print settings saved.", 1},
                 {"abc", "Print settings saved.", 1}, {"", "Print settings saved.", 1},
                 {"2.5", "Print settings saved.", 2}, {"3.5", "Print settings saved.", 4},
                 {"7 copies", "Print settings saved.", 7},
                 {"40000", "Save error: Copies must be at most 32767", 7}};
    for (const auto& c : cases) {
        // The expected result is read off the expected message: one starting with "Print" means
        // the save went through.
        EXPECT_EQ(Save({.branchId = branch, .docType = "TICKET", .printSize = "A4", .copiesText = c.copies}, &message),
                  QString(c.message).startsWith("Print")) << c.copies;
        EXPECT_EQ(message, c.message) << c.copies;
        EXPECT_EQ(Loaded(branch, "TICKET").section(u'|', 2, 2).toInt(), c.stored) << c.copies;
    }
    EXPECT_FALSE(Save({.branchId = branch, .docType = "", .copiesText = "1"}, &message));
    EXPECT_EQ(message, "Select a document type");
    EXPECT_FALSE(Save({.branchId = branch, .docType = "TICKET", .printerName = QString(201, u'P'), .copiesText = "1"},
                      &message));
    EXPECT_EQ(message, "Save error: The printer or paper size name is too long");
    // A branch of another tenant is answered as not found, the same as if it did not exist.
    EXPECT_FALSE(Save({.branchId = theirBranch, .docType = "TICKET", .copiesText = "1"}, &message));
    EXPECT_EQ(message, "Save error: The branch was not found");
    // Seven successful saves and the refused ones leave a single TICKET row.
    EXPECT_EQ(Rows(), 1);
}

TEST_F(BranchPrintSettingsTest, TheScreenOpensFromItsMenuRowAndEditsOverrides)
{
    Exec("UPDATE tbl_Branch SET IsActive = NULL WHERE BranchID = ?", {branch}); // empty counts as active
    // An inactive branch that still has an override: it appears in the list but not in the branch
    // box.
    const int closed = AddBranch("CLOSED", false);
    AddBranch("THEIR BRANCH", true, other);
    Exec("INSERT INTO tbl_PrintTemplateOverride (TenantID, BranchID, DocType, PrintSize, PrinterName, Copies, AutoPrint) "
         "VALUES (?, ?, 'TICKET', 'A5', 'Gone Printer', 4, 1)",
         {tenant, closed});

    EXPECT_EQ(OpenMenuRow("PRINT_SETTINGS"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    // The refusal must be cleared here, or the later check that opening the screen shows no
    // message would fail.
    msgs.Clear();
    Grant({"PRINT_SETTINGS_MANAGE"});
    listName = "lvwOverrides";
    ASSERT_TRUE(OpenMenuRow("PRINT_SETTINGS"));
    EXPECT_EQ(form->objectName(), "frmPrintSettings");
    EXPECT_EQ(form->windowTitle(), " Print Settings");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), " Print Settings");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);

    auto* branches = Control<QComboBox>("cmbBranch");
    // Two entries are the tenant default and the main branch. The closed branch and the other
    // tenant's branch are left out, while the main branch stays although its IsActive is NULL.
    ASSERT_EQ(branches->count(), 2);
    EXPECT_EQ(branches->itemText(0), "<All Branches - Tenant Default>");
    EXPECT_EQ(branches->itemText(1), "MAIN BRANCH");
    EXPECT_EQ(Control<QComboBox>("cmbPrinter")->itemText(0), "<System Default Printer>");
    EXPECT_EQ(Control<QComboBox>("cmbDocType")->currentText(), "TICKET");
    EXPECT_EQ(ColumnTexts(0), QStringList{"CLOSED"});
    EXPECT_EQ(ColumnTexts(3), QStringList{"Gone Printer"});

    // The closed branch's row cannot be shown in the form: nothing else is shown in its place.
    Control<QLineEdit>("txtCopies")->setText("5");
    // The stored row has 4 copies and the box was set to 5, so a 5 afterwards proves that the
    // double click loaded nothing.
    emit List()->itemDoubleClicked(Row("CLOSED", 0), 0);
    EXPECT_EQ(Control<QLineEdit>("txtCopies")->text(), "5");

    Choose("cmbPrintSize", "80MM");
    Control<QLineEdit>("txtCopies")->setText("2");
    Control<QRadioButton>("optAutoPrint")->setChecked(true);
    // The branch box has not been touched, so it still stands on the first entry and this saves
    // the tenant-wide row, listed as "<All>".
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Print settings saved."});
    EXPECT_EQ(ColumnTexts(0), (QStringList{"<All>", "CLOSED"}));
    EXPECT_EQ(ColumnTexts(3), (QStringList{"<Default>", "Gone Printer"}));
    EXPECT_EQ(ColumnTexts(5), (QStringList{"Auto-Print", "Auto-Print"}));

    Choose("cmbBranch", "MAIN BRANCH");
    Click("cmdLoadSettings");
    // The main branch has no override, so the form shows A4, one copy and preview. The 80MM and 2
    // copies just saved for the whole tenant are not shown as if they were the branch's own.
    EXPECT_EQ(Control<QComboBox>("cmbPrintSize")->currentText(), "A4");
    EXPECT_EQ(Control<QLineEdit>("txtCopies")->text(), "1");
    EXPECT_TRUE(Control<QRadioButton>("optPreview")->isChecked());

    // Double-clicking a listed row moves the branch box back to that row's branch as well as
    // filling in its values.
    emit List()->itemDoubleClicked(Row("<All>", 0), 0);
    EXPECT_EQ(branches->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cmbPrintSize")->currentText(), "80MM");
    EXPECT_EQ(Control<QLineEdit>("txtCopies")->text(), "2");
    EXPECT_TRUE(Control<QRadioButton>("optAutoPrint")->isChecked());

    msgs.Clear();
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    msgs.answers = {MsgResult::Yes};
    Click("cmdReset");
    // The question comes first and the outcome second. value() gives an empty string for a missing
    // entry, so an absent message fails the comparison without reading past the end of the list.
    EXPECT_EQ(msgs.texts.value(0), "Remove print override for TICKET in this branch?\r\n\r\n"
                                   "Print will fall back to tenant default or system default.");
    EXPECT_EQ(msgs.texts.value(1), "Override removed.");
    EXPECT_EQ(ColumnTexts(0), QStringList{"CLOSED"});
}
