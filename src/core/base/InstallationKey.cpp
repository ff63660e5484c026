#include "InstallationKey.h"
#include "AppPaths.h"
#include "core/db/mdlDB.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <openssl/rand.h>

namespace InstallationKey {

namespace {

const QString kMarkKey = QStringLiteral("INSTALLATION_KEY_ID");
constexpr int kKeyLen = 32;

QString KeyPath()
{
    return QDir(AppPaths::ConfigDir()).filePath(kFileName);
}

QByteArray ReadKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = QByteArray::fromHex(file.readAll().trimmed());
    return key.size() == kKeyLen ? key : QByteArray();
}

// A file another process made first wins; the caller reads whatever is there.
bool MakeKeyFile(const QString& path)
{
    QByteArray key(kKeyLen, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyLen) != 1)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFile::exists(path);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(key.toHex()) == 2 * kKeyLen && file.flush();
    file.close();
    if (!written)
        file.remove();
    return written;
}

// Which key it is, without giving the key away.
QString MarkOf(const QByteArray& key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("VORN installation key mark:") + key, QCryptographicHash::Sha256)
            .toHex());
}

// The database's first mark; empty when there is none yet. False when it could not be read.
bool ReadMark(QString* mark, QString* error)
{
    QString failure;
    const auto rs = gConn.Query(QStringLiteral("SELECT SettingValue FROM tbl_SystemSettings WHERE TenantID = 0 "
                                               "AND SettingKey = ? ORDER BY SettingID LIMIT 1"),
                                {kMarkKey}, &failure);
    if (!rs) {
        *error = QStringLiteral("The installation key could not be checked: ") + failure;
        return false;
    }
    *mark = rs->Eof() ? QString() : rs->Text(QStringLiteral("SettingValue"));
    return true;
}

// Two workstations making a key at once both write a mark; the first one written is the installation's.
bool WriteMark(const QString& mark, QString* error)
{
    QString failure;
    if (gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
                                     "VALUES (0, NULL, ?, ?)"),
                      {kMarkKey, mark}, &failure))
        return true;
    *error = QStringLiteral("The installation key could not be recorded: ") + failure;
    return false;
}

} // namespace

QString MissingMessage()
{
    return QStringLiteral("This workstation lacks the installation key: copy %1 from the configuration folder of a "
                          "workstation that has it into %2 on this one.")
        .arg(kFileName, QDir::toNativeSeparators(AppPaths::ConfigDir()));
}

bool Get(QByteArray* key, QString* error)
{
    QString mark;
    if (!ReadMark(&mark, error))
        return false;
    const QString path = KeyPath();
    bool made = false;
    if (mark.isEmpty() && !QFile::exists(path)) {
        if (!MakeKeyFile(path)) {
            *error = QStringLiteral("The installation key could not be made in ")
                + QDir::toNativeSeparators(AppPaths::ConfigDir()) + QLatin1Char('.');
            return false;
        }
        made = true;
    }
    const QByteArray found = ReadKeyFile(path);
    if (mark.isEmpty() && !found.isEmpty()) {
        if (!WriteMark(MarkOf(found), error) || !ReadMark(&mark, error))
            return false;
        // Another workstation recorded its key first: this one's new key is no use.
        if (made && mark != MarkOf(found))
            QFile::remove(path);
    }
    if (found.isEmpty() || mark != MarkOf(found)) {
        *error = MissingMessage();
        return false;
    }
    *key = found;
    return true;
}

} // namespace InstallationKey
