/*
 * Checks a detached signature over the manifest's bytes with OpenSSL. VerifyManifest picks the key
 * at each call, the one set by UseTestKey or else the built-in one, and answers false for
 * unreadable text, an unusable key or a failed OpenSSL call just as for a signature that does not
 * match.
 */
#include "mdlUpdateSignature.h"
#include <openssl/evp.h>
#include <memory>
#include <utility>

namespace mdlUpdateSignature {

namespace {

// The maker's release key (raw Ed25519 public key, Base64).
constexpr char kReleaseKey[] = "I97Yc0I0n/hBK4BpexfxjsGjJwZ7nIdiYJUSgGycyIc=";

QByteArray& TestKey()
{
    static QByteArray key;
    return key;
}

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

bool VerifyManifest(const QByteArray& manifest, const QByteArray& signatureBase64)
{
    const QByteArray rawKey = TestKey().isEmpty() ? QByteArray::fromBase64(kReleaseKey) : TestKey();
    // Strict decoding fails on a foreign character, so a line end has to be trimmed off first; an
    // Ed25519 signature is 64 bytes long.
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(rawKey.constData()),
        static_cast<size_t>(rawKey.size())));
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, so the digest argument stays null.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Errors can give negative values, so only 1 counts as valid.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                            static_cast<size_t>(decoded.decoded.size()),
                            reinterpret_cast<const unsigned char*>(manifest.constData()),
                            static_cast<size_t>(manifest.size()))
        == 1;
}

QByteArray UseTestKey(const QByteArray& rawPublicKey)
{
    return std::exchange(TestKey(), rawPublicKey);
}

} // namespace mdlUpdateSignature
