/*
 * Types into a probe entry screen and checks when leaving it raises the unsaved-work question and
 * when it closes silently. The fixture registers two probe forms and opens them through the
 * workspace, while the recorder stands in for the message box, noting each request and giving the
 * queued answer. Esc reaches the form's key preview, which closes the form, and that close leads
 * to the question. The last test builds its own screen outside the workspace and asks HasTypedWork
 * directly.
 */
#include "MsgBoxRecorder.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypedWork.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Compared whole with the recorded text, so the wording and the \r\n line ends must match exactly.
const QString kQuestion =
    QStringLiteral("What you typed on this screen is not saved.\r\n\r\nClose it and lose what you typed?");

// A screen of entry boxes that Esc closes, as the forms' key previews do.
QWidget* NewEntryScreen()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("frmEntryProbe"));
    auto* layout = new QVBoxLayout(form);
    for (const char* name : {"txtParty", "txtReference", "txtSearchName", "txtFilterCode", "txtFamilySearch"})
        layout->addWidget(NamedControls::MakeNamed<QLineEdit>(form, name));
    layout->addWidget(NamedControls::MakeNamed<QPlainTextEdit>(form, "txtNotes"));
    layout->addWidget(NamedControls::MakeDatePicker(form, "dtpDate", QDate(2026, 12, 29)));
    InputHelpers::InstallKeyPreview(form, [form](QKeyEvent* e) {
        // False lets other keys go on to the focused box, so typing still works; just Esc is taken
        // here.
        if (e->key() != Qt::Key_Escape)
            return false;
        form->close();
        return true;
    });
    return form;
}

class TypedWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RegisterForm hands back the factory that held the name before; TearDown registers it
        // again so the probes don't outlast the test.
        previous = FormRegistry::RegisterForm("frmEntryProbe", NewEntryScreen);
        other = FormRegistry::RegisterForm("frmOtherProbe", [] { return new QWidget; });
    }
    void TearDown() override
    {
        CloseWorkspaceForm();
        // Deferred deletes wait for control to return to an event loop, which a test body doesn't
        // do by itself, so they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FormRegistry::RegisterForm("frmEntryProbe", previous);
        FormRegistry::RegisterForm("frmOtherProbe", other);
    }
    QWidget* Open()
    {
        QWidget* form = OpenWorkspaceForm("frmEntryProbe");
        EXPECT_NE(form, nullptr);
        // Keyboard focus needs an active window. Without the wait, QApplication::focusWidget()
        // could be null or belong to another window when Esc is sent.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    static void TypeInto(QWidget* form, const char* box, const QString& text)
    {
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(box));
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // Sent to the focused box, as a real key press would be, so the key has to pass the form's
    // preview on its way; the form itself is the fallback when nothing has focus.
    static void Esc(QWidget* form) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape); }

    MsgBoxRecorder msgs;
    FormRegistry::Factory previous, other;
};

} // namespace

TEST_F(TypedWorkTest, EscOnTypedWorkAsksAndNoKeepsTheScreen)
{
    const struct {
        // One line edit, one multi-line box and the date picker. The picker starts at 29/12/2026,
        // so the typed 15/03/1980 is a real change.
        const char* box;
        const char* typed;
    } boxes[] = {{"txtParty", "ACME"}, {"txtNotes", "call back"}, {"dtpDate", "15/03/1980"}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        // A QPointer turns null if closing deletes the form, which lets the later checks accept a
        // form either hidden or already gone.
        QPointer<QWidget> form = Open();
        TypeInto(form, b.box, QString::fromLatin1(b.typed));
        EXPECT_TRUE(TypedWork::HasTypedWork(form));
        msgs.Clear();
        // Holds a single No, used up by the first Esc.
        msgs.answers = {MsgResult::No};
        Esc(form);
        EXPECT_EQ(msgs.texts, QStringList{kQuestion});
        EXPECT_EQ(msgs.requests.value(0).title, "Unsaved Work");
        // ASSERT rather than EXPECT, because the next lines dereference the form.
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible()) << "No keeps the screen and what was typed";
        EXPECT_EQ(gWorkspaceForm.data(), form.data());
        msgs.Clear();
        Esc(form); // the recorder answers Yes from now on
        EXPECT_EQ(msgs.texts, QStringList{kQuestion});
        EXPECT_FALSE(form && form->isVisible());
        // Destroys the closed form now, so the next round starts with a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TypedWorkTest, NothingTypedOrWhatTheProgramSetClosesWithoutAQuestion)
{
    QPointer<QWidget> form = Open();
    Esc(form);
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_FALSE(form && form->isVisible());

    // Typed, then cleared by the program as a save does; and typed back to what it held.
    form = Open();
    TypeInto(form, "txtParty", "ACME");
    // What counts is how the box stands now, not that keys were once pressed: the program empties
    // txtParty here, and below, "R" followed by Backspace brings txtReference back to empty.
    form->findChild<QLineEdit*>("txtParty")->clear();
    TypeInto(form, "txtReference", "R");
    QTest::keyClick(form->findChild<QLineEdit*>("txtReference"), Qt::Key_Backspace);
    EXPECT_FALSE(TypedWork::HasTypedWork(form));
    Esc(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_FALSE(form && form->isVisible());
}

TEST_F(TypedWorkTest, ASearchTypedIntoAListIsNoWork)
{
    QPointer<QWidget> form = Open();
    // NewEntryScreen builds these three just like txtParty, as plain line edits; nothing but their
    // names sets them apart there.
    TypeInto(form, "txtSearchName", "ACM");
    TypeInto(form, "txtFilterCode", "C-1");
    TypeInto(form, "txtFamilySearch", "SARKAR"); // a picker's search finds what the screen loads
    EXPECT_FALSE(TypedWork::HasTypedWork(form));
    Esc(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_FALSE(form && form->isVisible());
}

TEST_F(TypedWorkTest, OpeningAnotherScreenAsksAndNoStaysOnTheTypedOne)
{
    QPointer<QWidget> form = Open();
    TypeInto(form, "txtReference", "CHQ-12");
    msgs.answers = {MsgResult::No};
    // A No makes the opening fail with null and leaves the typed screen as the workspace form, its
    // text intact.
    EXPECT_EQ(OpenWorkspaceForm("frmOtherProbe"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{kQuestion});
    EXPECT_EQ(gWorkspaceForm.data(), form.data());
    EXPECT_EQ(form->findChild<QLineEdit*>("txtReference")->text(), "CHQ-12");
    // Drops the first question from the record, so the check below counts just the second one,
    // which is answered Yes.
    msgs.Clear();
    EXPECT_NE(OpenWorkspaceForm("frmOtherProbe"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{kQuestion});
}

// On a document screen that counts its choices, an entry the user chose in a drop-down list or a
// box ticked is work; one the program set is not; on any other screen a choice is no work.
TEST_F(TypedWorkTest, AChoiceMadeOnADocumentScreenIsWorkAndOneTheProgramSetIsNot)
{
    const auto screen = [](bool countsChoices) {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        auto* combo = NamedControls::MakeNamed<QComboBox>(form, "cmbCustomer");
        combo->addItems({QStringLiteral("ACME"), QStringLiteral("GLOBEX")});
        // Adding items to an empty combo box selects the first one, so the selection is taken off
        // again to start with no customer chosen.
        combo->setCurrentIndex(-1);
        layout->addWidget(combo);
        layout->addWidget(NamedControls::MakeNamed<QCheckBox>(form, "chkPrePrinted", QStringLiteral("Pre-Printed")));
        if (countsChoices)
            TypedWork::CountChoicesAsWork(form);
        TypedWork::Watch(form);
        form->show();
        return form;
    };
    for (const bool counts : {true, false}) {
        SCOPED_TRACE(counts);
        // This screen never enters the workspace, so the test owns it and deletes it at the end of
        // each round.
        std::unique_ptr<QWidget> form(screen(counts));
        auto* combo = form->findChild<QComboBox*>("cmbCustomer");
        combo->setCurrentIndex(1); // the program shows a stored invoice's customer
        EXPECT_FALSE(TypedWork::HasTypedWork(form.get()));
        combo->setFocus();
        // A key press moves the choice from GLOBEX at 1 to ACME at 0 the way a user would, unlike
        // setCurrentIndex, which is the program's way.
        QTest::keyClick(combo, Qt::Key_Up);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(TypedWork::HasTypedWork(form.get()), counts);
        // Also clears the user's choice before the tick below; otherwise the combo box alone could
        // make that last check pass when choices count.
        combo->setCurrentIndex(1); // loaded again
        EXPECT_FALSE(TypedWork::HasTypedWork(form.get()));
        QTest::mouseClick(form->findChild<QCheckBox*>("chkPrePrinted"), Qt::LeftButton);
        EXPECT_EQ(TypedWork::HasTypedWork(form.get()), counts);
    }
}
