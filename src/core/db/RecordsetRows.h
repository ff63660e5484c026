#pragma once
// A list's rows made on read from its query's kept result, or from windows of its statement
// read as the rows are.
#include "core/base/RowsOnDemand.h"
#include "core/db/Recordset.h"
#include <QList>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace db {

// The first `limit` rows of `result` (all when negative); row i is made by `make` from the result
// moved to row i, when it is read.
template <class Row, class Make>
RowsOnDemand<Row> RowsOf(Recordset result, Make make, int limit = -1)
{
    // The rows' own copy: reading a row moves its cursor.
    auto kept = std::make_shared<Recordset>(std::move(result));
    const int count = limit < 0 ? kept->RecordCount() : std::min(limit, kept->RecordCount());
    return RowsOnDemand<Row>(count, [kept, make = std::move(make)](qsizetype index) {
        kept->MoveTo(static_cast<int>(index));
        return Row(make(*kept));
    });
}

// A list's statement in parts, for a list of many thousands of rows shown whole: its rows are
// counted by a COUNT of their own, and read a window at a time in `order`.
struct WindowedQuery {
    QString columns; // what a row reads
    // "FROM ... WHERE ...", with every parameter of `params`. Where it holds kRowsThrough, a
    // window's statement puts there the number of rows up to the window's end: a merge of parts
    // each read in its own order by its own LIMIT reads a few rows of each, not every row kept.
    QString from;
    QVariantList params;
    // A total order (its last key unique), so that windows neither overlap nor leave a row out;
    // an index in this order lets a window be read without the rows before it being sorted.
    QString order;
    // Aggregates over every row the count reads besides ("SUM(i.Total) AS Total"); may be empty.
    QString totals;
    // What the count reads in place of `from`, with the same parameters, when it can leave out
    // joins that only add columns; empty: `from`.
    QString countFrom;
    // The parameters of `columns` (per-row look-ups), ahead of `params` in a window's statement.
    QVariantList columnParams;
    // The count's parameters when `countFrom` reads by other joins than `from`; empty: `params`.
    QVariantList countParams;
    // `order` reversed: a window past the middle is then read from the last row, so scrolling to
    // the end reads the rows after it rather than every row before it. Empty: read from the first.
    QString orderLastFirst;
    // What is read in place of `from` last first, with the same parameters (each part's own order
    // reversed too); empty: `from`.
    QString fromLastFirst;
    // What a row shows, over the window's rows (`columns`, as w): look-ups made for the window
    // alone, not for every row before it. Empty: `columns`.
    QString shown;
    // The count and `totals` read beside the first window, in its statement, as aggregates over
    // every row it orders (`totals` then written as window aggregates, OVER (); `shown`, when
    // given, reads them as w.*): where no index gives `order`, the window reads and sorts every
    // row anyway, and a count of its own would read them all again.
    bool countedInFirstWindow = false;
};

inline constexpr int kRowWindow = 200;
inline constexpr QLatin1StringView kRowsThrough("{rowsThrough}");

// The `count` rows of a WindowedQuery, read a window at a time: the window holding a row is read
// when the row is, and the last few windows read are kept. A window holds `window` rows, or twice
// as many as a kept window it follows; with `orderLastFirst`, the rows past the middle are read
// alike from the last row.
class RowWindows {
public:
    RowWindows(WindowedQuery query, qsizetype count, int window)
        : m_query(std::move(query)), m_count(count), m_window(window)
    {
    }

    // The window holding row `index`, moved to it; nothing when that window cannot be read or
    // ends before it (rows deleted since the count). A window that cannot be read is told once
    // (after the current event, never inside the view's painting) until one is read again.
    const Recordset* At(qsizetype index);

    // The first window read with the count and totals beside it (countedInFirstWindow), kept;
    // the count's row, RowCount and totals (none when there are no rows). Nothing on failure,
    // with `error` set.
    std::optional<Recordset> ReadCountedFirst(QString* error);
    qsizetype Count() const { return m_count; }

private:
    QString WindowSql(bool lastFirst, qsizetype first, qsizetype size, const QString& counted) const;
    struct Kept {
        bool lastFirst;
        qsizetype first; // counted from the end read from
        qsizetype size;  // as asked: the rows read may be fewer
        std::shared_ptr<Recordset> rows;
    };
    WindowedQuery m_query;
    qsizetype m_count;
    int m_window;
    QList<Kept> m_kept; // newest last
    bool m_failureTold = false;
};

// How many rows so far were asked of a WindowedQuery whose window could not be read: a list
// showing rows made on read shows such a row empty and asks for it again later, rather than
// keeping a row that was never read.
quint64 UnreadRowCount();
// A window of rows made on read could not be read: its rows are counted by UnreadRowCount, and
// `error` is told once (after the current event, never inside the view's painting) while `told`
// stays set; the reader clears it once a window is read again.
void NoteUnreadWindow(const QString& error, bool* told);

// The count statement's one row: RowCount and the query's totals. Nothing on failure, with `error` set.
std::optional<Recordset> CountRows(const WindowedQuery& query, QString* error);

// The rows of `query` as counted first (the count's row, totals and all, into `counted` when
// given); row i is made by `make` from its window moved to row i, when it is read (a default
// Row, counted by UnreadRowCount, when its window cannot be read). False with `error` set when the count fails.
template <class Row, class Make>
bool WindowedRowsOf(WindowedQuery query, Make make, RowsOnDemand<Row>* rows, QString* error,
                    Recordset* counted = nullptr, int window = kRowWindow)
{
    *rows = {};
    std::shared_ptr<RowWindows> windows;
    std::optional<Recordset> count;
    if (query.countedInFirstWindow) {
        windows = std::make_shared<RowWindows>(std::move(query), 0, window);
        count = windows->ReadCountedFirst(error);
    } else {
        count = CountRows(query, error);
        if (count)
            windows = std::make_shared<RowWindows>(std::move(query), count->Int64(QStringLiteral("RowCount")), window);
    }
    if (!count)
        return false;
    const qsizetype size = windows->Count();
    if (counted)
        *counted = std::move(*count);
    *rows = RowsOnDemand<Row>(size, [windows, make = std::move(make)](qsizetype index) {
        const Recordset* at = windows->At(index);
        return at ? Row(make(*at)) : Row();
    });
    return true;
}

} // namespace db
