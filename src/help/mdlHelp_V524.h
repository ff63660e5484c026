#pragma once
// The inventory, stock, sales, purchasing, POS, printing, role, pricing and policy topics.
#include <QString>

namespace mdlHelp_V524 {

// The topic for the key upper-cased (not trimmed); otherwise the later-feature topic
// for the key as passed; otherwise empty. `error` is filled when a topic cannot be read.
QString GetV524HelpText(const QString& key, QString* error = nullptr);

} // namespace mdlHelp_V524
