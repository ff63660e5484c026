#pragma once
// The update dialog: one check per opening, then the offer, the download with its
// progress and the restart into the new version.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class frmUpdateCheck : public QDialog {
    Q_OBJECT
public:
    enum DialogState { Checking, UpToDate, UpdateAvailable, Downloading, ReadyToInstall, Failed };

    explicit frmUpdateCheck(QWidget* parent = nullptr);

    void SetState(int state);
    // Clamped to 0..100.
    void SetProgress(int percent);
    int CurrentState() const { return mState; }
    void done(int result) override;

private:
    void BuildControls();
    void tmrCheck_Timer();
    void cmdAction_Click();
    void cmdNotes_Click();
    void cmdClose_Click();
    void UpdateNow();
    void RestartNow();
    QString VersionLines(const QString& latestCaption) const;

    QFrame* picHeader = nullptr;
    QLabel* lblHeader = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblDetail = nullptr;
    QLabel* lblVersions = nullptr;
    QFrame* picProgressBg = nullptr;
    QFrame* picProgress = nullptr;
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdNotes = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* tmrCheck = nullptr;

    int mState = Checking;
    QString mDownloadedPath;
};
