/*
 * Writes amounts through a bound parameter into a NUMERIC(18,4) column and reads each back as
 * Currency. The outcome depends on the backend: on SQLite the marked rows must fail with a reason,
 * elsewhere each row must come back equal.
 */
#include "DbFixture.h"
#include "core/db/mdlDB.h"

// Money goes into a money column and comes back as the same amount, or the statement is
// refused with its reason: never stored as another amount.
namespace {

class StoredMoney : public EmptyDbTest {
protected:
    void SetUp() override
    {
        EmptyDbTest::SetUp();
        ASSERT_TRUE(gConn.Execute(QStringLiteral("CREATE TABLE tbl_StoredMoney (Amount NUMERIC(18,4))")));
    }
};

} // namespace

TEST_F(StoredMoney, EachAmountIsStoredExactlyOrRefused)
{
    const bool sqlite = gConn.GetBackend() == db::Backend::SQLite;
    // Near 900719925474.0993 neighbouring doubles lie about 0.00012 apart, wider than the last
    // decimal, so that amount is refused; near 399999999999.9999 they lie about 0.00006 apart and
    // it fits.
    const struct {
        const char* amount;
        bool refusedOnSqlite; // a double cannot hold it; PostgreSQL keeps every amount
    } cases[] = {
        {"9999999999999.9999", true},  {"-9999999999999.9999", true}, {"99999999999999.99", true},
        {"900719925474.0993", true},   {"99999999999999", false},     {"-99999999999999", false},
        {"399999999999.9999", false},  {"0.0001", false},             {"-123456789.1234", false},
        {"12.5", false},               {"9999999999999.99", false},   {"-99999999999.9999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Currency amount = Currency::FromString(QString::fromLatin1(c.amount));
        // Leaves the table empty, so the read below can only find this row's amount.
        ASSERT_TRUE(gConn.Execute(QStringLiteral("DELETE FROM tbl_StoredMoney")));
        QString error;
        const bool stored = gConn.Execute(QStringLiteral("INSERT INTO tbl_StoredMoney (Amount) VALUES (?)"),
                                          {QVariant::fromValue(amount)}, &error);
        if (sqlite && c.refusedOnSqlite) {
            // The refusal has to carry its text too, so a failure for another cause does not pass.
            EXPECT_FALSE(stored);
            EXPECT_TRUE(error.contains(QLatin1String("more digits than this database keeps exactly")))
                << error.toStdString();
            continue;
        }
        ASSERT_TRUE(stored) << error.toStdString();
        auto rs = gConn.Query(QStringLiteral("SELECT Amount FROM tbl_StoredMoney"));
        ASSERT_TRUE(rs && !rs->Eof());
        EXPECT_EQ(rs->Money(QStringLiteral("Amount")), amount) << rs->Money(QStringLiteral("Amount")).ToString(4).toStdString();
    }
}
