#pragma once
// What the four ticket reports (profit, refund, commission, ADM/ACM) share: a period, a
// party and one further choice; a query over the current tenant's rows (every joined row of
// the same tenant); rows shown as formatted texts with four figures; a CSV of the rows and a
// total line. Each report is a Design: its screen texts, columns, query, figures and row
// readers and the places of its total line. Nothing is written to the database.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include "core/db/RecordsetRows.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>

namespace db {
class Recordset;
}

namespace mdlTicketReport {

struct Filter {
    QDate from;
    QDate to;
    int partyId = 0;     // 0: every party
    int optionIndex = 0; // the position chosen in the report's own list
    QString optionText;
};

// Text: from the records, through mdlCsvExport::TextField; Number: bare, without thousands
// separators; Worded: a figure the report words itself (a margin, a dash), quoted as shown.
enum class CsvKind { Text, Number, Worded };

struct Column {
    QString title;
    int twips = 1000;
    bool rightAligned = false;
    CsvKind csv = CsvKind::Text;
};

// One shown cell as its CSV field.
QString CsvField(CsvKind kind, const QString& shown);

// A list row as the screen shows it; the CSV fields are made from these texts.
struct Row {
    static constexpr qsizetype kWidest = 8; // the widest report's column count
    Row() { shown.reserve(kWidest); }
    QStringList shown;
    // By value: a text made for the row moves in without touching its shared count.
    void Text(QString text) { shown << std::move(text); }
    void Amount(const Currency& amount) { shown << amount.Format(); }
    void Count(int count) { shown << QString::number(count); }
};

// The count and three amounts above the list.
struct Figures {
    int count = 0;
    std::array<Currency, 3> amounts{};
    QStringList Shown() const; // "#,##0" then "#,##0.00" three times
};

struct Result {
    // Made when read, from the query's kept result or a window of a windowed design: a screen
    // shows a few dozen of thousands.
    RowsOnDemand<Row> rows;
    Figures figures;
};

struct Query {
    QString sql;
    QVariantList params;
};

struct Design {
    const char* formName;
    QString caption;
    QString viewKey;
    QString title;
    QString sub;
    QString partyCaption;
    QString allParties;
    QString partyType; // for the party search
    QString optionCaption;
    QStringList options;
    std::array<QString, 4> figureCaptions;
    QString listCaption;
    QString csvStem;
    QStringList csvHeader;
    QList<Column> columns;
    // The query of a run, with the report's filters bound.
    std::function<Query(const Filter& filter)> query;
    // Adds one result row to the figures; every row is read for these, so only the columns they need.
    std::function<void(const db::Recordset& rs, Figures* figures)> addFigures;
    // One result row's texts.
    std::function<void(const db::Recordset& rs, Row* row)> makeRow;
    // For a report of many rows, in place of `query` and `addFigures`: its statement in parts, whose
    // totals are Amount1 to Amount3 (the count is the figures' count); its rows are read a window
    // at a time as they are shown.
    std::function<db::WindowedQuery(const Filter& filter)> windowed;
    // The CSV total line: "TOTAL" in `totalColumn`; figure n (0 the count) in the columns given.
    int totalColumn = 0;
    QList<std::pair<int, int>> totalFigures; // column, figure
    // The help topic F1 opens; empty: F1 does nothing.
    QString helpTopic;
};

// The report's figures and rows; false with `error` set when the query (a windowed design's
// count) cannot run.
bool Run(const Design& design, const Filter& filter, Result* result, QString* error);

// The period condition on `column` (From's midnight through To at 23:59:59) with its values
// appended to `params`; a From after To matches nothing.
QString PeriodSql(const QString& column, const Filter& filter, QVariantList* params);
// "dd/MM/yyyy"; an invalid date gives `ifNone`.
QString ShownDate(const QDate& date, const QString& ifNone);
// As ShownDate, an invalid date shown as today.
QString ShownDateOrToday(const QDate& date);

// Header, one line per row, the total line.
QStringList CsvLines(const Design& design, const Result& result);
// The lines as `csvStem`_yyyyMMdd_HHmmss.csv in the export folder: its full path, or an
// empty text with `error` set (no file is left behind).
QString ExportCsv(const Design& design, const Result& result, QString* error);

} // namespace mdlTicketReport
