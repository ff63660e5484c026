/*
 * Runs statements against a small tbl_Sample and checks what the query layer sends, what its
 * recordsets give back and how it fails. The fixture's tests share the global gConn, used directly
 * or through OpenRS and ExecScalar, and find the messages raised on the way in msgs. The QueryText
 * tests call plain text functions and need no table. Where the backends differ, a test asks
 * gConn.GetBackend() and adapts or skips.
 */
#include "DbFixture.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"

namespace {

class QueryHelpers : public EmptyDbTest {
protected:
    void SetUp() override
    {
        EmptyDbTest::SetUp();
        ASSERT_TRUE(db::PrepareSchema());
        // Name accepts NULL, and Amount and CreatedAt have defaults, so a test inserts only the
        // columns it is about.
        ASSERT_TRUE(db::EnsureTable({QStringLiteral("tbl_Sample"),
                                     {db::Key(QStringLiteral("SampleID")), db::Text(QStringLiteral("Name"), 50),
                                      db::Money(QStringLiteral("Amount"), QStringLiteral("0")),
                                      db::DateTime(QStringLiteral("CreatedAt"), db::kDefaultNow)}}));
    }
};

} // namespace

TEST(QueryText, SqlQuoteAndNZ)
{
    EXPECT_EQ(SqlQuote("O'Brien"), "O''Brien");
    EXPECT_EQ(SqlQuote("plain"), "plain");
    EXPECT_EQ(SqlQuote(""), "");
    EXPECT_EQ(NZ(QVariant(), QString()).toString(), "");
    // Only a null variant takes the replacement. An empty text and a 0 are values, so NZ(0, 5)
    // stays 0.
    EXPECT_EQ(NZ(QVariant(QString("")), "x").toString(), "");
    EXPECT_EQ(NZ(QVariant(0), 5).toInt(), 0);
    // A table or column name cannot be sent as a parameter, so it has to be judged by its
    // characters before it is put into a statement.
    EXPECT_FALSE(db::IsSafeIdentifier("tbl_X; DROP TABLE y"));
    EXPECT_TRUE(db::IsSafeIdentifier("tbl_SystemSettings"));
}

TEST_F(QueryHelpers, ExecScalarEdges)
{
    // No row and a row holding NULL give the same null variant, and neither raises a message, so a
    // caller cannot tell them apart by the result.
    EXPECT_TRUE(ExecScalar("SELECT Name FROM tbl_Sample WHERE SampleID = ?", {42}).isNull());
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES (NULL)"));
    EXPECT_TRUE(ExecScalar("SELECT Name FROM tbl_Sample").isNull());
    EXPECT_TRUE(msgs.texts.isEmpty());

    // A failing statement also gives a null variant, but with two messages. Their order shows the
    // path: OpenRS reports first, then ExecScalar, which called it.
    EXPECT_TRUE(ExecScalar("SELECT Nope FROM tbl_Missing").isNull());
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_TRUE(msgs.texts[0].startsWith("OpenRS Error : "));
    EXPECT_TRUE(msgs.texts[1].startsWith("ExecScalar Error : "));
}

TEST_F(QueryHelpers, TextIsCaseInsensitiveAndValuesRoundTrip)
{
    const qint64 id = gConn.InsertReturningId("INSERT INTO tbl_Sample (Name, Amount) VALUES (?, ?)",
                                              {"O'Brien", QVariant::fromValue(Currency::FromString("1234.5678"))},
                                              "SampleID");
    ASSERT_GT(id, 0);
    // Both the equality and the LIKE must ignore case on either backend: 'o'brien' and 'O'B%' each
    // have to match the stored O'Brien. The field names below are spelled in another case as well.
    auto rs = OpenRS("SELECT * FROM tbl_Sample WHERE Name = ? AND Name LIKE ?", {"o'brien", "O'B%"});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("sampleid"), id);
    // All four decimals must survive, which a value rounded to cents on the way would not show.
    EXPECT_EQ(rs->Money("AMOUNT").ToString(), "1234.5678");
    // The default is local time, stored as text the program can read back.
    EXPECT_LE(qAbs(rs->DateTime("CreatedAt").secsTo(QDateTime::currentDateTime())), 120);
}

// Rows read back down a column: empty, repeated and changing texts between numbers, and
// fields asked in another order or spelling from one row to the next.
TEST_F(QueryHelpers, RowsReadBackTheirOwnValues)
{
    // A text wrongly carried over from the row above shows wherever the value changes. EXPENSE and
    // EXPENSES share their first seven letters, so comparing only a common beginning would not
    // tell them apart.
    const char* const names[] = {"", "ASSET", "ASSET", "", "", "EXPENSE", "EXPENSES"};
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name, Amount) VALUES (?, ?)", {names[i], QString::number(i)}));
    auto rs = OpenRS("SELECT Name, Amount, SampleID FROM tbl_Sample ORDER BY SampleID");
    ASSERT_TRUE(rs);
    for (int i = 0; !rs->Eof(); rs->MoveNext(), ++i) {
        SCOPED_TRACE(i);
        // Even rows ask for Name and then Amount; odd rows start with amount and read the name
        // twice, as a variant and as text. A guess that the next field follows the last one asked
        // therefore fails on every change of row.
        if (i % 2 == 0) {
            EXPECT_EQ(rs->Text("Name"), names[i]);
            EXPECT_EQ(rs->Money("Amount"), Currency::FromUnits(i));
        } else {
            EXPECT_EQ(rs->Money("amount"), Currency::FromUnits(i));
            EXPECT_EQ(rs->Value("NAME").toString(), names[i]);
            EXPECT_EQ(rs->Text("Name"), names[i]);
        }
    }
}

TEST_F(QueryHelpers, ALongResultReadsEveryTextItsRowsHold)
{
    // Names that come back in turn with unique ones among them, and a column of unique numbers:
    // enough rows for the recordset to keep many decoded texts of a column, and to judge one.
    constexpr int kRows = 5000;
    // Every third row gets a name of its own and the others share 97 names. Row 3 is 'N3', while
    // row 98 is 'PARTY 1' like row 1, because 98 % 97 = 1. The recursive part stops once i reaches
    // kRows.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                              "FROM n WHERE i < ?) SELECT CASE WHEN i % 3 = 0 THEN 'N' || i ELSE 'PARTY ' || (i % 97) "
                              "END FROM n",
                              {kRows}));
    auto rs = OpenRS("SELECT Name, 'DOC-' || SampleID AS DocNo FROM tbl_Sample ORDER BY SampleID");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), kRows);
    // MoveFirst runs after each pass, so the second pass reads all rows again, now with whatever
    // texts the first one left decoded.
    for (int pass = 0; pass < 2; ++pass, rs->MoveFirst()) {
        for (int i = 1; !rs->Eof(); rs->MoveNext(), ++i) {
            const QString name = i % 3 == 0 ? QStringLiteral("N%1").arg(i) : QStringLiteral("PARTY %1").arg(i % 97);
            ASSERT_EQ(rs->Text("Name"), name) << i;
            // DocNo is built from SampleID, so this also needs the keys to run from 1 without
            // gaps, in the order the rows were generated.
            ASSERT_EQ(rs->Text("DocNo"), QStringLiteral("DOC-%1").arg(i)) << i;
        }
    }
}

// A list reads the rows it shows, in the order they are shown, often from a copy of the result.
TEST_F(QueryHelpers, RowsReadInAnyOrderFromACopyKeepTheirValues)
{
    // An empty text and a NULL stand side by side because they must stay different all the way to
    // the reader.
    const QVariant names[] = {QString(""), QVariant(), QString("ASSET")};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name, Amount) VALUES (?, ?)", {names[i], i * 10}));
    // The length is given because the bytes include zeros; without it the array would end at the
    // first one and be empty.
    const QByteArray picture("\x00\x01\xffPNG\x00", 7);
    std::optional<db::Recordset> copy;
    {
        auto rs = OpenRS("SELECT Name, Amount, ? AS Picture FROM tbl_Sample ORDER BY SampleID", {picture});
        ASSERT_TRUE(rs);
        // The recordset it was copied from is destroyed at the end of this block, so every read
        // below depends on what the copy itself keeps alive.
        copy = *rs;
    }
    ASSERT_EQ(copy->RecordCount(), 3);
    // The order jumps both ways and returns to rows 2 and 0, so a value remembered from an earlier
    // row would be noticed.
    for (const int row : {2, 0, 1, 2, 0}) {
        SCOPED_TRACE(row);
        copy->MoveTo(row);
        EXPECT_EQ(copy->IsNull("Name"), row == 1);
        // The fallback stands in for NULL alone: row 1 gives "(none)", while row 0 gives its empty
        // text.
        EXPECT_EQ(copy->Text("Name", "(none)"), row == 1 ? "(none)" : names[row].toString());
        EXPECT_EQ(copy->Money("Amount"), Currency::FromUnits(row * 10));
        EXPECT_EQ(copy->Value("Picture").toByteArray(), picture);
    }
}

TEST_F(QueryHelpers, NestedTransactionsAndInjectedFailure)
{
    {
        db::Transaction outer(gConn);
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES ('kept')"));
        {
            // This transaction ends without Commit, so its destructor undoes 'dropped' and leaves
            // the outer one, with 'kept', able to commit.
            db::Transaction inner(gConn);
            ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES ('dropped')"));
        } // rolled back to its savepoint
        ASSERT_TRUE(outer.Commit());
    }
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Sample").toInt(), 1);

    // The count starts here and does not include the transaction's own BEGIN: the first insert
    // succeeds and the second is the one that fails.
    gConn.FailNthStatement(2);
    {
        db::Transaction tx(gConn);
        EXPECT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES ('a')"));
        EXPECT_FALSE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES ('b')"));
    }
    // Still only 'kept': 'a' succeeded but went with its uncommitted transaction. The query itself
    // working shows that the injected failure does not repeat.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Sample").toInt(), 1);
    EXPECT_EQ(gConn.TransactionDepth(), 0);
}

// The benchmarks replay a trace on the engine itself: it must hold the transaction control
// and the values as the database received them.
TEST_F(QueryHelpers, TraceHoldsStatementsAsSent)
{
    std::vector<db::TracedStatement> trace;
    // The connection writes to this local vector through the pointer, so tracing has to be
    // switched off before the vector goes out of scope.
    gConn.SetTrace(&trace);
    {
        db::Transaction tx(gConn);
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name, Amount, CreatedAt) VALUES (?, ?, ?)",
                                  {QVariant(), QVariant::fromValue(Currency::FromString("2.5")),
                                   QDateTime(QDate(2024, 6, 1), QTime(12, 0))}));
        ASSERT_TRUE(tx.Commit());
    }
    gConn.SetTrace(nullptr);
    // Runs with tracing off, so it must not appear below: the three entries are BEGIN, the INSERT
    // and COMMIT.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_Sample"));

    ASSERT_EQ(trace.size(), 3u);
    EXPECT_TRUE(trace[0].sql.startsWith("BEGIN"));
    EXPECT_EQ(trace[2].sql, "COMMIT");
    const QVariantList& sent = trace[1].params;
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[0].isNull());
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        EXPECT_EQ(sent[1].value<Currency>(), Currency::FromString("2.5")); // sent typed as numeric
    else
        EXPECT_EQ(sent[1].toString(), "2.5");
    // A moment is sent as text with a blank between date and time and no fraction.
    EXPECT_EQ(sent[2].toString(), "2024-06-01 12:00:00");
}

TEST_F(QueryHelpers, LostConnectionIsReopenedOnce)
{
    // No transaction is open here, so the next statement can be run on a new connection without
    // losing earlier work. The count of 1 shows that it was stored once, not twice.
    gConn.DropConnectionForTest();
    EXPECT_TRUE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES ('after')"));
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Sample").toInt(), 1);
}

TEST_F(QueryHelpers, ValuesWhoseTypeTheStatementLeavesOpenAreText)
{
    // Twice: the second run is the prepared statement.
    for (int run = 0; run < 2; ++run) {
        // Nothing around a bare '?' tells the engine its type, so the layer has to settle on text;
        // the NULL beside it must still arrive as NULL.
        auto rs = gConn.Query("SELECT ? AS Word, ? IS NULL AS Missing", {"abc", QVariant()});
        ASSERT_TRUE(rs && !rs->Eof()) << gConn.LastError().toStdString();
        EXPECT_EQ(rs->Text("Word"), "abc");
        EXPECT_TRUE(rs->Bool("Missing"));
    }
}

// Flags come back as whole numbers, reals or text, whichever the column and the engine give.
TEST_F(QueryHelpers, FlagsReadAsTrueWhenNotZeroWhateverTheirStorage)
{
    auto rs = gConn.Query("SELECT 0 AS Zero, 1 AS One, 2 AS Two, -1 AS Minus, 0.0 AS RealZero, 0.5 AS Half, "
                          "'true' AS Word, '0' AS ZeroText, NULL AS Missing");
    ASSERT_TRUE(rs && !rs->Eof()) << gConn.LastError().toStdString();
    const struct {
        const char* field;
        bool read;
    } cases[] = {{"Zero", false},    {"One", true},  {"Two", true},       {"Minus", true}, {"RealZero", false},
                 {"Half", true},     {"Word", true}, {"ZeroText", false}};
    for (const auto& c : cases)
        EXPECT_EQ(rs->Bool(c.field), c.read) << c.field;
    // NULL is neither true nor false: it takes the caller's fallback, which is false when none is
    // given.
    EXPECT_TRUE(rs->Bool("Missing", true));
    EXPECT_FALSE(rs->Bool("Missing"));
}

// A loop that makes each name afresh (from a char array) must still read each its own column,
// whatever order the reads come in row by row.
TEST_F(QueryHelpers, NamesMadeAfreshForEachReadFindTheirColumns)
{
    // UNION ALL promises no order, so ORDER BY 1 fixes the rows as (1, 2) and then (3, 4).
    auto rs = gConn.Query("SELECT 1 AS A, 2 AS B UNION ALL SELECT 3, 4 ORDER BY 1");
    ASSERT_TRUE(rs) << gConn.LastError().toStdString();
    // Each call makes a new QString, which may lie where the previous one did. A column remembered
    // by address alone would then answer for the wrong name, such as 4 instead of 3 for A on the
    // second row.
    const auto read = [&rs](const char* name) { return rs->Int(QString::fromLatin1(name)); };
    EXPECT_EQ(read("A"), 1);
    EXPECT_EQ(read("B"), 2);
    rs->MoveNext();
    EXPECT_EQ(read("B"), 4);
    EXPECT_EQ(read("A"), 3);
    rs->MoveFirst();
    EXPECT_EQ(read("b"), 2);
    EXPECT_EQ(read("a"), 1);
}

// Texts made afresh for each run take the place of one another in memory, also after the kept
// statements were let go for room; each run answers for its own text, and a literal kept
// throughout still does.
TEST_F(QueryHelpers, EachRunAnswersForItsOwnTextWhereverItsTextLies)
{
    const QString kept = QStringLiteral("SELECT ? + 1000 AS V");
    for (int run = 0; run < 400; ++run) {
        // 7 and 300 have no common factor, so the first 300 runs give 300 different texts (0, 7,
        // 14, and so on) and the last 100 repeat the first ones, long after they were first used.
        const int n = run * 7 % 300;
        auto made = gConn.Query(QStringLiteral("SELECT %1 AS V").arg(n));
        ASSERT_TRUE(made) << gConn.LastError().toStdString();
        EXPECT_EQ(made->Int(QStringLiteral("V")), n);
        // The same string object is used in every run and only its value changes, so a statement
        // wrongly taken from the texts made in between would miss run + 1000.
        auto literal = gConn.Query(kept, {run});
        ASSERT_TRUE(literal) << gConn.LastError().toStdString();
        EXPECT_EQ(literal->Int(QStringLiteral("V")), run + 1000);
    }
}

TEST(QueryText, AStatementWithValueRowsIsBuiltForItsRowsAndMarks)
{
    const QString insert = QStringLiteral("INSERT INTO t (a, b) VALUES %1");
    const QString update = QStringLiteral("UPDATE t SET a = v.column2 FROM (VALUES %1) AS v");
    // The same text is asked for with different numbers of rows and marks, so a result kept by
    // text alone would be wrong: (2, 2) gives two pairs, (1, 3) one group of three. The second
    // round asks again when earlier results may be kept.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(db::WithValueRows(insert, 1, 2), QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"));
        EXPECT_EQ(db::WithValueRows(insert, 2, 2), QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?), (?, ?)"));
        EXPECT_EQ(db::WithValueRows(insert, 1, 3), QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?, ?)"));
        EXPECT_EQ(db::WithValueRows(update, 1, 2), QStringLiteral("UPDATE t SET a = v.column2 FROM (VALUES (?, ?)) AS v"));
    }
    // Statements made afresh, more than are kept, each with its own text.
    for (int n = 0; n < 200; ++n)
        EXPECT_EQ(db::WithValueRows(QStringLiteral("SELECT ") + QString::number(n) + QStringLiteral(" FROM (VALUES %1)"),
                                    1, 1),
                  QStringLiteral("SELECT %1 FROM (VALUES (?))").arg(n));
}

TEST_F(QueryHelpers, AStatementRunAgainAfterItsTableChangedSeesTheNewColumn)
{
    // The table changes through this connection, then through another workstation's.
    db::Connection otherWorkstation;
    // A connection of its own on the same database: what it alters does not pass through gConn,
    // which therefore has no statement of its own to notice the change by.
    ASSERT_TRUE(otherWorkstation.Open(gConn.Settings()));
    const struct {
        db::Connection* changedBy;
        const char* column;
    } changes[] = {{&gConn, "Extra"}, {&otherWorkstation, "Later"}};
    const QString sql = "SELECT * FROM tbl_Sample WHERE SampleID > ?";
    for (const auto& change : changes) {
        SCOPED_TRACE(change.column);
        // Running the query twice gives the connection the chance to keep it prepared, with the
        // columns the table had before the change.
        for (int run = 0; run < 2; ++run)
            ASSERT_TRUE(gConn.Query(sql, {0})) << gConn.LastError().toStdString();
        ASSERT_TRUE(change.changedBy->Execute(QStringLiteral("ALTER TABLE tbl_Sample ADD COLUMN %1 INTEGER")
                                                  .arg(QLatin1String(change.column))));
        auto rs = gConn.Query(sql, {0});
        ASSERT_TRUE(rs) << gConn.LastError().toStdString();
        // SELECT * is expanded when a statement is prepared, so a kept one must be prepared again
        // for the new column to appear.
        EXPECT_TRUE(rs->HasField(change.column));
    }
}

// Every reader relies on these types: whole numbers as qlonglong, reals as double, text,
// blobs as bytes, NULL as an empty variant; a null text or byte array goes in as NULL.
TEST_F(QueryHelpers, SqliteValuesKeepTheirTypesBothWays)
{
    if (gConn.GetBackend() != db::Backend::SQLite)
        GTEST_SKIP() << "the storage classes are SQLite's";
    // Each '? IS NULL' column gives 1 or 0, which shows what was bound: a null QString or
    // QByteArray arrives as NULL, an empty QString does not. The bool is stored as 1, and typeof
    // shows that a float is sent as text.
    auto rs = gConn.Query("SELECT 7 AS \"Whole\", 2.5 AS Real, 'x' AS Word, x'00ff' AS Bytes, NULL AS Empty, "
                          "? IS NULL AS NullText, ? IS NULL AS EmptyText, ? IS NULL AS NullBytes, ? AS Flag, "
                          "typeof(?) AS Kind",
                          {QString(), QString(""), QByteArray(), true, QVariant(2.5f)});
    ASSERT_TRUE(rs && !rs->Eof()) << gConn.LastError().toStdString();
    EXPECT_EQ(rs->FieldNames(), QStringList({"Whole", "Real", "Word", "Bytes", "Empty", "NullText", "EmptyText",
                                             "NullBytes", "Flag", "Kind"}));
    const struct {
        const char* field;
        QVariant value;
    } expected[] = {{"Whole", QVariant(qlonglong(7))},    {"Real", QVariant(2.5)},
                    {"Word", QVariant(QString("x"))},     {"Bytes", QVariant(QByteArray("\x00\xff", 2))},
                    {"Empty", QVariant()},              {"NullText", QVariant(qlonglong(1))},
                    {"EmptyText", QVariant(qlonglong(0))}, {"NullBytes", QVariant(qlonglong(1))},
                    {"Flag", QVariant(qlonglong(1))},     {"Kind", QVariant(QString("text"))}};
    for (const auto& e : expected) {
        const QVariant v = rs->Value(e.field);
        // Numbers of different types can compare equal as variants, so the type is checked by
        // itself.
        EXPECT_EQ(v.metaType(), e.value.metaType()) << e.field;
        EXPECT_EQ(v, e.value) << e.field;
    }

    // Refused are a second statement in one text, a value too many and a value too few. SQLite
    // treats an unbound '?' as NULL, so without the last check the INSERT would store an empty
    // name; the count of 0 shows that it did not.
    EXPECT_FALSE(gConn.Query("SELECT 1; SELECT 2"));
    EXPECT_FALSE(gConn.Query("SELECT ?", {1, 2}));
    EXPECT_FALSE(gConn.Execute("INSERT INTO tbl_Sample (Name) VALUES (?)"));
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Sample").toInt(), 0);
}

TEST_F(QueryHelpers, MomentsStoredAsTextReadBackAsWrittenOrInvalid)
{
    const QDateTime moment(QDate(2024, 6, 1), QTime(10, 20, 30));
    // A fraction is dropped and trailing blanks are ignored, and a date alone means the start of
    // that day. A time without seconds, an hour of 25, a month of 13 or another order of the parts
    // gives an invalid moment, not a near guess.
    const struct {
        const char* stored;
        QDateTime read;
    } cases[] = {
        {"2024-06-01 10:20:30", moment},
        {"2024-06-01T10:20:30", moment},
        {"2024-06-01 10:20:30.125", moment},
        {"2024-06-01 10:20:30  ", moment},
        {"2024-06-01", QDate(2024, 6, 1).startOfDay()},
        {"2024-06-01 10:20", QDateTime()},
        {"2024-06-01 25:00:00", QDateTime()},
        {"2024-13-01 10:20:30", QDateTime()},
        {"01/06/2024", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases) {
        auto rs = OpenRS("SELECT ? AS Stored", {QString::fromLatin1(c.stored)});
        ASSERT_TRUE(rs && !rs->Eof());
        // Two invalid QDateTimes compare equal, so this line covers the refused texts too.
        EXPECT_EQ(rs->DateTime("Stored"), c.read) << c.stored;
        EXPECT_EQ(db::ToDateTime(QString::fromLatin1(c.stored)), c.read) << c.stored;
    }
}
