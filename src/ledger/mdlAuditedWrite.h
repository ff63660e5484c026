#pragma once
// One row written together with its audit row: the master saves of the chart of
// accounts, the payment methods and the travel masters.
#include <QString>
#include <QVariantList>

namespace mdlAuditedWrite {

struct Audit {
    QString table;
    QString action; // "INSERT", "UPDATE" or "DELETE"
    int oldRefId = 0;
    int newRefId = 0;
    QString description;
};

// Runs the statement and writes the audit row in one transaction. False with `error`
// filled when the statement or the commit failed; nothing is kept then.
bool Write(const QString& sql, const QVariantList& params, const Audit& audit, QString* error);

// As Write, for an UPDATE or DELETE of one row by its id: when the statement matched no
// row (another user deleted it), nothing is kept, the audit row included: Gone.
enum class Outcome { Written, Gone, Failed };
Outcome WriteExisting(const QString& sql, const QVariantList& params, const Audit& audit, QString* error);

// An INSERT ... RETURNING `keyColumn` with its audit row, whose new reference is the
// new id; 0 with `error` filled when nothing was kept.
int Insert(const QString& sql, const QVariantList& params, const QString& keyColumn, Audit audit, QString* error);

} // namespace mdlAuditedWrite
