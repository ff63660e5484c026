#include "InputHelpers.h"
#include "TypingPause.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <utility>

namespace TypingPause {

namespace {

class PausedSearch : public QObject {
public:
    PausedSearch(QLineEdit* box, std::function<void(const QString&)> search)
        : QObject(box), m_box(box), m_search(std::move(search))
    {
        m_pause.setSingleShot(true);
        m_pause.setInterval(kPauseMs);
        connect(&m_pause, &QTimer::timeout, this, &PausedSearch::RunNow);
        // A key typed signals textEdited just before textChanged; a text the program sets signals textChanged alone.
        connect(box, &QLineEdit::textEdited, this, [this] { m_typed = true; });
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (std::exchange(m_typed, false))
                Wait();
            else
                RunNow();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Seen before the form's own keys, so a form that takes Enter (to choose a row) finds the list searched.
        if (watched == m_box && event->type() == QEvent::KeyPress && InputHelpers::IsEnter(static_cast<QKeyEvent*>(event)))
            RunNow();
        return false;
    }

private:
    void Wait()
    {
        m_pause.start();
        // Installed anew in front of the filters installed since.
        qApp->installEventFilter(this);
    }

    void RunNow()
    {
        m_pause.stop();
        qApp->removeEventFilter(this);
        m_search(m_box->text());
    }

    QLineEdit* m_box;
    std::function<void(const QString&)> m_search;
    QTimer m_pause;
    bool m_typed = false;
};

} // namespace

void SearchWhenPaused(QLineEdit* box, std::function<void(const QString& text)> search)
{
    new PausedSearch(box, std::move(search));
}

} // namespace TypingPause
