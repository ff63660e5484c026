#include "InstallSettings.h"
#include "AppPaths.h"
#include "SecretBox.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

InstallSettings Embedded()
{
    InstallSettings s;
    s.connection.backend = db::Backend::SQLite;
    s.connection.path = QDir(AppPaths::DataDir()).filePath(s.connection.database + QStringLiteral(".db"));
    return s;
}

// Reads the protected `Password` of the current group into `value` (left as it is when
// the key is missing or empty) and replaces a plain value in the file by its protected form.
void ReadPassword(QSettings& ini, const QString& what, const QString& iniPath, QString* value, QString* error)
{
    const QString key = QStringLiteral("Password");
    const QString stored = ini.value(key).toString();
    if (stored.isEmpty())
        return;
    QString plain;
    if (!SecretBox::Unprotect(stored, &plain)) {
        if (error->isEmpty())
            *error = QStringLiteral("The %1 in %2 cannot be read on this account; "
                                    "write it again in plain text and it will be protected.")
                         .arg(what, iniPath);
        return;
    }
    *value = plain;
    if (!SecretBox::IsProtected(stored)) {
        const QString protectedValue = SecretBox::ProtectForAccount(plain);
        if (!protectedValue.isEmpty())
            ini.setValue(key, protectedValue);
    }
}

} // namespace

InstallSettings LoadInstallSettings(const QString& iniPath)
{
    if (iniPath.isEmpty())
        return Embedded();
    InstallSettings s = Embedded();
    s.path = iniPath;
    if (!QFileInfo::exists(iniPath)) {
        s.error = QStringLiteral("The settings file %1 does not exist.").arg(QDir::toNativeSeparators(iniPath));
        return s;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        s.error = QStringLiteral("The settings file %1 could not be read.").arg(QDir::toNativeSeparators(iniPath));
        return s;
    }
    ini.beginGroup(QStringLiteral("Database"));
    const QString driver = ini.value(QStringLiteral("Driver"), QStringLiteral("sqlite")).toString().trimmed().toLower();
    db::ConnectionSettings& c = s.connection;
    c.database = ini.value(QStringLiteral("Name"), c.database).toString().trimmed();
    if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
        c.backend = db::Backend::PostgreSQL;
        c.server = ini.value(QStringLiteral("Server")).toString().trimmed();
        bool portOk = true;
        c.port = ini.value(QStringLiteral("Port"), 5432).toInt(&portOk);
        c.login = ini.value(QStringLiteral("Login")).toString();
        if (!portOk || c.port <= 0 || c.port > 65535)
            s.error = QStringLiteral("The database port in %1 is not a valid number.").arg(iniPath);
    } else if (driver == QLatin1String("sqlite")) {
        const QString path = ini.value(QStringLiteral("Path")).toString().trimmed();
        c.path = path.isEmpty() ? QDir(AppPaths::DataDir()).filePath(c.database + QStringLiteral(".db")) : path;
    } else {
        s.error = QStringLiteral("The database driver \"%1\" in %2 is not known; use sqlite or postgres.")
                      .arg(driver, iniPath);
    }
    ReadPassword(ini, QStringLiteral("database password"), iniPath, &c.password, &s.error);
    ini.endGroup();

    ini.beginGroup(QStringLiteral("Administrator"));
    AdministratorSettings& admin = s.administrator;
    const QString user = ini.value(QStringLiteral("User")).toString().trimmed();
    if (!user.isEmpty())
        admin.user = user;
    ReadPassword(ini, QStringLiteral("administrator password"), iniPath, &admin.password, &s.error);
    ini.endGroup();
    return s;
}

InstallSettings& CurrentInstall()
{
    static InstallSettings s = LoadInstallSettings({});
    return s;
}
