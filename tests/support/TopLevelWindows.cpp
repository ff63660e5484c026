#include "TopLevelWindows.h"
#include <QApplication>
#include <QDeadlineTimer>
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

namespace {

// The modal dialog of that name first: a window of the same name an earlier step left open
// must not take the dialog's place.
QWidget* ShownWindow(const QString& objectName)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == objectName)
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

void WhenShown(const QString& objectName, std::function<void(QWidget*)> act)
{
    // Polled rather than looked for once: the code under test may run the event loop (a slow
    // statement on a busy server) before its window shows.
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(10000);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, objectName, act] {
        QWidget* w = ShownWindow(objectName);
        if (!w && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (w)
            act(w);
        else
            ADD_FAILURE() << objectName.toStdString() << " did not show";
    });
    poll->start(0);
}
