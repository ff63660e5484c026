#include "DbFixture.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "schema/SeedTable.h"

// Text that would change a statement if it were pasted into it goes through every way the
// program sends text and either comes back exactly as written or is refused; the statement
// itself never changes (no extra rows, no dropped table).
//
// What each backend does with the two kinds of text neither can keep:
// - NUL: PostgreSQL text cannot hold it and libpq would cut the value at it; SQLite would keep
//   it. Both refuse the statement, so a value never means one thing on one backend only.
// - A lone surrogate has no UTF-8 form: PostgreSQL would receive a '?' in its place and SQLite
//   reads back something else. Both refuse.
// Bytes that are not UTF-8 become U+FFFD when the QString is made; that text is stored as is.

namespace {

const QString kTable = QStringLiteral("tbl_Hostile");
const QString kPlaceholder = QStringLiteral("placeholder");

struct HostileCase {
    const char* name;
    QString text;
    bool refused;
};

QString Repeat(const QString& unit, int length)
{
    return unit.repeated(length / unit.size() + 1).left(length);
}

QList<HostileCase> Cases()
{
    return {
        {"quotes", QStringLiteral("O'Brien'); DROP TABLE tbl_Hostile; --\"x\""), false},
        {"backslashes", QStringLiteral("C:\\path\\n\\' \\\\"), false},
        {"dollar quoting", QStringLiteral("$$; DROP TABLE tbl_Hostile; $$ $tag$x$tag$"), false},
        {"escape string", QStringLiteral("E'\\x41\\047' || chr(39)"), false},
        {"comments", QStringLiteral("-- line\n/* block */ x"), false},
        {"statement separator", QStringLiteral("a'; DELETE FROM tbl_Hostile; SELECT '"), false},
        {"placeholders", QStringLiteral("? $1 $2 :name @p"), false},
        {"like wildcards", QStringLiteral("100% _a_ [x] !"), false},
        {"invalid UTF-8", QString::fromUtf8("\xff\xfe\xc3(\xed\xa0\x80"), false},
        {"every plane", QString::fromUtf8("é中\u2603 \U0001F600 \U00020000 \U000E0041 \U000F0001 \U0010FFFD"), false},
        {"10,000 characters", Repeat(QStringLiteral("'\\;$$--\u00e9\U0001F600"), 10000), false},
        {"NUL", QStringLiteral("before") + QChar(0) + QStringLiteral("after"), true},
        {"lone high surrogate", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), true},
        {"lone low surrogate", QChar(0xDC00) + QStringLiteral("tail"), true},
    };
}

class HostileText : public EmptyDbTest {
protected:
    void SetUp() override
    {
        EmptyDbTest::SetUp();
        ASSERT_TRUE(db::PrepareSchema());
        ASSERT_TRUE(db::EnsureTable({kTable, {db::Key(QStringLiteral("HostileID")), db::Memo(QStringLiteral("Body"))}}));
    }

    static qint64 Insert(const QString& body)
    {
        return gConn.InsertReturningId(QStringLiteral("INSERT INTO tbl_Hostile (Body) VALUES (?)"), {body},
                                       QStringLiteral("HostileID"));
    }

    static std::optional<db::Recordset> Equal(const QString& body)
    {
        return gConn.Query(QStringLiteral("SELECT HostileID, Body FROM tbl_Hostile WHERE Body = ?"), {body});
    }

    // The list forms' search: contains the text literally.
    static std::optional<db::Recordset> Search(const QString& body)
    {
        mdlListQuery::Conditions conditions;
        conditions.AddSearch({QStringLiteral("Body")}, body);
        return gConn.Query(QStringLiteral("SELECT HostileID FROM tbl_Hostile") + conditions.Sql(), conditions.params);
    }

    static bool Update(qint64 id, const QString& body, int* affected)
    {
        return gConn.Execute(QStringLiteral("UPDATE tbl_Hostile SET Body = ? WHERE HostileID = ?"), {body, id},
                             nullptr, affected);
    }

    static int Seed(const QList<QVariantList>& rows)
    {
        return SeedTable::InsertMissing(kTable, {QStringLiteral("Body")}, 1, rows);
    }

    static QStringList Bodies()
    {
        QStringList bodies;
        auto rs = gConn.Query(QStringLiteral("SELECT Body FROM tbl_Hostile ORDER BY HostileID"));
        EXPECT_TRUE(rs.has_value()) << gConn.LastError().toStdString();
        for (; rs && !rs->Eof(); rs->MoveNext())
            bodies << rs->Text(QStringLiteral("Body"));
        return bodies;
    }
};

} // namespace

TEST_F(HostileText, ComesBackExactlyOrIsRefused)
{
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(gConn.Execute(QStringLiteral("DELETE FROM tbl_Hostile")));
        const qint64 other = Insert(kPlaceholder);
        ASSERT_GT(other, 0);
        const QString seeded = QStringLiteral("seeded ") + c.text;
        int affected = 0;

        if (c.refused) {
            const int errors = gConn.ErrorCount();
            EXPECT_EQ(Insert(c.text), 0);
            EXPECT_FALSE(Equal(c.text).has_value());
            EXPECT_FALSE(Search(c.text).has_value());
            EXPECT_FALSE(Update(other, c.text, &affected));
            EXPECT_EQ(Seed({{c.text}}), -1);
            EXPECT_EQ(gConn.ErrorCount(), errors + 5);
            EXPECT_FALSE(gConn.LastError().isEmpty());
            EXPECT_EQ(Bodies(), QStringList{kPlaceholder});
            continue;
        }

        const qint64 id = Insert(c.text);
        ASSERT_GT(id, 0) << gConn.LastError().toStdString();

        auto equal = Equal(c.text);
        ASSERT_TRUE(equal.has_value()) << gConn.LastError().toStdString();
        ASSERT_EQ(equal->RecordCount(), 1);
        EXPECT_EQ(equal->Int64(QStringLiteral("HostileID")), id);
        EXPECT_EQ(equal->Text(QStringLiteral("Body")), c.text);

        auto found = Search(c.text);
        ASSERT_TRUE(found.has_value()) << gConn.LastError().toStdString();
        ASSERT_EQ(found->RecordCount(), 1);
        EXPECT_EQ(found->Int64(QStringLiteral("HostileID")), id);

        EXPECT_TRUE(Update(other, c.text, &affected)) << gConn.LastError().toStdString();
        EXPECT_EQ(affected, 1);

        // The existing key is found by value, the new one goes in.
        EXPECT_EQ(Seed({{c.text}, {seeded}}), 1) << gConn.LastError().toStdString();
        EXPECT_EQ(Bodies(), (QStringList{c.text, c.text, seeded}));
    }
}
