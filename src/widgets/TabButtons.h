#pragma once
// A row of buttons that act as tabs (cmdTab1, cmdTab2, ...): the current one in its own
// colour, the others light grey.
#include <QColor>
#include <QList>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QWidget;

namespace TabButtons {

// The frame `frameName` with one button per caption, named `cmdTab1` onwards.
QGroupBox* Make(QWidget* parent, const char* frameName, const QStringList& captions, QList<QPushButton*>* buttons);
// Tab `current` (from 1) in `colour` with white text, the others RGB(224, 224, 224).
void Highlight(const QList<QPushButton*>& buttons, int current, const QColor& colour);

} // namespace TabButtons
