// The installation settings file: any bytes are read or refused naming a line; a file read
// writes back as text that reads the same, and a replaced password changes that value alone.
#include "FuzzCheck.h"
#include "core/base/SettingsFile.h"
#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SettingsFile file;
    QString error;
    if (!file.Parse(bytes, QStringLiteral("fuzz.ini"), &error)) {
        FUZZ_CHECK(error.contains(QLatin1String("fuzz.ini")));
        return 0;
    }
    const QString keys[][2] = {{"Database", "Path"},         {"Database", "Password"}, {"Database", "Server"},
                               {"Administrator", "Password"}, {"Administrator", "User"}, {"", "Path"}};
    SettingsFile again;
    FUZZ_CHECK(again.Parse(file.Text(), QStringLiteral("again.ini"), &error));
    for (const auto& key : keys)
        FUZZ_CHECK(again.Value(key[0], key[1]) == file.Value(key[0], key[1]));
    const QString protectedForm = QStringLiteral("enc:v1:QUJD+/=");
    if (file.Replace(QStringLiteral("Database"), QStringLiteral("Password"), protectedForm)) {
        SettingsFile replaced;
        FUZZ_CHECK(replaced.Parse(file.Text(), QStringLiteral("replaced.ini"), &error));
        for (const auto& key : keys)
            if (key[1] != QLatin1String("Password") || key[0] != QLatin1String("Database"))
                FUZZ_CHECK(replaced.Value(key[0], key[1]) == again.Value(key[0], key[1]));
        FUZZ_CHECK(replaced.Value(QStringLiteral("Database"), QStringLiteral("Password")) == protectedForm);
    }
    return 0;
}
