#include "reports/mdlTicketGroupWindows.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "reports/mdlTicketMonths.h"
#include "schema/mdlKeptSumTriggers.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>

namespace mdlTicketGroupWindows {

namespace {

using mdlTicketProfitReport::Filter;
using mdlTicketProfitReport::Group;
using db::Recordset;

// Tickets of more than one line beyond this are read whole too: each such group is summed first.
constexpr int kMostMultiTickets = 2000;
constexpr int kTicketsAStatement = 500;
// A jump further down reads this many windows at most in one statement, keeping only where each starts.
constexpr qsizetype kMostWindowsARead = 64;
constexpr qsizetype kKeptWindows = 4;

const QString kMissing = QStringLiteral("-");

const QString kLineColumns = QStringLiteral("i.ItemID AS Line, i.TicketNo, i.PaxName, i.SellingPrice AS Selling, "
                                            "i.SupplierAmount AS Cost, i.AgentCommission AS AgentComm, i.Profit AS Profit ");

// A live line of the tenant on a chosen invoice (looked up by the line's own invoice), over i.
struct ChosenLines {
    QString where;
    QVariantList params;
};

ChosenLines ChosenLinesOf(const Filter& filter)
{
    ChosenLines chosen{.where = {}, .params = {gTenantID}};
    chosen.where = QStringLiteral("i.TenantID = ? AND (i.IsDeleted = 0 OR i.IsDeleted IS NULL) AND EXISTS (SELECT 1 FROM "
                                  "tbl_TicketInvoice v WHERE v.InvoiceID = i.InvoiceID AND ")
        + mdlTicketProfitReport::ChosenInvoicesSql(filter, &chosen.params) + QStringLiteral(") ");
    return chosen;
}

// A ticket number as the engine compares it: the server's ticket numbers are case-blind, so a
// line matches the numbers summed first as its statement found it.
QString AsCompared(const QString& ticket)
{
    return gConn.GetBackend() == db::Backend::PostgreSQL ? ticket.toLower() : ticket;
}

// A line read as a group of its own; "-" without a ticket number.
Group LineGroup(const Recordset& rs)
{
    return {.name = rs.IsNull(QStringLiteral("TicketNo"))
                        ? kMissing
                        : rs.Text(QStringLiteral("TicketNo")) + QStringLiteral(" - ") + rs.Text(QStringLiteral("PaxName")),
            .count = 1,
            .selling = rs.Money(QStringLiteral("Selling")),
            .cost = rs.Money(QStringLiteral("Cost")),
            .agentCommission = rs.Money(QStringLiteral("AgentComm")),
            .profit = rs.Money(QStringLiteral("Profit")),
            .newestLine = rs.Int64(QStringLiteral("Line"))};
}

// The report's order: largest profit first, then newest line first.
bool Before(const Group& a, const Group& b)
{
    return a.profit != b.profit ? a.profit > b.profit : a.newestLine > b.newestLine;
}

// Where the walk stands: the next group's place, the last line walked, the next group of more than one line.
struct Cursor {
    qsizetype index = 0;
    QVariant profit; // of the last line walked; null: none yet
    QVariant line;
    qsizetype multiAt = 0;
    bool linesEnd = false;
};

class Windows {
public:
    Windows(ChosenLines chosen, QList<Group> multi, QSet<QString> multiTickets, qsizetype window)
        : m_chosen(std::move(chosen)), m_multi(std::move(multi)), m_multiTickets(std::move(multiTickets)), m_window(window),
          m_starts{Cursor{}}
    {
    }

    // The group at `index`; an empty one when its window cannot be read (told once) or the groups
    // end before it (lines deleted since they were counted).
    Group At(qsizetype index, QString* error = nullptr);

private:
    std::optional<QList<Group>> Read(Cursor* at, qsizetype count, QString* error);
    std::optional<Recordset> Fetch(const Cursor& at, qsizetype count, QString* error) const;
    bool InGroupsSummed(const Recordset& line) const
    {
        return line.IsNull(QStringLiteral("TicketNo")) || m_multiTickets.contains(AsCompared(line.Text(QStringLiteral("TicketNo"))));
    }

    ChosenLines m_chosen;
    QList<Group> m_multi; // in the report's order
    QSet<QString> m_multiTickets;
    qsizetype m_window;
    QList<Cursor> m_starts; // where each window read on the way starts
    QList<std::pair<qsizetype, QList<Group>>> m_kept; // window, its groups; newest last
    bool m_failureTold = false;
};

std::optional<Recordset> Windows::Fetch(const Cursor& at, qsizetype count, QString* error) const
{
    QVariantList params = m_chosen.params;
    QString after;
    if (!at.profit.isNull()) {
        after = QStringLiteral("AND (i.Profit, i.ItemID) < (?, ?) ");
        params << at.profit << at.line;
    }
    return gConn.Query(QStringLiteral("SELECT ") + kLineColumns + QStringLiteral("FROM tbl_TicketItem i WHERE ") + m_chosen.where
                           + after
                           + QStringLiteral("ORDER BY i.Profit DESC, i.ItemID DESC LIMIT %1").arg(count),
                       params, error);
}

std::optional<QList<Group>> Windows::Read(Cursor* at, qsizetype count, QString* error)
{
    QList<Group> groups;
    groups.reserve(count);
    std::optional<Recordset> lines; // fetched, not yet walked
    bool fetchedAll = at->linesEnd; // no line after those fetched
    // Where the walk stands: lines fetched but not walked are fetched again from there.
    const auto standing = [&] {
        Cursor c = *at;
        c.linesEnd = fetchedAll && (!lines || lines->Eof());
        return c;
    };
    while (groups.size() < count) {
        if ((!lines || lines->Eof()) && !fetchedAll) {
            // A few more than asked: the lines of tickets of more than one line are passed over.
            const qsizetype asked = count - groups.size() + 16;
            lines = Fetch(*at, asked, error);
            if (!lines)
                return std::nullopt;
            fetchedAll = lines->RecordCount() < asked;
        }
        // The lines without a ticket number are passed over too, there and not in the statement,
        // so that no engine walks the ticket number's index and sorts.
        for (; lines && !lines->Eof() && InGroupsSummed(*lines); lines->MoveNext()) {
            at->profit = lines->Value(QStringLiteral("Profit"));
            at->line = lines->Value(QStringLiteral("Line"));
        }
        const bool line = lines && !lines->Eof();
        if (!line && !fetchedAll)
            continue;
        const bool multi = at->multiAt < m_multi.size();
        if (!line && !multi)
            break;
        if (line && (!multi || Before(LineGroup(*lines), m_multi.at(at->multiAt)))) {
            groups.append(LineGroup(*lines));
            at->profit = lines->Value(QStringLiteral("Profit"));
            at->line = lines->Value(QStringLiteral("Line"));
            lines->MoveNext();
        } else {
            groups.append(m_multi.at(at->multiAt++));
        }
        if (++at->index % m_window == 0 && at->index / m_window == m_starts.size())
            m_starts.append(standing());
    }
    *at = standing();
    return groups;
}

Group Windows::At(qsizetype index, QString* error)
{
    const qsizetype window = index / m_window;
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [window](const auto& w) { return w.first == window; });
    if (kept == m_kept.end()) {
        QString failure;
        std::optional<QList<Group>> groups;
        // Where the window starts, read on to from the last start known (the scroll bar dragged down).
        while (m_starts.size() <= window) {
            Cursor on = m_starts.last();
            const qsizetype windows = std::min(window + 1 - m_starts.size(), kMostWindowsARead);
            groups = Read(&on, windows * m_window, &failure);
            if (!groups || groups->size() < windows * m_window)
                break;
        }
        if (m_starts.size() > window) {
            Cursor on = m_starts.at(window);
            groups = Read(&on, m_window, &failure);
        }
        if (!groups) {
            if (error)
                *error = failure;
            else
                db::NoteUnreadWindow(failure, &m_failureTold);
            return {};
        }
        m_failureTold = false;
        if (m_kept.size() >= kKeptWindows)
            m_kept.removeFirst();
        m_kept.append({window, m_starts.size() > window ? *groups : QList<Group>{}});
        kept = m_kept.end() - 1;
    }
    return kept->second.value(index % m_window);
}

// The chosen lines' number and sums: the whole months kept and the lines of the other days.
std::optional<Recordset> ReadTotals(const Filter& filter, QString* error)
{
    const mdlTicketMonths::Span kept = mdlTicketMonths::KeepWholeMonths(filter.from, filter.to);
    // Each part in turn: its values follow in the statement's order.
    QVariantList params{gTenantID};
    QString sql = QStringLiteral("SELECT SUM(u.Lines) AS Lines, SUM(u.Selling) AS Selling, SUM(u.Cost) AS Cost, "
                                 "SUM(u.Profit) AS Profit FROM (SELECT COUNT(*) AS Lines, SUM(i.SellingPrice) AS Selling, "
                                 "SUM(i.SupplierAmount) AS Cost, SUM(i.Profit) AS Profit FROM tbl_TicketItem i WHERE "
                                 "i.TenantID = ? AND (i.IsDeleted = 0 OR i.IsDeleted IS NULL) AND i.InvoiceID IN "
                                 "(SELECT v.InvoiceID FROM tbl_TicketInvoice v WHERE ");
    sql += mdlTicketProfitReport::ChosenInvoicesSql(filter, &params);
    sql += mdlTicketMonths::OtherMonthsSql(kept, QStringLiteral("v.DocumentDate"), &params) + QStringLiteral(") UNION ALL ");
    sql += mdlTicketMonths::KeptRowsSql(kept, mdlTicketMonths::Kind::Customer, QStringLiteral("k.Lines, k.Selling, k.Cost, k.Profit"),
                                        &params);
    sql += mdlTicketProfitReport::StatusSql(filter, "k", &params) + QStringLiteral(") u");
    return gConn.Query(sql, params, error);
}

// The ticket numbers whose groups are summed first: those of more than one line, whatever the
// filter, and those a text of another number could read the same as ("A - B" with "C", "A" with
// "B - C"), with that other number; nothing when there are too many.
std::optional<QSet<QString>> MultiLineTickets(bool* tooMany, QString* error)
{
    // Those of more than one line from the kept counts while their triggers stand, else from
    // IX_TicketItem_Tenant_TicketNo alone; those holding " -" from their own partial index. The
    // counts take in every line, deleted or on any invoice, and on the server numbers differing in
    // case alone as one: a number counted as of several lines that has one only is just summed
    // first, never shown wrong.
    const char* multi = mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::TicketNumbers)
        ? "SELECT t.TicketNo FROM tbl_TicketNumberLines t WHERE t.TenantID = ? AND t.Lines > 1 LIMIT %1"
        : "SELECT t.TicketNo FROM tbl_TicketItem t WHERE t.TenantID = ? AND t.TicketNo IS NOT NULL "
          "GROUP BY t.TicketNo HAVING COUNT(*) > 1 LIMIT %1";
    QSet<QString> tickets;
    for (const char* sql : {multi, "SELECT DISTINCT t.TicketNo FROM tbl_TicketItem t WHERE t.TenantID = ? AND t.TicketNo "
                                   "LIKE '% -%' LIMIT %1"}) {
        auto rs = gConn.Query(QString::fromLatin1(sql).arg(kMostMultiTickets + 1), {gTenantID}, error);
        if (!rs)
            return std::nullopt;
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString ticket = AsCompared(rs->Text(QStringLiteral("TicketNo")));
            tickets.insert(ticket);
            // The number a text's first " - " ends.
            const QString text = ticket + QStringLiteral(" - ");
            tickets.insert(text.left(text.indexOf(QStringLiteral(" - "))));
        }
    }
    *tooMany = tickets.size() > kMostMultiTickets;
    return tickets;
}

// The chosen lines of `tickets` and those without a ticket number, summed by their group, in the report's order.
std::optional<QList<Group>> MultiLineGroups(const ChosenLines& chosen, const QSet<QString>& tickets, QString* error)
{
    const QString lines = QStringLiteral("SELECT ") + kLineColumns + QStringLiteral("FROM tbl_TicketItem i WHERE ") + chosen.where;
    QList<QPair<QString, QVariantList>> statements{{lines + QStringLiteral("AND i.TicketNo IS NULL"), chosen.params}};
    const QStringList all(tickets.cbegin(), tickets.cend());
    for (qsizetype at = 0; at < all.size(); at += kTicketsAStatement) {
        QVariantList params = chosen.params;
        QStringList marks;
        for (const QString& ticket : all.mid(at, kTicketsAStatement)) {
            params << ticket;
            marks << QStringLiteral("?");
        }
        statements.append({lines + QStringLiteral("AND i.TicketNo IN (%1)").arg(marks.join(QLatin1Char(','))), params});
    }
    QHash<QString, Group> groups;
    for (const auto& [sql, params] : statements) {
        auto rs = gConn.Query(sql, params, error);
        if (!rs)
            return std::nullopt;
        for (; !rs->Eof(); rs->MoveNext()) {
            const Group line = LineGroup(*rs);
            auto it = groups.find(line.name);
            if (it == groups.end()) {
                groups.insert(line.name, line);
                continue;
            }
            it->count += 1;
            it->selling += line.selling;
            it->cost += line.cost;
            it->agentCommission += line.agentCommission;
            it->profit += line.profit;
            it->newestLine = std::max(it->newestLine, line.newestLine);
        }
    }
    QList<Group> ordered = groups.values();
    std::sort(ordered.begin(), ordered.end(), Before);
    return ordered;
}

} // namespace

bool Open(const Filter& filter, mdlTicketProfitReport::Report* out, bool* windowed, QString* error, const Sizes& sizes)
{
    *windowed = false;
    const auto totals = ReadTotals(filter, error);
    if (!totals)
        return false;
    const qint64 lines = totals->Int64(QStringLiteral("Lines"));
    bool tooMany = false;
    const auto tickets = lines <= sizes.wholeReadLines ? std::optional<QSet<QString>>() : MultiLineTickets(&tooMany, error);
    if (lines > sizes.wholeReadLines && !tickets)
        return false;
    if (!tickets || tooMany)
        return mdlTicketProfitReport::Generate(filter, out, error);
    ChosenLines chosen = ChosenLinesOf(filter);
    auto multi = MultiLineGroups(chosen, *tickets, error);
    if (!multi)
        return false;
    // Every chosen line outside those groups is a group of its own.
    qint64 multiLines = 0;
    for (const Group& g : *multi)
        multiLines += g.count;
    const qsizetype count = static_cast<qsizetype>(lines - multiLines) + multi->size();
    auto windows = std::make_shared<Windows>(std::move(chosen), std::move(*multi), *tickets, sizes.window);
    // The first window now, so a failure is told as the report's.
    QString failure;
    if (count > 0)
        windows->At(0, &failure);
    if (!failure.isEmpty()) {
        *error = failure;
        return false;
    }
    *out = {.groupBy = mdlTicketProfitReport::GroupBy::Ticket,
            .groups = RowsOnDemand<Group>(count, [windows](qsizetype index) { return windows->At(index); }),
            .selling = totals->Money(QStringLiteral("Selling")),
            .cost = totals->Money(QStringLiteral("Cost")),
            .profit = totals->Money(QStringLiteral("Profit"))};
    *windowed = true;
    return true;
}

} // namespace mdlTicketGroupWindows
