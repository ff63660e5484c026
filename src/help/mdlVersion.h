#pragma once
#include <QString>

namespace mdlVersion {
// "App 5.24.69   -   Seed 5.24.0", with "-" when no seed version can be read.
QString GetVersionCaption();
// The same of a seed version already read.
QString VersionCaption(const QString& seed);
}
