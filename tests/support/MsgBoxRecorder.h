#pragma once
#include "QtPrinters.h"
// Records every message box and answers it; restores the previous handler on exit.
#include "core/base/MsgBox.h"
#include <QStringList>
#include <deque>
#include <functional>

class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();

    QStringList texts;            // every box, in order
    QList<MsgBoxRequest> requests;
    std::deque<MsgResult> answers; // answers to give, in order; then OK, or `questions` to a question
    MsgResult questions = MsgResult::Yes;
    std::deque<QString> inputs;    // answers to input boxes; then Cancel
    QStringList prompts;           // every input box's prompt, in order
    QStringList offered;           // every input box's text offered, in order
    std::function<void()> onShow;  // runs as each message box shows, before it is answered

    bool Contains(const QString& fragment) const;
    // One box was shown, and it is the shared refusal that names the missing right.
    bool OnlyARightRefused() const;
    void Clear() { texts.clear(); requests.clear(); }

private:
    MsgBoxHandler m_previousMsgBox;
    InputBoxHandler m_previousInputBox;
};
