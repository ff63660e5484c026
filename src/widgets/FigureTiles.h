#pragma once
// Rows of figure tiles: frames fraCard1, fraCard2, ... each with its title
// (lblCard<n>Title), its value (lblCard<n>Value) and a line under it (lblCard<n>Sub).
#include <QColor>
#include <QList>
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace FigureTiles {

struct Tile {
    QString title;
    QString sub;
    QString initial; // shown until the figures load
    QColor valueColour;
};

// Adds the tiles to `grid`, `perRow` to a row, and returns their value labels in order.
QList<QLabel*> Build(QWidget* parent, QGridLayout* grid, const QList<Tile>& tiles, int perRow);

} // namespace FigureTiles
