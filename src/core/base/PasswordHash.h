#pragma once
// Salted one-way password hashes: "pbkdf2-sha256$iterations$salt$digest" (base64 parts).
#include <QString>
#include <functional>

QString HashPassword(const QString& password);
// True when `password` matches `stored`; an empty or malformed hash never matches.
bool VerifyPassword(const QString& password, const QString& stored);
// A stored form no typed password is known to match, checked when no account was found,
// so a refusal takes the same work whether or not the name exists.
const QString& DecoyHash();

// Eight characters from "ABCDEFGHJKLMNPQRSTUVWXYZ23456789", drawn from the system's
// secure random source: a first password, or one reset, that its user changes.
QString GenerateRandomPassword();

// Tests: `recorder` is handed every stored form VerifyPassword checks, from whichever
// thread checks it, until it is reset to an empty one.
void RecordPasswordChecksForTests(std::function<void(const QString& stored)> recorder);
