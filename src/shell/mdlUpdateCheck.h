#pragma once
// The update check: the signed manifest of the latest version on the maker's update
// service, compared with the installed version, and the download of its program file
// beside the running program. Addresses are https (plain http only to this machine).
#include <QString>
#include <functional>

namespace mdlUpdateCheck {

inline const QString kManifestUrlKey = QStringLiteral("UPDATE_MANIFEST_URL");
inline const QString kDownloadPageUrlKey = QStringLiteral("UPDATE_DOWNLOAD_PAGE_URL");
constexpr qint64 kMinimumFileSize = 100000;

// What the last check read; cleared at the start of every check.
struct UpdateState {
    QString mLatestVersion;
    QString mExeUrl;
    QString mExeSha256;
    QString mReleased;
    QString mReleaseNotesSummary;
    QString mReleaseNotesUrl;
    bool mMandatory = false;
    QString mLastError; // empty after a successful step
};
const UpdateState& State();

// One check: true when the manifest names a newer version than the installed one.
// False with mLastError set when it could not be read, verified or used.
bool CheckForUpdates();

// The value of a manifest member as text, its name compared without regard to case:
// a string as it stands, true/false and numbers as written; empty when the member is
// missing, not a plain value, or the text is not a JSON object.
QString GetJsonValue(const QByteArray& json, const QString& key);
bool IsNewerVersion(const QString& candidate, const QString& installed);
QString GetTimeStamp(); // local time now, "yyyyMMddhhmmss"

// https, or http to this machine only.
bool IsAllowedAddress(const QString& url);
// What a person can do when a check failed: the service on this machine or the internet
// connection, as the manifest's address says, and the manual download page where one is set.
QString FailureAdvice();

// Percent of the download done, 0 to 100; called on the thread that downloads.
using DownloadProgress = std::function<void(int percent)>;

// Downloads the program file of the last check beside the running program under a
// hidden name, checks its size and SHA-256 digest, gives it the program's mode and
// syncs it. Its path, or empty with mLastError set and nothing left behind.
QString DownloadUpdate(const QString& url, const QString& version, const DownloadProgress& progress = {});
QString DownloadPath(const QString& version);

} // namespace mdlUpdateCheck
