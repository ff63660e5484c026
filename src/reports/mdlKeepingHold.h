#pragma once
// What a reader that keeps sums (of the ledger's months and parties, of the ticket lines' months)
// holds while it sums.
#include <QString>
#include <QStringList>

namespace mdlKeepingHold {

// Nothing is written to `sources` while the sums are made, and one reader makes them at a time;
// a writer holding a source long leaves them to a later read. The sources first: a writer's
// trigger reaches `keptTable` while it holds them. Inside the reader's transaction.
bool HoldWhileKeeping(const QStringList& sources, const QString& keptTable);

} // namespace mdlKeepingHold
