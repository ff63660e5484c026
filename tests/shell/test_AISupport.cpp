/*
 * Checks the AI support window, the contact message shown in its place, and the version caption.
 * The tests write the support settings into the database, trigger the window through ShowAISupport
 * or the main frame's button, and read the result from the widgets by object name or from the
 * recorded messages. The window has no parent, so the fixture has to look for it among the
 * top-level widgets and delete it after each test.
 */
#include "HttpStub.h"
#include "ScreenChecks.h"
#include "TopLevelWindows.h"
#include "UpdateFixture.h"
#include "core/mdlSystemKeys.h"
#include "help/mdlVersion.h"
#include "shell/forms/fraMain.h"
#include "shell/forms/frmAISupport.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include "core/base/Versions.h"

namespace {

class AISupportTest : public DbTest {
protected:
    void TearDown() override
    {
        // A test that stops at a failed check may leave the window open, and the next test would
        // find it.
        DeleteTopLevelWindows({"frmAISupport"});
        DbTest::TearDown();
    }
    static QWidget* SupportWindow()
    {
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmAISupport")
                found = found ? nullptr : w; // two would be one too many
        return found;
    }
    static QString Status(QWidget* window) { return window->findChild<QLabel*>("lblStatus")->text(); }
};

TEST_F(AISupportTest, WithoutAnHttpsPageTheContactMessageStandsIn)
{
    SetGlobalSetting("SUPPORT_PHONE", "+94 77 000 0000");
    SetGlobalSetting("SUPPORT_EMAIL", "help@example.com");
    for (const char* page : {"", "http://support.example.com/ai", "file:///etc/passwd"}) {
        SetGlobalSetting("SUPPORT_PAGE_URL", page);
        // Cleared in each round, so that the count of one below belongs to this page alone. A
        // refused address is still quoted in the text: the http page appears there in full.
        msgs.Clear();
        frmAISupport::ShowAISupport();
        EXPECT_EQ(SupportWindow(), nullptr) << page;
        ASSERT_EQ(msgs.requests.size(), 1) << page;
        EXPECT_EQ(msgs.requests[0].title, "VORN - AI Support");
        EXPECT_EQ(msgs.texts[0], QStringLiteral("Could not open the AI Support page automatically.\n\n"
                                                "Please open your web browser and visit:\n%1\n\n"
                                                "Or contact us directly:\n"
                                                "  WhatsApp / Phone:  +94 77 000 0000\n"
                                                "  Email:             help@example.com")
                                     .arg(page));
    }
}

TEST_F(AISupportTest, TheMainFrameButtonOpensOneWindowThatTellsWhenThePageIsOffline)
{
    HttpStub plainServer; // speaks no TLS, so the https page cannot load
    const QString page = QStringLiteral("https://127.0.0.1:%1/assistant").arg(plainServer.Port());
    SetGlobalSetting("SUPPORT_PAGE_URL", page);
    // The session is needed while the frame exists; ClearSession below drops it before the window
    // is examined.
    gLoginScope = "SUPER";
    {
        fraMain frame;
        frame.findChild<QPushButton*>("cmdAISupport")->click();
    }
    ClearSession();
    QWidget* window = SupportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "VORN - AI Support Assistant");
    EXPECT_EQ(window->parentWidget(), nullptr); // it outlives the frame
    // Read before the event loop has run again, so the load has had no chance to fail. The label
    // names the host only, without port or path.
    EXPECT_EQ(Status(window), "Connecting to 127.0.0.1...");
    // qWaitFor keeps events running, which the web view needs to report its failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(window) == "Could not connect (offline?)"; }, 20000))
        << Status(window).toStdString();
    EXPECT_EQ(window->findChild<QWebEngineView*>("wbAI")->url().toString(), page);
    ExpectTidyLayout(window);

    // A second load would have put "Connecting to 127.0.0.1..." back in the label, so the
    // unchanged status shows that none began.
    frmAISupport::ShowAISupport(); // brought forward, not loaded again
    EXPECT_EQ(SupportWindow(), window);
    EXPECT_EQ(Status(window), "Could not connect (offline?)");

    window->findChild<QPushButton*>("cmdRefresh")->click();
    // The click is handled directly, so this text stands until events run and the new attempt
    // fails as well.
    EXPECT_EQ(Status(window), "Refreshing...");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status(window) == "Could not connect (offline?)"; }, 20000));
    window->findChild<QPushButton*>("cmdClose")->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return SupportWindow() == nullptr; }, 5000));
    // Failing to connect is told in the status label alone; the contact message belongs to pages
    // that are not https.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(AISupportTest, TheCaptionNamesBothVersionsOrADashWithoutASeed)
{
    ASSERT_FALSE(mdlSystemKeys::ReadSystemKey("APP_SEED_VERSION").isEmpty());
    EXPECT_EQ(mdlVersion::GetVersionCaption(),
              "App " + kAppVersion + "   -   Seed " + mdlSystemKeys::ReadSystemKey("APP_SEED_VERSION"));
    // The caption has to cope with two cases: the key is gone while the database is open, and then
    // there is no connection at all. Both give the dash.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'APP_SEED_VERSION'"));
    EXPECT_EQ(mdlVersion::GetVersionCaption(), "App " + kAppVersion + "   -   Seed -");
    gConn.Close();
    EXPECT_EQ(mdlVersion::GetVersionCaption(), "App " + kAppVersion + "   -   Seed -");
}

} // namespace
