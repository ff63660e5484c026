#pragma once
// Workspace form: the help browser. A tree of topics on the left, the chosen topic's
// text on the right, a live search over the captions above the tree. The opener sets
// the public member mInitialModule (FormRegistry::State) before it loads.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Opens the browser at a topic or group key: as the workspace form, or in a window
    // of its own above an open dialog, so the form under the dialog keeps its input.
    static void ShowHelpTopic(const QString& key);

private:
    void BuildTopicTree(const QString& initialKey);
    void SelectInitialTopic(const QString& key);
    QTreeWidgetItem* FindNode(const QString& key) const;
    void LoadTopicContent(const QString& key);
    void SearchTopics(const QString& typed);
    void SelectNode(QTreeWidgetItem* node);

    QLabel* lblTitle = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdClear = nullptr;
    QTreeWidget* tvTopics = nullptr;
    QPlainTextEdit* txtContent = nullptr;
};
