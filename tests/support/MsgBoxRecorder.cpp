/*
 * Takes the place of the message box and input box handlers while it lives, noting what was shown
 * and answering from queues the test fills beforehand. The destructor puts the earlier handlers
 * back, so nested recorders have to end in the reverse order of their making.
 */
#include "MsgBoxRecorder.h"

MsgBoxRecorder::MsgBoxRecorder()
{
    m_previousMsgBox = SetMsgBoxHandler([this](const MsgBoxRequest& r) {
        texts << r.text;
        requests << r;
        // Runs before the queue is looked at, so the callback can still push the answer to this
        // very box.
        if (onShow)
            onShow();
        if (!answers.empty()) {
            const MsgResult a = answers.front();
            answers.pop_front();
            return a;
        }
        return (r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel) ? questions : MsgResult::OK;
    });
    m_previousInputBox = SetInputBoxHandler([this](const QString& prompt, const QString&, const QString& defaultText,
                                                   bool* accepted) {
        prompts << prompt;
        offered << defaultText;
        // With nothing queued the input box counts as cancelled.
        const bool have = !inputs.empty();
        if (accepted)
            *accepted = have;
        if (!have)
            return QString();
        const QString text = inputs.front();
        inputs.pop_front();
        return text;
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    SetMsgBoxHandler(std::move(m_previousMsgBox));
    SetInputBoxHandler(std::move(m_previousInputBox));
}

bool MsgBoxRecorder::Contains(const QString& fragment) const
{
    for (const QString& t : texts)
        if (t.contains(fragment))
            return true;
    return false;
}

bool MsgBoxRecorder::OnlyARightRefused() const
{
    return texts.size() == 1 && texts[0].startsWith(QStringLiteral("Access Denied: This needs the right "));
}
