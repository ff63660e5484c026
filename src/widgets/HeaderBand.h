#pragma once
// The coloured band across the top of a screen: "fraHeader" with the title "lblTitle"
// and the line under it "lblSub", and plain colour fills for other frames.
#include <QColor>
#include <QString>

class QFrame;
class QWidget;

namespace HeaderBand {

struct Look {
    QColor background;
    QColor titleColour = Qt::white;
    QColor subColour;
};

QFrame* Make(QWidget* parent, const QString& title, const QString& sub, const Look& look);
// The widget's own background, filled, its text black or white, whichever reads better.
void Fill(QWidget* widget, const QColor& colour);
QColor ReadableTextOn(const QColor& fill);
// A label's text colour.
void Colour(QWidget* label, const QColor& colour);

} // namespace HeaderBand
