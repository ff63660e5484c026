/*
 * Runs any Design: ReadFilter turns the typed texts into a Filter, Run passes it to the design's
 * query and reads the result through its tally and row maker, and ExportCsv writes the rows of the
 * finished Report. The SQL helpers return a condition or column text and append its values to the
 * caller's list, so they must be called in the order in which their texts stand in the statement.
 * Two small per-thread caches spare repeated string work on long reports.
 */
#include "reports/mdlDocReport.h"
#include "core/base/TypedDate.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "inventory/mdlEngineCommon.h"
#include "services/mdlCsvExport.h"

namespace mdlDocReport {

namespace {

constexpr quint32 kPaidGreen = Rgb(51, 102, 0);
constexpr quint32 kPartialAmber = Rgb(204, 102, 0);
constexpr quint32 kUnpaidRed = Rgb(178, 26, 26);

// "From" of the caption "From:".
QString Named(const Field& field)
{
    QString name = field.caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// "code - name". A product's lines come back often and the recordset hands out one string per
// value, so the joined text is made once for the strings held here: held, their buffers stay
// theirs, and the same buffers are the same texts.
QString Joined(QString code, QString name)
{
    struct Pair {
        QString code;
        QString name;
        QString joined;
    };
    constexpr size_t kSlots = 1024;
    thread_local std::array<Pair, kSlots> recent;
    // Mixes the two buffer addresses into a slot number. Two products that land on one slot only
    // overwrite each other, which costs a new join but never gives a wrong text.
    const auto address = reinterpret_cast<quintptr>(code.constData()) ^ reinterpret_cast<quintptr>(name.constData()) << 7;
    Pair& pair = recent[(address >> 4) % kSlots];
    const auto same = [](const QString& a, const QString& b) { return a.constData() == b.constData() && a.size() == b.size(); };
    // In an unused slot the code and name are null and could match null arguments, so a null
    // joined text also forces the join.
    if (!same(pair.code, code) || !same(pair.name, name) || pair.joined.isNull()) {
        // The join has to come before the moves, which take the texts out of code and name.
        pair.joined = code + QStringLiteral(" - ") + name;
        pair.code = std::move(code);
        pair.name = std::move(name);
    }
    return pair.joined;
}

bool Fill(const Query& query, const RowReader& reader, Report* report, QString* error)
{
    auto rs = gConn.Query(query.sql, query.params, error);
    if (!rs)
        return false;
    // Everything is gathered in a fresh report, so a failed query leaves the caller's report alone
    // and a second run does not add to the first one's sums.
    Report fresh;
    if (reader.tally)
        for (; !rs->Eof(); rs->MoveNext())
            reader.tally(*rs, &fresh);
    // The tally must have finished by now, because the recordset is moved into the rows. It also
    // means a tally cannot look at the report's rows.
    fresh.rows = db::RowsOf<Row>(std::move(*rs), reader.make);
    *report = std::move(fresh);
    return true;
}

} // namespace

// For a today of 2024-03-17 the results are 2024-03-01, 2024-02-16 and 2024-03-17 itself.
QDate StartOf(StartDay start, const QDate& today)
{
    switch (start) {
    case StartDay::MonthStart:
        return QDate(today.year(), today.month(), 1);
    case StartDay::ThirtyDaysBack:
        return today.addDays(-30);
    case StartDay::Today:
        break;
    }
    return today;
}

QString ReadFilter(const Design& design, const QMap<Slot, QString>& typed, Filter* filter)
{
    // Only the slots the design has are written, the rest of the filter staying as it was. On a
    // bad date the fields before it have already been stored, so the filter is usable only when
    // the returned text is empty.
    for (const Field& field : design.fields) {
        const QString text = typed.value(field.slot);
        switch (field.slot) {
        case Slot::From:
        case Slot::To:
        case Slot::AsOf: {
            const QDate date = TypedDate::ReadDate(text);
            if (!date.isValid())
                return Named(field) + QStringLiteral(" is not a date: enter it as yyyy-mm-dd or dd/mm/yyyy.");
            (field.slot == Slot::From ? filter->from : field.slot == Slot::To ? filter->to : filter->asOf) = date;
            break;
        }
        case Slot::Status:
            filter->status = text;
            break;
        case Slot::Party:
            filter->party = text.trimmed();
            break;
        case Slot::Product:
            filter->product = text.trimmed();
            break;
        }
    }
    // The validity tests let a report without a period pass. Equal dates are accepted and mean one
    // day.
    if (filter->from.isValid() && filter->to.isValid() && filter->from > filter->to)
        return QStringLiteral("The From date is after the To date.");
    return {};
}

bool Run(const Design& design, const Filter& filter, Report* report, QString* error)
{
    return Fill(design.query(filter), design.reader, report, error);
}

bool RunLines(const Lines& lines, int key, Report* report, QString* error)
{
    return Fill(lines.query(key), lines.reader, report, error);
}

// The upper bound is the day after To, so times on the last day still count: 2024-03-01 to
// 2024-03-31 binds 2024-03-01 and 2024-04-01, and a row of 2024-03-31 23:59 is in.
QString PeriodSql(const QString& column, const QDate& from, const QDate& to, QVariantList* params)
{
    *params << db::DateText(from) << db::DateText(to.addDays(1));
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
}

QString UpToSql(const QString& column, const QDate& asOf, QVariantList* params)
{
    *params << db::DateText(asOf.addDays(1));
    return column + QStringLiteral(" < ?");
}

// Appends eight values: one for B0, two for each of B1 to B3 and one for B4. As of 2024-03-31, B1
// runs from 2024-03-01 up to but not including 2024-03-31, and B2 from 2024-01-31 up to
// 2024-03-01, so a day of 2024-02-15, 45 days old, falls in B2.
QString AgingSumsSql(const QString& day, const QString& amount, const QDate& asOf, QVariantList* params)
{
    // A day at or after the as-of day is current; each older band is [asOf - upper, asOf - lower).
    *params << db::DateText(asOf);
    QString sql = QStringLiteral("SUM(CASE WHEN %1 IS NULL OR %1 >= ? THEN %2 ELSE 0 END) AS B0").arg(day, amount);
    constexpr int kUpper[] = {30, 60, 90};
    int lower = 0;
    for (int band = 0; band < 3; ++band) {
        *params << db::DateText(asOf.addDays(-kUpper[band])) << db::DateText(asOf.addDays(-lower));
        sql += QStringLiteral(", SUM(CASE WHEN %1 >= ? AND %1 < ? THEN %2 ELSE 0 END) AS B%3")
                   .arg(day, amount)
                   .arg(band + 1);
        // The next band ends where this one began, which leaves neither gap nor overlap.
        lower = kUpper[band];
    }
    *params << db::DateText(asOf.addDays(-90));
    return sql + QStringLiteral(", SUM(CASE WHEN %1 < ? THEN %2 ELSE 0 END) AS B4").arg(day, amount);
}

std::array<Currency, 5> AgingSums(const db::Recordset& rs)
{
    static const QString kNames[] = {QStringLiteral("B0"), QStringLiteral("B1"), QStringLiteral("B2"),
                                     QStringLiteral("B3"), QStringLiteral("B4")};
    std::array<Currency, 5> sums{};
    for (int i = 0; i < 5; ++i)
        sums[i] = rs.Money(kNames[i]);
    return sums;
}

// An invoice with no type counts as TAX.
QString OwingSalesSql(const QString& alias)
{
    return QStringLiteral("%1.Status = 'POSTED' AND COALESCE(%1.InvoiceType, 'TAX') IN ('TAX', 'PROFORMA')").arg(alias);
}

QString ContainsSql(const QString& column, const QString& text, QVariantList* params)
{
    *params << db::ContainsPattern(text);
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString ShownDay(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString StoredDay(const db::Recordset& rs, const QString& field)
{
    if (rs.IsNull(field))
        return ShownDay(QDate::currentDate());
    QString text = rs.Text(field);
    if (text.size() <= 10)
        return text;
    // Rows of one day get one shared text from the recordset, so its day is cut once. The
    // text held keeps its buffer, so the same buffer is the same text.
    thread_local QString full;
    thread_local QString day;
    // On a hit the day cut last time is returned. On a miss the day is cut first, because the move
    // then takes the text away.
    if (text.constData() != full.constData() || text.size() != full.size()) {
        day = text.left(10);
        full = std::move(text);
    }
    return day;
}

QString Quantity(const Currency& quantity)
{
    return mdlEngineCommon::GroupedNumber(quantity);
}

// The id column is needed only as the fallback when the code or the name is null.
QString ProductText(const db::Recordset& rs, const QString& code, const QString& name, const QString& id)
{
    if (!rs.IsNull(code) && !rs.IsNull(name))
        return Joined(rs.Text(code), rs.Text(name));
    return rs.IsNull(id) ? QString() : QStringLiteral("Product #") + rs.Text(id);
}

// The comparison is exact, so an empty, unknown or differently cased status counts as unpaid.
PayState PayStateOf(const QString& payStatus)
{
    if (payStatus == QLatin1String("PAID"))
        return {0, kPaidGreen};
    if (payStatus == QLatin1String("PARTIAL"))
        return {1, kPartialAmber};
    return {2, kUnpaidRed};
}

// Each cell takes its CSV kind from the column at the same position, so a row must not have more
// cells than the design has columns.
QStringList CsvLines(const Design& design, const Report& report)
{
    QStringList lines{design.csvHeader.join(QLatin1Char(','))};
    for (const Row& row : report.rows) {
        QStringList fields;
        for (int i = 0; i < row.shown.size(); ++i)
            fields << mdlTicketReport::CsvField(design.columns.at(i).csv, row.shown.at(i));
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

QString ExportCsv(const Design& design, const Report& report, QString* error)
{
    return mdlCsvExport::Export(design.csvStem, CsvLines(design, report), error);
}

} // namespace mdlDocReport
