/*
 * Points the program's update settings and host hooks at things a test controls, so an update can
 * run from manifest to restart without touching the real program. SetUp writes the settings and
 * swaps the hooks for ones that only record; a test then calls Publish to put a manifest, its
 * signature and a program file behind the stub's address. Manifest and Publish both read
 * newProgram when they are called, so a test that changes it must do so before either of them.
 * TearDown gives the earlier hooks back.
 */
#pragma once
// The update service as a stub on 127.0.0.1 signing with a test key, and a program
// folder of its own in a temporary folder, with the running program's hooks recorded.
#include "DbFixture.h"
#include "HttpStub.h"
#include "UpdateTestKey.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "shell/mdlUpdateHost.h"
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

// A global setting (tenant 0, no branch) with the value given, whatever was there.
inline void SetGlobalSetting(const QString& key, const QString& value)
{
    // The delete names no branch, so tenant 0's rows for this key go whatever their branch, and
    // the insert leaves exactly one. A failed ASSERT returns from this helper only; the calling
    // test runs on.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_SystemSettings WHERE TenantID = 0 AND SettingKey = ?", {key}));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) "
                              "VALUES (0, NULL, ?, ?)",
                              {key, value}));
}

class UpdateTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        program = folder.filePath(QStringLiteral("vorn"));
        WriteFile(program, "old program");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup);
        // The hooks capture this, so they must not outlive the fixture. The ones they replace are
        // kept for TearDown.
        previousHooks = mdlUpdateHost::SetHooks({[this] { return program; },
                                                 [this](const QString& path, const QStringList&, const QString&) {
                                                     started << path;
                                                     // Read at the moment of the start, so a later change
                                                     // to the file does not alter what the test sees.
                                                     startedContent = ReadFile(path);
                                                     return startSucceeds;
                                                 },
                                                 [this] { ++endings; }});
        QSettings(QSettings::UserScope, "VORN", "VORN").remove("Updates");
        SetGlobal("UPDATE_MANIFEST_URL", stub.BaseUrl() + "/manifest.json");
        SetGlobal("UPDATE_DOWNLOAD_PAGE_URL", "https://example.com/download");
        newProgram = QByteArray(150000, 'n');
    }
    void TearDown() override
    {
        mdlUpdateHost::SetHooks(previousHooks);
        ClearSession();
        DbTest::TearDown();
    }

    static void SetGlobal(const QString& key, const QString& value) { SetGlobalSetting(key, value); }
    static void WriteFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        // The marker tells a file that cannot be opened from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString UpdateRecord(const QString& name)
    {
        return QSettings(QSettings::UserScope, "VORN", "VORN").value("Updates/" + name).toString();
    }

    // A manifest offering `version`, its program file at /vorn-new with its digest.
    QJsonObject Manifest(const QString& version = "99.0") const
    {
        return {{"version", version},
                {"exe_url", stub.BaseUrl() + "/vorn-new"},
                {"exe_sha256", QString::fromLatin1(QCryptographicHash::hash(newProgram, QCryptographicHash::Sha256).toHex())}};
    }
    // Serves the manifest, signed unless `signature` is given, and the program file.
    void Publish(const QByteArray& manifest, const QByteArray& signature = {})
    {
        stub.AnswerPath("/manifest.json", 200, manifest);
        // Only a null signature is replaced by a good one; an empty but non-null QByteArray is
        // served as given.
        stub.AnswerPath("/manifest.json.sig", 200, signature.isNull() ? key.Sign(manifest) : signature);
        stub.AnswerPath("/vorn-new", 200, newProgram);
    }
    void Publish(const QJsonObject& manifest) { Publish(QJsonDocument(manifest).toJson()); }

    QTemporaryDir folder;
    QString program;
    QByteArray newProgram;
    HttpStub stub;
    UpdateTestKey key;
    QStringList started;
    QByteArray startedContent;
    // What the start hook returns; false makes the program's start fail.
    bool startSucceeds = true;
    int endings = 0;
    mdlUpdateHost::Hooks previousHooks;
};
