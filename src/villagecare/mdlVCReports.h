#pragma once
// The five Village Care reports (campaign performance, pledge reconciliation, family
// collection history, top donors, collection aging): each one statement over the current
// tenant, its rows made as the list shows them and as the CSV carries them.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlVCReports {

inline const QString kViewKey = QStringLiteral("VCREPORTS_VIEW");
inline constexpr int kReportCount = 5;

struct Column {
    QString title;
    int twips = 1000;
    bool right = false;
};

struct Report {
    QString tab;   // the tab button's caption
    QString title; // the title over the list
    QString tag;   // the export file's tag
    bool usesDates = false;
    QList<Column> columns;
};
// Reports 1 to 5.
const Report& ReportOf(int number);

// A row as the list shows it (money "#,##0.00"); the CSV carries the same cells, its
// amounts without thousands separators, derived only when written.
struct Row {
    QStringList shown;
    quint32 fromRecords = 0; // a bit per cell that holds a text from the records
    quint32 amounts = 0;     // a bit per cell that holds an amount
    // By value: a text made for the row moves in without touching its shared count.
    void Text(QString text);  // a text from the records
    void Plain(QString text); // a text the report made: a count, a percentage, a date
    void Amount(const Currency& amount);
};

// Whole days from the From day to the end of the To day.
struct Period {
    QDate from;
    QDate to;
};

// Runs report `number` as of `today`, numbering the rows from 1; each row is made from the
// kept result when read. False with "Report <n> Error: " and the reason in `error`, and no rows.
bool Run(int number, const Period& period, const QDate& today, RowsOnDemand<Row>* rows, QString* error);

// part x 100 / whole to one decimal, halves away from zero, then "%", in exact arithmetic;
// "-" when the whole is not above 0.
QString PercentText(qint64 part, qint64 whole);
inline QString PercentText(const Currency& part, const Currency& whole) { return PercentText(part.Raw(), whole.Raw()); }

// The bucket of the days since a family's last payment; none: "Never Paid".
QString AgingBucket(std::optional<qint64> days);
// "dd-MMM-yyyy" with English month names; empty for a missing date.
QString ShownDate(const QDate& date);

// The column titles, then one line per row; every field quoted.
QStringList CsvLines(int number, const RowsOnDemand<Row>& rows);
// The lines as "VC_<tag>_yyyymmdd_hhnnss.csv" in the export folder: the file's full path,
// or an empty text with `error` filled (no file is left behind).
QString ExportCsv(int number, const RowsOnDemand<Row>& rows, QString* error);

} // namespace mdlVCReports
