#include "MessageBoxes.h"
#include "core/base/MsgBox.h"
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QMessageBox::Icon ToIcon(MsgIcon icon)
{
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
    case MsgButtons::OK: break;
    }
    return QMessageBox::Ok;
}

MsgResult FromButton(int button)
{
    switch (button) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return MsgResult::OK;
    }
}

QString AskText(const QString& prompt, const QString& title, const QString& def, QLineEdit::EchoMode echo,
                bool* accepted)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, echo, def, &ok);
    if (accepted)
        *accepted = ok;
    return ok ? text : QString();
}

} // namespace

void InstallGuiMessageBoxes()
{
    SetMsgBoxHandler([](const MsgBoxRequest& r) {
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
