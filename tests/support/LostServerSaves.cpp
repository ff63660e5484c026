/*
 * Presses a save again and again with the connection cut one statement later each time, and checks
 * that the entry survives until a save succeeds. ExpectKeptWhenRefusedOrCutOff first has the save
 * refused for a missing right, then grants it and runs the cut-off presses on the same typed
 * entry. The number of runs cut off is returned to the caller.
 */
#include "LostServerSaves.h"
#include "AdminFixture.h"
#include "MsgBoxRecorder.h"
#include "core/base/UserActions.h"
#include "core/db/mdlDB.h"
#include <gtest/gtest.h>
#include <algorithm>

int PressWithServerLostAtEachStatement(MsgBoxRecorder& msgs, const LostServerSave& save, int limit)
{
    const db::ConnectionSettings settings = gConn.Settings();
    int lostRuns = 0;
    for (int lost = 1; lost <= limit; ++lost) {
        SCOPED_TRACE(lost);
        if (save.before)
            save.before();
        msgs.Clear();
        gConn.LoseServerAtStatement(lost);
        save.press();
        const bool reached = !gConn.ServerLossPending();
        gConn.LoseServerAtStatement(0);
        // EXPECT, as ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(gConn.Open(settings));
        UserActions::StartNext();
        // Lost only after the commit, or never: what was typed stands and the screen moved on.
        if (!reached || save.saved())
            break;
        ++lostRuns;
        // One text means the outage alone and no question; an empty list also counts as none and
        // then fails the comparison.
        const qsizetype questions = std::max<qsizetype>(msgs.texts.size() - 1, 0);
        EXPECT_EQ(msgs.texts, save.asked.first(std::min(questions, save.asked.size()))
                                  + QStringList{db::DatabaseUnreachableText()})
            << msgs.texts.join(QStringLiteral(" | ")).toStdString();
        save.expectKept();
    }
    if (!save.saved()) { // the first `limit` statements were tried: the rest are left
        if (save.before)
            save.before();
        msgs.Clear();
        save.press();
    }
    EXPECT_TRUE(save.saved()) << "pressed again, the kept entry saves: " << msgs.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(lostRuns, 0) << "the save reached the server";
    return lostRuns;
}

void ExpectKeptWhenRefusedOrCutOff(AdminFormTest& test, const RefusedScreen& screen)
{
    SCOPED_TRACE(screen.form);
    test.RevokeAll();
    // The screen is opened without the save's rights, which are granted only after the refusal has
    // been checked.
    test.Grant(screen.openRights);
    ASSERT_TRUE(test.Open(screen.form));
    screen.type();
    test.msgs.Clear();
    test.Click("cmdSave");
    if (screen.refusal.isEmpty())
        EXPECT_TRUE(test.msgs.OnlyARightRefused()) << test.msgs.texts.join(QStringLiteral(" | ")).toStdString();
    else
        EXPECT_EQ(test.msgs.texts, screen.refusal);
    screen.expectKept();

    test.Grant(screen.saveRights);
    // No questions are given, so each press cut off must show the outage text alone.
    PressWithServerLostAtEachStatement(
        test.msgs, {.press = [&] { test.Click("cmdSave"); }, .saved = screen.saved, .expectKept = screen.expectKept});
}
