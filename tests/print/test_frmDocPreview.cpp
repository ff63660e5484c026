/*
 * Drives the document preview window from start to end: pages are loaded in the web view, exported
 * or printed, and the PDF files are read back with the pdftotext and pdfinfo programs. The fixture
 * replaces the list of installed printers and hooks into printing, so each job is noted down and
 * written to a numbered file instead of reaching a device. Tests find the window among the
 * application's top-level widgets and mostly insist on exactly one, so a window must be gone
 * before the next is opened. Loading and output finish later in the event loop, so tests wait for
 * loadFinished before they use a page and for OutputFinished or the window's end before they read
 * a result.
 */
#include "DocumentPrintFixture.h"
#include "ScreenChecks.h"
#include "core/base/AppPaths.h"
#include "print/forms/frmDocPreview.h"
#include "print/mdlDocumentData.h"
#include "print/mdlLedgerStatementPrintData.h"
#include "print/mdlVoucherPrintData.h"
#include "print/mdlPrintFiles.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include "schema/mdlSeedPrintTemplates.h"
#include "widgets/CurrentPrinter.h"
#include "widgets/FormRegistry.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The limit of a single wait, for the browser as well as for the PDF programs; a test with several
// waits can take longer.
constexpr int kWebTimeoutMs = 30000;

// Stands in for the template designer: records what it was opened on and closes.
class DesignerStandIn : public QDialog {
    Q_OBJECT
public:
    // Static, because the test gives the registry a factory and holds no pointer to the dialog
    // made from it.
    static inline QString opened;
    // The zero timer fires once an event loop runs, so the dialog is accepted after it was opened
    // and a modal run ends by itself.
    DesignerStandIn() { QTimer::singleShot(0, this, &QDialog::accept); }
    // Q_INVOKABLE lets the method be called by name through the meta-object system, without the
    // caller knowing this class.
    Q_INVOKABLE void OpenTemplate(int templateId, const QString& docType, const QString& paperSize)
    {
        // The two strings are filled in by one call, so a percent sign in the first would not be
        // taken for a place marker.
        opened = QStringLiteral("%1|%2|%3").arg(templateId).arg(docType, paperSize);
    }
};

// The text of a PDF file, as pdftotext reads it.
QString PdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // False on a timeout and also when the program could not be started; the caller then gets an
    // empty text.
    if (!pdftotext.waitForFinished(kWebTimeoutMs))
        return {};
    // Runs of spaces and line breaks become single spaces, so a phrase that wraps on the page is
    // still found whole.
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// What pdfinfo tells of the file: its pages and their size.
QString PdfInfo(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(kWebTimeoutMs))
        return {};
    // The spacing is kept as pdfinfo lays it out, so the patterns matched against it allow for
    // runs of spaces.
    return QString::fromUtf8(pdfinfo.readAllStandardOutput());
}

class DocPreviewTest : public DocumentPrintTest {
protected:
    void SetUp() override
    {
        DocumentPrintTest::SetUp();
        // A failed ASSERT in SetUp keeps the test's body from running without a folder to print
        // into.
        ASSERT_TRUE(output.isValid());
        // The source and the hook are shared by the whole program, so the former ones are kept and
        // put back in TearDown.
        previousSource = CurrentPrinter::SetInstalledSource([] { return QStringList{"Office Laser", "Till Thermal"}; });
        previousHook = CurrentPrinter::SetPrinterHook([this](QPrinter& printer, const QString& deviceName) {
            // An empty device name means the system's default printer, and is noted as "default".
            printers << QStringLiteral("%1|%2|%3")
                            .arg(deviceName.isEmpty() ? QStringLiteral("default") : deviceName)
                            .arg(printer.copyCount())
                            .arg(printer.pageLayout().pageSize().id() == QPageSize::A4 ? "A4" : "other");
            // Printers take the pages as pictures: a coarse one is quick to make.
            printer.setResolution(72);
            // The job was added to `printers` just above, so the first one goes to printed1.pdf.
            // With an output file name set, QPrinter writes a PDF instead of using a device.
            printer.setOutputFileName(output.filePath(QStringLiteral("printed%1.pdf").arg(printers.size())));
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        CurrentPrinter::SetPrinterHook(previousHook);
        CurrentPrinter::SetInstalledSource(previousSource);
        DocumentPrintTest::TearDown();
    }

    // A receipt of ACME & Sons for 1500.50 with a cheque line, printable with the built-in body.
    int ReceiptWithTemplates()
    {
        EXPECT_TRUE(mdlSeedPrintTemplates::SeedPrintTemplates(tenant));
        AddParty();
        const int id = AddDocument("tbl_Receipt", party, "2025-03-05 10:30:00", "1500.5");
        AddLine("tbl_ReceiptDetail", "ReceiptID", id, AddMethod("CHEQUE"), "CHQ-12", "1500.5");
        return id;
    }
    static QList<frmDocPreview*> Previews()
    {
        // The list of top-level widgets includes hidden ones, so the unseen window of automatic
        // printing is found as well.
        QList<frmDocPreview*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<frmDocPreview*>(w))
                found << preview;
        return found;
    }
    // The page previewed on `paper` and exported as the user would: the path of its PDF, or "".
    QString ExportedPdf(const QString& paper, const QString& html)
    {
        // The path is read from the first message, so older messages have to be cleared first.
        msgs.Clear();
        QString error;
        EXPECT_TRUE(mdlPrintEngine::PreviewPage("PAPER", paper, html, &error)) << error.toStdString();
        EXPECT_EQ(Previews().size(), 1);
        // ASSERT can't be used in a function that returns a value, so the missing window is dealt
        // with by hand before first() is called on the list.
        if (Previews().size() != 1)
            return QString();
        // Owning the window here deletes it on return, so that the next call finds only its own.
        std::unique_ptr<frmDocPreview> preview(Previews().first());
        QSignalSpy loaded(preview->findChild<QWebEngineView*>("wbDoc"), &QWebEngineView::loadFinished);
        EXPECT_TRUE(loaded.wait(kWebTimeoutMs));
        // The roll is measured once the page is in.
        QTest::qWait(200);
        // Set up before the click, so the signal can't be missed however soon it comes.
        QSignalSpy finished(preview.get(), &frmDocPreview::OutputFinished);
        QTest::mouseClick(preview->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
        EXPECT_TRUE(finished.wait(kWebTimeoutMs));
        // "Exported to: " is 13 characters long, and what follows it is the path.
        return msgs.texts.isEmpty() ? QString() : msgs.texts[0].mid(13);
    }
    // Counts the page files now in the print folder, which shows whether a window took its page
    // away with it.
    static int PrintFiles() { return int(QDir(mdlPrintFiles::PrintFolder()).entryList(QDir::Files).size()); }
    static void ExpectReceiptText(const QString& text)
    {
        // The ampersand must read as one character, not as an entity. The last phrase is 1500.50
        // in words: one thousand five hundred, and fifty cents.
        for (const char* shown : {"RCT-2025-00001", "ACME & Sons", "One Thousand Five Hundred and Fifty Cents Only"})
            EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << " in " << text.toStdString();
    }

    // The folder and the printed files in it are removed together with the fixture.
    QTemporaryDir output;
    QStringList printers; // name|copies|paper of each printer printed on
    CurrentPrinter::PrinterHook previousHook;
    CurrentPrinter::InstalledSource previousSource;
};

} // namespace

TEST_F(DocPreviewTest, OpensTidyWithItsCaptionAndChoices)
{
    // Made by name through the registry, so this also checks that the form is registered.
    std::unique_ptr<QWidget> window(FormRegistry::CreateForm(QStringLiteral("frmDocPreview")));
    ASSERT_NE(window, nullptr);
    window->show();
    EXPECT_EQ(window->windowTitle(), " DOCUMENT PREVIEW");
    EXPECT_GE(window->width(), 800);
    ExpectTidyLayout(window.get());
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"cmdPrint", " PRINT"}, {"cmdExport", " EXPORT PDF"}, {"cmdEdit", " EDIT TEMPLATE"}, {"cmdClose", " X"}}) {
        auto* button = window->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
    }
    EXPECT_NE(window->findChild<QWebEngineView*>("wbDoc"), nullptr);
}

TEST_F(DocPreviewTest, AReceiptIsPreviewedExportedAndPrintedOnTheChosenCopies)
{
    const int id = ReceiptWithTemplates();
    mdlPrintEngine::PrintDocument("RECEIPT", "A4", mdlDocumentData::BuildReceiptPrintData(id));
    ASSERT_EQ(Previews().size(), 1);
    // A guarded pointer, since the window deletes itself after printing and a plain one would be
    // left dangling.
    QPointer<frmDocPreview> preview = Previews().first();
    EXPECT_TRUE(preview->isVisible());
    // The spy can still be set up here because the page finishes loading in a later turn of the
    // event loop.
    QSignalSpy loaded(preview->findChild<QWebEngineView*>("wbDoc"), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(kWebTimeoutMs));
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(preview->findChild<QLabel*>("lblDocInfo")->text(), "Document: RECEIPT | Size: A4");
    auto* printer = preview->findChild<QComboBox*>("cmbPrinter");
    EXPECT_EQ(printer->itemText(0), "<System Default Printer>");
    EXPECT_EQ(printer->currentIndex(), 0);
    auto* copies = preview->findChild<QComboBox*>("cmbCopies");
    EXPECT_EQ(copies->count(), 10);
    EXPECT_EQ(copies->currentText(), "1");
    // The previewed page is kept as a file for as long as its window is open.
    EXPECT_EQ(PrintFiles(), 1);

    QSignalSpy finished(preview.data(), &frmDocPreview::OutputFinished);
    QTest::mouseClick(preview->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(kWebTimeoutMs));
    ASSERT_EQ(msgs.texts.size(), 1);
    ASSERT_TRUE(msgs.texts[0].startsWith("Exported to: ")) << msgs.texts[0].toStdString();
    const QString exported = msgs.texts[0].mid(13);
    // The file lands directly in the export folder, not in a folder below it.
    EXPECT_EQ(QFileInfo(exported).absolutePath(), AppPaths::ExportDir());
    ExpectReceiptText(PdfText(exported));

    msgs.Clear();
    // Index 2 is the third choice, which the printer has to receive as 3 copies.
    copies->setCurrentIndex(2);
    QTest::mouseClick(preview->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    // The spy already holds the export's signal, but wait() returns true only for a new one, here
    // that of the print.
    ASSERT_TRUE(finished.wait(kWebTimeoutMs));
    EXPECT_EQ(printers, QStringList{"default|3|A4"}) << "the default printer, the chosen copies, the template's paper";
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("Sent to printer: ")) << msgs.texts[0].toStdString();
    EXPECT_GT(QFileInfo(output.filePath("printed1.pdf")).size(), 0);
    // The window may already be gone by now; waiting for its end would then run into the timeout,
    // so the null pointer is tested first.
    ASSERT_TRUE(preview.isNull() || QSignalSpy(preview.data(), &QObject::destroyed).wait(kWebTimeoutMs));
    EXPECT_EQ(PrintFiles(), 0) << "the page goes with its window";
}

TEST_F(DocPreviewTest, AutomaticPrintingPrintsUnseenWithTheTemplatesCopies)
{
    const int id = ReceiptWithTemplates();
    // Two copies instead of one, so the job shows that the number was read from the template.
    Exec("UPDATE tbl_PrintTemplate SET Copies = 2, IsDefault = 1 WHERE TenantID = ? AND DocType = 'RECEIPT' "
         "AND PrintSize = 'A4'",
         {tenant});
    SetSetting("PRINT_BEHAVIOR_RECEIPT", "AUTO_PRINT");

    mdlPrintEngine::PrintDocument("RECEIPT", "A4", mdlDocumentData::BuildReceiptPrintData(id));
    ASSERT_EQ(Previews().size(), 1);
    QPointer<frmDocPreview> printing = Previews().first();
    // The page is still loaded in a preview window, which simply is never shown.
    EXPECT_FALSE(printing->isVisible());
    // A spy's wait runs a real event loop: the browser talks to its process at full speed.
    QSignalSpy gone(printing.data(), &QObject::destroyed);
    // The window closes by itself once the job is done, so its end marks the end of printing.
    ASSERT_TRUE(gone.wait(kWebTimeoutMs));
    EXPECT_EQ(printers, QStringList{"default|2|A4"});
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
    EXPECT_GT(QFileInfo(output.filePath("printed1.pdf")).size(), 0);
    EXPECT_EQ(PrintFiles(), 0);
}

TEST_F(DocPreviewTest, APrintOutlivesTheWindowBehindItAndItsOwnPreview)
{
    const int id = ReceiptWithTemplates();
    // Asks pdfinfo again and again until it reports one page, since a file still being written
    // can't be read as a whole PDF. The word boundary keeps 10 or 12 pages from passing as 1.
    const auto printed = [this](int n) {
        // The printer's file is whole once its painting ended.
        return QTest::qWaitFor([&] { return PdfInfo(output.filePath(QStringLiteral("printed%1.pdf").arg(n)))
                                                .contains(QRegularExpression("Pages:\\s+1\\b")); },
                               kWebTimeoutMs);
    };
    // Printing straight away from a screen that is closed at once, as on logging out.
    SetSetting("PRINT_BEHAVIOR_RECEIPT", "AUTO_PRINT");
    auto* behind = new QWidget;
    behind->show();
    behind->activateWindow();
    // Made the active window first, as that is the one a new dialog could be given as its parent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(behind));
    mdlPrintEngine::PrintDocument("RECEIPT", "A4", mdlDocumentData::BuildReceiptPrintData(id));
    ASSERT_EQ(Previews().size(), 1);
    QPointer<frmDocPreview> printing = Previews().first();
    // Deleting a widget deletes its children, so a printing window that belonged to this one would
    // go with it.
    delete behind;
    ASSERT_FALSE(printing.isNull()) << "the printing window belongs to no other";
    QSignalSpy gone(printing.data(), &QObject::destroyed);
    ASSERT_TRUE(gone.wait(kWebTimeoutMs));
    EXPECT_TRUE(printed(1));

    // A preview closed while its print is still being drawn.
    SetSetting("PRINT_BEHAVIOR_RECEIPT", "PREVIEW");
    mdlPrintEngine::PrintDocument("RECEIPT", "A4", mdlDocumentData::BuildReceiptPrintData(id));
    ASSERT_EQ(Previews().size(), 1);
    QPointer<frmDocPreview> preview = Previews().first();
    QSignalSpy loaded(preview->findChild<QWebEngineView*>("wbDoc"), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(kWebTimeoutMs));
    QTest::mouseClick(preview->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    // Deleted right after the click, without waiting for OutputFinished, so the job has to go on
    // without its window.
    delete preview.data();
    EXPECT_TRUE(printed(2));
    // Both prints arrived once and with one copy each; nothing was lost or sent twice.
    EXPECT_EQ(printers, (QStringList{"default|1|A4", "default|1|A4"}));
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
    EXPECT_EQ(PrintFiles(), 0);
}

TEST_F(DocPreviewTest, ThePrintSettingsNameThePrinterCopiesAndWhetherThePreviewOpens)
{
    const int id = ReceiptWithTemplates();
    // The setting says "till" and the job must go to "Till Thermal": part of the name is enough,
    // and case does not matter.
    AddOverride(branch, "RECEIPT", "A4", "till", true, 3);

    mdlPrintEngine::PrintDocument("RECEIPT", "A4", mdlDocumentData::BuildReceiptPrintData(id));
    ASSERT_EQ(Previews().size(), 1);
    QPointer<frmDocPreview> printing = Previews().first();
    EXPECT_FALSE(printing->isVisible()) << "auto-print opens no preview";
    QSignalSpy gone(printing.data(), &QObject::destroyed);
    ASSERT_TRUE(gone.wait(kWebTimeoutMs));
    EXPECT_EQ(printers, QStringList{"Till Thermal|3|A4"});
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
    // The copies asked for must also be in the output: one page three times makes a file of three
    // pages.
    EXPECT_TRUE(PdfInfo(output.filePath("printed1.pdf")).contains(QRegularExpression("Pages:\\s+3\\b")))
        << "three copies of the one page reach the printer";

    // With AutoPrint off the same setting only fills in the window: four copies and the till
    // printer are preselected.
    Exec("UPDATE tbl_PrintTemplateOverride SET AutoPrint = 0, Copies = 4 WHERE TenantID = ?", {tenant});
    mdlPrintEngine::PrintDocument("RECEIPT", "A4", mdlDocumentData::BuildReceiptPrintData(id));
    ASSERT_EQ(Previews().size(), 1);
    std::unique_ptr<frmDocPreview> preview(Previews().first());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->findChild<QComboBox*>("cmbCopies")->currentText(), "4");
    EXPECT_EQ(preview->findChild<QComboBox*>("cmbPrinter")->currentText(), "Till Thermal");
    // The one entry is the automatic print from before.
    EXPECT_EQ(printers.size(), 1) << "nothing printed before the user says so";
}

TEST_F(DocPreviewTest, ATemplatesScriptsAndLocalFilesNeverReachThePage)
{
    // A file with a line that is easy to recognise; the template below tries to bring it onto the
    // page.
    QFile secret(output.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOP-SECRET-LINE");
    secret.close();
    const QString url = QUrl::fromLocalFile(secret.fileName()).toString();
    // Each attempt would leave its mark in the text: the script writes a phrase and adds the file
    // it requested, while the frame and the object would show the file itself. The image's host
    // lies in the reserved .invalid domain, so it can't be fetched, and the page must finish
    // loading all the same.
    AddTemplate({"RECEIPT", "A4",
                 QStringLiteral("<p>{{RECEIPT_NO}}</p><p id='out'></p>"
                                "<script>document.getElementById('out').textContent = 'SCRIPT RAN';"
                                "var x = new XMLHttpRequest(); x.open('GET', '%1', false); x.send();"
                                "document.getElementById('out').textContent += x.responseText;</script>"
                                "<iframe src='%1'></iframe><object data='%1' type='text/plain'></object>"
                                "<img src='https://example.invalid/track.png'>")
                     .arg(url)});
    mdlPrintEngine::PrintDocument("RECEIPT", "A4", {{"RECEIPT_NO", "RCT-9"}});
    ASSERT_EQ(Previews().size(), 1);
    QPointer<frmDocPreview> preview = Previews().first();
    QSignalSpy loaded(preview->findChild<QWebEngineView*>("wbDoc"), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(kWebTimeoutMs));
    QSignalSpy finished(preview.data(), &frmDocPreview::OutputFinished);
    QTest::mouseClick(preview->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(kWebTimeoutMs));
    ASSERT_EQ(msgs.texts.size(), 1);
    const QString text = PdfText(msgs.texts[0].mid(13));
    // The number must be there, or the missing phrases below would prove nothing: an empty or
    // unreadable PDF lacks them too.
    EXPECT_TRUE(text.contains("RCT-9")) << text.toStdString();
    EXPECT_FALSE(text.contains("SCRIPT RAN")) << text.toStdString();
    EXPECT_FALSE(text.contains("TOP-SECRET")) << text.toStdString();
    delete preview.data();
}

TEST_F(DocPreviewTest, ATillReceiptIsOnlyAsLongAsItsContentAndCardsAreA6)
{
    // Goes from HTML to what pdfinfo says of the exported file; an empty result means that the
    // export gave no path.
    const auto exported = [this](const QString& paper, const QString& html) {
        const QString pdf = ExportedPdf(paper, html);
        return pdf.isEmpty() ? QString() : PdfInfo(pdf);
    };
    const QString lines = QStringLiteral("<p>Item line</p>").repeated(10);
    const QString receipt = exported("80MM", mdlPrintEngine::WrapPrintPage(lines, "80MM"));
    // Captures width and height in points.
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(receipt);
    ASSERT_TRUE(size.hasMatch()) << receipt.toStdString();
    // An inch is 72 points or 25.4 mm, so 80 mm come to about 226.8 points.
    constexpr double kPointsPerMm = 72 / 25.4;
    EXPECT_NEAR(size.captured(1).toDouble() / kPointsPerMm, 80, 0.5);
    EXPECT_GT(size.captured(2).toDouble() / kPointsPerMm, 40) << "ten lines and the padding";
    EXPECT_LT(size.captured(2).toDouble() / kPointsPerMm, 120) << "not the 500 mm of the template's paper";
    EXPECT_TRUE(receipt.contains(QRegularExpression("Pages:\\s+1\\b"))) << receipt.toStdString();

    // A6 is 105 x 148 mm, about 297.6 x 419.5 points, so 297 and 298 are both accepted for the
    // width. The page break must give a second card instead of one longer page.
    const QString cards = exported("A6", QStringLiteral("<p>card one</p><p style='page-break-before:always'>two</p>"));
    EXPECT_TRUE(cards.contains(QRegularExpression("Page size:\\s+29[78](\\.\\d+)? x 419"))) << cards.toStdString();
    EXPECT_TRUE(cards.contains(QRegularExpression("Pages:\\s+2\\b"))) << cards.toStdString();
}

// A 57 mm slip holds the body laid out for the 80 mm roll: names stay whole on their lines.
TEST_F(DocPreviewTest, ANarrowRollKeepsTheTillSlipsItemNamesWhole)
{
    mdlPrintEngine::PrintData data;
    QString rows;
    // An item takes two table rows: the name across all four columns, then quantity, price and
    // amount below it.
    for (const char* name : {"Blue Ballpoint Pen Medium", "Spiral Notebook A5 Ruled", "Stapler Pins Box 1000"})
        rows += QStringLiteral("<tr><td colspan='4'>%1</td></tr><tr><td></td><td class='qty'>12</td>"
                               "<td class='amount'>1,250.00</td><td class='amount'>15,000.00</td></tr>")
                    .arg(QLatin1String(name));
    data.Add(QStringLiteral("ITEM_ROWS"), rows);
    const QString body = mdlSeedDefaultPrintTemplates::BuildDefaultPOSReceiptHTML();
    // The values are filled into the body first, and the finished body is then wrapped for the 57
    // mm paper.
    const QString pdf = ExportedPdf(
        "57MM", mdlPrintEngine::WrapPrintPage(mdlPrintEngine::FillTemplatePlaceholders(body, "POSRECEIPT", data), "57MM"));
    ASSERT_FALSE(pdf.isEmpty());
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(PdfInfo(pdf));
    ASSERT_TRUE(size.hasMatch());
    constexpr double kPointsPerMm = 72 / 25.4;
    EXPECT_NEAR(size.captured(1).toDouble() / kPointsPerMm, 57, 0.5);
    // Names broken at each word would add several lines per item, which a limit on the length
    // catches.
    EXPECT_LT(size.captured(2).toDouble() / kPointsPerMm, 150) << "three items, not a name word by word";
    // The -layout option keeps the lines as they stand on the page, and the text is not simplified
    // here. A name split over two lines is therefore not found.
    QProcess layout;
    layout.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(layout.waitForFinished(kWebTimeoutMs));
    const QString text = QString::fromUtf8(layout.readAllStandardOutput());
    // The last word of each name is left out, so that one may still wrap.
    for (const char* name : {"Blue Ballpoint Pen", "Spiral Notebook A5", "Stapler Pins Box"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name << " in " << text.toStdString();
}

TEST_F(DocPreviewTest, EditTemplateOpensTheDesignerOnTheLinkedTemplate)
{
    EXPECT_TRUE(mdlSeedPrintTemplates::SeedPrintTemplates(tenant));
    // Asked for in lower case, while the document is opened as PAYMENT with A4; both have to lead
    // to the same template.
    const int paymentTemplate = mdlPrintEngine::GetDefaultTemplateID("payment", "a4");
    ASSERT_GT(paymentTemplate, 0);
    // An empty factory leaves the form without a designer to open. The former one is returned and
    // put back at the end, as the registry outlives this test.
    const FormRegistry::Factory previous = FormRegistry::RegisterForm(QStringLiteral("frmTemplateDesigner"), {});
    const auto clickEdit = [](const char* docType) {
        frmDocPreview preview;
        // Set before ShowDocument, which returns only after the window is closed: the click and
        // the reject both happen while it runs.
        QTimer::singleShot(0, &preview, [&preview] {
            QTest::mouseClick(preview.findChild<QPushButton*>("cmdEdit"), Qt::LeftButton);
            preview.reject();
        });
        preview.ShowDocument(QString::fromLatin1(docType), QStringLiteral("A4"), QStringLiteral("<p>x</p>"));
        // Read after closing, so it shows the caption that the click on the edit button left
        // behind.
        return preview.findChild<QLabel*>("lblDocInfo")->text();
    };

    EXPECT_EQ(clickEdit("BROCHURE"), "Document: BROCHURE | Size: A4") << "no template of the type";
    EXPECT_EQ(clickEdit("PAYMENT"), "Document: PAYMENT | Size: A4");
    // One message per click, in order: BROCHURE has no template, and PAYMENT has one but no
    // designer to open it.
    EXPECT_EQ(msgs.texts, (QStringList{"No template linked to this document.\r\nGo to System -> Print Templates to "
                                       "create one first.",
                                       "The template designer is not available yet."}));

    msgs.Clear();
    FormRegistry::RegisterForm(QStringLiteral("frmTemplateDesigner"), [] { return new DesignerStandIn; });
    EXPECT_EQ(clickEdit("PAYMENT"),
              "EDITING TEMPLATE: PAYMENT / A4 | Close and reopen preview to see changes");
    // The designer must receive the id found above together with the type and paper of the
    // document.
    EXPECT_EQ(DesignerStandIn::opened, QStringLiteral("%1|PAYMENT|A4").arg(paymentTemplate));
    EXPECT_TRUE(msgs.texts.isEmpty());
    FormRegistry::RegisterForm(QStringLiteral("frmTemplateDesigner"), previous);
}

TEST_F(DocPreviewTest, AVoucherAndALedgerStatementShowTheirValuesInThePreview)
{
    EXPECT_TRUE(mdlSeedPrintTemplates::SeedPrintTemplates(tenant));
    AddParty();
    // A debit with no credit against it, which the statement has to show as "1,250.50 DR".
    AddLedger("2025-03-02 10:00:00", "1250.5", "0");
    // The type is stored in lower case and expected as JOURNAL. The angle brackets in the
    // narrations must show up as text and not vanish as tags.
    const int voucher = Insert("INSERT INTO tbl_Voucher (TenantID, BranchID, VoucherNo, VoucherType, VoucherDate, "
                               "Narration, TotalAmount) VALUES (?, ?, 'JV-00042', 'journal', '2025-03-05', "
                               "'Year <end> & close', 10)",
                               {tenant, branch}, "VoucherID");
    Exec("INSERT INTO tbl_VoucherDetail (VoucherID, TenantID, LineNo1, AccountHeadID, DrAmount, CrAmount, Narration) "
         "VALUES (?, ?, 1, ?, 10, 0, 'Accrual <x>')",
         {voucher, tenant, head});
    // Opens the document with no paper size named and returns the text that the browser shows, so
    // entities are already turned back into characters.
    const auto shownText = [](const QString& docType, const mdlPrintEngine::PrintData& data) {
        mdlPrintEngine::PrintDocument(docType, {}, data);
        EXPECT_EQ(Previews().size(), 1);
        if (Previews().size() != 1)
            return QString();
        QPointer<frmDocPreview> preview = Previews().first();
        auto* view = preview->findChild<QWebEngineView*>("wbDoc");
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        EXPECT_TRUE(loaded.wait(kWebTimeoutMs));
        QString text;
        bool read = false;
        // toPlainText answers later through this callback, which writes to locals by reference;
        // the wait below keeps them alive until it has run.
        view->page()->toPlainText([&](const QString& plain) {
            text = plain.simplified();
            read = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return read; }, kWebTimeoutMs));
        // Closed here, so that the second document again finds a single preview.
        delete preview.data();
        return text;
    };

    const QString voucherText = shownText("VOUCHER", mdlVoucherPrintData::BuildVoucherPrintData(voucher));
    for (const char* shown : {"JOURNAL", "JV-00042", "05-Mar-2025", "ACME", "Accrual <x>", "Year <end> & close"})
        EXPECT_TRUE(voucherText.contains(QLatin1String(shown))) << shown << " in " << voucherText.toStdString();
    // The period covers all of March 2025, so the entry of 2 March falls within it.
    const QString statementText = shownText(
        "LEDGER_STATEMENT",
        mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(party, QDate(2025, 3, 1), QDate(2025, 3, 31)));
    for (const char* shown : {"ACME & Sons", "1 <Main> St", "01-Mar-2025", "1,250.50 DR", "MAIN BRANCH"})
        EXPECT_TRUE(statementText.contains(QLatin1String(shown))) << shown << " in " << statementText.toStdString();
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
}

#include "test_frmDocPreview.moc"
