/*
 * Adds listed indexes to tables that lack them, guarded by a daily stamp. The list holds only
 * table and index names; the columns come from the table layouts, so the two cannot drift apart.
 * An index renamed in its layout but not in the list is silently passed over.
 */
#include "mdlLookupIndexes.h"
#include "mdlRunOnce.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "mdlMenuSettingsTables.h"
#include "mdlSecurityTables.h"

namespace mdlLookupIndexes {

namespace {

const QString kDailyOp = QStringLiteral("PERF_INDEXES_V524");

struct IndexRef {
    const char* table;
    const char* index;
};

// In the order they are ensured; their columns are those the table layouts declare.
constexpr IndexRef kIndexes[] = {
    {"tbl_SystemMenu", "IX_SystemMenu_Parent_Order"},
    {"tbl_ActionPermission", "IX_ActionPermission_T_R"},
    {"tbl_UserMenuConfig", "IX_UserMenuConfig_T_U"},
    {"tbl_Branch", "IX_Branch_Tenant_Active"},
    {"tbl_Tenant", "IX_Tenant_Code_Active"},
    {"tbl_SystemModule", "IX_SystemModule_Key"},
};

// The pointer returned points into `tables`, so the caller must keep that list alive and unchanged
// while using it.
const db::Index* DeclaredIndex(const QList<db::TableDef>& tables, const IndexRef& ref)
{
    for (const db::TableDef& table : tables) {
        if (table.name != QLatin1String(ref.table))
            continue;
        for (const db::Index& index : table.indexes)
            if (index.name == QLatin1String(ref.index))
                return &index;
    }
    return nullptr;
}

} // namespace

void EnsurePerformanceIndexes()
{
    if (mdlRunOnce::IsDailyOpDone(kDailyOp))
        return;
    const QList<db::TableDef> tables = mdlSecurityTables::Tables() + mdlMenuSettingsTables::Tables();
    // Errors are judged by the connection's counter: if it rises from 3 to 4 during the loop, no
    // stamp is written and the next call tries again.
    const int before = gConn.ErrorCount();
    for (const IndexRef& ref : kIndexes) {
        const QString table = QString::fromLatin1(ref.table);
        const db::Index* index = DeclaredIndex(tables, ref);
        if (index && db::TableExists(table) && !db::IndexExists(index->name))
            db::CreateIndexIfMissing(table, *index);
    }
    if (gConn.ErrorCount() == before)
        mdlRunOnce::MarkDailyOpDone(kDailyOp);
}

} // namespace mdlLookupIndexes
