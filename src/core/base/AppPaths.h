#pragma once
// Where the program keeps its files: never next to the program itself.
#include <QString>

namespace AppPaths {
QString DataDir();    // logs, embedded database, attachments (created on demand)
QString ConfigDir();  // key file of protected secrets (created on demand)
// The user's own setting (kExportFolderKey in the user's program settings) where one is
// given, else the user's documents folder, "VORN Exports" (created on demand).
inline constexpr const char* kExportFolderKey = "Exports/Folder";
QString ExportDir(); // report exports
QString LogFile(const QString& fileName); // full path in DataDir()
void AppendLog(const QString& fileName, const QString& line); // time-stamped line
}
