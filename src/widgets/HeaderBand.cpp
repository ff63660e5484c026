#include "HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QFrame>
#include <QVBoxLayout>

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
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void Colour(QWidget* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace HeaderBand
