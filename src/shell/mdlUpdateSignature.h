#pragma once
// The update manifest is trusted only with an Ed25519 signature of its exact bytes by
// the maker's release key, whose public half is built into the program.
#include <QByteArray>

namespace mdlUpdateSignature {

// True when `signatureBase64` (Base64 text, blanks around it allowed) is a valid
// signature of `manifest` under the key in use.
bool VerifyManifest(const QByteArray& manifest, const QByteArray& signatureBase64);

// Tests sign with a key of their own: a raw 32-byte public key replaces the built-in
// one, an empty one restores it. Returns the key replaced (empty: the built-in one).
QByteArray UseTestKey(const QByteArray& rawPublicKey);

} // namespace mdlUpdateSignature
