#pragma once
// What the main frame shows for the signed-in user: the tree menu, the toolbar
// buttons and the status bar texts. The frame fills its controls from these.
#include <QList>
#include <QString>
#include <optional>

namespace mdlMenu {

// SQL condition on MenuScope for the login scope; `alias` may be empty.
QString MenuScopeFilter(const QString& alias);

struct MenuNode {
    int menuId = 0;
    int parent = -1; // index of the parent in the list; -1 for a top-level node
    QString caption;
    QString formName;
    QString actionKey; // the right the row asks for; empty when it names none
    QString menuKey;
};

// Active rows of known modules that the login scope sees, the user has not switched off
// and whose right (ActionKey) the login holds; parents come before their children,
// siblings in menu order. A row whose parent is not shown is left out together with
// everything below it, and a row that opens no form is left out when no child is shown. False with `error` set
// when the rows cannot be read.
bool LoadMenuTree(QList<MenuNode>* nodes, QString* error);

inline constexpr int kToolbarImageCount = 29;

struct ToolbarButton {
    QString key;
    QString caption;
    int image = 1; // position in the toolbar's image list, from 1
};

bool IsToolbarEnabled();
// The user's own toolbar when they configured one, else the catalogue's, less the buttons
// whose menu row names a right the login lacks; the four default buttons (the same test
// made) when neither holds a button.
QList<ToolbarButton> LoadToolbarButtons();
// FormName of the menu row with that key; nothing when there is no row or on an error.
std::optional<QString> ToolbarFormName(const QString& menuKey, QString* error);

// The status bar's texts: the tenant, the user, the branch and the program.
struct StatusTexts {
    QString tenant;
    QString user;
    QString branch;
    QString app;
};

// All the main frame shows, in one read: the menu (LoadMenuTree; `menuLoaded` false with
// `menuError` when the read failed), the toolbar (IsToolbarEnabled, LoadToolbarButtons),
// the status bar's texts and the seed version its caption names.
struct MainFrameContent {
    bool menuLoaded = false;
    QString menuError;
    QList<MenuNode> menu;
    bool toolbarEnabled = true;
    QList<ToolbarButton> toolbar;
    StatusTexts status;
    QString seedVersion;
};
MainFrameContent LoadMainFrame();

} // namespace mdlMenu
