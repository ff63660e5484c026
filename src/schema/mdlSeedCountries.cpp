#include "mdlSeedCountries.h"
#include "core/db/mdlDB.h"
#include <QList>
#include <QStringList>

namespace mdlSeedCountries {

namespace {

struct CountryCurrency {
    QString code;
    QStringList names; // variants of one country's name, as users may have typed them
};

const QList<CountryCurrency>& CurrencyTable()
{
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

const QString kDefaultCode = QStringLiteral("USD");

} // namespace

bool SetCountryCurrency(const QString& countryName, const QString& currencyCode)
{
    // USD is the fallback filled in below, so it may still be replaced by the real code.
    return gConn.Execute(QStringLiteral("UPDATE tbl_Country SET CurrencyCode = ? WHERE UPPER(CountryName) = ? "
                                        "AND (CurrencyCode IS NULL OR CurrencyCode = ? OR CurrencyCode = '')"),
                         {currencyCode, countryName.toUpper(), kDefaultCode});
}

bool ApplyCountryCurrencies()
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    for (const CountryCurrency& entry : CurrencyTable())
        for (const QString& name : entry.names)
            if (!SetCountryCurrency(name, entry.code))
                return false;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Country SET CurrencyCode = ? WHERE CurrencyCode IS NULL"),
                       {kDefaultCode}))
        return false;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_User SET Email = Username WHERE Email IS NULL AND Username LIKE ?"),
                       {QStringLiteral("%@%.%")}))
        return false;
    return tx.Commit();
}

} // namespace mdlSeedCountries
