#pragma once
// Secrets that must be sent later (database password, gateway keys) are kept
// AES-256-GCM encrypted under a key file in the user's configuration folder.
#include <QString>

namespace SecretBox {
bool IsProtected(const QString& stored);
QString Protect(const QString& plain);             // "enc:v1:<base64>", empty on failure
bool Unprotect(const QString& stored, QString* plain); // a value not protected is returned as it is
}
