/*
 * Splits a template's HTML into tags and the text between them, copies the tags unchanged and
 * sends each text through TidyText, which leaves out pieces whose placeholders have no value. It
 * looks for the placeholders themselves, so it has to run before they are replaced by values; the
 * caller's isEmpty decides what counts as empty.
 */
#include "mdlPrintPieces.h"
#include "mdlPrintKeys.h"
#include <QRegularExpression>
#include <QStringList>

namespace mdlPrintPieces {

namespace {

bool HoldsEmptyKey(const QString& piece, const std::function<bool(const QString&)>& isEmpty, bool companyOnly)
{
    for (const QString& key : mdlPrintKeys::PlaceholdersOf(piece))
        if ((!companyOnly || IsCompanyKey(key)) && isEmpty(key))
            return true;
    return false;
}

// One text between tags, its surrounding white space kept.
QString TidyText(const QString& text, const std::function<bool(const QString&)>& isEmpty)
{
    // White space is needed on both sides of the bar, so "a|b" stays one piece.
    static const QRegularExpression separator(QStringLiteral("\\s+\\|\\s+"));
    if (!text.contains(QLatin1String("{{")))
        return text;
    const QStringList pieces = text.split(separator);
    if (pieces.size() == 1)
        return HoldsEmptyKey(text, isEmpty, true) ? QString() : text;
    QStringList kept;
    for (const QString& piece : pieces)
        if (!HoldsEmptyKey(piece, isEmpty, false))
            kept << piece.trimmed();
    // Outer white space shrinks to one space, so the text does not run into its neighbours. With
    // the first of "{{X}} | {{Y}}" empty, "{{Y}}" is left.
    const QString space = QStringLiteral(" ");
    return (text.front().isSpace() ? space : QString()) + kept.join(QStringLiteral(" | "))
           + (text.back().isSpace() ? space : QString());
}

} // namespace

bool IsCompanyKey(const QString& key)
{
    return key.startsWith(QLatin1String("COMPANY_"));
}

QString DropEmptyPieces(const QString& html, const std::function<bool(const QString& key)>& isEmpty)
{
    QString out;
    out.reserve(html.size());
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), at);
        const qsizetype textEnd = open < 0 ? html.size() : open;
        out += TidyText(html.mid(at, textEnd - at), isEmpty);
        if (open < 0)
            break;
        const qsizetype close = html.indexOf(QLatin1Char('>'), open);
        // A "<" that is never closed takes the rest of the HTML as its tag, which ends the loop.
        const qsizetype tagEnd = close < 0 ? html.size() : close + 1;
        out += QStringView(html).mid(open, tagEnd - open);
        at = tagEnd;
    }
    return out;
}

} // namespace mdlPrintPieces
