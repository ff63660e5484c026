/*
 * Inserts catalogue rows whose key is absent, testing each row with a SELECT first. Every return
 * of -1 after the transaction opens leaves it uncommitted, so the rows inserted before it are not
 * kept.
 */
#include "SeedTable.h"
#include "core/db/mdlDB.h"

namespace SeedTable {

int InsertMissing(const QString& table, const QStringList& columns, int keyColumns,
                  const QList<QVariantList>& rows, const QVariantMap& fixed)
{
    // Names cannot be bound as parameters, so the table and, below, every column are checked
    // before they enter the SQL text.
    if (!db::IsSafeIdentifier(table) || keyColumns < 1 || keyColumns > columns.size())
        return -1;
    QStringList allColumns = columns;
    QStringList keyNames = columns.mid(0, keyColumns);
    for (auto it = fixed.cbegin(); it != fixed.cend(); ++it) {
        allColumns << it.key();
        keyNames << it.key();
    }
    for (const QString& c : allColumns)
        if (!db::IsSafeIdentifier(c))
            return -1;
    QStringList marks;
    for (int i = 0; i < allColumns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, allColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // QMap gives its values in key order, the same order in which the loop above added the column
    // names.
    const QVariantList fixedValues = fixed.values();

    db::Transaction tx(gConn);
    if (!tx.Active())
        return -1;
    int inserted = 0;
    for (const QVariantList& row : rows) {
        if (row.size() != columns.size())
            return -1;
        // A NULL key value matches NULL, not nothing.
        QStringList test;
        QVariantList key;
        // With columns Code and Name, one key column and a fixed TenantID, the test becomes "Code
        // = ? AND TenantID = ?".
        const QVariantList keyValues = row.mid(0, keyColumns) + fixedValues;
        for (int i = 0; i < keyNames.size(); ++i) {
            const QVariant& v = keyValues.at(i);
            if (!v.isValid() || v.isNull()) {
                test << keyNames.at(i) + QStringLiteral(" IS NULL");
            } else {
                test << keyNames.at(i) + QStringLiteral(" = ?");
                key << v;
            }
        }
        auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, test.join(QStringLiteral(" AND "))), key);
        if (!rs)
            return -1;
        // A key repeated within `rows` is found here the second time, so its first row wins.
        if (!rs->Eof())
            continue;
        if (!gConn.Execute(insert, row + fixedValues))
            return -1;
        ++inserted;
    }
    return tx.Commit() ? inserted : -1;
}

} // namespace SeedTable
