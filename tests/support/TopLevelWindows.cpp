#include "TopLevelWindows.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

void DeleteTopLevelWindows(const QStringList& objectNames)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (objectNames.contains(w->objectName()))
            windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
}

void WhenShown(const QString& objectName, std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [objectName, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible())
                return act(w);
        ADD_FAILURE() << objectName.toStdString() << " did not show";
    });
}
