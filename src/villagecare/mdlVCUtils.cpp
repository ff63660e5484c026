/*
 * Turns member photos, typed phone numbers, amounts and dates into the forms that files, queries
 * and screens need, and walks query results for callers. The installed image scaler is the one
 * piece of state kept here: SetImageScaler swaps it and ScaleImageFile reads it, falling back to a
 * plain copy until one is installed. The other helpers work from their arguments, apart from the
 * one-argument NormalizeVCPhone, which reads a setting, and the row loops, which query gConn.
 */
#include "mdlVCUtils.h"
#include <QLocale>
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "services/mdlSettings.h"
#include <QFile>
#include <utility>

namespace mdlVCUtils {

namespace {

constexpr int kNationalDigits = 9;

ImageScaler& InstalledScaler()
{
    static ImageScaler scaler;
    return scaler;
}

bool CopyOver(const QString& source, const QString& target)
{
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    if (QFile::exists(target))
        QFile::remove(target);
    return QFile::copy(source, target);
}

} // namespace

ImageScaler SetImageScaler(ImageScaler scaler)
{
    return std::exchange(InstalledScaler(), std::move(scaler));
}

bool ScaleImageFile(const QString& source, const QString& target, int maxWidth, int maxHeight)
{
    // Passing one path twice to CopyOver would delete the file before it could be read.
    if (target == source)
        return true;
    const ImageScaler& scaler = InstalledScaler();
    const ScaleResult result = scaler ? scaler(source, target, maxWidth, maxHeight) : ScaleResult::Failed;
    // Fits and Failed both end in a plain copy, as does having no scaler.
    return result == ScaleResult::Scaled || CopyOver(source, target);
}

QString NormalizeVCPhone(const QString& phone, const QString& countryCode)
{
    if (phone.trimmed().isEmpty())
        return {};
    QString kept;
    for (const QChar c : phone)
        if ((c >= u'0' && c <= u'9') || c == u'+')
            kept += c;
    if (kept.startsWith(u'+'))
        return kept;
    const QString code = countryCode.trimmed();
    // With code 94, 94771234567 has 2 + 9 digits and becomes +94771234567; 0771234567 and
    // 771234567 reach the same result below.
    if (kept.size() == code.size() + kNationalDigits && kept.startsWith(code))
        return u'+' + kept;
    if (kept.size() == kNationalDigits + 1 && kept.startsWith(u'0'))
        return u'+' + code + kept.mid(1);
    if (kept.size() == kNationalDigits)
        return u'+' + code + kept;
    return kept;
}

QString NormalizeVCPhone(const QString& phone)
{
    const QString code = mdlSettings::GetSetting(QStringLiteral("SMS_COUNTRY_CODE"), 0).trimmed();
    return NormalizeVCPhone(phone, code.isEmpty() ? QStringLiteral("94") : code);
}

QString WholeUnitsText(Currency amount)
{
    // Raw() counts ten-thousandths: 1234.56 is 12345600, rounds to 12350000 and gives "1,235".
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(amount.Round(0).Raw() / 10000));
}

QVariantList YearBounds(int year)
{
    return {db::DateText(QDate(year, 1, 1)), db::DateText(QDate(year + 1, 1, 1))};
}

QVariantList MonthBounds(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    // Counting from the first lets December roll over: 2026-12-15 gives 2026-12-01 and 2027-01-01.
    return {db::DateText(first), db::DateText(first.addMonths(1))};
}

QString IsoDay(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString ListDate(const QDate& date)
{
    return date.isValid() ? QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy")) : QString();
}

bool ForEachRow(const QString& sql, const QVariantList& params, QString* error,
                const std::function<void(const db::Recordset&)>& row)
{
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // A result without rows still counts as success; the callback is just not called.
    for (; !rs->Eof(); rs->MoveNext())
        row(*rs);
    return true;
}

bool ForEachRowOrSay(const QString& operation, const QString& sql, const QVariantList& params,
                     const std::function<void(const db::Recordset&)>& row)
{
    QString error;
    if (ForEachRow(sql, params, &error, row))
        return true;
    MsgBox(operation + QStringLiteral(" Error: ") + error);
    return false;
}

} // namespace mdlVCUtils
