/*
 * Creates a table with a Code of at most five characters and checks that plain SQL writes past
 * that width fail with a message naming the column and its limit. SetUp prepares the schema before
 * EnsureTable declares the table, and the test later declares it again with one more column.
 */
#include "DbFixture.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

// The database holds the declared widths of text columns on both backends, whoever writes.
namespace text_widths {

const QString kWidthsTable = QStringLiteral("tbl_Widths");

class TextWidths : public EmptyDbTest {
protected:
    void SetUp() override
    {
        EmptyDbTest::SetUp();
        ASSERT_TRUE(db::PrepareSchema());
        ASSERT_TRUE(db::EnsureTable({kWidthsTable, {db::Key(QStringLiteral("WidthID")), db::Text(QStringLiteral("Code"), 5),
                                              db::Memo(QStringLiteral("Body"))}}));
    }

    // Each row also carries a Body of 5000 characters, so an insert that succeeds shows that the
    // memo column takes long text while Code is held to 5.
    static bool Insert(const QString& code, QString* error)
    {
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_Widths (Code, Body) VALUES (?, ?)"),
                             {code, QString(5000, QLatin1Char('b'))}, error);
    }
    static int Rows() { return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Widths")).toInt(); }
};

TEST_F(TextWidths, AWiderTextIsRefusedOnInsertAndUpdate)
{
    QString error;
    ASSERT_TRUE(Insert(QStringLiteral("ABCDE"), &error)) << error.toStdString();
    EXPECT_FALSE(Insert(QStringLiteral("ABCDEF"), &error));
    EXPECT_EQ(error, QStringLiteral("Code is longer than 5 characters"));
    // Characters, not bytes: five of them fit whatever their encoding.
    EXPECT_TRUE(Insert(QStringLiteral("\u00e9\u00e9\u00e9\u00e9\u00e9"), &error)) << error.toStdString();
    EXPECT_EQ(Rows(), 2);

    // With no WHERE the update covers both rows, and the check after it finds ABCDE still in
    // place.
    EXPECT_FALSE(gConn.Execute(QStringLiteral("UPDATE tbl_Widths SET Code = ?"), {QStringLiteral("TOOLONG")}, &error));
    EXPECT_EQ(error, QStringLiteral("Code is longer than 5 characters"));
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Widths WHERE Code = 'ABCDE'")).toInt(), 1);

    // Ensured again (the next start), the table keeps one rule and the same refusal.
    ASSERT_TRUE(db::EnsureTable({kWidthsTable, {db::Key(QStringLiteral("WidthID")), db::Text(QStringLiteral("Code"), 5),
                                          db::Memo(QStringLiteral("Body")), db::Text(QStringLiteral("Added"), 2)}}));
    // Added came with the second EnsureTable, so its limit of 2 holds for a column put onto a
    // table that already has rows.
    EXPECT_FALSE(gConn.Execute(QStringLiteral("UPDATE tbl_Widths SET Added = 'XYZ'"), {}, &error));
    EXPECT_EQ(error, QStringLiteral("Added is longer than 2 characters"));
    EXPECT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_Widths SET Added = 'XY'"), {}, &error)) << error.toStdString();
}

} // namespace text_widths
