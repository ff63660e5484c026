/*
 * Prepares substring search for products, parties and barcodes, by a different route on each
 * engine. Every searched table is described once by a TextIndex, and EnsureSearchIndexes passes
 * those descriptions to the PostgreSQL or the SQLite builder. PostgreSQL indexes the table's own
 * columns and keeps them current itself; SQLite gets a separate text table that depends on three
 * triggers to follow its source. The statements can be repeated at each upgrade, since they make
 * only what is absent.
 */
#include "mdlSearchIndexes.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlSearchIndexes {

namespace {

// Puts the prefix before each name: ProductCode, ProductName with "new." become "new.ProductCode,
// new.ProductName", the row values a trigger reads.
QString Prefixed(const QStringList& columns, const QString& prefix)
{
    QStringList named;
    for (const QString& column : columns)
        named << prefix + column;
    return named.join(QStringLiteral(", "));
}

// The extension is there, or this login may add it (a superuser, or the database's creator for
// a trusted extension); asked first, since a refused CREATE EXTENSION would end the upgrade.
bool TrigramsAvailable()
{
    const auto rs = gConn.Query(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') AS Installed, "
        "EXISTS (SELECT 1 FROM pg_available_extension_versions v JOIN pg_available_extensions a "
        "ON a.name = v.name AND a.default_version = v.version WHERE v.name = 'pg_trgm' "
        "AND ((SELECT rolsuper FROM pg_roles WHERE rolname = current_user) "
        "OR (v.trusted AND has_database_privilege(current_database(), 'CREATE')))) AS Allowed"));
    if (!rs || rs->Eof())
        return false;
    if (rs->Bool(QStringLiteral("Installed")))
        return true;
    return rs->Bool(QStringLiteral("Allowed")) && gConn.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
}

// One GIN index a column, so a search over several columns ORs their bitmaps. The columns are
// case-blind text, searched as text (ILIKE finds what their own LIKE does), which the index is on.
void EnsureTrigramIndexes(const TextIndex& index)
{
    // tbl_Product becomes Product, so its code column gets IX_Product_ProductCode_Trigram.
    const QString table = index.table.mid(4); // without "tbl_"
    for (const QString& column : index.columns)
        gConn.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_%1_%2_Trigram ON %3 USING gin ((%2::text) gin_trgm_ops)")
                          .arg(table, column, index.table));
}

// Copies the existing rows once, then leaves the upkeep to triggers. The source's key is stored as
// the text table's rowid, which is how a match leads back to its row.
void EnsureTextTable(const TextIndex& index)
{
    const QString table = index.table.mid(4);
    const QString columns = index.columns.join(QStringLiteral(", "));
    // These two statements are the bodies of the triggers, so the names are put in now while new.
    // and old. are resolved for each changed row.
    const QString fill = QStringLiteral("INSERT OR REPLACE INTO %1 (rowid, %2) VALUES (new.%3, %4);")
                             .arg(index.textTable, columns, index.key, Prefixed(index.columns, QStringLiteral("new.")));
    const QString remove = QStringLiteral("DELETE FROM %1 WHERE rowid = old.%2;").arg(index.textTable, index.key);
    // The copy runs only when the table was made just now; on later runs the triggers have kept it
    // up and a second full copy would be wasted work.
    if (!db::TableExists(index.textTable)
        && gConn.Execute(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, tokenize = 'trigram')")
                             .arg(index.textTable, columns)))
        gConn.Execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %2 FROM %4")
                          .arg(index.textTable, columns, index.key, index.table));
    gConn.Execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_%1_Text_Insert AFTER INSERT ON %2 BEGIN %3 END")
                      .arg(table, index.table, fill));
    // Removes under the old key before writing under the new one: if a row's id changes from 5 to
    // 9, entry 5 goes and entry 9 appears. Updates that touch neither the key nor a searched
    // column do not fire it.
    gConn.Execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_%1_Text_Update AFTER UPDATE OF %2, %3 ON %4 BEGIN %5 %6 END")
                      .arg(table, index.key, columns, index.table, remove, fill));
    gConn.Execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_%1_Text_Delete AFTER DELETE ON %2 BEGIN %3 END")
                      .arg(table, index.table, remove));
}

} // namespace

const TextIndex& Products()
{
    static const TextIndex index{QStringLiteral("tbl_Product"), QStringLiteral("ProductID"),
                                 {QStringLiteral("ProductCode"), QStringLiteral("ProductName")},
                                 QStringLiteral("tbl_ProductText")};
    return index;
}

const TextIndex& Parties()
{
    static const TextIndex index{QStringLiteral("tbl_Party"), QStringLiteral("PartyID"),
                                 {QStringLiteral("PartyName"), QStringLiteral("Phone"), QStringLiteral("PartyCode"),
                                  QStringLiteral("Email"), QStringLiteral("Address")},
                                 QStringLiteral("tbl_PartyText")};
    return index;
}

const TextIndex& Barcodes()
{
    static const TextIndex index{QStringLiteral("tbl_Barcode"), QStringLiteral("BarcodeID"),
                                 {QStringLiteral("BarcodeValue")}, QStringLiteral("tbl_BarcodeText")};
    return index;
}

void EnsureSearchIndexes()
{
    const bool pg = gConn.GetBackend() == db::Backend::PostgreSQL;
    if (pg && !TrigramsAvailable())
        return;
    // The three descriptions are function statics, built at first use and alive until the program
    // ends, so their addresses can be kept here.
    for (const TextIndex* index : {&Products(), &Parties(), &Barcodes()}) {
        // A source table that does not exist yet is passed over; a later run picks it up.
        if (!db::TableExists(index->table))
            continue;
        if (pg)
            EnsureTrigramIndexes(*index);
        else
            EnsureTextTable(*index);
    }
}

} // namespace mdlSearchIndexes
