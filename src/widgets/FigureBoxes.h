#pragma once
#include <QList>
// The total boxes' one rule: a read-only right-aligned box (a figure) widens to read its whole figure (never below
// the width it was designed with), as the report lists' columns do (TextRows::FitShownRows).
class QLabel;
class QLineEdit;
class QWidget;

namespace FigureBoxes {

// Widens `box` to its text now.
void FitToText(QLineEdit* box);
// Every read-only right-aligned box of `form` fits its text whenever the text changes.
void FitAsShown(QWidget* form);
// Empties the figures a report shows beside its rows (every total box of `form`, and `labels`), as the
// rows are emptied before a read: a read that fails then shows nothing of the one before.
void ClearFigures(QWidget* form, const QList<QLabel*>& labels = {});
// A tile's figure label: drawn at `pointSize` while its figure fits the room the tile gives it,
// else at the largest size (down to a floor) at which it does, whenever its text or room changes.
void FitFigureLabel(QLabel* label, int pointSize);

} // namespace FigureBoxes
