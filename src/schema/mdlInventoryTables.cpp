#include "mdlInventoryTables.h"
#include "core/db/SchemaBuilder.h"
#include "mdlPosTableDefs.h"
#include "mdlPurchaseTableDefs.h"
#include "mdlSalesTableDefs.h"
#include "mdlStockTableDefs.h"

namespace mdlInventoryTables {

namespace {

struct UpgradeColumn {
    const char* table;
    const char* column;
};

// Columns that tables created by older releases lack; their definitions are the
// ones the current layouts declare.
constexpr UpgradeColumn kUpgradeColumns[] = {
    {"tbl_Product", "AccountHeadID"},  {"tbl_Product", "SubCategory"},
    {"tbl_Product", "Manufacturer"},   {"tbl_Product", "TaxCode"},
    {"tbl_SalesInvoice", "SalesmanID"}, {"tbl_SalesInvoice", "RoundOff"},
    {"tbl_POSTerminal", "Resolution"},
};

const db::Column* FindColumn(const QList<db::TableDef>& tables, const QString& table,
                             const QString& column)
{
    for (const db::TableDef& def : tables) {
        if (def.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const db::Column& col : def.columns) {
            if (col.name.compare(column, Qt::CaseInsensitive) == 0)
                return &col;
        }
    }
    return nullptr;
}

} // namespace

void CreateTablesIfMissing(const QList<db::TableDef>& tables)
{
    for (const db::TableDef& table : tables)
        db::CreateTableIfMissing(table);
    for (const db::TableDef& table : tables) {
        for (const db::Index& index : table.indexes)
            db::CreateIndexIfMissing(table.name, index);
    }
}

void CreateInventoryTables()
{
    CreateStockTables();
    CreateSalesTables();
    CreatePurchaseTables();
    CreatePOSTables();
}

void CreateStockTables() { CreateTablesIfMissing(mdlStockTableDefs::Tables()); }
void CreateSalesTables() { CreateTablesIfMissing(mdlSalesTableDefs::Tables()); }
void CreatePurchaseTables() { CreateTablesIfMissing(mdlPurchaseTableDefs::Tables()); }
void CreatePOSTables() { CreateTablesIfMissing(mdlPosTableDefs::Tables()); }

void UpgradeInventoryColumns()
{
    const QList<db::TableDef> tables =
        mdlStockTableDefs::Tables() + mdlSalesTableDefs::Tables() + mdlPosTableDefs::Tables();
    for (const UpgradeColumn& upgrade : kUpgradeColumns) {
        const QString table = QString::fromLatin1(upgrade.table);
        if (!db::TableExists(table))
            continue;
        if (const db::Column* column = FindColumn(tables, table, QString::fromLatin1(upgrade.column)))
            db::AddColumnIfMissing(table, *column);
    }
}

} // namespace mdlInventoryTables
