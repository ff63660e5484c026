/*
 * Shows the support page in a window of its own, with a browser view under a header of buttons.
 * ShowAISupport is the way in: it brings an open window to the front, makes a new one, or hands
 * over to the fallback when the page address is not showable. First load and refresh both go
 * through Navigate, and wbAI_LoadFinished then reports the result in the same status label.
 */
#include "frmAISupport.h"
#include "core/base/MsgBox.h"
#include "shell/mdlSupportPage.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QCloseEvent>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using NamedControls::MakeButton;
using NamedControls::MakeLabel;

const QString kSupportTitle = QStringLiteral("VORN - AI Support");

// Holds the one open window. The QPointer turns null by itself when WA_DeleteOnClose deletes the
// window, so the next call makes a fresh one. It is returned by reference so that ShowAISupport
// can assign to it.
QPointer<frmAISupport>& OpenSupportWindow()
{
    static QPointer<frmAISupport> window;
    return window;
}

// Makes the window available by name; the main frame's support button runs it this way.
const FormRegistry::OperationRegistrar kShowAISupport("ShowAISupport", [](const QString&) {
    frmAISupport::ShowAISupport();
    return true;
});

} // namespace

frmAISupport::frmAISupport(const QString& pageUrl, QWidget* parent) : QWidget(parent, Qt::Window), m_pageUrl(pageUrl)
{
    setObjectName(QStringLiteral("frmAISupport"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VORN - AI Support Assistant"));
    resize(Twips::ToPx(12000), Twips::ToPx(9000));

    picHeader = NamedControls::MakeNamed<QWidget>(this, "picHeader");
    picHeader->setMinimumWidth(Twips::ToPx(4000));
    lblTitle = MakeLabel(picHeader, "lblTitle", QStringLiteral("  AI Support Assistant"), 12, true);
    lblStatus = MakeLabel(picHeader, "lblStatus", QStringLiteral("Loading..."));
    // Status texts include the page's host name, so they are shown literally and never read as
    // markup.
    lblStatus->setTextFormat(Qt::PlainText);
    cmdRefresh = MakeButton(picHeader, "cmdRefresh", QStringLiteral("Refresh"));
    cmdOpenBrowser = MakeButton(picHeader, "cmdOpenBrowser", QStringLiteral("Open in Browser"));
    cmdClose = MakeButton(picHeader, "cmdClose", QStringLiteral("Close"));
    auto* header = new QHBoxLayout(picHeader);
    header->addWidget(lblTitle);
    header->addWidget(lblStatus, 1);
    header->addWidget(cmdRefresh);
    header->addWidget(cmdOpenBrowser);
    header->addWidget(cmdClose);

    wbAI = NamedControls::MakeNamed<QWebEngineView>(this, "wbAI");
    wbAI->setMinimumHeight(Twips::ToPx(2000));
    // Windows the page opens go to the default browser, never into the program.
    connect(wbAI->page(), &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest& request) {
        // A request that fails this test is dropped: no view is given to it and no browser starts.
        if (mdlSupportPage::IsShowablePage(request.requestedUrl().toString()))
            QDesktopServices::openUrl(request.requestedUrl());
    });
    connect(wbAI, &QWebEngineView::loadFinished, this, &frmAISupport::wbAI_LoadFinished);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picHeader);
    layout->addWidget(wbAI, 1);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { Navigate(QStringLiteral("Refreshing...")); });
    connect(cmdOpenBrowser, &QPushButton::clicked, this, &frmAISupport::cmdOpenBrowser_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    Navigate(QStringLiteral("Connecting to ") + QUrl(m_pageUrl).host() + QStringLiteral("..."));
}

void frmAISupport::ShowAISupport()
{
    if (QPointer<frmAISupport>& open = OpenSupportWindow()) {
        // Brings a minimised window back; raising alone would leave it minimised. A maximised one
        // returns to its normal size.
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    const QString page = mdlSupportPage::SupportPageUrl();
    // Checked before a window is made, so an unusable address never leaves an empty one behind.
    if (!mdlSupportPage::IsShowablePage(page)) {
        mdlSupportPage::ShowAISupportFallback();
        return;
    }
    OpenSupportWindow() = new frmAISupport(page);
    OpenSupportWindow()->show();
}

void frmAISupport::Navigate(const QString& status)
{
    lblStatus->setText(status);
    // Paints the new status at once instead of waiting for the event loop, so it is seen before
    // the load starts.
    repaint();
    wbAI->load(QUrl(m_pageUrl));
}

void frmAISupport::wbAI_LoadFinished(bool ok)
{
    // The view reports its top-level document only, not the frames inside it.
    lblStatus->setText(ok ? QStringLiteral("Connected") : QStringLiteral("Could not connect (offline?)"));
}

void frmAISupport::cmdOpenBrowser_Click()
{
    // When no browser can be started, the message shows the address so the user can open it by
    // hand.
    if (!QDesktopServices::openUrl(QUrl(m_pageUrl)))
        MsgBox(QStringLiteral("Could not launch default browser. Please visit:\n") + m_pageUrl, MsgButtons::OK,
               MsgIcon::Information, kSupportTitle);
}

void frmAISupport::closeEvent(QCloseEvent* event)
{
    // Ends a load still under way before the window closes and is deleted.
    wbAI->stop();
    QWidget::closeEvent(event);
}
