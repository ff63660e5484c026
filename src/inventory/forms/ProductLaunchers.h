#pragma once
// The menu's launchers of the per-product editors: a product is picked first and handed to
// the editor (mProductID, mProductName) before it is shown modally; cancelling the pick
// opens nothing. The product margin and loyalty managers open in the workspace without a
// pick. Each is an operation of the form registry, reached through the dispatch table.
#include <QString>

namespace ProductLaunchers {

// Picks a product and shows the editor `formName` for it. False when the editor is not
// registered (nothing is picked then).
bool LaunchEditor(const QString& formName);

} // namespace ProductLaunchers
