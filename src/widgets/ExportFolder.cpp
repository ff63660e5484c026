/*
 * Reports where an export was written and, if the user agrees, opens the folder that holds it.
 */
#include "ExportFolder.h"
#include "core/base/MsgBox.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ExportFolder {

void TellAndOfferFolder(const QString& path)
{
    const QString question = QStringLiteral("Exported to:\r\n%1\r\n\r\nOpen file location?").arg(QDir::toNativeSeparators(path));
    // The file name is dropped first, so /data/out/list.csv opens /data/out.
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace ExportFolder
