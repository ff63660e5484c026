/*
 * Checks the values typed for a sales rule and writes the rule's row. A Reader takes the boxes in
 * turn, and its Ok() tells whether the results may go into a Values for Insert or Update. The
 * three writes share one path: the right is checked, a transaction opens, one statement runs, and
 * RuleWriteCommitted adds the audit row and commits. Refusals and database errors come back as
 * text through `message`, which is written without a check and so must not be null.
 */
#include "sales/mdlSalesRuleStore.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "inventory/mdlListRows.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <limits>

namespace mdlSalesRuleStore {

namespace {

// DECIMAL(18,4) keeps 14 digits before the point.
constexpr int64_t kDecimalColumnMaxUnits = 99'999'999'999'999LL;

// The constant false lets a caller set the text and return in one statement; in Insert's first
// refusal it converts to the id 0.
bool RuleWriteRefused(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// The write, its audit row and the commit; false with `label` and the error.
bool RuleWriteCommitted(const RuleTable& table, const QString& action, int oldId, int newId, const QString& description,
                        const QString& label, db::Transaction& tx, QString* message)
{
    QString error;
    // The audit row is written inside the caller's transaction and before the commit, so when it
    // fails the commit is skipped and the rule change is not kept without its trail.
    // NoteRulesChanged waits for the commit, so no change is announced that was not kept.
    if (mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QString::fromLatin1(table.table), action, oldId,
                                   newId, description, &error)
        && tx.Commit()) {
        mdlEngineCommon::NoteRulesChanged();
        return true;
    }
    // Only the audit call is handed `error`, so a failed commit is described by the connection's
    // last error.
    return RuleWriteRefused(label + (error.isEmpty() ? gConn.LastError() : error), message);
}

bool MayWriteRules(const RuleTable& table, mdlPermission::Right right, QString* message)
{
    return mdlPermission::IsActionAllowed(QString::fromLatin1(table.right))
        || RuleWriteRefused(mdlPermission::DeniedText(right, QString::fromLatin1(table.right)), message);
}

} // namespace

void Reader::Refuse(const QString& refusal)
{
    if (m_ok)
        *m_message = refusal;
    m_ok = false;
}

void Reader::Required(const QString& typed, const QString& refusal)
{
    if (typed.trimmed().isEmpty())
        Refuse(refusal);
}

Currency Reader::Number(const QString& typed, const NumberRule& rule)
{
    if (!m_ok)
        return Currency();
    // `ifEmpty` is returned without the range check below, so a rule's value for a blank box is
    // not held to its own bounds.
    if (typed.trimmed().isEmpty())
        return rule.ifEmpty;
    const std::optional<Currency> value = TypedAmount::Whole(typed);
    if (!value) {
        Refuse(rule.notNumeric.isEmpty() ? rule.field + QStringLiteral(" must be numeric.") : rule.notNumeric);
        return Currency();
    }
    // Both bounds are accepted: with a range of 0 to 100, 100 passes and 100.01 is refused.
    if (*value < rule.min || *value > rule.max) {
        Refuse(QStringLiteral("%1 must be from %2 to %3.").arg(rule.field, mdlListRows::Plain(rule.min), mdlListRows::Plain(rule.max)));
        return Currency();
    }
    return *value;
}

int Reader::Whole(const QString& typed, const NumberRule& rule)
{
    // Raw() counts ten-thousandths: 2.5 is 25000, rounds half to even to 20000, and divides to 2.
    // The range is checked before the rounding, and the cast needs a rule whose range fits an int,
    // as Priority's does.
    return int(Number(typed, rule).Round(0).Raw() / 10000);
}

QStringList Channels()
{
    return {QStringLiteral("BOTH"), QStringLiteral("SALES"), QStringLiteral("POS")};
}

Currency PercentMax()
{
    return Currency::FromUnits(100);
}

Currency DecimalColumnMax()
{
    return Currency::FromUnits(kDecimalColumnMaxUnits);
}

NumberRule NonNegative(const QString& field)
{
    return {field, Currency(), DecimalColumnMax(), Currency()};
}

NumberRule Priority(int ifEmpty)
{
    return {QStringLiteral("Priority"), Currency::FromUnits(std::numeric_limits<int>::min()),
            Currency::FromUnits(std::numeric_limits<int>::max()), Currency::FromUnits(ifEmpty)};
}

NumberRule Discount(const QString& discountType, const QString& field)
{
    const bool percent = discountType.trimmed().toUpper() == QLatin1String("PERCENT");
    // The type is compared trimmed and in upper case, so " percent " also gets 0 to 100. With any
    // other type the lower bound is the negated column maximum, so -5 is accepted as an amount but
    // refused as a percentage.
    return {field, percent ? Currency() : -DecimalColumnMax(), percent ? PercentMax() : DecimalColumnMax(), Currency()};
}

// Appending to both lists together keeps each value at the index of its column. The name becomes
// part of the SQL text as it stands, while the value is bound.
void Values::Add(const char* column, const QVariant& value)
{
    columns.append(QString::fromLatin1(column));
    values.append(value);
}

int Insert(const RuleTable& table, const Values& values, const QString& description, QString* message)
{
    if (!MayWriteRules(table, mdlPermission::Right::Add, message))
        return 0;
    const QString label = QStringLiteral("Add error: ");
    QStringList columns = values.columns;
    QVariantList params = values.values;
    // These columns are added here, so a caller's Values must leave them out or the statement
    // would name them twice.
    columns << QStringLiteral("TenantID") << QStringLiteral("IsActive");
    params << gTenantID << 1;
    if (table.createdBy) {
        columns << QString::fromLatin1(table.createdBy);
        params << gUserID;
    }
    // One mark for each column: a Values of two columns with `createdBy` set gives 2 + 2 + 1 = 5
    // marks for 5 parameters.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db::Transaction tx(gConn);
    QString error;
    // A transaction that did not start gives id 0 and so takes the same refusal path as a failed
    // insert.
    const qint64 id = tx.Active()
        ? gConn.InsertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(QString::fromLatin1(table.table), columns.join(QStringLiteral(", ")),
                                           marks.join(QStringLiteral(", "))),
                                  params, QString::fromLatin1(table.keyColumn), &error)
        : 0;
    if (id <= 0)
        return RuleWriteRefused(label + (error.isEmpty() ? gConn.LastError() : error), message);
    return RuleWriteCommitted(table, QStringLiteral("INSERT"), 0, int(id), description, label, tx, message) ? int(id) : 0;
}

bool Update(const RuleTable& table, int id, const Values& values, const QString& description, QString* message)
{
    if (!MayWriteRules(table, mdlPermission::Right::Edit, message))
        return false;
    const QString label = QStringLiteral("Update error: ");
    QStringList sets;
    // `values` needs at least one column, as an empty SET list is not valid SQL.
    for (const QString& column : values.columns)
        sets << column + QStringLiteral(" = ?");
    db::Transaction tx(gConn);
    QString error;
    // The parameters follow the marks from left to right: the SET values first, then the key and
    // the tenant.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND TenantID = ?")
                              .arg(QString::fromLatin1(table.table), sets.join(QStringLiteral(", ")),
                                   QString::fromLatin1(table.keyColumn)),
                          values.values + QVariantList{id, gTenantID}, &error))
        return RuleWriteRefused(label + (error.isEmpty() ? gConn.LastError() : error), message);
    return RuleWriteCommitted(table, QStringLiteral("UPDATE"), id, id, description, label, tx, message);
}

bool Deactivate(const RuleTable& table, int id, const QString& description, QString* message)
{
    if (!MayWriteRules(table, mdlPermission::Right::Delete, message))
        return false;
    const QString label = QStringLiteral("Delete error: ");
    db::Transaction tx(gConn);
    QString error;
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE %1 SET IsActive = 0 WHERE %2 = ? AND TenantID = ?")
                              .arg(QString::fromLatin1(table.table), QString::fromLatin1(table.keyColumn)),
                          {id, gTenantID}, &error))
        return RuleWriteRefused(label + (error.isEmpty() ? gConn.LastError() : error), message);
    // The audit row names the old id and 0 as the new one, the reverse of Insert, although the
    // table row itself stays.
    return RuleWriteCommitted(table, QStringLiteral("DELETE"), id, 0, description, label, tx, message);
}

// IsActive is not tested, so a deactivated rule loads too. A failed query and an absent row both
// give nothing.
std::optional<db::Recordset> LoadRow(const RuleTable& table, int id)
{
    auto rs = gConn.Query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND TenantID = ?")
                              .arg(QString::fromLatin1(table.table), QString::fromLatin1(table.keyColumn)),
                          {id, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs;
}

} // namespace mdlSalesRuleStore
