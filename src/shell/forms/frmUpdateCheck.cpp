#include "frmUpdateCheck.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "services/mdlSettings.h"
#include "shell/mdlUpdateCheck.h"
#include "shell/mdlUpdateHost.h"
#include "shell/mdlUpdateInstall.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QDesktopServices>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include "core/base/Versions.h"

VORN_REGISTER_FORM(frmUpdateCheck);

namespace {

using mdlUpdateCheck::State;
using NamedControls::MakeButton;
using NamedControls::MakeLabel;

constexpr int kProgressHeightPx = 14;

const QString kCaption = QStringLiteral("VORN - Check for Updates");

QLabel* PlainLabel(QWidget* parent, const char* name, bool wrap)
{
    QLabel* label = MakeLabel(parent, name);
    label->setTextFormat(Qt::PlainText); // texts from the manifest are shown as written
    label->setWordWrap(wrap);
    return label;
}

} // namespace

frmUpdateCheck::frmUpdateCheck(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmUpdateCheck"));
    setWindowTitle(kCaption);
    setFixedSize(Twips::ToPx(7200), Twips::ToPx(4200));
    BuildControls();

    tmrCheck = new QTimer(this);
    tmrCheck->setObjectName(QStringLiteral("tmrCheck"));
    tmrCheck->setInterval(200);
    connect(tmrCheck, &QTimer::timeout, this, &frmUpdateCheck::tmrCheck_Timer);
    SetState(Checking);
    tmrCheck->start();
}

void frmUpdateCheck::BuildControls()
{
    picHeader = NamedControls::MakeNamed<QFrame>(this, "picHeader");
    picHeader->setStyleSheet(QStringLiteral("QFrame#picHeader { background: #1f3a5f; } QLabel { color: #ffffff; }"));
    lblHeader = MakeLabel(picHeader, "lblHeader", QStringLiteral("Software Update"), 14, true);
    auto* header = new QVBoxLayout(picHeader);
    header->addWidget(lblHeader);

    lblStatus = PlainLabel(this, "lblStatus", false);
    lblStatus->setFont(FormLook::UiFont(11, true));
    lblDetail = PlainLabel(this, "lblDetail", true);
    lblDetail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblVersions = PlainLabel(this, "lblVersions", false);
    lblVersions->setFont(QFont(QStringLiteral("monospace"), FormLook::UiFont(9).pointSize()));

    picProgressBg = NamedControls::MakeNamed<QFrame>(this, "picProgressBg");
    picProgressBg->setFixedHeight(kProgressHeightPx);
    picProgressBg->setStyleSheet(QStringLiteral("QFrame#picProgressBg { background: #d8dee6; }"));
    picProgress = NamedControls::MakeNamed<QFrame>(picProgressBg, "picProgress");
    picProgress->setStyleSheet(QStringLiteral("QFrame#picProgress { background: #2e7d32; }"));

    cmdAction = MakeButton(this, "cmdAction", QString(), true);
    cmdNotes = MakeButton(this, "cmdNotes", QStringLiteral("Release Notes"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Cancel"));
    connect(cmdAction, &QPushButton::clicked, this, &frmUpdateCheck::cmdAction_Click);
    connect(cmdNotes, &QPushButton::clicked, this, &frmUpdateCheck::cmdNotes_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUpdateCheck::cmdClose_Click);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 10);
    body->addWidget(lblStatus);
    body->addWidget(lblDetail, 1);
    body->addWidget(lblVersions);
    body->addWidget(picProgressBg);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNotes);
    buttons->addStretch(1);
    buttons->addWidget(cmdAction);
    buttons->addWidget(cmdClose);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picHeader);
    layout->addLayout(body, 1);
}

QString frmUpdateCheck::VersionLines(const QString& latestCaption) const
{
    return QStringLiteral("Installed:  ") + kAppVersion + QLatin1Char('\n') + latestCaption + State().mLatestVersion;
}

void frmUpdateCheck::SetState(int state)
{
    mState = state;
    cmdAction->hide();
    cmdNotes->hide();
    picProgressBg->hide();
    lblVersions->clear();
    cmdClose->setEnabled(true);
    switch (state) {
    case Checking:
        lblStatus->setText(QStringLiteral("Checking for updates..."));
        lblDetail->setText(QStringLiteral("Contacting ")
                           + mdlSettings::GetGlobalSetting(mdlUpdateCheck::kManifestUrlKey));
        cmdClose->setText(QStringLiteral("Cancel"));
        break;
    case UpToDate:
        lblStatus->setText(QStringLiteral("You are up to date"));
        lblDetail->setText(QStringLiteral("VORN is running the latest available version."));
        lblVersions->setText(VersionLines(QStringLiteral("Latest:     ")));
        cmdClose->setText(QStringLiteral("Close"));
        break;
    case UpdateAvailable: {
        lblStatus->setText(QStringLiteral("Update available"));
        const QString summary = State().mReleaseNotesSummary;
        lblDetail->setText(summary.isEmpty()
                               ? QStringLiteral("A newer version of VORN is available. Download and install now?")
                               : summary);
        QString versions = VersionLines(QStringLiteral("Available:  "));
        if (!State().mReleased.isEmpty())
            versions += QStringLiteral("  (") + State().mReleased + QLatin1Char(')');
        lblVersions->setText(versions);
        cmdAction->setText(QStringLiteral("Update Now"));
        cmdAction->show();
        cmdNotes->setVisible(!State().mReleaseNotesUrl.isEmpty());
        cmdClose->setText(State().mMandatory ? QStringLiteral("Quit VORN") : QStringLiteral("Later"));
        break;
    }
    case Downloading:
        lblStatus->setText(QStringLiteral("Downloading update..."));
        lblDetail->setText(QStringLiteral("Please wait. Do not close VORN."));
        picProgressBg->show();
        cmdClose->setEnabled(false);
        break;
    case ReadyToInstall:
        lblStatus->setText(QStringLiteral("Ready to install"));
        lblDetail->setText(
            QStringLiteral("VORN will close and restart automatically to complete the update.\n"
                           "Your old version will be saved with the suffix _old_<version> in the same folder."));
        cmdAction->setText(QStringLiteral("Restart Now"));
        cmdAction->setEnabled(true);
        cmdAction->show();
        cmdClose->setText(QStringLiteral("Later"));
        break;
    default:
        lblStatus->setText(QStringLiteral("Update check failed"));
        lblDetail->setText(State().mLastError + QStringLiteral("\n\n") + mdlUpdateCheck::FailureAdvice());
        cmdClose->setText(QStringLiteral("Close"));
        break;
    }
    layout()->activate();
    repaint();
}

void frmUpdateCheck::SetProgress(int percent)
{
    const int clamped = std::clamp(percent, 0, 100);
    picProgress->setGeometry(0, 0, picProgressBg->width() * clamped / 100, picProgressBg->height());
    picProgressBg->repaint();
}

void frmUpdateCheck::tmrCheck_Timer()
{
    tmrCheck->stop(); // one check per opening
    repaint();
    const bool newer = mdlUpdateCheck::CheckForUpdates();
    if (!State().mLastError.isEmpty())
        SetState(Failed);
    else
        SetState(newer ? UpdateAvailable : UpToDate);
}

void frmUpdateCheck::cmdAction_Click()
{
    if (mState == UpdateAvailable)
        UpdateNow();
    else if (mState == ReadyToInstall)
        RestartNow();
}

void frmUpdateCheck::UpdateNow()
{
    SetState(Downloading);
    SetProgress(5);
    const QPointer<frmUpdateCheck> self(this);
    const auto progress = [self](int percent) {
        // Reported from the download's thread; the bar moves on this one.
        QMetaObject::invokeMethod(
            self.data(), [self, percent] { if (self) self->SetProgress(std::max(5, percent)); }, Qt::QueuedConnection);
    };
    mDownloadedPath = mdlUpdateCheck::DownloadUpdate(State().mExeUrl, State().mLatestVersion, progress);
    SetProgress(100);
    SetState(mDownloadedPath.isEmpty() ? Failed : ReadyToInstall);
}

void frmUpdateCheck::RestartNow()
{
    cmdAction->setEnabled(false);
    cmdClose->setEnabled(false);
    lblStatus->setText(QStringLiteral("Restarting VORN..."));
    lblDetail->setText(QStringLiteral("The updater is running. VORN will close in a moment."));
    repaint();
    QString error;
    if (mdlUpdateInstall::ApplyUpdate(mDownloadedPath, kAppVersion, &error)) {
        mdlUpdateHost::EndProgram();
        return;
    }
    MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("VORN - Update"));
}

void frmUpdateCheck::cmdNotes_Click()
{
    const QUrl notes(State().mReleaseNotesUrl, QUrl::StrictMode);
    const QString scheme = notes.scheme().toLower();
    if (notes.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        QDesktopServices::openUrl(notes);
}

void frmUpdateCheck::done(int result)
{
    tmrCheck->stop(); // closed before its first tick: no check
    QDialog::done(result);
}

void frmUpdateCheck::cmdClose_Click()
{
    const bool quitProgram = mState == UpdateAvailable && State().mMandatory;
    close();
    if (quitProgram)
        mdlUpdateHost::EndProgram();
}
