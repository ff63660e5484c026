/*
 * Checks how print templates are validated, saved, made default and deleted, first through the
 * mdlPrintTemplate functions and then through the screen that lists them. Rows are planted with
 * plain SQL, the function under test runs, and the table and the audit log are read back, so a
 * check sees what was stored and not just what was reported. A recurring rule is that a default
 * belongs to one tenant, document type and paper size: making a row the default clears its rivals
 * in that group and leaves other groups alone. Rights are granted before the calls that need them,
 * because a missing right ends in a refusal.
 */
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintTemplate.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using mdlPrintTemplate::TemplateInput;

namespace {

class PrintTemplateTest : public AdminFormTest {
protected:
    // Plants a row by direct SQL, past the checks and the audit rows of SaveTemplate, so a test
    // can start from states such as a missing type: a null docType is stored as NULL. A tenantId
    // of 0 means the test's own tenant, and the row is active.
    int AddTemplate(const QString& name, const QVariant& docType, const QVariant& size, int isDefault, int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, IsActive) "
                      "VALUES (?, ?, ?, ?, ?, 1)",
                      {tenantId ? tenantId : tenant, name, docType, size, isDefault}, "TemplateID");
    }
    // Joins the nine columns with bars in the order of the SELECT, so section(u'|', 7, 7) is
    // IsDefault and field 8 is IsActive; reordering the columns breaks the checks that pick a
    // field. The query is not bound to a tenant, which lets a test read another tenant's row too.
    static QString Stored(int id)
    {
        auto rs = gConn.Query(QStringLiteral("SELECT TemplateName, DocType, PrintSize, PaperWidth, PaperHeight, "
                                             "PrinterName, Copies, IsDefault, IsActive FROM tbl_PrintTemplate "
                                             "WHERE TemplateID = ?"),
                              {id});
        if (!rs || rs->Eof())
            return QStringLiteral("(none)");
        QStringList cells;
        for (int i = 0; i < rs->FieldCount(); ++i)
            cells << rs->Value(i).toString();
        return cells.join(u'|');
    }
    // Counts inactive rows as well: a row can be the default of its group without being active.
    int Defaults(const char* docType, const char* size) const
    {
        return Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ? AND DocType = ? AND PrintSize = ? "
                     "AND IsDefault = 1",
                     {tenant, QString::fromLatin1(docType), QString::fromLatin1(size)});
    }
    int Audits(const char* action) const
    {
        return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_PrintTemplate' AND Action = ?",
                     {tenant, QString::fromLatin1(action)});
    }
    int Templates() const { return Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant}); }
};

} // namespace

TEST_F(PrintTemplateTest, CopiesAndPaperFollowWhatIsTyped)
{
    // The leading number of the text counts, so "7 more" gives 7, and text without one gives 1.
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The limit is 32767;
    // anything above it yields nullopt, which SaveTemplate turns into an error instead of cutting
    // the value down.
    const struct {
        const char* text;
        std::optional<int> copies;
    } cases[] = {{"", 1},      {"0", 1},     {".", 1},         {"abc", 1},        {"2.5", 2},
                 {"3.5", 4},   {"7 more", 7}, {"32767", 32767}, {"32768", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(mdlPrintTemplate::CopiesFromText(c.text), c.copies) << c.text;

    // The size is looked up without regard to case, as the two spellings of the 80 mm roll show.
    EXPECT_EQ(mdlPrintTemplate::PaperOf("80mm").width, 4536);
    EXPECT_EQ(mdlPrintTemplate::PaperOf("80MM").height, 99999);
    EXPECT_EQ(mdlPrintTemplate::PaperOf("A3").height, 23814);
    EXPECT_EQ(mdlPrintTemplate::PaperOf("").width, 11906);
    EXPECT_EQ(mdlPrintTemplate::PaperInfo("57mm"), "57mm Thermal Roll | Label");
    EXPECT_EQ(mdlPrintTemplate::PaperInfo("A6"), "");

    const QStringList printers{"Office Laser", "Thermal"};
    // The prompt numbers printers from 1, so answer "2" picks index 1, Thermal. Blanks around the
    // number are ignored, and an answer outside 1 to 2 or one that is no number gives an empty
    // name.
    EXPECT_EQ(mdlPrintTemplate::PrinterPrompt(printers), "Select printer number:\n\n1. Office Laser\n2. Thermal");
    for (const auto& [answer, printer] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2", "Thermal"}, {" 1", "Office Laser"}, {"0", ""}, {"3", ""}, {"x", ""}, {"", ""}})
        EXPECT_EQ(mdlPrintTemplate::PrinterByAnswer(printers, answer), printer) << answer;
}

TEST_F(PrintTemplateTest, BadInputIsRefusedAndNothingIsWritten)
{
    // With the right granted, a refusal below can come from the input alone.
    Grant({"PRINTTEMPLATE_MANAGE"});
    // Taken before KEPT is planted, which is why the final count is before + 1.
    const int before = Templates();
    // The last two cases lie one past their limits: 32768 copies against 32767, and a name of 201
    // characters against 200.
    const struct {
        TemplateInput input;
        const char* message;
    } cases[] = {
        {{.name = "   ", .docType = "RECEIPT", .printSize = "A4", .copiesText = "1"}, "Enter template name"},
        {{.name = "X", .docType = "", .printSize = "A4", .copiesText = "1"}, "Select doc type"},
        {{.name = "X", .docType = "RECEIPT", .printSize = "A4", .copiesText = "32768", .isDefault = true},
         "SaveRecord Error: Copies must be at most 32767"},
        {{.name = QString(201, u'N'), .docType = "RECEIPT", .printSize = "A4", .copiesText = "1"},
         "SaveRecord Error: Name and printer hold at most 200 characters"},
    };
    // Holds the default of RECEIPT / A4, the very group the 32768 case asks to take over, so a
    // save that cleared the old default before refusing the copies would show here.
    const int kept = AddTemplate("KEPT", "RECEIPT", "A4", 1);
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(mdlPrintTemplate::SaveTemplate(c.input, &message)) << c.message;
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(Templates(), before + 1);
    EXPECT_EQ(Stored(kept).section(u'|', 7, 7), "1") << "the default stays";
    // KEPT came in by SQL and left no audit row, so a count above 0 could come only from a refused
    // save.
    EXPECT_EQ(Audits("INSERT") + Audits("UPDATE"), 0);
}

TEST_F(PrintTemplateTest, ADefaultSaveClearsTheOthersOfItsTypeAndSizeWithItsAuditRow)
{
    Grant({"PRINTTEMPLATE_MANAGE"});
    const int other = AddTenant("OTHER");
    // One rival in the group that will be taken over, then one that differs by size and one that
    // differs by tenant.
    const int a4 = AddTemplate("OLD A4", "RECEIPT", "A4", 1);
    const int roll = AddTemplate("ROLL", "RECEIPT", "80MM", 1);
    const int theirs = AddTemplate("THEIRS", "RECEIPT", "A4", 1, other);

    QString message;
    // Without a templateId the save inserts. The name and printer are trimmed, type and size are
    // stored in upper case, 2.5 copies round to 2, and a template is active unless told otherwise.
    ASSERT_TRUE(mdlPrintTemplate::SaveTemplate({.name = "  New Receipt ", .docType = "receipt", .printSize = "a5",
                                                .printerName = " Laser ", .copiesText = "2.5", .isDefault = true},
                                               &message));
    EXPECT_EQ(message, "Template Saved");
    // The highest id is taken as the row just inserted, so no other template may be added between
    // the save and this read.
    const int added = ExecScalar("SELECT MAX(TemplateID) FROM tbl_PrintTemplate").toInt();
    EXPECT_EQ(Stored(added), "New Receipt|RECEIPT|A5|8391|11906|Laser|2|1|1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'INSERT' AND OldRefID = 0 "
                    "AND NewRefID = ? AND Description = 'Print template added: New Receipt | RECEIPT | A5'",
                    {tenant, added}),
              1);

    // With a templateId the same call updates. The row moves from A5 to A4, so its paper measures
    // change with it and the default it clears is that of the new group, OLD A4. It becomes the
    // default even though it is saved inactive.
    ASSERT_TRUE(mdlPrintTemplate::SaveTemplate({.templateId = added, .name = "MOVED", .docType = "RECEIPT",
                                                .printSize = "A4", .copiesText = "", .isDefault = true, .isActive = false},
                                               &message));
    EXPECT_EQ(message, "Template Updated");
    EXPECT_EQ(Stored(added), "MOVED|RECEIPT|A4|11906|16838||1|1|0");
    EXPECT_EQ(Stored(a4).section(u'|', 7, 7), "0");
    EXPECT_EQ(Stored(roll).section(u'|', 7, 7), "1") << "another size keeps its default";
    EXPECT_EQ(Stored(theirs).section(u'|', 7, 7), "1") << "another tenant keeps its default";
    // An update logs the same id as old and new reference, while the insert above logged 0 as the
    // old one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'UPDATE' AND OldRefID = ? "
                    "AND NewRefID = ? AND Description = 'Print template updated: MOVED'",
                    {tenant, added, added}),
              1);

    // Another tenant's id is no row of this tenant: nothing changes, the cleared defaults included.
    EXPECT_FALSE(mdlPrintTemplate::SaveTemplate(
        {.templateId = theirs, .name = "HIJACK", .docType = "RECEIPT", .printSize = "A4", .copiesText = "1", .isDefault = true},
        &message));
    EXPECT_EQ(message, "SaveRecord Error: The template no longer exists");
    EXPECT_EQ(Stored(theirs), "THEIRS|RECEIPT|A4|11906|16838||1|1|1");
    EXPECT_EQ(Stored(added).section(u'|', 7, 7), "1");
}

// Clearing the old default and writing the new one must succeed or fail together, wherever the
// save breaks off.
TEST_F(PrintTemplateTest, AFailingSaveLeavesTheOldDefault)
{
    Grant({"PRINTTEMPLATE_MANAGE"});
    const int old = AddTemplate("OLD", "PAYMENT", "A4", 1);
    const int edited = AddTemplate("EDITED", "PAYMENT", "A4", 0);
    bool saved = false;
    // Each round lets the failure strike one statement later, until the save needs fewer than n
    // statements and goes through. The bound of 10 keeps the loop from running on if it never
    // does.
    for (int n = 1; n < 10 && !saved; ++n) {
        SCOPED_TRACE(n);
        QString message;
        gConn.FailNthStatement(n);
        saved = mdlPrintTemplate::SaveTemplate(
            {.templateId = edited, .name = "EDITED", .docType = "PAYMENT", .printSize = "A4", .copiesText = "1", .isDefault = true},
            &message);
        // Switched off before the checks, since Stored runs a query on the same connection and
        // must not be the one that fails.
        gConn.FailNthStatement(0);
        if (!saved) {
            EXPECT_TRUE(message.startsWith("SaveRecord Error: ")) << message.toStdString();
            EXPECT_EQ(Stored(old).section(u'|', 7, 7), "1");
            EXPECT_EQ(Stored(edited).section(u'|', 7, 7), "0");
        }
    }
    // Tells a loop that ended in a successful save from one that ran out of rounds.
    ASSERT_TRUE(saved);
    EXPECT_EQ(Defaults("PAYMENT", "A4"), 1);
    EXPECT_EQ(Stored(edited).section(u'|', 7, 7), "1");
}

TEST_F(PrintTemplateTest, SetAsDefaultAndDeleteWorkOnTheStoredRowOfTheTenant)
{
    Grant({"PRINTTEMPLATE_MANAGE"});
    const int other = AddTenant("OTHER");
    const int first = AddTemplate("FIRST", "TICKET", "A4", 1);
    const int second = AddTemplate("SECOND", "TICKET", "A4", 0);
    const int a5 = AddTemplate("A5", "TICKET", "A5", 1);
    // One row has a NULL type and the next an empty one; both must count as the same group when a
    // default is set.
    const int blank = AddTemplate("NO TYPE", QVariant(), "A4", 0);
    const int blankDefault = AddTemplate("NO TYPE OLD", "", "A4", 1);
    const int theirs = AddTemplate("THEIRS", "TICKET", "A4", 0, other);

    QString message;
    // Only the id is passed: type and size come from the stored row, and the message repeats them.
    ASSERT_TRUE(mdlPrintTemplate::SetAsDefault(second, &message));
    EXPECT_EQ(message, "Set as default for TICKET / A4");
    EXPECT_EQ(Stored(second).section(u'|', 7, 7), "1");
    EXPECT_EQ(Stored(first).section(u'|', 7, 7), "0");
    EXPECT_EQ(Stored(a5).section(u'|', 7, 7), "1");

    ASSERT_TRUE(mdlPrintTemplate::SetAsDefault(blank, &message));
    // The type is empty, which leaves two spaces before the slash.
    EXPECT_EQ(message, "Set as default for  / A4");
    EXPECT_EQ(Stored(blankDefault).section(u'|', 7, 7), "0") << "an empty type shares its default with a missing one";
    EXPECT_EQ(Stored(second).section(u'|', 7, 7), "1");

    EXPECT_FALSE(mdlPrintTemplate::SetAsDefault(theirs, &message));
    EXPECT_EQ(Stored(theirs).section(u'|', 7, 7), "0");
    EXPECT_EQ(Stored(second).section(u'|', 7, 7), "1");

    // Deleting an id that is no row of this tenant still returns true, but it removes nothing and
    // logs nothing.
    ASSERT_TRUE(mdlPrintTemplate::DeleteTemplate(theirs, &message));
    EXPECT_EQ(Stored(theirs).left(6), "THEIRS");
    EXPECT_EQ(Audits("DELETE"), 0);
    ASSERT_TRUE(mdlPrintTemplate::DeleteTemplate(second, &message));
    EXPECT_EQ(message, "Deleted");
    EXPECT_EQ(Stored(second), "(none)");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'DELETE' AND OldRefID = ? "
                    "AND NewRefID = 0 AND Description = 'Print template deleted'",
                    {tenant, second}),
              1);
}

// No right is granted here, so the row must refuse to open: no form comes back and the reason is
// shown as a message.
TEST_F(PrintTemplateTest, TheMenuRowNeedsTheViewKey)
{
    EXPECT_EQ(ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'PRINT_TEMPLATES'").toString(),
              "PRINTTEMPLATE_VIEW");
    EXPECT_EQ(OpenMenuRow("PRINT_TEMPLATES"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Print Template View\" (PRINTTEMPLATE_VIEW). No role holds it yet."});
}

TEST_F(PrintTemplateTest, TheScreenListsSavesAndMakesDefaults)
{
    // The tenant starts with no templates, so the row counts and the list order below depend on
    // the three planted here alone.
    Exec("DELETE FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant});
    const int seeded = AddTemplate("Sales Invoice (A4)", "SALESINVOICE", "A4", 1);
    const int stored = AddTemplate("RECEIPT A4", "RECEIPT", "A4", 0);
    const int shownDefault = AddTemplate("RECEIPT A5", "RECEIPT", "A5", 1);
    Grant({"PRINTTEMPLATE_VIEW"});
    listName = "lvwTemplates";
    ASSERT_TRUE(OpenMenuRow("PRINT_TEMPLATES"));
    EXPECT_EQ(form->objectName(), "frmPrintTemplate");
    EXPECT_EQ(form->windowTitle(), " PRINT TEMPLATES");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), " PRINT TEMPLATES");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    auto* list = Control<QTreeWidget>("lvwTemplates");
    // The invoice was planted first but is listed last, so the list does not follow the order of
    // insertion.
    EXPECT_EQ(ColumnTexts(2), (QStringList{"RECEIPT", "RECEIPT", "SALESINVOICE"}));
    EXPECT_EQ(Control<QComboBox>("cmbDocType")->currentText(), "RECEIPT");
    EXPECT_EQ(Control<QLabel>("lblPaperInfo")->text(), "A4: 210 x 297 mm | Portrait");
    EXPECT_EQ(Control<QLineEdit>("txtCopies")->text(), "1");
    EXPECT_TRUE(Control<QCheckBox>("chkActive")->isChecked());

    Control<QLineEdit>("txtTemplateName")->setFocus();
    QTest::keyClicks(Control<QLineEdit>("txtTemplateName"), "my receipt");
    EXPECT_EQ(Control<QLineEdit>("txtTemplateName")->text(), "MY RECEIPT");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Print Template Manage\" (PRINTTEMPLATE_MANAGE). "
                                      "No role holds it yet."});
    // Granted while the form is open: the same form then saves, so the right is looked up at the
    // click and not kept from the opening.
    Grant({"PRINTTEMPLATE_MANAGE"});
    msgs.Clear();
    Choose("cmbPrintSize", "80MM");
    EXPECT_EQ(Control<QLabel>("lblPaperInfo")->text(), "80mm Thermal Roll | Receipt");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Template Saved"});
    EXPECT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(Control<QLineEdit>("txtTemplateName")->text(), "") << "cleared for the next one";

    // A seeded type the list does not offer: chosen, it leaves the type empty.
    msgs.Clear();
    ClickRow("Sales Invoice (A4)");
    EXPECT_EQ(Control<QComboBox>("cmbDocType")->currentIndex(), -1);
    EXPECT_TRUE(Control<QCheckBox>("chkIsDefault")->isChecked());
    Click("cmdSave");
    // Saving with the type left empty is refused, so a seeded row cannot lose its type by being
    // chosen and saved.
    EXPECT_EQ(msgs.texts, QStringList{"Select doc type"});
    EXPECT_EQ(Stored(seeded).left(18), "Sales Invoice (A4)");

    // SET AS DEFAULT takes the stored type and size, not the ones shown and not saved.
    msgs.Clear();
    ClickRow("RECEIPT A4");
    Choose("cmbPrintSize", "A5");
    Click("cmdSetDefault");
    EXPECT_EQ(msgs.texts, QStringList{"Set as default for RECEIPT / A4"});
    EXPECT_EQ(Stored(stored).section(u'|', 7, 7), "1");
    // Had the unsaved A5 been used, this row would have lost its default to the chosen one.
    EXPECT_EQ(Stored(shownDefault).section(u'|', 7, 7), "1");
    EXPECT_EQ(Control<QComboBox>("cmbPrintSize")->currentText(), "A5") << "the fields stay";

    msgs.Clear();
    // NEW drops the chosen row, so DELETE finds nothing to work on and says so.
    Click("cmdNew");
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Select a template to delete"});
}

TEST_F(PrintTemplateTest, DesignOpensTheDesignerOnTheChosenTemplate)
{
    const int id = AddTemplate("RECEIPT A4", "RECEIPT", "A4", 0);
    Grant({"PRINTTEMPLATE_VIEW", "PRINTTEMPLATE_MANAGE"});
    listName = "lvwTemplates";
    ASSERT_TRUE(OpenMenuRow("PRINT_TEMPLATES"));
    Click("cmdDesign");
    EXPECT_EQ(msgs.texts, QStringList{"Save the template record first, then click Design."});

    ClickRow("RECEIPT A4");
    QString info;
    // Queued before the click because the designer is modal and holds Click until it closes. The
    // timer fires inside that inner event loop, reads the label and closes the window; without it
    // the test would hang.
    QTimer::singleShot(0, [&] {
        QWidget* designer = QApplication::activeModalWidget();
        // Inside the lambda a failed ASSERT leaves just the lambda, so info stays empty and the
        // last check fails as well.
        ASSERT_TRUE(designer);
        info = designer->findChild<QLabel*>("lblDocInfo")->text();
        designer->close();
    });
    Click("cmdDesign");
    EXPECT_EQ(info, QStringLiteral("Doc: RECEIPT | Size: A4 | Template ID: %1 | Loading...").arg(id));
}
