#pragma once
// The main frame: toolbar, left panel with the tree menu, status bar, clock and the
// workspace where the opened forms are shown. Built afresh at every login. It opens at
// the size its user last left it (maximised the first time), kept per user in the data
// folder, and never smaller than kMinimumSize, whatever the workspace holds.
#include "shell/mdlMenu.h"
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QSize>

class QDateTime;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class fraMain : public QMainWindow {
    Q_OBJECT
public:
    explicit fraMain(QWidget* parent = nullptr);

    // Panels 1, 2, 3 and 6 for the signed-in user; may be called again to refresh them.
    // Asks, then clears the session, closes every form and shows the login.
    void cmdLogout_Click();
    // Panels 4 and 5; the clock calls it every second.
    void ShowClock(const QDateTime& now);

    static constexpr QSize kMinimumSize{800, 500};
    // The file that keeps each user's frame size.
    static QString GeometryFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLeftPanel();
    void BuildStatusBar();
    void LoadToolbar(const mdlMenu::MainFrameContent& content);
    void ShowStatusTexts(const mdlMenu::StatusTexts& texts);
    void LoadTreeMenu(const mdlMenu::MainFrameContent& content);
    void ExpandAccountsNode();
    void LayoutLeftPanel();
    void RestoreFrameGeometry();
    void SaveFrameGeometry();
    void OpenLandingForm();
    QString FirstPermittedMenuForm() const;
    void tbMain_ButtonClick(const QString& key);
    void tvMenu_NodeClick(QTreeWidgetItem* node);
    void cmdAISupport_Click();
    void cmdCheckUpdate_Click();

    QList<QIcon> imgList;
    QToolBar* tbMain = nullptr;
    QWidget* picLeft = nullptr;
    QLabel* lblBrandTitle = nullptr;
    QFrame* linBrandDivider = nullptr;
    QLabel* lblVersionInfo = nullptr;
    QPushButton* cmdAISupport = nullptr;
    QPushButton* cmdCheckUpdate = nullptr;
    QTreeWidget* tvMenu = nullptr;
    QLabel* lblBrandFooter = nullptr;
    QStatusBar* sbMain = nullptr;
    QList<QLabel*> panels;
    QTimer* tmrClock = nullptr;
    QString geometryKey; // the signed-in user's, taken before logout clears the session
};
