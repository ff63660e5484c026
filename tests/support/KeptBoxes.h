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

// Presses `save` with the server lost at its 1st, 2nd, ... statement: each save cut off tells
// the outage alone and leaves `boxes` as they were, until a save comes through; `saved` then
// holds, so pressing Save again with the server back saves what was kept.
void ExpectKeptThroughLostServer(MsgBoxRecorder& msgs, const std::function<void()>& save,
                                 const std::function<QString()>& boxes, const std::function<bool()>& saved);

// A screen whose save is refused for a right taken away after it was opened, then cut off by
// the server going away.
struct KeptScreen {
    const char* form;
    QStringList rights;     // to open the screen and type into it
    QStringList saveRights; // the save's own, taken away for the refused save
    QList<std::pair<const char*, QString>> typed; // a box or a choice's item, and what goes in
    const char* save;       // the button
    const char* savedCount; // counts the saved rows: 0 before the save, 1 after
    QStringList grids = {}; // the screen's line grids, kept as well
    std::function<void(AdminFormTest&)> prepare = {}; // what the screen needs before its boxes are typed
};

// Each screen opened, typed into and saved: refused, then lost at each statement in turn, it
// keeps every box as typed, and saves it once the right and the server are back.
void ExpectScreensKeepTyping(AdminFormTest& test, const QList<KeptScreen>& screens);
