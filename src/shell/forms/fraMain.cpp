/*
 * Builds and runs the window a signed-in user works in. The constructor makes the panels first,
 * then fills toolbar, status bar and menu tree from one mdlMenu read, restores the window's size
 * and opens a first form. Clicks on toolbar and tree both end in OpenMenuRow, the tree with the
 * data stored in its rows, the toolbar after a look-up by key. Session globals decide the landing
 * form and the key the size is saved under. Logout undoes this in a fixed order, ending with the
 * frame closing itself.
 */
#include "fraMain.h"
#include "MenuTreeDelegate.h"
#include "frmLogin.h"
#include "core/base/AppPaths.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "help/mdlVersion.h"
#include "services/mdlPermission.h"
#include "shell/mdlMenu.h"
#include "widgets/FormDispatch.h"
#include "widgets/FormDispatchTable.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/ToolbarImages.h"
#include "widgets/Twips.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// A status bar panel as wide as designed where the bar has room; where it has not, the
// panels give up their designed room before any gives up its text.
class StatusPanel : public QLabel {
public:
    // The designed width is in pixels; BuildStatusBar converts it from twips before passing it.
    StatusPanel(const QString& text, int designedWidth, QWidget* parent) : QLabel(text, parent), m_designed(designedWidth) {}
    QSize sizeHint() const override
    {
        // Only the preferred size is raised. The minimum size hint stays that of QLabel, which is
        // what lets a crowded status bar shrink the panel to its text. With text 80 pixels wide
        // and a design of 160 the hint is 160; with text of 200 it is 200.
        const QSize own = QLabel::sizeHint();
        return {std::max(own.width(), m_designed), own.height()};
    }

private:
    int m_designed;
};

// Item data roles that LoadTreeMenu fills for each row. The click handler and the search for a
// landing form read them back, so a role's value may change but both sides must use the same
// constant.
constexpr int kMenuNodeRole = Qt::UserRole;     // "M" and the MenuID
constexpr int kTagRole = Qt::UserRole + 1; // the row's FormName
constexpr int kActionKeyRole = Qt::UserRole + 2; // the right the row asks for
constexpr int kMenuKeyRole = Qt::UserRole + 3;

// What the tree menu opens for a row's FormName as a working screen; nullptr for a
// dialog, an operation (log out among them) or a hint.
const FormDispatchTable::Action* WorkspaceAction(const QString& formName)
{
    // The first dispatch row that holds the key decides, even when a later one would also match. A
    // working screen marked superOnly gives nullptr as well, so it is never picked as a landing
    // form.
    const QString key = formName.trimmed().toUpper();
    for (const FormDispatchTable::Row& row : FormDispatchTable::MenuRows())
        if (row.keys.contains(key))
            return row.action.kind == FormDispatchTable::Kind::Workspace && !row.action.superOnly ? &row.action
                                                                                                  : nullptr;
    return nullptr;
}

// The designed fonts are not on every machine; the platform's UI font stands in.
QFont UiFont(double points, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Registers logout under a name, so that code without a pointer to the frame can run it. The frame
// is found through the window of the workspace host. The handler returns true even when there is
// no frame, or when the user answers No.
const FormRegistry::OperationRegistrar kLogout("cmdLogout_Click", [](const QString&) {
    if (QWidget* host = WorkspaceHost())
        if (auto* frame = qobject_cast<fraMain*>(host->window()))
            frame->cmdLogout_Click();
    return true;
});

} // namespace

// The order matters: the panels must exist before the loaders fill them, the tree must be filled
// before OpenLandingForm searches it, and the workspace host must be set before a form is opened
// in it.
fraMain::fraMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fraMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VORN"));
    setMinimumSize(kMinimumSize);
    imgList = ToolbarImages();

    tbMain = addToolBar(QStringLiteral("tbMain"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setIconSize(QSize(32, 32));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbMain->setStyleSheet(QStringLiteral("QToolButton { min-width: %1px; min-height: %2px; }")
                              .arg(Twips::ToPx(1005))
                              .arg(Twips::ToPx(609)));
    // With a custom policy, a right click emits the signal connected below instead of showing the
    // main window's own toolbar menu.
    tbMain->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tbMain, &QToolBar::customContextMenuRequested, this,
            [] { OpenWorkspaceForm(QStringLiteral("frmToolbarConfig")); });

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    BuildLeftPanel();
    row->addWidget(picLeft);
    auto* workspace = new QWidget(central);
    workspace->setObjectName(QStringLiteral("picWorkspace"));
    auto* workspaceLayout = new QVBoxLayout(workspace);
    workspaceLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(workspace, 1);
    setCentralWidget(central);
    // Comes before OpenLandingForm at the end; the logout operation also finds this frame through
    // the host.
    SetWorkspaceHost(workspace);

    BuildStatusBar();
    // The timer writes to the status panels, so it is made after them. Its first tick comes a
    // second later; until then the date and time panels show their designed texts.
    tmrClock = new QTimer(this);
    tmrClock->setObjectName(QStringLiteral("tmrClock"));
    tmrClock->setInterval(1000);
    connect(tmrClock, &QTimer::timeout, this, [this] { ShowClock(QDateTime::currentDateTime()); });
    tmrClock->start();

    // Load, in the designed order.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Menu, toolbar and status texts in one read.
    const mdlMenu::MainFrameContent content = mdlMenu::LoadMainFrame();
    LoadToolbar(content);
    ShowStatusTexts(content.status);
    LoadTreeMenu(content);
    // Places the controls once by hand, as picLeft has no layout manager; later resizes come
    // through eventFilter.
    LayoutLeftPanel();
    const QString version = mdlVersion::VersionCaption(content.seedVersion);
    setWindowTitle(QStringLiteral("VORN - ") + version);
    lblVersionInfo->setText(version);
    RestoreFrameGeometry();
    OpenLandingForm();
}

// Window sizes belong to the machine's screen, so they stay beside the program's other
// files in the data folder rather than in the shared database.
QString fraMain::GeometryFile()
{
    return QDir(AppPaths::DataDir()).filePath(QStringLiteral("vorn_windows.ini"));
}

void fraMain::RestoreFrameGeometry()
{
    // Scope, tenant and user together keep the sizes apart. A login without a positive user id is
    // told by its name: scope SUPER, tenant 0 and user "root" give "MainFrame/SUPER-0-root". The
    // key is kept in the member because closeEvent needs it after logout has cleared the session.
    geometryKey = QStringLiteral("MainFrame/%1-%2-%3")
                      .arg(gLoginScope)
                      .arg(gTenantID)
                      .arg(gUserID > 0 ? QString::number(gUserID) : gUsername);
    const QByteArray saved = QSettings(GeometryFile(), QSettings::IniFormat).value(geometryKey).toByteArray();
    // Saved data that restoreGeometry rejects is treated like none, and the frame opens maximised.
    if (!saved.isEmpty() && restoreGeometry(saved))
        return;
    // A normal size to come back to, so a window manager that ignores the maximised
    // state never shows the frame at the size of its contents.
    const QRect screenArea = screen()->availableGeometry();
    // Nine tenths of the free screen area, with each side raised to the minimum on its own: 1920 x
    // 1040 gives 1728 x 936, while a width of 840 would give 756 and so becomes 800.
    resize((screenArea.size() * 9 / 10).expandedTo(kMinimumSize));
    setWindowState(Qt::WindowMaximized);
}

void fraMain::SaveFrameGeometry()
{
    QSettings(GeometryFile(), QSettings::IniFormat).setValue(geometryKey, saveGeometry());
}

void fraMain::closeEvent(QCloseEvent* event)
{
    // Runs for logout as well as for the window's close button, since cmdLogout_Click ends with
    // close().
    SaveFrameGeometry();
    QMainWindow::closeEvent(event);
}

void fraMain::BuildLeftPanel()
{
    picLeft = new QWidget(this);
    picLeft->setObjectName(QStringLiteral("picLeft"));
    picLeft->setFixedWidth(Twips::ToPx(3500));
    picLeft->setAttribute(Qt::WA_StyledBackground);
    picLeft->setStyleSheet(QStringLiteral("QWidget#picLeft { background: #1f3a5f; } QLabel { color: #ffffff; }"));
    // Lets the frame see the panel's resize events, which is how the hand-placed controls follow
    // its height.
    picLeft->installEventFilter(this);
    SetSidePanel(picLeft);

    // Makes a named label as a child of picLeft, which owns it. No position is set here;
    // LayoutLeftPanel does that.
    auto label = [this](const char* name, const QString& text, const QFont& font) {
        auto* l = new QLabel(text, picLeft);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        return l;
    };
    lblBrandTitle = label("lblBrandTitle", QStringLiteral(" VORN Lite"), UiFont(27.75, true));
    linBrandDivider = new QFrame(picLeft);
    linBrandDivider->setObjectName(QStringLiteral("linBrandDivider"));
    linBrandDivider->setFrameShape(QFrame::HLine);
    // A placeholder until the constructor puts the loaded version here.
    lblVersionInfo = label("lblVersionInfo", QStringLiteral("App 5.24.66   -   Seed --"), UiFont(8.25));

    cmdAISupport = new QPushButton(QStringLiteral("AI Support  >"), picLeft);
    cmdAISupport->setObjectName(QStringLiteral("cmdAISupport"));
    cmdAISupport->setFont(UiFont(11.25, true));
    cmdAISupport->setToolTip(QStringLiteral("Open the VORN AI Support assistant in your web browser (Ctrl+I)"));
    connect(cmdAISupport, &QPushButton::clicked, this, &fraMain::cmdAISupport_Click);
    cmdCheckUpdate = new QPushButton(QStringLiteral("Check for Updates"), picLeft);
    cmdCheckUpdate->setObjectName(QStringLiteral("cmdCheckUpdate"));
    cmdCheckUpdate->setFont(UiFont(9, true));
    cmdCheckUpdate->setToolTip(QStringLiteral("Check for a newer VORN version"));
    connect(cmdCheckUpdate, &QPushButton::clicked, this, &fraMain::cmdCheckUpdate_Click);

    tvMenu = new QTreeWidget(picLeft);
    tvMenu->setObjectName(QStringLiteral("tvMenu"));
    tvMenu->setFont(UiFont(9));
    tvMenu->setHeaderHidden(true);
    tvMenu->setColumnCount(1);
    tvMenu->setWordWrap(true);
    // Works together with the word wrap above: wrapping breaks the caption when it is painted, and
    // the delegate makes the row tall enough for the extra lines.
    tvMenu->setItemDelegate(new MenuTreeDelegate(tvMenu));
    connect(tvMenu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvMenu_NodeClick(node); });

    lblBrandFooter = label("lblBrandFooter", QStringLiteral("    Powered By Meltrove"), UiFont(7.5));
}

void fraMain::BuildStatusBar()
{
    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbMain->setFont(UiFont(8.25));
    setStatusBar(sbMain);
    // The order fixes the indexes into `panels`: ShowStatusTexts writes 0, 1, 2 and 5, ShowClock
    // writes 3 and 4. A panel put in the middle would shift those that follow. Widths are in
    // twips.
    const struct {
        const char* text;
        int width;
    } designed[] = {{"Tenant", 2500}, {"User", 3500}, {"Branch", 3000}, {"Date", 2500}, {"Time", 2000},
                    {"App Details", 5000}};
    for (const auto& panel : designed) {
        auto* l = new StatusPanel(QString::fromLatin1(panel.text), Twips::ToPx(panel.width), sbMain);
        // Named before it is appended, so the size plus one counts from sbPanel1 to sbPanel6.
        l->setObjectName(QStringLiteral("sbPanel%1").arg(panels.size() + 1));
        sbMain->addWidget(l);
        panels.append(l);
    }
}

void fraMain::LoadToolbar(const mdlMenu::MainFrameContent& content)
{
    tbMain->clear();
    // A switched-off toolbar is emptied and hidden, so a reload leaves no old buttons behind.
    if (!content.toolbarEnabled) {
        tbMain->hide();
        return;
    }
    tbMain->show();
    for (const mdlMenu::ToolbarButton& button : content.toolbar) {
        // Image numbers start at 1 and the list at 0. A number outside the list, such as 0, gives
        // an empty icon, because value() returns a default there instead of failing.
        QAction* action = tbMain->addAction(imgList.value(button.image - 1), button.caption);
        action->setData(button.key);
        // The key is copied into the lambda, as `button` belongs to content that is gone once the
        // constructor ends.
        connect(action, &QAction::triggered, this, [this, key = button.key] { tbMain_ButtonClick(key); });
    }
}

void fraMain::ShowStatusTexts(const mdlMenu::StatusTexts& texts)
{
    panels[0]->setText(texts.tenant);
    panels[1]->setText(texts.user);
    panels[2]->setText(texts.branch);
    panels[5]->setText(texts.app);
}

void fraMain::ShowClock(const QDateTime& now)
{
    // Month names in English whatever the machine's language.
    const QLocale english(QLocale::English);
    panels[3]->setText(QStringLiteral("Date: ") + english.toString(now.date(), QStringLiteral("dd-MMM-yyyy")));
    panels[4]->setText(QStringLiteral("Time: ") + now.time().toString(QStringLiteral("HH:mm:ss")));
}

// Turns the flat list of nodes into a tree. Each row also carries its form name, action key and
// menu key, so later clicks need no further look-up of the menu data.
void fraMain::LoadTreeMenu(const mdlMenu::MainFrameContent& content)
{
    // Built hidden and without painting, so it appears at once and whole.
    setUpdatesEnabled(false);
    tvMenu->hide();
    tvMenu->clear();
    tvMenu->setEnabled(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(content.menu.size());
    for (const mdlMenu::MenuNode& node : content.menu) {
        // `node.parent` is an index into the list, not a MenuID, and a negative one means a
        // top-level row. A parent must therefore come before its children: a node with parent 0
        // hangs under the first item made.
        auto* item = node.parent < 0 ? new QTreeWidgetItem(tvMenu) : new QTreeWidgetItem(items[node.parent]);
        item->setText(0, FormLook::MenuCaptionAsText(node.caption));
        item->setData(0, kMenuNodeRole, QStringLiteral("M%1").arg(node.menuId));
        item->setData(0, kTagRole, node.formName);
        item->setData(0, kActionKeyRole, node.actionKey);
        item->setData(0, kMenuKeyRole, node.menuKey);
        items.append(item);
    }
    ExpandAccountsNode();
    tvMenu->setEnabled(true);
    tvMenu->show();
    setUpdatesEnabled(true);
    // Reported only after painting is on again, so the message does not appear over a frozen
    // frame.
    if (!content.menuLoaded)
        MsgBox(QStringLiteral("LoadTreeMenu Error: ") + content.menuError);
}

void fraMain::ExpandAccountsNode()
{
    // Compares the caption as shown, after MenuCaptionAsText, and collapses each row that does not
    // match.
    for (QTreeWidgetItemIterator it(tvMenu); *it; ++it)
        (*it)->setExpanded((*it)->text(0) == QLatin1String("Accounts"));
}

void fraMain::LayoutLeftPanel()
{
    // The places below are in twips, 15 to a pixel, so the panel's pixels are multiplied first. A
    // panel 600 pixels high gives 9000: the tree runs from 2355 for 6325 twips to 8680, and the
    // footer starts at 8720. Below 4000 the layout stops shrinking and the panel cuts it off.
    const int height = std::max(picLeft->height() * 15, 4000);
    int width = picLeft->width() * 15;
    // A panel narrower than this gets 3495 instead, which is 233 pixels.
    if (width < 2000)
        width = 3495;
    const auto place = [](QWidget* control, int left, int top, int w, int h) {
        control->setGeometry(Twips::ToPx(left), Twips::ToPx(top), Twips::ToPx(w), Twips::ToPx(h));
    };
    place(lblBrandTitle, 0, 0, width, 960);
    place(linBrandDivider, 100, 985, width - 200, 15);
    place(lblVersionInfo, 120, 1015, width - 240, 220);
    place(cmdAISupport, 120, 1275, width - 240, 540);
    place(cmdCheckUpdate, 120, 1855, width - 240, 420);
    place(tvMenu, 0, 2355, width, std::max(height - 2675, 1000));
    place(lblBrandFooter, 0, height - 280, width - 120, 280);
}

bool fraMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only reacts to the resize; the event is still passed on, so the panel handles it as usual.
    if (watched == picLeft && event->type() == QEvent::Resize)
        LayoutLeftPanel();
    return QMainWindow::eventFilter(watched, event);
}

// The scope is looked at before rights: SUPER and PARTY have their own first form, and other
// scopes get the dashboard if allowed. Failing that, the menu is searched, and an empty result
// opens nothing.
void fraMain::OpenLandingForm()
{
    // A landing form that is not there leaves the workspace empty.
    if (gLoginScope == QLatin1String("SUPER"))
        OpenWorkspaceForm(QStringLiteral("frmTenant"));
    else if (gLoginScope == QLatin1String("PARTY"))
        OpenWorkspaceForm(QStringLiteral("frmPartyDashboard"));
    else if (mdlPermission::IsActionAllowed(QStringLiteral("DASHBOARD_VIEW")))
        OpenWorkspaceForm(QStringLiteral("frmDashboard"));
    else if (const QString form = FirstPermittedMenuForm(); !form.isEmpty())
        OpenFormByName(form);
}

// A user whose role may not open the dashboard starts on the first screen of its menu
// that the role may open, a dashboard before any other.
QString fraMain::FirstPermittedMenuForm() const
{
    // Remembers the first permitted screen while the search goes on for a dashboard, which ends it
    // at once. With permitted rows Sales, Stock and a dashboard, the dashboard wins; without it,
    // Sales.
    QString first;
    for (QTreeWidgetItemIterator it(tvMenu); *it; ++it) {
        const QString formName = (*it)->data(0, kTagRole).toString().trimmed();
        const QString key = (*it)->data(0, kActionKeyRole).toString();
        const FormDispatchTable::Action* action = WorkspaceAction(formName);
        // A row without an action key is skipped rather than taken as open to everyone.
        if (!action || key.isEmpty() || !mdlPermission::IsActionAllowed(key))
            continue;
        if (action->target.contains(QLatin1String("Dashboard"), Qt::CaseInsensitive))
            return formName;
        if (first.isEmpty())
            first = formName;
    }
    return first;
}

void fraMain::tbMain_ButtonClick(const QString& key)
{
    // Logout is handled before the look-up, so it does not depend on a form name being found for
    // its key.
    if (key.toUpper() == QLatin1String("TOOLBAR_LOGOUT")) {
        cmdLogout_Click();
        return;
    }
    QString error;
    const std::optional<QString> formName = mdlMenu::ToolbarFormName(key, &error);
    // An error is shown; a key that merely has no form name does nothing.
    if (!error.isEmpty())
        MsgBox(QStringLiteral("Toolbar Error: ") + error);
    else if (formName && !formName->isEmpty())
        OpenMenuRow(key, formName->toUpper(), true);
}

void fraMain::tvMenu_NodeClick(QTreeWidgetItem* node)
{
    const QString tag = node->data(0, kTagRole).toString().trimmed();
    // Rows without a form name, such as plain headings, open nothing.
    if (!tag.isEmpty())
        OpenMenuRow(node->data(0, kMenuKeyRole).toString(), tag);
}

void fraMain::cmdAISupport_Click()
{
    // Run by its registered name, so the frame needs no include of the support window.
    FormRegistry::RunOperation(QStringLiteral("ShowAISupport"));
}

void fraMain::cmdCheckUpdate_Click()
{
    FormRegistry::ShowDialog(QStringLiteral("frmUpdateCheck"), this);
}

void fraMain::cmdLogout_Click()
{
    // Any answer but Yes, including closing the box, leaves everything as it was.
    if (MsgBox(QStringLiteral("Are you sure you want to logout?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Logout"))
        != MsgResult::Yes)
        return;
    // Asked before the session is cleared, so when the open form does not close, the user stays
    // signed in and can go on working.
    if (!CloseWorkspaceForm())
        return;
    ClearSession();
    // Taken before the login window is made, so the loop below cannot close the new login.
    const QWidgetList others = QApplication::topLevelWidgets();
    // Shown before this frame closes, so the program does not end with its last window.
    (new frmLogin)->show();
    for (QWidget* window : others)
        if (window != this && window->isVisible())
            window->close();
    // Last, as it triggers closeEvent, which saves the size, and then the deletion set by
    // WA_DeleteOnClose.
    close();
}
