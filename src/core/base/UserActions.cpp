#include "UserActions.h"
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <atomic>
#include <utility>

namespace UserActions {

namespace {

std::atomic<quint64> gAction{1};
bool gBoxShown = false; // the click that closes a box belongs to the action that showed it

class Watcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!gBoxShown && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
            StartNext();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

quint64 Current()
{
    return gAction.load();
}

void StartNext()
{
    ++gAction;
}

void Watch()
{
    static Watcher* watcher = nullptr;
    // Only the application's own thread may watch its events.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!watcher && app && QThread::currentThread() == app->thread()) {
        watcher = new Watcher;
        QCoreApplication::instance()->installEventFilter(watcher);
    }
}

BoxShown::BoxShown() : m_outer(!std::exchange(gBoxShown, true)) {}

BoxShown::~BoxShown()
{
    if (m_outer)
        gBoxShown = false;
}

} // namespace UserActions
