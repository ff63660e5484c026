#pragma once
// A read a screen cannot show before it ends (a report ordered by its own sums) runs on a
// worker thread while the windows paint, under a note of what is being read once it lasts.
// Clicks and keys wait meanwhile, and the connection is the worker's: a statement of the
// screen's thread (a list painting rows it has not read) waits for the read to end.
#include <QString>
#include <functional>

class QWidget;

namespace ReadingNote {

// Runs `read` to its end and returns after it; the note, shown over `parent` once the read
// has taken a moment, goes with it.
void Run(QWidget* parent, const QString& note, const std::function<void()>& read);

} // namespace ReadingNote
