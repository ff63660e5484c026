/*
 * Builds a framed band with a title and a line under it, and colours widgets through their
 * palettes. Make fills the band first and then gives each label its own text colour, which wins
 * over the one the band hands down. Fill and Colour change a copy of the widget's palette and set
 * it back, so its other colours stay.
 */
#include "HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QFrame>
#include <QVBoxLayout>
#include <cmath>

namespace HeaderBand {

QFrame* Make(QWidget* parent, const QString& title, const QString& sub, const Look& look)
{
    auto* band = NamedControls::MakeNamed<QFrame>(parent, "fraHeader");
    Fill(band, look.background);
    QLabel* lblTitle = NamedControls::MakeLabel(band, "lblTitle", title, 14, true);
    QLabel* lblSub = NamedControls::MakeLabel(band, "lblSub", sub);
    Colour(lblTitle, look.titleColour);
    Colour(lblSub, look.subColour);
    auto* layout = new QVBoxLayout(band);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSub);
    return band;
}

void Fill(QWidget* widget, const QColor& colour)
{
    // A child widget does not paint its Window colour by itself; without this the fill would not
    // show.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, ReadableTextOn(colour));
    widget->setPalette(palette);
}

QColor ReadableTextOn(const QColor& fill)
{
    // Relative luminance by the WCAG rule; white text from where it reads better than black.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * channel(fill.redF()) + 0.7152 * channel(fill.greenF()) + 0.0722 * channel(fill.blueF());
    // Compares the two contrast ratios. Pure blue has luminance 0.0722: white gives 1.05 / 0.1222
    // = 8.6 and black 0.1222 / 0.05 = 2.4, so white. Pure red at 0.2126 gives 4.0 against 5.3, so
    // black.
    return (1.05 / (luminance + 0.05)) > ((luminance + 0.05) / 0.05) ? QColor(Qt::white) : QColor(Qt::black);
}

void Colour(QWidget* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace HeaderBand
