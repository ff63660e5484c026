#pragma once
// Puts a verified download in place of the running program. The old file is kept
// under "<name>_old_<installed version>" beside it; the program's path stays the same.
#include <QString>

namespace mdlUpdateInstall {

QString OldProgramPath(const QString& programPath, const QString& installedVersion);

// Keeps the running file under its old name (a hard link), renames the download over
// the program in one step and starts it. A start that fails puts the old file back.
// True when the new program runs (the caller then ends this one); otherwise false
// with the reason in `error`, and the running program's file is as it was.
bool ApplyUpdate(const QString& downloadedPath, const QString& installedVersion, QString* error);

} // namespace mdlUpdateInstall
