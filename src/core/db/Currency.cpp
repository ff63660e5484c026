#include "Currency.h"
#include "AmountText.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Divides with rounding; `den` > 0.
int64_t DivRound(int64_t num, int64_t den, Currency::Rounding mode)
{
    int64_t q = num / den;
    int64_t r = num % den;
    if (r == 0)
        return q;
    const int64_t twice = 2 * std::llabs(r);
    const int sign = num < 0 ? -1 : 1;
    if (twice > den || (twice == den && (mode == Currency::Rounding::HalfAwayFromZero || (q % 2) != 0)))
        q += sign;
    return q;
}

// The fraction's first five digits (hundred-thousandths) rounded half to even into
// ten-thousandths; `tail` when a digit after those is not zero (it only breaks a tie).
int64_t RoundFraction(int64_t hundredThousandths, bool tail)
{
    return DivRound(hundredThousandths * 2 + (tail ? 1 : 0), 20, Currency::Rounding::HalfEven);
}

// The plain form a database hands over ("-1250.5"): ASCII, one optional sign, digits, one
// optional point, below the largest amount. Returns false for anything else, which the
// general reading then decides.
template <typename Char>
bool ReadPlain(const Char* p, const Char* end, int64_t* raw)
{
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    int64_t whole = 0;
    int wholeDigits = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++wholeDigits)
        whole = wholeDigits < 15 ? whole * 10 + (*p - '0') : whole;
    int64_t fraction = 0;
    int fractionDigits = 0;
    bool tail = false;
    if (p != end && *p == '.') {
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, ++fractionDigits) {
            if (fractionDigits < 5)
                fraction = fraction * 10 + (*p - '0');
            else
                tail = tail || *p != '0';
        }
    }
    if (p != end || wholeDigits > 14 || wholeDigits + fractionDigits == 0)
        return false;
    for (int i = fractionDigits; i < 5; ++i)
        fraction *= 10;
    const int64_t value = whole * 10000 + RoundFraction(fraction, tail);
    // Rounding may carry past the largest amount: the same limit as the general reading.
    if (!Currency::FromRaw(value).FitsMoney())
        return false;
    *raw = negative ? -value : value;
    return true;
}

} // namespace

bool Currency::Parse(const QString& text, Currency& out, QString* reason)
{
    int64_t plain = 0;
    if (ReadPlain(text.utf16(), text.utf16() + text.size(), &plain)) {
        out = FromRaw(plain);
        return true;
    }
    const AmountText::Reading reading = AmountText::Read(text, AmountText::Extent::Whole, 4);
    if (!reading.units) {
        if (reason)
            *reason = reading.reason;
        return false;
    }
    out = FromRaw(*reading.units);
    return true;
}

bool Currency::ParsePlain(QByteArrayView text, Currency& out)
{
    int64_t plain = 0;
    if (!ReadPlain(text.begin(), text.end(), &plain))
        return false;
    out = FromRaw(plain);
    return true;
}

Currency Currency::FromString(const QString& text)
{
    Currency c;
    Parse(text, c);
    return c;
}

Currency Currency::FromDouble(double value)
{
    // Through the shortest decimal text that reads back as the double, so 0.1 stays 0.1000 and
    // an amount of up to 15 digits stored as a double comes back as it was. SQLite's sums
    // arrive as doubles, so this runs for many values: a buffer of our own, no string.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    int64_t raw = 0;
    if (written.ec != std::errc() || !ReadPlain(text, written.ptr, &raw))
        return {};
    return FromRaw(raw);
}

Currency Currency::FromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The type test alone: canConvert takes the converter registry's lock on every call.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FromUnits(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FromDouble(value.toDouble());
    default:
        return FromString(value.toString());
    }
}

Currency Currency::Round(int decimals, Rounding mode) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t step = kPow10[4 - decimals];
    int64_t rounded = 0;
    // A value at the end of the type (a saturated sum) stays there.
    if (__builtin_mul_overflow(DivRound(m_raw, step, mode), step, &rounded))
        return FromRaw(m_raw < 0 ? kMin : kMax);
    return FromRaw(rounded);
}

Currency Currency::MulDiv(int64_t numerator, int64_t denominator) const
{
    if (denominator == 0)
        return {};
    // In 128 bits, where negating the smallest 64-bit value is defined.
    __int128 num = numerator;
    __int128 den = denominator;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 product = static_cast<__int128>(m_raw) * num;
    __int128 q = product / den;
    const __int128 r = product % den;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > den || (twice == den && (q % 2) != 0))
        q += product < 0 ? -1 : 1;
    // Beyond 64 bits it stays at the end, as a sum does.
    return FromRaw(q > kMax ? kMax : q < kMin ? kMin : static_cast<int64_t>(q));
}

std::optional<Currency> Currency::CheckedMulDiv(int64_t numerator, int64_t denominator) const
{
    if (denominator == 0)
        return Currency();
    const __int128 product = static_cast<__int128>(m_raw) * numerator;
    const __int128 whole = product / denominator;
    // Checked before MulDiv narrows it to 64 bits.
    if (whole >= kMoneyLimit || whole <= -kMoneyLimit)
        return std::nullopt;
    const Currency result = MulDiv(numerator, denominator);
    return result.FitsMoney() ? std::optional<Currency>(result) : std::nullopt;
}

QString Currency::OutOfRangeText()
{
    return QStringLiteral("The amount is beyond 99,999,999,999,999.99, the largest the books hold.");
}

QString Currency::ToString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const Currency r = Round(decimals);
    const uint64_t absRaw = r.m_raw < 0 ? 0 - static_cast<uint64_t>(r.m_raw) : static_cast<uint64_t>(r.m_raw);
    QString s = QString::number(absRaw / 10000);
    if (decimals > 0)
        s += QLatin1Char('.') + QString::number(absRaw % 10000).rightJustified(4, QLatin1Char('0')).left(decimals);
    return r.m_raw < 0 ? QLatin1Char('-') + s : s;
}

QString Currency::Format() const
{
    // Lists and reports show the same prices and totals row after row: a figure formatted
    // lately is shared rather than written and allocated again.
    struct Formatted {
        int64_t raw = 0;
        QString text;
    };
    constexpr size_t kSlots = 1024;
    thread_local std::array<Formatted, kSlots> recent;
    const auto hashed = static_cast<uint64_t>(m_raw) * 0x9E3779B97F4A7C15ULL;
    Formatted& slot = recent[static_cast<size_t>(hashed >> 54) & (kSlots - 1)];
    if (slot.raw != m_raw || slot.text.isNull()) {
        slot.raw = m_raw;
        slot.text = Written();
    }
    return slot.text;
}

QString Currency::Written() const
{
    // Written back to front into one buffer. The largest amounts the books hold are cut, not
    // rounded, to the cent: rounded they would show a figure beyond the limit.
    Currency r = Round(2);
    if (FitsMoney() && !r.FitsMoney())
        r = FromRaw(m_raw / 100 * 100);
    const uint64_t absRaw = r.m_raw < 0 ? 0 - static_cast<uint64_t>(r.m_raw) : static_cast<uint64_t>(r.m_raw);
    const auto cents = static_cast<unsigned>((absRaw % 10000) / 100);
    uint64_t whole = absRaw / 10000;
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    *--p = static_cast<char>('0' + cents % 10);
    *--p = static_cast<char>('0' + cents / 10);
    *--p = '.';
    for (int digits = 0; digits == 0 || whole > 0; ++digits, whole /= 10) {
        if (digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = static_cast<char>('0' + whole % 10);
    }
    if (r.m_raw < 0)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}
