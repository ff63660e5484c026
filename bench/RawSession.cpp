#include "RawSession.h"
#include <QHash>

namespace RawEngine {

namespace {

Value ToValue(const QVariant& v)
{
    Value out;
    if (v.isNull())
        return out;
    out.text = v.toString().toStdString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.kind = Value::Kind::Integer;
        out.integer = v.toLongLong();
        break;
    case QMetaType::Double:
        out.kind = Value::Kind::Real;
        out.real = v.toDouble();
        break;
    default:
        out.kind = Value::Kind::Text;
    }
    return out;
}

} // namespace

Plan MakePlan(const Trace& trace)
{
    Plan plan;
    QHash<QString, int> indexOf;
    for (const db::TracedStatement& s : trace) {
        auto it = indexOf.constFind(s.sql);
        if (it == indexOf.constEnd()) {
            it = indexOf.insert(s.sql, static_cast<int>(plan.statements.size()));
            plan.statements << s.sql;
        }
        Plan::Step step{*it, {}};
        step.values.reserve(s.params.size());
        for (const QVariant& p : s.params)
            step.values.push_back(ToValue(p));
        plan.steps.push_back(std::move(step));
    }
    return plan;
}

std::unique_ptr<Session> Open(const db::ConnectionSettings& settings, const Trace& trace, QString* error)
{
    Plan plan = MakePlan(trace);
    return settings.backend == db::Backend::SQLite ? OpenSqlite(settings, std::move(plan), error)
                                                   : OpenLibpq(settings, std::move(plan), error);
}

} // namespace RawEngine
