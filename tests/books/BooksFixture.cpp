/*
 * Writes period locks and reads back audit rows and message boxes for the accounting-book tests,
 * for the signed-in tenant unless AddLock is told another.
 */
#include "BooksFixture.h"
#include "core/db/mdlDB.h"

void BooksTest::AddLock(const QDate& day, int tenantId) const
{
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, ?, 'TEST', ?)",
         {tenantId ? tenantId : tenant, db::DateText(day), user});
}

QStringList BooksTest::AuditRows(const char* table) const
{
    QStringList rows;
    auto rs = gConn.Query("SELECT Action, OldRefID, NewRefID, UserID, Description FROM tbl_AuditLog "
                          "WHERE TenantID = ? AND TableName = ? ORDER BY LogID",
                          {tenant, QString::fromLatin1(table)});
    // A query that fails gives an empty list, the same as a table without audit rows.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(rs->Text("Action"))
                    .arg(rs->Int("OldRefID"))
                    .arg(rs->Int("NewRefID"))
                    .arg(rs->Int("UserID"))
                    .arg(rs->Text("Description"));
    return rows;
}

void BooksTest::ExpectOnlyBox(MsgButtons buttons, MsgIcon icon, const QString& text) const
{
    // This must stop the helper, since requests[0] does not exist when no box was shown; the
    // calling test itself goes on.
    ASSERT_EQ(msgs.requests.size(), 1) << msgs.texts.join('\n').toStdString();
    EXPECT_EQ(msgs.requests[0].buttons, buttons);
    EXPECT_EQ(msgs.requests[0].icon, icon);
    EXPECT_EQ(msgs.requests[0].text, text);
}
