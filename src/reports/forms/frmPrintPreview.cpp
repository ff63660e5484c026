/*
 * Draws a report page by page on a canvas and sends the same report to a printer or a PDF file.
 * Preview() only stores the report's name and resets the view; the first show then fills the
 * toolbar and draws. Scrolling, zooming and turning pages change the view's state and end in
 * RenderCurrentPage, which takes a fresh snapshot into m_shown, and PaintCanvas paints from that
 * snapshot. Printing and exporting take their own snapshot through CurrentReport. Page positions
 * are reckoned in twips, 15 to a pixel, and turned into pixels only when painting.
 */
#include "frmPrintPreview.h"
#include "PdfExport.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "reports/mdlOwnerSummary.h"
#include "widgets/CurrentPrinter.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

VORN_REGISTER_FORM(frmPrintPreview);

namespace {

// Also the limit SetUpPrinter holds the print dialog's copy count against.
constexpr int kPrintPreviewMaxCopies = 10;
// Height divided by width of an A4 sheet. LayoutPreview and PaintCanvas must use the same ratio,
// or the scroll range would not fit the page drawn.
constexpr double kPrintPreviewPageRatio = 1.4142;
const QColor kPrintPreviewToolbar(112, 64, 37);
const QColor kPrintPreviewCaptionText(255, 204, 170);

// The canvas: paints through the window and tells it when its size changed.
class PrintPreviewCanvas : public QWidget {
public:
    // Both functions are called without a check, so neither may be empty.
    PrintPreviewCanvas(QWidget* parent, std::function<void(QPainter&)> paint, std::function<void()> resized)
        : QWidget(parent)
        , m_paint(std::move(paint))
        , m_resized(std::move(resized))
    {
        setObjectName(QStringLiteral("picPreview"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_paint(painter);
    }
    void resizeEvent(QResizeEvent*) override { m_resized(); }

private:
    std::function<void(QPainter&)> m_paint;
    std::function<void()> m_resized;
};

void PrintPreviewColours(QWidget* widget, const QColor& background, const QColor& text = {})
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    // Without a text colour the default argument is an invalid QColor, and the widget keeps the
    // one it has.
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    // A child widget does not paint its own background by default, so the palette colour would not
    // show without this.
    widget->setAutoFillBackground(true);
}

int PrintPreviewTwips(int pixels)
{
    // 1440 twips to the inch at 96 pixels to the inch makes 15, so 800 pixels are 12000 twips.
    // PaintCanvas divides by the same 15 on the way back.
    return pixels * 15;
}

} // namespace

frmPrintPreview::frmPrintPreview(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral(" PRINT PREVIEW"));
    BuildControls();
    FormLook::ApplyFormStyle(this);
    PrintPreviewColours(this, QColor(64, 64, 64));
    // No wider nor taller than the screen it opens on.
    QSize size(Twips::ToPx(18000), Twips::ToPx(12000));
    // screen() can be null, and the wished size then stands. Otherwise width and height are
    // limited separately: 1200 x 800 on an area of 1024 x 1000 becomes 1024 x 800.
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return InputHelpers::UpperCaseKeyPress(this, e); });
}

void frmPrintPreview::BuildControls()
{
    using namespace NamedControls;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fraToolbar = MakeNamed<QFrame>(this, "fraToolbar");
    PrintPreviewColours(fraToolbar, kPrintPreviewToolbar);
    auto* bar = new QHBoxLayout(fraToolbar);
    auto* cmdPrint = MakeButton(fraToolbar, "cmdPrint", QStringLiteral("  PRINT"));
    auto* cmdPrinterSetup = MakeButton(fraToolbar, "cmdPrinterSetup", QStringLiteral("SETUP"));
    auto* cmdExport = MakeButton(fraToolbar, "cmdExport", QStringLiteral("EXPORT"));
    auto* cmdSendSMS = MakeButton(fraToolbar, "cmdSendSMS", QStringLiteral(" SMS"));
    auto* cmdSendEmail = MakeButton(fraToolbar, "cmdSendEmail", QStringLiteral("EMAIL"));
    auto* lblPrinterLbl = MakeLabel(fraToolbar, "lblPrinterLbl", QStringLiteral("Printer:"));
    cmbPrinter = MakeNamed<QComboBox>(fraToolbar, "cmbPrinter");
    cmbPrinter->setMinimumWidth(Twips::ToPx(2400));
    auto* lblCopiesLbl = MakeLabel(fraToolbar, "lblCopiesLbl", QStringLiteral("Copies:"));
    cmbCopies = MakeNamed<QComboBox>(fraToolbar, "cmbCopies");
    auto* cmdZoomOut = MakeButton(fraToolbar, "cmdZoomOut", QStringLiteral("Z-"));
    lblZoom = MakeLabel(fraToolbar, "lblZoom", QStringLiteral("100%"));
    lblZoom->setAlignment(Qt::AlignCenter);
    lblZoom->setMinimumWidth(Twips::ToPx(615));
    auto* cmdZoomIn = MakeButton(fraToolbar, "cmdZoomIn", QStringLiteral("Z+"));
    auto* cmdPrevPage = MakeButton(fraToolbar, "cmdPrevPage", QStringLiteral("< Prev"));
    lblPage = MakeLabel(fraToolbar, "lblPage", QStringLiteral("Page 1 of 1"));
    lblPage->setAlignment(Qt::AlignCenter);
    lblPage->setMinimumWidth(Twips::ToPx(1440));
    auto* cmdNextPage = MakeButton(fraToolbar, "cmdNextPage", QStringLiteral("Next >"));
    auto* cmdClose = MakeButton(fraToolbar, "cmdClose", QStringLiteral("X"));
    for (QLabel* label : {lblPrinterLbl, lblCopiesLbl, lblPage})
        PrintPreviewColours(label, kPrintPreviewToolbar,
                            label == lblPage ? QColor(Qt::white) : kPrintPreviewCaptionText);
    PrintPreviewColours(lblZoom, QColor(96, 48, 32), Qt::white);
    // The toolbar's buttons give up their spare width before the window outgrows a 1280 px screen.
    for (QPushButton* b : fraToolbar->findChildren<QPushButton*>()) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The floor is the caption's own width plus a margin, so a button stops shrinking before
        // its text is cut. The loop has to come after the last button is created, since it finds
        // them through the toolbar.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + Twips::ToPx(300));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdPrinterSetup, cmdExport, cmdSendSMS, cmdSendEmail})
        bar->addWidget(w);
    bar->addSpacing(Twips::ToPx(120));
    // The element type is written out because labels and combo boxes are different pointer types,
    // from which a plain braced list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{lblPrinterLbl, cmbPrinter, lblCopiesLbl, cmbCopies})
        bar->addWidget(w);
    bar->addSpacing(Twips::ToPx(120));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdZoomOut, lblZoom, cmdZoomIn, cmdPrevPage, lblPage, cmdNextPage})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(cmdClose);
    layout->addWidget(fraToolbar);

    auto* page = new QHBoxLayout;
    page->setContentsMargins(Twips::ToPx(480), Twips::ToPx(45), Twips::ToPx(120), Twips::ToPx(120));
    // The resize callback also uses vsbPreview, which is created just below. That works because
    // the canvas gets its first events only after this method has gone on to create it.
    picPreview = new PrintPreviewCanvas(
        this, [this](QPainter& painter) { PaintCanvas(painter); }, [this] { LayoutPreview(); });
    vsbPreview = MakeNamed<QScrollBar>(this, "vsbPreview");
    vsbPreview->setOrientation(Qt::Vertical);
    page->addWidget(picPreview, 1);
    page->addSpacing(Twips::ToPx(480));
    page->addWidget(vsbPreview);
    layout->addLayout(page, 1);

    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintPreview::PrintCopies);
    connect(cmdPrinterSetup, &QPushButton::clicked, this, &frmPrintPreview::SetUpPrinter);
    connect(cmdExport, &QPushButton::clicked, this, &frmPrintPreview::ExportPdf);
    connect(cmdSendSMS, &QPushButton::clicked, this, [this] { SendOwnerSummary(false); });
    connect(cmdSendEmail, &QPushButton::clicked, this, [this] { SendOwnerSummary(true); });
    connect(cmdZoomIn, &QPushButton::clicked, this, [this] { Zoom(0.25); });
    connect(cmdZoomOut, &QPushButton::clicked, this, [this] { Zoom(-0.25); });
    connect(cmdPrevPage, &QPushButton::clicked, this, [this] { TurnPage(-1); });
    connect(cmdNextPage, &QPushButton::clicked, this, [this] { TurnPage(1); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Reached when the bar is moved by the user. LayoutPreview blocks the bar's signals and copies
    // the offset itself.
    connect(vsbPreview, &QScrollBar::valueChanged, this, [this](int value) {
        mScrollOffset = value;
        RenderCurrentPage();
    });
}

void frmPrintPreview::Preview(const QString& reportName)
{
    // Draws nothing and is meant to come before the first show, because LoadPreview runs once and
    // reads these values then.
    mReportName = reportName;
    mZoom = 1.0;
    mPageCount = 1;
    mCurrentPage = 1;
    mScrollOffset = 0;
}

void frmPrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange() returns the old flag while setting it, so only the first show loads. Hiding and
    // showing the window again keeps the page, zoom, printer and copies.
    if (!std::exchange(m_loaded, true))
        LoadPreview();
}

void frmPrintPreview::LoadPreview()
{
    const QStringList installed = CurrentPrinter::Installed();
    cmbPrinter->clear();
    cmbPrinter->addItems(installed);
    // indexOf gives -1 when the current printer is not in the list, which clears the selection.
    // The first printer is then taken, if there is one.
    cmbPrinter->setCurrentIndex(static_cast<int>(installed.indexOf(CurrentPrinter::Name())));
    if (cmbPrinter->currentIndex() < 0 && cmbPrinter->count() > 0)
        cmbPrinter->setCurrentIndex(0);
    cmbCopies->clear();
    // The number n sits at index n - 1, which SetUpPrinter counts on.
    for (int n = 1; n <= kPrintPreviewMaxCopies; ++n)
        cmbCopies->addItem(QString::number(n));
    cmbCopies->setCurrentIndex(0);
    // A zoom of 0 would make a page without width or height, so 75% is used in its place.
    if (mZoom == 0)
        mZoom = 0.75;
    lblZoom->setText(QString::number(mdlReportPages::Nearest(mZoom * 100)) + QLatin1Char('%'));
    // Read once and kept; each later snapshot copies it.
    m_letterhead = mdlReportPages::ReadLetterhead();
    LayoutPreview();
    RenderCurrentPage();
}

void frmPrintPreview::LayoutPreview()
{
    // Sizes the scroll bar for the page at the present zoom. A canvas of 1000 x 700 pixels is
    // 15000 x 10500 twips; 8% of the width is left as margin, so the page is 13800 wide and, at
    // 100%, 19516 high. That exceeds the canvas by 9016, and with 800 of room below the range
    // becomes 0 to 9816.
    const int width = PrintPreviewTwips(picPreview->width());
    const int height = PrintPreviewTwips(picPreview->height());
    const int pageWidth = width - mdlReportPages::Nearest(width * 0.08);
    const int pageHeight = mdlReportPages::Nearest(mdlReportPages::Nearest(mZoom * pageWidth) * kPrintPreviewPageRatio);
    const int extra = pageHeight - height + 800;
    // Setting a smaller range can change the bar's value, and its signal would then render in the
    // middle of the layout. The signal is held back, and the new value is read at the end.
    const QSignalBlocker quiet(vsbPreview);
    if (extra > 0) {
        vsbPreview->setRange(0, extra);
        vsbPreview->setSingleStep(mdlReportPages::Nearest(height * 0.05));
        vsbPreview->setPageStep(mdlReportPages::Nearest(height * 0.3));
    } else {
        vsbPreview->setRange(0, 0);
    }
    // The bar has already pulled its value into the new range: an offset of 9000 under a new
    // maximum of 5000 comes back as 5000, and as 0 when the page fits.
    mScrollOffset = vsbPreview->value();
}

frmReportPages::Report frmPrintPreview::CurrentReport() const
{
    frmReportPages::Report report;
    report.kind = mdlReportPages::KindOf(mReportName);
    // Without a source the report has no rows, and RenderCurrentPage then counts it as a single
    // page.
    if (m_source)
        report.screen = m_source();
    report.letterhead = m_letterhead;
    report.user = gUsername;
    // The time belongs to the snapshot, so a print carries the moment it was asked for and not
    // that of the preview.
    report.printedAt = QDateTime::currentDateTime();
    return report;
}

void frmPrintPreview::RenderCurrentPage()
{
    // Calls m_source again, on a scroll just as on a page turn, so a slow source would be felt
    // while scrolling.
    m_shown = CurrentReport();
    const bool drawn = m_shown.kind != mdlReportPages::Kind::None && !m_shown.screen.rows.isEmpty();
    mPageCount = drawn ? frmReportPages::CanvasPageCount(m_shown) : 1;
    // The rows may have changed since the last snapshot, so the page is pulled back into range:
    // page 5 of a report that now has 3 pages becomes page 3. qBound needs a count of at least 1.
    mCurrentPage = qBound(1, mCurrentPage, mPageCount);
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(mCurrentPage).arg(mPageCount));
    // Only asks for a repaint; PaintCanvas runs later from the event loop and finds m_shown ready.
    picPreview->update();
}

void frmPrintPreview::PaintCanvas(QPainter& painter)
{
    painter.fillRect(picPreview->rect(), QColor(48, 48, 48));
    const int width = PrintPreviewTwips(picPreview->width());
    // The same margin and zoom as in LayoutPreview; the two must change together.
    const int pageWidth = mdlReportPages::Nearest((width - mdlReportPages::Nearest(width * 0.08)) * mZoom);
    // Centres the page, but never starts it left of 10 twips. In a canvas 15000 wide, a page of
    // 13800 starts at 600, while one of 20700 would start at -2850 and is put at 10, so the left
    // edge stays in view and the right side runs out of the canvas.
    const int left = qMax(10, mdlReportPages::Nearest((width - pageWidth) / 2.0));
    const int pageHeight = mdlReportPages::Nearest(pageWidth * kPrintPreviewPageRatio);
    // Scrolling moves the page upwards. At the offset of 9816 from the example in LayoutPreview
    // the top is -9776 and the bottom of the page 9740, which lies inside a canvas 10500 high.
    const int top = 40 - mScrollOffset;
    const auto pixels = [](int x, int y, int w, int h) { return QRectF(x / 15.0, y / 15.0, w / 15.0, h / 15.0); };
    // The shadow, 4 pixels right and down. It is painted before the page, which covers all but its
    // edge.
    painter.fillRect(pixels(left + 60, top + 60, pageWidth, pageHeight), QColor(20, 20, 20));
    const QRectF page = pixels(left, top, pageWidth, pageHeight);
    painter.fillRect(page, Qt::white);
    painter.setPen(QColor(180, 180, 180));
    painter.drawRect(page);
    frmReportPages::DrawCanvasPage(painter, page, m_shown, mCurrentPage);
}

void frmPrintPreview::Zoom(double step)
{
    // The limit is tested before the step, in the direction of the step only. Quarter steps are
    // exact in a double, so from 100% four steps up reach exactly 200%, two steps down exactly
    // 50%, and the next one is ignored.
    if (step > 0 ? mZoom >= 2.0 : mZoom <= 0.5)
        return;
    mZoom += step;
    lblZoom->setText(QString::number(mdlReportPages::Nearest(mZoom * 100)) + QLatin1Char('%'));
    // The layout goes first, because rendering should already use the offset that fits the new
    // page height.
    LayoutPreview();
    RenderCurrentPage();
}

void frmPrintPreview::TurnPage(int step)
{
    const int page = mCurrentPage + step;
    // A step past the first or last page is ignored, and no new snapshot is taken.
    if (page < 1 || page > mPageCount)
        return;
    mCurrentPage = page;
    RenderCurrentPage();
}

void frmPrintPreview::PrintCopies()
{
    if (CurrentPrinter::Installed().isEmpty()) {
        MsgBox(QStringLiteral("No printers installed."));
        return;
    }
    if (cmbPrinter->currentIndex() >= 0)
        CurrentPrinter::Choose(cmbPrinter->currentText());
    // An empty or unreadable choice gives 0 from toInt and counts as one copy.
    const int copies = qMax(1, cmbCopies->currentText().toInt());
    // Taken once before the loop, so that every copy has the same rows and the same printing time.
    const frmReportPages::Report report = CurrentReport();
    // Each copy is a job of its own; a report of no known kind prints nothing.
    for (int copy = 0; copy < copies && report.kind != mdlReportPages::Kind::None; ++copy) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        CurrentPrinter::Apply(printer);
        QString error;
        if (!frmReportPages::PrintReport(printer, report, &error)) {
            // A failing copy ends the run with the window still open. Copies sent before it are
            // not called back.
            MsgBox(QStringLiteral("Print Error: ") + error);
            return;
        }
    }
    MsgBox(QStringLiteral("Sent to: ") + CurrentPrinter::Name(), MsgButtons::OK, MsgIcon::Information);
    accept();
}

void frmPrintPreview::SetUpPrinter()
{
    // The toolbar's choice is stored first, so the dialog opens on the printer shown there.
    if (cmbPrinter->currentIndex() >= 0)
        CurrentPrinter::Choose(cmbPrinter->currentText());
    QPrinter printer;
    printer.setPrinterName(CurrentPrinter::Name());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) {
        // Leaving the dialog without accepting changes neither list; it only tells the printer and
        // orientation.
        MsgBox(QStringLiteral("Printer: ") + CurrentPrinter::Name() + QStringLiteral("\r\nOrientation: ")
                   + (printer.pageLayout().orientation() == QPageLayout::Portrait ? QStringLiteral("Portrait")
                                                                                 : QStringLiteral("Landscape")),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Printer Info"));
        return;
    }
    // Printing to a file in the dialog leaves the program's printer as it was.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        CurrentPrinter::Choose(printer.printerName());
    const QString name = CurrentPrinter::Name();
    // Takes the first entry that contains the name, whatever its case, so "office" would also
    // select "Front Office". An empty name is ruled out because every text contains it.
    for (int i = 0; i < cmbPrinter->count(); ++i)
        if (!name.isEmpty() && cmbPrinter->itemText(i).contains(name, Qt::CaseInsensitive)) {
            cmbPrinter->setCurrentIndex(i);
            break;
        }
    const int copies = printer.copyCount();
    // Three copies select index 2. A count above the list's 10 goes back to one copy, and a count
    // below 1 leaves the choice alone.
    if (copies >= 1)
        cmbCopies->setCurrentIndex(copies <= kPrintPreviewMaxCopies ? copies - 1 : 0);
}

void frmPrintPreview::ExportPdf()
{
    const frmReportPages::Report report = CurrentReport();
    if (report.kind == mdlReportPages::Kind::None) {
        MsgBox(QStringLiteral("Export Error: there is no report to export."));
        return;
    }
    // The function refers to the local report, so ExportPages has to run it before returning.
    PdfExport::ExportPages(this, mReportName.toUpper(), [&report](QPrinter& printer, QString* error) {
        return frmReportPages::PrintReport(printer, report, error);
    });
}

void frmPrintPreview::SendOwnerSummary(bool email)
{
    // Both senders get the report's name only, not the rows shown on the canvas.
    const mdlOwnerSummary::Outcome outcome =
        email ? mdlOwnerSummary::SendOwnerEmail(mReportName) : mdlOwnerSummary::SendOwnerSms(mReportName);
    // An empty text means there is nothing to tell the user.
    if (!outcome.text.isEmpty())
        MsgBox(outcome.text, MsgButtons::OK, outcome.icon);
}
