#include "mdlInventoryMenuRestore.h"
#include "mdlSeedInventory.h"
#include "core/base/AppPaths.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace mdlInventoryMenuRestore {

namespace {

using mdlSeedInventory::MenuRow;

constexpr MenuRow kEntries[] = {
    {"BATCH_LIST", "Batches && Expiry", "frmBatchList", "STOCKLEVEL_REPORT", 10},
    {"INV_CATEGORY", "Categories", "frmCategory", "PRODUCT_EDIT", 20},
    {"INV_SUBCATEGORY", "Sub-Categories", "frmSubCategory", "PRODUCT_EDIT", 21},
    {"INV_UNIT", "Units of Measure", "frmUnit", "PRODUCT_EDIT", 22},
    {"REORDER_REPORT", "Reorder Suggestions", "frmReorderReport", "STOCKLEVEL_REPORT", 30},
    {"PRICE_GROUPS", "Price Groups", "frmPriceGroup", "PRODUCT_EDIT", 40},
    {"FIND_ANYTHING", "Find Anything (Search)", "frmFindAnything", "PRODUCT_VIEW", 5},
    {"ALL_PRODUCT_DATA", "All Product Data (Browse)", "frmAllProductData", "PRODUCT_EDIT", 6},
};

// A lost log file loses only the log: the entries are written all the same. The old file is
// removed rather than cut to nothing: cutting a file just written waits for the disk behind
// every other writer, at every start.
class Log {
public:
    Log() : m_file(AppPaths::LogFile(QStringLiteral("menu_seed_v524_log.txt")))
    {
        QFile::remove(m_file.fileName());
        if (m_file.open(QIODevice::WriteOnly))
            m_out.setDevice(&m_file);
    }
    void Line(const QString& text)
    {
        if (m_out.device())
            m_out << text << "\r\n";
    }

private:
    QFile m_file;
    QTextStream m_out;
};

// The id of the oldest row the query finds; 0 when there is none or it failed.
int FirstId(const QString& sql, const QString& key)
{
    return mdlSeedInventory::FirstInt(sql, {key}).value_or(0);
}

bool Holds(const db::Recordset& rs, const QString& field, const QVariant& value)
{
    return !rs.IsNull(field)
        && (value.typeId() == QMetaType::Int ? rs.Int(field) == value.toInt() : rs.Text(field) == value.toString());
}

// The oldest entry of the key: its id (0 when there is none or the read failed) and whether it
// already reads as the seed writes it, so that a start on a current database writes nothing.
struct Existing {
    int id = 0;
    bool current = false;
};

// `values` in the order of kValueColumns.
const QStringList kValueColumns = {QStringLiteral("ParentMenuID"), QStringLiteral("ModuleID"),
                                   QStringLiteral("MenuCaption"),  QStringLiteral("FormName"),
                                   QStringLiteral("ActionKey"),    QStringLiteral("MenuOrder")};

Existing FindEntry(const QString& key, const QVariantList& values)
{
    static const QString sql = QStringLiteral("SELECT MenuID, %1, IsVisible, IsActive, MenuScope FROM tbl_SystemMenu "
                                              "WHERE MenuKey = ? ORDER BY MenuID LIMIT 1")
                                   .arg(kValueColumns.join(QStringLiteral(", ")));
    const auto rs = gConn.Query(sql, {key});
    if (!rs || rs->Eof())
        return {};
    bool current = Holds(*rs, QStringLiteral("IsVisible"), 1) && Holds(*rs, QStringLiteral("IsActive"), 1)
        && Holds(*rs, QStringLiteral("MenuScope"), QStringLiteral("TENANT"));
    for (int i = 0; current && i < kValueColumns.size(); ++i)
        current = Holds(*rs, kValueColumns[i], values[i]);
    return {rs->Int(QStringLiteral("MenuID")), current};
}

void UpsertMenuV524(int parentMenuID, int moduleID, const MenuRow& row, Log& log)
{
    const QString key = QString::fromLatin1(row.key);
    const QVariantList values{parentMenuID, moduleID, QString::fromLatin1(row.caption), QString::fromLatin1(row.formName),
                              QString::fromLatin1(row.actionKey), row.order};
    QString error;
    const Existing existing = FindEntry(key, values);
    if (existing.id < 1) {
        const qint64 id = gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_SystemMenu (ParentMenuID, ModuleID, MenuCaption, FormName, ActionKey, MenuOrder, "
                           "MenuKey, IsVisible, IsActive, MenuScope) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1, 'TENANT')"),
            values + QVariantList{key}, QStringLiteral("MenuID"), &error);
        log.Line(id > 0 ? QStringLiteral("INSERTED: %1 (new MenuID=%2)").arg(key).arg(id)
                        : QStringLiteral("FAILED INSERT: %1 - %2").arg(key, error));
        return;
    }
    // An entry that already reads so is not written again: a start on a current database then
    // commits nothing.
    const bool updated = existing.current || gConn.Execute(
        QStringLiteral("UPDATE tbl_SystemMenu SET ParentMenuID = ?, ModuleID = ?, MenuCaption = ?, FormName = ?, "
                       "ActionKey = ?, MenuOrder = ?, IsVisible = 1, IsActive = 1, MenuScope = 'TENANT' WHERE MenuID = ?"),
        values + QVariantList{existing.id}, &error);
    log.Line(updated ? QStringLiteral("UPDATED: %1 (MenuID=%2)").arg(key).arg(existing.id)
                     : QStringLiteral("FAILED UPDATE: %1 - %2").arg(key, error));
}

} // namespace

void SeedMenusV524()
{
    Log log;
    log.Line(QStringLiteral("V5.24 Menu Seed Log - ")
             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    log.Line(QString(60, QLatin1Char('=')));
    // Without the catalogue (the full pass has not run or failed) there is nothing to hang the entries on.
    const int moduleID = db::TableExists(QStringLiteral("tbl_SystemModule"))
        ? FirstId(QStringLiteral("SELECT ModuleID FROM tbl_SystemModule WHERE ModuleKey = ? ORDER BY ModuleID LIMIT 1"),
                  QStringLiteral("INVENTORY"))
        : 0;
    log.Line(QStringLiteral("INVENTORY ModuleID = %1").arg(moduleID));
    if (moduleID == 0) {
        log.Line(QStringLiteral("WARN: INVENTORY module not found - aborting"));
        return;
    }
    const int parentID = db::TableExists(QStringLiteral("tbl_SystemMenu"))
        ? FirstId(QStringLiteral("SELECT MenuID FROM tbl_SystemMenu WHERE MenuKey = ? ORDER BY MenuID LIMIT 1"),
                  QStringLiteral("INV_ROOT"))
        : 0;
    log.Line(QStringLiteral("INV_ROOT MenuID = %1").arg(parentID));
    if (parentID == 0) {
        log.Line(QStringLiteral("WARN: INV_ROOT parent not found - aborting"));
        return;
    }
    for (const MenuRow& row : kEntries)
        UpsertMenuV524(parentID, moduleID, row, log);
    log.Line(QStringLiteral("Done."));
}

} // namespace mdlInventoryMenuRestore
