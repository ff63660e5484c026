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

std::optional<Recordset> CountRows(const WindowedQuery& query, QString* error)
{
    return gConn.Query(QStringLiteral("SELECT COUNT(*) AS RowCount")
                           + (query.totals.isEmpty() ? QString() : QStringLiteral(", ") + query.totals)
                           + QLatin1Char(' ') + (query.countFrom.isEmpty() ? query.from : query.countFrom),
                       query.countParams.isEmpty() ? query.params : query.countParams, error);
}

const Recordset* RowWindows::At(qsizetype index)
{
    // Each window after the first is as long as all before it: reading every row (an export)
    // runs the statement a few times over about twice the rows.
    qsizetype first = 0;
    qsizetype size = m_window;
    while (index >= first + size) {
        first += size;
        size = first;
    }
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [first](const auto& w) { return w.first == first; });
    if (kept == m_kept.end()) {
        // The window's bounds stand as literals: each is run once, and a plan made for no
        // bounds in particular could sort every row to give a few.
        QString from = m_query.from;
        from.replace(kRowsThrough, QString::number(first + size));
        auto rs = gConn.Query(QStringLiteral("SELECT %1 %2 ORDER BY %3 LIMIT %4 OFFSET %5")
                                  .arg(m_query.columns, from, m_query.order)
                                  .arg(size)
                                  .arg(first),
                              m_query.columnParams + m_query.params);
        if (!rs) {
            ++gUnreadRows;
            if (!std::exchange(m_failureTold, true) && QCoreApplication::instance()) {
                const QString error = gConn.LastError();
                QTimer::singleShot(0, QCoreApplication::instance(),
                                   [error] { MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation); });
            }
            return nullptr;
        }
        m_failureTold = false;
        if (m_kept.size() > kKeptWindows)
            m_kept.removeFirst();
        m_kept.append({first, std::make_shared<Recordset>(std::move(*rs))});
        kept = m_kept.end() - 1;
    }
    Recordset& window = *kept->second;
    if (index - first >= window.RecordCount())
        return nullptr;
    window.MoveTo(static_cast<int>(index - first));
    return &window;
}

} // namespace db
