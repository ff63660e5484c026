/*
 * Starts from the embedded SQLite settings and lays the INI file's values over them, so a missing
 * key keeps its default. Problems are put in the `error` field of the returned settings, which are
 * filled in as far as they could be; a caller has to look at that field before connecting. The
 * process-wide settings are handed out by reference, so a change made through it reaches later
 * callers.
 */
#include "InstallSettings.h"
#include "AppPaths.h"
#include "SecretBox.h"
#include "SettingsFile.h"
#include <QDir>
#include <QFileInfo>

namespace {

const QString kDatabase = QStringLiteral("Database");
const QString kAdministrator = QStringLiteral("Administrator");

InstallSettings Embedded()
{
    InstallSettings s;
    s.connection.backend = db::Backend::SQLite;
    s.connection.path = QDir(AppPaths::DataDir()).filePath(s.connection.database + QStringLiteral(".db"));
    return s;
}

// The value written for `key`, or `fallback` when none is written.
QString ValueOr(const SettingsFile& ini, const QString& section, const QString& key, const QString& fallback)
{
    // An empty value counts as missing: `Port=` with nothing after it still gives 5432.
    const std::optional<QString> value = ini.Value(section, key);
    return value && !value->isEmpty() ? *value : fallback;
}

// Reads the protected `Password` of `section` into `value` (left as it is when the key is
// missing or empty) and replaces a plain value in the file by its protected form.
void ReadPassword(SettingsFile& ini, const QString& section, const QString& what, const QString& iniPath,
                  QString* value, QString* error)
{
    const QString key = QStringLiteral("Password");
    const QString stored = ini.Value(section, key).value_or(QString());
    if (stored.isEmpty())
        return;
    QString plain;
    // A plain value has to pass this step too; the IsProtected check below decides whether the
    // file needs rewriting.
    if (!SecretBox::Unprotect(stored, &plain)) {
        // The first problem is kept: after a bad port, an unreadable password does not replace the
        // port's message.
        if (error->isEmpty())
            *error = QStringLiteral("The %1 in %2 cannot be read on this account; "
                                    "write it again in plain text and it will be protected.")
                         .arg(what, iniPath);
        return;
    }
    *value = plain;
    if (!SecretBox::IsProtected(stored)) {
        // An empty result leaves the file as it is, so the password is not overwritten with
        // nothing.
        const QString protectedValue = SecretBox::ProtectForAccount(plain);
        if (!protectedValue.isEmpty())
            ini.Replace(section, key, protectedValue);
    }
}

} // namespace

InstallSettings LoadInstallSettings(const QString& iniPath)
{
    if (iniPath.isEmpty())
        return Embedded();
    InstallSettings s = Embedded();
    // Set before the checks, so settings returned with an error still name their file.
    s.path = iniPath;
    if (!QFileInfo::exists(iniPath)) {
        s.error = QStringLiteral("The settings file %1 does not exist.").arg(QDir::toNativeSeparators(iniPath));
        return s;
    }
    SettingsFile ini;
    if (!ini.Load(iniPath, &s.error))
        return s;
    const QString driver = ValueOr(ini, kDatabase, QStringLiteral("Driver"), QStringLiteral("sqlite")).toLower();
    db::ConnectionSettings& c = s.connection;
    // Read before the driver branches because the default SQLite path is built from it: the name
    // "shop" without a Path gives shop.db in the data folder.
    c.database = ValueOr(ini, kDatabase, QStringLiteral("Name"), c.database);
    if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
        c.backend = db::Backend::PostgreSQL;
        c.server = ValueOr(ini, kDatabase, QStringLiteral("Server"), {});
        bool portOk = true;
        c.port = ValueOr(ini, kDatabase, QStringLiteral("Port"), QStringLiteral("5432")).toInt(&portOk);
        c.login = ValueOr(ini, kDatabase, QStringLiteral("Login"), {});
        // Text such as "abc" fails the conversion, while 70000 converts but lies above the highest
        // port, 65535.
        if (!portOk || c.port <= 0 || c.port > 65535)
            s.error = QStringLiteral("The database port in %1 is not a valid number.").arg(iniPath);
    } else if (driver == QLatin1String("sqlite")) {
        c.path = ValueOr(ini, kDatabase, QStringLiteral("Path"),
                         QDir(AppPaths::DataDir()).filePath(c.database + QStringLiteral(".db")));
    } else {
        s.error = QStringLiteral("The database driver \"%1\" in %2 is not known; use sqlite or postgres.")
                      .arg(driver, iniPath);
    }
    ReadPassword(ini, kDatabase, QStringLiteral("database password"), iniPath, &c.password, &s.error);

    s.administrator.user = ValueOr(ini, kAdministrator, QStringLiteral("User"), s.administrator.user);
    ReadPassword(ini, kAdministrator, QStringLiteral("administrator password"), iniPath, &s.administrator.password,
                 &s.error);
    return s;
}

InstallSettings& CurrentInstall()
{
    // Made on the first call, from an empty path, and so holds the embedded defaults until
    // something is assigned to it.
    static InstallSettings s = LoadInstallSettings({});
    return s;
}
