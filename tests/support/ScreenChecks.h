#pragma once
// Checks shared by the screen tests: whether a screen's layout is tidy and reads as drawn.
#include "MsgBoxRecorder.h"
#include "widgets/TypedWork.h"
#include "widgets/Workspace.h"
#include <QColor>
#include <QTest>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

// The look checks each answer what they found wrong under `root`, one line per control
// ("name: what"), among the controls shown; empty when nothing is.
namespace ScreenChecks {

// Labels, frame titles, buttons, check boxes and option buttons whose one-line text
// needs more width than the control gives it; text boxes too narrow for what they hold,
// and date and number boxes narrower than their whole value.
QStringList CutTexts(QWidget* root);
// Buttons, frames, tabs and labels with a shortcut partner whose text holds an "&" that
// is taken for a shortcut marker though no letter or digit follows it (" & " drawn as " ").
QStringList SwallowedAmpersands(QWidget* root);
// The contrast ratio of two colours by the WCAG rule (relative luminance), 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// Every band title ("lblTitle", "lblFormCaption") whose text colour reaches a contrast of
// less than 4.5 to the background it is painted on, both from the palettes.
QStringList DimBandTitles(QWidget* root);

} // namespace ScreenChecks

// Every named control is shown, has room, lies inside the form, and no two inputs overlap.
inline void ExpectTidyLayout(QWidget* form)
{
    static const QRegularExpression named(QStringLiteral("^(txt|cmb|cmd|dtp|lvw|lbl|fra)[A-Z]"));
    static const QRegularExpression input(QStringLiteral("^(txt|cmb|cmd|dtp|lvw)[A-Z]"));
    QList<std::pair<QString, QRect>> inputs;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (!named.match(name).hasMatch() || !w->isVisibleTo(form))
            continue;
        const QRect area(w->mapTo(form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form->rect().contains(area)) << name.toStdString() << " lies outside the form";
        EXPECT_GE(w->width(), 10) << name.toStdString();
        EXPECT_GE(w->height(), 10) << name.toStdString();
        if (input.match(name).hasMatch())
            inputs.append({name, area});
    }
    for (int i = 0; i < inputs.size(); ++i)
        for (int j = i + 1; j < inputs.size(); ++j)
            EXPECT_FALSE(inputs[i].second.intersects(inputs[j].second))
                << inputs[i].first.toStdString() << " overlaps " << inputs[j].first.toStdString();
}

// A date typed into `filter`, a box of the workspace's `form`, is no unsaved work: the form
// closes without a question.
inline void ExpectFilterLeavesQuietly(QWidget* form, QWidget* filter, MsgBoxRecorder& msgs)
{
    ASSERT_NE(filter, nullptr);
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("01/01/2024"));
    EXPECT_FALSE(TypedWork::HasTypedWork(form));
    msgs.Clear();
    EXPECT_TRUE(CloseWorkspaceForm());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}
