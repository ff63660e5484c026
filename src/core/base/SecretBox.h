#pragma once
// Secrets that must be sent later are kept AES-256-GCM encrypted. Those in the shared
// database (secret settings, gateway keys) are under the installation key, so every
// workstation reads them; the installation settings file's passwords are under a key
// file of the user's own configuration folder.
#include <QString>

namespace SecretBox {
bool IsProtected(const QString& stored); // either form
// A value for the database: "enc:v2:<base64>" under the installation key; empty with
// `error` filled on failure (InstallationKey::MissingMessage() on a workstation without it).
QString Protect(const QString& plain, QString* error = nullptr);
// A value for this account's own files: "enc:v1:<base64>" under the account's key.
QString ProtectForAccount(const QString& plain);
// Either form back in clear; a value not protected is returned as it is. False with
// `error` filled when it cannot be read here.
bool Unprotect(const QString& stored, QString* plain, QString* error = nullptr);
// Kept under an account's own key: a database secret saved before the installation key,
// to be protected again under it where it can be read.
bool IsAccountProtected(const QString& stored);
}
