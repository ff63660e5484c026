#pragma once
// What the update needs of the running process: its program file, starting a program
// on its own and ending this one. Tests put their own in place of all three.
#include <QString>
#include <QStringList>
#include <functional>

namespace mdlUpdateHost {

struct Hooks {
    std::function<QString()> programPath; // full path of the running program's file
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> startProgram;
    std::function<void()> endProgram;
};

// Replaces the hooks given (an empty one keeps the current); returns the ones in force before.
Hooks SetHooks(const Hooks& hooks);

QString ProgramPath();
bool StartProgram(const QString& program, const QStringList& arguments, const QString& folder);
void EndProgram();

// A value of the per-user record "Updates" (nothing reads it back); failures are ignored.
void RecordUpdateValue(const QString& name, const QString& value);

} // namespace mdlUpdateHost
