#include "PlainTextLabels.h"
#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

// Every widget is polished once before it is first shown, message boxes' labels included.
class PlainTextOnPolish : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void ShowLabelsAsPlainText()
{
    static PlainTextOnPolish* const filter = new PlainTextOnPolish(qApp);
    qApp->installEventFilter(filter);
}
