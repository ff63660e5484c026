#include "MsgBoxRecorder.h"
#include "core/base/Session.h"
#include "widgets/FormDispatch.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QCoreApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Stands in for a real form: remembers its public members as they were at load.
class FakeForm : public QWidget {
    Q_OBJECT
public:
    // The state is read while the form is being built, so a value set after the factory has run is
    // missing from stateAtLoad.
    explicit FakeForm(const QString& name) : stateAtLoad(FormRegistry::State(name)) { setObjectName(name); }
    Q_INVOKABLE void PresetInvoiceType(const QString& type) { presetType = type; }

    QVariantMap stateAtLoad;
    QString presetType;
};

class FakeDialog : public QDialog {
    Q_OBJECT
public:
    // Callable by name through the meta-object. The -1 start values differ from the 0 the
    // dispatcher has to pass, so a call that was left out shows.
    Q_INVOKABLE void LoadForParent(int parent) { parentId = parent; }
    // Returns at once instead of running a modal loop, which would block the test. The parent goes
    // to a static member because the dialog is gone by the time the test looks.
    int exec() override
    {
        shownWithParent = parentId;
        return Accepted;
    }

    int parentId = -1;
    static inline int shownWithParent = -1;
};

// Refuses to open, as a form without the view right does.
class RefusingForm : public QWidget {
protected:
    void showEvent(QShowEvent*) override { close(); }
};

// deleteLater() waits for an event loop that the tests do not run; this delivers the pending
// deletions now.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.setLayout(new QVBoxLayout);
        SetWorkspaceHost(&host);
        gLoginScope = QStringLiteral("TENANT");
    }

    void TearDown() override
    {
        CloseWorkspaceForm();
        FlushDeletes();
        SetWorkspaceHost(nullptr);
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            FormRegistry::RegisterForm(it->first, it->second);
        for (auto it = operations.rbegin(); it != operations.rend(); ++it)
            FormRegistry::RegisterOperation(it->first, it->second);
        gLoginScope.clear();
    }

    // Registers a stand-in (or nothing, for a form not built) in place of the real form.
    void Provide(const QString& name, FormRegistry::Factory factory)
    {
        // RegisterForm hands back the factory it replaces, which is kept with its name for
        // TearDown.
        forms.append({name, FormRegistry::RegisterForm(name, std::move(factory))});
    }
    void Provide(const QString& name)
    {
        // `this` is captured, so the factory must not outlive the fixture; TearDown takes it out
        // of the registry. The name is copied, since the argument may be gone when the factory
        // runs.
        Provide(name, [this, name] {
            auto* form = new FakeForm(name);
            created.append(form);
            return form;
        });
    }
    void Withdraw(const QString& name) { Provide(name, {}); }
    void ProvideOperation(const QString& name, FormRegistry::Operation operation)
    {
        operations.append({name, FormRegistry::RegisterOperation(name, std::move(operation))});
    }

    FakeForm* Current() const { return qobject_cast<FakeForm*>(gWorkspaceForm.data()); }

    QWidget host;
    MsgBoxRecorder msgs;
    // QPointers turn null when a form is deleted, so the tests can ask about forms that no longer
    // exist.
    QList<QPointer<FakeForm>> created;
    QList<std::pair<QString, FormRegistry::Factory>> forms;
    QList<std::pair<QString, FormRegistry::Operation>> operations;
};

} // namespace

TEST_F(DispatchTest, KeysOpenTheirFormAsTheOneWorkspaceForm)
{
    for (const char* form : {"frmParty", "frmReorderReport", "frmOpeningStockEntry", "frmSystemModule", "frmGRN",
                             "frmBatchEntry"})
        Provide(QString::fromLatin1(form));
    const struct {
        void (*dispatch)(const QString&);
        const char* key;
        const char* form;
    } cases[] = {
        {OpenFormByName, "frmParty", "frmParty"},
        {OpenFormByName, "  frmparty ", "frmParty"},
        {OpenFormByName, "FRMPARTY", "frmParty"},
        {OpenFormByName, "REORDER", "frmReorderReport"},
        {OpenFormByName, "reorder_suggestion", "frmReorderReport"},
        {OpenFormByName, "OPENING_STOCK_ENTRY", "frmOpeningStockEntry"},
        {OpenFormByName, "FRMSYSTEMMODULES", "frmSystemModule"},
        {NavigateToForm, "frmGRNList", "frmGRN"},
        {NavigateToForm, "FRMBATCHENTRY", "frmBatchEntry"},
        {NavigateToForm, " frmParty", "frmParty"},
        {NavigateToForm, "REORDER", "frmReorderReport"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QPointer<QWidget> before = gWorkspaceForm;
        c.dispatch(QString::fromLatin1(c.key));
        FlushDeletes();
        ASSERT_TRUE(Current());
        EXPECT_EQ(Current()->objectName(), c.form);
        EXPECT_EQ(Current()->parentWidget(), &host);
        EXPECT_TRUE(before.isNull()) << "the previous workspace form stays open";
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    }
    EXPECT_EQ(host.findChildren<FakeForm*>().size(), 1);
}

TEST_F(DispatchTest, OpeningTheSameFormAgainLoadsItAfresh)
{
    Provide(QStringLiteral("frmParty"));
    OpenFormByName(QStringLiteral("FRMPARTY"));
    OpenFormByName(QStringLiteral("FRMPARTY"));
    FlushDeletes();
    ASSERT_EQ(created.size(), 2);
    EXPECT_TRUE(created[0].isNull());
    EXPECT_EQ(gWorkspaceForm.data(), created[1].data());
}

TEST_F(DispatchTest, WhatIsNotThereAnswersFormNotRegisteredAndLeavesTheScreenAlone)
{
    Provide(QStringLiteral("frmParty"));
    Withdraw(QStringLiteral("frmVCArea"));
    Withdraw(QStringLiteral("frmGRN"));
    // With no operation behind it, HELP_POS is answered like an unknown form.
    ProvideOperation(QStringLiteral("ShowHelpTopic"), {});
    OpenFormByName(QStringLiteral("frmParty"));
    FakeForm* shown = Current();

    // The message repeats the key as given, outer spaces included, so " noSuchForm " leaves two
    // spaces after the colon. A blank key is answered with silence, not with a message.
    const struct {
        void (*dispatch)(const QString&);
        const char* key;
        const char* message; // nullptr: nothing at all
    } cases[] = {
        {OpenFormByName, "", nullptr},
        {OpenFormByName, "   ", nullptr},
        {NavigateToForm, "", nullptr},
        {OpenFormByName, " noSuchForm ", "Form not registered :  noSuchForm "},
        {NavigateToForm, "noSuchForm", "Form not registered : noSuchForm"},
        {OpenFormByName, "FRMGRNLIST", "Form not registered : FRMGRNLIST"},
        {NavigateToForm, "FRMGRNLIST", "Form not registered : FRMGRNLIST"},
        {OpenFormByName, "frmVCArea", "Form not registered : frmVCArea"},
        {OpenFormByName, "HELP_POS", "Form not registered : HELP_POS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        msgs.Clear();
        c.dispatch(QString::fromLatin1(c.key));
        EXPECT_EQ(msgs.texts, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        EXPECT_EQ(Current(), shown);
    }
}

TEST_F(DispatchTest, HintsOnlyTellWhereTheScreenIs)
{
    const struct {
        const char* key;
        const char* hint;
    } cases[] = {
        {"OPENING_STOCK", "Opening Stock opens from the Product form (F12 menu)."},
        {"frmOpeningStock", "Opening Stock opens from the Product form (F12 menu)."},
        {"PRODUCT_VARIANT", "Variants open via F11 on the Product form."},
        {"FRMPRODUCTUOM", "Product UOMs open via F7 on the Product form."},
    };
    for (const auto& c : cases) {
        msgs.Clear();
        OpenFormByName(QString::fromLatin1(c.key));
        ASSERT_EQ(msgs.requests.size(), 1) << c.key;
        EXPECT_EQ(msgs.requests[0].text, c.hint);
        EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Information);
        EXPECT_TRUE(gWorkspaceForm.isNull());
    }
}

TEST_F(DispatchTest, PublicMembersAreSetBeforeTheFormLoads)
{
    Provide(QStringLiteral("frmQuotationList"));
    Provide(QStringLiteral("frmProfitLossStatement"));
    // The order counts: the last two keys open the same form, and the empty ScopeFilter after
    // TICKETING shows that one opening's value does not carry over to the next.
    const struct {
        const char* key;
        const char* member;
        const char* value;
    } steps[] = {
        {"FRMQUOTATIONLIST", "mDocType", "QUOTATION"},
        {"SALES_ORDER_LIST", "mDocType", "SALES_ORDER"},
        {"FRMTICKETINGPL", "ScopeFilter", "TICKETING"},
        {"FRMPROFITLOSSSTATEMENT", "ScopeFilter", ""},
    };
    for (const auto& s : steps) {
        OpenFormByName(QString::fromLatin1(s.key));
        ASSERT_TRUE(Current()) << s.key;
        EXPECT_EQ(Current()->stateAtLoad.value(QString::fromLatin1(s.member)).toString(), s.value) << s.key;
    }
}

TEST_F(DispatchTest, FormsAndDialogsArePresetThroughTheirMethods)
{
    Provide(QStringLiteral("frmSalesInvoice"));
    OpenFormByName(QStringLiteral("QUOTATION"));
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->presetType, "QUOTATION");
    NavigateToForm(QStringLiteral("SALES_ORDER"));
    EXPECT_EQ(Current()->presetType, "SALES_ORDER");

    QPointer<FakeDialog> dialog;
    Provide(QStringLiteral("frmSubCategorySearch"), [&dialog] { return dialog = new FakeDialog; });
    // Static, so a value from an earlier run has to be cleared first.
    FakeDialog::shownWithParent = -1;
    OpenFormByName(QStringLiteral("FRMSUBCATEGORYSEARCH"));
    EXPECT_EQ(FakeDialog::shownWithParent, 0);
    // Null without FlushDeletes: the dialog is already destroyed when OpenFormByName returns.
    EXPECT_TRUE(dialog.isNull()) << "the dialog is unloaded when it closes";
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(DispatchTest, OperationsOfOtherAreasGetTheirArgument)
{
    // Captured by reference in the operations below, which stay registered until TearDown, so
    // neither may be called after this body ends.
    QStringList calls;
    ProvideOperation(QStringLiteral("ShowHelpTopic"), [&calls](const QString& topic) {
        calls << topic;
        return true;
    });
    ProvideOperation(QStringLiteral("LaunchVariants"), [&calls](const QString&) {
        calls << QStringLiteral("variants");
        return true;
    });
    // What follows HELP_ becomes the topic, in capitals even for help_pos.
    OpenFormByName(QStringLiteral("HELP_VILLAGECARE"));
    NavigateToForm(QStringLiteral("help_pos"));
    OpenFormByName(QStringLiteral("LAUNCH_VARIANTS"));
    EXPECT_EQ(calls, (QStringList{"VILLAGECARE", "POS", "variants"}));
}

TEST_F(DispatchTest, SchemaRepairIsForTheSystemAdministratorOnlyAndAsksFirst)
{
    for (const char* key : {"SCHEMA_REPAIR", "frmSchemaRepair"}) {
        msgs.Clear();
        NavigateToForm(QString::fromLatin1(key));
        EXPECT_EQ(msgs.texts, QStringList{"Access Denied: only the system administrator opens this."}) << key;
    }

    gLoginScope = QStringLiteral("SUPER");
    msgs.Clear();
    // Set before the dispatch, as the question is asked inside it. No declines, so the test sees
    // the one question and nothing after it.
    msgs.answers = {MsgResult::No};
    OpenFormByName(QStringLiteral("SCHEMA_REPAIR"));
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].title, "Schema Repair");
    EXPECT_EQ(msgs.requests[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.requests[0].text, "Run V5.24 schema repair?\n\nThis is SAFE - it only ADDS missing columns. "
                                     "It never removes or modifies existing data.\n\nContinue?");
}

TEST_F(DispatchTest, AFormThatRefusesToOpenIsNotRemembered)
{
    // A child gets its show event only under a visible parent, and RefusingForm closes in that
    // event.
    host.show();
    Provide(QStringLiteral("frmParty"));
    OpenFormByName(QStringLiteral("frmParty"));
    Provide(QStringLiteral("frmDashboard"), [] { return new RefusingForm; });
    EXPECT_EQ(OpenWorkspaceForm(QStringLiteral("frmDashboard")), nullptr);
    // The earlier frmParty is gone as well: the refused form does not stay in gWorkspaceForm and
    // the old one does not come back.
    EXPECT_TRUE(gWorkspaceForm.isNull());
    FlushDeletes();
    EXPECT_TRUE(host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

#include "test_FormRegistry.moc"
