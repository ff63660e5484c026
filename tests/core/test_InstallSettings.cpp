/*
 * Writes small settings files to a temporary path and checks what LoadInstallSettings and
 * SettingsFile make of them. Each test puts its text on disk with Write, loads it, and compares
 * the parsed values, the raw bytes that Read returns, or both. Loading can itself change the file,
 * since passwords are stored back in protected form, so two of the tests load the same path twice
 * and expect the same answer.
 */
#include "core/base/InstallSettings.h"
#include "core/base/SettingsFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class InstallSettingsFile : public ::testing::Test {
protected:
    void TearDown() override { QFile::remove(path); }
    void Write(const QByteArray& text) const
    {
        // The file is closed when f goes out of scope, so its bytes are on disk before the test
        // loads it. A failed open ends only Write, as ASSERT returns from the function it stands
        // in.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray Read() const
    {
        // A file that cannot be opened reads as empty, so it shows up as a mismatch in the test's
        // comparison.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The process id keeps test programs that run side by side from writing to one another's file.
    const QString path =
        QDir::temp().filePath(QStringLiteral("vorn_settings_%1.ini").arg(QCoreApplication::applicationPid()));
};

// QSettings would take an unquoted comma in such a value as a list separator; here it has to stay
// part of the value.
const QByteArray kReadmeWithCommas = "; Central books of the shop\n"
                                     "[Database]\n"
                                     "Driver=postgres          ; or sqlite\n"
                                     "Server=db,example.org    ; host name or socket folder\n"
                                     "Port=5432\n"
                                     "Name=Books,2026\n"
                                     "Login=vorn,clerk\n"
                                     "Password=Sunrise,2026    ; replaced by its protected form on first start\n"
                                     "\n"
                                     "[Administrator]\n"
                                     "User=boss,first\n"
                                     "Password=Sunrise,2026\n";

} // namespace

// The README's file with a comma in every value reads back exactly, and after the passwords
// are protected every other line, comments included, is as it was written.
TEST_F(InstallSettingsFile, EveryValueIsReadAsWrittenAndOnlyPasswordLinesChange)
{
    Write(kReadmeWithCommas);
    // The first load meets the passwords as plain text, the second in the form the first one
    // stored; both must give the same values.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const InstallSettings s = LoadInstallSettings(path);
        EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        EXPECT_EQ(s.connection.backend, db::Backend::PostgreSQL);
        EXPECT_EQ(s.connection.server, "db,example.org");
        EXPECT_EQ(s.connection.port, 5432);
        EXPECT_EQ(s.connection.database, "Books,2026");
        EXPECT_EQ(s.connection.login, "vorn,clerk");
        EXPECT_EQ(s.connection.password, "Sunrise,2026");
        EXPECT_EQ(s.administrator.user, "boss,first");
        EXPECT_EQ(s.administrator.password, "Sunrise,2026");
    }
    // The closing newline gives an empty last element on both sides, so equal sizes mean that no
    // line was added or lost.
    const QList<QByteArray> written = kReadmeWithCommas.split('\n');
    const QList<QByteArray> stored = Read().split('\n');
    ASSERT_EQ(stored.size(), written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written.at(i).toStdString());
        if (!written.at(i).startsWith("Password=")) {
            EXPECT_EQ(stored.at(i), written.at(i));
            continue;
        }
        EXPECT_TRUE(stored.at(i).startsWith("Password=enc:"));
        EXPECT_FALSE(stored.at(i).contains("Sunrise"));
        // Only the database password carries a comment; for the administrator's line indexOf gives
        // -1. The comment must keep the four spaces before it although the value has grown.
        const qsizetype comment = written.at(i).indexOf(';');
        if (comment >= 0) {
            EXPECT_TRUE(stored.at(i).endsWith("    " + written.at(i).mid(comment)));
        }
    }
}

// Each value as written, or the file refused naming its line, on every read of it.
TEST_F(InstallSettingsFile, ValuesAreReadExactlyOrTheFileIsRefusedNamingTheLine)
{
    // A null path is not compared, and a null refused means that the file must load. A ';' after a
    // blank starts a comment, while one inside a word or inside quotes belongs to the value.
    // Backslashes are plain text outside quotes, but \" inside quotes stands for a quote.
    const struct {
        const char* text;
        const char* path;     // the SQLite file read, when the file is read
        const char* password; // the administrator's
        const char* refused;  // part of the error, when it is refused
    } cases[] = {
        {"[Database]\nPath=/srv/vorn/books,2026.db\n", "/srv/vorn/books,2026.db", "zx", nullptr},
        {"[Database]\r\nPath = /srv/vorn/a b.db ; the shop's\r\n", "/srv/vorn/a b.db", "zx", nullptr},
        {"[Database]\nPath=\"/srv/vorn/q\\\"uoted;=x.db\"  ; quoted\n", "/srv/vorn/q\"uoted;=x.db", "zx", nullptr},
        {"[Administrator]\nPassword=Sun;rise,2026\n", nullptr, "Sun;rise,2026", nullptr},
        {"[Administrator]\nPassword=C:\\temp\\n\n", nullptr, "C:\\temp\\n", nullptr},
        {"[Database]\nPath=\"/srv/vorn/open.db\n", nullptr, nullptr, "line 2 opens a quote"},
        {"[Database]\nPath=\"/srv/a.db\" b\n", nullptr, nullptr, "line 2 has text after the closing quote"},
        {"[Database\nPath=/srv/a.db\n", nullptr, nullptr, "line 1 opens a section"},
        {"[Database]\n; fine\nsqlite\n", nullptr, nullptr, "line 3 is neither"},
        {"[Database]\nPath=/a.db\nPath=/b.db\n", nullptr, nullptr, "line 3 gives Path a second time"},
        {"[Database]\nPath=/srv/\xff.db\n", nullptr, nullptr, "not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        // The second read takes the file as the first one left it.
        for (int read = 1; read <= 2; ++read) {
            SCOPED_TRACE(read);
            const InstallSettings s = LoadInstallSettings(path);
            if (c.refused) {
                EXPECT_TRUE(s.error.contains(QLatin1String(c.refused))) << s.error.toStdString();
                continue;
            }
            EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
            if (c.path) {
                EXPECT_EQ(s.connection.path, QString::fromUtf8(c.path));
            }
            EXPECT_EQ(s.administrator.password, QString::fromUtf8(c.password));
        }
    }
}

// A setting added goes at the end of its section (the section last when there is none) and
// every other line stays as it was; set again, only its value changes.
TEST_F(InstallSettingsFile, ASettingAddedGoesToTheEndOfItsSection)
{
    Write("[Database]\nDriver=sqlite ; local\n\n[Till]\nTerminal.1.1=4\n\n[Administrator]\nUser=boss\n");
    SettingsFile file;
    QString error;
    ASSERT_TRUE(file.Load(path, &error)) << error.toStdString();
    // Set writes to disk by itself: no saving call stands between it and the Read below.
    ASSERT_TRUE(file.Set(QStringLiteral("Till"), QStringLiteral("Terminal.1.2"), QStringLiteral("7")));
    ASSERT_TRUE(file.Set(QStringLiteral("Till"), QStringLiteral("Terminal.1.1"), QStringLiteral("5")));
    ASSERT_TRUE(file.Set(QStringLiteral("Extra"), QStringLiteral("Key"), QStringLiteral("x")));
    // The new Terminal.1.2 comes before the blank line that closes [Till], not after it, and the
    // new section gets a blank line in front.
    EXPECT_EQ(Read(), QByteArray("[Database]\nDriver=sqlite ; local\n\n[Till]\nTerminal.1.1=5\nTerminal.1.2=7\n\n"
                                 "[Administrator]\nUser=boss\n\n[Extra]\nKey=x\n"));
    // A second object has nothing in memory, so its values can only come from the stored file.
    SettingsFile again;
    ASSERT_TRUE(again.Load(path, &error)) << error.toStdString();
    EXPECT_EQ(again.Value(QStringLiteral("Till"), QStringLiteral("Terminal.1.2")), QStringLiteral("7"));
    EXPECT_EQ(again.Value(QStringLiteral("Extra"), QStringLiteral("Key")), QStringLiteral("x"));
    EXPECT_EQ(LoadInstallSettings(path).administrator.user, QStringLiteral("boss"));
}
