/*
 * Feeds typed dates to ReadDate and checks both answers it gives, the date returned and the
 * refusal written through the pointer. A date comes with an empty refusal and a refusal with a
 * null date; blank text gives neither.
 */
#include "core/base/TypedDate.h"
#include <gtest/gtest.h>

namespace {

using TypedDate::YearFirst;

// A date typed as text is read whole, as the date box reads it, or refused in words; a reader
// that keeps to its own format refuses a date typed year first.
TEST(TypedDate, ADateTypedIsReadWholeOrRefusedInWords)
{
    struct Case {
        const char* typed;
        // Refused turns away 2026-06-30 but still takes 30/06/2026.
        YearFirst yearFirst;
        QDate date;
        const char* refusal;
    };
    // Two-digit years land in either century: 26 becomes 2026 and 80 becomes 1980. Day comes
    // before month, so 1/3/2026 is the first of March. A full date the calendar lacks, as
    // 29/02/2023, is told as no date, and an unfinished one such as 01/01 as no whole date.
    const Case cases[] = {
        {" 01/01/2027 ", YearFirst::Taken, QDate(2027, 1, 1), ""},
        {"1/3/2026", YearFirst::Taken, QDate(2026, 3, 1), ""},
        {"15031980", YearFirst::Taken, QDate(1980, 3, 15), ""},
        {"16.12.2026", YearFirst::Taken, QDate(2026, 12, 16), ""},
        {"1/3/26", YearFirst::Taken, QDate(2026, 3, 1), ""},
        {"15/03/80", YearFirst::Taken, QDate(1980, 3, 15), ""},
        {"29/02/2024", YearFirst::Taken, QDate(2024, 2, 29), ""},
        {"2026-06-30", YearFirst::Taken, QDate(2026, 6, 30), ""},
        {"2026-06-30", YearFirst::Refused, {}, "2026-06-30 is no whole date (dd/mm/yyyy)"},
        {"30/06/2026", YearFirst::Refused, QDate(2026, 6, 30), ""},
        {"31/02/2026", YearFirst::Taken, {}, "31/02/2026 is no date"},
        {"29/02/2023", YearFirst::Taken, {}, "29/02/2023 is no date"},
        {"2024-02-30", YearFirst::Taken, {}, "2024-02-30 is no date"},
        {"01/01/202", YearFirst::Taken, {}, "01/01/202 is no whole date (dd/mm/yyyy)"},
        {"01/01", YearFirst::Taken, {}, "01/01 is no whole date (dd/mm/yyyy)"},
        {"01/2027", YearFirst::Taken, {}, "01/2027 is no date"},
        {"30/06/2026 10:00", YearFirst::Taken, {}, "30/06/2026 10:00 is no whole date (dd/mm/yyyy)"},
        {"TODAY", YearFirst::Taken, {}, "TODAY is no whole date (dd/mm/yyyy)"},
        {"   ", YearFirst::Taken, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString refusal;
        EXPECT_EQ(TypedDate::ReadDate(QString::fromLatin1(c.typed), &refusal, c.yearFirst), c.date);
        EXPECT_EQ(refusal, QString::fromLatin1(c.refusal));
    }
}

} // namespace
