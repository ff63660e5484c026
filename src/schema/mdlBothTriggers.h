#pragma once
// A trigger made alike on both databases, for the completions of older workstations' rows.
#include <QString>

namespace mdlBothTriggers {

// On the server a plpgsql function of `serverBody` that the trigger's `serverEvent` runs for
// each row meeting `serverWhen` (empty: every row), on SQLite `sqliteDefinition` as it stands.
struct BothTriggers {
    QString name;
    QString function;
    QString serverBody;
    QString serverEvent;
    QString serverWhen;
    QString sqliteDefinition;
};

// The trigger is there (an unreadable catalogue says it is, so nothing is added).
bool TriggerExists(const QString& name);

void CreateTrigger(const BothTriggers& t);

} // namespace mdlBothTriggers
