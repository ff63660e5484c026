#pragma once
// What the sales and purchase document reports share: typed filters (dates as yyyy-mm-dd
// or dd/mm/yyyy), one query over the current tenant's rows (every join of the same
// tenant), rows of shown texts with their key and colours made when read from the kept
// result, running counts and sums made in the run, the totals texts and the CSV file. Each report is a Design; its screen is built from it.
// Nothing is written to the database.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include "reports/mdlTicketReport.h"
#include <QDate>
#include <QMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

namespace db {
class Recordset;
}

namespace mdlDocReport {

using mdlTicketReport::Column;
using mdlTicketReport::CsvKind;
using mdlTicketReport::Query;

// The filter a field of the screen feeds.
enum class Slot { From, To, AsOf, Status, Party, Product };
// What a date field shows when the screen opens.
enum class StartDay { MonthStart, Today, ThirtyDaysBack };

struct Field {
    Slot slot;
    const char* name;
    const char* labelName;
    QString caption;
    QStringList choices = {}; // Status: the entries, the first chosen at opening
    StartDay start = StartDay::Today;
};

struct Filter {
    QDate from;
    QDate to;
    QDate asOf;
    QString status;  // the chosen entry, as shown
    QString party;   // trimmed; empty is no filter
    QString product; // trimmed; empty is no filter
    int partyId = 0; // above 0: that party alone
};

// A row colour as 0xRRGGBB.
constexpr quint32 Rgb(int r, int g, int b) { return quint32(r) << 16 | quint32(g) << 8 | quint32(b); }

struct Tint {
    int column; // -1: the whole row
    quint32 rgb;
};

struct Row {
    QStringList shown;
    int key = 0;
    QList<Tint> tints;
};

// A run's rows, made when read, and what the totals are made of.
struct Report {
    RowsOnDemand<Row> rows;
    std::array<int, 3> counts{};
    std::array<Currency, 6> sums{};
    Currency quantity;
};

// How a run reads its result: `tally` adds each row's share to the counts and sums as the run
// passes over it (none: nothing to add); `make` makes a row when the row is read.
struct RowReader {
    std::function<void(const db::Recordset& rs, Report* report)> tally;
    std::function<Row(const db::Recordset& rs)> make;
};

// The lines of the chosen document, in a second list under the first.
struct Lines {
    const char* listName;
    const char* headerName;
    QString headerText; // before any document is chosen
    QString headerFor;  // followed by the document's number and ":"
    QString failedText; // followed by the error
    QList<Column> columns;
    std::function<Query(int key)> query;
    RowReader reader;
};

// A figure under the list: its caption label (none when `captionName` is null) and its value label.
struct Total {
    const char* captionName;
    QString caption;
    const char* name;
    QString start; // shown before the first run
};

// What a double-click on a row does: opens `formName` as the workspace form and calls
// its `method` with the row's key as a whole number (and its first cell when `withText`).
struct Opens {
    const char* formName;
    const char* method;
    bool withText = false;
};

// Who the screen is and how its header looks.
struct Screen {
    const char* formName;
    QString viewKey;
    QString helpTopic;
    QString title;
    QString sub;
    quint32 band;
    quint32 subColour;
};

struct Design {
    Screen screen;
    QList<Field> fields;
    // A picker beside the party field ("CUSTOMER" or "SUPPLIER"); empty for a typed name.
    QString partyPicker;
    const char* runName;
    QString runCaption;
    bool loadsOnOpen = false;
    const char* listName;
    QList<Column> columns;
    std::function<Query(const Filter& filter)> query;
    RowReader reader;
    const char* totalsFrame;
    QList<Total> totals;
    // The texts of `totals`, in their order.
    std::function<QStringList(const Report& report)> totalTexts;
    QString csvStem;
    QStringList csvHeader;
    std::optional<Lines> lines;
    std::optional<Opens> opens;
    QString footer;
    QString closeCaption = QStringLiteral("Close (Esc)");
    QString printHint; // a Print button telling this; empty: no Print button
};

// The start of a date field.
QDate StartOf(StartDay start, const QDate& today);

// The typed texts by slot read into `filter` (the party id is kept): empty when they
// serve, else what to tell the user (a date that is no date, From after To).
QString ReadFilter(const Design& design, const QMap<Slot, QString>& typed, Filter* filter);

// The report's rows; false with `error` set when the query cannot run (`report` is then left as it was).
bool Run(const Design& design, const Filter& filter, Report* report, QString* error);
bool RunLines(const Lines& lines, int key, Report* report, QString* error);

// "column >= ? AND column < ?": From's midnight up to the midnight after To.
QString PeriodSql(const QString& column, const QDate& from, const QDate& to, QVariantList* params);
// "column < ?": up to the midnight after `asOf`.
QString UpToSql(const QString& column, const QDate& asOf, QVariantList* params);
// The five aging sums B0 (Current) ... B4 (90+) of `amount` by the whole days from `day` to
// `asOf`: 0 or less (a null day too), 1-30, 31-60, 61-90, 91 and more. The bounds are days
// the program computes and binds, so a time of day plays no part.
QString AgingSumsSql(const QString& day, const QString& amount, const QDate& asOf, QVariantList* params);
// The five B columns read back, in bucket order.
std::array<Currency, 5> AgingSums(const db::Recordset& rs);

// The condition of a sales document that owes its balance: a posted tax or pro-forma
// invoice (`alias` names the invoice table).
QString OwingSalesSql(const QString& alias);

// "LIKE ?" with the text between "%" signs appended to `params`.
QString ContainsSql(const QString& column, const QString& text, QVariantList* params);

// Shown cells.
QString ShownDay(const QDate& date); // yyyy-mm-dd
// The stored day of a date column as yyyy-mm-dd (both engines return yyyy-mm-dd[ hh:mm:ss]
// text), cut rather than parsed: long reports spend most of their time on dates otherwise.
// A missing date shows today.
QString StoredDay(const db::Recordset& rs, const QString& field);
QString Quantity(const Currency& quantity); // #,##0.##
// "code - name"; "Product #id" when either is missing; empty when the id is missing too.
QString ProductText(const db::Recordset& rs, const QString& code, const QString& name, const QString& id);

// The colour of a pay status, and the counter it adds to (0 paid, 1 partial, 2 unpaid).
struct PayState {
    int counter;
    quint32 rgb;
};
PayState PayStateOf(const QString& payStatus);

// Header, then one line per row: text columns quoted (a formula-like start made text),
// number columns as shown without thousands separators.
QStringList CsvLines(const Design& design, const Report& report);
// The lines as `csvStem`_yyyyMMdd_HHmmss.csv in the export folder: its full path, or an
// empty text with `error` set (no file is left behind).
QString ExportCsv(const Design& design, const Report& report, QString* error);

} // namespace mdlDocReport
