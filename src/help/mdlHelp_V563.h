#pragma once
// The topics of the later sales, POS, purchasing and ledger-check screens.
#include <QString>

namespace mdlHelp_V563 {

// The topic for the key trimmed of blanks and upper-cased, or empty. `error` is filled when a
// topic cannot be read.
QString GetV563HelpText(const QString& key, QString* error = nullptr);

} // namespace mdlHelp_V563
