#pragma once
// The text indexes behind the searches by part of a code or a name, so a search reads the rows
// it finds rather than the whole table: on PostgreSQL trigram indexes (pg_trgm) on the searched
// columns, where the server offers the extension; on SQLite a trigram full-text table beside each
// searched table, kept by triggers, whose rowid is the searched row's id.
#include <QString>
#include <QStringList>

namespace mdlSearchIndexes {

struct TextIndex {
    QString table;       // the searched table
    QString key;         // its row id
    QStringList columns; // the searched columns
    QString textTable;   // SQLite's trigram table
};

const TextIndex& Products(); // code and name
const TextIndex& Parties();  // name, phone, code, e-mail and address
const TextIndex& Barcodes(); // the barcode's value

// Makes what is missing of every text index; SQLite's tables are filled from their table when
// made. A PostgreSQL server without pg_trgm, or a login that may not add it, gets none: its
// searches read the tables, finding the same rows.
void EnsureSearchIndexes();

} // namespace mdlSearchIndexes
