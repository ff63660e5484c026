#include "FileDialogs.h"
#include <QFileDialog>
#include <utility>

namespace FileDialogs {

namespace {

SaveFileHandler& SaveHandler()
{
    static SaveFileHandler handler;
    return handler;
}

} // namespace

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter)
{
    if (const SaveFileHandler& handler = SaveHandler())
        return handler(caption, proposedPath);
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter);
}

SaveFileHandler SetSaveFileHandler(SaveFileHandler handler)
{
    return std::exchange(SaveHandler(), std::move(handler));
}

} // namespace FileDialogs
