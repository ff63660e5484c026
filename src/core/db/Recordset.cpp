#include "Recordset.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace db {

namespace {

// The look-up of a list of column names, made once for the results that share the list.
struct ColumnLookup {
    QStringList names; // held, so no other list can take its address while it is known here
    QHash<QString, int> index;
    QHash<QString, int> exact;
};

// The sessions hand every result of a statement the same list of names, so the lists met lately
// are recognised by their address and their look-ups reused.
const ColumnLookup& LookupOf(const QStringList& names)
{
    constexpr size_t kKept = 128;
    thread_local std::vector<ColumnLookup> known;
    thread_local size_t next = 0;
    // Where a list was found last, by its address: a statement run again goes straight to its
    // look-up instead of passing over the others (a full scan touched more memory than its read).
    constexpr size_t kHints = 32;
    thread_local std::array<size_t, kHints> hints{};
    const auto same = [&names](const ColumnLookup& lookup) {
        return lookup.names.constData() == names.constData() && lookup.names.size() == names.size();
    };
    size_t& hint = hints[(reinterpret_cast<quintptr>(names.constData()) >> 4) % kHints];
    if (hint < known.size() && same(known[hint]))
        return known[hint];
    for (size_t i = 0; i < known.size(); ++i)
        if (same(known[i])) {
            hint = i;
            return known[i];
        }
    ColumnLookup made{names, {}, {}};
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names.at(i).toUpper();
        if (!made.index.contains(key)) {
            made.index.insert(key, i);
            made.exact.insert(names.at(i), i);
        }
    }
    if (known.size() < kKept) {
        hint = known.size();
        return known.emplace_back(std::move(made));
    }
    hint = next;
    ColumnLookup& replaced = known[next];
    next = (next + 1) % kKept;
    replaced = std::move(made);
    return replaced;
}

} // namespace

Recordset::Recordset(QStringList fieldNames, std::vector<Cell> cells, QByteArray bytes, int rowCount)
    : m_fields(std::move(fieldNames)),
      m_cells(std::move(cells)),
      m_bytes(std::move(bytes)),
      m_rowCount(rowCount)
{
    const ColumnLookup& lookup = LookupOf(m_fields);
    m_index = lookup.index;
    m_exact = lookup.exact;
}

Recordset::Recordset(QStringList fieldNames, std::shared_ptr<const KeptRows> kept, int rowCount)
    : Recordset(fieldNames, std::vector<Cell>(static_cast<size_t>(fieldNames.size())), {}, rowCount)
{
    m_kept = std::move(kept);
}

Recordset::Cell Recordset::Cell::Number(Kind kind, qint64 value)
{
    Cell cell;
    cell.kind = kind;
    cell.integer = value;
    return cell;
}

Recordset::Cell Recordset::Cell::Real(double value)
{
    Cell cell;
    cell.kind = Kind::Double;
    cell.real = value;
    return cell;
}

Recordset::Cell Recordset::Cell::Slice(Kind kind, const char* data, qsizetype length)
{
    Cell cell;
    cell.kind = kind;
    cell.data = data;
    cell.length = static_cast<qint32>(length);
    return cell;
}

int Recordset::IndexOf(const QString& field) const
{
    constexpr size_t kMaxProbes = 64;
    if (m_probe < m_probes.size()) {
        Probe& probe = m_probes[m_probe++];
        if (probe.asked.constData() == field.constData() && probe.asked.size() == field.size())
            return probe.index;
        // A name made afresh for each read (from a char array) has a buffer of its own every time.
        if (probe.asked == field) {
            probe.asked = field;
            return probe.index;
        }
        probe = {field, LookUp(field)};
        return probe.index;
    }
    const int index = LookUp(field);
    if (m_probes.empty())
        m_probes.reserve(16); // room for a row's usual reads at once, not grown read by read
    if (m_probes.size() < kMaxProbes) {
        m_probes.push_back({field, index});
        ++m_probe;
    }
    return index;
}

int Recordset::LookUp(const QString& field) const
{
    const auto exact = m_exact.constFind(field);
    if (exact != m_exact.cend())
        return exact.value();
    const int index = m_index.value(field.toUpper(), -1);
    if (index >= 0)
        m_exact.insert(field, index);
    return index;
}

QList<QVariantList> Recordset::Rows() const
{
    const int columns = FieldCount();
    QList<QVariantList> rows;
    rows.reserve(m_rowCount);
    for (int r = 0; r < m_rowCount; ++r) {
        QVariantList row;
        row.reserve(columns);
        const Cell* cells = RowAt(r);
        for (int c = 0; c < columns; ++c)
            row << ToVariant(cells[c], c);
        rows << row;
    }
    return rows;
}

bool Recordset::HasField(const QString& name) const
{
    return IndexOf(name) >= 0;
}

const Recordset::Cell* Recordset::CellAt(int index) const
{
    if (Eof() || index < 0 || index >= m_fields.size())
        return nullptr;
    return RowAt(m_pos) + index;
}

const Recordset::Cell* Recordset::RowAt(int row) const
{
    if (!m_kept)
        return &m_cells[static_cast<size_t>(row) * m_fields.size()];
    if (m_readRow != row) {
        m_kept->Read(row, m_cells.data());
        m_readRow = row;
    }
    return m_cells.data();
}

const Recordset::Cell* Recordset::NonNullCell(const QString& field) const
{
    const Cell* cell = CellAt(IndexOf(field));
    return cell && cell->kind != Cell::Kind::Null ? cell : nullptr;
}

int Recordset::ColumnOf(const Cell* cell) const
{
    return static_cast<int>((cell - m_cells.data()) % m_fields.size());
}

QByteArrayView Recordset::BytesOf(const Cell& cell) const
{
    return QByteArrayView(m_kept ? cell.data : m_bytes.constData() + cell.offset, cell.length);
}

QString Recordset::TextOf(const Cell& cell, int column) const
{
    if (m_decoded.empty())
        m_decoded.resize(static_cast<size_t>(m_fields.size()));
    DecodedColumn& decoded = m_decoded[static_cast<size_t>(column)];
    if (decoded.entries.empty()) {
        // One slot for a few rows, up to 4096 for a long result.
        constexpr size_t kMaxSlots = 4096;
        decoded.entries.resize(std::min(kMaxSlots, std::bit_floor(static_cast<size_t>(m_rowCount) / 8 + 1)));
    }
    const QByteArrayView bytes = BytesOf(cell);
    DecodedText& last = decoded.entries[SlotOf(bytes, decoded.entries.size())];
    // Empty texts take no bytes, so the next text can start at the same place.
    const bool same = last.at && last.length == cell.length
        && (last.at == bytes.data() || std::memcmp(last.at, bytes.data(), bytes.size()) == 0);
    if (!same)
        last.text = QString::fromUtf8(bytes);
    last.at = bytes.data();
    last.length = cell.length;
    QString text = last.text;
    // Judged on its first reads: slots a column seldom finds its text in only cost their memory.
    constexpr quint32 kJudgedAfter = 512;
    decoded.found += same ? 1 : 0;
    if (++decoded.reads == kJudgedAfter && decoded.found < kJudgedAfter / 8 && decoded.entries.size() > 1)
        decoded.entries = {last};
    return text;
}

size_t Recordset::SlotOf(QByteArrayView bytes, size_t count)
{
    if (count == 1)
        return 0;
    // The length and the first and last eight bytes tell most texts of a column apart.
    quint64 head = 0;
    quint64 tail = 0;
    const size_t n = static_cast<size_t>(bytes.size());
    std::memcpy(&head, bytes.data(), std::min<size_t>(n, 8));
    if (n > 8)
        std::memcpy(&tail, bytes.data() + n - std::min<size_t>(n - 8, 8), std::min<size_t>(n - 8, 8));
    const quint64 mixed = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ n;
    return static_cast<size_t>((mixed ^ (mixed >> 29)) * 0x9E3779B97F4A7C15ULL >> 40) & (count - 1);
}

QVariant Recordset::ToVariant(const Cell& cell, int column) const
{
    switch (cell.kind) {
    case Cell::Kind::Null:
        return {};
    case Cell::Kind::Int:
        return static_cast<int>(cell.integer);
    case Cell::Kind::Int64:
        return static_cast<qlonglong>(cell.integer);
    case Cell::Kind::Double:
        return cell.real;
    case Cell::Kind::Bool:
        return cell.integer != 0;
    case Cell::Kind::Text:
        return TextOf(cell, column);
    case Cell::Kind::Bytes:
        return BytesOf(cell).toByteArray();
    }
    return {};
}

QVariant Recordset::Value(int index) const
{
    const Cell* cell = CellAt(index);
    return cell ? ToVariant(*cell, index) : QVariant();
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
    const Cell* cell = NonNullCell(field);
    if (!cell)
        return def;
    switch (cell->kind) {
    case Cell::Kind::Text:
        return TextOf(*cell, ColumnOf(cell));
    case Cell::Kind::Int:
    case Cell::Kind::Int64:
        return QString::number(cell->integer); // keys shown or kept as text, without a variant between
    default:
        return ToVariant(*cell, ColumnOf(cell)).toString();
    }
}

int Recordset::Int(const QString& field, int def) const
{
    return static_cast<int>(Int64(field, def));
}

qint64 Recordset::Int64(const QString& field, qint64 def) const
{
    const Cell* cell = NonNullCell(field);
    if (!cell)
        return def;
    if (cell->kind == Cell::Kind::Int || cell->kind == Cell::Kind::Int64)
        return cell->integer;
    const QVariant v = ToVariant(*cell, ColumnOf(cell));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    // NUMERIC arrives as text; whole part of it.
    const double d = v.toString().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : def;
}

double Recordset::Dbl(const QString& field, double def) const
{
    const Cell* cell = NonNullCell(field);
    if (!cell)
        return def;
    if (cell->kind == Cell::Kind::Double)
        return cell->real;
    bool ok = false;
    const double d = ToVariant(*cell, ColumnOf(cell)).toString().toDouble(&ok);
    return ok ? d : def;
}

bool Recordset::Bool(const QString& field, bool def) const
{
    const Cell* cell = NonNullCell(field);
    if (!cell)
        return def;
    switch (cell->kind) {
    case Cell::Kind::Bool:
    case Cell::Kind::Int:
    case Cell::Kind::Int64:
        return cell->integer != 0; // flags are stored as 0 and 1
    case Cell::Kind::Double:
        return cell->real != 0.0;
    default:
        break;
    }
    const QString s = ToVariant(*cell, ColumnOf(cell)).toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return s.toDouble() != 0.0;
}

Currency Recordset::Money(const QString& field) const
{
    // Read from the cell itself: lists and reports read money by the thousand.
    const Cell* cell = NonNullCell(field);
    if (!cell)
        return {};
    switch (cell->kind) {
    case Cell::Kind::Int:
    case Cell::Kind::Int64:
        return Currency::FromUnits(cell->integer);
    case Cell::Kind::Double:
        return Currency::FromDouble(cell->real);
    case Cell::Kind::Text: {
        // NUMERIC arrives as plain digits: read in place, without a string in between.
        Currency value;
        return Currency::ParsePlain(BytesOf(*cell), value) ? value : Currency::FromString(TextOf(*cell, ColumnOf(cell)));
    }
    default:
        return Currency::FromVariant(ToVariant(*cell, ColumnOf(cell)));
    }
}

void RecordsetBuilder::AddDouble(double value)
{
    m_cells.push_back(Recordset::Cell::Real(value));
}

void RecordsetBuilder::AddNumber(Recordset::Cell::Kind kind, qint64 value)
{
    m_cells.push_back(Recordset::Cell::Number(kind, value));
}

void RecordsetBuilder::AddSlice(Recordset::Cell::Kind kind, const char* data, qsizetype length)
{
    Recordset::Cell& cell = m_cells.emplace_back();
    cell.kind = kind;
    cell.offset = m_bytes.size();
    cell.length = static_cast<qint32>(length);
    if (m_bytes.capacity() == 0)
        m_bytes.reserve(qMax<qsizetype>(length, 256)); // a small result's texts in one allocation
    m_bytes.append(data, length);
}

Recordset RecordsetBuilder::Finish(QStringList fieldNames, int rowCount)
{
    return Recordset(std::move(fieldNames), std::move(m_cells), std::move(m_bytes), rowCount);
}

namespace {

char16_t CodeOf(QChar c)
{
    return c.unicode();
}

char16_t CodeOf(char c)
{
    return static_cast<uchar>(c);
}

// The number of `digits` digits at `start` of `text`, or -1 where one is not a digit.
template <typename View>
int DigitsAt(View text, int start, int digits)
{
    int value = 0;
    for (int i = start; i < start + digits; ++i) {
        const char16_t c = CodeOf(text[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd" at the start of `text`; an invalid date for anything else. Reports read a date
// from every row, so digits are read in place rather than through a format parser.
template <typename View>
QDate LeadingDate(View text)
{
    if (text.size() < 10 || CodeOf(text[4]) != u'-' || CodeOf(text[7]) != u'-')
        return {};
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, 5, 2);
    const int day = DigitsAt(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

// "yyyy-MM-dd[ hh:mm:ss]" (or a T between), read in place as LeadingDate is; a date alone is
// its start of day, anything else after the date an invalid moment.
template <typename View>
QDateTime LeadingDateTime(View text)
{
    while (text.size() > 10 && CodeOf(text[text.size() - 1]) == u' ')
        text = text.first(text.size() - 1);
    const QDate date = LeadingDate(text);
    if (!date.isValid())
        return {};
    if (text.size() == 10)
        return date.startOfDay();
    const char16_t between = CodeOf(text[10]);
    if (text.size() < 19 || (between != u' ' && between != u'T') || CodeOf(text[13]) != u':'
        || CodeOf(text[16]) != u':')
        return {};
    const QTime time(DigitsAt(text, 11, 2), DigitsAt(text, 14, 2), DigitsAt(text, 17, 2));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

QDate Recordset::Date(const QString& field) const
{
    const Cell* cell = NonNullCell(field);
    if (!cell)
        return {};
    // Dates arrive as text: read in place, without a string in between.
    return cell->kind == Cell::Kind::Text ? LeadingDate(BytesOf(*cell)) : ToDate(ToVariant(*cell, ColumnOf(cell)));
}

QDateTime Recordset::DateTime(const QString& field) const
{
    const Cell* cell = NonNullCell(field);
    if (!cell)
        return {};
    return cell->kind == Cell::Kind::Text ? LeadingDateTime(BytesOf(*cell)) : ToDateTime(ToVariant(*cell, ColumnOf(cell)));
}

QDate ToDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString)
        return LeadingDate(QStringView(*static_cast<const QString*>(v.constData())));
    return LeadingDate(QStringView(v.toString()));
}

QDateTime ToDateTime(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    return LeadingDateTime(QStringView(s));
}

} // namespace db
