#pragma once
// A save pressed with the server lost at its 1st, 2nd, ... statement until one goes through:
// each run that saved nothing must have told the outage, alone, and left the screen as typed.
#include <QStringList>
#include <functional>

class AdminFormTest;
class MsgBoxRecorder;

struct LostServerSave {
    std::function<void()> press;      // presses the save (the typed entry is in place)
    std::function<bool()> saved;      // whether what was typed now stands in the database
    std::function<void()> expectKept; // checks every box, line and choice as typed
    QStringList asked;                // the questions the save asks first, answered yes: the outage
                                      // may come before some of them
    std::function<void()> before;     // when set, runs before each press, the server there
};

// Lost at no more than the first `limit` statements; then pressed once with the server there.
// The connection is open again afterwards. Returns how many runs lost the server before the
// save went through; the last press is expected to have saved.
int PressWithServerLostAtEachStatement(MsgBoxRecorder& msgs, const LostServerSave& save, int limit = 60);

// A screen's save refused to a role holding only the rights that open it, then, with the rights
// to save, pressed with the server lost at each statement: every refused or lost run keeps it as typed.
struct RefusedScreen {
    const char* form;
    QStringList openRights;
    QStringList saveRights;
    std::function<void()> type;
    std::function<void()> expectKept;
    std::function<bool()> saved;
    QStringList refusal; // what the refused save tells; none: the shared refusal naming the right
};
void ExpectKeptWhenRefusedOrCutOff(AdminFormTest& test, const RefusedScreen& screen);
