/*
 * Raises real message boxes and checks that a long text gets a scrolling box while a short one
 * stays a plain QMessageBox. GuiBoxes swaps the installed handlers for the GUI ones for the length
 * of a test. TellAndRead queues a reader, then opens the box; the reader runs inside the box's own
 * event loop, copies out what is shown and accepts the dialog so that the call can return.
 */
#include "core/base/MsgBox.h"
#include "widgets/MessageBoxes.h"
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The real boxes for one test; the recording ones come back after it.
class GuiBoxes {
public:
    GuiBoxes()
        : m_box(SetMsgBoxHandler({})), m_input(SetInputBoxHandler({})), m_password(SetPasswordBoxHandler({}))
    {
        InstallGuiMessageBoxes();
    }
    ~GuiBoxes()
    {
        SetMsgBoxHandler(m_box);
        SetInputBoxHandler(m_input);
        SetPasswordBoxHandler(m_password);
    }

private:
    MsgBoxHandler m_box;
    InputBoxHandler m_input;
    InputBoxHandler m_password;
};

// What the box on the screen is, read once it shows; then it is closed with its OK.
struct Shown {
    bool scrolls = false;
    QString text;
};

Shown TellAndRead(const QString& text)
{
    Shown shown;
    // Queued before MsgBox because that call blocks until the dialog closes. A failed ASSERT_TRUE
    // leaves just this lambda, so shown then keeps its defaults.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        if (auto* box = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtMessage"))) {
            shown.scrolls = true;
            shown.text = box->toPlainText();
        } else if (auto* plain = qobject_cast<QMessageBox*>(dialog)) {
            shown.text = plain->text();
        }
        dialog->accept();
    });
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Request Details"));
    return shown;
}

} // namespace

TEST(MessageBoxesTest, ALongTextScrollsInABoxOfItsOwnSizeAndAShortOneIsAPlainBox)
{
    GuiBoxes gui;
    const QString longRequest = QStringLiteral("Subject: Group booking\n") + QStringLiteral("Passenger line\n").repeated(80);
    const Shown tall = TellAndRead(longRequest);
    EXPECT_TRUE(tall.scrolls);
    EXPECT_EQ(tall.text, longRequest);
    // One unbroken line of 2000 letters tests width alone, where the 80 short lines above test
    // height.
    const Shown wide = TellAndRead(QString(2000, QLatin1Char('x')));
    EXPECT_TRUE(wide.scrolls);
    const Shown shortOne = TellAndRead(QStringLiteral("Status toggled"));
    EXPECT_FALSE(shortOne.scrolls);
    EXPECT_EQ(shortOne.text, "Status toggled");
}
