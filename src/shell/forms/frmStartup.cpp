/*
 * Shows a splash window, runs the database initialisation from a timer tick and then opens the
 * login window or ends the program with code 1. While InitDatabase runs it holds up the event
 * loop, so the reporters set in Load update the labels and bar and let events through to repaint
 * them. These reporters point at this window and are removed before it closes.
 */
#include "frmStartup.h"
#include "frmLogin.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "help/mdlVersion.h"
#include "shell/mdlInitDB.h"
#include "widgets/Twips.h"
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include "core/base/Versions.h"

namespace {
// Full width of the bar in twips, also used as the width of the labels, so text and bar share both
// edges.
constexpr int kBarTrackTwips = 6540;
constexpr int kBarMinTwips = 60;
} // namespace

frmStartup::frmStartup(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmStartup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::ToPx(7500), Twips::ToPx(3600));

    picBg = new QFrame(this);
    picBg->setObjectName(QStringLiteral("picBg"));
    picBg->setGeometry(rect());
    picBg->setStyleSheet(QStringLiteral("QFrame#picBg { background: #1f3a5f; } QLabel { color: #ffffff; }"));

    // Places a label by its top and height in twips; the left edge and the width are the same for
    // all of them.
    auto label = [this](const char* name, const QString& text, int top, int height, int pointSize, bool bold) {
        auto* l = new QLabel(text, picBg);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(Twips::ToPx(480), Twips::ToPx(top), Twips::ToPx(kBarTrackTwips), Twips::ToPx(height));
        QFont f = l->font();
        f.setPointSize(pointSize);
        f.setBold(bold);
        l->setFont(f);
        return l;
    };
    lblTitle = label("lblTitle", QStringLiteral("VORN"), 360, 720, 28, true);
    lblSubtitle = label("lblSubtitle", QStringLiteral("Travel Agency + VillageCare ERP"), 1080, 360, 11, false);
    lblVersion = label("lblVersion", QString(), 1500, 300, 9, false);
    lblTask = label("lblTask", QString(), 1800, 300, 9, true);
    lblStatus = label("lblStatus", QStringLiteral("Loading..."), 2100, 300, 9, false);

    picBarBg = new QFrame(picBg);
    picBarBg->setObjectName(QStringLiteral("picBarBg"));
    picBarBg->setGeometry(Twips::ToPx(480), Twips::ToPx(2460), Twips::ToPx(kBarTrackTwips), Twips::ToPx(240));
    picBarBg->setStyleSheet(QStringLiteral("background: #3c5a80;"));
    picBar = new QFrame(picBg);
    picBar->setObjectName(QStringLiteral("picBar"));
    picBar->setGeometry(picBarBg->x(), picBarBg->y(), Twips::ToPx(kBarMinTwips), picBarBg->height());
    picBar->setStyleSheet(QStringLiteral("background: #4fc3f7;"));

    lblFooter = label("lblFooter", QStringLiteral("Accounting - Travel - Inventory - Village Care"), 3000, 300, 8, false);

    tmrStart = new QTimer(this);
    tmrStart->setObjectName(QStringLiteral("tmrStart"));
    tmrStart->setInterval(100);
    connect(tmrStart, &QTimer::timeout, this, &frmStartup::OnStartTick);

    Load();
}

void frmStartup::Load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    SetProgress(0, QStringLiteral("Starting..."));
    // The program version is known at once; the seed part stays a dash until OnStartTick sets the
    // full caption after the initialisation.
    lblVersion->setText(QStringLiteral("App ") + kAppVersion + QStringLiteral("   -   Seed --"));
    mdlInitDB::SetProgressReporter([this](int percent, const QString& text) { SetProgress(percent, text); });
    mdlInitDB::SetTaskReporter([this](const QString& task) {
        lblTask->setText(task);
        QCoreApplication::processEvents();
    });
    // The work waits for a tick so that the constructor can return and the window be shown first;
    // run from here, it would finish before anything was on screen.
    tmrStart->start();
}

void frmStartup::SetProgress(int percent, const QString& text)
{
    percent = std::clamp(percent, 0, 100);
    // The product is taken before the division to keep the integer precision: 50 gives 50 * 6540 /
    // 100 = 3270 twips. 0 gives 0 and is raised to 60, and 150 is clamped to 100 and fills the
    // 6540.
    const int twips = std::max(kBarMinTwips, percent * kBarTrackTwips / 100);
    picBar->resize(Twips::ToPx(twips), picBar->height());
    lblStatus->setText(text);
    QCoreApplication::processEvents();
}

void frmStartup::OnStartTick()
{
    // Stopped first: the progress reports let events through while the pass runs.
    tmrStart->stop();
    const bool goOn = mdlInitDB::InitDatabase();
    // Both lambdas hold this window's pointer, and it deletes itself on close. Clearing them
    // before either way out keeps a later report from reaching a destroyed window.
    mdlInitDB::SetProgressReporter({});
    mdlInitDB::SetTaskReporter({});
    if (!goOn) {
        close();
        // Takes effect because the slot is called from the running event loop; the exit code 1
        // tells the caller that the start failed.
        QCoreApplication::exit(1);
        return;
    }
    lblVersion->setText(mdlVersion::GetVersionCaption());
    SetProgress(100, QStringLiteral("Done"));
    // Created without a parent, so it survives this window, and shown before the close so that the
    // program is not left without a window.
    auto* login = new frmLogin;
    login->show();
    emit handedOver();
    close();
}
