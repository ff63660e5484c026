/*
 * Sets up the process, loads the installation settings and runs the event loop behind the startup
 * form; CurrentInstall() is filled before frmStartup is built, so forms find the settings in
 * place.
 */
#include "core/base/InstallSettings.h"
#include "core/base/LocalTimeZone.h"
#include "core/base/MemoryTuning.h"
#include "core/base/Session.h"
#include "shell/forms/frmStartup.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainTextLabels.h"
#include "widgets/WebEngineStart.h"
#include <QApplication>
#include <QCommandLineParser>
#include "core/base/Versions.h"

int main(int argc, char* argv[])
{
    KeepFreedMemoryForReuse();
    KeepLocalTimeZoneLoaded();
    WebEngineStart::AllowRunningAsRoot();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    QApplication::setApplicationVersion(kAppVersion);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Installation settings file."),
                                    QStringLiteral("FILE"));
    parser.addOption(config);
    parser.process(app);
    QString iniPath = parser.value(config);
    // The command line wins over the VORN_CONFIG variable; with neither given, LoadInstallSettings
    // receives an empty path.
    if (iniPath.isEmpty())
        iniPath = qEnvironmentVariable("VORN_CONFIG");
    CurrentInstall() = LoadInstallSettings(iniPath);

    InstallGuiMessageBoxes();
    ShowLabelsAsPlainText();
    // Has no parent and stays alive while exec() runs.
    auto* startup = new frmStartup;
    startup->show();
    return app.exec();
}
