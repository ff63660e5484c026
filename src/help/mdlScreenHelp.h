#pragma once
// The topics of single screens of sales, POS, purchasing and the ledger check, by menu key.
#include <QString>

namespace mdlScreenHelp {

// The topic for the key trimmed of blanks and upper-cased, or empty. `error` is filled when a
// topic cannot be read.
QString GetV563HelpText(const QString& key, QString* error = nullptr);

} // namespace mdlScreenHelp
