#pragma once
// The placeholders of a template ("{{KEY}}") filled in one pass: a value is text to print,
// never read again for keys, so a customer named "ACME {{ TRADING" prints as written.
#include <QString>
#include <functional>
#include <optional>

namespace mdlTemplateFill {

// `html` with each "{{KEY}}" replaced by what `valueOf` gives for KEY, and removed when it
// gives nothing; a "{{" with no "}}" after it, and all after it, stays as written.
QString Fill(const QString& html, const std::function<std::optional<QString>(const QString& key)>& valueOf);

} // namespace mdlTemplateFill
