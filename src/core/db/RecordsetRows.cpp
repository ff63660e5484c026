#include "core/db/RecordsetRows.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include <QCoreApplication>
#include <QTimer>

namespace db {

namespace {

// Windows kept besides the one being read: a view scrolling back and forth over a window's edge
// reads each window once.
constexpr qsizetype kKeptWindows = 4;

quint64 gUnreadRows = 0;

} // namespace

quint64 UnreadRowCount()
{
    return gUnreadRows;
}

void NoteUnreadWindow(const QString& error, bool* told)
{
    ++gUnreadRows;
    if (!std::exchange(*told, true) && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [error] { MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation); });
}

std::optional<Recordset> CountRows(const WindowedQuery& query, QString* error)
{
    return gConn.Query(QStringLiteral("SELECT COUNT(*) AS RowCount")
                           + (query.totals.isEmpty() ? QString() : QStringLiteral(", ") + query.totals)
                           + QLatin1Char(' ') + (query.countFrom.isEmpty() ? query.from : query.countFrom),
                       query.countParams.isEmpty() ? query.params : query.countParams, error);
}

QString RowWindows::WindowSql(bool lastFirst, qsizetype first, qsizetype size, const QString& counted) const
{
    QString from = lastFirst && !m_query.fromLastFirst.isEmpty() ? m_query.fromLastFirst : m_query.from;
    from.replace(kRowsThrough, QString::number(first + size));
    // The window's bounds stand as literals: each is run once, and a plan made for no bounds in
    // particular could sort every row to give a few.
    const QString& order = lastFirst ? m_query.orderLastFirst : m_query.order;
    QString sql = QStringLiteral("SELECT %1%2 %3 ORDER BY %4 LIMIT %5 OFFSET %6")
                      .arg(m_query.columns, counted, from, order)
                      .arg(size)
                      .arg(first);
    if (!m_query.shown.isEmpty())
        sql = QStringLiteral("SELECT %1 FROM (%2) w ORDER BY %3").arg(m_query.shown, sql, order);
    return sql;
}

std::optional<Recordset> RowWindows::ReadCountedFirst(QString* error)
{
    const QString counted = QStringLiteral(", COUNT(*) OVER () AS RowCount")
        + (m_query.totals.isEmpty() ? QString() : QStringLiteral(", ") + m_query.totals);
    auto rs = gConn.Query(WindowSql(false, 0, m_window, counted), m_query.columnParams + m_query.params, error);
    if (!rs)
        return std::nullopt;
    m_count = rs->Int64(QStringLiteral("RowCount"));
    m_kept = {{false, 0, m_window, std::make_shared<Recordset>(*rs)}};
    return rs;
}

const Recordset* RowWindows::At(qsizetype index)
{
    const bool lastFirst = !m_query.orderLastFirst.isEmpty() && index >= m_count / 2;
    const qsizetype place = lastFirst ? m_count - 1 - index : index; // from the end read from
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& w) {
        return w.lastFirst == lastFirst && w.first <= place && place < w.first + w.size;
    });
    if (kept == m_kept.end()) {
        // A window read right after another (an export reading every row) is twice as long, so
        // such a read runs the statement a few times over about twice the rows; a row further on
        // (the scroll bar dragged) is read with the few rows about it.
        const qsizetype first = place / m_window * m_window;
        const auto before = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& w) {
            return w.lastFirst == lastFirst && w.first + w.size == first;
        });
        const qsizetype size = before == m_kept.end() ? m_window : 2 * before->size;
        auto rs = gConn.Query(WindowSql(lastFirst, first, size, {}), m_query.columnParams + m_query.params);
        if (!rs) {
            NoteUnreadWindow(gConn.LastError(), &m_failureTold);
            return nullptr;
        }
        m_failureTold = false;
        if (m_kept.size() > kKeptWindows)
            m_kept.removeFirst();
        m_kept.append({lastFirst, first, size, std::make_shared<Recordset>(std::move(*rs))});
        kept = m_kept.end() - 1;
    }
    Recordset& window = *kept->rows;
    if (place - kept->first >= window.RecordCount())
        return nullptr;
    window.MoveTo(static_cast<int>(place - kept->first));
    return &window;
}

} // namespace db
