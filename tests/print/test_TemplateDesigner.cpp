/*
 * Tests the template designer from its address and save functions up to the window with its
 * embedded web page. The fixture stores one template row, opens the window on it, edits the canvas
 * by script and presses the real buttons, then compares the shown messages and the row in the
 * database. Both the built-in page and an outside https page are covered, along with the
 * permission key, the tenant check and the preview. Page loads, scripts and saves finish through
 * the event loop, so the helpers wait for a result before the test goes on.
 */
#include "services/mdlPermission.h"
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/forms/frmTemplateDesigner.h"
#include "print/mdlTemplateDesigner.h"
#include "widgets/FormRegistry.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QApplication>
#include <QWebEngineView>
#include <memory>

namespace {

// Owns one designer window at a time. RunScript, SetCanvas, Save and View all use that window, so
// a test must create it before calling them.
class TemplateDesignerTest : public AdminFormTest {
protected:
    // The base set-up has to run first because the insert needs its tenant. The row is active but
    // not the default, and its '<p>old</p>' serves as the mark that a refused save changed
    // nothing.
    void SetUp() override
    {
        AdminFormTest::SetUp();
        templateId = Insert("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, "
                            "IsActive, HTMLContent) VALUES (?, 'RECEIPT A4', 'RECEIPT', 'A4', 0, 1, ?)",
                            {tenant, QStringLiteral("<p>old</p>")}, "TemplateID");
    }
    // Deleting before inserting leaves exactly one row for the key however often a test changes
    // the address. The row belongs to tenant 0, not to the test's own tenant.
    static void SetDesignerUrl(const QString& url)
    {
        Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = 0 AND SettingKey = 'TEMPLATE_DESIGNER_URL'");
        Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
             "VALUES (0, NULL, 'TEMPLATE_DESIGNER_URL', ?)",
             {url});
    }
    // Reads the row directly and without a tenant filter, so a test can also check that another
    // tenant's template was left alone.
    static QString Stored(int id)
    {
        return ExecScalar(QStringLiteral("SELECT HTMLContent FROM tbl_PrintTemplate WHERE TemplateID = ?"), {id})
            .toString();
    }

    // The designer shown (not modally) on a template, its page loaded.
    frmTemplateDesigner* OpenDesigner(int id, const QString& docType = QStringLiteral("receipt"),
                                      const QString& size = QStringLiteral("a4"))
    {
        // Assigning a new window destroys the one opened before. The template is set before
        // show(), and the lower-case defaults let a test see that the type and size are shown in
        // capitals.
        designer = std::make_unique<frmTemplateDesigner>();
        designer->OpenTemplate(id, docType, size);
        designer->show();
        // ASSERT cannot be used in a function that returns a value, so a page that fails to load
        // is recorded here and the test continues.
        EXPECT_TRUE(QTest::qWaitFor([this] { return designer->IsPageLoaded(); }, 20000));
        return designer.get();
    }
    // Turns the asynchronous script call into a plain one by waiting for the callback. The
    // application world shares the page's document but not its script variables, so scripts passed
    // here can only work on the elements.
    QVariant RunScript(const QString& script)
    {
        QVariant result;
        bool done = false;
        View()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return result;
    }
    // The HTML is pasted into a script string in single quotes, so the caller has to escape
    // quotes, backslashes and line breaks in it. The closing 'true' replaces the assigned HTML as
    // the script's result.
    void SetCanvas(const QString& html)
    {
        RunScript(QStringLiteral("document.getElementById('pageCanvas').innerHTML = %1; true")
                      .arg(QStringLiteral("'") + html + QStringLiteral("'")));
    }
    // Presses SAVE TEMPLATE and waits for its answer.
    QString Save()
    {
        // Old messages must go first, or the wait would end at once on one of them. Only the first
        // message is returned; where saving asks a question, that is the question and the outcome
        // follows later.
        msgs.Clear();
        designer->findChild<QPushButton*>(QStringLiteral("cmdSaveTemplate"))->click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !msgs.texts.isEmpty(); }, 10000));
        return msgs.texts.value(0);
    }
    QWebEngineView* View() const { return designer->findChild<QWebEngineView*>(QStringLiteral("wbDesigner")); }

    int templateId = 0;
    std::unique_ptr<frmTemplateDesigner> designer;
};

} // namespace

// The type contains characters that have a meaning in a query: & would start a new value, # would
// cut off the rest as a fragment, and + can be read as a space. They must arrive as %26, %23 and
// %2B, with = as %3D and the space as %20.
TEST_F(TemplateDesignerTest, AddressCarriesEncodedValuesAndOnlyHttpsLeavesTheProgram)
{
    QString error;
    auto address = mdlTemplateDesigner::DesignerAddress(3, "A&B=C#+ D", "A4", &error);
    ASSERT_TRUE(address) << error.toStdString();
    EXPECT_TRUE(mdlTemplateDesigner::IsBuiltInPage(*address)) << "an empty setting gives the built-in page";
    EXPECT_EQ(address->toString(QUrl::FullyEncoded),
              QStringLiteral("qrc:/designer/TemplateDesigner.html?tid=%1&template=3&doctype=A%26B%3DC%23%2B%20D&size=A4")
                  .arg(tenant));
    // Decoding has to give back the original text, which shows that nothing was encoded twice.
    const QUrlQuery query(*address);
    EXPECT_EQ(query.queryItemValue("doctype", QUrl::FullyDecoded), "A&B=C#+ D");

    // A query already in the setting is kept and the designer's values follow it. An empty type
    // still appears as 'doctype=' and does not drop out.
    SetDesignerUrl("https://designer.example.org/page?lang=en");
    address = mdlTemplateDesigner::DesignerAddress(3, "", "80MM", &error);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->toString(QUrl::FullyEncoded),
              QStringLiteral("https://designer.example.org/page?lang=en&tid=%1&template=3&doctype=&size=80MM").arg(tenant));

    // Each address fails in its own way: plain http, a local file, a script, no scheme, and https
    // without a host. None of them falls back to the built-in page.
    for (const char* refused : {"http://designer.example.org/page", "file:///tmp/page.html", "javascript:alert(1)",
                                "designer.example.org", "https://"}) {
        SetDesignerUrl(refused);
        // Clearing the text makes sure the message checked below comes from this address and not
        // from the one before.
        error.clear();
        EXPECT_FALSE(mdlTemplateDesigner::DesignerAddress(3, "RECEIPT", "A4", &error)) << refused;
        EXPECT_TRUE(error.contains("https")) << refused;
    }
}

// Walks one window through a blank canvas, a good save and a missing canvas. The order matters:
// the blank save is checked against the old HTML before the good save replaces it, and removing
// the canvas ends its use.
TEST_F(TemplateDesignerTest, SavesTheCanvasOfTheBuiltInPage)
{
    Grant({"PRINTTEMPLATE_MANAGE"});
    OpenDesigner(templateId);
    EXPECT_EQ(designer->windowTitle(), " TEMPLATE DESIGNER");
    ExpectTidyLayout(designer.get());
    EXPECT_GT(View()->height(), designer->height() / 2) << "the page takes the window below the toolbar";
    EXPECT_EQ(designer->findChild<QLabel*>("lblDocInfo")->text(),
              QStringLiteral("Doc: RECEIPT | Size: A4 | Template ID: %1 | Loading...").arg(templateId));
    EXPECT_EQ(RunScript("document.getElementById('pageCanvas').innerHTML").toString(), "<p>old</p>")
        << "the stored template is on the canvas";

    // Spaces alone count as empty, and the stored HTML must survive the refused save.
    SetCanvas("   ");
    EXPECT_EQ(Save(), "Canvas is empty. Design your template first.");
    EXPECT_EQ(Stored(templateId), "<p>old</p>");

    // After C++ the script sees \' and \n, and after the script the canvas holds a plain quote and
    // a real line break. Both must reach the table unchanged, including the break at the very end.
    SetCanvas("<h1>{{RECEIPT_NO}}</h1><p>It\\'s {{PARTY_NAME}}</p>\\n");
    EXPECT_EQ(Save(), "Template saved successfully!");
    EXPECT_EQ(Stored(templateId), "<h1>{{RECEIPT_NO}}</h1><p>It's {{PARTY_NAME}}</p>\n");
    // One entry after two presses of the button: the refused save of the blank canvas must not be
    // logged. Both reference columns hold the same template, as it was changed in place.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_PrintTemplate' "
                    "AND Action = 'UPDATE' AND OldRefID = ? AND NewRefID = ? AND Description = ?",
                    {tenant, templateId, templateId, QStringLiteral("HTML template designed for RECEIPT A4")}),
              1);
    // Saving the design may change the HTML but not the default and active flags the row was
    // created with.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PrintTemplate WHERE TemplateID = ? AND IsDefault = 0 AND IsActive = 1",
                    {templateId}),
              1);

    // A missing canvas is told apart from an empty one and has its own message.
    RunScript("document.getElementById('pageCanvas').remove(); true");
    EXPECT_EQ(Save(), "Designer canvas not found. Make sure the designer page is fully loaded.");
}

TEST_F(TemplateDesignerTest, HtmlOfAnOutsidePageIsStoredOnlyWhenTheUserSaysSo)
{
    Grant({"PRINTTEMPLATE_MANAGE"});
    // Names under .invalid are reserved and never resolve, so the load fails on any machine, with
    // or without a network.
    SetDesignerUrl("https://designer.invalid/page");
    // OpenDesigner is not used here because it expects the page to load, and this one must fail
    // first.
    designer = std::make_unique<frmTemplateDesigner>();
    designer->OpenTemplate(templateId, "RECEIPT", "A4");
    QSignalSpy loads(View(), &QWebEngineView::loadFinished);
    designer->show();
    // loadFinished is also sent for a failed load, so the wait succeeds while IsPageLoaded stays
    // false.
    ASSERT_TRUE(loads.wait(20000)) << "the address cannot be reached from a test";
    EXPECT_FALSE(designer->IsPageLoaded());
    EXPECT_EQ(Save(), "Designer not loaded yet. Please wait.");
    // The outside page, as if it had loaded from its server.
    View()->setHtml("<div id='pageCanvas'><p>{{RECEIPT_NO}} from outside</p></div>",
                    QUrl("https://designer.invalid/page"));
    // A later load that succeeds makes the same window usable. The base address given to setHtml
    // makes the page count as one from designer.invalid.
    ASSERT_TRUE(QTest::qWaitFor([this] { return designer->IsPageLoaded(); }, 20000));
    EXPECT_EQ(RunScript("document.getElementById('pageCanvas').innerHTML").toString(),
              "<p>{{RECEIPT_NO}} from outside</p>")
        << "an outside page keeps its own canvas";

    // With No as the answer the question is the only message, and the old HTML stays.
    msgs.answers = {MsgResult::No};
    EXPECT_EQ(Save(), "Store the template HTML made by the designer page at designer.invalid?");
    EXPECT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(Stored(templateId), "<p>old</p>");

    msgs.answers = {MsgResult::Yes};
    // Save returns as soon as the question is recorded, so the test has to wait for the second
    // message before it reads the table.
    Save();
    ASSERT_TRUE(QTest::qWaitFor([this] { return msgs.texts.size() == 2; }, 10000));
    EXPECT_EQ(msgs.texts.last(), "Template saved successfully!");
    EXPECT_EQ(Stored(templateId), "<p>{{RECEIPT_NO}} from outside</p>");
}

TEST_F(TemplateDesignerTest, RefusesWithoutTheManageKeyOrATemplate)
{
    // Another tenant's template is not this tenant's to overwrite.
    const int other = AddTenant("OTHER");
    const int foreign = Insert("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, HTMLContent) "
                               "VALUES (?, 'X', 'RECEIPT', 'A4', 'theirs')",
                               {other}, "TemplateID");
    QString message;
    // This call must come before Grant, as it checks the refusal for a missing key on a template
    // that is the tenant's own.
    EXPECT_FALSE(mdlTemplateDesigner::SaveDesignedHtml(templateId, "RECEIPT", "A4", "<p>x</p>", &message));
    EXPECT_EQ(message, "Access Denied");
    Grant({"PRINTTEMPLATE_MANAGE"});
    // Now the key is held, so only the template's tenant can be the reason for the refusal.
    // Reading it through StoredHtml gives an empty text as well.
    EXPECT_FALSE(mdlTemplateDesigner::SaveDesignedHtml(foreign, "RECEIPT", "A4", "<p>x</p>", &message));
    EXPECT_EQ(Stored(foreign), "theirs");
    EXPECT_EQ(mdlTemplateDesigner::StoredHtml(foreign), "");

    // Template ID 0 stands for a template not yet created: the window opens and loads, but saving
    // is refused.
    OpenDesigner(0);
    EXPECT_EQ(Save(), "No template ID set. Close and create a template record first.");
}

TEST_F(TemplateDesignerTest, TheRegistryOpensItModallyAndItClosesWithoutTheKey)
{
    QTimer guard; // a window that failed to close itself is closed, so the test ends
    guard.setSingleShot(true);
    // The timer still fires while the dialog is open because a modal window runs its own event
    // loop.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(10000);
    // ShowDialog returns only after the window has closed. The template is handed over by method
    // name, so OpenTemplate must stay invokable and take exactly these argument types.
    EXPECT_TRUE(FormRegistry::ShowDialog("frmTemplateDesigner", nullptr, [&](QWidget* w) {
        QMetaObject::invokeMethod(w, "OpenTemplate", Q_ARG(int, templateId), Q_ARG(QString, "RECEIPT"),
                                  Q_ARG(QString, "A4"));
    }));
    // A single-shot timer is active only until it fires, so this proves that the window closed
    // before the ten seconds were up. No key was granted, and the one message must name the
    // missing key.
    EXPECT_TRUE(guard.isActive()) << "the refused window closed itself";
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedRight(QStringLiteral("PRINTTEMPLATE_MANAGE"))});
    EXPECT_TRUE(msgs.texts.value(0).contains(QStringLiteral("(PRINTTEMPLATE_MANAGE)")));
}

TEST_F(TemplateDesignerTest, PreviewFillsWhatPrintingWouldUseWithSampleValues)
{
    // The only RECEIPT A4 template is not a default, yet the preview uses it because there is no
    // default to prefer.
    Exec("UPDATE tbl_PrintTemplate SET HTMLContent = '<p>MINE {{PARTY_NAME}}</p>' WHERE TemplateID = ?", {templateId});
    EXPECT_TRUE(mdlTemplateDesigner::PreviewPage("RECEIPT", "A4").contains("MINE Sample Customer"));
    // Once a default exists for the same type and size it takes over from the template used above.
    Insert("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, IsActive, HTMLContent) "
           "VALUES (?, 'DEFAULT', 'RECEIPT', 'A4', 1, 1, ?)",
           {tenant, QStringLiteral("<p>DEFAULT {{PARTY_NAME}} {{AMOUNT}} {{PNR}} {{NO_SUCH_KEY}}</p>")}, "TemplateID");
    const QString page = mdlTemplateDesigner::PreviewPage("RECEIPT", "A4");
    // The unknown key is replaced by nothing, which leaves the space in front of the closing tag;
    // no braces may remain on the page.
    EXPECT_TRUE(page.contains("<p>DEFAULT Sample Customer 10,000.00 PNR482915 </p>")) << page.toStdString();
    EXPECT_TRUE(page.contains("width:210mm"));
    EXPECT_FALSE(page.contains("{{"));
    EXPECT_EQ(mdlTemplateDesigner::PreviewPage("", "A4"), "");

    const mdlPrintEngine::PrintData sample = mdlTemplateDesigner::PreviewSampleData();
    // The list is compared with its order, so adding, dropping or moving a sample key has to be
    // repeated here.
    EXPECT_EQ(sample.Keys(), (QStringList{"RECEIPT_NO", "PAYMENT_NO", "BOOKING_NO", "RECEIPT_DATE", "PAYMENT_DATE",
                                          "BOOKING_DATE", "PARTY_NAME", "PARTY_PHONE", "AMOUNT", "BALANCE", "REMARKS",
                                          "PNR", "AIRLINE", "ORIGIN", "DESTINATION", "DEPARTURE_DATE", "TOTAL"}));
    EXPECT_TRUE(sample.Value("RECEIPT_NO").startsWith("PREVIEW-"));

    // The window closes itself without this key, so it has to be granted before the button can be
    // tried.
    Grant({"PRINTTEMPLATE_MANAGE"});
    OpenDesigner(templateId);
    designer->findChild<QPushButton*>("cmdPreview")->click();
    QWidget* preview = nullptr;
    // The preview is a separate top-level window, not a child of the designer, so it is looked up
    // by object name among the visible ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmDocPreview" && w->isVisible())
            preview = w;
    ASSERT_TRUE(preview) << "the page opens in the document preview";
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    preview->close();

    // An empty type finds no template, so the button shows a message. The list was empty until
    // now, so this must be the only entry.
    OpenDesigner(templateId, "", "A4");
    designer->findChild<QPushButton*>("cmdPreview")->click();
    EXPECT_EQ(msgs.texts, QStringList{"No HTML saved yet. Design and save first."});
}
