/*
 * Runs a ticket report from its Design and turns the result into screen texts and CSV lines. Run
 * takes the figures either from a windowed design's count record or by walking every record of a
 * plain query, and leaves the rows to be made when read. CsvLines then builds the file from those
 * same shown texts, so it matches the screen, and ends with a total line taken from the figures.
 */
#include "reports/mdlTicketReport.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "services/mdlCsvExport.h"
#include <QDir>
#include <QLocale>

namespace mdlTicketReport {

QStringList Figures::Shown() const
{
    // The count comes first, then the amounts, the same order as the figure numbers 0 to 3 in a
    // design's totalFigures.
    QStringList texts{QLocale(QLocale::English).toString(count)};
    for (const Currency& amount : amounts)
        texts << amount.Format();
    return texts;
}

namespace {

Figures FiguresOf(const db::Recordset& counted)
{
    Figures figures;
    // A windowed design's totals must carry these column names.
    figures.count = counted.Int(QStringLiteral("RowCount"));
    figures.amounts = {counted.Money(QStringLiteral("Amount1")), counted.Money(QStringLiteral("Amount2")),
                       counted.Money(QStringLiteral("Amount3"))};
    return figures;
}

} // namespace

bool Run(const Design& design, const Filter& filter, Result* result, QString* error)
{
    // Holds its own copy of makeRow, because the rows call it after Run has returned.
    const auto make = [make = design.makeRow](const db::Recordset& record) {
        Row row;
        make(record, &row);
        return row;
    };
    *result = {};
    if (design.windowed) {
        db::Recordset counted;
        if (!db::WindowedRowsOf<Row>(design.windowed(filter), make, &result->rows, error, &counted))
            return false;
        result->figures = FiguresOf(counted);
        return true;
    }
    const Query query = design.query(filter);
    auto rs = gConn.Query(query.sql, query.params, error);
    if (!rs)
        return false;
    // The figures need every record, so this walk must finish before the recordset is moved into
    // the rows below.
    for (; !rs->Eof(); rs->MoveNext())
        design.addFigures(*rs, &result->figures);
    result->rows = db::RowsOf<Row>(std::move(*rs), make);
    return true;
}

QString PeriodSql(const QString& column, const Filter& filter, QVariantList* params)
{
    *params << db::DateText(filter.from) << db::DateText(filter.to) + QStringLiteral(" 23:59:59");
    return QStringLiteral("%1 >= ? AND %1 <= ?").arg(column);
}

QString ShownDate(const QDate& date, const QString& ifNone)
{
    if (!date.isValid())
        return ifNone;
    // Reports come sorted by date, so a row mostly shares the text of the row before.
    thread_local QDate lastDate;
    // Each thread has its own pair, so no lock is needed. The date starts invalid and invalid
    // dates have already returned, so the empty first text is never handed out.
    thread_local QString lastText;
    if (date == lastDate)
        return lastText;
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The array below has room for exactly four year digits; other years take the general
    // formatter and leave the remembered pair alone.
    if (year < 1000 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Filled by hand: the general date formatter dominates long reports.
    const char text[] = {char('0' + day / 10), char('0' + day % 10), '/', char('0' + month / 10), char('0' + month % 10),
                         '/', char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                         char('0' + year % 10)};
    lastDate = date;
    // The array has no closing zero, so its length of 10 is passed along.
    lastText = QString::fromLatin1(text, sizeof text);
    return lastText;
}

QString ShownDateOrToday(const QDate& date)
{
    // Today only when needed: reading the clock per row costs more than the row itself.
    return ShownDate(date.isValid() ? date : QDate::currentDate(), {});
}

QString CsvField(CsvKind kind, const QString& shown)
{
    switch (kind) {
    case CsvKind::Number:
        // "1,250.00" becomes 1250.00; its comma would otherwise split the field in two.
        return QString(shown).remove(QLatin1Char(','));
    case CsvKind::Worded:
        return mdlCsvExport::Field(shown, true);
    case CsvKind::Text:
        break;
    }
    return mdlCsvExport::TextField(shown);
}

QStringList CsvLines(const Design& design, const Result& result)
{
    QStringList lines{design.csvHeader.join(QLatin1Char(','))};
    // Walks all the rows, so those the screen has not yet shown are made here.
    for (const Row& row : result.rows) {
        QStringList fields;
        for (int i = 0; i < row.shown.size(); ++i)
            fields << CsvField(design.columns.at(i).csv, row.shown.at(i));
        lines << fields.join(QLatin1Char(','));
    }
    // One empty field per header column, so the total line keeps the header's width; every column
    // named in the design must lie within it.
    QStringList total(design.csvHeader.size());
    total[design.totalColumn] = QStringLiteral("TOTAL");
    const Figures& f = result.figures;
    // Figure 0 is the count and figure n the amount at n - 1: the pair (4, 2) puts the second
    // amount in the fifth column.
    for (const auto& [column, figure] : design.totalFigures)
        total[column] = figure == 0 ? QString::number(f.count) : mdlCsvExport::Amount(f.amounts.at(figure - 1));
    lines << total.join(QLatin1Char(','));
    return lines;
}

QString ExportCsv(const Design& design, const Result& result, QString* error)
{
    return mdlCsvExport::Export(design.csvStem, CsvLines(design, result), error);
}

} // namespace mdlTicketReport
