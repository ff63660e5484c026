/*
 * Turns message, input and password requests into modal Qt dialogs. InstallGuiMessageBoxes
 * registers a handler for each kind; a request then runs through its handler, which waits for the
 * user and returns the answer. Long messages with only an OK button and long unmasked prompts get
 * a dialog with a scrolling text, the rest Qt's standard ones. The handlers keep no state, and
 * each dialog takes the window active at that moment as its parent.
 */
#include "MessageBoxes.h"
#include "core/base/MsgBox.h"
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QMessageBox::Icon ToIcon(MsgIcon icon)
{
    // There is no default, so a compiler that checks switches can point out a new MsgIcon value
    // left out here.
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::OK: break;
    }
    return QMessageBox::Ok;
}

MsgResult FromButton(int button)
{
    // Takes what QMessageBox::exec returns, the value of a standard button. Esc on a box with
    // Cancel comes back as Cancel. A button added to ToButtons needs its case here, or it is
    // reported as OK.
    switch (button) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Retry: return MsgResult::Retry;
    default: return MsgResult::OK;
    }
}

// Prompts longer than a screen holds (numbered pick lists) scroll above the answer box.
constexpr int kLongPromptLines = 15;

// `ok` must not be null. The text comes back even after Cancel; AskText throws it away then.
QString AskWithScrollingPrompt(const QString& prompt, const QString& title, const QString& def, bool* ok)
{
    // The dialog lives on the stack and owns the controls made below, so the answer has to be read
    // before this function returns.
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    auto* page = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(prompt, &dialog);
    text->setObjectName(QStringLiteral("txtPrompt"));
    text->setReadOnly(true);
    text->setMinimumSize(560, 360);
    auto* answer = new QLineEdit(def, &dialog);
    answer->setObjectName(QStringLiteral("txtAnswer"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    page->addWidget(text, 1);
    page->addWidget(answer);
    page->addWidget(buttons);
    answer->setFocus();
    // The default is selected, so typing replaces it and Enter alone accepts it.
    answer->selectAll();
    *ok = dialog.exec() == QDialog::Accepted;
    return answer->text();
}

QString AskText(const QString& prompt, const QString& title, const QString& def, QLineEdit::EchoMode echo,
                bool* accepted)
{
    bool ok = false;
    // Line breaks are counted, not lines: 15 breaks (16 lines) still use the plain dialog, 16
    // breaks scroll. A masked prompt stays with QInputDialog whatever its length, because the
    // scrolling dialog's answer box shows what is typed.
    if (echo == QLineEdit::Normal && prompt.count(QLatin1Char('\n')) > kLongPromptLines) {
        const QString text = AskWithScrollingPrompt(prompt, title, def, &ok);
        if (accepted)
            *accepted = ok;
        // Cancel gives an empty text, just like an empty answer; only `accepted`, which may be
        // null, tells them apart.
        return ok ? text : QString();
    }
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, echo, def, &ok);
    if (accepted)
        *accepted = ok;
    return ok ? text : QString();
}

// A text that only tells and is longer than a screen holds (a party's long request) scrolls
// in a box of its own size, so its OK button stays on the screen.
constexpr int kLongTextCharacters = 1500;

bool IsLongTelling(const MsgBoxRequest& r)
{
    // Only a message with a lone OK qualifies, as the scrolling box has no other button to answer
    // with. 1500 characters on a few lines still use QMessageBox, 1501 scroll.
    return r.buttons == MsgButtons::OK
        && (r.text.count(QLatin1Char('\n')) > kLongPromptLines || r.text.size() > kLongTextCharacters);
}

void TellWithScrollingText(const MsgBoxRequest& r)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(r.title);
    auto* page = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(r.text, &dialog);
    text->setObjectName(QStringLiteral("txtMessage"));
    text->setReadOnly(true);
    text->setMinimumSize(560, 360);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    page->addWidget(text, 1);
    page->addWidget(buttons);
    // The result is not needed: closing the box with Esc means the same as OK, and the caller
    // reports OK.
    dialog.exec();
}

} // namespace

void InstallGuiMessageBoxes()
{
    // The active window is looked up at each request, not here, so this can run before a window is
    // open.
    SetMsgBoxHandler([](const MsgBoxRequest& r) {
        if (IsLongTelling(r)) {
            TellWithScrollingText(r);
            return MsgResult::OK;
        }
        QMessageBox box(ToIcon(r.icon), r.title, r.text, ToButtons(r.buttons), QApplication::activeWindow());
        return FromButton(box.exec());
    });
    SetInputBoxHandler([](const QString& prompt, const QString& title, const QString& def, bool* accepted) {
        return AskText(prompt, title, def, QLineEdit::Normal, accepted);
    });
    SetPasswordBoxHandler([](const QString& prompt, const QString& title, const QString& def, bool* accepted) {
        return AskText(prompt, title, def, QLineEdit::Password, accepted);
    });
}
