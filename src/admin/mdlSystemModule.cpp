#include "mdlSystemModule.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlPermission.h"

namespace mdlSystemModule {

namespace {

using mdlPermission::Right;

const QString kSelect = QStringLiteral("SELECT ModuleID, ModuleKey, ModuleName, ModuleDescription, IsCoreModule, "
                                       "IsActive FROM tbl_SystemModule ");

SystemModule ModuleOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("ModuleID")),          rs.Text(QStringLiteral("ModuleKey")),
            rs.Text(QStringLiteral("ModuleName")),       rs.Text(QStringLiteral("ModuleDescription")),
            rs.Int(QStringLiteral("IsCoreModule")) == 1, rs.Int(QStringLiteral("IsActive")) == 1};
}

bool Write(const SystemModule& m, QString* error)
{
    QVariantList params{m.key, m.name, m.description, m.core ? 1 : 0, m.active ? 1 : 0};
    if (m.id == 0)
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, ModuleDescription, "
                                            "IsCoreModule, IsActive) VALUES (?, ?, ?, ?, ?)"),
                             params, error);
    params << m.id;
    return gConn.Execute(QStringLiteral("UPDATE tbl_SystemModule SET ModuleKey = ?, ModuleName = ?, "
                                        "ModuleDescription = ?, IsCoreModule = ?, IsActive = ? WHERE ModuleID = ?"),
                         params, error);
}

} // namespace

QList<SystemModule> LoadSystemModules(const QString& searchText)
{
    QString sql = kSelect;
    QVariantList params;
    if (!searchText.isEmpty()) {
        sql += QStringLiteral("WHERE ModuleKey LIKE ? ESCAPE '\\' OR ModuleName LIKE ? ESCAPE '\\' ");
        const QString pattern = db::ContainsPattern(searchText);
        params << pattern << pattern;
    }
    QString error;
    auto rs = gConn.Query(sql + QStringLiteral("ORDER BY ModuleName"), params, &error);
    QList<SystemModule> modules;
    if (!rs) {
        MsgBox(QStringLiteral("LoadSystemModules Error: ") + error);
        return modules;
    }
    for (; !rs->Eof(); rs->MoveNext())
        modules.append(ModuleOf(*rs));
    return modules;
}

std::optional<SystemModule> LoadSystemModuleByID(int moduleId)
{
    const auto rs = gConn.Query(kSelect + QStringLiteral("WHERE ModuleID = ?"), {moduleId});
    if (!rs || rs->Eof())
        return std::nullopt;
    return ModuleOf(*rs);
}

mdlComboData::Source ActiveModuleSource()
{
    return {QStringLiteral("tbl_SystemModule"), QStringLiteral("ModuleID"), QStringLiteral("ModuleName"),
            {{QStringLiteral("IsActive"), 1}}};
}

bool SystemModuleKeyExists(const QString& moduleKey, int moduleId, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT ModuleID FROM tbl_SystemModule WHERE ModuleKey = ? "
                                               "AND ModuleID <> ? LIMIT 1"),
                                {moduleKey, moduleId}, error);
    return rs && !rs->Eof();
}

bool SaveSystemModule(const SystemModule& module)
{
    if (!mdlPermission::CheckSuperScope(module.id == 0 ? Right::Add : Right::Edit))
        return false;
    QString error;
    if (SystemModuleKeyExists(module.key, module.id, &error)) {
        MsgBox(QStringLiteral("Module Key already exists"));
        return false;
    }
    if (!error.isEmpty() || !Write(module, &error)) {
        MsgBox(QStringLiteral("SaveSystemModule Error: ") + error);
        return false;
    }
    return true;
}

bool DeleteSystemModule(int moduleId)
{
    if (!mdlPermission::CheckSuperScope(Right::Delete))
        return false;
    const QString failed = QStringLiteral("DeleteSystemModule Error: ");
    QString error;
    const auto rs = gConn.Query(QStringLiteral("SELECT IsCoreModule FROM tbl_SystemModule WHERE ModuleID = ?"),
                                {moduleId}, &error);
    if (!rs) {
        MsgBox(failed + error);
        return false;
    }
    if (!rs->Eof() && rs->Int(QStringLiteral("IsCoreModule")) == 1) {
        MsgBox(QStringLiteral("Core Module cannot be deleted"));
        return false;
    }
    if (MsgBox(QStringLiteral("Delete Module?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemModule WHERE ModuleID = ?"), {moduleId}, &error)) {
        MsgBox(failed + error);
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

} // namespace mdlSystemModule
