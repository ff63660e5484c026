/*
 * Turns typed text into dates and times by the order of parts in a format. FieldsOf reduces the
 * format to a list of parts, Walk deals the typed characters out to them, and Read checks the
 * numbers and builds the value. YearWhole and Full run the same Walk over text still being typed,
 * so a box and the final reading split it alike. Nothing is kept between calls; only a two-digit
 * year and the ReadDate functions look at today's date.
 */
#include "TypedDate.h"
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace TypedDate {

namespace {

enum class Part { Day, Month, Year, Hour, Minute, Second, AmPm };

// `width` is the most characters the part takes, not the fewest: a day may be typed as "1".
struct Field {
    Part part;
    int width;
};

// The parts of `format` a date is typed in, in their order.
QList<Field> FieldsOf(const QString& format)
{
    QList<Field> fields;
    // Goes by runs of one letter: "dd/MM/yyyy hh:mm ap" gives day, month, year, hour, minute and
    // AM/PM. Longer runs of d or M stand for names, which are not typed, and add no part.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n) == c)
            ++n;
        switch (c.unicode()) {
        case 'd':
            if (n <= 2)
                fields.append({Part::Day, 2});
            break;
        case 'M':
            if (n <= 2)
                fields.append({Part::Month, 2});
            break;
        case 'y': fields.append({Part::Year, n == 2 ? 2 : 4}); break;
        case 'h':
        case 'H': fields.append({Part::Hour, 2}); break;
        case 'm': fields.append({Part::Minute, 2}); break;
        case 's': fields.append({Part::Second, 2}); break;
        case 'A':
        case 'a':
            if (i + 1 < format.size() && format.at(i + 1).toLower() == QLatin1Char('p')) {
                fields.append({Part::AmPm, 1});
                // The run counted above covers just the "a", so the "p" has to be stepped over as
                // well.
                n = 2;
            }
            break;
        default: break;
        }
        i += n;
    }
    return fields;
}

// A year typed in two digits, as a clerk writes it ("16/12/26"): the one of those last
// digits from 80 years back to 20 ahead of this year, so a birth year and next year's
// expiry both read as meant.
int CenturyOf(int twoDigits)
{
    // If this year is 2026, `last` is 2046: 46 stays 2046, while 47 makes 2047, past the limit,
    // and becomes 1947.
    const int last = QDate::currentDate().year() + 20;
    const int year = last - (last % 100) + twoDigits;
    return year > last ? year - 100 : year;
}

bool HasPart(const QList<Field>& fields, Part part)
{
    return std::any_of(fields.begin(), fields.end(), [part](const Field& f) { return f.part == part; });
}

// A typed text split into the parts of the format: year first when it starts with a
// year of four digits and a separator.
struct Walk {
    // `parts` runs beside `fields`: the text at an index was typed for the part at that index.
    // `overflow` is set when the text holds more than the format can take.
    QList<Field> fields;
    QStringList parts;
    bool overflow = false;

    explicit Walk(const QString& typed, const QString& format, YearFirst yearFirst = YearFirst::Taken)
        : fields(FieldsOf(format))
    {
        // The separator after the four digits is required: "15031980" also starts with four digits
        // but is day, month and year.
        static const QRegularExpression startsWithYear(QStringLiteral("^\\d{4}[^\\d]"));
        if (yearFirst == YearFirst::Taken && !fields.isEmpty() && fields.first().part != Part::Year
            && startsWithYear.match(typed).hasMatch()) {
            // Parts of the clock keep their order behind the date, so a time can follow a date
            // typed year first.
            QList<Field> reordered = {{Part::Year, 4}, {Part::Month, 2}, {Part::Day, 2}};
            for (const Field& f : fields)
                if (f.part != Part::Year && f.part != Part::Month && f.part != Part::Day)
                    reordered.append(f);
            fields = reordered;
        }
        parts.resize(fields.size());
        qsizetype at = 0;
        // Digits cannot belong to the AM/PM part, so they pass over it to the next one.
        const auto skipAmPm = [&] {
            while (at < fields.size() && fields.at(at).part == Part::AmPm)
                ++at;
        };
        for (const QChar c : typed) {
            if (c.isDigit()) {
                skipAmPm();
                // A full part gives way when the next digit comes, which is how "15031980" splits
                // into 15, 03 and 1980 without separators.
                if (at < fields.size() && parts.at(at).size() == fields.at(at).width) {
                    ++at;
                    skipAmPm();
                }
                if (at >= fields.size()) {
                    overflow = true;
                    return;
                }
                // Digits of other scripts are stored as 0 to 9.
                parts[at] += QChar(u'0' + c.digitValue());
            } else if (c.toLower() == QLatin1Char('a') || c.toLower() == QLatin1Char('p')) {
                // "a" or "p" goes straight to the AM/PM part, even with minutes left out. The "m"
                // of "pm" matches no branch and is passed over.
                at = Index(Part::AmPm);
                if (at < 0) {
                    overflow = true;
                    return;
                }
                parts[at] = c.toUpper();
                // A separator moves on only from a part that holds something, so the two in ", "
                // count as one step.
                ++at;
            } else if (Separators().contains(c) && at < fields.size() && !parts.at(at).isEmpty()) {
                ++at;
            }
        }
    }

    qsizetype Index(Part part) const
    {
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields.at(i).part == part)
                return i;
        return -1;
    }
    // Nothing is returned both for a part the format lacks and for one left empty; Read treats the
    // two alike.
    std::optional<int> Number(Part part) const
    {
        const qsizetype i = Index(part);
        if (i < 0 || parts.at(i).isEmpty())
            return std::nullopt;
        return parts.at(i).toInt();
    }
    // The last part is full: nothing more can be typed. A date and time ends at the
    // clock's half, spelt out or not, so it ends when the box is left.
    bool YearWhole() const
    {
        // Measured against the format's width: under "yyyy" a year of two digits is not whole yet,
        // though Read accepts it.
        const qsizetype i = Index(Part::Year);
        return i >= 0 && parts.at(i).size() == fields.at(i).width;
    }
    bool Full() const
    {
        return !overflow && !fields.isEmpty() && fields.last().part != Part::AmPm
            && parts.last().size() == fields.last().width;
    }
};

} // namespace

const QString& Separators()
{
    static const QString separators = QStringLiteral("/-.: ,");
    return separators;
}

QDateTime Read(const QString& typed, const QString& format, const QDateTime& before, QString* refusal,
               YearFirst yearFirst)
{
    refusal->clear();
    if (typed.isEmpty())
        return {};
    const Walk walk(typed, format, yearFirst);
    const std::optional<int> day = walk.Number(Part::Day), month = walk.Number(Part::Month),
                             year = walk.Number(Part::Year);
    const qsizetype yearAt = walk.Index(Part::Year);
    const qsizetype yearDigits = yearAt < 0 ? 0 : walk.parts.at(yearAt).size();
    // `!year` has to come before the width test: it is true when the format has no year, and so
    // keeps a `yearAt` of -1 from being used as an index. Under "yyyy" a year of two or four
    // digits passes; "198" is refused.
    if (walk.overflow || !day || !month || !year || (yearDigits != walk.fields.at(yearAt).width && yearDigits != 2)) {
        *refusal = QStringLiteral("%1 is no whole date (%2)").arg(typed, format.toLower());
        return {};
    }
    const QDate date(yearDigits == 2 ? CenturyOf(*year) : *year, *month, *day);
    if (!date.isValid()) {
        *refusal = typed + QStringLiteral(" is no date");
        return {};
    }
    // A format without an hour keeps the clock time the box already held.
    if (!HasPart(walk.fields, Part::Hour))
        return QDateTime(date, before.time());
    const std::optional<int> typedHour = walk.Number(Part::Hour);
    int hour = typedHour.value_or(before.time().hour());
    const qsizetype amPm = walk.Index(Part::AmPm);
    if (typedHour && amPm >= 0 && !walk.parts.at(amPm).isEmpty()) {
        // With AM/PM typed, the hour must be 1 to 12; -1 makes the time invalid, so it is refused
        // below. 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        if (hour < 1 || hour > 12)
            hour = -1;
        else
            hour = hour % 12 + (walk.parts.at(amPm) == QLatin1String("P") ? 12 : 0);
    }
    // A typed hour sets missing minutes and seconds to 0, otherwise they stay: over 14:35, a date
    // alone keeps 14:35, while a date followed by "9" gives 09:00.
    const int minute = walk.Number(Part::Minute).value_or(typedHour ? 0 : before.time().minute());
    const int second = walk.Number(Part::Second).value_or(typedHour ? 0 : before.time().second());
    const QTime time(hour, minute, second);
    if (!time.isValid()) {
        *refusal = typed + QStringLiteral(" is no time");
        return {};
    }
    return QDateTime(date, time);
}

QDate ReadDate(const QString& typed, QString* refusal, YearFirst yearFirst)
{
    // Trimmed here because Read does not do it: a leading blank would hide a year typed first, and
    // blanks alone would be refused instead of counting as empty.
    return Read(typed.trimmed(), QStringLiteral("dd/MM/yyyy"), QDateTime(QDate::currentDate(), QTime(0, 0)), refusal,
                yearFirst)
        .date();
}

// An invalid date here may mean refused or empty text; a caller that must tell them apart checks
// the text itself.
QDate ReadDate(const QString& typed, YearFirst yearFirst)
{
    QString refusal;
    return ReadDate(typed, &refusal, yearFirst);
}

bool YearWhole(const QString& typed, const QString& format)
{
    return Walk(typed, format).YearWhole();
}

// Under "dd/MM/yyyy", "15/3/198" is not full and "15/3/1980" is: only the last part has to reach
// its width.
bool Full(const QString& typed, const QString& format)
{
    return Walk(typed, format).Full();
}

bool HasAmPm(const QString& format)
{
    return HasPart(FieldsOf(format), Part::AmPm);
}

} // namespace TypedDate
