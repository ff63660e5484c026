#pragma once
// The tenant's fiscal year: its first month is the setting FISCAL_YEAR_START_MONTH ("JANUARY"
// ... "DECEMBER", or its number), else the tenant record's FiscalYearStartMonth of earlier
// versions, else April. Reports, the period close and the posting check all read it here.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlFiscalYear {

inline const QString kSettingKey = QStringLiteral("FISCAL_YEAR_START_MONTH");
constexpr int kDefaultStartMonth = 4; // April

// "JANUARY" ... "DECEMBER", the setting's choices in order.
const QStringList& MonthNames();
// The month a stored value names (a name of MonthNames in any case, or 1 to 12); 0 when none.
int MonthOf(const QString& stored);

// The current tenant's first month; nothing when it cannot be read.
std::optional<int> ReadStartMonth();
// The same, April when it cannot be read.
int StartMonth();

// The first and last day of the fiscal year, starting in `startMonth`, that holds `day`.
QDate YearStart(const QDate& day, int startMonth);
QDate YearEnd(const QDate& day, int startMonth);

// "FY2025" for a calendar year, else "FY" + the start year + "-" + the next year's last two digits.
QString Label(const QDate& day, int startMonth);

} // namespace mdlFiscalYear
