#include "RawSession.h"
#include "core/db/PgSession.h"
#include <QHash>
#include <algorithm>

namespace RawEngine {

namespace {

bool IsNull(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())
        || (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull());
}

Value ToValue(const QVariant& v, db::Backend backend)
{
    Value out;
    if (IsNull(v))
        return out;
    if (backend == db::Backend::PostgreSQL) {
        QByteArray sent;
        if (!db::PgSession::EncodeValue(v, &sent, &out.type, &out.format))
            return out;
        out.kind = Value::Kind::Text;
        out.text = sent.toStdString();
        return out;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        out.kind = Value::Kind::Integer;
        out.integer = v.toLongLong();
        break;
    case QMetaType::Double:
        out.kind = Value::Kind::Real;
        out.real = v.toDouble();
        break;
    case QMetaType::QByteArray:
        out.kind = Value::Kind::Blob;
        out.text = v.toByteArray().toStdString();
        break;
    default:
        out.kind = Value::Kind::Text;
        out.text = v.toString().toStdString();
    }
    return out;
}

// The integer a value holds, as the database returned or took it.
std::optional<qint64> IntegerOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    default:
        return std::nullopt;
    }
}

// The id a bound value may carry: an integer, or the text of one (ids listed in a text column).
std::optional<qint64> CarriedIdOf(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return IntegerOf(v);
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Whether the twin ran the same statements, with as many values and the same columns.
bool SameShape(const Trace& trace, const Trace& twin)
{
    return std::equal(trace.begin(), trace.end(), twin.begin(), twin.end(),
                      [](const db::TracedStatement& a, const db::TracedStatement& b) {
                          return a.sql == b.sql && a.params.size() == b.params.size() && a.columns == b.columns;
                      });
}

// The ids the unit drew, step by step, and the later values that carry them: a value that held
// the id in both runs (a tenant, a product or a quantity holds the same in both).
void FindDrawnIds(const Trace& trace, const Trace& twin, Plan* plan)
{
    struct Id {
        qint64 before; // in the twin
        int slot;
    };
    QHash<qint64, Id> drawn; // by the recorded id, the latest drawn kept
    for (std::size_t at = 0; at < trace.size(); ++at) {
        const db::TracedStatement& now = trace[at];
        const db::TracedStatement& before = twin[at];
        Plan::Step& step = plan->steps[at];
        for (qsizetype i = 0; i < now.params.size() && !drawn.isEmpty(); ++i) {
            const std::optional<qint64> value = CarriedIdOf(now.params[i]);
            const auto id = value ? drawn.constFind(*value) : drawn.constEnd();
            if (id != drawn.constEnd() && CarriedIdOf(before.params[i]) == id->before)
                step.carries.push_back({static_cast<int>(i), id->slot});
        }
        for (qsizetype c = 0; c < now.columns.size(); ++c) {
            if (!now.columns[c].endsWith(QLatin1String("id"), Qt::CaseInsensitive))
                continue;
            const std::optional<qint64> id = IntegerOf(now.firstRow[c]);
            const std::optional<qint64> earlierId = IntegerOf(before.firstRow[c]);
            if (!id || !earlierId || *id == *earlierId)
                continue;
            step.draws.push_back({static_cast<int>(c), plan->drawnIds});
            drawn.insert(*id, {*earlierId, plan->drawnIds++});
        }
    }
}

} // namespace

Plan MakePlan(const Trace& trace, const Trace& twin, db::Backend backend)
{
    Plan plan;
    QHash<QString, int> indexOf;
    for (const db::TracedStatement& s : trace) {
        auto it = indexOf.constFind(s.sql);
        if (it == indexOf.constEnd()) {
            it = indexOf.insert(s.sql, static_cast<int>(plan.statements.size()));
            plan.statements << s.sql;
        }
        Plan::Step step{*it, s.plannedEachRun, {}};
        step.values.reserve(s.params.size());
        for (const QVariant& p : s.params)
            step.values.push_back(ToValue(p, backend));
        plan.steps.push_back(std::move(step));
    }
    if (!twin.empty() && SameShape(trace, twin))
        FindDrawnIds(trace, twin, &plan);
    return plan;
}

std::unique_ptr<Session> Open(const db::ConnectionSettings& settings, const Trace& trace, const Trace& twin,
                              QString* error)
{
    Plan plan = MakePlan(trace, twin, settings.backend);
    return settings.backend == db::Backend::SQLite ? OpenSqlite(settings, std::move(plan), error)
                                                   : OpenLibpq(settings, std::move(plan), error);
}

} // namespace RawEngine
