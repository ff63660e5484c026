/*
 * Checks for a newer version and downloads it. CheckForUpdates fetches the manifest and its
 * signature, verifies the one against the other, and only then fills the shared UpdateState.
 * DownloadUpdate writes the program file beside the running one and compares it with the digest
 * held in that state, so a successful check must come first in the same run; without a digest the
 * download is deleted. Failures leave their reason in mLastError.
 */
#include "mdlUpdateCheck.h"
#include "mdlUpdateHost.h"
#include "mdlUpdateSignature.h"
#include "core/base/Session.h"
#include "notify/mdlHttp.h"
#include "notify/mdlOffThread.h"
#include "services/mdlSettings.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <unistd.h>
#include "core/base/Versions.h"

namespace mdlUpdateCheck {

namespace {

const QString kNotSigned = QStringLiteral("The update information is not signed by the maker of VORN.");
const QString kNotHttps = QStringLiteral("The update address must be an https address: ");

// The single state behind State(), which hands it out read-only. Changes are made through this
// function.
UpdateState& Mutable()
{
    static UpdateState state;
    return state;
}

// Returns false so that a caller can record the reason and leave in one statement. CheckForUpdates
// also returns false when no newer version exists; mLastError, empty in that case, tells the two
// apart.
bool Fail(const QString& text)
{
    Mutable().mLastError = text;
    return false;
}

mdlHttp::Headers RequestHeaders(const QByteArray& extraName, const QByteArray& extraValue)
{
    return {{"User-Agent", "VORN/" + kAppVersion.toUtf8()}, {extraName, extraValue}};
}

// The request waits on a worker thread while the windows keep painting.
mdlHttp::Response Fetch(const QString& url, const mdlHttp::Headers& headers, const mdlHttp::Timeouts& timeouts)
{
    return mdlOffThread::Call([&] { return mdlHttp::Send("GET", url, {}, headers, timeouts); });
}

// The member as it stands in the manifest, or empty.
QString ManifestText(const QJsonObject& manifest, const QString& key)
{
    // Walked by hand because QJsonObject's own lookup regards case. If two names differ only in
    // case, the first in the object's order is taken.
    for (auto it = manifest.begin(); it != manifest.end(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        const QJsonValue value = it.value();
        if (value.isString())
            return value.toString();
        if (value.isBool())
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Seventeen digits keep a double exactly, at the price of looks: 42 gives "42", but 0.1
        // gives "0.10000000000000001".
        if (value.isDouble())
            return QString::number(value.toDouble(), 'g', 17);
        // Null, an array or an object reads as empty, the same as a missing member.
        return {};
    }
    return {};
}

QJsonObject ParseManifest(const QByteArray& json)
{
    // Broken JSON, or a top level that is not an object, gives an empty object, so each member
    // then reads as empty.
    return QJsonDocument::fromJson(json).object();
}

// The whole number at the start of a version part: blanks and a sign allowed; none, or
// one beyond a signed 32-bit number, counts as 0.
qint64 PartNumber(const QString& part)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(part);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    return ok ? number : 0;
}

QString Sha256Hex(QFile& file)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // After the download the position stands at the end of the file; without the rewind the digest
    // would cover no bytes.
    file.seek(0);
    return hash.addData(&file) ? QString::fromLatin1(hash.result().toHex()) : QString();
}

// Sizes, digest, mode and sync of a finished download; false with the reason set.
bool FinishDownload(QFile& file)
{
    // flush hands Qt's buffer to the system and fsync then puts it on the disk, so the order
    // matters.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        return Fail(QStringLiteral("Download error: the file could not be written to disk."));
    // Tested before the digest, so a short answer such as an error page is reported by its size.
    if (file.size() < kMinimumFileSize)
        return Fail(QStringLiteral("Downloaded file too small: %1 bytes").arg(file.size()));
    const QString expected = State().mExeSha256.trimmed();
    // The empty digest needs its own test: Sha256Hex returns an empty text when reading fails, and
    // two empty texts would compare as equal.
    if (expected.isEmpty() || Sha256Hex(file).compare(expected, Qt::CaseInsensitive) != 0)
        return Fail(QStringLiteral("The downloaded file failed its SHA-256 check and was deleted."));
    // Takes over the running program's permissions, the execute bits among them. It comes last, so
    // a file that failed a check is not made runnable.
    if (!file.setPermissions(QFileInfo(mdlUpdateHost::ProgramPath()).permissions()))
        return Fail(QStringLiteral("Download error: the downloaded file could not be made runnable."));
    return true;
}

} // namespace

const UpdateState& State()
{
    return Mutable();
}

QString GetJsonValue(const QByteArray& json, const QString& key)
{
    return ManifestText(ParseManifest(json), key);
}

bool IsNewerVersion(const QString& candidate, const QString& installed)
{
    const QStringList a = candidate.split(QLatin1Char('.'));
    const QStringList b = installed.split(QLatin1Char('.'));
    // Parts are compared as numbers, so 1.10 is newer than 1.9. Past the end of the shorter list
    // value() gives an empty text, which counts as 0: 1.2 and 1.2.0 are equal, and the answer is
    // false.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 mine = PartNumber(a.value(i));
        const qint64 theirs = PartNumber(b.value(i));
        if (mine != theirs)
            return mine > theirs;
    }
    return false;
}

QString GetTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

namespace {

bool IsThisMachine(const QUrl& address)
{
    // The pattern must fit the whole host, so a longer name that merely begins with "localhost" or
    // "127." does not count.
    static const QRegularExpression loopback(QStringLiteral("^(localhost|::1|127(\\.\\d{1,3}){3})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return loopback.match(address.host()).hasMatch();
}

} // namespace

// Plain http passes only for a host on this machine. The manifest address, the program address
// named in the manifest and the address given to DownloadUpdate all go through this test.
bool IsAllowedAddress(const QString& url)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && IsThisMachine(address);
}

QString FailureAdvice()
{
    // An unset address has no host, so the advice falls to the internet connection.
    const QUrl manifest(mdlSettings::GetGlobalSetting(kManifestUrlKey).trimmed());
    QString advice = IsThisMachine(manifest)
        ? QStringLiteral("Check that the update service on this machine (%1) is running and try again.")
              .arg(manifest.toString())
        : QStringLiteral("Check this computer's internet connection and try again.");
    const QString page = mdlSettings::GetGlobalSetting(kDownloadPageUrlKey).trimmed();
    if (!page.isEmpty())
        advice += QStringLiteral(" You can also download the latest version manually from %1.").arg(page);
    return advice;
}

bool CheckForUpdates()
{
    // Clears the last check's answer first, so a failure cannot leave an older version, address or
    // digest standing.
    Mutable() = {};
    const QString manifestUrl = mdlSettings::GetGlobalSetting(kManifestUrlKey).trimmed();
    if (manifestUrl.isEmpty())
        return Fail(QStringLiteral("No update address is set up: the system administrator has not filled in "
                                   "the setting UPDATE_MANIFEST_URL."));
    if (!IsAllowedAddress(manifestUrl))
        return Fail(kNotHttps + manifestUrl);
    const mdlHttp::Timeouts timeouts{8000, 8000, 15000, 20000};
    const mdlHttp::Headers headers = RequestHeaders("Cache-Control", "no-cache");
    // The stamp changes every second, which keeps a cache from answering with an older manifest.
    // Both requests carry the same one, and ".sig" goes before it, so it belongs to the file name
    // and not to the query.
    const QString stamp = QStringLiteral("?t=") + GetTimeStamp();
    const mdlHttp::Response manifest = Fetch(manifestUrl + stamp, headers, timeouts);
    if (!manifest.completed)
        return Fail(QStringLiteral("Network error: ") + manifest.error);
    if (manifest.status != 200)
        return Fail(QStringLiteral("Server returned HTTP %1").arg(manifest.status));
    const mdlHttp::Response signature = Fetch(manifestUrl + QStringLiteral(".sig") + stamp, headers, timeouts);
    if (!signature.completed)
        return Fail(QStringLiteral("Network error: ") + signature.error);
    // The signature covers the bytes as received. They are verified before anything in them is
    // parsed, and the same bytes are parsed below.
    if (signature.status != 200 || !mdlUpdateSignature::VerifyManifest(manifest.bytes, signature.bytes))
        return Fail(kNotSigned);

    const QJsonObject members = ParseManifest(manifest.bytes);
    UpdateState& state = Mutable();
    state.mLatestVersion = ManifestText(members, QStringLiteral("version"));
    state.mExeUrl = ManifestText(members, QStringLiteral("exe_url"));
    state.mExeSha256 = ManifestText(members, QStringLiteral("exe_sha256"));
    state.mReleased = ManifestText(members, QStringLiteral("released"));
    state.mReleaseNotesSummary = ManifestText(members, QStringLiteral("release_notes_summary"));
    state.mReleaseNotesUrl = ManifestText(members, QStringLiteral("release_notes_url"));
    // Both the JSON value true and the text "True" count; a missing member means not mandatory.
    state.mMandatory = ManifestText(members, QStringLiteral("mandatory")).toLower() == QLatin1String("true");
    if (state.mLatestVersion.isEmpty() || state.mExeUrl.isEmpty())
        return Fail(QStringLiteral("Update response missing version or exe_url"));
    if (!IsAllowedAddress(state.mExeUrl))
        return Fail(kNotHttps + state.mExeUrl);

    const bool newer = IsNewerVersion(state.mLatestVersion, kAppVersion);
    // Reached only when the manifest has passed every test above, so LastCheck is the time of the
    // last complete check, whether or not it found something newer.
    mdlUpdateHost::RecordUpdateValue(QStringLiteral("LastCheck"),
                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    mdlUpdateHost::RecordUpdateValue(QStringLiteral("LatestVersionSeen"), state.mLatestVersion);
    return newer;
}

QString DownloadPath(const QString& version)
{
    // Replacing everything but letters and digits also removes slashes, so the version cannot lead
    // out of the program's folder: 2.4.1 becomes ".VORN_Update_2_4_1".
    QString safe = version;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return QFileInfo(mdlUpdateHost::ProgramPath()).absolutePath() + QStringLiteral("/.VORN_Update_") + safe;
}

QString DownloadUpdate(const QString& url, const QString& version, const DownloadProgress& progress)
{
    // Only the error is cleared. The rest of the state must stay, as FinishDownload needs the
    // digest from the check.
    Mutable().mLastError.clear();
    if (!IsAllowedAddress(url)) {
        Fail(kNotHttps + url);
        return {};
    }
    const QString path = DownloadPath(version);
    // A leftover of an earlier try is removed, so the download starts with a new file.
    QFile::remove(path);
    QFile file(path);
    // Opened for reading as well, because the digest is computed through this same handle.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        Fail(QStringLiteral("VORN cannot update itself: its folder %1 cannot be written to (%2).")
                 .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), file.errorString()));
        return {};
    }
    mdlHttp::Progress report;
    if (progress)
        report = [&progress](qint64 received, qint64 total) {
            // Nothing is reported while the total is unknown, which also avoids a division by
            // zero. The percentage is cut, not rounded: 999 of 1000 bytes is 99.
            if (total > 0)
                progress(static_cast<int>(received * 100 / total));
        };
    const mdlHttp::Response answer = mdlOffThread::Call([&] {
        return mdlHttp::Download(url, file, RequestHeaders("Accept", "application/octet-stream"),
                                 mdlHttp::Timeouts{8000, 8000, 15000, 120000}, report);
    });
    bool ok = false;
    if (!answer.completed)
        Fail(QStringLiteral("Download error: ") + answer.error);
    else if (answer.status != 200)
        Fail(QStringLiteral("Download failed: HTTP %1").arg(answer.status));
    else
        ok = FinishDownload(file);
    // Closed on both paths: before the removal, and before the path is handed out, since Linux
    // refuses to run a file still open for writing.
    file.close();
    if (!ok) {
        QFile::remove(path); // nothing half-checked stays beside the program
        return {};
    }
    return path;
}

} // namespace mdlUpdateCheck
