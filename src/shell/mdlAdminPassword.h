#pragma once
// The system administrator changes its own password.
#include <QString>

namespace mdlAdminPassword {

// Shortest password the administrator may choose.
inline constexpr int kMinimumLength = 8;

// Needs the SUPER scope. Replaces the password of the signed-in administrator (gUsername)
// when `current` is its password and `next` is typed alike in `confirm`, is at least
// kMinimumLength characters and is not the seeded one. Writes the change to the system
// audit log. False with the refusal in `message`.
bool ChangePassword(const QString& current, const QString& next, const QString& confirm, QString* message);

} // namespace mdlAdminPassword
