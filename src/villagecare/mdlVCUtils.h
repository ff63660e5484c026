#pragma once
// Small helpers of Village Care: member photo scaling, phone numbers for text messages and
// amounts in whole units.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

namespace mdlVCUtils {

// What an image scaler did with a file.
enum class ScaleResult {
    Fits,   // already within the limits: nothing written
    Scaled, // written to the target, scaled down in its own format
    Failed  // no readable image, or its format cannot be written
};
// Scales `source` down to fit `maxWidth` x `maxHeight`, proportions kept, into `target`.
using ImageScaler = std::function<ScaleResult(const QString& source, const QString& target, int maxWidth, int maxHeight)>;
// The forms layer installs the scaler (images need the GUI library); returns the one replaced.
ImageScaler SetImageScaler(ImageScaler scaler);

// Writes `source` into `target`: scaled down when larger than the limits, otherwise (and
// whenever it cannot be scaled) as an exact copy. True when the target has been written.
bool ScaleImageFile(const QString& source, const QString& target, int maxWidth, int maxHeight);

// A typed phone number in international form for a text message: digits and "+" kept;
// a number with "+" stays; the country code's national forms (a leading 0 and nine
// digits, nine digits alone, the code and nine digits) get "+" and the code; anything
// else stays as kept. "" for a blank number.
QString NormalizeVCPhone(const QString& phone, const QString& countryCode);
// As above with the tenant's SMS_COUNTRY_CODE setting ("94" when unset).
QString NormalizeVCPhone(const QString& phone);

// Runs `sql` on the session's connection and hands `row` each row in turn; false with
// `error` when the query failed.
bool ForEachRow(const QString& sql, const QVariantList& params, QString* error,
                const std::function<void(const db::Recordset&)>& row);

// ForEachRow; when the query failed, "<operation> Error: " and the error in a message box.
bool ForEachRowOrSay(const QString& operation, const QString& sql, const QVariantList& params,
                     const std::function<void(const db::Recordset&)>& row);

// "#,##0": whole units, thousands separated, halves to the even neighbour.
QString WholeUnitsText(Currency amount);

// The bounds of a calendar year or of a date's month as two bound date texts: the first day
// and the first day after it, for "column >= ? AND column < ?".
QVariantList YearBounds(int year);
QVariantList MonthBounds(const QDate& day);

// "2026-01-12"; empty for no date.
QString IsoDay(const QDate& date);

// "12-Jan-2026" in English whatever the machine's language; empty for no date.
QString ListDate(const QDate& date);

} // namespace mdlVCUtils
