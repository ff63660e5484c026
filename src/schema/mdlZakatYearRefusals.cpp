#include "mdlZakatYearRefusals.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"

namespace mdlZakatYearRefusals {

namespace {

const QString kTrigger = QStringLiteral("TR_VCZakatHeader_YearNearToday");
// The Hijri year of the Gregorian year the desk stores as the day's, floor((year - 622) * 33 / 32)
// in whole numbers, as the program reckons it; the years near it are ten back to the next one.
const QString kHijriOfDay = QStringLiteral("(((NEW.GregorianYear - 622) * 33) / 32)");

} // namespace

QString YearRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A zakat assessment is made for a Hijri year near today"),
                                     QStringLiteral("make it"));
}

void EnsureTriggers()
{
    if (!db::TableExists(QStringLiteral("tbl_VC_ZakatHeader")))
        return;
    mdlReleaseRefusals::EnsureRefusal(
        {kTrigger, QStringLiteral("fn_vczakatheader_yearneartoday"), QStringLiteral("tbl_VC_ZakatHeader"),
         QStringLiteral("INSERT"),
         QStringLiteral("NEW.GregorianYear IS NOT NULL AND NEW.HijriYear IS NOT NULL AND NEW.GregorianYear > 622"),
         QStringLiteral("NEW.HijriYear < %1 - 10 OR NEW.HijriYear > %1 + 1").arg(kHijriOfDay)},
        YearRefusal());
}

} // namespace mdlZakatYearRefusals
