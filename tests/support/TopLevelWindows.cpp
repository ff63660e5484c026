#include "TopLevelWindows.h"
#include <QApplication>
#include <QPointer>
#include <QWidget>

void DeleteTopLevelWindows(const QStringList& objectNames)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (objectNames.contains(w->objectName()))
            windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
}
