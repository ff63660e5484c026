/*
 * Checks that a notification log row is written whatever the length or content of its values, and
 * that it lands under the right tenant and branch. FitColumn, which cuts a text to its column, is
 * tested by itself first; the two log writers follow against the database.
 */
#include "NotifyDispatchFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotificationLog.h"

using mdlNotificationLog::FitColumn;

TEST(NotifyLogText, TextsAreCutToTheirColumnWithoutBreakingACharacter)
{
    const QString smile = QString::fromUtf8("😀"); // two units of the column's width
    // The width counts UTF-16 units, and the smile takes two. 498 x and the smile make exactly
    // 500, so the smile stays and the y goes. 499 x and the smile make 501, and a cut at 500 would
    // split the pair, so 499 units remain. A null character is dropped, and half a pair standing
    // alone becomes U+FFFD.
    const struct {
        QString text;
        int width;
        QString expected;
    } cases[] = {
        {QString(600, 'm'), 500, QString(500, 'm')},
        {QString(500, 'm'), 500, QString(500, 'm')},
        {QString(498, 'x') + smile + "y", 500, QString(498, 'x') + smile},
        {QString(499, 'x') + smile, 500, QString(499, 'x')}, // half a character is no character
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 10, QStringLiteral("ab")},
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), 10, QStringLiteral("a\uFFFDb")},
        {QStringLiteral("O'Neil's"), 20, QStringLiteral("O'Neil's")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitColumn(c.text, c.width), c.expected) << c.text.left(20).toStdString();
}

TEST_F(NotifyDispatchTest, NoRowIsLostToAValueTooLongForItsColumn)
{
    // Each text is longer than its column, for instance 150 characters for the 100 of ActionKey.
    // No tenant or branch is passed, yet the row must be found under the fixture's own.
    mdlNotificationLog::WriteNotificationLog(QString(150, 'K'), 5, QString(30, 'C'), QString(250, 'n'),
                                             QString(250, 'a'), QString(600, 'm'), QString(30, 'S'),
                                             QString(700, 'e') + QChar(0));
    auto rs = gConn.Query(QStringLiteral("SELECT * FROM tbl_NotificationLog WHERE TenantID = ? AND BranchID = ?"),
                          {tenant, branch});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text("ActionKey"), QString(100, 'K'));
    EXPECT_EQ(rs->Text("Channel"), QString(20, 'C'));
    EXPECT_EQ(rs->Text("RecipientName"), QString(200, 'n'));
    EXPECT_EQ(rs->Text("RecipientAddress"), QString(200, 'a'));
    EXPECT_EQ(rs->Text("MessageSent"), QString(500, 'm'));
    EXPECT_EQ(rs->Text("Status"), QString(20, 'S'));
    EXPECT_EQ(rs->Text("ErrorMsg"), QString(500, 'e'));
    EXPECT_EQ(rs->Int("RefID"), 5);
    EXPECT_TRUE(rs->DateTime("SentAt").isValid());
}

TEST_F(NotifyDispatchTest, ADirectSendsRowBelongsToItsTenantAndNoBranch)
{
    const int other = AddTenant("OTHER");
    mdlNotificationLog::WriteTenantNotificationLog(other, QStringLiteral("PASSWORD_RESET"), 0, QStringLiteral("EMAIL"),
                                                   QStringLiteral("Ann"), QStringLiteral("ann@example.com"), {},
                                                   QStringLiteral("FAILED"), QStringLiteral("No EMAIL gateway"));
    // No branch is stored as 0 here and not as NULL, so the row is looked up with BranchID = 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE TenantID = ? AND BranchID = 0 AND RefID = 0 "
                    "AND Status = 'FAILED'",
                    {other}),
              1);
}
