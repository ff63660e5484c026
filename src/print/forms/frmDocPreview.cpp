/*
 * Takes a finished HTML page from a caller or a print job, keeps it in a temporary file and loads
 * it into a browser widget, which sends it to a printer or a PDF. Loading, measuring, printing and
 * exporting end asynchronously, so a print runs through LoadFile, OnLoaded, PrintWhenLoaded,
 * StartPrint and OnPrinted, driven by signals. Flags set before the load tell the later steps
 * whether to print at once and whether to dispose of the window. Paper size and settings must also
 * be set before LoadFile, because those steps read them. A non-null m_printer means that a print
 * is running.
 */
#include "frmDocPreview.h"
#include "widgets/SafeTemplatePage.h"
#include "print/mdlPrintFiles.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/CurrentPrinter.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/PrinterSetup.h"
#include "widgets/Twips.h"
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

VORN_REGISTER_FORM(frmDocPreview);

namespace {

// Only a caption: the combo entry carries an empty string as its data, and PrintChosen reads the
// data, so this text is not taken for a printer's name.
const QString kPreviewDefaultPrinter = QStringLiteral("<System Default Printer>");
const QString kPreviewDesignerForm = QStringLiteral("frmTemplateDesigner");
constexpr int kPreviewMaxCopies = 10;
// A roll's page ends a little below the content, so the last line is never cut.
constexpr double kRollEndMm = 4;

// Where the content ends, in CSS pixels, read by the program, not by the page. The body
// itself is no measure: a page without a doctype stretches it to the window.
const QString kMeasureHeight = QStringLiteral(
    "(function() { var end = 0; for (var e = document.body.firstElementChild; e; e = e.nextElementSibling) "
    "end = Math.max(end, e.getBoundingClientRect().bottom + window.scrollY); return end; })()");

// Runs while the program's statics are initialised, which registers the receiver without anyone
// having to open a preview first. The constant exists for that side effect.
const bool kDocPreviewReceivesJobs = [] {
    mdlPrintEngine::SetJobReceiver(&frmDocPreview::ReceiveJob);
    return true;
}();

QPushButton* PreviewButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so Enter pressed in one of the combos could
    // otherwise trigger a print.
    button->setAutoDefault(false);
    return button;
}

QLabel* PreviewLabel(const char* name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

frmDocPreview::frmDocPreview(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDocPreview"));
    setWindowTitle(QStringLiteral(" DOCUMENT PREVIEW"));
    BuildControls();
    FormLook::ApplyFormStyle(this);
    resize(Twips::ToPx(15000), Twips::ToPx(11000));
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return InputHelpers::UpperCaseKeyPress(this, e); });
}

frmDocPreview::~frmDocPreview()
{
    mdlPrintFiles::RemoveDocumentFile(m_filePath);
    // StartPrint sets m_printer and OnPrinted clears it, so null means no print is running and the
    // browser can go at once.
    if (!m_printer) {
        delete wbDoc;
        return;
    }
    // Closed or taken down with the window behind it while its page is still being drawn:
    // the browser and its printer stay until the print is done, then go, printer last.
    QWebEngineView* browser = wbDoc;
    // OnPrinted must not run on a window that is being destroyed, and without a parent the browser
    // is not deleted together with the frame that holds it.
    browser->disconnect(this);
    browser->setParent(nullptr);
    // release() takes the printer away from the window, which would otherwise delete it with its
    // members. The browser goes through deleteLater because the lambda runs inside the browser's
    // own signal.
    connect(browser, &QWebEngineView::printFinished, browser,
            [browser, printer = m_printer.release()] {
                browser->deleteLater();
                connect(browser, &QObject::destroyed, [printer] { delete printer; });
            });
}

void frmDocPreview::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("fraToolbar"));
    toolbar->setMinimumHeight(Twips::ToPx(660));
    auto* bar = new QHBoxLayout(toolbar);
    cmdPrint = PreviewButton("cmdPrint", QStringLiteral(" PRINT"), toolbar);
    cmdExport = PreviewButton("cmdExport", QStringLiteral(" EXPORT PDF"), toolbar);
    cmdEdit = PreviewButton("cmdEdit", QStringLiteral(" EDIT TEMPLATE"), toolbar);
    // Only whoever may change the print templates is offered the designer.
    cmdEdit->setVisible(mdlPermission::IsActionAllowed(QStringLiteral("PRINTTEMPLATE_MANAGE")));
    auto* close = PreviewButton("cmdClose", QStringLiteral(" X"), toolbar);
    cmbPrinter = new QComboBox(toolbar);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    cmbPrinter->setMinimumWidth(Twips::ToPx(3000));
    cmbCopies = new QComboBox(toolbar);
    cmbCopies->setObjectName(QStringLiteral("cmbCopies"));
    lblDocInfo = PreviewLabel("lblDocInfo", QString(), toolbar);
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdExport);
    bar->addWidget(cmdEdit);
    bar->addSpacing(Twips::ToPx(240));
    bar->addWidget(PreviewLabel("lblPrinterLbl", QStringLiteral("Printer:"), toolbar));
    bar->addWidget(cmbPrinter);
    bar->addWidget(PreviewLabel("lblCopiesLbl", QStringLiteral("Copies:"), toolbar));
    bar->addWidget(cmbCopies);
    bar->addSpacing(Twips::ToPx(240));
    bar->addWidget(lblDocInfo, 1);
    bar->addWidget(close);
    layout->addWidget(toolbar);

    // The page sits centred on a shadow, 88% of the width.
    auto* shadow = new QFrame(this);
    shadow->setObjectName(QStringLiteral("picShadow"));
    shadow->setAutoFillBackground(true);
    QPalette grey = shadow->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    shadow->setPalette(grey);
    auto* page = new QHBoxLayout(shadow);
    page->setContentsMargins(0, Twips::ToPx(240), 0, 0);
    page->setSpacing(0);
    wbDoc = new QWebEngineView(shadow);
    wbDoc->setObjectName(QStringLiteral("wbDoc"));
    SafeTemplatePage::LockDown(wbDoc->page());
    page->addStretch(6);
    page->addWidget(wbDoc, 88);
    page->addStretch(6);
    layout->addWidget(shadow, 1);

    connect(cmdPrint, &QPushButton::clicked, this, &frmDocPreview::PrintChosen);
    connect(cmdExport, &QPushButton::clicked, this, &frmDocPreview::ExportPdf);
    connect(cmdEdit, &QPushButton::clicked, this, &frmDocPreview::EditTemplate);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(wbDoc, &QWebEngineView::loadFinished, this, &frmDocPreview::OnLoaded);
    connect(wbDoc, &QWebEngineView::printFinished, this, &frmDocPreview::OnPrinted);
    // The end of a PDF export is reported by the page, while printFinished comes from the view.
    // This ends the busy state begun in ExportPdf; unlike a finished print, an export leaves the
    // window open.
    connect(wbDoc->page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString& path, bool ok) {
        SetBusy(false);
        if (ok)
            MsgBox(QStringLiteral("Exported to: ") + path, MsgButtons::OK, MsgIcon::Information);
        else
            MsgBox(QStringLiteral("Export Error: the PDF file could not be written."));
        emit OutputFinished(ok);
    });
}

// The settings are looked up before Load, which selects the printer and copies from them. The page
// finishes loading inside exec's event loop, and the call returns when the window is closed.
void frmDocPreview::ShowDocument(const QString& docType, const QString& paperSize, const QString& html)
{
    m_docType = docType;
    m_paperSize = paperSize;
    m_templateId = mdlPrintEngine::GetDefaultTemplateID(docType, paperSize);
    m_settingsFound = mdlPrintSettings::GetPrintSettings(docType, paperSize, &m_settings);
    Load();
    LoadHTMLDoc(html);
    exec();
}

void frmDocPreview::PrintDirect(const QString& html)
{
    m_settings = {};
    // Set before the load, since OnLoaded may find a request only if it is already there. The call
    // returns before anything is printed, so the object must live on until OutputFinished.
    m_printWhenLoaded = true;
    LoadHTMLDoc(html);
}

void frmDocPreview::LoadHTMLDoc(const QString& html)
{
    QString error;
    const QString path = mdlPrintFiles::WriteDocumentFile(QStringLiteral("erp_") + m_docType + QLatin1Char('_'),
                                                          html, &error);
    // When the file cannot be written, LoadFile is not reached, so a page shown earlier stays and
    // m_filePath still names its file.
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("LoadHTMLDoc Error: ") + error);
        return;
    }
    LoadFile(path);
}

void frmDocPreview::LoadFile(const QString& filePath)
{
    // exchange stores the new path and hands back the old one: the previous page's file is removed
    // now, the current one's by the destructor.
    mdlPrintFiles::RemoveDocumentFile(std::exchange(m_filePath, filePath));
    wbDoc->load(QUrl::fromLocalFile(filePath));
}

void frmDocPreview::OnLoaded(bool ok)
{
    // A sheet has a fixed length and a failed page has nothing to measure, so both skip the
    // script. The failure is still passed on, because a waiting print has to be ended.
    if (!ok || !mdlPrintEngine::IsRollPaper(m_paperSize)) {
        PrintWhenLoaded(ok);
        return;
    }
    // The script answers later, when the window may be gone already; the QPointer is null then,
    // where a captured `this` would dangle.
    QPointer<frmDocPreview> self(this);
    wbDoc->page()->runJavaScript(kMeasureHeight, QWebEngineScript::ApplicationWorld, [self](const QVariant& height) {
        if (!self)
            return;
        // CSS pixels are 96 to the inch.
        self->m_rollLengthMm = height.toDouble() * 25.4 / 96.0 + kRollEndMm;
        // The length is stored first because StartPrint passes it on to the page setup. Content
        // ending at 480 pixels gives 480 * 25.4 / 96 = 127 mm, and with the 4 mm added the page is
        // 131 mm long.
        self->PrintWhenLoaded(true);
    });
}

void frmDocPreview::PrintWhenLoaded(bool ok)
{
    // The request is used up here, so another load in the same window does not print again. An
    // ordinary preview has no request and stops at this point.
    if (!std::exchange(m_printWhenLoaded, false))
        return;
    if (ok) {
        StartPrint(m_settings, CurrentPrinter::Installed());
    } else {
        MsgBox(QStringLiteral("Print Error: the document could not be loaded."));
        // No print was started, so no printFinished will come. Calling OnPrinted directly still
        // emits OutputFinished and removes a window nobody can see or close.
        OnPrinted(false);
    }
}

void frmDocPreview::ReceiveJob(const mdlPrintEngine::PrintJob& job)
{
    // A window printing unseen belongs to no other, so closing that one or logging out
    // cannot take it down mid-print; it goes itself when the print is done.
    auto* window = new frmDocPreview(job.autoPrint ? nullptr : QApplication::activeWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->m_docType = job.docType;
    window->m_paperSize = job.settings.PrintSize;
    window->m_settings = job.settings;
    window->m_settingsFound = true;
    // An unseen window skips Load, since its lists are not read: PrintWhenLoaded passes m_settings
    // straight to StartPrint. Both flags are set before LoadFile because OnLoaded and OnPrinted
    // act on them later.
    if (job.autoPrint) {
        window->m_printWhenLoaded = true;
        window->m_closeWhenPrinted = true;
        window->LoadFile(job.filePath);
        return;
    }
    window->m_templateId = mdlPrintEngine::GetDefaultTemplateID(job.docType, job.settings.PrintSize);
    window->Load();
    // From here the window owns the job's file and removes it when another page replaces it or the
    // window is destroyed.
    window->LoadFile(job.filePath);
    window->show();
}

void frmDocPreview::Load()
{
    cmbPrinter->clear();
    // Empty data stands for the default printer; the installed printers below carry their own name
    // as data.
    cmbPrinter->addItem(kPreviewDefaultPrinter, QString());
    for (const QString& name : CurrentPrinter::Installed())
        cmbPrinter->addItem(name, name);
    cmbCopies->clear();
    for (int n = 1; n <= kPreviewMaxCopies; ++n)
        cmbCopies->addItem(QString::number(n));
    SelectFromSettings();
    lblDocInfo->setText(QStringLiteral("Document: ") + m_docType + QStringLiteral(" | Size: ") + m_paperSize);
}

void frmDocPreview::SelectFromSettings()
{
    cmbPrinter->setCurrentIndex(0);
    cmbCopies->setCurrentIndex(0);
    if (!m_settingsFound)
        return;
    QStringList installed;
    // Entry 0 is the default printer, so the installed names start at entry 1 and a hit is shifted
    // by one: position 1 in `installed` is entry 2 of the combo.
    for (int i = 1; i < cmbPrinter->count(); ++i)
        installed << cmbPrinter->itemText(i);
    const int printer = mdlPrintSettings::FindPrinter(installed, m_settings.PrinterName);
    if (printer >= 0)
        cmbPrinter->setCurrentIndex(printer + 1);
    // Entry 0 means one copy, so 3 copies select entry 2. A stored number outside 1 to 10, such as
    // 25, leaves one copy selected.
    if (m_settings.Copies >= 1 && m_settings.Copies <= kPreviewMaxCopies)
        cmbCopies->setCurrentIndex(m_settings.Copies - 1);
}

void frmDocPreview::StartPrint(const mdlPrintSettings::PrintSettings& record, const QStringList& installed)
{
    // Held locally until the printer proves usable: if it is refused below, m_printer is still
    // null and OnPrinted knows that nothing was started.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString deviceName = PrinterSetup::ApplyPrintSettings(record, *printer, installed, m_rollLengthMm);
    CurrentPrinter::BeforePrint(*printer, deviceName);
    if (printer->outputFormat() == QPrinter::NativeFormat && printer->printerName().isEmpty()) {
        MsgBox(QStringLiteral("Print Error: No default printer is set."), MsgButtons::OK, MsgIcon::Critical);
        OnPrinted(false);
        return;
    }
    // print() returns before the page is drawn, so the printer has to outlive this method; the
    // member keeps it until printFinished.
    m_printer = std::move(printer);
    SetBusy(true);
    wbDoc->print(m_printer.get());
}

void frmDocPreview::SetBusy(bool busy)
{
    for (QPushButton* button : {cmdPrint, cmdExport, cmdEdit})
        button->setEnabled(!busy);
}

void frmDocPreview::OnPrinted(bool ok)
{
    SetBusy(false);
    const bool started = m_printer != nullptr; // else the reason was told already
    const QString printerName = started ? m_printer->printerName() : QString();
    // Cleared before the message boxes: if the window is destroyed while one is open, the
    // destructor must not wait for a printFinished that has already come. The name was read above
    // for the same reason.
    m_printer.reset();
    const bool tell = std::exchange(m_tellWhenPrinted, false);
    if (ok && tell)
        MsgBox(QStringLiteral("Sent to printer: ") + (printerName.isEmpty() ? kPreviewDefaultPrinter : printerName),
               MsgButtons::OK, MsgIcon::Information);
    else if (!ok && started)
        MsgBox(QStringLiteral("Print Error: the printer did not take the document."));
    emit OutputFinished(ok);
    // deleteLater, because this may be running inside the browser's signal. A preview closes after
    // a successful print and stays open after a failed one, so another printer can be picked.
    if (m_closeWhenPrinted)
        deleteLater();
    else if (ok)
        close();
}

void frmDocPreview::PrintChosen()
{
    // The user's printer and copies win over the template's; paper and size stay the template's.
    mdlPrintSettings::PrintSettings record = m_settings;
    record.PrintSize = m_paperSize.toUpper();
    record.PrinterName = cmbPrinter->currentData().toString();
    // Text that is no number converts to 0, which qMax raises to one copy.
    record.Copies = static_cast<qint16>(qMax(1, cmbCopies->currentText().toInt()));
    m_tellWhenPrinted = true;
    // The list holds just the chosen name, or nothing for the default printer, so the lookup is
    // limited to the user's choice.
    StartPrint(record, record.PrinterName.isEmpty() ? QStringList() : QStringList{record.PrinterName});
}

void frmDocPreview::ExportPdf()
{
    // Nothing is printed on this printer. It receives the same paper settings as a real print, and
    // its page layout is passed by value, so it may go out of scope before the PDF is finished.
    QPrinter paper(QPrinter::HighResolution);
    mdlPrintSettings::PrintSettings record = m_settings;
    record.PrintSize = m_paperSize.toUpper();
    PrinterSetup::ApplyPrintSettings(record, paper, {}, m_rollLengthMm);
    SetBusy(true);
    wbDoc->page()->printToPdf(mdlPrintFiles::ExportPdfPath(m_docType), paper.pageLayout());
}

void frmDocPreview::EditTemplate()
{
    if (m_templateId == 0) {
        MsgBox(QStringLiteral("No template linked to this document.\r\nGo to System -> Print Templates to create one "
                              "first."),
               MsgButtons::OK, MsgIcon::Information);
        return;
    }
    if (!FormRegistry::IsRegistered(kPreviewDesignerForm)) {
        MsgBox(QStringLiteral("The template designer is not available yet."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // The page on display is not loaded again when the designer closes, so the label tells the
    // user how to see the changes.
    lblDocInfo->setText(QStringLiteral("EDITING TEMPLATE: ") + m_docType + QStringLiteral(" / ") + m_paperSize
                        + QStringLiteral(" | Close and reopen preview to see changes"));
    FormRegistry::ShowDialog(kPreviewDesignerForm, this, [this](QWidget* designer) {
        // The method is found by its name at run time, so a renamed method or changed parameters
        // in the designer would make this call fail without a compile error.
        QMetaObject::invokeMethod(designer, "OpenTemplate", Q_ARG(int, m_templateId), Q_ARG(QString, m_docType),
                                  Q_ARG(QString, m_paperSize));
    });
}
