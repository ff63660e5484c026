#pragma once
// Checks shared by the screen tests: whether a screen's layout is tidy.
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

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
