/*
 * Asks for a file path through a replaceable handler when one is set, and through Qt's own file
 * dialog otherwise. The two handlers live for the whole program, so whoever sets one should put
 * back the handler that the setter returned.
 */
#include "FileDialogs.h"
#include "services/mdlAttachment.h"
#include <QFileDialog>
#include <utility>

namespace FileDialogs {

namespace {

// Returned by reference, so that the same object can be read by the dialog call and swapped by the
// setter.
SaveFileHandler& SaveHandler()
{
    static SaveFileHandler handler;
    return handler;
}

OpenFileHandler& OpenHandler()
{
    static OpenFileHandler handler;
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

QString BrowseForFile(QWidget* parent, const QString& filter, const QString& caption)
{
    if (const OpenFileHandler& handler = OpenHandler())
        return handler(filter);
    // The "Images|*.jpg;*.png" form is converted for Qt here, whereas a handler receives it
    // unconverted.
    return QFileDialog::getOpenFileName(parent, caption, {}, mdlAttachment::DialogFilter(filter));
}

OpenFileHandler SetOpenFileHandler(OpenFileHandler handler)
{
    return std::exchange(OpenHandler(), std::move(handler));
}

} // namespace FileDialogs
