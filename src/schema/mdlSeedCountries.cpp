/*
 * Fills an empty country table with a built-in list, then gives countries a currency code by
 * matching their names. The two steps share nothing but the names: the rows are inserted without a
 * currency, and the currency pass later updates whatever rows it finds, built-in or typed by
 * users. So the list has to be in place before the codes are applied, or there is nothing to
 * match. USD serves both as a real code and as the mark of a row still open to change, which lets
 * the currency pass be repeated without overwriting other codes.
 */
#include "mdlSeedCountries.h"
#include "SeedTable.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include <QList>
#include <QStringList>

namespace mdlSeedCountries {

namespace {

// One currency and the names of the countries that receive it. Under EUR the list holds different
// countries, elsewhere the spellings of a single one; the code treats both alike, with one update
// per name.
struct CountryCurrency {
    QString code;
    QStringList names; // variants of one country's name, as users may have typed them
};

// A name must match the whole stored country name, so each spelling worth catching needs its own
// entry. Names that occur nowhere in the table, such as UAE in a freshly seeded list, update no
// row and do no harm. Put a name under one code only: once a row holds a code other than USD, a
// second entry for it no longer applies.
const QList<CountryCurrency>& CurrencyTable()
{
    // Static because the function returns a reference; the list is built on the first call and
    // lives until the program ends.
    static const QList<CountryCurrency> table = {
        {"LKR", {"SRI LANKA"}},
        {"INR", {"INDIA"}},
        {"USD", {"UNITED STATES", "UNITED STATES OF AMERICA", "USA"}},
        {"GBP", {"UNITED KINGDOM", "UK", "GREAT BRITAIN"}},
        {"EUR", {"GERMANY", "FRANCE", "ITALY", "SPAIN", "NETHERLANDS", "BELGIUM", "AUSTRIA", "PORTUGAL",
                 "GREECE", "IRELAND", "FINLAND", "LUXEMBOURG", "MALTA", "CYPRUS", "SLOVAKIA", "SLOVENIA",
                 "ESTONIA", "LATVIA", "LITHUANIA"}},
        {"AED", {"UNITED ARAB EMIRATES", "UAE"}},
        {"SAR", {"SAUDI ARABIA"}},
        {"QAR", {"QATAR"}},
        {"KWD", {"KUWAIT"}},
        {"OMR", {"OMAN"}},
        {"BHD", {"BAHRAIN"}},
        {"AUD", {"AUSTRALIA"}},
        {"SGD", {"SINGAPORE"}},
        {"MYR", {"MALAYSIA"}},
        {"PKR", {"PAKISTAN"}},
        {"BDT", {"BANGLADESH"}},
        {"NPR", {"NEPAL"}},
        {"CAD", {"CANADA"}},
        {"JPY", {"JAPAN"}},
        {"CNY", {"CHINA"}},
        {"KRW", {"SOUTH KOREA", "KOREA REPUBLIC OF"}},
        {"IDR", {"INDONESIA"}},
        {"THB", {"THAILAND"}},
        {"PHP", {"PHILIPPINES"}},
        {"VND", {"VIETNAM"}},
        {"NZD", {"NEW ZEALAND"}},
        {"ZAR", {"SOUTH AFRICA"}},
        {"EGP", {"EGYPT"}},
        {"NGN", {"NIGERIA"}},
        {"KES", {"KENYA"}},
        {"TRY", {"TURKEY"}},
        {"RUB", {"RUSSIA"}},
        {"BRL", {"BRAZIL"}},
        {"MXN", {"MEXICO"}},
        {"CHF", {"SWITZERLAND"}},
        {"NOK", {"NORWAY"}},
        {"SEK", {"SWEDEN"}},
        {"DKK", {"DENMARK"}},
        {"PLN", {"POLAND"}},
        {"MVR", {"MALDIVES"}},
    };
    return table;
}

// Used both to fill in missing codes and to recognise the rows that may still be replaced. The two
// uses have to agree: with another value here, rows already filled with USD would count as settled
// and keep it, even when the table above knows their real code.
const QString kDefaultCode = QStringLiteral("USD");

// Name, ISO 3166-1 alpha-2 and alpha-3, in the order of insertion. The currency step
// finds countries by these names.
const QList<QVariantList>& DefaultCountryRows()
{
    // The values of each row follow the column order given to InsertMissing in
    // CreateDefaultCountries: CountryName, CountryCode, ISOCode. A name changed here must also be
    // changed in CurrencyTable, or that country falls through to USD.
    static const QList<QVariantList> rows = {
        {"AFGHANISTAN", "AF", "AFG"}, {"ALBANIA", "AL", "ALB"}, {"ALGERIA", "DZ", "DZA"}, {"ANDORRA", "AD", "AND"},
        {"ANGOLA", "AO", "AGO"}, {"ANTIGUA AND BARBUDA", "AG", "ATG"}, {"ARGENTINA", "AR", "ARG"},
        {"ARMENIA", "AM", "ARM"}, {"AUSTRALIA", "AU", "AUS"}, {"AUSTRIA", "AT", "AUT"}, {"AZERBAIJAN", "AZ", "AZE"},
        {"BAHAMAS", "BS", "BHS"}, {"BAHRAIN", "BH", "BHR"}, {"BANGLADESH", "BD", "BGD"}, {"BARBADOS", "BB", "BRB"},
        {"BELARUS", "BY", "BLR"}, {"BELGIUM", "BE", "BEL"}, {"BELIZE", "BZ", "BLZ"}, {"BENIN", "BJ", "BEN"},
        {"BHUTAN", "BT", "BTN"}, {"BOLIVIA", "BO", "BOL"}, {"BOSNIA AND HERZEGOVINA", "BA", "BIH"},
        {"BOTSWANA", "BW", "BWA"}, {"BRAZIL", "BR", "BRA"}, {"BRUNEI", "BN", "BRN"}, {"BULGARIA", "BG", "BGR"},
        {"BURKINA FASO", "BF", "BFA"}, {"BURUNDI", "BI", "BDI"}, {"CAMBODIA", "KH", "KHM"},
        {"CAMEROON", "CM", "CMR"}, {"CANADA", "CA", "CAN"}, {"CAPE VERDE", "CV", "CPV"},
        {"CENTRAL AFRICAN REPUBLIC", "CF", "CAF"}, {"CHAD", "TD", "TCD"}, {"CHILE", "CL", "CHL"},
        {"CHINA", "CN", "CHN"}, {"COLOMBIA", "CO", "COL"}, {"COMOROS", "KM", "COM"}, {"COSTA RICA", "CR", "CRI"},
        {"CROATIA", "HR", "HRV"}, {"CUBA", "CU", "CUB"}, {"CYPRUS", "CY", "CYP"}, {"CZECH REPUBLIC", "CZ", "CZE"},
        {"DENMARK", "DK", "DNK"}, {"DJIBOUTI", "DJ", "DJI"}, {"DOMINICA", "DM", "DMA"},
        {"DOMINICAN REPUBLIC", "DO", "DOM"}, {"ECUADOR", "EC", "ECU"}, {"EGYPT", "EG", "EGY"},
        {"EL SALVADOR", "SV", "SLV"}, {"EQUATORIAL GUINEA", "GQ", "GNQ"}, {"ERITREA", "ER", "ERI"},
        {"ESTONIA", "EE", "EST"}, {"ESWATINI", "SZ", "SWZ"}, {"ETHIOPIA", "ET", "ETH"}, {"FIJI", "FJ", "FJI"},
        {"FINLAND", "FI", "FIN"}, {"FRANCE", "FR", "FRA"}, {"GABON", "GA", "GAB"}, {"GAMBIA", "GM", "GMB"},
        {"GEORGIA", "GE", "GEO"}, {"GERMANY", "DE", "DEU"}, {"GHANA", "GH", "GHA"}, {"GREECE", "GR", "GRC"},
        {"GRENADA", "GD", "GRD"}, {"GUATEMALA", "GT", "GTM"}, {"GUINEA", "GN", "GIN"},
        {"GUINEA-BISSAU", "GW", "GNB"}, {"GUYANA", "GY", "GUY"}, {"HAITI", "HT", "HTI"}, {"HONDURAS", "HN", "HND"},
        {"HUNGARY", "HU", "HUN"}, {"ICELAND", "IS", "ISL"}, {"INDIA", "IN", "IND"}, {"INDONESIA", "ID", "IDN"},
        {"IRAN", "IR", "IRN"}, {"IRAQ", "IQ", "IRQ"}, {"IRELAND", "IE", "IRL"}, {"ISRAEL", "IL", "ISR"},
        {"ITALY", "IT", "ITA"}, {"JAMAICA", "JM", "JAM"}, {"JAPAN", "JP", "JPN"}, {"JORDAN", "JO", "JOR"},
        {"KAZAKHSTAN", "KZ", "KAZ"}, {"KENYA", "KE", "KEN"}, {"KIRIBATI", "KI", "KIR"}, {"KUWAIT", "KW", "KWT"},
        {"KYRGYZSTAN", "KG", "KGZ"}, {"LAOS", "LA", "LAO"}, {"LEBANON", "LB", "LBN"}, {"LIBYA", "LY", "LBY"},
        {"LUXEMBOURG", "LU", "LUX"}, {"MALAYSIA", "MY", "MYS"}, {"MALDIVES", "MV", "MDV"}, {"MALTA", "MT", "MLT"},
        {"MEXICO", "MX", "MEX"}, {"MOROCCO", "MA", "MAR"}, {"NEPAL", "NP", "NPL"}, {"NETHERLANDS", "NL", "NLD"},
        {"NEW ZEALAND", "NZ", "NZL"}, {"NIGERIA", "NG", "NGA"}, {"NORWAY", "NO", "NOR"}, {"OMAN", "OM", "OMN"},
        {"PAKISTAN", "PK", "PAK"}, {"PHILIPPINES", "PH", "PHL"}, {"POLAND", "PL", "POL"}, {"PORTUGAL", "PT", "PRT"},
        {"QATAR", "QA", "QAT"}, {"ROMANIA", "RO", "ROU"}, {"RUSSIA", "RU", "RUS"}, {"SAUDI ARABIA", "SA", "SAU"},
        {"SINGAPORE", "SG", "SGP"}, {"SOUTH AFRICA", "ZA", "ZAF"}, {"SOUTH KOREA", "KR", "KOR"},
        {"SPAIN", "ES", "ESP"}, {"SRI LANKA", "LK", "LKA"}, {"SUDAN", "SD", "SDN"}, {"SWEDEN", "SE", "SWE"},
        {"SWITZERLAND", "CH", "CHE"}, {"SYRIA", "SY", "SYR"}, {"TAIWAN", "TW", "TWN"}, {"THAILAND", "TH", "THA"},
        {"TUNISIA", "TN", "TUN"}, {"TURKEY", "TR", "TUR"}, {"UGANDA", "UG", "UGA"}, {"UKRAINE", "UA", "UKR"},
        {"UNITED ARAB EMIRATES", "AE", "ARE"}, {"UNITED KINGDOM", "GB", "GBR"}, {"UNITED STATES", "US", "USA"},
        {"UZBEKISTAN", "UZ", "UZB"}, {"VENEZUELA", "VE", "VEN"}, {"VIETNAM", "VN", "VNM"}, {"YEMEN", "YE", "YEM"},
        {"ZIMBABWE", "ZW", "ZWE"},
    };
    return rows;
}

} // namespace

// Both sides of the name comparison are upper-cased, so "India" and "INDIA" are one country. With
// INR for INDIA, a row holding NULL, an empty code or USD becomes INR, while a row set to EUR
// stays EUR. The result tells whether the statement ran, not whether a country matched: an unknown
// name returns true.
bool SetCountryCurrency(const QString& countryName, const QString& currencyCode)
{
    // USD is the fallback filled in below, so it may still be replaced by the real code.
    return gConn.Execute(QStringLiteral("UPDATE tbl_Country SET CurrencyCode = ? WHERE UPPER(CountryName) = ? "
                                        "AND (CurrencyCode IS NULL OR CurrencyCode = ? OR CurrencyCode = '')"),
                         {currencyCode, countryName.toUpper(), kDefaultCode});
}

// Works in two stages: a one-row probe decides whether the list is wanted at all, then SeedTable
// inserts it. A table with a single country therefore stays at one country, and the list is not
// completed around it.
bool CreateDefaultCountries()
{
    QString error;
    // LIMIT 1 is enough, since only the presence of a row matters, not how many there are. The
    // error text is taken from this very call for the message below.
    const auto any = gConn.Query(QStringLiteral("SELECT CountryID FROM tbl_Country LIMIT 1"), {}, &error);
    // No recordset means that the query failed, which differs from an empty result. Treating it as
    // empty would start inserting into a table whose state is unknown.
    if (!any) {
        MsgBox(QStringLiteral("CreateDefaultCountries Error: ") + error);
        return false;
    }
    // A list users have begun to keep is theirs.
    if (!any->Eof())
        return true;
    // The 1 makes the first column, CountryName, the key by which a row counts as missing. A
    // negative result means failure; zero inserted rows is still a success, hence the comparison
    // with >= 0.
    return SeedTable::InsertMissing(QStringLiteral("tbl_Country"), {"CountryName", "CountryCode", "ISOCode"}, 1,
                                    DefaultCountryRows())
        >= 0;
}

// Runs as one transaction in a fixed order: the known codes first, then USD for the rest, then the
// users' addresses. Every failed statement returns before Commit, so a partly coded list is not
// committed. A second run changes nothing in rows that already hold their code.
bool ApplyCountryCurrencies()
{
    // There is one UPDATE per name, 19 for EUR alone, and the transaction makes them a single
    // unit. Without an active one the function stops before writing anything.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    // SetCountryCurrency is also public, so it opens no transaction of its own and relies on the
    // one held here.
    for (const CountryCurrency& entry : CurrencyTable())
        for (const QString& name : entry.names)
            if (!SetCountryCurrency(name, entry.code))
                return false;
    // Has to follow the loop: only countries whose names the table does not know should still be
    // NULL here. ALBANIA, for example, is in the built-in list but has no entry in CurrencyTable,
    // so it gets USD.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Country SET CurrencyCode = ? WHERE CurrencyCode IS NULL"),
                       {kDefaultCode}))
        return false;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_User SET Email = Username WHERE Email IS NULL AND Username LIKE ?"),
                       {QStringLiteral("%@%.%")}))
        return false;
    // The outcome of the commit is the outcome of the whole pass, as nothing counts as applied
    // before it.
    return tx.Commit();
}

} // namespace mdlSeedCountries
