#include "mdlZakatYearRefusals.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"

namespace mdlZakatYearRefusals {

namespace {

const QString kTrigger = QStringLiteral("TR_VCZakatHeader_YearNearToday");
// The release whose desks first refused such years themselves; the refusal names it, whatever runs now.
const QString kRefusedFrom = QStringLiteral("5.25.11");

// The Hijri year of the Gregorian year the desk stores as the day's, floor((year - 622) * 33 / 32)
// in whole numbers, as the program reckons it; the years near it are ten back to the next one.
const QString kHijriOfDay = QStringLiteral("(((NEW.GregorianYear - 622) * 33) / 32)");

} // namespace

QString YearRefusal()
{
    return QStringLiteral("A zakat assessment is made for a Hijri year near today from VORN %1: make it from a desk "
                          "of %1 or later")
        .arg(kRefusedFrom);
}

void EnsureTriggers()
{
    if (!db::TableExists(QStringLiteral("tbl_VC_ZakatHeader")) || mdlBothTriggers::TriggerExists(kTrigger))
        return;
    mdlBothTriggers::CreateRefusingTrigger(
        kTrigger, QStringLiteral("fn_vczakatheader_yearneartoday"), QStringLiteral("INSERT ON tbl_VC_ZakatHeader"),
        QStringLiteral("NEW.GregorianYear IS NOT NULL AND NEW.HijriYear IS NOT NULL AND NEW.GregorianYear > 622"),
        QStringLiteral("NEW.HijriYear < %1 - 10 OR NEW.HijriYear > %1 + 1").arg(kHijriOfDay), YearRefusal());
}

} // namespace mdlZakatYearRefusals
