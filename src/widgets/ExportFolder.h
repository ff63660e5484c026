#pragma once
// After an export: "Exported to:" and the file's path, and on request its folder shown
// through the desktop (never a shell command).
#include <QString>

namespace ExportFolder {

// "Exported to:", the path, then "Open file location?"; Yes opens the file's folder.
void TellAndOfferFolder(const QString& path);

} // namespace ExportFolder
