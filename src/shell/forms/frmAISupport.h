#pragma once
// The maker's support assistant page in a window of its own, beside the main frame.
// One window at a time; the page gets no bridge into the program.
#include <QWidget>

class QLabel;
class QPushButton;
class QWebEngineView;

class frmAISupport : public QWidget {
    Q_OBJECT
public:
    explicit frmAISupport(const QString& pageUrl, QWidget* parent = nullptr);

    // The open window brought forward, or a new one on the support page; without an
    // https page address the contact message stands in.
    static void ShowAISupport();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Navigate(const QString& status);
    void wbAI_LoadFinished(bool ok);
    void cmdOpenBrowser_Click();

    QString m_pageUrl;
    QWidget* picHeader = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdOpenBrowser = nullptr;
    QPushButton* cmdClose = nullptr;
    QWebEngineView* wbAI = nullptr;
};
