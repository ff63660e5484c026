#pragma once
// A save that did not happen leaves a screen as typed: what its boxes hold, and its save
// pressed with the server lost at each of the save's statements in turn.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class AdminFormTest;
class MsgBoxRecorder;
class QWidget;

// Every named box, choice, tick and date of `form` with what it holds, and each row of the
// grids named in `grids`, one line each.
QString TypedBoxes(const QWidget* form, const QStringList& grids = {});

// Takes what `boxes` shows now; the check returned expects it shown unchanged.
std::function<void()> ExpectUnchanged(const std::function<QString()>& boxes);

struct LostServerSave {
    std::function<void()> press;      // presses the save (the typed entry is in place)
    std::function<bool()> saved;      // whether what was typed now stands in the database
    std::function<void()> expectKept; // checks every box, line and choice as typed
    QStringList asked;                // the questions the save asks first, answered yes: the outage
                                      // may come before some of them
    std::function<void()> before;     // when set, runs before each press, the server there
};

// Presses the save with the server lost at its 1st, 2nd, ... statement, at no more than the
// first `limit`: each press cut off tells the questions asked and then the outage alone, and
// keeps the entry, until a save comes through; when none did, it is pressed once more with the
// server there. Either way the entry is then saved, and the connection is open again.
void PressWithServerLostAtEachStatement(MsgBoxRecorder& msgs, const LostServerSave& save, int limit = 60);

// A screen whose save is refused for a right taken away after it was opened, then cut off by
// the server going away.
struct KeptScreen {
    const char* form;
    QStringList rights;     // to open the screen and type into it
    QStringList saveRights; // the save's own, taken away for the refused save
    QList<std::pair<const char*, QString>> typed; // a box or a choice's item, and what goes in
    const char* save = "cmdSave"; // the button
    const char* savedCount; // counts the saved rows (a `?` is the signed-in tenant): 0 before the save, 1 after
    QStringList grids = {}; // the screen's line grids, kept as well
    std::function<void(AdminFormTest&)> prepare = {}; // what the screen needs before its boxes are typed
    std::function<void()> expectKept = {};            // what the boxes hold besides staying as they were
    QStringList asked = {};   // the questions the save asks first, answered yes
    QStringList refusal = {}; // what the refused save tells; none: after the questions, one box naming a
                              // right taken away
};

// Each screen opened, typed into and saved: refused, then lost at each statement in turn, it
// keeps every box as typed, and saves it once the right and the server are back.
void ExpectScreensKeepTyping(AdminFormTest& test, const QList<KeptScreen>& screens);
