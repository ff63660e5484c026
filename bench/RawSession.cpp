#include "RawSession.h"
#include "core/db/PgSession.h"
#include <QHash>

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

} // namespace

Plan MakePlan(const Trace& trace, db::Backend backend)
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
            step.values.push_back(ToValue(p, backend));
        plan.steps.push_back(std::move(step));
    }
    return plan;
}

std::unique_ptr<Session> Open(const db::ConnectionSettings& settings, const Trace& trace, QString* error)
{
    Plan plan = MakePlan(trace, settings.backend);
    return settings.backend == db::Backend::SQLite ? OpenSqlite(settings, std::move(plan), error)
                                                   : OpenLibpq(settings, std::move(plan), error);
}

} // namespace RawEngine
