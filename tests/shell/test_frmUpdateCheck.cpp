/*
 * Drives the update dialog as a user would, through its buttons and labels, against the stub
 * server of the update tests. OpenChecked shows the dialog and waits until its check has left the
 * Checking state; the tests then click, and read the texts, the button states and the files. The
 * fixture counts how often the program was asked to end, which tells a restart or a quit from a
 * plain close.
 */
#include "ScreenChecks.h"
#include "TopLevelWindows.h"
#include "UpdateFixture.h"
#include "shell/forms/fraMain.h"
#include "shell/forms/frmUpdateCheck.h"
#include "shell/mdlUpdateCheck.h"
#include "core/base/Versions.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Records the addresses the program hands to the default browser.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    BrowserRecorder()
    {
        // The handlers hold for the whole program, so while a recorder lives no real browser opens
        // for these schemes. It has to be made before the click it is to catch.
        for (const char* scheme : {"http", "https", "ftp"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~BrowserRecorder() override
    {
        // Taken back here because the handlers point to this object, and later tests would
        // otherwise call one that is gone.
        for (const char* scheme : {"http", "https", "ftp"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;

public slots:
    // Qt finds the handler by the name given as text, so this must stay a slot called Open that
    // takes one QUrl.
    void Open(const QUrl& url) { opened << url.toString(); }
};

class UpdateDialogTest : public UpdateTest {
protected:
    // The dialog shown, its check run.
    frmUpdateCheck* OpenChecked()
    {
        // A test may call this again: the new dialog replaces the old one, and pointers to the old
        // one's buttons are no longer valid.
        dialog = std::make_unique<frmUpdateCheck>();
        dialog->show();
        // The check is started by a timer, so the event loop has to run; the wait ends as soon as
        // the state changes, or after 10 seconds.
        EXPECT_TRUE(QTest::qWaitFor([this] { return dialog->CurrentState() != frmUpdateCheck::Checking; }, 10000));
        return dialog.get();
    }
    // The label must exist under this name, as the result of the search is used at once.
    QString Text(const char* name) const { return dialog->findChild<QLabel*>(name)->text(); }
    QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    // A widget counts as visible only while its window is shown too, so this says nothing useful
    // once the dialog is closed.
    bool Shown(const char* name) const { return dialog->findChild<QWidget*>(name)->isVisible(); }

    // A member of the derived fixture, so it is destroyed before the stub server and the folder of
    // the base fixture that the dialog works with.
    std::unique_ptr<frmUpdateCheck> dialog;
};

TEST_F(UpdateDialogTest, AnOfferWithItsNotesDownloadsAndRestartsIntoTheNewVersion)
{
    QJsonObject manifest = Manifest();
    manifest.insert("released", "Dec 2026");
    manifest.insert("release_notes_url", "https://example.com/notes");
    Publish(manifest);
    OpenChecked();
    EXPECT_EQ(dialog->windowTitle(), "VORN - Check for Updates");
    EXPECT_EQ(dialog->size(), QSize(480, 280));
    EXPECT_EQ(Text("lblStatus"), "Update available");
    EXPECT_EQ(Text("lblDetail"), "A newer version of VORN is available. Download and install now?");
    EXPECT_EQ(Text("lblVersions"), "Installed:  " + kAppVersion + "\nAvailable:  99.0  (Dec 2026)");
    EXPECT_EQ(Button("cmdAction")->text(), "Update Now");
    EXPECT_EQ(Button("cmdClose")->text(), "Later");
    EXPECT_TRUE(Shown("cmdNotes"));
    EXPECT_FALSE(Shown("picProgressBg"));
    ExpectTidyLayout(dialog.get());

    BrowserRecorder browser;
    Button("cmdNotes")->click();
    EXPECT_EQ(browser.opened, QStringList{"https://example.com/notes"});

    // The click returns only when the download is over, so the new state can be checked without
    // waiting.
    Button("cmdAction")->click();
    EXPECT_EQ(dialog->CurrentState(), frmUpdateCheck::ReadyToInstall);
    EXPECT_EQ(Text("lblStatus"), "Ready to install");
    EXPECT_EQ(Button("cmdAction")->text(), "Restart Now");
    EXPECT_EQ(Button("cmdClose")->text(), "Later");
    EXPECT_TRUE(Button("cmdClose")->isEnabled());
    // A finished download fills the bar to the full width of its background.
    EXPECT_EQ(dialog->findChild<QFrame*>("picProgress")->width(), dialog->findChild<QFrame*>("picProgressBg")->width());

    // The same button now installs: what it does depends on the dialog's state, not on the button.
    Button("cmdAction")->click();
    EXPECT_EQ(ReadFile(program), newProgram);
    EXPECT_EQ(started, QStringList{program});
    // The running program is asked to end exactly once, after the new one has been started.
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(UpdateDialogTest, AFailedRestartSaysWhyAndKeepsTheProgram)
{
    Publish(Manifest());
    OpenChecked();
    Button("cmdAction")->click();
    // Switched only after the download, so that the restart alone fails.
    startSucceeds = false;
    Button("cmdAction")->click();
    EXPECT_EQ(msgs.texts, QStringList{"Could not start the new version; the old version was put back. Update cancelled."});
    EXPECT_EQ(msgs.requests.value(0).title, "VORN - Update");
    EXPECT_EQ(Text("lblStatus"), "Restarting VORN...");
    // Both buttons stay off after the failure, so the dialog offers no second try, while the
    // program itself goes on running.
    EXPECT_FALSE(Button("cmdAction")->isEnabled());
    EXPECT_FALSE(Button("cmdClose")->isEnabled());
    EXPECT_EQ(ReadFile(program), "old program");
    EXPECT_EQ(endings, 0);
}

TEST_F(UpdateDialogTest, AMandatoryUpdateOffersOnlyUpdatingOrQuitting)
{
    QJsonObject manifest = Manifest();
    manifest.insert("mandatory", true);
    // A summary takes the place of the standard question in the detail text. With no release date
    // given, the version line has no brackets after 99.0.
    manifest.insert("release_notes_summary", "Security fix: please update.");
    manifest.insert("release_notes_url", "javascript:alert(1)");
    Publish(manifest);
    OpenChecked();
    EXPECT_EQ(Text("lblDetail"), "Security fix: please update.");
    EXPECT_EQ(Text("lblVersions"), "Installed:  " + kAppVersion + "\nAvailable:  99.0");
    EXPECT_EQ(Button("cmdClose")->text(), "Quit VORN");
    BrowserRecorder browser;
    Button("cmdNotes")->click();
    // The notes address comes from the manifest, and one that is no web address must not reach the
    // browser.
    EXPECT_TRUE(browser.opened.isEmpty());
    Button("cmdClose")->click();
    EXPECT_FALSE(dialog->isVisible());
    // With a mandatory update, the button that otherwise means Later ends the program.
    EXPECT_EQ(endings, 1);
}

TEST_F(UpdateDialogTest, UpToDateAndFailedStatesSayWhatHappened)
{
    Publish(Manifest(kAppVersion));
    OpenChecked();
    EXPECT_EQ(Text("lblStatus"), "You are up to date");
    EXPECT_EQ(Text("lblDetail"), "VORN is running the latest available version.");
    EXPECT_EQ(Text("lblVersions"), "Installed:  " + kAppVersion + "\nLatest:     " + kAppVersion);
    EXPECT_EQ(Button("cmdClose")->text(), "Close");
    EXPECT_FALSE(Shown("cmdAction"));
    EXPECT_FALSE(Shown("cmdNotes"));

    // Only the manifest's answer is replaced; the setting still names the stub, so the advice has
    // to speak of this machine.
    stub.AnswerPath("/manifest.json", 404, "");
    OpenChecked();
    EXPECT_EQ(Text("lblStatus"), "Update check failed");
    // The service here is on this machine: no word of an internet connection.
    EXPECT_EQ(Text("lblDetail"), "Server returned HTTP 404\n\nCheck that the update service on this machine ("
                                     + stub.BaseUrl()
                                     + "/manifest.json) is running and try again. You can also download the latest "
                                       "version manually from https://example.com/download.");
    EXPECT_EQ(Text("lblVersions"), "");
    Button("cmdClose")->click();
    EXPECT_FALSE(dialog->isVisible());
    // Closing after a failed check leaves the program running, unlike Quit in the mandatory case.
    EXPECT_EQ(endings, 0);

    // A download that fails its digest ends in the failed state with nothing left.
    QJsonObject manifest = Manifest();
    // Right in length but not the file's digest, so the check passes and the download is what
    // fails.
    manifest.insert("exe_sha256", QString(64, '0'));
    Publish(manifest);
    OpenChecked();
    Button("cmdAction")->click();
    EXPECT_EQ(dialog->CurrentState(), frmUpdateCheck::Failed);
    EXPECT_TRUE(Text("lblDetail").startsWith("The downloaded file failed its SHA-256 check"));
    // The hidden files have to be listed too: the download's name begins with a dot, and one left
    // behind would not be seen otherwise.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vorn"});
}

TEST_F(UpdateDialogTest, ClosingBeforeTheFirstTickRunsNoCheck)
{
    Publish(Manifest());
    // Made by hand, because OpenChecked would wait for the very check that must not run here.
    dialog = std::make_unique<frmUpdateCheck>();
    dialog->show();
    EXPECT_EQ(Text("lblStatus"), "Checking for updates...");
    EXPECT_EQ(Text("lblDetail"), "Contacting " + stub.BaseUrl() + "/manifest.json");
    EXPECT_EQ(Button("cmdClose")->text(), "Cancel");
    // No event loop has run since the dialog was shown, so the timer has not fired yet. Closing
    // has to stop it, or the check would still run later on a closed dialog.
    Button("cmdClose")->click();
    EXPECT_FALSE(dialog->findChild<QTimer*>("tmrCheck")->isActive());
    EXPECT_TRUE(stub.Requests().isEmpty());
}

TEST_F(UpdateDialogTest, TheMainFrameButtonOpensTheDialogModally)
{
    Publish(Manifest(kAppVersion));
    gLoginScope = "SUPER";
    fraMain frame;
    QString status;
    // Queued before the click, because the click does not return while the modal dialog is open.
    // The function runs inside the dialog's own event loop, finds it as the active modal window
    // and closes it, which lets the click return.
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<frmUpdateCheck*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->parentWidget(), &frame);
        EXPECT_TRUE(QTest::qWaitFor([open] { return open->CurrentState() != frmUpdateCheck::Checking; }, 10000));
        // The text is copied out while the dialog is still open, since it may no longer exist
        // after the click has returned.
        status = open->findChild<QLabel*>("lblStatus")->text();
        open->close();
    });
    frame.findChild<QPushButton*>("cmdCheckUpdate")->click();
    EXPECT_EQ(status, "You are up to date");
}

} // namespace

#include "test_frmUpdateCheck.moc"
