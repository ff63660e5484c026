/*
 * Keeps one id-to-text map per field name, filled as rows are read, so a repeated id returns the
 * stored text without reading the field again.
 */
#include "reports/mdlShownTexts.h"
#include "core/db/Recordset.h"

namespace {

template <typename Make>
QString MadeOnce(QHash<qint64, QString>& texts, qint64 key, const Make& make)
{
    // Presence decides, not content: an empty text is kept too.
    auto it = texts.constFind(key);
    if (it == texts.cend())
        it = texts.insert(key, make());
    return *it;
}

} // namespace

QHash<qint64, QString>& ShownTexts::TextsOf(const QString& field)
{
    // Asked row after row with the same literal: its buffer finds it before any comparison.
    for (Field& known : m_byField)
        if (known.name.constData() == field.constData())
            return known.texts;
    for (Field& known : m_byField)
        if (known.name == field)
            return known.texts;
    // Adding a field may move the others, so a reference returned earlier must not be held.
    return m_byField.emplace_back(Field{field, {}}).texts;
}

QString ShownTexts::ById(const db::Recordset& rs, const QString& idField, const QString& field)
{
    if (rs.IsNull(idField))
        return rs.Text(field);
    return MadeOnce(TextsOf(field), rs.Int64(idField), [&] { return rs.Text(field); });
}
