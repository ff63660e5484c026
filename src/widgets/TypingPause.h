#pragma once
// A search box that queries once typing pauses rather than on every key: over a slow link a
// query a key makes the box lag behind the typing.
#include <QString>
#include <functional>

class QLineEdit;

namespace TypingPause {

// How long typing must rest before the search runs.
inline constexpr int kPauseMs = 250;

// From now on `search` runs with `box`'s text kPauseMs after the last key typed into it (each
// key starts the pause anew), at once when Enter is pressed with a search still waiting, and at
// once when the program sets the text (a cleared or filled box has no typing to wait for).
void SearchWhenPaused(QLineEdit* box, std::function<void(const QString& text)> search);

} // namespace TypingPause
