#include "MsgBox.h"
#include <QCoreApplication>
#include <QEvent>
#include <QTextStream>
#include <utility>

namespace {

MsgBoxHold* gHold = nullptr;
bool gToldThisAction = false;
bool gShowing = false; // the click that closes a box belongs to the action that showed it

// A click or key press outside a box starts the next action.
class ActionWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!gShowing && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
            gToldThisAction = false;
        return QObject::eventFilter(watched, event);
    }
};

QString& OncePerAction()
{
    static QString text;
    return text;
}

void WatchActions()
{
    static ActionWatch* watch = nullptr;
    if (!watch && QCoreApplication::instance()) {
        watch = new ActionWatch;
        watch->moveToThread(QCoreApplication::instance()->thread());
        QCoreApplication::instance()->installEventFilter(watch);
    }
}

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
    MsgBoxRequest request{text, buttons, icon, title.isEmpty() ? AppTitle() : title};
    const QString& once = OncePerAction();
    if (!once.isEmpty() && text.contains(once)) {
        if (gToldThisAction)
            return MsgResult::OK;
        if (!gHold) {
            gToldThisAction = true;
            WatchActions();
        }
        request.text = once;
    }
    if (gHold && gHold->Holds(request))
        return MsgResult::OK;
    const bool outer = !std::exchange(gShowing, true);
    MsgResult result = (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                                            : MsgResult::OK;
    if (Handler())
        result = Handler()(request);
    else
        QTextStream(stderr) << request.title << ": " << request.text << Qt::endl;
    if (outer)
        gShowing = false;
    return result;
}

MsgBoxHold::MsgBoxHold() : m_outer(std::exchange(gHold, this)) {}

MsgBoxHold::~MsgBoxHold()
{
    gHold = m_outer;
    for (const MsgBoxRequest& request : std::as_const(m_held))
        MsgBox(request.text, request.buttons, request.icon, request.title);
}

void MsgBoxHold::Drop()
{
    m_held.clear();
}

bool MsgBoxHold::Holds(const MsgBoxRequest& request)
{
    if (request.buttons != MsgButtons::OK)
        return false;
    m_held.append(request);
    return true;
}

void SetOncePerActionText(const QString& text)
{
    OncePerAction() = text;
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
