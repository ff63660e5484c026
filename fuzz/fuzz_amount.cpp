// Amounts from outside: each reading refuses the text with a reason or gives an amount the
// books hold; the whole-text and leading readings agree; what Format and ToString write
// reads back. The money type's operations run at any raw value, ends included.
#include "FuzzCheck.h"
#include "core/db/TypedAmount.h"
#include <QString>
#include <cstdint>
#include <cstring>

namespace {

// The caller must hand over at least 16 bytes, because the first two eight-byte groups are copied
// out with no length test here. Results are thrown away: the calls are made only to show that they
// return for such raw values without crashing.
void Operations(const uint8_t* data, size_t size)
{
    int64_t a = 0;
    int64_t b = 0;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, data + sizeof a, sizeof b);
    const Currency x = Currency::FromRaw(a);
    const Currency y = Currency::FromRaw(b);
    // The cast to unsigned comes before the remainder so that a negative b still gives 0 to 4
    // decimals. With b = -1, the unsigned value 18446744073709551615 leaves 0, where a signed
    // remainder would be -1.
    const int decimals = static_cast<int>(static_cast<uint64_t>(b) % 5);
    (void)x.Round(decimals, Currency::Rounding::HalfEven);
    (void)x.Round(decimals, Currency::Rounding::HalfAwayFromZero);
    (void)x.MulDiv(b, a);
    (void)x.CheckedMulDiv(b, a);
    (void)x.MulDiv(a, b);
    (void)(x + y);
    (void)(x - y);
    (void)(x * b);
    (void)(-x);
    (void)Currency::FromUnits(b);
    (void)x.ToString(decimals);
    (void)x.Format();
    (void)x.ToColumn2();
    double real = 0;
    // The same eight bytes that made a are read again as a double, so NaN, infinities and huge
    // values reach the conversion too.
    std::memcpy(&real, data, sizeof real);
    (void)Currency::FromDouble(real);
    (void)size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Shorter input skips the raw operations but is still read as text below.
    if (size >= 2 * sizeof(int64_t))
        Operations(data, size);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Currency whole;
    QString reason;
    if (Currency::Parse(text, whole, &reason)) {
        FUZZ_CHECK(whole.FitsMoney());
        FUZZ_CHECK(TypedAmount::Leading(text) == whole);
        FUZZ_CHECK(TypedAmount::Whole(text) == whole);
        Currency back;
        FUZZ_CHECK(Currency::Parse(whole.ToString(4), back) && back == whole);
        FUZZ_CHECK(Currency::Parse(whole.Format(), back));
        // Two one-sided tests bound the gap in both directions without an absolute value. If back
        // is 12300 raw and whole is 12345, the differences are -45 and 45, and both pass. Unlike
        // the four-decimal text above, this form need not read back exactly.
        FUZZ_CHECK(back.FitsMoney() && (back - whole).Raw() <= 100 && (whole - back).Raw() <= 100);
    } else {
        FUZZ_CHECK(!reason.isEmpty());
    }
    for (const auto separators : {TypedAmount::Separators::Kept, TypedAmount::Separators::Dropped}) {
        QString leadingReason;
        const std::optional<Currency> leading = TypedAmount::Leading(text, separators, &leadingReason);
        FUZZ_CHECK(leading ? leading->FitsMoney() : !leadingReason.isEmpty());
    }
    (void)TypedAmount::LeadingScaled(text, static_cast<int>(size % 10));
    (void)TypedAmount::LeadingWhole(text);
    return 0;
}
