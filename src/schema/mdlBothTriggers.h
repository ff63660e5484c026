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

// Runs `body` after `event` (as "UPDATE OF Status ON tbl_X") for each row meeting `when`.
void CreateAfterTrigger(const QString& name, const QString& function, const QString& event, const QString& when,
                        const QString& body);

// Refuses a row of `event` (as "INSERT ON tbl_X") meeting `when` (plain) and `refused` (it
// may read tables) with `text`, the error an older desk is shown.
void CreateRefusingTrigger(const QString& name, const QString& function, const QString& event, const QString& when,
                           const QString& refused, const QString& text);

// A ledger row a writer posts meeting `own` runs `replace` (its statements removing the
// database's rows of the same fact) as it is written.
void CreateReplacingTrigger(const QString& name, const QString& function, const QString& own, const QString& replace);

} // namespace mdlBothTriggers
