/*
 * Derives PBKDF2 digests with OpenSSL and stores each in one text with its scheme, iteration count
 * and salt, so a check needs only that text and the typed password. A failed hash comes back as
 * empty text, which a caller has to test for before storing it.
 */
#include "PasswordHash.h"
#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// Used for new hashes only; a stored one is checked with the count written in it, so changing this
// leaves existing passwords valid.
constexpr int kIterations = 120000;
constexpr int kSaltLen = 16;
constexpr int kDigestLen = 32;

std::function<void(const QString&)> gCheckRecorder;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray pw = password.toUtf8();
    QByteArray digest(kDigestLen, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                          salt.size(), iterations, EVP_sha256(), kDigestLen,
                          reinterpret_cast<unsigned char*>(digest.data())) != 1)
        return {};
    return digest;
}

} // namespace

QString HashPassword(const QString& password)
{
    // A fresh salt makes two hashes of one password differ, so they can be compared only through
    // VerifyPassword.
    QByteArray salt(kSaltLen, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltLen) != 1)
        return {};
    const QByteArray digest = Derive(password, salt, kIterations);
    if (digest.isEmpty())
        return {};
    // Base64 has no '$', so splitting on it gives back exactly four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool VerifyPassword(const QString& password, const QString& stored)
{
    if (gCheckRecorder)
        gCheckRecorder(stored);
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // Refused before any derivation: a damaged count such as 20000000 would otherwise keep the
    // processor busy for long.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    const QByteArray actual = Derive(password, salt, iterations);
    // The sizes are compared first because CRYPTO_memcmp reads that many bytes from both. Its time
    // does not depend on where they differ.
    return !actual.isEmpty() && actual.size() == expected.size()
        && CRYPTO_memcmp(actual.constData(), expected.constData(), actual.size()) == 0;
}

const QString& DecoyHash()
{
    // Hashed once, with the current iteration count, so checking it costs as much as checking a
    // newly stored password.
    static const QString decoy = HashPassword(QStringLiteral("no such account"));
    return decoy;
}

QString GenerateRandomPassword()
{
    // Leaves out I, O, 0 and 1, which are easily misread. With 32 characters, bounded() gives an
    // index from 0 to 31.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 8; ++i)
        password += alphabet.at(static_cast<int>(QRandomGenerator::system()->bounded(alphabet.size())));
    return password;
}

void RecordPasswordChecksForTests(std::function<void(const QString& stored)> recorder)
{
    gCheckRecorder = std::move(recorder);
}
