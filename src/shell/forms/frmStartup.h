#pragma once
// The splash window that runs the database initialisation once and then hands
// over to the login window.
#include <QWidget>

class QLabel;
class QFrame;
class QTimer;

class frmStartup : public QWidget {
    Q_OBJECT
public:
    explicit frmStartup(QWidget* parent = nullptr);

    // percent is clamped to 0..100; the bar never drops below its minimum width.
    void SetProgress(int percent, const QString& text);

signals:
    // Emitted once the login window is on screen.
    void handedOver();

private:
    void Load();
    void OnStartTick();

    QFrame* picBg = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSubtitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblTask = nullptr; // what the start does as a whole, such as an upgrade
    QLabel* lblStatus = nullptr;
    QFrame* picBarBg = nullptr;
    QFrame* picBar = nullptr;
    QLabel* lblFooter = nullptr;
    QTimer* tmrStart = nullptr;
};
