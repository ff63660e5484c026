// The print preview of the trial balance and the ledger statement, opened from their screens.
#include "ReportFixture.h"
#include "ScreenChecks.h"
#include "reports/forms/frmPrintPreview.h"
#include "reports/forms/frmReportPages.h"
#include "reports/mdlReportPages.h"
#include "widgets/CurrentPrinter.h"
#include "widgets/FileDialogs.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The text of a PDF file as pdftotext reads it, pages parted by form feeds.
QString PdfPages(const QString& path)
{
    // The "-" argument sends the text to standard output, from where it is read, and -layout keeps
    // cells of one printed row on one text line.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // This is false when 30 seconds pass and also when the program could not be started. The empty
    // text then fails the caller's checks on page count or content instead of hanging the run.
    if (!pdftotext.waitForFinished(30000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Opens the preview through a screen's own button and replaces whatever would need a real printer
// or a file dialog. The printer choice, printer list and handlers are set without an object of
// their own, so they outlive a test and are reset around each one.
class PrintPreviewTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test writes its PDFs to
        // a folder that was not created.
        ASSERT_TRUE(output.isValid());
        CurrentPrinter::Choose({});
    }
    void TearDown() override
    {
        // The handlers that tests install capture local variables of the test body by reference.
        // Those variables are gone by now, so the handlers must be removed before anything else
        // can call them.
        CurrentPrinter::SetInstalledSource({});
        CurrentPrinter::SetPrinterHook({});
        FileDialogs::SetSaveFileHandler({});
        CurrentPrinter::Choose({});
        ReportTest::TearDown();
    }

    // Clicks PREVIEW on the open screen and runs `check` on the preview while it is shown;
    // closes it after unless `check` did.
    void WithPreview(const std::function<void(frmPrintPreview*)>& check)
    {
        bool shown = false;
        // The timer is queued before the click because the click does not return while the modal
        // preview is open. The preview's own event loop then fires it, and `check` runs inside the
        // click.
        QTimer::singleShot(0, qApp, [&] {
            auto* preview = qobject_cast<frmPrintPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            shown = true;
            check(preview);
            // `check` may have closed the preview itself, as PRINT and X do. Otherwise it must be
            // rejected here, or its modal loop would go on and the click would not return.
            if (preview->isVisible())
                preview->reject();
        });
        Click("cmdPreview");
        // Without this flag a preview that failed to open would skip every expectation in `check`
        // and the test would pass.
        EXPECT_TRUE(shown) << "the preview did not open";
    }
    static void Press(QWidget* preview, const char* button)
    {
        auto* b = preview->findChild<QPushButton*>(QString::fromLatin1(button));
        // The assertion leaves only this helper: a missing button is recorded as a failure and the
        // calling test goes on.
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static QString LabelText(QWidget* preview, const char* name)
    {
        auto* label = preview->findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label reads as empty text, so the comparison in the caller fails rather than a
        // null pointer being followed.
        return label ? label->text() : QString();
    }

    // A ledger statement of ACME with `rows` rows a minute apart, loaded on its screen; the
    // last row's debit is long.
    void LoadLongStatement(int rows)
    {
        const int head = AddHead(QStringLiteral("ACME"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
        const int acme = AddParty(QStringLiteral("ACME"), head);
        // Row i stands at 08:00 plus i minutes, so times rise with the row numbers: of 100 rows
        // the first is at 08:01 and the last at 09:40. Numbers are padded to three digits, so "Row
        // 001" cannot also match "Row 100".
        for (int i = 1; i <= rows; ++i)
            Post({head, QDateTime(Day("2024-03-01"), QTime(8, 0)).addSecs(60 * i).toString("yyyy-MM-dd hh:mm:ss"),
                  i == rows ? "1234567890.12" : "10", "0", QStringLiteral("INVOICE"), i,
                  QStringLiteral("Row %1").arg(i, 3, 10, QChar('0'))});
        Grant({"LEDGERSTATEMENT_VIEW"});
        form = OpenMenuRow("LEDGER_STATEMENT");
        ASSERT_TRUE(form);
        Control<QDateEdit>("dtpFrom")->setDate(Day("2024-03-01"));
        Control<QDateEdit>("dtpTo")->setDate(Day("2024-03-31"));
        // The party is handed over through this property once both dates are in place; no load
        // button is pressed here.
        form->setProperty("PreselectPartyID", acme);
        // Messages from opening and loading are dropped, since the tests compare the complete list
        // of texts that the preview causes.
        msgs.Clear();
    }

    // Each test has its own fixture object and so its own folder, which is deleted with it. PDFs
    // must therefore be read before the test ends.
    QTemporaryDir output;
};

} // namespace

// Covers the preview of a single page: its captions, its starting values, both ends of the zoom
// range and closing by its own button.
TEST_F(PrintPreviewTest, TheTrialBalancePreviewShowsItsCommandsAndZoomsInSteps)
{
    // A debit and a credit of 1000 balance each other, and both stand in the last second of the
    // period's closing day.
    Post({cash, "2024-03-31 23:59:59", "1000"});
    Post({sales, "2024-03-31 23:59:59", "0", "1000"});
    Grant({"TRIALBALANCE_VIEW"});
    form = OpenMenuRow("TRIAL_BALANCE");
    ASSERT_TRUE(form);
    EXPECT_EQ(Control<QPushButton>("cmdPreview")->text(), "PREVIEW");
    ExpectTidyLayout(form);
    Control<QDateEdit>("dtpFrom")->setDate(Day("2024-03-01"));
    Control<QDateEdit>("dtpTo")->setDate(Day("2024-03-31"));
    Click("cmdLoad");
    msgs.Clear();

    WithPreview([&](frmPrintPreview* preview) {
        EXPECT_EQ(preview->windowTitle(), " PRINT PREVIEW");
        QStringList captions;
        for (const char* name : {"cmdPrint", "cmdPrinterSetup", "cmdExport", "cmdSendSMS", "cmdSendEmail",
                                 "cmdZoomOut", "cmdZoomIn", "cmdPrevPage", "cmdNextPage", "cmdClose"})
            captions << preview->findChild<QPushButton*>(QString::fromLatin1(name))->text();
        // The leading spaces belong to the captions, and the order is that of the names in the
        // loop above.
        EXPECT_EQ(captions, (QStringList{"  PRINT", "SETUP", "EXPORT", " SMS", "EMAIL", "Z-", "Z+", "< Prev",
                                         "Next >", "X"}));
        EXPECT_EQ(LabelText(preview, "lblPrinterLbl"), "Printer:");
        EXPECT_EQ(LabelText(preview, "lblCopiesLbl"), "Copies:");
        auto* copies = preview->findChild<QComboBox*>(QStringLiteral("cmbCopies"));
        EXPECT_EQ(copies->count(), 10);
        EXPECT_EQ(copies->currentText(), "1");
        EXPECT_EQ(LabelText(preview, "lblPage"), "Page 1 of 1");
        EXPECT_EQ(LabelText(preview, "lblZoom"), "100%");
        ExpectTidyLayout(preview);
        // The minimum size hint is the width below which the layout cannot shrink, so this catches
        // a row of buttons grown too wide even if the window itself opens smaller.
        EXPECT_LE(preview->minimumSizeHint().width(), 1280) << "the preview fits a 1280 px screen";

        QStringList zooms;
        // Five steps in and one out, starting from 100%: the fourth reaches 200%, the fifth must
        // stay there, and the step out must give 175% at once, with no surplus step remembered.
        for (const char* button : {"cmdZoomIn", "cmdZoomIn", "cmdZoomIn", "cmdZoomIn", "cmdZoomIn", "cmdZoomOut"}) {
            Press(preview, button);
            zooms << LabelText(preview, "lblZoom");
        }
        EXPECT_EQ(zooms, (QStringList{"125%", "150%", "175%", "200%", "200%", "175%"}));
        // From 175% five steps of 25 reach 50%; the sixth shows that the zoom stops there.
        for (int i = 0; i < 6; ++i)
            Press(preview, "cmdZoomOut");
        EXPECT_EQ(LabelText(preview, "lblZoom"), "50%");
        // Grabbing the widget makes it paint, so the drawing code also runs at the smallest zoom.
        EXPECT_FALSE(preview->findChild<QWidget*>(QStringLiteral("picPreview"))->grab().isNull());
        Press(preview, "cmdClose");
        EXPECT_FALSE(preview->isVisible());
    });
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

// Follows a statement of several pages through paging and export, then reads the PDF back to see
// that no row, heading or amount was lost on the way.
TEST_F(PrintPreviewTest, ALongLedgerStatementTurnsPagesAndExportsEveryPageToPdf)
{
    LoadLongStatement(100);
    const QString pdf = output.filePath(QStringLiteral("statement.pdf"));
    QString proposed;
    // The handler answers in place of the file dialog: it notes the path the program proposes and
    // returns one in the test's own folder.
    FileDialogs::SetSaveFileHandler([&](const QString&, const QString& path) {
        proposed = path;
        return pdf;
    });
    // A printer is chosen beforehand so that the check after the export can tell whether the
    // choice was changed.
    CurrentPrinter::SetInstalledSource([] { return QStringList{QStringLiteral("Office Laser")}; });
    CurrentPrinter::Choose(QStringLiteral("Office Laser"));

    WithPreview([&](frmPrintPreview* preview) {
        // 41 rows fit a page of the preview.
        EXPECT_EQ(LabelText(preview, "lblPage"), "Page 1 of 3");
        // Going back from the first page must change nothing.
        Press(preview, "cmdPrevPage");
        EXPECT_EQ(LabelText(preview, "lblPage"), "Page 1 of 3");
        QStringList turned;
        // Three turns on three pages: the last one has nowhere to go and must stay on page 3. The
        // grab after each turn makes that page paint.
        for (int i = 0; i < 3; ++i) {
            Press(preview, "cmdNextPage");
            turned << LabelText(preview, "lblPage");
            preview->findChild<QWidget*>(QStringLiteral("picPreview"))->grab();
        }
        EXPECT_EQ(turned, (QStringList{"Page 2 of 3", "Page 3 of 3", "Page 3 of 3"}));
        Press(preview, "cmdExport");
        EXPECT_TRUE(preview->isVisible()) << "export leaves the preview open";
    });

    EXPECT_TRUE(proposed.endsWith(".pdf")) << proposed.toStdString();
    EXPECT_EQ(msgs.texts, QStringList{"Exported to: " + pdf});
    EXPECT_EQ(CurrentPrinter::Name(), "Office Laser") << "an export never changes the printer";
    // pdftotext ends each page with a form feed, the last one too, so the empty piece behind it is
    // skipped.
    const QStringList pagesText = PdfPages(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
    // The calls to first() and last() below need a list that is not empty. The printed pages may
    // number more than the preview's three, so later checks compare with the real count.
    ASSERT_GE(pagesText.size(), 3);
    const QString all = pagesText.join(QChar('\n'));
    EXPECT_EQ(all.count("LEDGER STATEMENT"), pagesText.size()) << "every page repeats the header";
    EXPECT_EQ(all.count("Narration"), pagesText.size()) << "every page's rows stand under the column headings";
    EXPECT_TRUE(pagesText.first().contains("Row 001"));
    EXPECT_TRUE(pagesText.first().simplified().contains("Party : ACME")) << "pdftotext closes up the spaces";
    EXPECT_TRUE(pagesText.last().contains("Row 100"));
    EXPECT_TRUE(pagesText.last().contains("1,234,567,890.12")) << "a long amount is printed whole";
    EXPECT_TRUE(pagesText.last().contains("Closing Balance"));
    EXPECT_TRUE(pagesText.last().contains(QStringLiteral("Page %1").arg(pagesText.size())));
}

// Prints, cancels the setup and then prints without printers, in one run, because the printer
// picked in the first preview must still be current in the second.
TEST_F(PrintPreviewTest, PrintAndSetUpUseTheChosenPrinterWhichStaysCurrent)
{
    LoadLongStatement(3);
    QStringList jobs;
    CurrentPrinter::SetInstalledSource(
        [] { return QStringList{QStringLiteral("Office Laser"), QStringLiteral("Front Desk")}; });
    // The hook turns each job into a PDF file. The name is added to `jobs` before the file name is
    // built, so the first job is already number 1 and becomes job1.pdf.
    CurrentPrinter::SetPrinterHook([&](QPrinter& printer, const QString&) {
        jobs << CurrentPrinter::Name(); // Qt keeps no name of a printer the system lacks
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output.filePath(QStringLiteral("job%1.pdf").arg(jobs.size())));
    });

    WithPreview([&](frmPrintPreview* preview) {
        auto* printers = preview->findChild<QComboBox*>(QStringLiteral("cmbPrinter"));
        EXPECT_EQ(printers->count(), 2);
        printers->setCurrentText(QStringLiteral("Front Desk"));
        preview->findChild<QComboBox*>(QStringLiteral("cmbCopies"))->setCurrentText(QStringLiteral("2"));
        Press(preview, "cmdPrint");
        EXPECT_FALSE(preview->isVisible()) << "printing closes the preview";
    });

    // Two copies reach the hook as two separate jobs, yet the user gets a single message.
    EXPECT_EQ(jobs, (QStringList{"Front Desk", "Front Desk"}));
    EXPECT_EQ(msgs.texts, QStringList{"Sent to: Front Desk"});
    EXPECT_EQ(CurrentPrinter::Name(), "Front Desk");
    // Each copy must hold the statement down to its last row.
    for (const QString& file : {QStringLiteral("job1.pdf"), QStringLiteral("job2.pdf")})
        EXPECT_TRUE(PdfPages(output.filePath(file)).contains("Row 003")) << file.toStdString();

    // SETUP cancelled tells which printer is current.
    msgs.Clear();
    WithPreview([&](frmPrintPreview* preview) {
        // The setup dialog is modal and holds up the press below, so the timer that cancels it has
        // to be queued first. While that dialog is open it, not the preview, is the active modal
        // widget.
        QTimer::singleShot(0, qApp, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        Press(preview, "cmdPrinterSetup");
        EXPECT_TRUE(preview->isVisible());
    });
    EXPECT_EQ(msgs.texts, QStringList{"Printer: Front Desk\r\nOrientation: Portrait"});
    // value(0) gives a default request when the list is empty, so a missing message fails the
    // comparison without an access out of range.
    EXPECT_EQ(msgs.requests.value(0).title, "Printer Info");

    // Without printers nothing prints and the preview stays open.
    CurrentPrinter::SetInstalledSource([] { return QStringList(); });
    msgs.Clear();
    WithPreview([&](frmPrintPreview* preview) {
        Press(preview, "cmdPrint");
        EXPECT_TRUE(preview->isVisible());
    });
    EXPECT_EQ(msgs.texts, QStringList{"No printers installed."});
    // The count is still that of the first preview: the refused print did not reach the hook.
    EXPECT_EQ(jobs.size(), 2);
}

// Checks the layout calculations by themselves, with plain numbers and texts and without a screen
// or database.
TEST(ReportPages, PlacesTextsAndRowsAsThePagesNeed)
{
    using namespace mdlReportPages;
    // The report name is matched without regard to case, and a name that has no page layout gives
    // None.
    EXPECT_EQ(KindOf("ledger_statement"), Kind::LedgerStatement);
    EXPECT_EQ(KindOf("BALANCE_SHEET"), Kind::None);
    // The first page holds 45 trial balance rows and 41 statement rows.
    EXPECT_EQ(CanvasPageCount(LayoutOf(Kind::TrialBalance), 45), 1);
    EXPECT_EQ(CanvasPageCount(LayoutOf(Kind::TrialBalance), 46), 2);
    EXPECT_EQ(CanvasPageCount(LayoutOf(Kind::LedgerStatement), 41), 1);
    EXPECT_EQ(CanvasPageCount(LayoutOf(Kind::LedgerStatement), 42), 2);

    const Letterhead both{"ACME", "1 Main St", "0771", "a@b.c", {}};
    const Letterhead addressOnly{"ACME", "1 Main St", {}, {}, {}};
    // The trial balance's line starts with the address and the statement's leaves it out. The
    // printed line also leaves it out and sets single spaces around its bars.
    EXPECT_EQ(CanvasContactLine(Kind::TrialBalance, both), "1 Main St  |  Tel: 0771  |  a@b.c");
    EXPECT_EQ(CanvasContactLine(Kind::LedgerStatement, both), "Tel: 0771  |  a@b.c");
    EXPECT_EQ(PrintedContactLine(both), "Tel: 0771 | a@b.c");
    // A missing phone or mail takes its label and separator with it, so no stray "Tel:" or bar
    // remains; with nothing left the line is empty.
    EXPECT_EQ(CanvasContactLine(Kind::TrialBalance, addressOnly), "1 Main St");
    EXPECT_EQ(CanvasContactLine(Kind::LedgerStatement, addressOnly), "");
    EXPECT_EQ(PeriodLine(QDate(2024, 3, 1), QDate(2024, 3, 31)), "Period : 01-Mar-2024  to  31-Mar-2024");

    // Figures print with their separators; a cell that is no number stays as it is.
    EXPECT_EQ(mdlReportPages::WithAmounts({"1", "ACME 2024", "1234567.5", "0", "", "n/a"}, 2),
              (QStringList{"1", "ACME 2024", "1,234,567.50", "0.00", "", "n/a"}));
    // Amount columns move left only as far as their widest text needs.
    const QList<int> columns{400, 800, 7400, 9600};
    // Texts of 800 and 900 would allow starts at 8700 and 10606, right of where the columns
    // already stand, so nothing moves.
    EXPECT_EQ(FitColumns(columns, {100, 3000, 800, 900}, 2, 11506, 100), columns);
    const QList<int> wide = FitColumns(columns, {100, 3000, 2500, 2500}, 2, 11506, 100);
    // Worked from the right edge: 11506 - 2500 = 9006 for the last column, then 9006 - 100 - 2500
    // = 6406 for the one before it.
    EXPECT_EQ(wide, (QList<int>{400, 800, 6406, 9006}));
    EXPECT_TRUE(ColumnsFit(wide, columns, {100, 3000, 2500, 2500}, 2, 100));
    // A text of 6000 starting at 800 ends at 6800, beyond the amount column that has moved to
    // 6406.
    EXPECT_FALSE(ColumnsFit(FitColumns(columns, {100, 6000, 2500, 2500}, 2, 11506, 100), columns,
                            {100, 6000, 2500, 2500}, 2, 100));
    // A statement: a wide row number moves the date right; the document number and its type
    // move left into the narration, which may be cut down to its minimum but no further.
    const QList<int> statement{400, 800, 2000, 6400, 8200, 9600, 11000};
    const QList<int> texts{450, 900, 9000, 1500, 1700, 1300, 600};
    const QList<int> fitted = FitColumns(statement, texts, 3, 11406, 100);
    // From the right: 11406 - 600 = 10806, less 100 and 1300 gives 9406, less 100 and 1700 gives
    // 7606, less 100 and 1500 gives 6006. From the left the date moves to 400 + 450 + 100 = 950;
    // the narration can stay at 2000, as 950 + 900 + 100 is only 1950.
    EXPECT_EQ(fitted, (QList<int>{400, 950, 2000, 6006, 7606, 9406, 10806}));
    // The narration runs from 2000 to 6006, about 4000 wide: enough for a minimum of 2400 but not
    // for 4100. Without a minimum its whole text of 9000 would have to fit.
    EXPECT_TRUE(ColumnsFit(fitted, statement, texts, 3, 100, 2400));
    EXPECT_FALSE(ColumnsFit(fitted, statement, texts, 3, 100, 4100));
    EXPECT_FALSE(ColumnsFit(fitted, statement, texts, 3, 100));
}

namespace {

// The text has to stay wider than the narration column, or the drawing tests below would no longer
// exercise the cut.
const QString kLongNarration = QStringLiteral("INV INV-2027-00001 | Sale to ACME TRAVELLER | TKT 2201234567890 DOE/JOHN "
                                              "MR CMB-DXB-LHR-JFK-DXB-CMB | Amt 1,250.00 | Ref:SPLIT FARE");

// The first preview page of a ledger statement of `rows`, `scale` image pixels per page twip.
QImage StatementPage(const QList<QStringList>& rows, double scale)
{
    // Only the kind and the rows are set, so two pictures made at the same scale can differ only
    // through their rows.
    frmReportPages::Report report;
    report.kind = mdlReportPages::Kind::LedgerStatement;
    report.screen.rows = rows;
    QImage page(qRound(mdlReportPages::kPageWidth * scale), qRound(mdlReportPages::kPageHeight * scale),
                QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the white ground the counts of dark pixels
    // would mean nothing.
    page.fill(Qt::white);
    QPainter painter(&page);
    frmReportPages::DrawCanvasPage(painter, QRectF(QPointF(0, 0), QSizeF(page.size())), report, 1);
    return page;
}

} // namespace

// The program's own long invoice narration on a statement row: cut inside its column, so
// the Ref, Ref No and amount cells of the row (empty here) stay unmarked.
TEST(ReportPages, ALongNarrationIsCutInsideItsColumn)
{
    const double scale = 0.1; // image pixels per page twip
    const QImage page =
        StatementPage({{QStringLiteral("01-03-2024"), kLongNarration, QString(), QString(), QString(), QString()}}, scale);
    const mdlReportPages::Layout layout = mdlReportPages::LayoutOf(mdlReportPages::Kind::LedgerStatement);
    // The band is drawn in by a pixel or two at top and bottom, so marks on the edge of the row or
    // of its neighbours are not counted.
    const int top = qCeil(layout.canvasFirstRow * scale) + 1;
    const int bottom = qFloor((layout.canvasFirstRow + mdlReportPages::kRowHeight) * scale) - 2;
    // The row's cells lie one place behind the layout's columns, whose first holds the row number:
    // the narration is cell 1 but column 2, and Ref is column 3.
    const int refColumn = qCeil(layout.columns.at(3) * scale);
    int marked = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = refColumn; x < page.width() - qCeil(mdlReportPages::kMargin * scale); ++x)
            if (qGray(page.pixel(x, y)) < 200)
                ++marked;
    EXPECT_EQ(marked, 0) << "the narration ran past its column";
    // The counterpart of the check above: a row that was not drawn at all would also leave the
    // other columns unmarked.
    int narration = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = qCeil(layout.columns.at(2) * scale); x < refColumn; ++x)
            if (qGray(page.pixel(x, y)) < 200)
                ++narration;
    EXPECT_GT(narration, 0) << "the narration is drawn in its own column";
}

// Invoice numbers that differ only in their last digits read apart on the page: the Ref No
// column takes the room they need from the narration, and the amounts keep theirs.
TEST(ReportPages, DocumentNumbersAreDrawnWhole)
{
    const double scale = 0.2;
    // Two pages from this function differ in the document number alone, so any differing pixel
    // comes from it.
    const auto page = [&](const char* number) {
        return StatementPage({{QStringLiteral("01-03-2024"), kLongNarration, QStringLiteral("TKT_INVOICE"),
                               QString::fromLatin1(number), QStringLiteral("1250000.00"), QString()}},
                             scale);
    };
    const QImage first = page("INV-2027-000123");
    const QImage second = page("INV-2027-000124");
    const mdlReportPages::Layout layout = mdlReportPages::LayoutOf(mdlReportPages::Kind::LedgerStatement);
    const int top = qCeil(layout.canvasFirstRow * scale) + 1;
    const int bottom = qFloor((layout.canvasFirstRow + mdlReportPages::kRowHeight) * scale) - 2;
    // If the number were cut before its last digit, both pictures would be the same and the count
    // would stay 0.
    int differing = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                ++differing;
    EXPECT_GT(differing, 0) << "the two invoice numbers are drawn alike";
    // Everything above the row must match pixel for pixel, which shows that the number changes
    // nothing in the heading.
    EXPECT_EQ(first.copy(0, 0, first.width(), top), second.copy(0, 0, second.width(), top));
    // The whole amount is drawn: its row holds as many marks as the same amount alone.
    const auto amountMarks = [&](const QImage& image) {
        // Counting starts one pixel left of the amount's layout position, so a stroke that touches
        // the column's edge is included.
        int marks = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = qCeil(layout.columns.at(5) * scale) - 1; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    ++marks;
        return marks;
    };
    // The same amount without narration or number beside it has all the room it needs and serves
    // as the measure. Fewer marks would mean a clipped amount, more would mean a neighbour's text
    // running into it.
    const QImage amountAlone = StatementPage(
        {{QStringLiteral("01-03-2024"), QString(), QString(), QString(), QStringLiteral("1250000.00"), QString()}},
        scale);
    EXPECT_EQ(amountMarks(first), amountMarks(amountAlone));
}
