/*
 * Tests the update from the version comparison to the exchanged program file, with a local stub
 * server in the place of the update service. Publish sets what the stub answers, CheckForUpdates
 * reads the manifest into the shared State, DownloadUpdate fetches the file named there, and
 * ApplyUpdate puts it in the program's place and starts it. The steps have to run in this order,
 * because each one works on what the one before it left in State or on disk. The fixture replaces
 * the program file and its start, so no real program is touched.
 */
#include "UpdateFixture.h"
#include "shell/mdlUpdateCheck.h"
#include "shell/mdlUpdateInstall.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include "core/base/Versions.h"

namespace {

namespace upd = mdlUpdateCheck;

TEST(UpdateVersions, ComparesEachNumberedPart)
{
    const struct {
        const char* candidate;
        bool newer;
    } cases[] = {
        {"5.24.67.1", true}, {"5.25", true},     {"6", true},         {"5.24.68", true},
        {"5.24.067", false}, {"5.24.67.0", false}, {"5.24.66", false}, {"5.24.67", false},
        {"5.24.x", false},   {"5.24.99999999999", false}, // beyond 32 bits counts as 0
        {" 5.24. 68rc", true}, {"-6", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upd::IsNewerVersion(c.candidate, "5.24.67"), c.newer) << c.candidate;
}

TEST(UpdateVersions, ManifestMembersAreFoundWhateverTheirCase)
{
    // Plain values come back as text, true as "true" and 12 as "12". An object, a null and a
    // missing member all give an empty string, so a caller cannot tell them apart.
    const QByteArray json = R"({"Version": "5.25", "MANDATORY": true, "size": 12, "notes": {"a": 1}, "x": null})";
    EXPECT_EQ(upd::GetJsonValue(json, "version"), "5.25");
    EXPECT_EQ(upd::GetJsonValue(json, "mandatory"), "true");
    EXPECT_EQ(upd::GetJsonValue(json, "size"), "12");
    EXPECT_EQ(upd::GetJsonValue(json, "notes"), "");
    EXPECT_EQ(upd::GetJsonValue(json, "x"), "");
    EXPECT_EQ(upd::GetJsonValue(json, "missing"), "");
    // The whole answer has to be JSON; a valid object inside other text is not searched for.
    EXPECT_EQ(upd::GetJsonValue("not json {\"version\": \"9\"", "version"), "");
}

TEST(UpdateVersions, OnlyHttpsOrThisMachineIsAllowed)
{
    // Plain http is taken for this machine only, which is also what lets the stub server be used
    // in these tests.
    for (const char* good : {"https://updates.example.com/m.json", "http://127.0.0.1:8080/m", "http://localhost/m"})
        EXPECT_TRUE(upd::IsAllowedAddress(good)) << good;
    for (const char* bad : {"http://updates.example.com/m.json", "ftp://127.0.0.1/m", "file:///etc/passwd", "", "https://",
                            "http://127.0.0.1.example.com/m"})
        EXPECT_FALSE(upd::IsAllowedAddress(bad)) << bad;
}

TEST_F(UpdateTest, NewerSameAndLowerVersionsAreToldAndRecorded)
{
    for (const auto& [version, newer] :
         {std::pair{QStringLiteral("99.0"), true}, {kAppVersion, false}, {QStringLiteral("1.0"), false}}) {
        // The record outlasts a check, so it is removed each time; otherwise the values of the
        // pass before could satisfy the checks below.
        QSettings(QSettings::UserScope, "VORN", "VORN").remove("Updates");
        Publish(Manifest(version));
        EXPECT_EQ(upd::CheckForUpdates(), newer) << version.toStdString();
        // An equal or lower version is a check that worked: the result is false, but there is no
        // error and the record is written.
        EXPECT_EQ(upd::State().mLastError, "") << version.toStdString();
        EXPECT_EQ(upd::State().mLatestVersion, version);
        EXPECT_EQ(UpdateRecord("LatestVersionSeen"), version);
        EXPECT_FALSE(UpdateRecord("LastCheck").isEmpty());
    }
    // The first request is the manifest's. With no request at all, value(0) gives an empty one,
    // and the checks fail instead of reading past the list.
    const HttpStub::Request first = stub.Requests().value(0);
    EXPECT_EQ(first.Path(), "/manifest.json");
    EXPECT_EQ(first.Query("t").size(), 14);
    EXPECT_EQ(first.headers.value("user-agent"), "VORN/" + kAppVersion.toUtf8());
    EXPECT_EQ(first.headers.value("cache-control"), "no-cache");
}

TEST_F(UpdateTest, ManifestMembersFillTheState)
{
    QJsonObject manifest = Manifest();
    manifest.insert("RELEASED", "2026-12-01");
    manifest.insert("release_notes_summary", "Faster \"lists\"");
    manifest.insert("release_notes_url", "https://example.com/notes");
    // The flag comes once as the text "TRUE" and once as a JSON boolean, and both forms have to be
    // understood. The second check also shows that an earlier true does not stay behind in State.
    manifest.insert("mandatory", "TRUE");
    Publish(manifest);
    ASSERT_TRUE(upd::CheckForUpdates());
    EXPECT_EQ(upd::State().mReleased, "2026-12-01");
    EXPECT_EQ(upd::State().mReleaseNotesSummary, "Faster \"lists\"");
    EXPECT_EQ(upd::State().mReleaseNotesUrl, "https://example.com/notes");
    EXPECT_TRUE(upd::State().mMandatory);
    manifest.insert("mandatory", false);
    Publish(manifest);
    ASSERT_TRUE(upd::CheckForUpdates());
    EXPECT_FALSE(upd::State().mMandatory);
}

TEST_F(UpdateTest, RefusedAnswersFailTheCheckAndRecordNothing)
{
    QJsonObject noExe = Manifest();
    noExe.remove("exe_url");
    QJsonObject plainHttpExe = Manifest();
    plainHttpExe.insert("exe_url", "http://updates.example.com/vorn");
    const QByteArray good = QJsonDocument(Manifest()).toJson();
    // Each case spoils one thing in an otherwise good setup. The bad signature is made with the
    // right key but over one blank more than is sent, so it shows that the exact bytes count.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString error;
    } cases[] = {
        {"status", [&] { stub.AnswerPath("/manifest.json", 404, "gone"); }, "Server returned HTTP 404"},
        {"no exe_url", [&] { Publish(noExe); }, "Update response missing version or exe_url"},
        {"no version", [&] { Publish(QByteArray(R"({"exe_url": "https://example.com/v"})")); },
         "Update response missing version or exe_url"},
        {"not json", [&] { Publish(QByteArray("<html>")); }, "Update response missing version or exe_url"},
        {"http download", [&] { Publish(plainHttpExe); },
         "The update address must be an https address: http://updates.example.com/vorn"},
        {"bad signature", [&] { Publish(good, key.Sign(good + " ")); },
         "The update information is not signed by the maker of VORN."},
        {"no signature", [&] {
             // Published first, so that the 404 replaces the signature's answer; the other way
             // round Publish could set it again.
             Publish(good);
             stub.AnswerPath("/manifest.json.sig", 404, "");
         },
         "The update information is not signed by the maker of VORN."},
        {"http manifest", [&] { SetGlobal("UPDATE_MANIFEST_URL", "http://updates.example.com/m.json"); },
         "The update address must be an https address: http://updates.example.com/m.json"},
        {"empty address", [&] { SetGlobal("UPDATE_MANIFEST_URL", " "); },
         "No update address is set up: the system administrator has not filled in the setting UPDATE_MANIFEST_URL."},
    };
    for (const auto& c : cases) {
        // Address and manifest are put right before each case, because the cases change both and
        // would otherwise run into each other.
        SetGlobal("UPDATE_MANIFEST_URL", stub.BaseUrl() + "/manifest.json");
        Publish(Manifest());
        c.arrange();
        EXPECT_FALSE(upd::CheckForUpdates()) << c.name;
        EXPECT_EQ(upd::State().mLastError, c.error) << c.name;
        // A refused answer does not count as a check made, so no time is recorded.
        EXPECT_EQ(UpdateRecord("LastCheck"), "") << c.name;
    }
}

TEST_F(UpdateTest, AnUnreachableServerIsANetworkError)
{
    // Local addresses may use http, so this one passes the address rule and fails only on
    // connecting: nothing is expected to listen on port 1.
    SetGlobal("UPDATE_MANIFEST_URL", "http://127.0.0.1:1/manifest.json");
    EXPECT_FALSE(upd::CheckForUpdates());
    // Only the beginning is fixed; the rest is the network layer's own wording.
    EXPECT_TRUE(upd::State().mLastError.startsWith("Network error: ")) << upd::State().mLastError.toStdString();
}

TEST_F(UpdateTest, DownloadIsCheckedAndOnlyAVerifiedFileStays)
{
    const QByteArray goodFile = newProgram;
    // The name begins with a dot, which hides the file, and the dot in 99.0 becomes an underscore.
    const QString path = folder.filePath(".VORN_Update_99_0");
    // 99999 bytes is one below the least size. The digest of 64 letters has the right length and
    // the wrong value, while the single blank is not empty and so replaces the file's own digest
    // with nothing usable.
    const struct {
        const char* name;
        QByteArray file;
        int status;
        QString digest; // empty: the file's own
        QString error;
    } cases[] = {
        {"too small", QByteArray(99999, 'n'), 200, {}, "Downloaded file too small: 99999 bytes"},
        {"bad digest", goodFile, 200, QString(64, 'a'), "The downloaded file failed its SHA-256 check and was deleted."},
        {"no digest", goodFile, 200, " ", "The downloaded file failed its SHA-256 check and was deleted."},
        {"status", goodFile, 500, {}, "Download failed: HTTP 500"},
    };
    for (const auto& c : cases) {
        // Set before Manifest is called, which takes the digest from the current program bytes;
        // otherwise the small file would carry the digest of another one.
        newProgram = c.file;
        QJsonObject manifest = Manifest();
        if (!c.digest.isEmpty())
            manifest.insert("exe_sha256", c.digest);
        Publish(manifest);
        stub.AnswerPath("/vorn-new", c.status, c.file);
        // A file left from an earlier try is put there on purpose: a failed download must leave
        // neither its own bytes nor the older ones.
        WriteFile(path, "left from before");
        ASSERT_TRUE(upd::CheckForUpdates()) << c.name;
        EXPECT_EQ(upd::DownloadUpdate(upd::State().mExeUrl, upd::State().mLatestVersion), "") << c.name;
        EXPECT_EQ(upd::State().mLastError, c.error) << c.name;
        EXPECT_FALSE(QFile::exists(path)) << c.name;
    }

    newProgram = QByteArray(100000, 'n'); // the least size taken
    // The digest is hexadecimal text, so upper case has to match as well as lower case.
    QJsonObject upper = Manifest();
    upper.insert("exe_sha256", upper.value("exe_sha256").toString().toUpper());
    Publish(upper);
    ASSERT_TRUE(upd::CheckForUpdates());
    QList<int> progress;
    EXPECT_EQ(upd::DownloadUpdate(upd::State().mExeUrl, "99.0", [&](int p) { progress << p; }), path);
    EXPECT_EQ(ReadFile(path), newProgram);
    // The new file takes the permissions of the installed program, without which it might not be
    // allowed to run in its place.
    EXPECT_EQ(QFileInfo(path).permissions(), QFileInfo(program).permissions());
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 100);
    EXPECT_EQ(stub.Requests().last().headers.value("accept"), "application/octet-stream");
    EXPECT_EQ(QFileInfo(upd::DownloadPath("5.25.0-rc1")).fileName(), ".VORN_Update_5_25_0_rc1");
}

TEST_F(UpdateTest, AFolderThatCannotBeWrittenFailsBeforeDownloading)
{
    program = "/proc/vorn"; // not even root may create files there
    Publish(Manifest());
    ASSERT_TRUE(upd::CheckForUpdates());
    // Counted after the check, so an equal number at the end means that the download sent no
    // request: the folder is tried first.
    const int requests = stub.Requests().size();
    EXPECT_EQ(upd::DownloadUpdate(upd::State().mExeUrl, "99.0"), "");
    EXPECT_TRUE(upd::State().mLastError.startsWith("VORN cannot update itself: its folder /proc cannot be written to"))
        << upd::State().mLastError.toStdString();
    EXPECT_EQ(stub.Requests().size(), requests);
}

TEST_F(UpdateTest, FullUpdateReplacesTheProgramAndKeepsTheOldOne)
{
    Publish(Manifest());
    ASSERT_TRUE(upd::CheckForUpdates());
    const QString download = upd::DownloadUpdate(upd::State().mExeUrl, "99.0");
    ASSERT_FALSE(download.isEmpty()) << upd::State().mLastError.toStdString();
    const QString old = mdlUpdateInstall::OldProgramPath(program, "5.24.67");
    EXPECT_EQ(QFileInfo(old).fileName(), "vorn_old_5_24_67");
    // An old copy of the same version is already there. It must be replaced by the program now
    // installed and must not block the exchange.
    WriteFile(old, "from an earlier update");

    QString error;
    ASSERT_TRUE(mdlUpdateInstall::ApplyUpdate(download, "5.24.67", &error)) << error.toStdString();
    EXPECT_EQ(ReadFile(program), newProgram);
    EXPECT_EQ(ReadFile(old), "old program");
    EXPECT_FALSE(QFile::exists(download));
    EXPECT_EQ(started, QStringList{program});
    EXPECT_EQ(startedContent, newProgram); // the new file was in place when it started
    // The first two words of the record are skipped, and the versions from and to are compared.
    EXPECT_EQ(UpdateRecord("LastUpdateAttempt").section(' ', 2), "5.24.67 -> 99.0");
}

TEST_F(UpdateTest, AFailedStartPutsTheOldProgramBack)
{
    Publish(Manifest());
    ASSERT_TRUE(upd::CheckForUpdates());
    const QString download = upd::DownloadUpdate(upd::State().mExeUrl, "99.0");
    ASSERT_FALSE(download.isEmpty());
    // The exchange of files itself works here; only the start of the new program fails, after the
    // old one has been moved aside.
    startSucceeds = false;
    QString error;
    EXPECT_FALSE(mdlUpdateInstall::ApplyUpdate(download, "5.24.67", &error));
    EXPECT_EQ(error, "Could not start the new version; the old version was put back. Update cancelled.");
    EXPECT_EQ(ReadFile(program), "old program");
    // The old program was moved back and not copied, so nothing is left under its other name, and
    // the attempt is not recorded either.
    EXPECT_FALSE(QFile::exists(mdlUpdateInstall::OldProgramPath(program, "5.24.67")));
    EXPECT_EQ(UpdateRecord("LastUpdateAttempt"), "");

    // Nothing to install: the program stays as it is.
    EXPECT_FALSE(mdlUpdateInstall::ApplyUpdate(download, "5.24.67", &error));
    // The earlier failure already used up the download. A second call has to find that out before
    // it moves the program away.
    EXPECT_EQ(ReadFile(program), "old program");
}

} // namespace
