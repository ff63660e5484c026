#pragma once
// What a person reads when the start cannot reach, open or make the database: the settings
// file, the server and what to do, in place of the driver's words.
#include "core/base/InstallSettings.h"
#include <QString>

namespace mdlStartFaults {

// The text for `serverError`, a failed open or creation of the database of `install`.
QString FaultText(const InstallSettings& install, const QString& serverError);

// CREATE DATABASE refused because the database is already there: another workstation's first
// start made it meanwhile.
bool MadeMeanwhile(const QString& serverError);

} // namespace mdlStartFaults
