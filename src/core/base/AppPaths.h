#pragma once
// Where the program keeps its files: never next to the program itself.
#include <QString>

namespace AppPaths {
QString DataDir();    // logs, embedded database, attachments (created on demand)
QString ConfigDir();  // key file of protected secrets (created on demand)
QString ExportDir();  // report exports: the user's documents folder, "VORN Exports" (created on demand)
QString LogFile(const QString& fileName); // full path in DataDir()
void AppendLog(const QString& fileName, const QString& line); // time-stamped line
}
