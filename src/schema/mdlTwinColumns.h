#pragma once
// Brings older document tables to the current column set: tables created by older
// releases carry one name of a fact where the current layout has two (Total and
// GrandTotal, TransactionDate and MovementDate, ...). Columns are only added and
// values only copied into empty cells; a table that does not exist is left alone.
#include "core/db/TableDef.h"
#include <QSet>
#include <QString>

namespace mdlTwinColumns {

// One fact under two column names; the reconciliation copies `source` into `target`.
struct Twin {
    QString source;
    QString target;
};

// A table's columns that the current release guarantees, in the order they are
// added, and its twin pairs.
struct TwinTable {
    QString table;
    QList<db::Column> columns;
    QList<Twin> twins;
};

// Credit notes: both names of each pair are guaranteed (sales and ticket layouts).
TwinTable CreditNoteLayout();
// Stock ledger: the newer names are guaranteed; the older ones are copied from.
TwinTable StockLedgerLayout();

// Adds the missing columns of every layout, copies each older name into the newer
// one where that is empty, and computes the credit-note balances that are empty or
// 0. Failed statements are counted on gConn; nothing is shown.
void ReconcileV524Schema();

enum class CopyResult { Copied, Skipped, Failed };

// The columns of one table, read once and kept current by Add.
class TableColumns {
public:
    explicit TableColumns(const QString& table);
    bool Exists() const { return m_exists; }
    bool Has(const QString& column) const { return m_names.contains(column.toUpper()); }
    // Adds the column when missing; false when that failed (the error is on gConn).
    bool Add(const db::Column& column);
    // Copies `source` into `target` in every row where `target` is NULL and `source`
    // is not. Skipped when either column does not exist; on failure the database's
    // text goes to `error`.
    CopyResult CopyWhereNull(const QString& source, const QString& target, QString* error = nullptr);

private:
    QString m_table;
    bool m_exists = false;
    QSet<QString> m_names; // upper-cased
};

} // namespace mdlTwinColumns
