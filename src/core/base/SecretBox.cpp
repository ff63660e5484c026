/*
 * Encrypts texts with AES-256-GCM into a prefix plus base64, and turns them back. Protect and
 * ProtectForAccount differ in the key they fetch and the prefix they pass to Seal; Unprotect reads
 * the prefix to choose the key for Open. Seal and Open share one byte layout, 12 bytes of IV, 16
 * of tag, then the ciphertext, so a change to one needs the same change in the other. A failed key
 * fetch travels as an empty key, which both refuse.
 */
#include "SecretBox.h"
#include "AppPaths.h"
#include "InstallationKey.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace SecretBox {

namespace {

const QString kAccountPrefix = QStringLiteral("enc:v1:");
const QString kInstallationPrefix = QStringLiteral("enc:v2:");
constexpr int kKeyLen = 32;
constexpr int kIvLen = 12;
constexpr int kTagLen = 16;

// A file of exactly 32 bytes is taken as the key. With any other length a fresh random key
// replaces it, and values sealed under the former key no longer open.
QByteArray AccountKey()
{
    const QString path = QDir(AppPaths::ConfigDir()).filePath(QStringLiteral("secret.key"));
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.readAll();
        if (key.size() == kKeyLen)
            return key;
        // The same QFile is opened again below for writing, which fails while it is still open.
        f.close();
    }
    QByteArray key(kKeyLen, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyLen) != 1)
        return {};
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // Access is narrowed to the owner before the key bytes go in, not after.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(key);
    return key;
}

// Empty means failure and nothing else: even an empty `plain` yields the prefix and 40 base64
// characters, for the 28 bytes of IV and tag.
QString Seal(const QByteArray& key, const QString& prefix, const QString& plain)
{
    if (key.isEmpty())
        return {};
    const QByteArray data = plain.toUtf8();
    // GCM must not meet the same IV twice under one key, so each call draws a new one; sealing a
    // text twice gives two different results.
    QByteArray iv(kIvLen, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIvLen) != 1)
        return {};
    // GCM output is as long as its input, so the 16 extra bytes are spare room that the resize
    // cuts off: "abc" gets 19 bytes here and keeps 3.
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    QByteArray tag(kTagLen, Qt::Uninitialized);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int total = 0;
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(iv.constData())) == 1
        && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                             reinterpret_cast<const unsigned char*>(data.constData()), data.size()) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    // The tag exists only once the final step has run, so it is fetched after it.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagLen, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    out.resize(total);
    return prefix + QString::fromLatin1((iv + tag + out).toBase64());
}

// `plain` is written only on success; on failure the caller's text stays as it was.
bool Open(const QByteArray& key, const QString& sealed, QString* plain)
{
    const QByteArray blob = QByteArray::fromBase64(sealed.toLatin1());
    // Exactly 28 bytes is valid: an empty text, sealed. Anything shorter would leave IV or tag
    // incomplete.
    if (blob.size() < kIvLen + kTagLen || key.isEmpty())
        return false;
    const QByteArray iv = blob.left(kIvLen);
    QByteArray tag = blob.mid(kIvLen, kTagLen);
    const QByteArray data = blob.mid(kIvLen + kTagLen);
    QByteArray out(data.size() + 16, Qt::Uninitialized);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int total = 0;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(iv.constData())) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                             reinterpret_cast<const unsigned char*>(data.constData()), data.size()) == 1;
    total = len;
    // The tag has to be set before the final step, which compares it. A wrong key or a changed
    // byte fails here, and the bytes already in `out` are dropped.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagLen, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return false;
    out.resize(total);
    *plain = QString::fromUtf8(out);
    return true;
}

void Tell(QString* error, const QString& why)
{
    if (error)
        *error = why;
}

} // namespace

// Looks at the prefix alone; a true result does not say that the value can be opened here.
bool IsProtected(const QString& stored)
{
    return IsAccountProtected(stored) || stored.startsWith(kInstallationPrefix);
}

bool IsAccountProtected(const QString& stored)
{
    return stored.startsWith(kAccountPrefix);
}

QString Protect(const QString& plain, QString* error)
{
    QByteArray key;
    QString why;
    if (!InstallationKey::Get(&key, &why)) {
        Tell(error, why);
        return {};
    }
    const QString sealed = Seal(key, kInstallationPrefix, plain);
    if (sealed.isEmpty())
        Tell(error, QStringLiteral("The value could not be encrypted."));
    return sealed;
}

QString ProtectForAccount(const QString& plain)
{
    return Seal(AccountKey(), kAccountPrefix, plain);
}

// A failed read leaves `plain` untouched, and `error` may be null.
bool Unprotect(const QString& stored, QString* plain, QString* error)
{
    if (IsAccountProtected(stored)) {
        if (Open(AccountKey(), stored.mid(kAccountPrefix.size()), plain))
            return true;
        Tell(error, QStringLiteral("A secret was saved under another workstation's own key: open VORN once on the "
                                   "workstation that saved it, or enter it again."));
        return false;
    }
    // No known prefix means the text is in clear, so callers can pass protected and plain values
    // alike.
    if (!stored.startsWith(kInstallationPrefix)) {
        *plain = stored;
        return true;
    }
    QByteArray key;
    QString why;
    if (!InstallationKey::Get(&key, &why)) {
        Tell(error, why);
        return false;
    }
    if (Open(key, stored.mid(kInstallationPrefix.size()), plain))
        return true;
    Tell(error, QStringLiteral("A stored secret could not be decrypted with the installation key."));
    return false;
}

} // namespace SecretBox
