/*
 * Checks that equal passwords hash differently and that only the exact password verifies.
 */
#include "core/base/PasswordHash.h"
#include <gtest/gtest.h>

TEST(PasswordHash, SaltedHashVerifiesOnlyTheRightPassword)
{
    const QString a = HashPassword("admin123");
    const QString b = HashPassword("admin123");
    EXPECT_NE(a, b);
    EXPECT_LE(a.size(), 200);
    EXPECT_TRUE(VerifyPassword("admin123", a));
    EXPECT_FALSE(VerifyPassword("Admin123", a));
    // Malformed values are refused, as is the plain password stored unhashed.
    for (const char* stored : {"", "admin123", "pbkdf2-sha256$x$y$z", "pbkdf2-sha256$1$$"})
        EXPECT_FALSE(VerifyPassword("admin123", stored)) << stored;
}
