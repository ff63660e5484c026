// The air-ticket import file: any bytes are decoded, cut into lines and fields, and each
// field read as an amount and a date. An amount read is one the books hold; a date read is
// a real day from the first year on that reads back from its own text.
#include "FuzzCheck.h"
#include "ticketing/mdlTicketImportFile.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mdlTicketImportFile;
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const QStringView line : SplitLines(text)) {
        const SplitLine split = SplitFields(line);
        for (const QStringView field : split.fields) {
            QString reason;
            const std::optional<Currency> amount = ParseCsvAmount(field, &reason);
            FUZZ_CHECK(amount ? amount->FitsMoney() : !reason.isEmpty());
            const QDate date = ParseCsvDate(field);
            if (!date.isValid())
                continue;
            FUZZ_CHECK(date.year() >= kFirstYear && date.year() <= 9999);
            FUZZ_CHECK(ParseCsvDate(date.toString(QStringLiteral("dd/MM/yyyy"))) == date);
            FUZZ_CHECK(ParseCsvDate(date.toString(QStringLiteral("yyyy-MM-dd"))) == date);
        }
    }
    return 0;
}
