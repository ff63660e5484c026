/*
 * Takes CSV files through the bulk import screen, from the template it saves to the preview, the
 * import and the invoices in the tables. The preview fills the list and the queue that cmdImport
 * works from, so each test previews before it imports. File dialogs are answered by handlers set
 * for the moment. The tests also follow the queue afterwards: emptied by a full import, kept for a
 * customer that failed, and dropped by a refused file.
 */
#include "ScreenChecks.h"
#include "TicketImportFixture.h"
#include "widgets/FileDialogs.h"
#include <QFile>
#include <QTreeView>

namespace {

class BulkImportScreenTest : public TicketImportTest {
public:
    void SetUp() override
    {
        TicketImportTest::SetUp();
        listName = "lvwPreview";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // screen.
        ASSERT_NE(OpenScreen("TICKET_BULK_IMPORT"), nullptr);
        msgs.Clear();
    }
    void PreviewOf(const QString& path)
    {
        Type("txtFilePath", path);
        // Cleared between typing and clicking, so the log holds the messages of this preview
        // alone.
        msgs.Clear();
        Click("cmdPreview");
    }
};

} // namespace

TEST_F(BulkImportScreenTest, TheSavedTemplateIsPreviewedAndImported)
{
    ExpectTidyLayout(form);
    const QString templatePath = folder.filePath(QStringLiteral("template.csv"));
    // The handler stands in for the file dialog. It refers to locals of this test, so the previous
    // one is put back right after the click.
    const auto previousSave = FileDialogs::SetSaveFileHandler([&](const QString& caption, const QString& proposed) {
        EXPECT_EQ(caption, "Save CSV Template");
        EXPECT_TRUE(proposed.endsWith("ticket_import_template.csv"));
        return templatePath;
    });
    Click("cmdDownloadTemplate");
    FileDialogs::SetSaveFileHandler(previousSave);
    EXPECT_EQ(msgs.texts, QStringList{"Template saved to:\r\n" + templatePath});
    QFile saved(templatePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The file starts with the UTF-8 byte order mark. The literal is split after it because the C
    // of Customer is a hex digit and would be read as part of the last escape.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "Customer,TicketNo,"));
    // The heading and the three sample rows that the preview counts below.
    EXPECT_EQ(bytes.count("\r\n"), 4);

    const auto previousOpen = FileDialogs::SetOpenFileHandler([&](const QString&) { return templatePath; });
    Click("cmdBrowse");
    FileDialogs::SetOpenFileHandler(previousOpen);
    EXPECT_EQ(Text("txtFilePath"), templatePath);
    msgs.Clear();
    Click("cmdPreview");
    EXPECT_EQ(Text("lblStatus"), "Loaded 3 rows. Valid: 3, Errors: 0");
    EXPECT_EQ(ColumnTexts(7), QStringList({"54,000.00", "54,000.00", "159,000.00"}));
    EXPECT_EQ(ColumnTexts(1), QStringList({"VALID", "VALID", "VALID"}));
    EXPECT_EQ(CellColour(0, 2), QColor(0, 102, 51));
    EXPECT_TRUE(View()->model()->index(0, 7).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    ASSERT_TRUE(Enabled("cmdImport"));

    Click("cmdImport");
    ASSERT_EQ(msgs.texts.size(), 2) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(msgs.texts.first(), "Import 3 ticket(s)?\r\n\r\nTickets for the same customer will be grouped into one "
                                  "invoice each.\r\nLedger entries will be auto-generated.");
    EXPECT_EQ(msgs.texts.last(), "Bulk import complete!\r\n\r\nCreated 2 invoice(s) with 3 ticket(s).");
    // Three tickets make two invoices because two of them are for the same customer.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketInvoice WHERE Status = 'SOLD'"), 2);
    EXPECT_EQ(Text("lblStatus"), "Import complete.");
    EXPECT_EQ(Text("txtFilePath"), "");
    EXPECT_FALSE(Enabled("cmdImport"));
    EXPECT_EQ(View()->model()->rowCount(), 0);
    msgs.Clear();
    // A full import clears the path, so another preview has no file to read.
    Click("cmdPreview");
    EXPECT_EQ(msgs.texts, QStringList{"Select a CSV file first"});
}

TEST_F(BulkImportScreenTest, AFailedCustomerStaysQueuedForTheNextImport)
{
    // The link is cleared before the head is deleted. The customer then has no account to post to,
    // and its invoice must fail while the other customer's goes through.
    Exec("UPDATE tbl_Party SET AccountHeadID = NULL WHERE PartyID = ?", {harbour});
    Exec("DELETE FROM tbl_AccountHead WHERE AccountName = 'HARBOUR LINE EXPORTS'");
    PreviewOf(CsvFile(SampleRows()));
    Click("cmdImport");
    EXPECT_TRUE(msgs.texts.last().startsWith("Bulk import complete!\r\n\r\nCreated 1 invoice(s) with 2 ticket(s)."));
    EXPECT_TRUE(Text("lblStatus").startsWith("Failed to commit invoice for HARBOUR LINE EXPORTS: "));
    ASSERT_TRUE(Enabled("cmdImport"));

    // The new head has another name than the customer, so it serves only through the link set
    // below.
    const int head = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'HARBOUR', 1)",
                            {tenant}, "AccountHeadID");
    Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {head, harbour});
    msgs.Clear();
    Click("cmdImport");
    // The first 18 characters hold the count: 1 ticket is still queued, not the 3 of the file.
    EXPECT_EQ(msgs.texts.first().left(18), "Import 1 ticket(s)");
    EXPECT_EQ(msgs.texts.last(), "Bulk import complete!\r\n\r\nCreated 1 invoice(s) with 1 ticket(s).");
    EXPECT_EQ(Invoices(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem"), 3);
}

TEST_F(BulkImportScreenTest, RefusedFilesAndErrorRowsImportNothing)
{
    PreviewOf(folder.filePath(QStringLiteral("missing.csv")));
    EXPECT_EQ(msgs.texts, QStringList{"File not found: " + folder.filePath(QStringLiteral("missing.csv"))});

    // One good row and one with an unknown customer: the good one is enough to enable the import.
    PreviewOf(CsvFile({SampleRows().first(), QStringLiteral("NOBODY,T9,XX,BLUESKY CONSOLIDATORS,,PAX,S,,,Y,P,100")}));
    EXPECT_EQ(Text("lblStatus"), "Loaded 2 rows. Valid: 1, Errors: 1");
    EXPECT_EQ(CellText(RowOf("2", 0), 8), "Customer not found");
    // An invalid QColor means that the cell has no colour of its own.
    EXPECT_EQ(CellColour(RowOf("2", 0), 2), QColor()) << "an error row is not drawn as valid";
    EXPECT_TRUE(Enabled("cmdImport"));

    PreviewOf(WriteFile(QStringLiteral("short.csv"), "a,b,c\n"));
    EXPECT_EQ(msgs.texts, QStringList{"CSV must have at least 12 columns. Use Save Template to get the format."});
    EXPECT_EQ(View()->model()->rowCount(), 0);
    EXPECT_FALSE(Enabled("cmdImport")) << "the earlier preview's queue is gone";

    // With an error row alone there is nothing to import, so the button stays disabled.
    PreviewOf(CsvFile({QStringLiteral("NOBODY,T9,XX,BLUESKY CONSOLIDATORS,,PAX,S,,,Y,P,100")}));
    EXPECT_FALSE(Enabled("cmdImport"));
    // The valid row previewed earlier was never imported, and a preview by itself writes no
    // invoice.
    EXPECT_EQ(Invoices(), 0);
}
