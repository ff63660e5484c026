/*
 * Tests how typed phone numbers are brought to international form, first with the country code
 * passed in, then with the code read from the tenant's settings.
 */
#include "VCRegisterFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCUtils.h"

// Ten digits with a leading 0 swap the 0 for the code, and nine digits get the code put in front.
// Numbers of other shapes, such as 12345 or 1771234567, come back unchanged. A leading plus keeps
// the number's own country, while input without digits gives an empty string.
TEST(VCNormalizePhone, InternationalFormWithTheCountryCode)
{
    struct Case {
        const char* typed;
        const char* normal;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"abc", ""},
        {"0771234567", "+94771234567"},
        {"771234567", "+94771234567"},
        {"94771234567", "+94771234567"},
        {"077 123 4567", "+94771234567"},
        {"(077) 123-4567", "+94771234567"},
        {"+94 77 123 4567", "+94771234567"},
        {" +44 20 7946 0958 ", "+442079460958"},
        {"+1", "+1"},
        {"0094771234567", "0094771234567"},
        {"12345", "12345"},
        {"07712345", "07712345"},
        {"1771234567", "1771234567"},
        {"abcdefghi123456789", "+94123456789"},
        {"077+1234567", "077+1234567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdlVCUtils::NormalizeVCPhone(QString::fromLatin1(c.typed), QStringLiteral("94")),
                  QString::fromLatin1(c.normal))
            << c.typed;
}

class VCPhoneSettingTest : public VCRegisterTest {};

TEST_F(VCPhoneSettingTest, TheCountryCodeComesFromTheTenantsSetting)
{
    // No setting has been inserted yet, so the default code 94 applies.
    EXPECT_EQ(mdlVCUtils::NormalizeVCPhone(QStringLiteral("0771234567")), QStringLiteral("+94771234567"));
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'SMS_COUNTRY_CODE', '960')",
         {tenant});
    EXPECT_EQ(mdlVCUtils::NormalizeVCPhone(QStringLiteral("0771234567")), QStringLiteral("+960771234567"));
    EXPECT_EQ(mdlVCUtils::NormalizeVCPhone(QStringLiteral("960771234567")), QStringLiteral("+960771234567"));
}
