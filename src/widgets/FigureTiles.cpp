/*
 * Builds numbered cards of three stacked labels and places them in a grid from left to right, then
 * downwards. The value labels are handed back in tile order so that the caller can fill in figures
 * later, and FigureBoxes refits their font when that happens.
 */
#include "FigureTiles.h"
#include "FigureBoxes.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace FigureTiles {

namespace {

// Puts the number into the pattern: "lblCard%1Sub" with 3 gives lblCard3Sub.
QByteArray Named(const char* pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n).toLatin1();
}

} // namespace

QList<QLabel*> Build(QWidget* parent, QGridLayout* grid, const QList<Tile>& tiles, int perRow)
{
    using namespace NamedControls;
    const QColor captionGrey(102, 102, 102);
    QList<QLabel*> values;
    for (int i = 0; i < tiles.size(); ++i) {
        // Names count from 1 while the list and the grid count from 0.
        const int n = i + 1;
        const Tile& tile = tiles.at(i);
        auto* card = MakeNamed<QGroupBox>(parent, Named("fraCard%1", n).constData());
        HeaderBand::Fill(card, Qt::white);
        QLabel* title = MakeLabel(card, Named("lblCard%1Title", n).constData(), tile.title, 8, true);
        QLabel* value = MakeLabel(card, Named("lblCard%1Value", n).constData(), tile.initial, 14, true);
        // The label has no final width yet; the filter installed here fits it again once the
        // layout resizes it.
        FigureBoxes::FitFigureLabel(value, 14);
        QLabel* sub = MakeLabel(card, Named("lblCard%1Sub", n).constData(), tile.sub, 8);
        HeaderBand::Colour(title, captionGrey);
        HeaderBand::Colour(value, tile.valueColour);
        HeaderBand::Colour(sub, captionGrey);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(Twips::ToPx(120), Twips::ToPx(45), Twips::ToPx(120), Twips::ToPx(45));
        column->setSpacing(0);
        column->addWidget(title);
        column->addWidget(value);
        column->addWidget(sub);
        // With perRow 4 the tile at index 5 goes to row 1, column 1. perRow must be above zero.
        grid->addWidget(card, i / perRow, i % perRow);
        values.append(value);
    }
    return values;
}

} // namespace FigureTiles
