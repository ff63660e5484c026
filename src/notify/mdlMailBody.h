#pragma once
// What an e-mail body is sent as. A body laid out with HTML tags (line breaks,
// paragraphs, tables: a template written in HTML) goes out as HTML with a plain-text
// part made from it, for readers that show no HTML; any other body as the text it is.
#include <QString>

namespace mdlMailBody {

struct MailBody {
    QString text; // always there
    QString html; // empty: a plain-text mail
};

MailBody MailBodyOf(const QString& body);
bool IsHtmlBody(const QString& body);
// The text a reader of the HTML sees: lines where the tags break them, no tags, entities
// decoded.
QString PlainTextOf(const QString& html);

} // namespace mdlMailBody
