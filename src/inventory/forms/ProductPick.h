#pragma once
// The product pick of the per-product editors: the menu launchers pick a product before an
// editor opens, and "Change Product (F9)" switches an open editor to another one. A result
// above 0 is the chosen product; otherwise the text argument keeps what it held.
#include <QString>

class QLabel;

namespace ProductPick {

// `displayText` becomes the code, " - " and the name.
int PickProductForLauncher(QString* displayText);
// `caption` becomes "Product: ", the code, " - " and the name.
int PickProductCaption(QString* caption);

// "Change Product (F9)" of an open editor: the picked product's id and caption go into the
// editor's fields and `label`. False, changing nothing, when cancelled.
bool SwitchProduct(int* productId, QString* productName, QLabel* label);

// A menu launcher: picks a product, then shows the editor `formName` modally for it.
bool LaunchEditor(const QString& formName);

} // namespace ProductPick
