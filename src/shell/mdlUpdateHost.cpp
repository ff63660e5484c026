/*
 * Routes the update's calls to the process through one shared set of replaceable functions, which
 * starts out with Qt's own. ProgramPath, StartProgram and EndProgram look their function up at
 * each call, so a replacement made by SetHooks counts from the next call on.
 */
#include "mdlUpdateHost.h"
#include <QCoreApplication>
#include <QProcess>
#include <QSettings>

namespace mdlUpdateHost {

namespace {

Hooks& Current()
{
    static Hooks hooks{
        [] { return QCoreApplication::applicationFilePath(); },
        [](const QString& program, const QStringList& arguments, const QString& folder) {
            return QProcess::startDetached(program, arguments, folder);
        },
        [] { QCoreApplication::exit(0); }, // every event loop ends, the open dialog's too
    };
    return hooks;
}

} // namespace

Hooks SetHooks(const Hooks& hooks)
{
    const Hooks previous = Current();
    // An empty std::function throws when called, so empty members are skipped; passing the
    // returned set back restores all three.
    if (hooks.programPath)
        Current().programPath = hooks.programPath;
    if (hooks.startProgram)
        Current().startProgram = hooks.startProgram;
    if (hooks.endProgram)
        Current().endProgram = hooks.endProgram;
    return previous;
}

QString ProgramPath()
{
    return Current().programPath();
}

bool StartProgram(const QString& program, const QStringList& arguments, const QString& folder)
{
    return Current().startProgram(program, arguments, folder);
}

void EndProgram()
{
    Current().endProgram();
}

void RecordUpdateValue(const QString& name, const QString& value)
{
    QSettings settings(QSettings::UserScope, QStringLiteral("VORN"), QStringLiteral("VORN"));
    settings.beginGroup(QStringLiteral("Updates"));
    settings.setValue(name, value);
}

} // namespace mdlUpdateHost
