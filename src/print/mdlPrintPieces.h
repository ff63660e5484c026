#pragma once
// A tenant that has not filled its company settings still gets a tidy page: a piece of
// a template's text that shows an empty company value is left out, with its separator,
// so no "| |" or half sentence is printed.
#include <QString>
#include <functional>

namespace mdlPrintPieces {

// The placeholders that stand for the company's own details.
bool IsCompanyKey(const QString& key);

// In every text between two tags of `html`: the pieces parted by " | " that hold an
// empty placeholder go, and a text without separators goes whole when it holds an empty
// company placeholder. `isEmpty` tells whether a key fills as nothing.
QString DropEmptyPieces(const QString& html, const std::function<bool(const QString& key)>& isEmpty);

} // namespace mdlPrintPieces
