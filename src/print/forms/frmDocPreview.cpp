#include "frmDocPreview.h"
#include "print/mdlPrintFiles.h"
#include "core/base/MsgBox.h"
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
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

VORN_REGISTER_FORM(frmDocPreview);

namespace {

const QString kDefaultPrinter = QStringLiteral("<System Default Printer>");
const QString kDesignerForm = QStringLiteral("frmTemplateDesigner");
constexpr int kMaxCopies = 10;

frmDocPreview::PrinterHook& PrinterHookSlot()
{
    static frmDocPreview::PrinterHook hook;
    return hook;
}

const bool kDocPreviewReceivesJobs = [] {
    mdlPrintEngine::SetJobReceiver(&frmDocPreview::ReceiveJob);
    return true;
}();

QPushButton* ToolbarButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* ToolbarLabel(const char* name, const QString& caption, QWidget* parent)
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
    // The browser goes before the printer it may still be printing on.
    delete wbDoc;
    mdlPrintFiles::RemoveDocumentFile(m_filePath);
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
    cmdPrint = ToolbarButton("cmdPrint", QStringLiteral(" PRINT"), toolbar);
    cmdExport = ToolbarButton("cmdExport", QStringLiteral(" EXPORT PDF"), toolbar);
    cmdEdit = ToolbarButton("cmdEdit", QStringLiteral(" EDIT TEMPLATE"), toolbar);
    auto* close = ToolbarButton("cmdClose", QStringLiteral(" X"), toolbar);
    cmbPrinter = new QComboBox(toolbar);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    cmbPrinter->setMinimumWidth(Twips::ToPx(3000));
    cmbCopies = new QComboBox(toolbar);
    cmbCopies->setObjectName(QStringLiteral("cmbCopies"));
    lblDocInfo = ToolbarLabel("lblDocInfo", QString(), toolbar);
    for (QWidget* w : {static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdExport),
                       static_cast<QWidget*>(cmdEdit)})
        bar->addWidget(w);
    bar->addSpacing(Twips::ToPx(240));
    bar->addWidget(ToolbarLabel("lblPrinterLbl", QStringLiteral("Printer:"), toolbar));
    bar->addWidget(cmbPrinter);
    bar->addWidget(ToolbarLabel("lblCopiesLbl", QStringLiteral("Copies:"), toolbar));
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
    page->addStretch(6);
    page->addWidget(wbDoc, 88);
    page->addStretch(6);
    layout->addWidget(shadow, 1);

    connect(cmdPrint, &QPushButton::clicked, this, &frmDocPreview::PrintChosen);
    connect(cmdExport, &QPushButton::clicked, this, &frmDocPreview::ExportPdf);
    connect(cmdEdit, &QPushButton::clicked, this, &frmDocPreview::EditTemplate);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(wbDoc, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!std::exchange(m_printWhenLoaded, false))
            return;
        if (ok) {
            StartPrint(m_settings, QPrinterInfo::availablePrinterNames());
        } else {
            MsgBox(QStringLiteral("Print Error: the document could not be loaded."));
            OnPrinted(false);
        }
    });
    connect(wbDoc, &QWebEngineView::printFinished, this, &frmDocPreview::OnPrinted);
    connect(wbDoc->page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString& path, bool ok) {
        if (ok)
            MsgBox(QStringLiteral("Exported to: ") + path, MsgButtons::OK, MsgIcon::Information);
        else
            MsgBox(QStringLiteral("Export Error: the PDF file could not be written."));
        emit OutputFinished(ok);
    });
}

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
    m_printWhenLoaded = true;
    LoadHTMLDoc(html);
}

void frmDocPreview::LoadHTMLDoc(const QString& html)
{
    QString error;
    const QString path = mdlPrintFiles::WriteDocumentFile(QStringLiteral("erp_") + m_docType + QLatin1Char('_'),
                                                          html, &error);
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("LoadHTMLDoc Error: ") + error);
        return;
    }
    LoadFile(path);
}

void frmDocPreview::LoadFile(const QString& filePath)
{
    mdlPrintFiles::RemoveDocumentFile(std::exchange(m_filePath, filePath));
    wbDoc->load(QUrl::fromLocalFile(filePath));
}

void frmDocPreview::ReceiveJob(const mdlPrintEngine::PrintJob& job)
{
    auto* window = new frmDocPreview(QApplication::activeWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->m_docType = job.docType;
    window->m_paperSize = job.settings.PrintSize;
    window->m_settings = job.settings;
    window->m_settingsFound = true;
    if (job.autoPrint) {
        window->m_printWhenLoaded = true;
        window->m_closeWhenPrinted = true;
        window->LoadFile(job.filePath);
        return;
    }
    window->m_templateId = mdlPrintEngine::GetDefaultTemplateID(job.docType, job.settings.PrintSize);
    window->Load();
    window->LoadFile(job.filePath);
    window->show();
}

frmDocPreview::PrinterHook frmDocPreview::SetPrinterHook(PrinterHook hook)
{
    return std::exchange(PrinterHookSlot(), std::move(hook));
}

void frmDocPreview::Load()
{
    cmbPrinter->clear();
    cmbPrinter->addItem(kDefaultPrinter, QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        cmbPrinter->addItem(name, name);
    cmbCopies->clear();
    for (int n = 1; n <= kMaxCopies; ++n)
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
    for (int i = 1; i < cmbPrinter->count(); ++i)
        installed << cmbPrinter->itemText(i);
    const int printer = mdlPrintSettings::FindPrinter(installed, m_settings.PrinterName);
    if (printer >= 0)
        cmbPrinter->setCurrentIndex(printer + 1);
    if (m_settings.Copies >= 1 && m_settings.Copies <= kMaxCopies)
        cmbCopies->setCurrentIndex(m_settings.Copies - 1);
}

void frmDocPreview::StartPrint(const mdlPrintSettings::PrintSettings& record, const QStringList& installed)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrinterSetup::ApplyPrintSettings(record, *printer, installed);
    if (const PrinterHook& hook = PrinterHookSlot())
        hook(*printer);
    if (printer->outputFormat() == QPrinter::NativeFormat && printer->printerName().isEmpty()) {
        MsgBox(QStringLiteral("Print Error: No default printer is set."), MsgButtons::OK, MsgIcon::Critical);
        OnPrinted(false);
        return;
    }
    m_printer = std::move(printer);
    for (QPushButton* button : {cmdPrint, cmdExport, cmdEdit})
        button->setEnabled(false);
    wbDoc->print(m_printer.get());
}

void frmDocPreview::OnPrinted(bool ok)
{
    for (QPushButton* button : {cmdPrint, cmdExport, cmdEdit})
        button->setEnabled(true);
    const bool started = m_printer != nullptr; // else the reason was told already
    const QString printerName = started ? m_printer->printerName() : QString();
    m_printer.reset();
    const bool tell = std::exchange(m_tellWhenPrinted, false);
    if (ok && tell)
        MsgBox(QStringLiteral("Sent to printer: ") + (printerName.isEmpty() ? kDefaultPrinter : printerName),
               MsgButtons::OK, MsgIcon::Information);
    else if (!ok && started)
        MsgBox(QStringLiteral("Print Error: the printer did not take the document."));
    emit OutputFinished(ok);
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
    record.Copies = static_cast<qint16>(qMax(1, cmbCopies->currentText().toInt()));
    m_tellWhenPrinted = true;
    StartPrint(record, record.PrinterName.isEmpty() ? QStringList() : QStringList{record.PrinterName});
}

void frmDocPreview::ExportPdf()
{
    QPrinter paper(QPrinter::HighResolution);
    mdlPrintSettings::PrintSettings record = m_settings;
    record.PrintSize = m_paperSize.toUpper();
    PrinterSetup::ApplyPrintSettings(record, paper, {});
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
    if (!FormRegistry::IsRegistered(kDesignerForm)) {
        MsgBox(QStringLiteral("The template designer is not available yet."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    lblDocInfo->setText(QStringLiteral("EDITING TEMPLATE: ") + m_docType + QStringLiteral(" / ") + m_paperSize
                        + QStringLiteral(" | Close and reopen preview to see changes"));
    FormRegistry::ShowDialog(kDesignerForm, this, [this](QWidget* designer) {
        QMetaObject::invokeMethod(designer, "OpenTemplate", Q_ARG(int, m_templateId), Q_ARG(QString, m_docType),
                                  Q_ARG(QString, m_paperSize));
    });
}
