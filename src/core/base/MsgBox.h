#pragma once
// Every message and input box goes through these, so tests can answer them.
#include <QList>
#include <QString>
#include <functional>

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { OK, Cancel, Yes, No, Retry };

struct MsgBoxRequest {
    QString text;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString title; // empty: the program's title
};

using MsgBoxHandler = std::function<MsgResult(const MsgBoxRequest&)>;
// Returns the typed text, or std::nullopt-like empty with `accepted` false on Cancel.
using InputBoxHandler = std::function<QString(const QString& prompt, const QString& title,
                                              const QString& defaultText, bool* accepted)>;

QString AppTitle();

MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title = {},
                 const QString& defaultText = {}, bool* accepted = nullptr);
// As InputBox, with the typed text hidden; answered by the input box handler unless a
// masked one is installed.
QString PasswordBox(const QString& prompt, const QString& title = {}, bool* accepted = nullptr);

// Boxes that only tell (OK alone) wait while one lives and show when it ends, unless dropped:
// an attempt that is run again tells nothing of its failure. Questions show at once.
class MsgBoxHold {
public:
    MsgBoxHold();
    ~MsgBoxHold();
    MsgBoxHold(const MsgBoxHold&) = delete;
    MsgBoxHold& operator=(const MsgBoxHold&) = delete;
    void Drop();
    bool Holds(const MsgBoxRequest& request);

private:
    MsgBoxHold* m_outer;
    QList<MsgBoxRequest> m_held;
};

// A box whose text holds `text` shows as `text` alone, once per action (from one click or key
// press of the user to the next): a lost connection is told once, not by every read it failed.
// Set anew (a connection opened), it forgets the cause noted below.
void SetOncePerActionText(const QString& text);
// What that text (or `text`, when given) tells happened in the current action: every box of the
// action that only tells (OK alone) shows it instead, once, so whatever a screen makes of a read
// or save that failed (a refused right, a record not found) is told as what it was.
void NoteOncePerActionCause(const QString& text = {});

// The forms layer installs the real dialogs; without a handler boxes are written
// to stderr and answered with their default (OK / Yes). Each returns the handler it replaced.
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);
InputBoxHandler SetInputBoxHandler(InputBoxHandler handler);
InputBoxHandler SetPasswordBoxHandler(InputBoxHandler handler);
