/*
 * Builds a row of tab buttons with equal stretch inside a group box and colours the current one.
 * Make returns the buttons in caption order and Highlight counts on that order; neither connects
 * clicks nor remembers the current tab.
 */
#include "TabButtons.h"
#include "widgets/NamedControls.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace TabButtons {

QGroupBox* Make(QWidget* parent, const char* frameName, const QStringList& captions, QList<QPushButton*>* buttons)
{
    auto* frame = NamedControls::MakeNamed<QGroupBox>(parent, frameName);
    auto* row = new QHBoxLayout(frame);
    buttons->clear();
    for (int i = 0; i < captions.size(); ++i) {
        const QByteArray name = "cmdTab" + QByteArray::number(i + 1);
        auto* button = NamedControls::MakeButton(frame, name.constData(), captions.at(i), true);
        row->addWidget(button, 1);
        buttons->append(button);
    }
    return frame;
}

void Highlight(const QList<QPushButton*>& buttons, int current, const QColor& colour)
{
    static const QString off = QStringLiteral("QPushButton { background-color: rgb(224, 224, 224); color: black; }");
    const QString on = QStringLiteral("QPushButton { background-color: %1; color: white; }").arg(colour.name());
    // Tabs count from 1 and the list from 0, so `current` 2 colours buttons.at(1); 0 or a number
    // past the end leaves them all grey.
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setStyleSheet(i + 1 == current ? on : off);
}

} // namespace TabButtons
