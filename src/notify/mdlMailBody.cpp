/*
 * Recognises bodies written in HTML and makes a plain-text version of them. MailBodyOf asks
 * IsHtmlBody first: a body without layout tags passes through with an empty HTML part, any other
 * is returned as it is beside the output of PlainTextOf. That conversion is a chain of
 * replacements whose order matters.
 */
#include "mdlMailBody.h"
#include <QRegularExpression>
#include <QStringList>

namespace mdlMailBody {

namespace {

using Re = QRegularExpression;

// Tags that lay out lines; a plain text that merely mentions <b> stays plain.
const Re& LayoutTag()
{
    // The word boundary ends the tag name, so <pre> does not count as <p>. Closing tags do not
    // match either.
    static const Re re(QStringLiteral("<(br|p|div|table|tr|li|h[1-6]|html|body)\\b[^>]*>"), Re::CaseInsensitiveOption);
    return re;
}

QString DecodeEntities(QString text)
{
    static const Re numeric(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);"));
    QString out;
    qsizetype from = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const QString n = m.captured(1);
        // "&#65;" and "&#x41;" both become "A". Zero, a number above 0x10FFFF or one too large for
        // a uint stays as written.
        bool ok = false;
        const uint code = n.startsWith(u'x') ? n.mid(1).toUInt(&ok, 16) : n.toUInt(&ok, 10);
        const char32_t c = static_cast<char32_t>(code);
        out += ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(&c, 1) : m.captured(0);
        from = m.capturedEnd();
    }
    out += text.mid(from);
    // The ampersand goes last, so "&amp;lt;" ends as the text "&lt;" and is not decoded a second
    // time.
    return out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

bool IsHtmlBody(const QString& body)
{
    return LayoutTag().match(body).hasMatch();
}

QString PlainTextOf(const QString& html)
{
    static const Re hidden(QStringLiteral("<(head|style|script)\\b.*?</\\1\\s*>"),
                           Re::CaseInsensitiveOption | Re::DotMatchesEverythingOption);
    static const Re space(QStringLiteral("\\s+"));
    static const Re lineBreak(QStringLiteral("<br\\b[^>]*>|</(p|div|tr|h[1-6]|li|table)\\s*>"), Re::CaseInsensitiveOption);
    static const Re item(QStringLiteral("<li\\b[^>]*>"), Re::CaseInsensitiveOption);
    static const Re cell(QStringLiteral("</t[dh]\\s*>"), Re::CaseInsensitiveOption);
    static const Re tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(hidden);
    // In HTML the source's own line ends are blanks; the tags make the lines.
    text.replace(space, QStringLiteral(" "));
    // Only after the blanks are collapsed, or these new line ends would be collapsed with them.
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(item, QStringLiteral("- "));
    text.replace(cell, QStringLiteral("\t"));
    text.remove(tag);
    // Entities are decoded once the tags are gone, so "&lt;b&gt;" survives as the visible text
    // "<b>".
    QStringList lines = DecodeEntities(text).split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    // "<p>a</p><p>b</p>" gives "a", CR LF, "b"; the line end after the last paragraph is trimmed.
    return lines.join(QStringLiteral("\r\n")).trimmed();
}

MailBody MailBodyOf(const QString& body)
{
    if (!IsHtmlBody(body))
        return {body, {}};
    return {PlainTextOf(body), body};
}

} // namespace mdlMailBody
