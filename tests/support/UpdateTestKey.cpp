/*
 * Makes a random Ed25519 key pair for one test and signs data with its private half. The
 * constructor hands the public half to mdlUpdateSignature::UseTestKey and keeps what that call
 * returned; the destructor passes it back. Objects that overlap must therefore end in reverse
 * order of creation, or an outdated key is put back.
 */
#include "UpdateTestKey.h"
#include "shell/mdlUpdateSignature.h"
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <memory>

namespace {

using PkeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

PkeyPtr PrivateKey(const QByteArray& raw)
{
    return PkeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(raw.constData()), raw.size()),
                   &EVP_PKEY_free);
}

} // namespace

UpdateTestKey::UpdateTestKey() : m_privateKey(32, '\0')
{
    RAND_bytes(reinterpret_cast<unsigned char*>(m_privateKey.data()), 32);
    QByteArray publicKey(32, '\0');
    size_t length = 32;
    EVP_PKEY_get_raw_public_key(PrivateKey(m_privateKey).get(), reinterpret_cast<unsigned char*>(publicKey.data()),
                                &length);
    m_previous = mdlUpdateSignature::UseTestKey(publicKey);
}

UpdateTestKey::~UpdateTestKey()
{
    mdlUpdateSignature::UseTestKey(m_previous);
}

QByteArray UpdateTestKey::Sign(const QByteArray& data) const
{
    const PkeyPtr key = PrivateKey(m_privateKey);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray signature(64, '\0');
    size_t length = 64;
    // Ed25519 does its own hashing, so the digest argument stays null, and the data is signed in
    // one call without update steps.
    EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    return signature.toBase64();
}
