#include "mdlMenu.h"
#include "core/base/Session.h"
#include "core/mdlSystemKeys.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <QHash>
#include <QSet>
#include <optional>

namespace mdlMenu {

namespace {

bool IsSuper()
{
    return gLoginScope == QLatin1String("SUPER");
}

// A row or button that names a right the login does not hold is not shown: the screen
// would only refuse it.
bool MayOpen(const QString& actionKey)
{
    return actionKey.isEmpty() || mdlPermission::SessionAllows(actionKey);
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
    QString menuKey;
    QString moduleKey;
};

// The modules the signed-in role holds a view right of, in capitals; every module for the
// system administrator.
std::optional<QSet<QString>> HeldModules()
{
    if (IsSuper())
        return std::nullopt;
    QSet<QString> held;
    for (auto it = gPermissions.cbegin(); it != gPermissions.cend(); ++it)
        if (it.value() && it.key().endsWith(QLatin1String("_VIEW"), Qt::CaseInsensitive))
            held.insert(it.key().chopped(5).toUpper());
    return held;
}

// Depth first from the top-level rows, so a row given before its parent still finds it.
// A row that opens nothing and is left with no child is taken back out.
void AddSubtree(const QList<MenuRow>& rows, const QHash<int, QList<int>>& children, int row, int parent,
                QList<MenuNode>* nodes)
{
    const MenuRow& r = rows[row];
    nodes->append({r.id, parent, r.caption, r.formName, r.actionKey, r.menuKey});
    const qsizetype self = nodes->size() - 1;
    for (int child : children.value(r.id))
        AddSubtree(rows, children, child, static_cast<int>(self), nodes);
    if (r.formName.trimmed().isEmpty() && nodes->size() == self + 1)
        nodes->removeLast();
}

// The four default buttons, less those of a menu row (key in capitals) the login may not open.
QList<ToolbarButton> DefaultButtons(const QSet<QString>& refusedRows)
{
    QList<ToolbarButton> buttons;
    for (const ToolbarButton& button : {ToolbarButton{QStringLiteral("PARTY"), QStringLiteral("Party"), 2},
                                        ToolbarButton{QStringLiteral("RECEIPT"), QStringLiteral("Receipt"), 3},
                                        ToolbarButton{QStringLiteral("PAYMENT"), QStringLiteral("Payment"), 4},
                                        ToolbarButton{QStringLiteral("SETTINGS"), QStringLiteral("Settings"), 9}})
        if (!refusedRows.contains(button.key) && (!IsSuper() || button.key == QLatin1String("SETTINGS")))
            buttons.append(button);
    return buttons;
}

// Reading order of the menu's rows.
const QString kMenuOrder = QStringLiteral("CASE WHEN SM.MenuOrder IS NULL THEN 0 ELSE 1 END, SM.MenuOrder, SM.MenuID");

// The FROM and WHERE of the rows of the menu: active rows of known modules the login scope
// sees and the user has not switched off. The system administrator always gets the whole
// catalogue of the scope; a user who switched nothing off has no rows to join, and the join
// then leaves every row shown.
QString MenuFrom(QVariantList* params)
{
    const bool configured = !IsSuper() && gUserID > 0;
    QString sql = QStringLiteral("FROM tbl_SystemMenu SM INNER JOIN tbl_SystemModule MD ON MD.ModuleID = SM.ModuleID ");
    if (configured) {
        sql += QStringLiteral("LEFT JOIN tbl_UserMenuConfig UMC ON UMC.MenuKey = SM.MenuKey "
                              "AND UMC.TenantID = ? AND UMC.UserID = ? ");
        *params << gTenantID << gUserID;
    }
    sql += QStringLiteral("WHERE SM.IsActive = 1 AND ") + MenuScopeFilter(QStringLiteral("SM"));
    if (configured)
        sql += QStringLiteral(" AND COALESCE(UMC.ShowInMenu, 1) = 1");
    return sql;
}

// The menu's rows as read, made a tree.
class MenuRows {
public:
    void Add(const db::Recordset& rs)
    {
        const MenuRow row{rs.Int(QStringLiteral("MenuID")), rs.IsNull(QStringLiteral("ParentMenuID")),
                          rs.Int(QStringLiteral("ParentMenuID")), rs.Text(QStringLiteral("MenuCaption")),
                          rs.Text(QStringLiteral("FormName")), rs.Text(QStringLiteral("ActionKey")).trimmed(),
                          rs.Text(QStringLiteral("MenuKey")), rs.Text(QStringLiteral("ModuleKey")).toUpper()};
        if (m_seen.contains(row.id)) // a row the join returns twice gives one node
            return;
        m_seen.insert(row.id);
        if (!MayOpen(row.actionKey)) { // its children go with it
            m_refused.insert(row.menuKey.toUpper());
            return;
        }
        (row.topLevel ? m_topLevel : m_children[row.parentId]).append(static_cast<int>(m_rows.size()));
        m_rows.append(row);
    }
    // Keys (in capitals) of the rows left out for a right the login lacks.
    const QSet<QString>& Refused() const { return m_refused; }
    QList<MenuNode> Tree() const
    {
        const QList<MenuRow> rows = OwnOffice();
        QList<MenuNode> nodes;
        for (int row : m_topLevel)
            AddSubtree(rows, m_children, row, -1, &nodes);
        return nodes;
    }

private:
    // Each office's menu its job: a screen the role reaches under a module it holds is not
    // offered again under another office's module (the society's receipt list, not the
    // shop's). The row stays, opening nothing, so a branch left empty goes.
    QList<MenuRow> OwnOffice() const
    {
        QList<MenuRow> rows = m_rows;
        const std::optional<QSet<QString>> held = HeldModules();
        if (!held)
            return rows;
        QSet<QString> ownScreens;
        for (const MenuRow& row : rows)
            if (held->contains(row.moduleKey) && !row.formName.trimmed().isEmpty())
                ownScreens.insert(row.formName.trimmed().toUpper());
        for (MenuRow& row : rows)
            if (!held->contains(row.moduleKey) && ownScreens.contains(row.formName.trimmed().toUpper()))
                row.formName.clear();
        return rows;
    }

    QList<MenuRow> m_rows;
    QSet<int> m_seen;
    QSet<QString> m_refused;
    QHash<int, QList<int>> m_children;
    QList<int> m_topLevel;
};

// The system administrator's toolbar holds the installation's screens only: a tenant's screen
// saves nothing without a tenant.
QString ToolbarScopeFilter(const QString& alias)
{
    if (!IsSuper())
        return MenuScopeFilter(alias);
    const QString column = alias.isEmpty() ? QStringLiteral("MenuScope") : alias + QStringLiteral(".MenuScope");
    return QStringLiteral("COALESCE(") + column + QStringLiteral(",'TENANT') IN ('SUPER','BOTH')");
}

// The user's own buttons, or the catalogue's when the user chose none: one read of both,
// each in its own order (Ordered, OrderValue, Tie: no order at all sorts first among the
// user's, as the original server did with NULLs).
QString ToolbarRowsSql(QVariantList* params)
{
    const QString own = QStringLiteral("SELECT 1 FROM tbl_UserMenuConfig WHERE TenantID = ? AND UserID = ? "
                                       "AND ShowInToolbar = 1");
    const QString order = QStringLiteral("COALESCE(UMC.ToolbarOrder, SM.ToolbarOrder)");
    *params << gTenantID << gUserID << gTenantID << gUserID;
    return QStringLiteral("SELECT SM.MenuKey, SM.MenuCaption, COALESCE(SM.ToolbarIcon, 1) AS Image, SM.ActionKey, "
                          "CASE WHEN %1 IS NULL THEN 0 ELSE 1 END AS Ordered, %1 AS OrderValue, UMC.ConfigID AS Tie "
                          "FROM tbl_UserMenuConfig UMC INNER JOIN tbl_SystemMenu SM ON SM.MenuKey = UMC.MenuKey "
                          "WHERE UMC.TenantID = ? AND UMC.UserID = ? AND UMC.ShowInToolbar = 1 AND %2 "
                          "UNION ALL SELECT MenuKey, MenuCaption, COALESCE(ToolbarIcon, 1), ActionKey, 0, "
                          "COALESCE(ToolbarOrder, COALESCE(MenuOrder, 99)), MenuID FROM tbl_SystemMenu "
                          "WHERE ShowInToolbar = 1 AND COALESCE(IsActive, 1) = 1 AND %3 AND NOT EXISTS (%4)")
        .arg(order, ToolbarScopeFilter(QStringLiteral("SM")), ToolbarScopeFilter({}), own);
}

// The toolbar's buttons as read, less those the login may not open; the default buttons
// when no button was read at all.
class ToolbarRows {
public:
    void Add(const db::Recordset& rs)
    {
        const QString key = rs.Text(QStringLiteral("MenuKey"));
        if (key.isEmpty() || m_keys.contains(key.toUpper())) // button keys are unique, whatever their letter case
            return;
        m_keys.insert(key.toUpper());
        if (!MayOpen(rs.Text(QStringLiteral("ActionKey")).trimmed()))
            return;
        int image = rs.Int(QStringLiteral("Image"), 1);
        if (image < 1 || image > kToolbarImageCount)
            image = 1;
        m_buttons.append({key, rs.Text(QStringLiteral("MenuCaption")), image});
    }
    // `refusedRows`: the menu rows the login may not open, for the default buttons.
    QList<ToolbarButton> Buttons(const QSet<QString>& refusedRows) const
    {
        return m_keys.isEmpty() ? DefaultButtons(refusedRows) : m_buttons;
    }

private:
    QList<ToolbarButton> m_buttons;
    QSet<QString> m_keys;
};

// The user's toolbar setting, else the tenant's.
QString ToolbarSettingColumns(QVariantList* params)
{
    QString columns = mdlSettings::UserSettingColumn(gUserID, QStringLiteral("SHOW_TOOLBAR_USER"), params);
    columns += QStringLiteral(" AS UserToolbar, ")
        + mdlSettings::TenantSettingColumn(QStringLiteral("SHOW_TOOLBAR_TENANT"), gTenantID, params);
    return columns + QStringLiteral(" AS TenantToolbar");
}

QString ToolbarSettingOf(const db::Recordset& rs)
{
    const QString own = rs.Text(QStringLiteral("UserToolbar"));
    return own.isEmpty() ? rs.Text(QStringLiteral("TenantToolbar")) : own;
}

bool ToolbarEnabledOf(const QString& value)
{
    const QString upper = value.toUpper();
    return value.isEmpty() || value == QLatin1String("1") || upper == QLatin1String("TRUE")
        || upper == QLatin1String("YES");
}

QString StatusColumns(QVariantList* params)
{
    *params << QStringLiteral("APP_NAME") << QStringLiteral("APP_FOOTER") << gTenantID << gUserID << gTenantID << gBranchID
            << gTenantID;
    return QStringLiteral("%1 AS AppName, %2 AS AppFooter, %3 AS TenantName, %4 AS Username, %5 AS BranchName")
        .arg(GlobalRowSql(), GlobalRowSql(), kTenantNameSql, kUsernameSql, kBranchNameSql);
}

// The bar's texts from a row of StatusColumns; those of no row when it could not be read.
StatusTexts StatusOf(const db::Recordset* rs)
{
    const auto text = [rs](const char* column) { return rs ? rs->Text(QLatin1String(column)) : QString(); };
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

namespace {

bool ReadMenuRows(MenuRows* rows, QString* error)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT SM.MenuID, SM.ParentMenuID, SM.MenuCaption, SM.FormName, SM.ActionKey, "
                                       "SM.MenuKey, MD.ModuleKey ")
        + MenuFrom(&params) + QStringLiteral(" ORDER BY ") + kMenuOrder;
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->Add(*rs);
    return true;
}

} // namespace

bool LoadMenuTree(QList<MenuNode>* nodes, QString* error)
{
    MenuRows rows;
    if (!ReadMenuRows(&rows, error))
        return false;
    *nodes = rows.Tree();
    return true;
}

bool IsToolbarEnabled()
{
    if (IsSuper())
        return true;
    QVariantList params;
    const auto rs = gConn.Query(QStringLiteral("SELECT ") + ToolbarSettingColumns(&params), params);
    return ToolbarEnabledOf(rs && !rs->Eof() ? ToolbarSettingOf(*rs) : QString());
}

QList<ToolbarButton> LoadToolbarButtons()
{
    QVariantList params;
    const QString sql = ToolbarRowsSql(&params) + QStringLiteral(" ORDER BY Ordered, OrderValue, Tie");
    ToolbarRows rows;
    if (auto rs = gConn.Query(sql, params))
        for (; !rs->Eof(); rs->MoveNext())
            rows.Add(*rs);
    MenuRows menu;
    ReadMenuRows(&menu, nullptr);
    return rows.Buttons(menu.Refused());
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

MainFrameContent LoadMainFrame()
{
    // One read: the status texts and the toolbar's settings on every row, the toolbar's
    // buttons (Kind 1) and the menu's rows (Kind 2) each in their own order.
    QVariantList params;
    QString sql = QStringLiteral("SELECT s.*, x.* FROM (SELECT ") + StatusColumns(&params);
    sql += QStringLiteral(", ") + ToolbarSettingColumns(&params);
    sql += QStringLiteral(", (%1) AS SeedVersion").arg(mdlSystemKeys::SystemKeySql());
    params << QStringLiteral("APP_SEED_VERSION");
    sql += QStringLiteral(") s LEFT JOIN (SELECT 1 AS Kind, t.MenuKey, t.MenuCaption, t.Image, NULL AS MenuID, "
                          "NULL AS ParentMenuID, NULL AS FormName, NULL AS ModuleKey, t.ActionKey, t.Ordered AS SortA, "
                          "t.OrderValue AS SortB, t.Tie AS SortC FROM (")
        + ToolbarRowsSql(&params);
    sql += QStringLiteral(") t UNION ALL SELECT 2, SM.MenuKey, SM.MenuCaption, NULL, SM.MenuID, SM.ParentMenuID, "
                          "SM.FormName, MD.ModuleKey, "
                          "SM.ActionKey, CASE WHEN SM.MenuOrder IS NULL THEN 0 ELSE 1 END, SM.MenuOrder, SM.MenuID ")
        + MenuFrom(&params);
    sql += QStringLiteral(") x ON 1 = 1 ORDER BY x.Kind, x.SortA, x.SortB, x.SortC");
    MainFrameContent content;
    auto rs = gConn.Query(sql, params, &content.menuError);
    content.menuLoaded = rs.has_value();
    content.status = StatusOf(rs && !rs->Eof() ? &*rs : nullptr);
    content.seedVersion = rs && !rs->Eof() ? rs->Text(QStringLiteral("SeedVersion")) : QString();
    content.toolbarEnabled = IsSuper() || ToolbarEnabledOf(rs && !rs->Eof() ? ToolbarSettingOf(*rs) : QString());
    ToolbarRows buttons;
    MenuRows menu;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const int kind = rs->Int(QStringLiteral("Kind"));
        if (kind == 1)
            buttons.Add(*rs);
        else if (kind == 2)
            menu.Add(*rs);
    }
    content.toolbar = buttons.Buttons(menu.Refused());
    content.menu = menu.Tree();
    return content;
}

} // namespace mdlMenu
