#pragma once
// The product pick of the per-product editors: the menu launchers pick a product before an
// editor opens, and "Change Product (F9)" switches an open editor to another one. A result
// above 0 is the chosen product; otherwise the text argument keeps what it held.
#include <QString>

namespace ProductPick {

// `displayText` becomes the code, " - " and the name.
int PickProductForLauncher(QString* displayText);
// `caption` becomes "Product: ", the code, " - " and the name.
int PickProductCaption(QString* caption);

} // namespace ProductPick
