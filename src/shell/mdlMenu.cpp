#include "mdlMenu.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlSettings.h"
#include <QHash>
#include <QSet>

namespace mdlMenu {

namespace {

bool IsSuper()
{
    return gLoginScope == QLatin1String("SUPER");
}

// First column of the first row; empty for no row, NULL or an error.
QString FirstText(const QString& sql, const QVariantList& params, QString* error = nullptr)
{
    const auto rs = gConn.Query(sql, params, error);
    return (rs && !rs->Eof()) ? rs->Value(0).toString() : QString();
}

// The value of a setting (bound) of tenant 0 or of no tenant, any branch.
QString GlobalRowSql()
{
    return QStringLiteral("(SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = ? "
                          "AND (TenantID = 0 OR TenantID IS NULL) ORDER BY SettingID LIMIT 1)");
}

// The names of the signed-in tenant (binds it), user (binds user and tenant) and branch
// (binds branch and tenant).
const QString kTenantNameSql = QStringLiteral("(SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?)");
const QString kUsernameSql = QStringLiteral("(SELECT Username FROM tbl_User WHERE UserID = ? AND TenantID = ?)");
const QString kBranchNameSql = QStringLiteral("(SELECT BranchName FROM tbl_Branch WHERE BranchID = ? AND TenantID = ?)");

struct MenuRow {
    int id = 0;
    bool topLevel = false;
    int parentId = 0;
    QString caption;
    QString formName;
    QString actionKey;
};

// Depth first from the top-level rows, so a row given before its parent still finds it.
void AddSubtree(const QList<MenuRow>& rows, const QHash<int, QList<int>>& children, int row, int parent,
                QList<MenuNode>* nodes)
{
    const MenuRow& r = rows[row];
    nodes->append({r.id, parent, r.caption, r.formName, r.actionKey});
    const int self = static_cast<int>(nodes->size()) - 1;
    for (int child : children.value(r.id))
        AddSubtree(rows, children, child, self, nodes);
}

QList<ToolbarButton> DefaultButtons()
{
    return {{QStringLiteral("PARTY"), QStringLiteral("Party"), 2},
            {QStringLiteral("RECEIPT"), QStringLiteral("Receipt"), 3},
            {QStringLiteral("PAYMENT"), QStringLiteral("Payment"), 4},
            {QStringLiteral("SETTINGS"), QStringLiteral("Settings"), 9}};
}

} // namespace

QString MenuScopeFilter(const QString& alias)
{
    const QString column = alias.isEmpty() ? QStringLiteral("MenuScope") : alias + QStringLiteral(".MenuScope");
    QString test;
    if (IsSuper())
        test = QStringLiteral(" <> 'PARTY'");
    else if (gLoginScope == QLatin1String("PARTY"))
        test = QStringLiteral(" IN ('PARTY','BOTH')");
    else
        test = QStringLiteral(" IN ('TENANT','BOTH')");
    return QStringLiteral("COALESCE(") + column + QStringLiteral(",'TENANT')") + test;
}

bool LoadMenuTree(QList<MenuNode>* nodes, QString* error)
{
    nodes->clear();
    // The system administrator always gets the whole catalogue of the scope. A user who
    // switched nothing off has no rows to join, and the join then leaves every row shown.
    const bool configured = !IsSuper() && gUserID > 0;
    QString sql = QStringLiteral("SELECT SM.MenuID, SM.ParentMenuID, SM.MenuCaption, SM.FormName, SM.ActionKey "
                                 "FROM tbl_SystemMenu SM INNER JOIN tbl_SystemModule MD ON MD.ModuleID = SM.ModuleID ");
    QVariantList params;
    if (configured) {
        sql += QStringLiteral("LEFT JOIN tbl_UserMenuConfig UMC ON UMC.MenuKey = SM.MenuKey "
                              "AND UMC.TenantID = ? AND UMC.UserID = ? ");
        params = {gTenantID, gUserID};
    }
    sql += QStringLiteral("WHERE SM.IsActive = 1 AND ") + MenuScopeFilter(QStringLiteral("SM"));
    if (configured)
        sql += QStringLiteral(" AND COALESCE(UMC.ShowInMenu, 1) = 1");
    sql += QStringLiteral(" ORDER BY CASE WHEN SM.MenuOrder IS NULL THEN 0 ELSE 1 END, SM.MenuOrder, SM.MenuID");

    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    QList<MenuRow> rows;
    QSet<int> seen; // a row the join returns twice gives one node
    QHash<int, QList<int>> children;
    QList<int> topLevel;
    for (; !rs->Eof(); rs->MoveNext()) {
        const MenuRow row{rs->Int(QStringLiteral("MenuID")), rs->IsNull(QStringLiteral("ParentMenuID")),
                          rs->Int(QStringLiteral("ParentMenuID")), rs->Text(QStringLiteral("MenuCaption")),
                          rs->Text(QStringLiteral("FormName")), rs->Text(QStringLiteral("ActionKey")).trimmed()};
        if (seen.contains(row.id))
            continue;
        seen.insert(row.id);
        (row.topLevel ? topLevel : children[row.parentId]).append(static_cast<int>(rows.size()));
        rows.append(row);
    }
    for (int row : topLevel)
        AddSubtree(rows, children, row, -1, nodes);
    return true;
}

bool IsToolbarEnabled()
{
    if (IsSuper())
        return true;
    QString value = mdlSettings::GetUserSetting(gUserID, QStringLiteral("SHOW_TOOLBAR_USER"));
    if (value.isEmpty())
        value = mdlSettings::GetTenantSetting(QStringLiteral("SHOW_TOOLBAR_TENANT"), gTenantID);
    const QString upper = value.toUpper();
    return value.isEmpty() || value == QLatin1String("1") || upper == QLatin1String("TRUE")
        || upper == QLatin1String("YES");
}

QList<ToolbarButton> LoadToolbarButtons()
{
    // The user's own buttons, or the catalogue's when the user chose none: one read of
    // both, each in its own order (no order at all sorts first among the user's, as the
    // original server did with NULLs).
    const QString own = QStringLiteral("SELECT 1 FROM tbl_UserMenuConfig WHERE TenantID = ? AND UserID = ? "
                                       "AND ShowInToolbar = 1");
    const QString order = QStringLiteral("COALESCE(UMC.ToolbarOrder, SM.ToolbarOrder)");
    const QString sql =
        QStringLiteral("SELECT SM.MenuKey, SM.MenuCaption, COALESCE(SM.ToolbarIcon, 1) AS Image, "
                       "CASE WHEN %1 IS NULL THEN 0 ELSE 1 END AS Ordered, %1 AS OrderValue, UMC.ConfigID AS Tie "
                       "FROM tbl_UserMenuConfig UMC INNER JOIN tbl_SystemMenu SM ON SM.MenuKey = UMC.MenuKey "
                       "WHERE UMC.TenantID = ? AND UMC.UserID = ? AND UMC.ShowInToolbar = 1 AND %2 "
                       "UNION ALL SELECT MenuKey, MenuCaption, COALESCE(ToolbarIcon, 1), 0, "
                       "COALESCE(ToolbarOrder, COALESCE(MenuOrder, 99)), MenuID FROM tbl_SystemMenu "
                       "WHERE ShowInToolbar = 1 AND COALESCE(IsActive, 1) = 1 AND %3 AND NOT EXISTS (%4) "
                       "ORDER BY Ordered, OrderValue, Tie")
            .arg(order, MenuScopeFilter(QStringLiteral("SM")), MenuScopeFilter({}), own);
    const QVariantList params{gTenantID, gUserID, gTenantID, gUserID};
    QList<ToolbarButton> buttons;
    QSet<QString> keys; // button keys are unique, whatever their letter case
    if (auto rs = gConn.Query(sql, params)) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString key = rs->Text(QStringLiteral("MenuKey"));
            if (key.isEmpty() || keys.contains(key.toUpper()))
                continue;
            keys.insert(key.toUpper());
            int image = rs->Int(QStringLiteral("Image"), 1);
            if (image < 1 || image > kToolbarImageCount)
                image = 1;
            buttons.append({key, rs->Text(QStringLiteral("MenuCaption")), image});
        }
    }
    return buttons.isEmpty() ? DefaultButtons() : buttons;
}

std::optional<QString> ToolbarFormName(const QString& menuKey, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT FormName FROM tbl_SystemMenu WHERE MenuKey = ? "
                                               "ORDER BY MenuID LIMIT 1"),
                                {menuKey}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Text(QStringLiteral("FormName"));
}

StatusTexts LoadStatusTexts()
{
    // Every text of the bar in one read.
    const auto rs = gConn.Query(QStringLiteral("SELECT %1 AS AppName, %2 AS AppFooter, %3 AS TenantName, %4 AS Username, "
                                               "%5 AS BranchName")
                                    .arg(GlobalRowSql(), GlobalRowSql(), kTenantNameSql, kUsernameSql, kBranchNameSql),
                                {QStringLiteral("APP_NAME"), QStringLiteral("APP_FOOTER"), gTenantID, gUserID, gTenantID,
                                 gBranchID, gTenantID});
    const auto text = [&rs](const char* column) {
        return rs && !rs->Eof() ? rs->Text(QLatin1String(column)) : QString();
    };
    const QString app = text("AppName") + QStringLiteral(" | ") + text("AppFooter");
    if (IsSuper())
        return {QStringLiteral("Tenant: SYSTEM"), QStringLiteral("User: SUPER ADMIN"), QStringLiteral("Branch: ALL"),
                app};
    const QString tenant = QStringLiteral("Tenant: ") + text("TenantName");
    if (gLoginScope == QLatin1String("PARTY"))
        return {tenant, QStringLiteral("Party: ") + gUsername, QStringLiteral("Portal: Party Self-Service"), app};
    const QString branch = text("BranchName");
    return {tenant, QStringLiteral("User: ") + text("Username"),
            QStringLiteral("Branch: ") + (branch.isEmpty() ? QStringLiteral("(Not Set)") : branch), app};
}

QString GetTenantName()
{
    return FirstText(QStringLiteral("SELECT ") + kTenantNameSql, {gTenantID});
}

QString GetUsername()
{
    return FirstText(QStringLiteral("SELECT ") + kUsernameSql, {gUserID, gTenantID});
}

QString GetBranchName()
{
    return FirstText(QStringLiteral("SELECT ") + kBranchNameSql, {gBranchID, gTenantID});
}

} // namespace mdlMenu
