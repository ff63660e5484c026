#pragma once
// One row written together with its audit row: the master saves of the chart of
// accounts and the payment methods.
#include <QString>
#include <QVariantList>

namespace mdlAuditedWrite {

struct Audit {
    QString table;
    QString action; // "INSERT" or "UPDATE"
    int oldRefId = 0;
    int newRefId = 0;
    QString description;
};

// Runs the statement and writes the audit row in one transaction. False with `error`
// filled when the statement or the commit failed; nothing is kept then.
bool Write(const QString& sql, const QVariantList& params, const Audit& audit, QString* error);

} // namespace mdlAuditedWrite
