/*
 * Checks the print engine from settings to finished page: size, printer and auto print are
 * resolved, a template is picked, its placeholders are filled, and the page is wrapped and saved
 * to a file. The finished job goes to a receiver, which the fixture replaces with one that
 * collects jobs in a list. Most tests first clear the tenant's print rows and settings, because
 * each of those tables can change what the engine picks. The parts are tested one by one and then
 * together through PrintDocument.
 */
#include "DocumentPrintFixture.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPrintFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace mdlPrintEngine;

namespace {

// Catches the engine's jobs instead of letting them reach the receiver that was set before, and
// cleans up the page files they leave behind.
class PrintEngineTest : public DocumentPrintTest {
protected:
    void SetUp() override
    {
        DocumentPrintTest::SetUp();
        // The lambda holds this, so the receiver has to be put back before the fixture object goes
        // away. SetJobReceiver returns the one it replaces, which is kept for that.
        previousReceiver = SetJobReceiver([this](const PrintJob& job) { jobs << job; });
    }
    void TearDown() override
    {
        // The files go first, while the list of jobs still names them; the base fixture is taken
        // down last, in the reverse order of SetUp.
        for (const PrintJob& job : std::as_const(jobs))
            mdlPrintFiles::RemoveDocumentFile(job.filePath);
        SetJobReceiver(previousReceiver);
        DocumentPrintTest::TearDown();
    }
    void ClearPrintRows() const
    {
        // A table name can't be bound as a parameter, so it is put into the text; the tenant is
        // bound. Rows of other tenants stay, among them the shared settings of tenant 0.
        for (const char* table :
             {"tbl_PrintTemplateOverride", "tbl_PrintTemplate", "tbl_SystemSettings", "tbl_UserSetting"})
            Exec(QStringLiteral("DELETE FROM %1 WHERE TenantID = ?").arg(QLatin1String(table)).toLatin1().constData(),
                 {tenant});
    }

    // The jobs in the order they were sent. Each one names a page file on disk that TearDown
    // removes.
    QList<PrintJob> jobs;
    JobReceiver previousReceiver;
};

} // namespace

TEST_F(PrintEngineTest, SettingsComeFromTheBranchOverrideElseTheSettingsAndTheDefaultTemplate)
{
    // rows sets up the one situation that the case is about. It is a function, not data, because
    // it may only run after the loop has cleared what the case before it left.
    struct Case {
        const char* name;
        QString requested;
        std::function<void()> rows;
        ResolvedPrintSettings expected;
    };
    // A null branch is saved as NULL, which marks an override for the whole tenant. The lambdas
    // that use it hold a reference, so it has to outlive the loop.
    const QVariant tenantWide;
    const Case cases[] = {
        {"caller's unknown size stands", "POS80", [] {}, {"POS80", "", false}},
        {"no size anywhere", "",
         [] { Exec("UPDATE tbl_SettingDefinition SET DefaultValue = '' WHERE SettingKey = 'DEFAULT_PRINT_SIZE'"); },
         {"A4", "", false}},
        {"tenant's default size", "", [this] { SetSetting("DEFAULT_PRINT_SIZE", "80MM"); }, {"80MM", "", false}},
        {"user's size before the tenant's", "",
         [this] {
             // Both levels are filled so that the order between them shows: the user's A5 wins
             // over the tenant's 80MM.
             SetSetting("DEFAULT_PRINT_SIZE", "80MM");
             SetUserSetting("DEFAULT_PRINT_SIZE", "A5");
         },
         {"A5", "", false}},
        {"caller's size over the branch override's", "A4",
         [this] { AddOverride(branch, "RECEIPT", "80MM", "Thermal", true); }, {"A4", "Thermal", true}},
        {"tenant-wide override", "", [&] { AddOverride(tenantWide, "RECEIPT", "A5", "Office", false); },
         {"A5", "Office", false}},
        {"branch 0 is tenant-wide", "", [this] { AddOverride(0, "receipt", "A5", "Office", false); },
         {"A5", "Office", false}},
        {"the branch's row first", "",
         [&] {
             // The general row is saved first, so picking the first row found would give A5 and
             // fail.
             AddOverride(tenantWide, "RECEIPT", "A5", "Office", false);
             AddOverride(branch, "RECEIPT", "80MM", "Thermal", true);
         },
         {"80MM", "Thermal", true}},
        {"another branch's row counts for nothing", "",
         [this] { AddOverride(AddBranch(QStringLiteral("OTHER")), "RECEIPT", "80MM", "Thermal", true); },
         {"A4", "", false}},
        {"an override with the default printer keeps it", "",
         [this] {
             // The override's empty printer is a choice, the default printer, and its auto print
             // is off. Neither the template's Laser nor the AUTO_PRINT setting may fill in for
             // them.
             AddOverride(branch, "RECEIPT", "A4", "", false);
             AddTemplate({"RECEIPT", "A4", "x", 1, 1, "Laser"});
             SetSetting("PRINT_BEHAVIOR_RECEIPT", "AUTO_PRINT");
         },
         {"A4", "", false}},
        {"no override: the default template's printer", "",
         [this] {
             // Only the third row is both default and active; the other two each miss one of these
             // and their printers must not be taken.
             AddTemplate({"RECEIPT", "A4", "x", 0, 1, "Plain"});
             AddTemplate({"RECEIPT", "A4", "x", 1, 0, "Inactive"});
             AddTemplate({"RECEIPT", "A4", "x", 1, 1, "Laser"});
         },
         {"A4", "Laser", false}},
        {"behaviour setting in any case", "", [this] { SetSetting("PRINT_BEHAVIOR_RECEIPT", "auto_print"); },
         {"A4", "", true}},
        {"an override without a size goes on to the settings", "",
         [this] {
             // Without a size the override still gives its printer, but its auto print of false
             // doesn't stand: size and behaviour both come from the settings, hence A5 and true.
             AddOverride(branch, "RECEIPT", "", "Thermal", false);
             SetSetting("PRINT_BEHAVIOR_RECEIPT", "AUTO_PRINT");
             SetSetting("DEFAULT_PRINT_SIZE", "A5", branch);
         },
         {"A5", "Thermal", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the old rows go, the definition's default is put back because one
        // case blanks it and it isn't a tenant's row, and then the case adds its own.
        ClearPrintRows();
        Exec("UPDATE tbl_SettingDefinition SET DefaultValue = 'A4' WHERE SettingKey = 'DEFAULT_PRINT_SIZE'");
        c.rows();
        // The mixed-case name must find rows saved as RECEIPT and as receipt.
        const ResolvedPrintSettings r = ResolvePrintSettings(QStringLiteral("Receipt"), c.requested);
        EXPECT_EQ(r.paperSize, c.expected.paperSize);
        EXPECT_EQ(r.printerName, c.expected.printerName);
        EXPECT_EQ(r.autoPrint, c.expected.autoPrint);
    }

    ClearPrintRows();
    AddOverride(QVariant(), "RECEIPT", "80MM", "Thermal", true);
    // With no branch chosen even the tenant-wide override is passed over, and the size falls
    // through to the default A4.
    gBranchID = 0;
    EXPECT_EQ(ResolvePrintSettings(QStringLiteral("RECEIPT"), {}).paperSize, "A4") << "no branch, no override";
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
}

TEST_F(PrintEngineTest, TemplateOfTheSizeDefaultFirstElseOfAnySize)
{
    ClearPrintRows();
    // The plain A4 row is saved before the default one, so the default has to win by its flag and
    // not by its place.
    AddTemplate({"RECEIPT", "A4", "plain", 0});
    AddTemplate({"RECEIPT", "A4", "default", 1});
    AddTemplate({"RECEIPT", "A5", "half", 0});
    // Neither A3 row can be used, one being inactive and the other empty, although both are marked
    // as default. A request for A3 therefore goes on to the other sizes.
    AddTemplate({"RECEIPT", "A3", "inactive", 1, 0});
    AddTemplate({"RECEIPT", "A3", "", 1});
    AddTemplate({"PAYMENT", "80MM", "roll", 0});
    AddTemplate({"VOUCHER", "A4", QVariant(), 1});
    Insert("INSERT INTO tbl_PrintTemplate (TenantID, DocType, PrintSize, HTMLContent, IsDefault, IsActive) "
           "VALUES (?, 'CHEQUE_ADVICE', 'A4', 'not ours', 1, 1)",
           {tenant + 1}, "TemplateID");

    EXPECT_EQ(GetTemplateHTML("receipt", "A4"), "default");
    EXPECT_EQ(GetTemplateHTML("RECEIPT", "a5"), "half");
    EXPECT_EQ(GetTemplateHTML("RECEIPT", ""), "default") << "the default size";
    EXPECT_EQ(GetTemplateHTML("RECEIPT", "A3"), "default") << "inactive and empty rows are no rows";
    // No POS80 row exists, so the type's only template serves although it is not marked as
    // default.
    EXPECT_EQ(GetTemplateHTML("PAYMENT", "POS80"), "roll");
    // A template whose content is NULL gives empty text, the same answer as no template.
    EXPECT_EQ(GetTemplateHTML("VOUCHER", "A4"), "");
    // Another tenant's template is not borrowed, even when it is the only one of its type.
    EXPECT_EQ(GetTemplateHTML("CHEQUE_ADVICE", "A4"), "");
}

TEST_F(PrintEngineTest, ValuesInTheirOrderThenTokensAndPlainTextIsEscaped)
{
    ClearPrintRows();
    SetSetting("COMPANY_NAME", "Tom & Jerry <Ltd>");
    // The template's COMPANY_PHONE is filled from OWNER_PHONE; the setting and the placeholder go
    // by different names.
    SetSetting("OWNER_PHONE", "011 234");
    // The footer is changed on the row of tenant 0, which applies because the tenant has no footer
    // of its own after the clearing.
    Exec("UPDATE tbl_SystemSettings SET SettingValue = 'Thanks' WHERE TenantID = 0 AND SettingKey = 'APP_FOOTER'");

    PrintData values;
    values.Add("PARTY_NAME", "O'Neil \"Jr\" <b>");
    values.Add("ROWS", "<tr><td>raw</td></tr>");
    values.Add("PHOTO_HTML", "<img src='p.png'>");
    // NOTE names a key that comes later in the list and one of the engine's own tokens. Both must
    // print as typed, braces included.
    values.Add("NOTE", "see {{LATER}} and {{PRINT_USER}}");
    values.Add("LATER", "<later>");
    values.Add("PARTY_NAME", "O'Neil \"Jr\" <b>"); // once only, in its first place
    EXPECT_EQ(values.Keys(), (QStringList{"PARTY_NAME", "ROWS", "PHOTO_HTML", "NOTE", "LATER"}));

    // ROWS and PHOTO_HTML go in as markup, the other values escaped. Keys are matched by exact
    // case, so party_name finds nothing. An unknown key, a key with spaces and an empty pair of
    // braces leave nothing behind, while single braces are ordinary text.
    const QString filled = FillTemplatePlaceholders(
        "{{PARTY_NAME}}|{{ROWS}}|{{PHOTO_HTML}}|{{NOTE}}|{{party_name}}|{{COMPANY_NAME}}|{{COMPANY_PHONE}}|"
        "{{BRANCH_NAME}}|{{PRINT_USER}}|{{APP_FOOTER}}|{{PRINT_DATE}}|{{UNKNOWN}}|{{ SPACED }}|{single}|{{}}|x",
        "RECEIPT", values);
    EXPECT_EQ(filled, "O&#39;Neil &quot;Jr&quot; &lt;b&gt;|<tr><td>raw</td></tr>|<img src='p.png'>|see {{LATER}} "
                      "and {{PRINT_USER}}||Tom &amp; Jerry &lt;Ltd&gt;|011 234|MAIN BRANCH|BOSS|Thanks|"
                          + TodayText() + "|||{single}||x");

    // A branch with its own number prints it; the business's stands in where it has none.
    Exec("UPDATE tbl_Branch SET Phone = '022 555' WHERE BranchID = ?", {branch});
    EXPECT_EQ(FillTemplatePlaceholders("{{COMPANY_PHONE}}", "POSRECEIPT", {}), "022 555");
    // A number made of a blank counts as none, so the business's number returns.
    Exec("UPDATE tbl_Branch SET Phone = ' ' WHERE BranchID = ?", {branch});
    EXPECT_EQ(FillTemplatePlaceholders("{{COMPANY_PHONE}}", "POSRECEIPT", {}), "011 234");

    // A value that comes with the document goes before the engine's own token of the same name.
    values.Add("BRANCH_NAME", "Document's branch");
    EXPECT_EQ(FillTemplatePlaceholders("{{BRANCH_NAME}}", "RECEIPT", values), "Document&#39;s branch");
    // The unknown key vanishes but the spaces on both sides stay, hence two in a row. Braces that
    // are never closed are kept as text.
    EXPECT_EQ(FillTemplatePlaceholders("a {{X}} b {{ no end", "RECEIPT", {}), "a  b {{ no end");
    EXPECT_TRUE(FillTemplatePlaceholders("{{GEN_DATE}}", "RECEIPT", {}).startsWith(TodayText() + " "));
}

// A value is text to print: braces in it are printed, never read for keys, whatever key
// comes after it in the template.
TEST_F(PrintEngineTest, AValueIsPrintedAsWrittenAndNeverReadForKeys)
{
    ClearPrintRows();
    // The party comes first in the template, so there are keys after it that a second reading of
    // its value could disturb.
    const QString invoice = QStringLiteral("<p>{{PARTY_NAME}}</p><table>{{ITEM_ROWS}}</table><p>{{GRAND_TOTAL}}</p>");
    // In the first case, a second pass would take the text from the open braces in ACME {{ TRADING
    // up to the end of ITEM_ROWS as one unknown key and lose the table. The third does the same
    // with the braces the other way round. The second and fourth name real keys, which must not be
    // filled in.
    const struct {
        const char* party;
        const char* printed;
    } cases[] = {
        {"ACME {{ TRADING", "<p>ACME {{ TRADING</p><table><tr><td>RICE</td></tr></table><p>1,250.00</p>"},
        {"ACME {{ITEM_ROWS}}", "<p>ACME {{ITEM_ROWS}}</p><table><tr><td>RICE</td></tr></table><p>1,250.00</p>"},
        {"ACME }} {{GRAND_TOTAL", "<p>ACME }} {{GRAND_TOTAL</p><table><tr><td>RICE</td></tr></table><p>1,250.00</p>"},
        {"{{PRINT_USER}}", "<p>{{PRINT_USER}}</p><table><tr><td>RICE</td></tr></table><p>1,250.00</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.party);
        const PrintData values{{"PARTY_NAME", c.party},
                               {"ITEM_ROWS", "<tr><td>RICE</td></tr>"},
                               {"GRAND_TOTAL", "1,250.00"}};
        EXPECT_EQ(FillTemplatePlaceholders(invoice, "SALES_INVOICE", values), c.printed);
    }
}

TEST(PrintPage, WidthOfEachPaperSize)
{
    // Sizes are read in upper or lower case. An unknown size such as POS80, and an empty one, get
    // the width of A4.
    const std::pair<const char*, const char*> cases[] = {{"A4", "210mm"},    {"a5", "148mm"},  {"80MM", "80mm"},
                                                         {"57mm", "57mm"},   {"LETTER", "216mm"}, {"A3", "297mm"},
                                                         {"POS80", "210mm"}, {"A6", "105mm"},  {"", "210mm"}};
    for (const auto& [size, width] : cases) {
        EXPECT_EQ(PageWidth(size), width) << size;
        // The spaces before width belong to the style text, so this matches the page's own rule
        // and not the max-width of some other one.
        EXPECT_TRUE(WrapPrintPage("<p>x</p>", size).contains(QStringLiteral("       width:%1; margin:auto;").arg(width)))
            << size;
    }
    const QString page = WrapPrintPage("<p>x</p>", "A4");
    EXPECT_TRUE(page.startsWith("<html><head><meta charset='UTF-8'><style>* { margin:0; padding:0; "
                                "box-sizing:border-box; }body { font-family:sans-serif; font-size:10pt;"));
    EXPECT_TRUE(page.contains(".amount, .qty { text-align:right; }"));
    EXPECT_TRUE(page.endsWith("</style></head><body><div class='page'><p>x</p></div></body></html>"));
}

TEST_F(PrintEngineTest, NoTemplateIsToldAndNothingIsPrinted)
{
    ClearPrintRows();
    // The row exists and is the default, but its content is empty, which has to count as having no
    // template.
    AddTemplate({"RECEIPT", "A4", "", 1});
    // The folder may hold pages from elsewhere, so the number of files is compared before and
    // after instead of being expected as zero.
    const int filesBefore = QDir(mdlPrintFiles::PrintFolder()).entryList(QDir::Files).size();

    PrintDocument("RECEIPT", "A4", {});
    EXPECT_EQ(msgs.texts, QStringList{"No HTML template found for RECEIPT / A4\r\n"
                                      "Go to System -> Print Templates, design and save a template first."});
    EXPECT_EQ(msgs.requests.at(0).icon, MsgIcon::Exclamation);
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(QDir(mdlPrintFiles::PrintFolder()).entryList(QDir::Files).size(), filesBefore);
}

TEST_F(PrintEngineTest, TheFilledPageGoesOutWithThePrinterSettings)
{
    ClearPrintRows();
    // The last value is the template's number of copies, 3. The override saved next has none, so
    // the first job must take the 3.
    AddTemplate({"RECEIPT", "80MM", "<p>{{RECEIPT_NO}} {{COMPANY_NAME}}</p>", 1, 1, QVariant(), 3});
    AddOverride(branch, "RECEIPT", "80MM", "Thermal", true);
    SetSetting("COMPANY_NAME", "ACME");
    PrintData values;
    values.Add("RECEIPT_NO", "RCT-7");

    // No size is passed, so the 80MM comes from the override. The second print differs only in the
    // override row, which shows that settings are read afresh each time.
    PrintDocument("RECEIPT", "", values);
    Exec("UPDATE tbl_PrintTemplateOverride SET Copies = 2, AutoPrint = 0 WHERE TenantID = ?", {tenant});
    PrintDocument("RECEIPT", "", values);
    // Stops here if a job is missing, since the checks below index both of them.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
    EXPECT_TRUE(jobs[0].autoPrint) << "the settings print straight away";
    EXPECT_EQ(jobs[0].settings.Copies, 3) << "no copies saved: the template's";
    EXPECT_FALSE(jobs[1].autoPrint) << "the settings ask for the preview";
    EXPECT_EQ(jobs[1].settings.Copies, 2) << "the saved copies";
    for (const PrintJob& job : std::as_const(jobs)) {
        EXPECT_EQ(job.docType, "RECEIPT");
        EXPECT_EQ(job.settings.PrintSize, "80MM");
        EXPECT_EQ(job.settings.PrinterName, "Thermal");
        const QFileInfo file(job.filePath);
        EXPECT_EQ(file.absolutePath(), QDir(AppPaths::DataDir()).filePath("print"));
        EXPECT_TRUE(file.fileName().startsWith("erp_RECEIPT_")) << file.fileName().toStdString();
        QFile page(job.filePath);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        // The file must hold the wrapped page exactly, with one line end after it.
        EXPECT_EQ(QString::fromUtf8(page.readAll()), WrapPrintPage("<p>RCT-7 ACME</p>", "80MM") + "\r\n");
    }
    EXPECT_NE(jobs[0].filePath, jobs[1].filePath) << "two pages of one second each keep their own file";

    // The receiver's side removes the file once it is done with it. TearDown asks for the same
    // file again, so removing one that is already gone has to be harmless.
    mdlPrintFiles::RemoveDocumentFile(jobs[0].filePath);
    EXPECT_FALSE(QFile::exists(jobs[0].filePath));
}

TEST_F(PrintEngineTest, EmptyCompanyValuesLeaveTheirPieceOut)
{
    // Three company values are empty and only the address is filled, so each case shows what goes
    // and what stays around them.
    SetSetting("COMPANY_NAME", "");
    SetSetting("OWNER_PHONE", "");
    SetSetting("OWNER_EMAIL", "");
    SetSetting("COMPANY_ADDRESS", "12 High St");
    // An empty company value takes its piece along: its part between the bars with a label such as
    // Tel:, or the whole numbered line with the break before it. An empty value of the document,
    // such as CUSTOMER_NAME, leaves its label standing. Inside an attribute only the value is
    // emptied, so the tag stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"<div>{{COMPANY_PHONE}} | {{COMPANY_EMAIL}}</div>", "<div></div>"},
        {"<b>Terms:</b><br>3. Check dates.<br>\n4. {{COMPANY_NAME}} is not liable for changes.\n</div>",
         "<b>Terms:</b><br>3. Check dates.<br></div>"},
        {"<div>{{COMPANY_NAME}} | {{COMPANY_ADDRESS}} | Tel: {{COMPANY_PHONE}} | No {{RECEIPT_NO}}</div>",
         "<div>12 High St | No R-1</div>"},
        {"<p>Customer: {{CUSTOMER_NAME}}</p><p title='{{COMPANY_NAME}}'>{{COMPANY_ADDRESS}}</p>",
         "<p>Customer: </p><p title=''>12 High St</p>"},
    };
    for (const auto& [html, page] : cases)
        EXPECT_EQ(FillTemplatePlaceholders(html, "RECEIPT", {{"RECEIPT_NO", "R-1"}, {"CUSTOMER_NAME", ""}}), page)
            << html;
    Exec("UPDATE tbl_SystemSettings SET SettingValue = 'ACME' WHERE TenantID = ? AND SettingKey = 'COMPANY_NAME'",
         {tenant});
    // The counterpart of the second case: once the name is filled, the sentence about liability is
    // printed.
    EXPECT_EQ(FillTemplatePlaceholders("<p>4. {{COMPANY_NAME}} is not liable.</p>", "RECEIPT", {}),
              "<p>4. ACME is not liable.</p>");
    // A document that holds the company's key without a value (the receipt's and the sales
    // documents' builders) prints the business's settings too.
    EXPECT_EQ(FillTemplatePlaceholders("<h1>{{COMPANY_NAME}}</h1><p>{{COMPANY_ADDRESS}}</p>", "RECEIPT",
                                       {{"COMPANY_NAME", ""}, {"COMPANY_ADDRESS", " "}}),
              "<h1>ACME</h1><p>12 High St</p>");
}
