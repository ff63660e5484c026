/*
 * Scans a template once from left to right, copying the plain text between placeholders and
 * appending each looked-up value directly to the result.
 */
#include "mdlTemplateFill.h"

namespace mdlTemplateFill {

QString Fill(const QString& html, const std::function<std::optional<QString>(const QString& key)>& valueOf)
{
    const QLatin1String open("{{");
    const QLatin1String close("}}");
    QString filled;
    filled.reserve(html.size());
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = html.indexOf(open, at);
        // In "a{{K}}b" start is 1, end is 4, the key is "K" and the scan resumes at 6.
        const qsizetype end = start < 0 ? -1 : html.indexOf(close, start + open.size());
        if (end < 0)
            break;
        filled += QStringView(html).mid(at, start - at);
        if (const std::optional<QString> value = valueOf(html.mid(start + open.size(), end - start - open.size())))
            filled += *value;
        at = end + close.size();
    }
    filled += QStringView(html).mid(at);
    return filled;
}

} // namespace mdlTemplateFill
