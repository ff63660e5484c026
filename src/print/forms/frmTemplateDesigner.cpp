/*
 * Shows the design page of a template in a web view and carries HTML between that page and the
 * store. A caller names the template with OpenTemplate and then shows the dialog; the first show
 * event checks the right and loads the page, and OnPageLoaded notes the outcome and fills the
 * built-in canvas. Saving takes two steps, since the page answers later: SaveTemplate asks for the
 * canvas and StoreCanvas checks and stores the reply. Preview uses stored HTML only. The id, type,
 * size and address kept in members link these steps.
 */
#include "frmTemplateDesigner.h"
#include "core/base/MsgBox.h"
#include "frmDocPreview.h"
#include "widgets/SafeTemplatePage.h"
#include "print/mdlPrintFiles.h"
#include "print/mdlTemplateDesigner.h"
#include "services/mdlPermission.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTemplateDesigner);

// The designer page runs silently: its script errors and dialogs are not shown.
class SilentDesignerPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Alerts return at once, while confirm and prompt answer as if the user had cancelled, so a
    // page script does not wait on a dialog nobody sees.
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
    // An empty list counts as a cancelled choice, so a file input on the page receives no local
    // file.
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
};

// Scripts of the window run apart from the page's own (the page cannot replace what they call).
constexpr quint32 kWindowWorld = QWebEngineScript::ApplicationWorld;

// A missing element yields null and not an empty text, which lets StoreCanvas tell a page without
// a canvas from a blank canvas.
const QString kReadCanvas = QStringLiteral(
    "(function() { var c = document.getElementById('pageCanvas'); return c === null ? null : c.innerHTML; })()");

// A script that puts `html` on the canvas; the text travels as a JSON string.
QString WriteCanvasScript(const QString& html)
{
    // The text is wrapped in an array, which the script opens again with [0]. The text say "hi"
    // becomes ["say \"hi\""], so quotes and line breaks cannot end the script's string early.
    const QByteArray json = QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact);
    // arg() runs once and does not scan what it inserted, so a %1 inside the template text
    // survives.
    return QStringLiteral("(function() { var c = document.getElementById('pageCanvas'); "
                          "if (c !== null) c.innerHTML = %1[0]; })()")
        .arg(QString::fromUtf8(json));
}

} // namespace

frmTemplateDesigner::frmTemplateDesigner(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplateDesigner"));
    setWindowTitle(QStringLiteral(" TEMPLATE DESIGNER"));
    resize(Twips::ToPx(16500), Twips::ToPx(11250));

    fraToolbar = MakeNamed<QFrame>(this, "fraToolbar");
    fraToolbar->setFixedHeight(Twips::ToPx(660));
    lblTitle = MakeLabel(fraToolbar, "lblTitle", QStringLiteral("TEMPLATE DESIGNER"));
    lblDocInfo = MakeLabel(fraToolbar, "lblDocInfo");
    cmdSaveTemplate = MakeButton(fraToolbar, "cmdSaveTemplate", QStringLiteral("SAVE TEMPLATE"));
    cmdPreview = MakeButton(fraToolbar, "cmdPreview", QStringLiteral("PREVIEW"));
    cmdClose = MakeButton(fraToolbar, "cmdClose", QStringLiteral("CLOSE"));
    auto* bar = new QHBoxLayout(fraToolbar);
    bar->setContentsMargins(Twips::ToPx(120), 0, Twips::ToPx(120), 0);
    bar->addWidget(lblTitle);
    bar->addSpacing(Twips::ToPx(300));
    // The stretch gives the info text all spare width and so keeps the buttons at the right edge.
    bar->addWidget(lblDocInfo, 1);
    for (QPushButton* button : {cmdSaveTemplate, cmdPreview, cmdClose})
        bar->addWidget(button);

    wbDesigner = MakeNamed<QWebEngineView>(this, "wbDesigner");
    // The view is the parent of the page and deletes it.
    wbDesigner->setPage(new SilentDesignerPage(wbDesigner));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fraToolbar);
    layout->addWidget(wbDesigner, 1);

    connect(cmdSaveTemplate, &QPushButton::clicked, this, &frmTemplateDesigner::SaveTemplate);
    connect(cmdPreview, &QPushButton::clicked, this, &frmTemplateDesigner::Preview);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(wbDesigner, &QWebEngineView::loadFinished, this, &frmTemplateDesigner::OnPageLoaded);
}

// Only stores the values. LoadDesigner reads them on the first show, so a later call would not
// change the loaded page, while SaveTemplate would already use the new id.
void frmTemplateDesigner::OpenTemplate(int templateId, const QString& docType, const QString& printSize)
{
    m_templateId = templateId;
    m_docType = docType.toUpper();
    m_printSize = printSize.toUpper();
}

// A window can get several show events, for instance after being hidden. Only the first one loads
// the page; a further load would discard what the user has drawn.
void frmTemplateDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    // Set before the check, so a show event arriving while the message box is open does nothing.
    m_started = true;
    // The window can be opened by name through the registry, so it does not rely on its caller
    // having checked the right.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRINTTEMPLATE_MANAGE"))) {
        MsgBox(mdlPermission::DeniedRight(QStringLiteral("PRINTTEMPLATE_MANAGE")), MsgButtons::OK, MsgIcon::Exclamation);
        // Once the dialog's own loop runs, so a modal caller gets its answer.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    LoadDesigner();
}

void frmTemplateDesigner::LoadDesigner()
{
    FormLook::ApplyFormStyle(this);
    lblTitle->setFont(FormLook::UiFont(11, true));
    // The first arg() fills %1 and %2 together and the second fills %3, for example: Doc: INVOICE
    // | Size: A4 | Template ID: 7.
    lblDocInfo->setText(QStringLiteral("Doc: %1 | Size: %2 | Template ID: %3")
                            .arg(m_docType, m_printSize)
                            .arg(m_templateId));
    QString error;
    const std::optional<QUrl> address = mdlTemplateDesigner::DesignerAddress(m_templateId, m_docType, m_printSize, &error);
    // The window stays open without a page; m_pageLoaded is still false, so SaveTemplate refuses
    // to run.
    if (!address) {
        MsgBox(QStringLiteral("TemplateDesigner Load Error: ") + error);
        return;
    }
    // Kept because OnPageLoaded and StoreCanvas later decide by this address whether the page is
    // the built-in one.
    m_address = *address;
    // The built-in canvas holds the template itself: the window's scripts edit it, the
    // template's never run. An outside designer is a program of its own that needs its scripts.
    if (mdlTemplateDesigner::IsBuiltInPage(m_address))
        SafeTemplatePage::LockDown(wbDesigner->page());
    lblDocInfo->setText(lblDocInfo->text() + QStringLiteral(" | Loading..."));
    // Returns before the page is there; the outcome arrives in OnPageLoaded.
    wbDesigner->load(m_address);
}

// Runs after every load, failed ones included, so m_pageLoaded follows the latest. Template id 0
// has no stored record, and the canvas then stays as the page delivered it.
void frmTemplateDesigner::OnPageLoaded(bool ok)
{
    m_pageLoaded = ok;
    // The built-in page knows no server: the window gives it the stored template.
    if (ok && mdlTemplateDesigner::IsBuiltInPage(m_address) && m_templateId != 0)
        wbDesigner->page()->runJavaScript(WriteCanvasScript(mdlTemplateDesigner::StoredHtml(m_templateId)),
                                          kWindowWorld);
}

void frmTemplateDesigner::SaveTemplate()
{
    if (m_templateId == 0) {
        MsgBox(QStringLiteral("No template ID set. Close and create a template record first."), MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    // Before the page has loaded, the script could not find the canvas.
    if (!m_pageLoaded) {
        MsgBox(QStringLiteral("Designer not loaded yet. Please wait."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The script's answer comes after this method has returned, and the window may be gone by
    // then. The guarded pointer turns null in that case, where a plain this would dangle.
    QPointer<frmTemplateDesigner> self(this);
    wbDesigner->page()->runJavaScript(kReadCanvas, kWindowWorld, [self](const QVariant& canvas) {
        if (self)
            self->StoreCanvas(canvas);
    });
}

void frmTemplateDesigner::StoreCanvas(const QVariant& canvas)
{
    // Null from kReadCanvas arrives as a variant that is not a string.
    if (canvas.typeId() != QMetaType::QString) {
        MsgBox(QStringLiteral("Designer canvas not found. Make sure the designer page is fully loaded."), MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    const QString html = canvas.toString();
    // Stops a blank canvas from replacing the stored HTML.
    if (mdlTemplateDesigner::IsBlankCanvas(html)) {
        MsgBox(QStringLiteral("Canvas is empty. Design your template first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // HTML made by a page from outside becomes part of every printed document: the user says so first.
    if (!mdlTemplateDesigner::IsBuiltInPage(m_address)
        && MsgBox(QStringLiteral("Store the template HTML made by the designer page at %1?").arg(m_address.host()),
                  MsgButtons::YesNo, MsgIcon::Question)
               != MsgResult::Yes)
        return;
    QString message;
    const bool saved = mdlTemplateDesigner::SaveDesignedHtml(m_templateId, m_docType, m_printSize, html, &message);
    MsgBox(message, MsgButtons::OK, saved ? MsgIcon::Information : MsgIcon::Exclamation);
}

// The stored template, not what the page shows unsaved, in the document preview.
void frmTemplateDesigner::Preview()
{
    if (m_templateId == 0)
        return;
    // Asked for by type and size alone; the template id takes no part in this lookup.
    const QString page = mdlTemplateDesigner::PreviewPage(m_docType, m_printSize);
    if (page.isEmpty()) {
        MsgBox(QStringLiteral("No HTML saved yet. Design and save first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    QString error;
    // The preview job carries a file path, so the page has to be written to disk first. An empty
    // path signals failure.
    const QString path = mdlPrintFiles::WriteDocumentFile(QStringLiteral("vorn_preview_"), page, &error);
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Preview Error: ") + error);
        return;
    }
    mdlPrintEngine::PrintJob job{.docType = m_docType, .filePath = path};
    mdlPrintSettings::GetPrintSettings(m_docType, m_printSize, &job.settings);
    // Set after GetPrintSettings, which receives the whole settings object and could overwrite it;
    // the preview thus keeps the size of this template.
    job.settings.PrintSize = m_printSize;
    frmDocPreview::ReceiveJob(job);
}
