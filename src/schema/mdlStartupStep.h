#pragma once
// One step of the start-up pass or of a run-once batch, judged by the statements
// that failed while it ran.
#include <QString>
#include <functional>

namespace mdlStartupStep {

// The start-up log in the data folder.
inline const QString kLogFile = QStringLiteral("startup_log.txt");

// Runs one step; false when any statement in it failed, after writing the step's
// name, the count and the last error to the start-up log.
bool RunStep(const QString& name, const std::function<void()>& step);

// A condition every row meets, for a completion asked to go over a whole table.
inline const QString kEveryRow = QStringLiteral("1 = 1");

// UPDATE `table` SET `set` WHERE `condition`, run only when a row meets the condition, so a
// start that needs nothing writes nothing. False when a statement failed.
bool UpdateWhereNeeded(const QString& table, const QString& set, const QString& condition);

} // namespace mdlStartupStep
