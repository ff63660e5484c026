#include "MsgBox.h"
#include <QTextStream>
#include <utility>

namespace {

MsgBoxHandler& Handler()
{
    static MsgBoxHandler h;
    return h;
}

InputBoxHandler& InputHandler()
{
    static InputBoxHandler h;
    return h;
}

InputBoxHandler& PasswordHandler()
{
    static InputBoxHandler h;
    return h;
}

} // namespace

QString AppTitle()
{
    return QStringLiteral("VORN");
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    const MsgBoxRequest request{text, buttons, icon, title.isEmpty() ? AppTitle() : title};
    if (Handler())
        return Handler()(request);
    QTextStream(stderr) << request.title << ": " << text << Qt::endl;
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes : MsgResult::OK;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted)
{
    if (InputHandler())
        return InputHandler()(prompt, title.isEmpty() ? AppTitle() : title, defaultText, accepted);
    if (accepted)
        *accepted = false;
    return {};
}

QString PasswordBox(const QString& prompt, const QString& title, bool* accepted)
{
    if (PasswordHandler())
        return PasswordHandler()(prompt, title.isEmpty() ? AppTitle() : title, {}, accepted);
    return InputBox(prompt, title, {}, accepted);
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

InputBoxHandler SetInputBoxHandler(InputBoxHandler handler)
{
    return std::exchange(InputHandler(), std::move(handler));
}

InputBoxHandler SetPasswordBoxHandler(InputBoxHandler handler)
{
    return std::exchange(PasswordHandler(), std::move(handler));
}
