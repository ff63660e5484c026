#include "RawSession.h"
#include "core/db/SqlText.h"
#include <libpq-fe.h>

namespace RawEngine {

namespace {

// pg_type oids of the types VORN's literals take: integers as int4 (int8 when larger),
// decimals as numeric; text, dates and money as unknown, resolved by their column.
constexpr Oid kUnknown = 0;
constexpr Oid kInt8 = 20;
constexpr Oid kInt4 = 23;
constexpr Oid kNumeric = 1700;

Oid TypeOf(const Value& v)
{
    switch (v.kind) {
    case Value::Kind::Integer:
        return v.integer == static_cast<qint32>(v.integer) ? kInt4 : kInt8;
    case Value::Kind::Real:
        return kNumeric;
    default:
        return kUnknown;
    }
}

class LibpqSession : public Session {
public:
    explicit LibpqSession(Plan plan) : m_plan(std::move(plan)) {}

    ~LibpqSession() override { PQfinish(m_conn); }

    bool Open(const db::ConnectionSettings& settings, QString* error)
    {
        const QByteArray host = settings.server.toUtf8(), port = QByteArray::number(settings.port),
                         name = settings.database.toUtf8(), user = settings.login.toUtf8(),
                         password = settings.password.toUtf8();
        const char* keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", nullptr};
        const char* values[] = {host.constData(), port.constData(), name.constData(), user.constData(),
                                password.constData(), "10", nullptr};
        m_conn = PQconnectdbParams(keys, values, 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            return Fail(error);
        if (!Check(PQexec(m_conn, "SET client_min_messages TO warning; SET jit TO off"), error))
            return false;
        std::vector<const Plan::Step*> first(m_plan.statements.size(), nullptr);
        for (const Plan::Step& step : m_plan.steps)
            if (!first[step.statement])
                first[step.statement] = &step;
        for (int i = 0; i < static_cast<int>(first.size()); ++i)
            if (!Prepare(i, *first[i], error))
                return false;
        return true;
    }

    bool Replay(std::size_t first, std::size_t last, QString* error) override
    {
        std::vector<const char*> values;
        for (std::size_t at = first; at < last; ++at) {
            const Plan::Step& step = m_plan.steps[at];
            values.clear();
            for (const Value& v : step.values)
                values.push_back(v.kind == Value::Kind::Null ? nullptr : v.text.c_str());
            PGresult* result = PQexecPrepared(m_conn, m_names[step.statement].c_str(), static_cast<int>(values.size()),
                                              values.data(), nullptr, nullptr, 0);
            ReadRows(result);
            if (!Check(result, error))
                return false;
        }
        return true;
    }

private:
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

    bool Prepare(int statement, const Plan::Step& step, QString* error)
    {
        std::vector<Oid> types;
        for (const Value& v : step.values)
            types.push_back(TypeOf(v));
        int placeholders = 0;
        const QString sql = db::NumberPlaceholders(m_plan.statements.at(statement), &placeholders);
        if (placeholders != static_cast<int>(types.size())) {
            *error = QStringLiteral("placeholders and values differ: ") + m_plan.statements.at(statement);
            return false;
        }
        m_names.push_back("raw" + std::to_string(statement));
        return Check(PQprepare(m_conn, m_names.back().c_str(), sql.toUtf8().constData(),
                               static_cast<int>(types.size()), types.data()),
                     error);
    }

    bool Check(PGresult* result, QString* error) const
    {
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
    std::vector<std::string> m_names; // of the prepared statements
    volatile long long m_sink = 0;
};

} // namespace

std::unique_ptr<Session> OpenLibpq(const db::ConnectionSettings& settings, Plan plan, QString* error)
{
    auto session = std::make_unique<LibpqSession>(std::move(plan));
    if (!session->Open(settings, error))
        return nullptr;
    return session;
}

} // namespace RawEngine
