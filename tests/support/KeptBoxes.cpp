/*
 * Checks that a screen keeps what was typed when its save is refused or the server goes away, and
 * that the same entry can be saved afterwards. TypedBoxes turns a form into sorted text, and
 * ExpectUnchanged holds such a text to compare with later. ExpectScreensKeepTyping drives each
 * screen through the refusal and then hands its save button to PressWithServerLostAtEachStatement,
 * which cuts the connection at statement 1, 2 and so on until a save comes through. The steps
 * share the global connection gConn and the message recorder, which is cleared before each press
 * so that its texts belong to that press.
 */
#include "KeptBoxes.h"
#include "AdminFixture.h"
#include "MsgBoxRecorder.h"
#include "core/base/UserActions.h"
#include "core/db/mdlDB.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>

namespace {

// What one box holds as the user sees it; empty for a widget that is no box.
std::optional<QString> Held(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    // Also catches QDateEdit and QTimeEdit, which derive from QDateTimeEdit.
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(w))
        return date->dateTime().toString(Qt::ISODate);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    // A plain push button holds no choice and is passed over; check boxes, radio buttons and
    // toggles give "1" or "0".
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
        return QString::number(button->isChecked());
    return std::nullopt;
}

// What the save refused for want of a right told: the screen's own refusal, or else, after the
// questions, one box naming a right taken away.
void ExpectRefused(const QStringList& told, const KeptScreen& screen)
{
    // A screen with its own refusal must tell exactly that. Otherwise the texts must be the
    // questions asked plus one closing box.
    if (!screen.refusal.isEmpty()) {
        EXPECT_EQ(told, screen.refusal);
        return;
    }
    // Fatal, because first() and last() below need a list of this length.
    ASSERT_EQ(told.size(), screen.asked.size() + 1) << told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(told.first(screen.asked.size()), screen.asked);
    // The right is looked for with its parentheses, so "EDIT" is not found in a text that names
    // "(EDITALL)".
    EXPECT_TRUE(std::ranges::any_of(screen.saveRights,
                                    [&](const QString& right) { return told.last().contains(u'(' + right + u')'); }))
        << told.last().toStdString();
}

} // namespace

QString TypedBoxes(const QWidget* form, const QStringList& grids)
{
    QStringList lines;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Qt gives its own inner widgets names starting with "qt_"; they and unnamed widgets would
        // not identify a box of the screen.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // An empty box still yields a line, such as "txtName = ", because an empty string differs
        // from no value here. Clearing a box therefore changes the text.
        if (const std::optional<QString> held = Held(w))
            lines << name + QStringLiteral(" = ") + *held;
        else if (const auto* grid = qobject_cast<const QTreeWidget*>(w); grid && grids.contains(name))
            for (int row = 0; row < grid->topLevelItemCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < grid->columnCount(); ++column)
                    cells << grid->topLevelItem(row)->text(column);
                lines << name + QStringLiteral(" | ") + cells.join(QStringLiteral(" | "));
            }
    }
    // Sorting makes the text independent of the order in which the child widgets are found.
    std::sort(lines.begin(), lines.end());
    return lines.join(QLatin1Char('\n'));
}

std::function<void()> ExpectUnchanged(const std::function<QString()>& boxes)
{
    // The capture calls boxes() once, when the check is made, so make the check after typing and
    // before the press; each later call compares against that first text.
    return [boxes, shown = boxes()] { EXPECT_EQ(boxes(), shown); };
}

void PressWithServerLostAtEachStatement(MsgBoxRecorder& msgs, const LostServerSave& save, int limit)
{
    // Copied before the first loss, to reopen the same connection after each run.
    const db::ConnectionSettings settings = gConn.Settings();
    int lostRuns = 0;
    for (int lost = 1; lost <= limit; ++lost) {
        SCOPED_TRACE(lost);
        if (save.before)
            save.before();
        msgs.Clear();
        gConn.LoseServerAtStatement(lost);
        save.press();
        // Has to be read before the next line clears the pending loss: it tells whether the save
        // got as far as statement number `lost`.
        const bool reached = !gConn.ServerLossPending();
        gConn.LoseServerAtStatement(0);
        ASSERT_TRUE(gConn.Open(settings));
        UserActions::StartNext();
        // Lost only after the commit, or never: what was typed stands and the screen moved on.
        if (!reached || save.saved())
            break;
        ++lostRuns;
        // The last text should be the outage and those before it questions. With two questions
        // asked and two texts recorded, one question plus the outage is expected. The min keeps
        // first() within the list when more texts came than planned, so the comparison fails
        // instead of the call.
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
    // A save that sends no statement would pass the loop without testing anything; this catches
    // it.
    EXPECT_GT(lostRuns, 0) << "the save reached the server";
}

void ExpectScreensKeepTyping(AdminFormTest& test, const QList<KeptScreen>& screens)
{
    for (const KeptScreen& screen : screens) {
        SCOPED_TRACE(screen.form);
        // The save's rights are granted for opening and typing too, and withdrawn only before the
        // first press.
        test.Grant(screen.rights + screen.saveRights);
        ASSERT_TRUE(test.Open(screen.form));
        if (screen.prepare)
            screen.prepare(test);
        for (const auto& [name, text] : screen.typed) {
            if (test.form->findChild<QComboBox*>(QString::fromLatin1(name)))
                test.Choose(name, text);
            else
                test.Type(name, text);
        }
        // A parameter is bound only when the query has a place for it.
        const bool ofTheTenant = QByteArrayView(screen.savedCount).contains('?');
        const auto stored = [&] {
            return AdminFormTest::Count(screen.savedCount, ofTheTenant ? QVariantList{test.tenant} : QVariantList{});
        };
        // Taken after typing and before any press, so the refused save and all the cut-off saves
        // are held to the same text.
        const std::function<void()> unchanged = ExpectUnchanged([&] { return TypedBoxes(test.form, screen.grids); });
        const auto expectKept = [&] {
            unchanged();
            if (screen.expectKept)
                screen.expectKept();
        };

        // Leaves just the rights to open the screen, so the save is pressed on a form opened while
        // they were still complete.
        test.RevokeAll();
        test.Grant(screen.rights);
        test.msgs.Clear();
        test.Click(screen.save);
        ExpectRefused(test.msgs.texts, screen);
        expectKept();
        EXPECT_EQ(stored(), 0);

        test.Grant(screen.saveRights);
        PressWithServerLostAtEachStatement(test.msgs, {.press = [&] { test.Click(screen.save); },
                                                       .saved = [&] { return stored() == 1; },
                                                       .expectKept = expectKept,
                                                       .asked = screen.asked},
                                           100);
        // Closes this screen before the next one is opened; the lambdas above refer to the form
        // and aren't used after this.
        delete test.form.data();
    }
}
