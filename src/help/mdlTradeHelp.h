#pragma once
// The inventory, stock, sales, purchasing, POS, printing, role, pricing and policy topics.
#include <QString>

namespace mdlTradeHelp {

// The topic for the key upper-cased (not trimmed); otherwise the screen topic
// for the key as passed; otherwise empty. `error` is filled when a topic cannot be read.
QString GetV524HelpText(const QString& key, QString* error = nullptr);

} // namespace mdlTradeHelp
