#include "RawSession.h"
#include "core/db/SqliteCaseFolding.h"
#include <sqlite3.h>
#include <string>

namespace RawEngine {

namespace {

class SqliteSession : public Session {
public:
    // The drawn ids are sized from m_plan, not from the moved-out parameter; this relies on m_plan
    // being declared before m_drawn.
    explicit SqliteSession(Plan plan) : m_plan(std::move(plan)), m_drawn(m_plan.drawnIds) {}

    ~SqliteSession() override
    {
        // Statements go before the connection: sqlite3_close_v2 would otherwise keep it alive
        // until the last one is finalized.
        for (sqlite3_stmt* s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close_v2(m_db);
    }

    bool Open(const db::ConnectionSettings& settings, QString* error)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. NOMUTEX
        // means that two threads must not use this connection at once.
        if (sqlite3_open_v2(settings.path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK)
            return Fail(error);
        sqlite3_busy_timeout(m_db, 10000);
        for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA cache_size=-32768"})
            if (sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
                return Fail(error);
        // The program's LIKE folds by Unicode; the built-in one would answer another question.
        if (!SqliteCaseFolding::InstallLike(m_db))
            return Fail(error);
        m_statements.reserve(m_plan.statements.size());
        // Handles are stored in the order of m_plan.statements, because Step::statement indexes
        // both lists.
        for (const QString& sql : m_plan.statements) {
            const QByteArray text = sql.toUtf8();
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &s, nullptr) != SQLITE_OK)
                return Fail(error);
            m_statements.push_back(s);
        }
        return true;
    }

    bool Replay(std::size_t first, std::size_t last, QString* error) override
    {
        // Ids last for one call only: a range that starts after the drawing step binds the
        // recorded values.
        m_drawn.Clear();
        for (std::size_t at = first; at < last; ++at) {
            const Plan::Step& step = m_plan.steps[at];
            sqlite3_stmt* s = m_statements[step.statement];
            for (int i = 0; i < static_cast<int>(step.values.size()); ++i)
                Bind(s, i + 1, step.values[i]);
            // Runs after all the recorded values are bound, so it overrides them. If the recorded
            // run drew 501 and this one draws 502, a later value of 501 is bound as 502.
            for (const Plan::Carried& carried : step.carries)
                if (const std::optional<qint64>& id = m_drawn.Of(carried))
                    BindId(s, carried.value + 1, step.values[carried.value], *id);
            int rc = sqlite3_step(s);
            // Must come before the loop steps on, since the ids are those of the first row.
            if (rc == SQLITE_ROW)
                KeepDrawnIds(s, step);
            for (; rc == SQLITE_ROW; rc = sqlite3_step(s))
                ReadRow(s);
            // Reset on failure too: a statement still in progress refuses new bindings. The reset
            // reports the step's error again, so Fail still finds its message.
            sqlite3_reset(s);
            if (rc != SQLITE_DONE)
                return Fail(error);
        }
        return true;
    }

private:
    // A program reads what it selects; the values go to a sink the optimiser must keep.
    void ReadRow(sqlite3_stmt* s)
    {
        const int columns = sqlite3_column_count(s);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                m_sink = m_sink + sqlite3_column_int64(s, c);
                break;
            case SQLITE_FLOAT:
                m_sink = m_sink + static_cast<sqlite3_int64>(sqlite3_column_double(s, c));
                break;
            case SQLITE_NULL:
                break;
            default:
                m_sink = m_sink + reinterpret_cast<const char*>(sqlite3_column_text(s, c))[0] + sqlite3_column_bytes(s, c);
                break;
            }
        }
    }

    void KeepDrawnIds(sqlite3_stmt* s, const Plan::Step& step)
    {
        for (const Plan::Drawn& drawn : step.draws)
            if (sqlite3_column_type(s, drawn.column) == SQLITE_INTEGER)
                m_drawn.Keep(drawn, sqlite3_column_int64(s, drawn.column));
    }

    // The replay's own id in place of the recorded one, as an integer or as its text.
    static void BindId(sqlite3_stmt* s, int index, const Value& recorded, qint64 id)
    {
        if (recorded.kind != Value::Kind::Text) {
            sqlite3_bind_int64(s, index, id);
            return;
        }
        const std::string text = std::to_string(id);
        // The text is a local, so SQLite has to take its own copy.
        sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    static void Bind(sqlite3_stmt* s, int index, const Value& v)
    {
        switch (v.kind) {
        case Value::Kind::Null:
            sqlite3_bind_null(s, index);
            break;
        case Value::Kind::Integer:
            sqlite3_bind_int64(s, index, v.integer);
            break;
        case Value::Kind::Real:
            sqlite3_bind_double(s, index, v.real);
            break;
        case Value::Kind::Text:
            // SQLITE_STATIC makes no copy; the bytes belong to m_plan, which must stay unchanged
            // while bound.
            sqlite3_bind_text(s, index, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
            break;
        case Value::Kind::Blob:
            sqlite3_bind_blob(s, index, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
            break;
        }
    }

    bool Fail(QString* error) const
    {
        *error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("sqlite3 is out of memory");
        return false;
    }

    Plan m_plan;
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    DrawnIds m_drawn;
    volatile sqlite3_int64 m_sink = 0;
};

} // namespace

std::unique_ptr<Session> OpenSqlite(const db::ConnectionSettings& settings, Plan plan, QString* error)
{
    auto session = std::make_unique<SqliteSession>(std::move(plan));
    // On failure the destructor releases whatever was already opened or prepared.
    if (!session->Open(settings, error))
        return nullptr;
    return session;
}

} // namespace RawEngine
