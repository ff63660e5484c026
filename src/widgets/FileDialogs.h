#pragma once
// Every file chooser goes through these, so tests can answer them.
#include <QString>
#include <functional>

class QWidget;

namespace FileDialogs {

// The path the user chose to save to; empty when cancelled.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                        const QString& filter);

// Tests: answers each save dialog in its place (an empty answer cancels). Returns the
// handler it replaced; an empty handler shows the real dialog again.
using SaveFileHandler = std::function<QString(const QString& caption, const QString& proposedPath)>;
SaveFileHandler SetSaveFileHandler(SaveFileHandler handler);

// An existing file the user chose to open (dialog titled `caption`); empty when cancelled.
// `filter` is in the "Images|*.jpg;*.png" form.
QString BrowseForFile(QWidget* parent, const QString& filter, const QString& caption = QStringLiteral("Select File"));
// Tests: answers each open dialog in its place, as above.
using OpenFileHandler = std::function<QString(const QString& filter)>;
OpenFileHandler SetOpenFileHandler(OpenFileHandler handler);

} // namespace FileDialogs
