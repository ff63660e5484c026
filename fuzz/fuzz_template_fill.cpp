// Print templates: a template and a value from outside. A value is put in as written and
// never read for keys; with no values, no placeholder is left whole.
#include "FuzzCheck.h"
#include "print/mdlTemplateFill.h"
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype cut = input.indexOf(QChar(0));
    const QString html = cut < 0 ? input : input.left(cut);
    const QString value = cut < 0 ? QString() : input.mid(cut + 1);
    const auto valueOf = [&](const QString& key) -> std::optional<QString> {
        if (key == QLatin1String("K"))
            return value;
        if (key == QLatin1String("E"))
            return QString();
        return std::nullopt;
    };
    FUZZ_CHECK(mdlTemplateFill::Fill(QStringLiteral("<{{K}}>{{ITEM_ROWS}}{{K}}"), valueOf)
               == QLatin1Char('<') + value + QLatin1Char('>') + value);
    (void)mdlTemplateFill::Fill(html, valueOf);
    const QString bare = mdlTemplateFill::Fill(html, [](const QString&) { return std::nullopt; });
    const qsizetype open = bare.indexOf(QLatin1String("{{"));
    FUZZ_CHECK(open < 0 || bare.indexOf(QLatin1String("}}"), open + 2) < 0);
    FUZZ_CHECK(bare.size() <= html.size());
    return 0;
}
