#include "DbFixture.h"
#include "core/db/RecordsetRows.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Rows S1 .. S25 of amount n % 5 and kind n % 2, read highest amount first, then highest id.
class WindowedRows : public EmptyDbTest {
protected:
    void SetUp() override
    {
        EmptyDbTest::SetUp();
        ASSERT_TRUE(db::PrepareSchema());
        const db::TableDef listed{QStringLiteral("tbl_Listed"),
                                  {db::Key(QStringLiteral("ListedID")), db::Text(QStringLiteral("Name"), 50),
                                   db::Int(QStringLiteral("Kind")), db::Money(QStringLiteral("Amount"), QStringLiteral("0"))}};
        ASSERT_TRUE(db::EnsureTable(listed));
        for (int n = 1; n <= 25; ++n)
            ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Listed (Name, Kind, Amount) VALUES (?, ?, ?)",
                                      {QStringLiteral("S%1").arg(n), n % 2, n % 5}));
    }
    // With `lastFirst`, the windows past the middle are read from the last row; with
    // `inFirstWindow`, the count and total are read beside the first window.
    static db::WindowedQuery Query(int kind, bool lastFirst = false, bool inFirstWindow = false)
    {
        db::WindowedQuery query{QStringLiteral("Name"), QStringLiteral("FROM tbl_Listed WHERE Kind = ? OR ? = -1"), {kind, kind},
                                QStringLiteral("Amount DESC, ListedID DESC"),
                                inFirstWindow ? QStringLiteral("SUM(Amount) OVER () AS Total")
                                              : QStringLiteral("SUM(Amount) AS Total")};
        if (lastFirst)
            query.orderLastFirst = QStringLiteral("Amount, ListedID");
        query.countedInFirstWindow = inFirstWindow;
        return query;
    }
    static bool Load(int kind, RowsOnDemand<QString>* rows, db::Recordset* counted = nullptr, QString* error = nullptr,
                     bool lastFirst = false, bool inFirstWindow = false)
    {
        return db::WindowedRowsOf<QString>(Query(kind, lastFirst, inFirstWindow),
                                           [](const db::Recordset& rs) { return rs.Text(QStringLiteral("Name")); }, rows,
                                           error, counted, 4);
    }
    // Every row's name, read front to back.
    static QStringList Names(const RowsOnDemand<QString>& rows)
    {
        QStringList names;
        for (const QString& name : rows)
            names << name;
        return names;
    }
};

} // namespace

TEST_F(WindowedRows, RowsComeInTheirOrderAcrossWindowsWithTheirOwnCountAndTotals)
{
    const auto ordered = [](int kind) {
        QStringList names;
        for (int amount = 4; amount >= 0; --amount)
            for (int n = 25; n >= 1; --n)
                if (n % 5 == amount && (kind < 0 || n % 2 == kind))
                    names << QStringLiteral("S%1").arg(n);
        return names;
    };
    struct Case {
        int kind;
        QStringList names;
        const char* total;
        bool lastFirst;
        bool inFirstWindow;
    };
    for (const Case& c : {Case{1, ordered(1), "24.00", false, false}, Case{-1, ordered(-1), "50.00", false, false},
                          Case{1, ordered(1), "24.00", true, false}, Case{-1, ordered(-1), "50.00", true, false},
                          Case{1, ordered(1), "24.00", false, true}, Case{-1, ordered(-1), "50.00", true, true},
                          Case{7, {}, "0.00", true, true}}) {
        SCOPED_TRACE(QStringLiteral("kind %1%2%3")
                         .arg(c.kind)
                         .arg(c.lastFirst ? ", last first" : "", c.inFirstWindow ? ", counted in the first window" : "")
                         .toStdString());
        RowsOnDemand<QString> rows;
        db::Recordset counted;
        ASSERT_TRUE(Load(c.kind, &rows, &counted, nullptr, c.lastFirst, c.inFirstWindow));
        EXPECT_EQ(rows.size(), c.names.size());
        EXPECT_EQ(counted.Money(QStringLiteral("Total")).Format(), c.total);
        EXPECT_EQ(Names(rows), c.names);
        if (c.names.isEmpty())
            continue;
        // Read out of order: the last window first, then back to the first.
        EXPECT_EQ(rows.last(), c.names.last());
        EXPECT_EQ(rows.at(5), c.names.at(5));
        EXPECT_EQ(rows.first(), c.names.first());
    }
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(WindowedRows, AWindowIsReadWhenARowOfItIsAndRowsGoneSinceTheCountReadEmpty)
{
    RowsOnDemand<QString> rows;
    ASSERT_TRUE(Load(-1, &rows));
    ASSERT_EQ(rows.size(), 25);
    EXPECT_EQ(rows.at(1), "S19"); // amount 4: S24, S19, S14, S9, S4
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_Listed"));
    EXPECT_EQ(rows.at(3), "S9"); // of the window read before the delete
    EXPECT_EQ(rows.at(4), QString());
    EXPECT_EQ(rows.at(24), QString());
}

// A window the lost server cannot give is no row, is told once, and is read once the server is back.
TEST_F(WindowedRows, AWindowOfALostServerReadsNothingSaysSoOnceAndReadsAgainLater)
{
    RowsOnDemand<QString> rows;
    ASSERT_TRUE(Load(-1, &rows));
    const db::ConnectionSettings settings = gConn.Settings();
    gConn.LoseServerForTest();
    const quint64 unread = db::UnreadRowCount();
    EXPECT_EQ(rows.at(0), QString());
    EXPECT_EQ(rows.at(12), QString());
    EXPECT_EQ(db::UnreadRowCount(), unread + 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs.texts, QStringList{db::DatabaseUnreachableText()});

    ASSERT_TRUE(gConn.Open(settings));
    // The user's next key press: the next action, which may open the connection again.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QObject pressed;
    QCoreApplication::sendEvent(&pressed, &press);
    msgs.Clear();
    EXPECT_EQ(rows.at(0), "S24");
    EXPECT_EQ(db::UnreadRowCount(), unread + 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(WindowedRows, AnEmptyResultHasNoRowsAndAFailedCountSaysWhy)
{
    RowsOnDemand<QString> rows;
    db::Recordset counted;
    ASSERT_TRUE(Load(7, &rows, &counted));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(Names(rows).isEmpty());
    EXPECT_EQ(counted.Money(QStringLiteral("Total")).Format(), "0.00");

    db::WindowedQuery broken = Query(1);
    broken.from = QStringLiteral("FROM tbl_Missing WHERE Kind = ? OR ? = -1");
    QString error;
    EXPECT_FALSE(db::WindowedRowsOf<QString>(broken, [](const db::Recordset&) { return QString(); }, &rows, &error));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(WindowedRows, ColumnsAndACountOfItsOwnTakeTheirOwnParameters)
{
    // Each row reads a look-up of its own with a parameter; the count reads a join whose
    // parameter comes before the list's.
    db::WindowedQuery query = Query(0);
    query.columns = QStringLiteral("Name, (SELECT COUNT(*) FROM tbl_Listed o WHERE o.Amount = tbl_Listed.Amount "
                                   "AND o.Kind = ?) AS Peers");
    query.columnParams = {1};
    query.countFrom = QStringLiteral("FROM tbl_Listed JOIN (SELECT MAX(ListedID) AS Top FROM tbl_Listed WHERE Kind = ?) t "
                                     "ON ListedID <= t.Top WHERE Kind = ? OR ? = -1");
    query.countParams = {1, 0, 0};
    RowsOnDemand<QString> rows;
    db::Recordset counted;
    QString error;
    ASSERT_TRUE(db::WindowedRowsOf<QString>(
        query, [](const db::Recordset& rs) { return rs.Text(QStringLiteral("Name")) + QLatin1Char('/') + rs.Text(QStringLiteral("Peers")); },
        &rows, &error, &counted, 4))
        << error.toStdString();
    // Even rows up to S25 (the last odd one): S2 .. S24; S24 of amount 4 beside S9 and S19 of
    // kind 1, S22 of amount 2 beside S7 and S17.
    EXPECT_EQ(rows.size(), 12);
    EXPECT_EQ(counted.Money(QStringLiteral("Total")).Format(), "26.00");
    EXPECT_EQ(rows.first(), "S24/2");
    EXPECT_EQ(rows.at(5), "S22/2");
}
