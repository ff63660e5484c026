/*
 * Replays a recorded plan of statements over one libpq connection and keeps the results' values
 * from being optimised away. OpenLibpq hands the plan to a session, whose Open connects and
 * prepares the statements before the first replay. Replay then walks a range of steps: it gathers
 * the recorded values, swaps in ids drawn earlier in the same replay, runs the statement, and
 * keeps new ids from its result for later steps. The parameter arrays are members refilled for
 * each step, so a session runs one replay at a time.
 */
#include "RawSession.h"
#include "core/db/SqlText.h"
#include <algorithm>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>
#include <map>

namespace RawEngine {

namespace {

// As a parameter type, zero leaves the server to infer the type from the statement.
constexpr Oid kUnknown = 0;
constexpr Oid kText = 25;

class LibpqSession : public Session {
public:
    // m_drawn is built from the member m_plan, the parameter being moved from by then, so m_plan
    // must stay declared before m_drawn.
    explicit LibpqSession(Plan plan) : m_plan(std::move(plan)), m_drawn(m_plan.drawnIds) {}

    // libpq wants PQfinish even after a failed connection attempt, and takes null if none was
    // made.
    ~LibpqSession() override { PQfinish(m_conn); }

    bool Open(const db::ConnectionSettings& settings, QString* error)
    {
        const QByteArray host = settings.server.toUtf8(), port = QByteArray::number(settings.port),
                         name = settings.database.toUtf8(), user = settings.login.toUtf8(),
                         password = settings.password.toUtf8();
        // The two arrays run in parallel and end at the null key. They borrow the byte arrays
        // above, which must live until the connect call returns.
        const char* keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", nullptr};
        const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(),
                                password.constData(), "10", nullptr};
        m_conn = PQconnectdbParams(keys, values, 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            return Fail(error);
        if (!Check(PQexec(m_conn, "SET client_min_messages TO warning; SET jit TO off"), error))
            return false;
        // One prepared statement for each text and types of values, as VORN's session keeps them.
        std::map<std::pair<int, std::vector<Oid>>, int> preparedFor;
        for (const Plan::Step& step : m_plan.steps) {
            std::vector<Oid> types;
            for (const Value& v : step.values)
                types.push_back(v.type);
            // The index offered is the place Prepare is about to fill, so exactly one entry must
            // be added per new key. Steps A, B, A with the same types give m_preparedAt 0, 1, 0.
            // The key holds the types as recorded, even where Prepare later changes them.
            const auto [it, added] =
                preparedFor.try_emplace({step.statement, types}, static_cast<int>(m_prepared.size()));
            if (added && !Prepare(step.statement, std::move(types), error))
                return false;
            // One step planned each run makes all steps sharing the entry so.
            m_prepared[static_cast<std::size_t>(it->second)].planEachRun |= step.plannedEachRun;
            m_preparedAt.push_back(it->second);
        }
        return true;
    }

    bool Replay(std::size_t first, std::size_t last, QString* error) override
    {
        // Ids from an earlier replay name that replay's rows, so none may carry over.
        m_drawn.Clear();
        for (std::size_t at = first; at < last; ++at) {
            const Plan::Step& step = m_plan.steps[at];
            m_values.clear();
            m_lengths.clear();
            m_formats.clear();
            for (const Value& v : step.values) {
                // These pointers borrow from m_plan; a null pointer is how libpq is told of an SQL
                // null.
                m_values.push_back(v.kind == Value::Kind::Null ? nullptr : v.text.data());
                m_lengths.push_back(static_cast<int>(v.text.size()));
                m_formats.push_back(v.format);
            }
            BindDrawnIds(step);
            PGresult* result = Run(m_prepared[m_preparedAt[at]]);
            // Ids and rows are read before Check, which frees the result. A failed statement has
            // no rows, so both then do nothing.
            KeepDrawnIds(result, step);
            ReadRows(result);
            if (!Check(result, error))
                return false;
        }
        return true;
    }

private:
    struct Prepared {
        std::string name;
        QByteArray sql;
        std::vector<Oid> types;
        // Outlives a single Replay: a statement replayed three times goes through PQexecParams
        // once, then PQexecPrepared twice.
        bool seen = false;
        bool planEachRun = false;
    };

    // As VORN's session sent the statement: its first run planned for its values, and every later
    // one too where the session does so; else the prepared statement.
    PGresult* Run(Prepared& p)
    {
        const int count = static_cast<int>(m_values.size());
        if (p.seen && !p.planEachRun)
            return PQexecPrepared(m_conn, p.name.c_str(), count, m_values.data(), m_lengths.data(), m_formats.data(), 0);
        p.seen = true;
        // The final 0 asks for results as text, which KeepDrawnIds relies on to parse ids.
        return PQexecParams(m_conn, p.sql.constData(), count, p.types.data(), m_values.data(), m_lengths.data(),
                            m_formats.data(), 0);
    }

    // The replay's own ids in place of the recorded ones, as their text.
    void BindDrawnIds(const Plan::Step& step)
    {
        // Sized before the loop, since growing it later could move strings whose c_str() m_values
        // already holds.
        m_ids.resize(step.carries.size());
        for (std::size_t i = 0; i < step.carries.size(); ++i) {
            const Plan::Carried& carried = step.carries[i];
            if (const std::optional<qint64>& id = m_drawn.Of(carried)) {
                m_ids[i] = std::to_string(*id);
                const auto at = static_cast<std::size_t>(carried.value);
                m_values[at] = m_ids[i].c_str();
                m_lengths[at] = static_cast<int>(m_ids[i].size());
            }
        }
    }

    void KeepDrawnIds(const PGresult* result, const Plan::Step& step)
    {
        if (step.draws.empty() || PQntuples(result) == 0)
            return;
        for (const Plan::Drawn& drawn : step.draws) {
            if (PQgetisnull(result, 0, drawn.column))
                continue;
            const char* text = PQgetvalue(result, 0, drawn.column);
            qint64 id = 0;
            const char* end = text + PQgetlength(result, 0, drawn.column);
            // Only a field that is a whole number counts: "42" is kept, while "42a" stops early
            // and is passed over.
            if (const auto [stop, failure] = std::from_chars(text, end, id); failure == std::errc() && stop == end)
                m_drawn.Keep(drawn, id);
        }
    }

    // A program reads what it selects; the values go to a sink the optimiser must keep.
    void ReadRows(const PGresult* result)
    {
        const int rows = PQntuples(result);
        const int columns = PQnfields(result);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (!PQgetisnull(result, r, c))
                    m_sink = m_sink + PQgetvalue(result, r, c)[0] + PQgetlength(result, r, c);
    }

    bool Prepare(int statement, std::vector<Oid> types, QString* error)
    {
        int placeholders = 0;
        const QByteArray sql = db::NumberPlaceholders(m_plan.statements.at(statement), &placeholders).toUtf8();
        // The counts must agree, as the number of types is also the number of parameters declared
        // to the server.
        if (placeholders != static_cast<int>(types.size())) {
            *error = QStringLiteral("placeholders and values differ: ") + m_plan.statements.at(statement);
            return false;
        }
        const std::string name = "raw" + std::to_string(m_prepared.size());
        const auto prepare = [&] {
            return PQprepare(m_conn, name.c_str(), sql.constData(), static_cast<int>(types.size()), types.data());
        };
        PGresult* result = prepare();
        // Values the server could not type go as text, as VORN's session sends them then.
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        // The state text lives inside the result, so it is compared before PQclear. The failed
        // attempt left no statement behind, so the retry can use the same name.
        if (state && std::strcmp(state, "42P18") == 0 && std::find(types.begin(), types.end(), kUnknown) != types.end()) {
            PQclear(result);
            std::replace(types.begin(), types.end(), kUnknown, kText);
            result = prepare();
        }
        // Stores the types as finally prepared, because Run passes them again to PQexecParams.
        m_prepared.push_back({name, sql, std::move(types)});
        return Check(result, error);
    }

    bool Check(PGresult* result, QString* error) const
    {
        // The status is taken before the result is freed; the message Fail reads belongs to the
        // connection and survives that.
        const ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || Fail(error);
    }

    bool Fail(QString* error) const
    {
        *error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        return false;
    }

    Plan m_plan;
    PGconn* m_conn = nullptr;
    std::vector<Prepared> m_prepared;
    std::vector<int> m_preparedAt; // each step's, into m_prepared
    std::vector<const char*> m_values;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
    std::vector<std::string> m_ids; // the drawn ids a step binds, as text
    DrawnIds m_drawn;
    volatile long long m_sink = 0;
};

} // namespace

std::unique_ptr<Session> OpenLibpq(const db::ConnectionSettings& settings, Plan plan, QString* error)
{
    auto session = std::make_unique<LibpqSession>(std::move(plan));
    // On failure the session is destroyed here, closing its connection, and the caller gets null
    // with the reason in error.
    if (!session->Open(settings, error))
        return nullptr;
    return session;
}

} // namespace RawEngine
