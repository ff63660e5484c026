#include "Recordset.h"

namespace db {

Recordset::Recordset(QStringList fieldNames, QVariantList values, int rowCount)
    : m_fields(std::move(fieldNames)), m_values(std::move(values)), m_rowCount(rowCount)
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = m_fields.at(i).toUpper();
        if (!m_index.contains(key)) {
            m_index.insert(key, i);
            m_exact.insert(m_fields.at(i), i);
        }
    }
}

int Recordset::IndexOf(const QString& field) const
{
    const auto exact = m_exact.constFind(field);
    if (exact != m_exact.cend())
        return exact.value();
    return m_index.value(field.toUpper(), -1);
}

QList<QVariantList> Recordset::Rows() const
{
    const qsizetype columns = m_fields.size();
    QList<QVariantList> rows;
    rows.reserve(m_rowCount);
    for (qsizetype r = 0; r < m_rowCount; ++r)
        rows << m_values.mid(r * columns, columns);
    return rows;
}

bool Recordset::HasField(const QString& name) const
{
    return IndexOf(name) >= 0;
}

const QVariant* Recordset::Cell(int index) const
{
    if (Eof() || index < 0 || index >= m_fields.size())
        return nullptr;
    return &m_values.at(static_cast<qsizetype>(m_pos) * m_fields.size() + index);
}

const QVariant* Recordset::NonNullCell(const QString& field) const
{
    const QVariant* v = Cell(IndexOf(field));
    return v && !v->isNull() ? v : nullptr;
}

QVariant Recordset::Value(int index) const
{
    const QVariant* v = Cell(index);
    return v ? *v : QVariant();
}

QVariant Recordset::Value(const QString& field) const
{
    return Value(IndexOf(field));
}

bool Recordset::IsNull(const QString& field) const
{
    return !NonNullCell(field);
}

QString Recordset::Text(const QString& field, const QString& def) const
{
    const QVariant* v = NonNullCell(field);
    return v ? v->toString() : def;
}

int Recordset::Int(const QString& field, int def) const
{
    return static_cast<int>(Int64(field, def));
}

qint64 Recordset::Int64(const QString& field, qint64 def) const
{
    const QVariant* v = NonNullCell(field);
    if (!v)
        return def;
    bool ok = false;
    const qint64 n = v->toLongLong(&ok);
    if (ok)
        return n;
    // NUMERIC arrives as text; whole part of it.
    const double d = v->toString().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : def;
}

double Recordset::Dbl(const QString& field, double def) const
{
    const QVariant* v = NonNullCell(field);
    if (!v)
        return def;
    if (v->typeId() == QMetaType::Double)
        return v->toDouble();
    bool ok = false;
    const double d = v->toString().toDouble(&ok);
    return ok ? d : def;
}

bool Recordset::Bool(const QString& field, bool def) const
{
    const QVariant* v = NonNullCell(field);
    if (!v)
        return def;
    if (v->typeId() == QMetaType::Bool)
        return v->toBool();
    const QString s = v->toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return s.toDouble() != 0.0;
}

Currency Recordset::Money(const QString& field) const
{
    return Currency::FromVariant(Value(field));
}

QDate Recordset::Date(const QString& field) const
{
    return ToDate(Value(field));
}

QDateTime Recordset::DateTime(const QString& field) const
{
    return ToDateTime(Value(field));
}

namespace {

// "yyyy-MM-dd" at the start of `text`; an invalid date for anything else. Reports read a date
// from every row, so digits are read in place rather than through a format parser.
QDate LeadingDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int ends[3] = {4, 7, 10};
    for (int f = 0; f < 3; ++f) {
        for (int i = starts[f]; i < ends[f]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return {};
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    return QDate(fields[0], fields[1], fields[2]);
}

} // namespace

QDate ToDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString)
        return LeadingDate(*static_cast<const QString*>(v.constData()));
    return LeadingDate(v.toString());
}

QDateTime ToDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    if (s.size() <= 10)
        return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return QDateTime::fromString(s.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                 QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace db
