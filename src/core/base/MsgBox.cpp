/*
 * Passes each message through three stages: the once-per-action text may replace or silence it, a
 * living hold may keep it back, and what remains goes to the installed handler or stderr. Input
 * boxes skip the first two and go straight to their handler. The state is shared by the whole
 * process, and actions are told apart by the number UserActions gives.
 */
#include "MsgBox.h"
#include "UserActions.h"
#include <QTextStream>
#include <optional>
#include <utility>

namespace {

// The innermost living hold; each hold remembers the one outside it.
MsgBoxHold* gHold = nullptr;
quint64 gToldInAction = 0;
std::optional<quint64> gCauseInAction;
QString gCauseText; // the cause's own words; empty: the once-per-action text

QString& OncePerAction()
{
    static QString text;
    return text;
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
    // With no cause noted the optional is empty and equals no action number, so this is false.
    const bool caused = gCauseInAction == UserActions::Current() && buttons == MsgButtons::OK;
    const QString once = caused && !gCauseText.isEmpty() ? gCauseText : OncePerAction();
    if (!once.isEmpty() && (caused || text.contains(once))) {
        if (gToldInAction == UserActions::Current())
            return MsgResult::OK;
        // A held box has not been seen yet, so the action is not marked as told. The hold's
        // destructor sends the box through MsgBox again and it is marked then; if it is dropped, a
        // later box can still tell the text.
        if (!gHold) {
            gToldInAction = UserActions::Current();
            UserActions::Watch();
        }
        request.text = once;
    }
    if (gHold && gHold->Holds(request))
        return MsgResult::OK;
    const UserActions::BoxShown shown;
    MsgResult result = (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                                            : MsgResult::OK;
    if (Handler())
        result = Handler()(request);
    else
        QTextStream(stderr) << request.title << ": " << request.text << Qt::endl;
    return result;
}

MsgBoxHold::MsgBoxHold() : m_outer(std::exchange(gHold, this)) {}

MsgBoxHold::~MsgBoxHold()
{
    // Must come before the loop: with this hold still current, MsgBox would append the boxes to
    // the very list being walked. With an outer hold they move on to that one.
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
    gCauseInAction.reset();
}

void NoteOncePerActionCause(const QString& text)
{
    // Tied to the action's number, so the cause stops applying once the number changes, without
    // being cleared.
    gCauseInAction = UserActions::Current();
    gCauseText = text;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* accepted)
{
    if (InputHandler())
        return InputHandler()(prompt, title.isEmpty() ? AppTitle() : title, defaultText, accepted);
    // Without a handler the answer is the same as a Cancel.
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
