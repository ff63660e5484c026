/*
 * Checks how the default countries reach tbl_Country: a full list with currencies after a first
 * start, a refill only while the list is empty, and one told error when it cannot be read. The
 * helpers turn the table's state into a number or one joined text for comparison. The first test
 * only reads what start-up left, while the other two call CreateDefaultCountries themselves.
 */
#include "DbFixture.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedCountries.h"

namespace {

int CountryCount(const QString& where = {})
{
    // The condition is appended as it stands, so it must begin with a space, as in " WHERE
    // IsActive = 1".
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Country") + where).toInt();
}

// "name|alpha-2|alpha-3|active|currency" of one country; empty when there is none.
QString Country(const char* name)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT CountryName, CountryCode, ISOCode, IsActive, "
                                               "COALESCE(CurrencyCode, '<null>') AS Currency FROM tbl_Country "
                                               "WHERE CountryName = ?"),
                                {QString::fromLatin1(name)});
    // A failed query and an unknown name both give empty text, so neither can match an expected
    // row.
    if (!rs || rs->Eof())
        return {};
    return QStringList{rs->Text("CountryName"), rs->Text("CountryCode"), rs->Text("ISOCode"), rs->Text("IsActive"),
                       rs->Text("Currency")}
        .join(QLatin1Char('|'));
}

} // namespace

using DefaultCountriesTest = DbTest;
using DefaultCountriesOnEmptyDb = EmptyDbTest;

// The start-up seeding filled the empty list before giving countries their currencies.
TEST_F(DefaultCountriesTest, AFirstStartHasTheWholeListWithCurrencies)
{
    EXPECT_EQ(CountryCount(), 134);
    // COUNT(DISTINCT) skips nulls, so 134 here means that no row repeats or lacks the value.
    for (const char* column : {"CountryName", "CountryCode", "ISOCode"})
        EXPECT_EQ(ExecScalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM tbl_Country").arg(column)).toInt(), 134)
            << column;
    EXPECT_EQ(CountryCount(" WHERE IsActive = 1 AND CurrencyCode IS NOT NULL"), 134);
    EXPECT_EQ(Country("SRI LANKA"), "SRI LANKA|LK|LKA|1|LKR");
    EXPECT_EQ(Country("GERMANY"), "GERMANY|DE|DEU|1|EUR");
    EXPECT_EQ(Country("GUINEA-BISSAU"), "GUINEA-BISSAU|GW|GNB|1|USD");
    EXPECT_EQ(Country("UNITED KINGDOM"), "UNITED KINGDOM|GB|GBR|1|GBP");
    // Inserted in the order of their names.
    EXPECT_EQ(ExecScalar("SELECT CountryName FROM tbl_Country ORDER BY CountryID LIMIT 1").toString(), "AFGHANISTAN");
    EXPECT_EQ(ExecScalar("SELECT CountryName FROM tbl_Country ORDER BY CountryID DESC LIMIT 1").toString(), "ZIMBABWE");
}

TEST_F(DefaultCountriesTest, OnlyAnEmptyListIsFilled)
{
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_Country"));
    EXPECT_TRUE(mdlSeedCountries::CreateDefaultCountries());
    // This call alone leaves CurrencyCode null, so the currencies of a first start come from a
    // separate step.
    EXPECT_EQ(CountryCount(" WHERE IsActive = 1 AND CurrencyCode IS NULL"), 134);
    EXPECT_EQ(Country("ALGERIA"), "ALGERIA|DZ|DZA|1|<null>");

    // A list users emptied and began again, even with one inactive row, receives nothing.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_Country"));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Country (CountryName, CountryCode, IsActive) VALUES ('NARNIA', 'NA', 0)"));
    // Leaving a list that has rows alone is a success, so the call returns true and tells nothing.
    EXPECT_TRUE(mdlSeedCountries::CreateDefaultCountries());
    EXPECT_EQ(CountryCount(), 1);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(DefaultCountriesOnEmptyDb, AnUnreadableListIsToldAndFilledWithNothing)
{
    EXPECT_FALSE(mdlSeedCountries::CreateDefaultCountries());
    // Asserted, since first() needs a list that is not empty.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("CreateDefaultCountries Error: ")) << msgs.texts.first().toStdString();
}
