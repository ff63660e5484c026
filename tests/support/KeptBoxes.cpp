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
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(w))
        return date->dateTime().toString(Qt::ISODate);
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
        return QString::number(button->isChecked());
    return std::nullopt;
}

} // namespace

QString TypedBoxes(const QWidget* form, const QStringList& grids)
{
    QStringList lines;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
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
    std::sort(lines.begin(), lines.end());
    return lines.join(QLatin1Char('\n'));
}

void ExpectKeptThroughLostServer(MsgBoxRecorder& msgs, const std::function<void()>& save,
                                 const std::function<QString()>& boxes, const std::function<bool()>& saved)
{
    const db::ConnectionSettings settings = gConn.Settings();
    const QString typed = boxes();
    for (int lost = 1; lost <= 100; ++lost) {
        SCOPED_TRACE(lost);
        msgs.Clear();
        gConn.LoseServerAtStatement(lost);
        save();
        const bool reached = !gConn.ServerLossPending();
        gConn.LoseServerAtStatement(0);
        ASSERT_TRUE(gConn.Open(settings));
        UserActions::StartNext();
        // Lost only after the commit, or never: the save stands and the screen moved on.
        if (!reached || saved())
            break;
        QStringList told; // the questions asked on the way are the screen's own
        for (const MsgBoxRequest& request : msgs.requests)
            if (request.buttons == MsgButtons::OK)
                told << request.text;
        EXPECT_EQ(told, QStringList{db::DatabaseUnreachableText()}) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(boxes(), typed);
    }
    EXPECT_TRUE(saved()) << "pressed again, the kept boxes save";
}

void ExpectScreensKeepTyping(AdminFormTest& test, const QList<KeptScreen>& screens)
{
    for (const KeptScreen& screen : screens) {
        SCOPED_TRACE(screen.form);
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
        const auto boxes = [&] { return TypedBoxes(test.form, screen.grids); };
        const auto stored = [&] { return AdminFormTest::Count(screen.savedCount); };
        const QString typed = boxes();

        test.RevokeAll();
        test.Grant(screen.rights);
        test.msgs.Clear();
        test.Click(screen.save);
        EXPECT_FALSE(test.msgs.texts.isEmpty()) << "the refusal is told";
        EXPECT_EQ(boxes(), typed) << test.msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(stored(), 0);

        test.Grant(screen.saveRights);
        ExpectKeptThroughLostServer(test.msgs, [&] { test.Click(screen.save); }, boxes, [&] { return stored() == 1; });
        delete test.form.data();
    }
}
