/*
 * Works out the tenant's first fiscal month from the database and does the date arithmetic for a
 * given first month. ReadStartMonth and StartMonth do the reading; YearStart is the base that
 * YearEnd and Label build on.
 */
#include "ledger/mdlFiscalYear.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlFiscalYear {

const QStringList& MonthNames()
{
    static const QStringList kNames{
        QStringLiteral("JANUARY"), QStringLiteral("FEBRUARY"), QStringLiteral("MARCH"),     QStringLiteral("APRIL"),
        QStringLiteral("MAY"),     QStringLiteral("JUNE"),     QStringLiteral("JULY"),      QStringLiteral("AUGUST"),
        QStringLiteral("SEPTEMBER"), QStringLiteral("OCTOBER"), QStringLiteral("NOVEMBER"), QStringLiteral("DECEMBER")};
    return kNames;
}

// "april" is found at index 3 and gives 4; an unknown name gives -1 + 1 = 0, and so does a number
// out of range such as "13".
int MonthOf(const QString& stored)
{
    const QString text = stored.trimmed().toUpper();
    bool number = false;
    const int month = text.toInt(&number);
    if (number)
        return (month >= 1 && month <= 12) ? month : 0;
    return static_cast<int>(MonthNames().indexOf(text)) + 1;
}

std::optional<int> ReadStartMonth()
{
    // MIN keeps the subquery to one value, NULL when no setting without a branch exists, so the
    // tenant's own column still arrives in the same row.
    auto rs = gConn.Query(QStringLiteral("SELECT (SELECT MIN(s.SettingValue) FROM tbl_SystemSettings s "
                                         "WHERE s.TenantID = t.TenantID AND s.BranchID IS NULL AND s.SettingKey = ?) "
                                         "AS Setting, t.FiscalYearStartMonth FROM tbl_Tenant t WHERE t.TenantID = ?"),
                          {kSettingKey, gTenantID});
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return kDefaultStartMonth;
    if (const int set = MonthOf(rs->Text(QStringLiteral("Setting"))); set > 0)
        return set;
    const int earlier = rs->Int(QStringLiteral("FiscalYearStartMonth"));
    return (earlier >= 1 && earlier <= 12) ? earlier : kDefaultStartMonth;
}

int StartMonth()
{
    return ReadStartMonth().value_or(kDefaultStartMonth);
}

// With `startMonth` 4, 10 February 2025 gives 1 April 2024, and 1 April 2025 gives itself.
// `startMonth` must be 1 to 12, or the date is invalid.
QDate YearStart(const QDate& day, int startMonth)
{
    return QDate(day.month() < startMonth ? day.year() - 1 : day.year(), startMonth, 1);
}

QDate YearEnd(const QDate& day, int startMonth)
{
    // Adding the year before stepping back a day handles leap years: a start of 1 March 2023 ends
    // on 29 February 2024.
    return YearStart(day, startMonth).addYears(1).addDays(-1);
}

QString Label(const QDate& day, int startMonth)
{
    const int startYear = YearStart(day, startMonth).year();
    if (startMonth == 1)
        return QStringLiteral("FY%1").arg(startYear, 4, 10, QLatin1Char('0'));
    // A start year of 2024 gives "FY2024-25", and 2099 gives "FY2099-00".
    return QStringLiteral("FY%1-%2").arg(startYear, 4, 10, QLatin1Char('0')).arg(QString::number(startYear + 1).right(2));
}

} // namespace mdlFiscalYear
