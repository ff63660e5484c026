#pragma once
// Triggers refusing what a desk of an older release writes where the database cannot complete
// it, in words naming the release the database asks of its desks (mdlDatabaseRelease): made
// again when that release has moved, so no refusal sends a desk to a release that cannot open
// the database.
#include <QString>

namespace mdlReleaseRefusals {

struct Refusal {
    QString name;     // the trigger
    QString function; // its server function
    QString table;
    QString event;    // "INSERT", "UPDATE OF Amount"
    QString when;     // a plain condition on NEW
    QString refused;  // the condition that refuses (it may read tables)
};

// "<what>: <do> from a desk of VORN <release> or later", the release the database asks for.
QString Words(const QString& what, const QString& toDo);

// Makes the trigger refusing with `text` where it is missing or holds other words.
void EnsureRefusal(const Refusal& refusal, const QString& text);

} // namespace mdlReleaseRefusals
