#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths. Never a double in between.
#include <QByteArrayView>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    enum class Rounding { HalfEven, HalfAwayFromZero };

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static constexpr Currency FromUnits(int64_t units)
    {
        int64_t raw = 0;
        return FromRaw(__builtin_mul_overflow(units, 10000, &raw) ? (units < 0 ? kMin : kMax) : raw);
    }

    // Reads "1250", "-12.5", "1,250.00", "  3.14159 " (extra digits rounded half to even) as
    // AmountText reads a whole text. Returns false, leaves `out` untouched and tells `reason`
    // on anything else.
    static bool Parse(const QString& text, Currency& out, QString* reason = nullptr);
    // The plain ASCII form a database hands over ("-1250.5"): false for anything else, which
    // Parse then decides. Reads a fetched value where it lies, without a string in between.
    static bool ParsePlain(QByteArrayView text, Currency& out);
    static Currency FromString(const QString& text); // 0 when unparsable
    static Currency FromDouble(double value);         // rounded half to even at 4 decimals
    static Currency FromVariant(const QVariant& value); // NULL and unparsable read as 0

    constexpr int64_t Raw() const { return m_raw; }
    double ToDouble() const { return static_cast<double>(m_raw) / 10000.0; }

    // Rounded to `decimals` (0..4).
    Currency Round(int decimals, Rounding mode = Rounding::HalfEven) const;
    // Value as it lands in a 2-decimal column.
    Currency ToColumn2() const { return Round(2, Rounding::HalfAwayFromZero); }

    QString ToString(int decimals = 4) const;  // "1250.0000", no separators: for storage and CSV
    QString Format() const;                     // "#,##0.00" for display

    // Sums, differences and products never wrap around: one that leaves 64 bits stays at
    // its end, far beyond FitsMoney, so the database refuses to store it (and every
    // service that tests FitsMoney refuses it before).
    constexpr Currency operator-() const { return FromRaw(m_raw == kMin ? kMax : -m_raw); }
    constexpr Currency operator+(Currency o) const
    {
        int64_t sum = 0;
        return FromRaw(__builtin_add_overflow(m_raw, o.m_raw, &sum) ? (o.m_raw < 0 ? kMin : kMax) : sum);
    }
    constexpr Currency operator-(Currency o) const
    {
        int64_t difference = 0;
        return FromRaw(__builtin_sub_overflow(m_raw, o.m_raw, &difference) ? (o.m_raw > 0 ? kMin : kMax) : difference);
    }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Multiplication and division by a decimal factor, rounded half to even.
    Currency MulDiv(int64_t numerator, int64_t denominator) const;
    // The same, or nothing when the result is too large for money (beyond 14 whole
    // digits, as amounts are read), where MulDiv would wrap around.
    std::optional<Currency> CheckedMulDiv(int64_t numerator, int64_t denominator) const;
    // Within 14 whole digits.
    constexpr bool FitsMoney() const { return m_raw < kMoneyLimit && m_raw > -kMoneyLimit; }
    constexpr Currency operator*(int64_t n) const
    {
        int64_t product = 0;
        return FromRaw(__builtin_mul_overflow(m_raw, n, &product) ? ((m_raw < 0) != (n < 0) ? kMin : kMax) : product);
    }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool IsZero() const { return m_raw == 0; }

    // "The amount is beyond 99,999,999,999,999.99, the largest the books hold." for a
    // value outside FitsMoney.
    static QString OutOfRangeText();

private:
    static constexpr int64_t kMoneyLimit = 1'000'000'000'000'000'000; // 10^14 units
    static constexpr int64_t kMax = INT64_MAX;
    static constexpr int64_t kMin = INT64_MIN;
    QString Written() const; // what Format shows, made anew
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
