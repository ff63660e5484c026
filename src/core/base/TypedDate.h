#pragma once
// The one reading of a typed date, for a date box and for a date typed as text: the parts in
// the order of the format, with or without separators (15/03/1980, 15031980, 1/3/1980), or
// year first (1980-03-15); a year of two digits (15/03/80) is the one of those digits from
// 80 years back to 20 ahead. A date that does not exist, or text that is no whole date, is
// refused with its reason.
#include <QDateTime>
#include <QString>

namespace TypedDate {

// Whether a box that reads its own format also takes a date typed year first.
enum class YearFirst { Taken, Refused };

// What `typed` makes in a box of `format` holding `before`: an invalid value with `refusal`
// set when it is no whole date or none that exists; empty `typed` gives an invalid value and
// no refusal.
QDateTime Read(const QString& typed, const QString& format, const QDateTime& before, QString* refusal,
               YearFirst yearFirst = YearFirst::Taken);
// A date typed as text, read as the program's date box reads it (dd/mm/yyyy); surrounding
// blanks are ignored.
QDate ReadDate(const QString& typed, QString* refusal, YearFirst yearFirst = YearFirst::Taken);
// The same, for a reader that gives its own refusal.
QDate ReadDate(const QString& typed, YearFirst yearFirst = YearFirst::Taken);

// Typing under way: the year is typed whole, so the date may be shown; the last part is full,
// so nothing more can be typed. A date and time ends at the clock's half, spelt out or not,
// so it is never full.
bool YearWhole(const QString& typed, const QString& format);
bool Full(const QString& typed, const QString& format);
// The format has the clock's half (AM/PM).
bool HasAmPm(const QString& format);
// The characters that may stand between the parts.
const QString& Separators();

} // namespace TypedDate
